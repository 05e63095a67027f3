/*
 * Converts path separators, finds the per-user data folder through the platform back end, tests
 * for files and directories, opens plain files as stdio streams and creates directories along with
 * their missing parents. OpenPlainFile gets its descriptor from the core helper and only then
 * wraps it in a stream, so anything that is not a plain file is turned away before any stream
 * exists. CreateDirectoryPath calls itself on the parent path whenever mkdir reports a missing
 * component. It writes every failure to the debug log and returns only true or false.
 */
#include "maple_grove/system/mg_system.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MapleGrove::System
{
// Copies the argument and converts the copy in place with the reference overload, so the caller's
// string is not changed.
std::string PathToSystemSlashes(std::string const& path)
{
    std::string result = path;
    return PathToSystemSlashes(result);
}

std::string& PathToSystemSlashes(std::string& path)
{
    // Every backslash becomes a forward slash; a path with none comes back unchanged.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The framework's normal form is this platform's: forward slashes.
std::string PathToNormalSlashes(std::string const& path)
{
    return PathToSystemSlashes(path);
}

std::string& PathToNormalSlashes(std::string& path)
{
    return PathToSystemSlashes(path);
}

std::string UserDirectoryPath()
{
    // The report of what was passed over is thrown away here.
    std::string passedOver;
    return mgImplementation::FindUserDirectoryPath(passedOver);
}

std::string UserDirectoryPath(std::string& passedOver)
{
    return mgImplementation::FindUserDirectoryPath(passedOver);
}

bool DoesFileExist(std::string const& filepath)
{
    // Existence is tested by opening for reading, so a file that exists but cannot be read reports
    // false.
    FILE* file = fopen(filepath.c_str(), "r");
    if (file == nullptr)
    {
        return false;
    }
    fclose(file);
    return true;
}

bool DoesDirectoryExist(std::string const& path)
{
    struct stat status;
    // stat follows links, so a link to a directory also counts as a directory.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::FILE* OpenPlainFile(std::string const& path, FileReading& outcome, std::string& reason)
{
    int error = 0;
    const int file = Core::OpenPlainFileHandle(path, O_RDONLY, reason, error);
    if (file < 0)
    {
        // The helper leaves error at 0 when it turns away something that is not a plain file.
        // ENOENT maps to kMissing, and any other system error maps to kUnreadable.
        outcome = error == 0 ? FileReading::kNotPlainFile
                             : (error == ENOENT ? FileReading::kMissing : FileReading::kUnreadable);
        return nullptr;
    }
    // On success the stream owns the descriptor, and fclose on the stream closes it; on failure
    // the descriptor is still ours to close.
    std::FILE* stream = fdopen(file, "rb");
    if (stream == nullptr)
    {
        outcome = FileReading::kUnreadable;
        reason = std::strerror(errno);
        close(file);
        return nullptr;
    }
    outcome = FileReading::kRead;
    return stream;
}

bool CreateDirectoryPath(std::string const& path)
{
    using Core::Debug::LogIf;
    // The mode 0755 is still reduced by the process umask.
    if (mkdir(path.c_str(), 0755) == 0)
    {
        return true;
    }

    // errno is saved at once, because the recursion and the logging below can overwrite it.
    int error = errno;
    if (error == ENOENT)
    {
        // ENOENT means a parent is missing, so the part before the last slash is created first.
        // For "a/b/c" with nothing there, the calls make "a", then "a/b", and then the retry makes
        // "a/b/c". A path with no slash cannot be split and fails.
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || !CreateDirectoryPath(path.substr(0, slash)))
        {
            LogIf(true, "mgInternalError: Could not CreateDirectory at \"%s\".", path.c_str());
            return false;
        }
        // Second attempt, now that the parents exist.
        if (mkdir(path.c_str(), 0755) == 0)
        {
            return true;
        }
        error = errno;
        // A path ending in "/" names the directory the recursion has just made.
        if (error == EEXIST && DoesDirectoryExist(path))
        {
            return true;
        }
    }
    else if (error == EEXIST)
    {
        // Something is already at the path: this counts as success only when it is a directory.
        if (DoesDirectoryExist(path))
        {
            return true;
        }
        LogIf(true,
              "mgInternalError: Could not CreateDirectory at \"%s\".\n\tError Code: EEXIST however "
              "DoesDirectoryExist() returned false.\n\t[The path exists already but is not a directory].",
              path.c_str());
        return false;
    }

    // Any other errno lands here, and so does an ENOENT retry that failed in some other way.
    LogIf(true, "mgInternalError: Could not CreateDirectory at \"%s\".\n\tError Code: %s", path.c_str(),
          strerror(error));
    return false;
}
} // namespace MapleGrove::System
