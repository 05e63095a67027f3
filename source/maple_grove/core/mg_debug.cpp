#include "maple_grove/core/mg_debug.hpp"

#include <cstdio>
#include <fstream>

namespace mgImplementation
{
std::string mgiLogPath;
std::string mgiCrashReportPath = "crash_report.txt";
std::ofstream mgiLogOut;

namespace
{
constexpr size_t kLogBufferSize = 8192;
} // namespace

bool IsLogOpen()
{
    return mgiLogOut.is_open();
}

void DoLogging(const char* format, va_list arguments)
{
    // Messages can carry outside text (a server reply, a file name); the buffer bound keeps them from
    // running past it, at the price of cutting an over-long message.
    char buffer[kLogBufferSize] = {};
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    const std::string message(buffer);

    printf("%s", message.c_str());
    if (mgiLogOut.is_open())
    {
        mgiLogOut << message;
        mgiLogOut.flush();
    }
}

void LogException(const std::exception& exception)
{
    FILE* report = fopen(mgiCrashReportPath.c_str(), "w");
    if (report == nullptr)
    {
        return;
    }
    fprintf(report, "---------\n");
    fprintf(report, "Crash Log\n");
    fprintf(report, "---------\n\n");
    fprintf(report, "On: %s %s\n", "20170101", "00:00");
    fprintf(report, "Report: %s\n", exception.what());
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
    if (mgiLogOut.is_open())
    {
        return;
    }
    mgiLogPath = logFile;
    mgiLogOut.open(logFile, std::ios::out | std::ios::trunc);
    if (!mgiLogOut.is_open())
    {
        Log("Failed to open file for log: \"%s\".\n", logFile.c_str());
    }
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
    if (mgiLogOut.is_open())
    {
        mgiLogOut.flush();
        mgiLogOut.close();
        mgiLogOut.clear();
        mgiLogOut.open(mgiLogPath, std::ios::out | std::ios::app);
        if (!mgiLogOut.is_open())
        {
            Log("Failed to open Log: \"%s\" after saving.\n", mgiLogPath.c_str());
        }
    }
    fflush(stdout);
}

void CloseLog()
{
    if (mgiLogOut.is_open())
    {
        mgiLogOut.flush();
        mgiLogOut.close();
        mgiLogOut.clear();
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
