/*
 * Exercises the built-in unit test harness by building suites whose bodies each test writes,
 * running them through the global suite list and comparing what is printed and written to the
 * results file. ScriptedSuite makes the harness's protected checks public so a lambda can call
 * them. RunOnly swaps the global list's contents for the chosen suites, captures stdout around
 * RunAllTests and then puts the list back. Suites add themselves to that list when built and leave
 * it when destroyed, so each stack suite here must still exist while a run includes it.
 */
#include "maple_grove/core/mg_unit_test.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace MapleGrove::Core;
using MapleGrove::Core::UnitTest::TestCaseInterface;

namespace
{
// A suite whose body the test chooses; it lives only while the test needs it.
class ScriptedSuite : public TestCaseInterface
{
public:
    // The name given here is the one shown on the suite's result line.
    ScriptedSuite(const std::string& name, std::function<bool(ScriptedSuite&)> body)
        : TestCaseInterface(name), mBody(std::move(body))
    {
    }

    using TestCaseInterface::ExpectedException;
    using TestCaseInterface::ExpectedValue;
    using TestCaseInterface::ExpectedValueWithin;
    using TestCaseInterface::FailTestIf;
    using TestCaseInterface::SetWeakTest;

protected:
    // The lambda's return value is only the body's own verdict; checks made inside it can still
    // fail the suite when it returns true, as TwoFailures shows.
    bool OnRunTest() override { return mBody(*this); }

private:
    std::function<bool(ScriptedSuite&)> mBody;
};

// Runs only the given suites by taking every other one out of the list for the duration.
std::string RunOnly(const std::vector<TestCaseInterface*>& suites, const std::string& resultsFile)
{
    // This is the same list suites add themselves to, so replacing its contents decides exactly
    // which suites RunAllTests sees.
    auto& registered = mgImplementation::GetTestCases();
    const auto saved = registered;
    registered.assign(suites.begin(), suites.end());
    testing::internal::CaptureStdout();
    UnitTest::RunAllTests(resultsFile);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Restored after the run so later tests see the suites registered at startup again.
    registered = saved;
    return printed;
}

TEST(UnitTestHarnessTest, ResultLinesForEachOutcome)
{
    TestSupport::TemporaryDirectory folder;
    const std::string results = folder.File("results.txt");
    // Old contents are written first so the comparison below proves the run replaces the file
    // rather than appending to it.
    TestSupport::WriteFile(results, "old contents\n");

    ScriptedSuite passing("Passing", [](ScriptedSuite&) { return true; });
    ScriptedSuite weak("Weak",
                       [](ScriptedSuite& s)
                       {
                           s.SetWeakTest();
                           return true;
                       });
    ScriptedSuite silentFalse("SilentFalse", [](ScriptedSuite&) { return false; });
    ScriptedSuite twoFailures("TwoFailures",
                              [](ScriptedSuite& s)
                              {
                                  s.FailTestIf(true, "first %d", 1);
                                  s.ExpectedValue(1.0f, 1.00002f, "second");
                                  return true;
                              });

    const std::string printed = RunOnly({&passing, &weak, &silentFalse, &twoFailures}, results);
    // Each suite gets one bracketed line; a failing suite adds one ' ---> ' line per failed check
    // and then a blank line, even with no messages, as SilentFalse shows.
    const std::string expected = "Testing: MapleGrove v0.3.3\n"
                                 "[  pass  ] Passing\n"
                                 "[--weak--] Weak\n"
                                 "[--FAIL--] SilentFalse\n\n"
                                 "[--FAIL--] TwoFailures\n ---> first 1\n ---> second\n\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(TestSupport::ReadFile(results), expected);
}

TEST(UnitTestHarnessTest, NoResultsFileMeansNothingPrinted)
{
    bool ran = false;
    ScriptedSuite suite("Quiet", [&ran](ScriptedSuite&) { return ran = true; });
    // With an empty results file name the suite still runs but nothing at all is printed, not even
    // the heading.
    EXPECT_EQ(RunOnly({&suite}, ""), "");
    EXPECT_TRUE(ran);
}

TEST(UnitTestHarnessTest, ToleranceComparisonsAreInclusive)
{
    ScriptedSuite suite("Tolerance",
                        [](ScriptedSuite& s)
                        {
                            // A float difference of 5e-6 passes while 2e-5 below fails, and a
                            // difference exactly equal to the given tolerance also passes.
                            EXPECT_TRUE(s.ExpectedValue(1.0f, 1.000005f, "close floats"));
                            EXPECT_TRUE(s.ExpectedValueWithin(10.0f, 10.5f, 0.5f, "difference equal to the tolerance"));
                            EXPECT_TRUE(s.ExpectedValue(2.0, 2.000005, "close doubles"));
                            EXPECT_TRUE(s.ExpectedValue(std::string("a"), std::string("a"), "equal strings"));
                            EXPECT_TRUE(s.IsPassing());
                            EXPECT_FALSE(s.ExpectedValue(1.0f, 1.00002f, "far floats"));
                            EXPECT_FALSE(s.ExpectedValue(size_t(1), size_t(2), "sizes"));
                            return true;
                        });
    // Each failed check adds its message as its own line, in the order the checks ran, so the
    // suite fails despite the body returning true.
    EXPECT_FALSE(suite.RunTest());
    EXPECT_EQ(suite.GetFailureText(), " ---> far floats\n ---> sizes\n");
}

TEST(UnitTestHarnessTest, ExpectedExceptionRestoresThrowMode)
{
    ScriptedSuite suite("Exceptions",
                        [](ScriptedSuite& s)
                        {
                            // TriggerError must throw here for the check to pass, so
                            // ExpectedException turns throwing on for the call; an empty function
                            // also counts as having thrown.
                            EXPECT_TRUE(s.ExpectedException([] { Error::TriggerError("reported"); }, "should throw"));
                            EXPECT_FALSE(s.ExpectedException([] {}, "did not throw"));
                            EXPECT_TRUE(s.ExpectedException(std::function<void()>(), "empty code throws too"));
                            return true;
                        });
    // Throw mode is off before and after the run, and the second run below leaves it on, so the
    // previous mode is put back rather than forced off.
    EXPECT_FALSE(Error::IsThrowingOnError());
    EXPECT_FALSE(suite.RunTest());
    EXPECT_FALSE(Error::IsThrowingOnError());
    EXPECT_EQ(suite.GetFailureText(), " ---> did not throw\n");

    // With throw mode switched on from outside for the rest of the test, the run must keep it on.
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_FALSE(suite.RunTest());
    EXPECT_TRUE(Error::IsThrowingOnError());
}

TEST(UnitTestHarnessTest, EmptyFailureMessageFailsSilently)
{
    ScriptedSuite suite("Silent",
                        [](ScriptedSuite& s)
                        {
                            // An empty message still fails the suite but adds no line to the
                            // failure text.
                            s.FailTestIf(true, "");
                            return true;
                        });
    EXPECT_FALSE(suite.RunTest());
    EXPECT_EQ(suite.GetFailureText(), "");
}

TEST(UnitTestHarnessTest, DestroyedSuiteLeavesTheList)
{
    auto& registered = mgImplementation::GetTestCases();
    const size_t before = registered.size();
    {
        ScriptedSuite temporary("Temporary", [](ScriptedSuite&) { return true; });
        // Construction appends the suite to the end of the global list, and leaving the block
        // takes it out again.
        EXPECT_EQ(registered.size(), before + 1);
        EXPECT_EQ(registered.back(), &temporary);
    }
    EXPECT_EQ(registered.size(), before);
}

TEST(UnitTestHarnessTest, SourceLocationLogStartsAtTheFrameworkFolder)
{
    TestSupport::TemporaryDirectory folder;
    ScriptedSuite suite("Located",
                        [](ScriptedSuite&)
                        {
                            // The free FailTestIf prints the path from the framework folder
                            // onwards, then the line number and the formatted message; a path
                            // without that folder is printed whole, a false condition prints
                            // nothing, and the suite still reports pass because its body returns
                            // true.
                            UnitTest::FailTestIf(true, "/home/x/source/maple_grove/math/mg_vector.cpp", 17, "value %d",
                                                 3);
                            UnitTest::FailTestIf(true, "elsewhere.cpp", 2, "plain");
                            UnitTest::FailTestIf(false, "never.cpp", 1, "never");
                            return true;
                        });
    const std::string printed = RunOnly({&suite}, folder.File("r.txt"));
    EXPECT_EQ(printed, "Testing: MapleGrove v0.3.3\n"
                       "maple_grove/math/mg_vector.cpp: 17: value 3\n"
                       "elsewhere.cpp: 2: plain\n"
                       "[  pass  ] Located\n");
}
} // namespace
