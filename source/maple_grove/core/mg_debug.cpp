#include "maple_grove/core/mg_debug.hpp"

#include "maple_grove/core/mg_plain_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mgImplementation
{
std::string mgiLogPath;
std::string mgiCrashReportPath = "crash_report.txt";
// The open log file; null while the log is closed.
std::FILE* mgiLogOut = nullptr;

namespace
{
constexpr size_t kLogBufferSize = 8192;

// The log is written all through the run and flushed at every message, and the crash report is written as the
// program ends, so only a plain file (or a link to one) will do for either: a named pipe would stop the program at
// the opening until something reads it, and at any message once its reader falls behind; a folder, a socket or a
// device is no file to keep either. Null, with why, when it is no such file or cannot be written.
std::FILE* OpenPlainFileToWrite(std::string const& path, bool truncate, std::string& reason)
{
    int error = 0;
    const int file = MapleGrove::Core::OpenPlainFileHandle(path, O_WRONLY | O_CREAT | O_APPEND, reason, error);
    if (file < 0)
    {
        return nullptr;
    }
    if (truncate && ftruncate(file, 0) != 0)
    {
        reason = std::strerror(errno);
        close(file);
        return nullptr;
    }
    std::FILE* stream = fdopen(file, "a");
    if (stream == nullptr)
    {
        reason = std::strerror(errno);
        close(file);
    }
    return stream;
}

void WriteCrashReport(std::FILE* report, const std::exception& exception)
{
    fprintf(report, "---------\n");
    fprintf(report, "Crash Log\n");
    fprintf(report, "---------\n\n");
    fprintf(report, "On: %s %s\n", "20170101", "00:00");
    fprintf(report, "Report: %s\n", exception.what());
}

// Standard output carries the log's own line; whoever started the program hears on standard error why no file
// holds the log.
void SayWhyThereIsNoLogFile(std::string const& path, std::string const& reason)
{
    std::fprintf(stderr, "No log file is kept at \"%s\": %s. The log goes to standard output only.\n", path.c_str(),
                 reason.c_str());
}
} // namespace

bool IsLogOpen()
{
    return mgiLogOut != nullptr;
}

void DoLogging(const char* format, va_list arguments)
{
    // Messages can carry outside text (a server reply, a file name); the buffer bound keeps them from
    // running past it, at the price of cutting an over-long message.
    char buffer[kLogBufferSize] = {};
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    const std::string message(buffer);

    printf("%s", message.c_str());
    if (mgiLogOut != nullptr)
    {
        std::fputs(message.c_str(), mgiLogOut);
        std::fflush(mgiLogOut);
    }
}

void LogException(const std::exception& exception)
{
    std::string reason;
    std::FILE* report = OpenPlainFileToWrite(mgiCrashReportPath, true, reason);
    if (report == nullptr)
    {
        // The crash still ends, and whoever started the program still reads what it was.
        std::fprintf(stderr, "No crash report is kept at \"%s\": %s. The report goes to standard error only.\n",
                     mgiCrashReportPath.c_str(), reason.c_str());
        WriteCrashReport(stderr, exception);
        return;
    }
    WriteCrashReport(report, exception);
    MapleGrove::Core::Debug::Log("Critical Failure: Crash report written to: \"%s\"\n", mgiCrashReportPath.c_str());
    fclose(report);
}

void SetConsoleAttr(const DisplayAttribute&) {}
void CreateConsoleLogger() {}
void SetupDebugConsole(short, short, short, short) {}
} // namespace mgImplementation

namespace MapleGrove::Core::Debug
{
using namespace mgImplementation;

void OpenLog(const std::string& logFile, bool)
{
    if (mgiLogOut != nullptr)
    {
        return;
    }
    std::string reason;
    mgiLogOut = OpenPlainFileToWrite(logFile, true, reason);
    if (mgiLogOut == nullptr)
    {
        Log("Failed to open file for log: \"%s\".\n", logFile.c_str());
        SayWhyThereIsNoLogFile(logFile, reason);
        return;
    }
    mgiLogPath = logFile;
}

void Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    DoLogging(format, arguments);
    va_end(arguments);
}

void LogIf(bool condition, const char* format, ...)
{
    if (!condition)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    DoLogging(format, arguments);
    va_end(arguments);
}

void SaveLog()
{
    if (mgiLogOut != nullptr)
    {
        std::fclose(mgiLogOut);
        std::string reason;
        mgiLogOut = OpenPlainFileToWrite(mgiLogPath, false, reason);
        if (mgiLogOut == nullptr)
        {
            Log("Failed to open Log: \"%s\" after saving.\n", mgiLogPath.c_str());
            SayWhyThereIsNoLogFile(mgiLogPath, reason);
        }
    }
    fflush(stdout);
}

void CloseLog()
{
    if (mgiLogOut != nullptr)
    {
        std::fclose(mgiLogOut);
        mgiLogOut = nullptr;
    }
}

void LogHexDump(const char* label, const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    char text[17] = {};
    for (size_t i = 0; i < length; ++i)
    {
        if (i % 16 == 0)
        {
            if (i != 0)
            {
                Log("  %s\n", text);
            }
            Log("%s %04zx ", label, i);
        }
        if (i % 8 == 0)
        {
            Log(" ");
        }
        Log(" %02x", bytes[i]);
        text[i % 16] = (bytes[i] >= 0x20 && bytes[i] <= 0x7E) ? static_cast<char>(bytes[i]) : '.';
        text[i % 16 + 1] = '\0';
    }
    for (size_t j = length; j % 16 != 0; ++j)
    {
        Log("   %s", (j % 8 == 0) ? " " : "");
    }
    Log("  %s\n", text);
}

void ProjectEntryPoint(void (*entry)())
{
    try
    {
        entry();
    }
    catch (const std::exception& exception)
    {
        LogException(exception);
    }
    catch (...)
    {
    }
}

int ProjectEntryPoint(int (*entry)(int, const char**), int argumentCount, const char** argumentValues)
{
    try
    {
        return entry(argumentCount, argumentValues);
    }
    catch (const std::exception& exception)
    {
        LogException(exception);
    }
    catch (...)
    {
    }
    return 1;
}
} // namespace MapleGrove::Core::Debug
