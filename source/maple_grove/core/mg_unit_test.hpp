#pragma once
// The framework's own self-test harness.
//
// A suite derives from TestCaseInterface; one static object of it registers the suite at start-up, in the
// order of static construction. RunAllTests runs them all and writes one result line per suite.

#include "maple_grove/core/mg_defines.hpp"

#include <cstdarg>
#include <functional>
#include <list>
#include <string>

namespace MapleGrove::Core::UnitTest
{
constexpr float kEpsilon = 0.00001f;

class TestCaseInterface : public Noncopyable
{
public:
    explicit TestCaseInterface(const std::string& testName);
    virtual ~TestCaseInterface();

    // Clears the recorded failures and runs the suite: true when it returned true and recorded none.
    bool RunTest();

    const std::string& GetTestName() const { return mTestName; }
    const std::string& GetFailureText() const { return mFailureText; }
    bool IsPassing() const { return mPassed; }
    bool IsWeak() const { return mWeak; }

protected:
    virtual bool OnRunTest() = 0;

    void SetWeakTest() { mWeak = true; }

    void FailTestIf(bool testFailed, std::string message, ...);
    void FailedExpectation(std::string message, va_list arguments);

    bool ExpectedValue(float result, float expected, std::string message, ...);
    bool ExpectedValueWithin(float result, float expected, float tolerance, std::string message, ...);
    bool ExpectedValue(double result, double expected, std::string message, ...);
    bool ExpectedValueWithin(double result, double expected, double tolerance, std::string message, ...);

    template <typename T> bool ExpectedValue(const T& result, const T& expected, std::string message, ...)
    {
        va_list arguments;
        va_start(arguments, message);
        const bool holds = Expect(result == expected, message, arguments);
        va_end(arguments);
        return holds;
    }

    // True when the code throws a std::exception; reported errors throw while it runs.
    bool ExpectedException(std::function<void()> code, std::string message, ...);

private:
    bool Expect(bool holds, const std::string& message, va_list arguments);

    friend void RunAllTests(const std::string& resultsFile);

    std::string mTestName;
    std::string mFailureText;
    bool mPassed = true;
    bool mWeak = false;
};

// Runs every registered suite; with an empty file name nothing is printed at all.
void RunAllTests(const std::string& resultsFile);

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Log(const char* file, int line, const char* format, va_list arguments);
void FailTestIf(bool testFailed, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
} // namespace MapleGrove::Core::UnitTest

namespace mgImplementation
{
std::list<MapleGrove::Core::UnitTest::TestCaseInterface*>& GetTestCases();
extern std::string mgiUnitTestResultsFile;
} // namespace mgImplementation
