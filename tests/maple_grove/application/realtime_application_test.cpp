// What the realtime application does without a window: window records, message boxes with dialogs off,
// the panels this platform lacks, and misuse before anything is open.

#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>

namespace
{
using namespace MapleGrove::Application;

// Adds nothing to the interface; it only lets the tests construct a RealtimeApplication.
class QuietHandler : public ApplicationHandlerInterface
{
};

TEST(WindowPropertiesTest, DefaultIsAWindowedHdWindowWithVerticalSync)
{
    const WindowProperties properties;
    // The default is 1280 by 720 at position 100,100, windowed, with vertical sync on; a later
    // test expects the actual window size to start at these same 1280 and 720.
    EXPECT_EQ(1280, properties.mWindowWidth);
    EXPECT_EQ(720, properties.mWindowHeight);
    EXPECT_EQ(100, properties.mWindowPositionX);
    EXPECT_EQ(100, properties.mWindowPositionY);
    EXPECT_EQ(kWindowed, properties.mWindowMode);
    EXPECT_TRUE(properties.mVerticalSync);
}

TEST(WindowPropertiesTest, FullScreenLeavesSizeAndPositionToTheScreen)
{
    const WindowProperties windowed(kWindowed);
    EXPECT_EQ(1280, windowed.mWindowWidth);
    EXPECT_EQ(100, windowed.mWindowPositionY);

    // A mode other than kWindowed, here the value 7, zeroes the width, the height and both
    // positions, but keeps the mode as given and vertical sync on.
    const WindowProperties fullScreen(static_cast<WindowMode>(7));
    EXPECT_EQ(0, fullScreen.mWindowWidth);
    EXPECT_EQ(0, fullScreen.mWindowHeight);
    EXPECT_EQ(0, fullScreen.mWindowPositionX);
    EXPECT_EQ(0, fullScreen.mWindowPositionY);
    EXPECT_EQ(7, fullScreen.mWindowMode);
    EXPECT_TRUE(fullScreen.mVerticalSync);
}

class DialogsOffTest : public ::testing::Test
{
protected:
    // setenv with overwrite 1 replaces any earlier value; there is no TearDown, so the variable
    // stays set in this process for the tests that follow.
    void SetUp() override { setenv("MAPLEGROVE_NO_DIALOGS", "1", 1); }
};

TEST_F(DialogsOffTest, MessageBoxIsWrittenToStandardErrorInsteadOfShown)
{
    QuietHandler handler;
    RealtimeApplication application(handler);

    testing::internal::CaptureStderr();
    // A percent sign in the text must come out as it is, never be read as a format.
    const bool okay = application.OkayMessageBox("Status %s", "Everything is 100% fine");
    const std::string written = testing::internal::GetCapturedStderr();

    // With dialogs off the box is not shown, yet OkayMessageBox still returns true, and both its
    // title and its text appear on standard error.
    EXPECT_TRUE(okay);
    EXPECT_NE(std::string::npos, written.find("Status %s")) << written;
    EXPECT_NE(std::string::npos, written.find("Everything is 100% fine")) << written;
}

TEST_F(DialogsOffTest, UnansweredOkayCancelBoxIsCancelled)
{
    QuietHandler handler;
    RealtimeApplication application(handler);
    testing::internal::CaptureStderr();
    // An okay-cancel box that nobody answers counts as a cancel, so a caller asking before
    // deleting does not go ahead; stderr is captured only to keep the written box out of the test
    // output.
    EXPECT_FALSE(application.OkayCancelMessageBox("Delete", "Delete the saved ghosts?"));
    testing::internal::GetCapturedStderr();
}

TEST(MessageBoxAnswerTest, OnlyOkayConfirms)
{
    struct Case
    {
        int pressed;
        bool hasCancel;
        bool okay;
    };
    // Each row holds the button pressed, whether the box had a cancel button, and the expected
    // answer; -1 matches neither button.
    const Case cases[] = {
        {mgImplementation::kMessageBoxOkayButton, true, true},
        {mgImplementation::kMessageBoxCancelButton, true, false},
        {-1, true, false},
        {mgImplementation::kMessageBoxOkayButton, false, true},
        {-1, false, true},
    };
    for (const Case& entry : cases)
    {
        // With a cancel button only the okay button confirms; without one, every answer confirms,
        // even -1.
        EXPECT_EQ(entry.okay, mgImplementation::IsOkayAnswer(entry.pressed, entry.hasCancel))
            << entry.pressed << " " << entry.hasCancel;
    }
}

TEST(FilePanelTest, PanelsAreCancelledAndLeaveTheFileAlone)
{
    QuietHandler handler;
    RealtimeApplication application(handler);
    std::string file = "keep/me.txt";
    // Both panels return false on this platform and leave the path argument as it was, so a
    // caller's default file name survives.
    EXPECT_FALSE(application.OpenFileDialog(file, "*.trk"));
    EXPECT_EQ("keep/me.txt", file);
    EXPECT_FALSE(application.SaveFileDialog(file, "*.trk"));
    EXPECT_EQ("keep/me.txt", file);
}

TEST(RealtimeApplicationTest, MisuseBeforeOpeningIsReported)
{
    QuietHandler handler;
    RealtimeApplication application(handler);
    TestSupport::ErrorRecorder errors;

    // Four calls made before any Open give three reports, checked below in the order they were
    // recorded.
    application.Run();
    application.SetWindowTitle("Zingo Dash!");
    application.SetWindowProperties(WindowProperties());
    application.Close();

    ASSERT_EQ(3u, errors.messages.size());
    EXPECT_EQ("mgInternalError: ApplicationHandler attempted to change between Open and Run.", errors.messages[0]);
    EXPECT_EQ("mgExternalError: This cannot be called until after the Window/Application is opened.",
              errors.messages[1]);
    EXPECT_EQ("mgInternalError: Expected to have a valid ApplicationHandler at this moment.", errors.messages[2]);
    // Afterwards no handler is held and the actual window size is still the default 1280 by 720:
    // the misuse changed no state.
    EXPECT_EQ(nullptr, mgImplementation::mgiApplicationHandler);
    EXPECT_EQ(1280, mgImplementation::mgiActualWindowWidth);
    EXPECT_EQ(720, mgImplementation::mgiActualWindowHeight);
}

// What the game application does with every report: show the error in a box, then end the program.
class BoxAndTerminateHandler : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    explicit BoxAndTerminateHandler(RealtimeApplication& application) : mApplication(application) {}
    void OnErrorFired(const std::string& message) override
    {
        // With dialogs off, this box's title and the reported message go to stderr, where the
        // death test below matches them.
        mApplication.OkayMessageBox("Error Condition Triggered", message);
        // Ends the process without returning to the code that reported the error, which the death
        // test needs.
        std::terminate();
    }

private:
    RealtimeApplication& mApplication;
};

