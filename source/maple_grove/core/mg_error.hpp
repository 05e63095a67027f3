#pragma once
// The one error facility of every layer.
//
// A report formats its message, writes the error block to the debug log, saves the log and tells every
// registered handler in registration order. It does not stop the program by itself: the game application's
// handler does that. In throw-on-error mode a report throws instead (self-tests and tools use it).

#include <cstdarg>
#include <stdexcept>
#include <string>

namespace MapleGrove::Core::Error
{
// Receiver of every report while registered. Registration is explicit (AddErrorHandler).
class ErrorHandlerInterface
{
public:
    ErrorHandlerInterface() = default;
    virtual ~ErrorHandlerInterface() = 0;
    virtual void OnErrorFired(const std::string& errorMessage) = 0;

    // Source location of the report being dispatched (the most recent one): -1 and "" before any report.
    int GetLineNumber() const;
    const std::string& GetFileName() const;
};

void TriggerError(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void TriggerError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TriggerErrorIf(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void TriggerErrorIf(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

void AddErrorHandler(ErrorHandlerInterface* handler);
void RemoveErrorHandler(ErrorHandlerInterface* handler);

bool IsThrowingOnError();
void EnableThrowOnError();
void DisableThrowOnError();
} // namespace MapleGrove::Core::Error

namespace mgImplementation
{
// A ready-made handler that throws every report as ErroredException; nothing registers it by default.
class ExceptionalErrorHandler : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    class ErroredException : public std::runtime_error
    {
    public:
        explicit ErroredException(const std::string& message) : std::runtime_error(message) {}
    };

    void OnErrorFired(const std::string& errorMessage) override;
};

extern ExceptionalErrorHandler mgiExceptionHandler;

void OnTriggerError(const char* file, int line, const char* format, va_list arguments);
void OnErrorFired(const std::string& file, int line, const std::string& message);
} // namespace mgImplementation

// Reports with the caller's source location when the condition holds.
#define mg_error_if(condition, ...)                                                                                    \
    MapleGrove::Core::Error::TriggerErrorIf((condition), __FILE__, __LINE__, __VA_ARGS__)
