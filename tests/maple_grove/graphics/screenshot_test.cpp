/*
 * Checks the screenshot file name built from a local time, with date, time and an unpadded
 * millisecond count, and that taking a screenshot with no window is reported and writes no file.
 */
#include "maple_grove/graphics/mg_screenshot.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <ctime>

namespace
{
// Builds the time point from calendar fields through mktime in the local zone, with tm_isdst -1 so
// mktime decides daylight saving; the extra 999 microseconds mean 42 ms must still be named 42, so
// the count is cut, not rounded.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second,
                                                int milliseconds)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(milliseconds) +
           std::chrono::microseconds(999);
}

TEST(ScreenshotTest, NamedAfterTheLocalTimeWithMillisecondsWithoutLeadingZeros)
{
    EXPECT_EQ(mgImplementation::ScreenshotFileName(LocalTime(2024, 3, 14, 9, 5, 7, 42)),
              "20240314_090507_screenshot42.png");
    EXPECT_EQ(mgImplementation::ScreenshotFileName(LocalTime(2024, 3, 14, 9, 5, 7, 0)),
              "20240314_090507_screenshot0.png");
    EXPECT_EQ(mgImplementation::ScreenshotFileName(LocalTime(1999, 12, 31, 23, 59, 59, 999)),
              "19991231_235959_screenshot999.png");
}
// Without a window there is nothing to read: the call is reported and writes no file.
TEST(ScreenshotTest, WithoutAWindowIsReportedAndWritesNothing)
{
    TestSupport::TemporaryDirectory folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The empty temporary folder becomes the working directory so any written file would land in
    // it, and the previous directory is restored before any assertion runs.
    std::filesystem::current_path(folder.Path());
    TestSupport::ErrorRecorder errors;
    MapleGrove::Graphics::Unstable::TakeScreenshot();
    std::filesystem::current_path(previous);

    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: A screenshot needs an open window with its graphics context.");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
} // namespace
