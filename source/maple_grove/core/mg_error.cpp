/*
 * Reports errors from any layer. OnTriggerError formats a printf-style message into a fixed
 * buffer, and OnErrorFired records the report's source location. In throw-on-error mode
 * OnErrorFired then throws ErroredException; otherwise it writes the error block to the debug log,
 * saves the log and calls each registered handler in registration order. The handler list and file
 * name live in heap objects that are never freed, while the line number and throw flag are plain
 * globals. GetLineNumber and GetFileName read this shared state, so they describe the most recent
 * report. Handlers are held as raw pointers and are called on later reports until removed.
 */
#include "maple_grove/core/mg_error.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <algorithm>
#include <cstdio>
#include <list>

namespace mgImplementation
{
namespace
{
// vsnprintf cuts longer messages to 4095 characters plus the terminating zero.
constexpr size_t kErrorBufferSize = 4096;

// The handlers and the place of the last error are never destroyed: an error reported from another file's static
// as the program ends (a sound released late, say) still finds them whole.
std::list<MapleGrove::Core::Error::ErrorHandlerInterface*>& ErrorHandlers()
{
    static auto* const mgiErrorHandlers = new std::list<MapleGrove::Core::Error::ErrorHandlerInterface*>;
    return *mgiErrorHandlers;
}

std::string& ErrorFiredInFileNamed()
{
    static auto* const mgiErrorFiredInFileNamed = new std::string;
    return *mgiErrorFiredInFileNamed;
}

bool mgiUseExceptionalHandler = false;
int mgiErrorFiredOnLineNumber = -1;
} // namespace

ExceptionalErrorHandler mgiExceptionHandler;

void ExceptionalErrorHandler::OnErrorFired(const std::string& errorMessage)
{
    throw ErroredException(errorMessage);
}

void OnTriggerError(const char* file, int line, const char* format, va_list arguments)
{
    char buffer[kErrorBufferSize] = {};
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    // A null file becomes an empty name, because a std::string cannot be built from a null
    // pointer.
    OnErrorFired(file != nullptr ? file : "", line, buffer);
}

void OnErrorFired(const std::string& file, int line, const std::string& message)
{
    using MapleGrove::Core::Debug::LogIf;
    // The location is stored before the throw check, so it holds even when the report leaves as an
    // exception. It is also stored before handlers run, so they can read it.
    mgiErrorFiredOnLineNumber = line;
    ErrorFiredInFileNamed() = file;

    if (mgiUseExceptionalHandler)
    {
        // In this mode nothing is logged and no handler is called.
        throw ExceptionalErrorHandler::ErroredException(message);
    }

    LogIf(true, "\n\n----- Error Condition Triggered -----\n");
    LogIf(true, "FILE: %s[%d]\n", file.c_str(), line);
    LogIf(true, "MESSAGE: %s\n", message.c_str());
    LogIf(true, "----- Error Condition Triggered -----\n");
    // The log is saved before the handlers run, so the block is on disk even when a handler ends
    // the program or throws.
    MapleGrove::Core::Debug::SaveLog();

    // A copy, so a handler that registers or removes handlers cannot invalidate the walk.
    const auto handlers = ErrorHandlers();
    for (auto* handler : handlers)
    {
        // A handler that throws skips every handler after it.
        handler->OnErrorFired(message);
    }
}
} // namespace mgImplementation

namespace MapleGrove::Core::Error
{
using namespace mgImplementation;

// A pure virtual destructor still needs a body, because each derived destructor calls it.
ErrorHandlerInterface::~ErrorHandlerInterface() {}

int ErrorHandlerInterface::GetLineNumber() const
{
    return mgiErrorFiredOnLineNumber;
}

const std::string& ErrorHandlerInterface::GetFileName() const
{
    return ErrorFiredInFileNamed();
}

void TriggerError(const char* file, int line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    OnTriggerError(file, line, format, arguments);
    va_end(arguments);
}

void TriggerError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    OnTriggerError("unknown file", 0, format, arguments);
    va_end(arguments);
}

void TriggerErrorIf(bool condition, const char* file, int line, const char* format, ...)
{
    // When the condition is false, the arguments are never formatted.
    if (!condition)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    OnTriggerError(file, line, format, arguments);
    va_end(arguments);
}

void TriggerErrorIf(bool condition, const char* format, ...)
{
    if (!condition)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    OnTriggerError("unknown_file", 0, format, arguments);
    va_end(arguments);
}

void AddErrorHandler(ErrorHandlerInterface* handler)
{
    // Duplicates are kept, so a handler added twice is called twice per report. RemoveErrorHandler
    // erases every copy.
    ErrorHandlers().push_back(handler);
}

void RemoveErrorHandler(ErrorHandlerInterface* handler)
{
    ErrorHandlers().remove(handler);
}

bool IsThrowingOnError()
{
    return mgiUseExceptionalHandler;
}

void EnableThrowOnError()
{
    mgiUseExceptionalHandler = true;
}

void DisableThrowOnError()
{
    mgiUseExceptionalHandler = false;
}
} // namespace MapleGrove::Core::Error