TEST(ReportedErrorTest, WithDialogsOffTheErrorIsLoggedAndTheProgramEnds)
{
    TestSupport::TemporaryDirectory folder;
    const std::string logPath = folder.File("debug_log.txt");

    // The environment variable and the log are set inside the death-test body so they take effect
    // in the child process only; the parent then reads the log file the child wrote.
    EXPECT_DEATH(
        {
            setenv("MAPLEGROVE_NO_DIALOGS", "1", 1);
            MapleGrove::Core::Debug::OpenLog(logPath);
            QuietHandler handler;
            RealtimeApplication application(handler);
            BoxAndTerminateHandler boxAndTerminate(application);
            MapleGrove::Core::Error::AddErrorHandler(&boxAndTerminate);
            MapleGrove::Core::Error::TriggerError("race.cpp", 42, "Error: Track %d is missing.", 7);
        },
        "Error Condition Triggered\nError: Track 7 is missing.");

    const std::string log = TestSupport::ReadFile(logPath);
    // The log holds a blank line and then the report, framed by two equal header lines, with the
    // file and line as race.cpp[42] and the formatted message.
    EXPECT_NE(std::string::npos, log.find("\n\n----- Error Condition Triggered -----\nFILE: race.cpp[42]\n"
                                          "MESSAGE: Error: Track 7 is missing.\n"
                                          "----- Error Condition Triggered -----\n"))
        << log;
    // The message box that was not shown because dialogs are off also leaves a line in the log.
    EXPECT_NE(std::string::npos, log.find("Message box not shown")) << log;
}
} // namespace
