/*
 * Opens a path only when a regular file, or a link to one, stands there. The path is checked with
 * stat before opening and again with fstat on the handle. Opening is non-blocking, and the handle
 * is switched back to blocking mode at the end.
 */
#include "maple_grove/core/mg_plain_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MapleGrove::Core
{
std::string DescribeFileKind(unsigned int mode)
{
    if (S_ISDIR(mode))
    {
        return "it is a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "it is a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "it is a device";
    }
    if (S_ISSOCK(mode))
    {
        return "it is a socket";
    }
    return "it is not a plain file";
}

int OpenPlainFileHandle(std::string const& path, int flags, std::string& reason, int& error)
{
    struct stat status = {};
    // stat follows links, so a link to a plain file passes. A failed stat, as for a missing file,
    // is not refused here, so O_CREAT can still make one.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        error = 0;
        reason = DescribeFileKind(status.st_mode);
        return -1;
    }
    // O_NONBLOCK keeps the open of a pipe with no writer from waiting, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the handle out of executed programs.
    const int file = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0)
    {
        error = errno;
        reason = std::strerror(error);
        return -1;
    }
    // The handle is checked as well, because the name may have been replaced between stat and
    // open.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    {
        error = 0;
        reason = DescribeFileKind(status.st_mode);
        close(file);
        return -1;
    }
    // Only O_NONBLOCK is cleared, so later reads and writes on the file block as usual.
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}
} // namespace MapleGrove::Core
