// Dialogs, menus and status items through the realtime application with dialogs turned off (as in every test
// that does not answer them) and on an SDL window, which has no menu bar: each facility says once that it is not
// shown, and the models, open dialogs and installed menus behave as where they are shown.

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/mg_application_dialog.hpp"
#include "maple_grove/application/mg_application_menu.hpp"
#include "maple_grove/application/mg_application_status.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace MapleGrove::Application;

// Adds nothing to the interface, so every callback the application makes on it is the interface's
// own; the tests only need some handler to build a RealtimeApplication.
class QuietHandler : public ApplicationHandlerInterface
{
};

// Counts non-overlapping matches by resuming each search just past the previous match, so "aa" in
// "aaaa" counts 2, not 3; the death test below uses it to count log lines.
int Occurrences(std::string const& text, std::string const& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

// In a fresh process, so that no earlier test has used a facility before.
TEST(NativePresentationDeathTest, EachFacilityLogsOnceThatItIsNotShown)
{
    // The threadsafe style re-runs the test binary from the start for the child, so in the child
    // no facility has been used, even when other tests in this binary have already logged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The counts go to standard error and the child exits with 0, because stdout is captured
    // inside the child and only its stderr and exit code reach the matcher; two calls per
    // facility, with a close and a second dialog in between, must still yield one line each.
    EXPECT_EXIT(
        {
            QuietHandler handler;
            RealtimeApplication application(handler);
            ApplicationDialog first(400);
            ApplicationDialog second(401);
            first.ResizeDialog(0, 5, false);
            second.ResizeDialog(0, 5, false);
            ApplicationMenu menu(400);
            ApplicationStatus status(400);

            testing::internal::CaptureStdout();
            application.OpenDialog(first);
            application.CloseDialog(first);
            application.OpenDialog(first);
            application.OpenDialog(second);
            application.SetWindowMenu(menu);
            application.SetWindowMenu(menu);
            application.SetContextMenu(menu);
            application.SetContextMenu(menu);
            application.SetWindowStatus(status);
            application.SetWindowStatus(status);
            const std::string log = testing::internal::GetCapturedStdout();

            std::fprintf(stderr, "dialogs %d, window menus %d, context menus %d, status items %d\n",
                         Occurrences(log, "Native dialogs are not shown (dialogs are off)"),
                         Occurrences(log, "Window menus are not available on this platform (an SDL window has no "
                                          "menu bar)"),
                         Occurrences(log, "Context menus are not shown (dialogs are off)"),
                         Occurrences(log, "Status items are not shown (dialogs are off)"));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "dialogs 1, window menus 1, context menus 1, status items 1");
}

TEST(NativeDialogTest, OpeningAndClosingAreTrackedAndTheModelStaysWhole)
{
    QuietHandler handler;
    RealtimeApplication application(handler);
    ApplicationDialog dialog(410);
    dialog.ResizeDialog(0, 3, false);
    dialog.AddCheckboxControl(1, "Sound", true, 0);

    // Recording starts before the first open, which reports nothing, so the three misuse reports
    // checked below are all it catches, in call order.
    TestSupport::ErrorRecorder errors;
    application.OpenDialog(dialog);
    EXPECT_TRUE(mgImplementation::IsDialogOpen(410));
    // Opening a dialog that is already open is reported as an external error and leaves it open.
    application.OpenDialog(dialog);
    application.CloseDialog(dialog);
    EXPECT_FALSE(mgImplementation::IsDialogOpen(410));
    // Closing a dialog that is already closed is reported as an internal error, not ignored.
    application.CloseDialog(dialog);
    // Without an entry there is nothing to open.
    application.OpenDialog(ApplicationDialog(411));
    EXPECT_FALSE(mgImplementation::IsDialogOpen(411));

    const std::vector<std::string> expected = {"mgExternalError: OpenDialog can't open existing dialog: 410",
                                               "mgInternalError: CloseDialog found dialog did not exist: 410",
                                               "mgInternalError: Dialog not found for identifier: 411"};
    EXPECT_EQ(expected, errors.messages);

    // Closed, the dialog keeps its controls and values and opens again as it was left.
    dialog.SetValueAsInteger(1, 0);
    application.OpenDialog(dialog);
    EXPECT_TRUE(mgImplementation::IsDialogOpen(410));
    // Still one control: reopening does not add the checkbox a second time.
    EXPECT_EQ(1u, mgImplementation::NumberOfControlsForDialog(410));
    // The stored value starts with the checkbox state set above, 0, followed by its label.
    EXPECT_EQ("0Sound", mgImplementation::GetDialogControl(410, 1)->value);
    application.CloseDialog(dialog);
}

TEST(NativeMenuTest, AnInstalledMenuShowsTheModelAsItWasWhenInstalled)
{
    QuietHandler handler;
    RealtimeApplication application(handler);
    ApplicationMenu menu(420);
    // With kInvalidMenuItemIdentifier as parent, "Game" is a top-level item; "Pause" on the next
    // line is placed under item 1.
    menu.AddMenuItem(1, "Game", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(2, "Pause", 1, true, false, true);

    EXPECT_EQ(nullptr, mgImplementation::GetInstalledWindowMenu(handler));
    application.SetWindowMenu(menu);
    // The rename comes after installing, to show that the installed menu keeps its own copy of the
    // titles.
    menu.SetDisplayName(2, "Resume");
    auto const* installed = mgImplementation::GetInstalledWindowMenu(handler);
    ASSERT_NE(nullptr, installed);
    // One entry: only the top-level item, with "Pause" in its submenu.
    ASSERT_EQ(1u, installed->size());
    EXPECT_EQ("Pause", (*installed)[0].submenu.at(0).title);

    // Installing again takes a new copy, which now has the rename.
    application.SetWindowMenu(menu);
    installed = mgImplementation::GetInstalledWindowMenu(handler);
    EXPECT_EQ("Resume", (*installed)[0].submenu.at(0).title);

    // The context menu is installed apart from the window menu and lists the same top-level item.
    application.SetContextMenu(menu);
    ASSERT_NE(nullptr, mgImplementation::GetInstalledContextMenu());
    EXPECT_EQ("Game", mgImplementation::GetInstalledContextMenu()->at(0).title);
    // Cleaning up the context menu leaves the window menu installed: the first window cleanup
    // below still finds one and reports nothing.
    mgImplementation::CleanupContextMenu(handler);
    EXPECT_EQ(nullptr, mgImplementation::GetInstalledContextMenu());

    TestSupport::ErrorRecorder errors;
    mgImplementation::CleanupWindowMenu(handler);
    EXPECT_EQ(nullptr, mgImplementation::GetInstalledWindowMenu(handler));
    EXPECT_TRUE(errors.messages.empty());
    // A second cleanup finds no window menu and reports it; that is the only message recorded.
    mgImplementation::CleanupWindowMenu(handler);
    EXPECT_EQ(std::vector<std::string>{"mgError: Cannot cleanup a menu window that does not exist."}, errors.messages);
    // The model is untouched by installing and cleaning up.
    EXPECT_EQ("Resume", menu.GetDisplayName(2));
}
} // namespace
