/*
 * Keeps a registry of test suites, runs them and writes the results. Each suite's constructor adds
 * it to a function-local list, and its destructor removes it. RunAllTests empties the results
 * file, resets each suite's failure text and flag, runs it, and logs a pass, weak or fail line.
 * Every line goes through WriteLine, which appends to the results file and echoes to stdout, and
 * writes nothing while no file name is set.
 */
#include "maple_grove/core/mg_unit_test.hpp"

#include "maple_grove/core/mg_version.hpp"

#include <cmath>
#include <cstdio>
#include <exception>

namespace mgImplementation
{
// Empty until RunAllTests sets it, and while it is empty WriteLine discards every line.
std::string mgiUnitTestResultsFile;

std::list<MapleGrove::Core::UnitTest::TestCaseInterface*>& GetTestCases()
{
    // A function-local static is built on first use, so a suite whose static object is constructed
    // before this file's globals still finds the list ready.
    static std::list<MapleGrove::Core::UnitTest::TestCaseInterface*> testCases;
    return testCases;
}

namespace
{
constexpr size_t kMessageBufferSize = 4096;

std::string Format(const char* format, va_list arguments)
{
    char buffer[kMessageBufferSize] = {};
    // vsnprintf cuts longer messages to 4095 characters plus the terminator. The va_list is
    // consumed, so each call needs a fresh one.
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    return buffer;
}

void WriteLine(const std::string& text)
{
    if (mgiUnitTestResultsFile.empty())
    {
        return;
    }
    // The file is opened in append mode for each line, so every line is on disk as soon as it is
    // written. When the open fails, nothing is echoed to stdout either.
    FILE* results = fopen(mgiUnitTestResultsFile.c_str(), "a");
    if (results == nullptr)
    {
        return;
    }
    printf("%s\n", text.c_str());
    fflush(stdout);
    fprintf(results, "%s\n", text.c_str());
    fflush(results);
    fclose(results);
}
} // namespace
} // namespace mgImplementation

namespace MapleGrove::Core::UnitTest
{
using namespace mgImplementation;

TestCaseInterface::TestCaseInterface(const std::string& testName) : mTestName(testName)
{
    // Suites are kept in construction order, which sets the order RunAllTests runs them in. The
    // destructor's removal keeps destroyed suites out of the list.
    GetTestCases().push_back(this);
}

TestCaseInterface::~TestCaseInterface()
{
    GetTestCases().remove(this);
}

bool TestCaseInterface::RunTest()
{
    mFailureText.clear();
    mPassed = true;
    return OnRunTest() && mPassed;
}

void TestCaseInterface::FailTestIf(bool testFailed, std::string message, ...)
{
    if (!testFailed)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, message);
    FailedExpectation(message, arguments);
    va_end(arguments);
}

void TestCaseInterface::FailedExpectation(std::string message, va_list arguments)
{
    if (!message.empty())
    {
        // Each failure adds one line prefixed with " ---> ". An empty message still marks the test
        // failed but adds no text.
        mFailureText += " ---> " + Format(message.c_str(), arguments) + "\n";
    }
    mPassed = false;
}

bool TestCaseInterface::Expect(bool holds, const std::string& message, va_list arguments)
{
    if (!holds)
    {
        FailedExpectation(message, arguments);
    }
    return holds;
}

// The tolerance comparisons fail only when the difference is greater than the tolerance; NaN passes.
bool TestCaseInterface::ExpectedValue(float result, float expected, std::string message, ...)
{
    va_list arguments;
    va_start(arguments, message);
    // With kEpsilon 0.00001, comparing 1.0 with 1.000005 gives a difference of about 0.000005,
    // which is not greater than the tolerance, so it holds.
    const bool holds = Expect(!(std::fabs(result - expected) > kEpsilon), message, arguments);
    va_end(arguments);
    return holds;
}

bool TestCaseInterface::ExpectedValueWithin(float result, float expected, float tolerance, std::string message, ...)
{
    va_list arguments;
    va_start(arguments, message);
    const bool holds = Expect(!(std::fabs(result - expected) > tolerance), message, arguments);
    va_end(arguments);
    return holds;
}

bool TestCaseInterface::ExpectedValue(double result, double expected, std::string message, ...)
{
    va_list arguments;
    va_start(arguments, message);
    const bool holds = Expect(!(std::fabs(result - expected) > 0.00001), message, arguments);
    va_end(arguments);
    return holds;
}

bool TestCaseInterface::ExpectedValueWithin(double result, double expected, double tolerance, std::string message, ...)
{
    va_list arguments;
    va_start(arguments, message);
    const bool holds = Expect(!(std::fabs(result - expected) > tolerance), message, arguments);
    va_end(arguments);
    return holds;
}

bool TestCaseInterface::ExpectedException(std::function<void()> code, std::string message, ...)
{
    // Reported errors throw while the code runs, so an error report counts as the expected
    // exception. Throwing is switched off afterwards only if it was off before.
    const bool wasThrowing = Error::IsThrowingOnError();
    Error::EnableThrowOnError();
    bool caught = false;
    try
    {
        code();
    }
    catch (const std::exception&)
    {
        caught = true;
    }
    if (!wasThrowing)
    {
        Error::DisableThrowOnError();
    }
    if (!caught)
    {
        va_list arguments;
        va_start(arguments, message);
        FailedExpectation(message, arguments);
        va_end(arguments);
    }
    return caught;
}

void RunAllTests(const std::string& resultsFile)
{
    // Opening in "w" mode creates or truncates the file, so each run starts empty before WriteLine
    // appends to it.
    mgiUnitTestResultsFile = resultsFile;
    if (!resultsFile.empty())
    {
        if (FILE* results = fopen(resultsFile.c_str(), "w"))
        {
            fclose(results);
        }
    }
    Log("Testing: %s", Version::GetVersionString().c_str());
    for (TestCaseInterface* testCase : GetTestCases())
    {
        // The same reset as RunTest, done directly through the friend access.
        testCase->mFailureText.clear();
        testCase->mPassed = true;
        const bool returned = testCase->OnRunTest();
        if (returned && testCase->mPassed)
        {
            // A passing suite marked weak is labelled "--weak--" instead of pass. A failing weak
            // suite still logs a FAIL line.
            Log("[%s] %s", testCase->mWeak ? "--weak--" : "  pass  ", testCase->mTestName.c_str());
        }
        else
        {
            Log("[--FAIL--] %s\n%s", testCase->mTestName.c_str(), testCase->mFailureText.c_str());
        }
    }
}

void Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = Format(format, arguments);
    va_end(arguments);
    WriteLine(text);
}

void Log(const char* file, int line, const char* format, va_list arguments)
{
    std::string path = file != nullptr ? file : "";
    // Keeps the path from the last "maple_grove" on: "/work/source/maple_grove/core/mg_json.cpp"
    // becomes "maple_grove/core/mg_json.cpp". Without it the whole path is kept.
    const size_t framework = path.rfind("maple_grove");
    if (framework != std::string::npos)
    {
        path = path.substr(framework);
    }
    WriteLine(path + ": " + std::to_string(line) + ": " + Format(format, arguments));
}

void Log(const char* file, int line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Log(file, line, format, arguments);
    va_end(arguments);
}

// Unlike the member FailTestIf, this one only logs the message with its location and marks no
// suite as failed.
void FailTestIf(bool testFailed, const char* file, int line, const char* format, ...)
{
    if (!testFailed)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    Log(file, line, format, arguments);
    va_end(arguments);
}
} // namespace MapleGrove::Core::UnitTest
