#pragma once
// The process-wide debug log and the project entry point with its crash report.
//
// Each message is printed on standard output and, if a log file is open, also written there and flushed straight
// away, so the file holds everything up to the moment the process dies. Callers supply line ends and prefixes.

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <string>

namespace MapleGrove::Core::Debug
{
// Opens (truncating) the log file; does nothing while a log is already open. The flag has no effect. Only a plain
// file, or a link to one, becomes the log, and nothing is waited on: at a named pipe, a folder, a socket or a file
// that cannot be written, the log line that says so is followed by the reason on standard error, and logging goes
// on to standard output only.
void OpenLog(const std::string& logFile, bool unused = false);
// Formats a printf-style message (cut at 8191 characters) and writes it.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As Log when the condition holds; the arguments are not even formatted otherwise.
void LogIf(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Closes the log file and reopens it for appending, so the operating system holds everything written.
void SaveLog();
void CloseLog();
// A hexadecimal dump, sixteen bytes a line with a text column.
void LogHexDump(const char* label, const void* data, size_t length);

// Runs the project's entry under the crash guard: an escaping std::exception becomes "crash_report.txt", or, where
// no plain file can be written at that name (a named pipe, a folder), a report on standard error that says why.
void ProjectEntryPoint(void (*entry)());
// As above with arguments. The result is the entry's, or 1 when an exception was caught, so a crashed run
// never looks like a successful one to whoever started it.
int ProjectEntryPoint(int (*entry)(int, const char**), int argumentCount, const char** argumentValues);
} // namespace MapleGrove::Core::Debug

namespace mgImplementation
{
// Console hooks of platforms with a separate debug console; nothing here has one.
struct DisplayAttribute
{
    short foreground = 0;
    short background = 0;
};

// The file the log was last opened on; empty until a log file opens.
extern std::string mgiLogPath;
extern std::string mgiCrashReportPath;

bool IsLogOpen();
void DoLogging(const char* format, va_list arguments);
void LogException(const std::exception& exception);
void SetConsoleAttr(const DisplayAttribute& attribute);
void CreateConsoleLogger();
void SetupDebugConsole(short x, short y, short width, short height);
} // namespace mgImplementation
