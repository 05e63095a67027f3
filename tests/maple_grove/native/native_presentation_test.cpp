// The native panels, dialogs and context menus shown for real on the (virtual) display and answered with
// synthetic keys and clicks, as a user would answer them: what is chosen comes back through the same values and
// callbacks as the models promise.

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/mg_application_dialog.hpp"
#include "maple_grove/application/mg_application_menu.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "native/synthetic_input.hpp"
#include "native/window_watch.hpp"
#include "support/test_support.hpp"

#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_native_toolkit.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_application_status.hpp"

#include <SDL2/SDL.h>
#include <X11/keysym.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace MapleGrove::Application;
using TestSupport::SyntheticInput;
using Clock = std::chrono::steady_clock;

// How long a window the test shows may stay up unanswered before the test closes it and fails: past a script's
// patience, so that a slow answer is still waited for.
constexpr auto kWindowDeadline = SyntheticInput::kPatience + std::chrono::seconds(30);

class RecordingHandler : public ApplicationHandlerInterface
{
public:
    void OnDialogAction(unsigned short const& dialog, unsigned short const& control) override
    {
        dialogActions.emplace_back(dialog, control);
    }
    void OnMenuAction(unsigned short const& menu, unsigned short const& item) override
    {
        menuActions.emplace_back(menu, item);
    }
    void OnRealtimeUpdate() override
    {
        // A click whose press and release both came before a tick, as on a machine too busy to tick while the
        // button was held, leaves the button up but pressed in that tick.
        sawLeftPress = sawLeftPress || Input::IsKeyDown(kLeftMouse) || Input::IsKeyPressed(kLeftMouse);
        sawRightPress = sawRightPress || Input::IsKeyDown(kRightMouse) || Input::IsKeyPressed(kRightMouse);
        if (onTick)
        {
            onTick();
        }
    }

    std::vector<std::pair<int, int>> dialogActions;
    std::vector<std::pair<int, int>> menuActions;
    bool sawLeftPress = false;
    bool sawRightPress = false;
    std::function<void()> onTick;
};

// Runs the window's loop until the condition holds. The watch closes a window left up past its deadline, which
// ends the loop; the loop's own bound only keeps the test from hanging where the watch could not.
void RunUntil(RealtimeApplication& application, RecordingHandler& handler, std::function<bool()> const& isDone)
{
    const auto deadline = Clock::now() + kWindowDeadline + std::chrono::seconds(60);
    bool isLate = false;
    handler.onTick = [&]
    {
        isLate = Clock::now() > deadline;
        if (isDone() || isLate)
        {
            application.Close();
        }
    };
    application.Run();
    EXPECT_FALSE(isLate) << "the loop still waited for the test's condition after "
                         << std::chrono::duration_cast<std::chrono::seconds>(kWindowDeadline).count() + 60 << " s";
}

// A point of the game's window on the screen.
std::pair<int, int> ScreenPointOfWindow(int x, int y)
{
    int left = 0, top = 0;
    SDL_GetWindowPosition(mgImplementation::GetSdlWindow(), &left, &top);
    return {left + x, top + y};
}

class NativePresentationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Everything these tests show, they answer; the toolkit reads this once, at its first use.
        unsetenv("MAPLEGROVE_NO_DIALOGS");
        if (!input.IsAvailable())
        {
            GTEST_SKIP() << "The display has no test extension for synthetic input";
        }
        watch = std::make_unique<TestSupport::WindowWatch>(
            std::chrono::duration_cast<std::chrono::seconds>(kWindowDeadline));
    }

    void TearDown() override { ExpectNoWindowLeftUnanswered(); }

    // Fails for each window the watch had to close since the last call.
    void ExpectNoWindowLeftUnanswered()
    {
        if (watch == nullptr)
        {
            return;
        }
        for (std::string const& title : watch->TakeClosed())
        {
            ADD_FAILURE() << "nobody answered the window \"" << title << "\" within " << watch->Deadline().count()
                          << " s; the test closed it";
        }
    }

    SyntheticInput input;
    std::unique_ptr<TestSupport::WindowWatch> watch;
};

struct PanelCase
{
    char const* name;
    bool save;
    // Typed into the panel once it has the keyboard; "{folder}" stands for the test's folder.
    std::function<void(SyntheticInput&, std::string const& folder)> answer;
    bool isChosen;
    // The chosen file, below the test's folder.
    char const* chosen;
};

TEST_F(NativePresentationTest, FilePanelsAnswerWithTheFileTypedOrCancel)
{
    const std::vector<PanelCase> cases = {
        {"open, path typed whole", false,
         [](SyntheticInput& keys, std::string const& folder)
         {
             keys.Press(XK_l, {XK_Control_L});
             keys.Type(folder + "/track-1.trk");
             SyntheticInput::Pause(300);
             keys.Press(XK_Return);
         },
         true, "track-1.trk"},
        {"save, new name over the proposed one", true,
         [](SyntheticInput& keys, std::string const&)
         {
             keys.Press(XK_a, {XK_Control_L});
             keys.Type("ghost-2.gst");
             SyntheticInput::Pause(300);
             keys.Press(XK_Return);
         },
         true, "ghost-2.gst"},
        {"open, cancelled", false, [](SyntheticInput& keys, std::string const&) { keys.Press(XK_Escape); }, false, ""},
    };
    for (PanelCase const& panel : cases)
    {
        SCOPED_TRACE(panel.name);
        TestSupport::TemporaryDirectory folder;
        std::ofstream(folder.File("track-1.trk")) << "track";
        // The save panel starts with the name it is given proposed in that folder.
        std::string file = panel.save ? "file://" + folder.File("untitled.gst") : "";
        const std::string before = file;

        RecordingHandler handler;
        RealtimeApplication application(handler);
        SyntheticInput keys;
        const std::string path = folder.Path();
        std::atomic<bool> isOver{false};
        keys.Play(
            [&](SyntheticInput& script)
            {
                script.AnswerWhenFocused(
                    panel.save ? "Save" : "Open", [&](SyntheticInput& focused) { panel.answer(focused, path); },
                    isOver);
            });
        const bool isChosen =
            panel.save ? application.SaveFileDialog(file, "*.gst") : application.OpenFileDialog(file, "*.trk");
        isOver = true;
        keys.Finish();
        ExpectNoWindowLeftUnanswered();

        EXPECT_EQ(panel.isChosen, isChosen);
        EXPECT_EQ(panel.isChosen ? "file://" + folder.File(panel.chosen) : before, file);
    }
}

TEST_F(NativePresentationTest, APressOnTheWindowWhileAPanelIsUpIsDropped)
{
    RecordingHandler handler;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_TRUE(mgImplementation::IsRealtimeApplicationOpen());
    // Beside the panel, which opens at the top left of the screen where no window manager places it.
    const auto point = ScreenPointOfWindow(1200, 650);
    bool isPressed = false;

    // The button is let go only once the panel has gone and the window has ticked on with it held.
    std::atomic<bool> isOver{false};
    std::atomic<int> ticksAfterwards{0};
    std::atomic<bool> isLetGo{false};
    input.Play(
        [&](SyntheticInput& script)
        {
            script.AnswerWhenFocused(
                "Open",
                [&](SyntheticInput& focused)
                {
                    if (!isPressed)
                    {
                        focused.MoveTo(point.first, point.second);
                        focused.Button(1, true);
                        isPressed = true;
                    }
                    focused.Press(XK_Escape);
                },
                isOver);
            for (const auto giveUp = Clock::now() + SyntheticInput::kPatience;
                 ticksAfterwards < 10 && Clock::now() < giveUp;)
            {
                SyntheticInput::Pause(10);
            }
            if (isPressed)
            {
                script.Button(1, false);
            }
            isLetGo = true;
        });
    std::string file;
    bool isAsked = false;
    RunUntil(application, handler,
             [&]
             {
                 if (!isAsked)
                 {
                     // From a tick, as a game asks for a panel.
                     isAsked = true;
                     EXPECT_FALSE(application.OpenFileDialog(file, ""));
                     isOver = true;
                 }
                 ++ticksAfterwards;
                 return isLetGo.load();
             });
    isOver = true;
    input.Finish();
    EXPECT_TRUE(isPressed);

    EXPECT_FALSE(handler.sawLeftPress);
    EXPECT_EQ("", file);
}

TEST_F(NativePresentationTest, ADialogsControlsComeBackThroughTheHandlerAndTheWindowKeepsItsClicks)
{
    ApplicationDialog dialog(700);
    dialog.ResizeDialog(0, 4, false);
    dialog.AddTextControl(1, "Player", 0);
    dialog.AddCheckboxControl(2, "Sound", true, 0);
    dialog.AddDropdownControl(3, {"Low", "Medium", "High"}, 0);
    dialog.AddLabelControl(4, "Settings", 0);

    RecordingHandler handler;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_TRUE(mgImplementation::IsRealtimeApplicationOpen());
    const auto gameWindowPoint = ScreenPointOfWindow(900, 500);
    application.OpenDialog(dialog);

    input.Play(
        [&](SyntheticInput& script)
        {
            if (!script.WaitForFocus("MapleGrove Dialog"))
            {
                return;
            }
            // The field has the keyboard first; its text is replaced, and the edit ends as the focus moves on.
            script.Press(XK_a, {XK_Control_L});
            script.Type("Ada");
            script.Press(XK_Tab);
            script.Press(XK_space);
            script.Press(XK_Tab);
            script.Press(XK_Down);
            script.Press(XK_Down);
            // The dialog is modeless: a click on the game's window while it is open reaches the game.
            SyntheticInput::Pause(200);
            script.MoveTo(gameWindowPoint.first, gameWindowPoint.second);
            script.Button(1, true);
            SyntheticInput::Pause(300);
            script.Button(1, false);
        });
    // Until the click has ended, so that the next window starts with the button up.
    RunUntil(application, handler,
             [&]
             { return handler.dialogActions.size() >= 4 && handler.sawLeftPress && !Input::IsKeyDown(kLeftMouse); });
    input.Finish();

    const std::vector<std::pair<int, int>> expected = {{700, 1}, {700, 2}, {700, 3}, {700, 3}};
    EXPECT_EQ(expected, handler.dialogActions);
    EXPECT_EQ("Ada", dialog.GetValueAsString(1));
    EXPECT_EQ(0, dialog.GetValueAsInteger(2));
    EXPECT_EQ("Sound", dialog.GetValueAsString(2));
    EXPECT_EQ(2, dialog.GetValueAsInteger(3));
    EXPECT_EQ("High", dialog.GetValueAsString(3));
    EXPECT_TRUE(handler.sawLeftPress);
    EXPECT_TRUE(mgImplementation::IsDialogOpen(700));
    // Open when the window closed: it goes with the model kept.
    application.CloseDialog(dialog);
    EXPECT_FALSE(mgImplementation::IsDialogOpen(700));
    EXPECT_EQ("2:Low:Medium:High", mgImplementation::GetDialogControl(700, 3)->value);
}

TEST_F(NativePresentationTest, AContextMenuChoiceReachesTheHandler)
{
    ApplicationMenu menu(710);
    menu.AddMenuItem(10, "Restart", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(11, "", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(12, "Quit", kInvalidMenuItemIdentifier, false, false, true);
    menu.AddMenuItem(13, "Hidden", kInvalidMenuItemIdentifier, true, false, false);
    menu.AddMenuItem(14, "Pause", kInvalidMenuItemIdentifier, true, true, true);

    RecordingHandler handler;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_TRUE(mgImplementation::IsRealtimeApplicationOpen());
    application.SetContextMenu(menu);
    const auto point = ScreenPointOfWindow(640, 360);

    input.Play(
        [&](SyntheticInput& script)
        {
            SyntheticInput::Pause(200);
            script.MoveTo(point.first, point.second);
            script.Click(3);
            if (!script.WaitForPopUpMenu())
            {
                return;
            }
            // The separator, the disabled and the invisible item are passed over: the second step is the last item.
            script.Press(XK_Down);
            script.Press(XK_Down);
            script.Press(XK_Return);
        });
    RunUntil(application, handler, [&] { return !handler.menuActions.empty(); });
    input.Finish();
    mgImplementation::CleanupContextMenu(handler);

    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 14}}), handler.menuActions);
    // The menu's click is not the game's input.
    EXPECT_FALSE(handler.sawRightPress);
}
} // namespace

namespace
{
constexpr auto kPatienceMilliseconds = std::chrono::milliseconds(SyntheticInput::kPatience).count();

// The desktop's side of status items in small: a private session bus, and on it a watcher that takes an item's
// registration and reads the item's title back, as a status host would before showing it.
class StandInStatusHost
{
public:
    explicit StandInStatusHost(std::string const& busAddress) : mThread([this, busAddress] { Serve(busAddress); }) {}
    ~StandInStatusHost()
    {
        mIsStopping = true;
        mThread.join();
    }

    bool IsReady() const { return mIsReady; }
    bool HasReadTheItem() const { return mHasRead; }
    std::string const& RegisteredService() const { return mService; }
    std::string const& Title() const { return mTitle; }

private:
    void Serve(std::string const& busAddress)
    {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            busAddress.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.kde.StatusNotifierWatcher'><method name='RegisterStatusNotifierItem'>"
            "<arg type='s' direction='in'/></method></interface></node>",
            nullptr);
        static const GDBusInterfaceVTable vtable = {[](GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                                       const gchar*, GVariant* parameters,
                                                       GDBusMethodInvocation* invocation, gpointer self)
                                                    {
                                                        const gchar* service = nullptr;
                                                        g_variant_get(parameters, "(&s)", &service);
                                                        static_cast<StandInStatusHost*>(self)->mService = service;
                                                        g_dbus_method_invocation_return_value(invocation, nullptr);
                                                    },
                                                    nullptr,
                                                    nullptr,
                                                    {}};
        if (bus != nullptr && node != nullptr)
        {
            g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this,
                                              nullptr, nullptr);
            GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "RequestName",
                                                          g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u),
                                                          nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            mIsReady = owned != nullptr;
            if (owned != nullptr)
            {
                g_variant_unref(owned);
            }
        }
        while (!mIsStopping)
        {
            while (g_main_context_iteration(context, FALSE))
            {
            }
            if (!mService.empty() && !mHasRead)
            {
                ReadTitle(bus);
            }
            SyntheticInput::Pause(5);
        }
        if (node != nullptr)
        {
            g_dbus_node_info_unref(node);
        }
        if (bus != nullptr)
        {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    void ReadTitle(GDBusConnection* bus)
    {
        GVariant* reply = g_dbus_connection_call_sync(
            bus, mService.c_str(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
            g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Title"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
            static_cast<int>(kPatienceMilliseconds), nullptr, nullptr);
        if (reply != nullptr)
        {
            GVariant* title = nullptr;
            g_variant_get(reply, "(v)", &title);
            mTitle = g_variant_get_string(title, nullptr);
            g_variant_unref(title);
            g_variant_unref(reply);
        }
        mHasRead = true;
    }

    std::atomic<bool> mIsReady{false};
    std::atomic<bool> mIsStopping{false};
    std::atomic<bool> mHasRead{false};
    std::string mService;
    std::string mTitle;
    std::thread mThread;
};

// A private session bus for the process, started by the bus daemon and stopped at the end of scope.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        // Its own output closed: the daemon outlives the shell, and must not hold the test's pipes open.
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (daemon == nullptr)
        {
            return;
        }
        char line[512] = {};
        if (std::fgets(line, sizeof(line), daemon) != nullptr)
        {
            mAddress = std::string(line, std::strcspn(line, "\n"));
        }
        if (std::fgets(line, sizeof(line), daemon) != nullptr)
        {
            mProcess = std::atoi(line);
        }
        pclose(daemon);
    }
    ~PrivateSessionBus()
    {
        if (mProcess > 0)
        {
            kill(mProcess, SIGTERM);
        }
    }
    std::string const& Address() const { return mAddress; }

private:
    std::string mAddress;
    pid_t mProcess = 0;
};

// What a status item does on a private bus: said once that there is no host while there is none, then
// registered with the stand-in host, which reads its title back.
std::string ShowStatusOnPrivateBus()
{
    PrivateSessionBus bus;
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    RecordingHandler handler;
    RealtimeApplication application(handler);
    ApplicationStatus status(720);
    status.AddStatusItem(1, "Lap 2/3", 10);
    status.AddStatusItem(2, "Best 1:02", 5);

    testing::internal::CaptureStdout();
    application.SetWindowStatus(status);
    const bool saidNoHost =
        testing::internal::GetCapturedStdout().find(
            "Status items are not shown (no status notifier host on the session bus)") != std::string::npos;

    StandInStatusHost host(bus.Address());
    for (const auto deadline = Clock::now() + SyntheticInput::kPatience; !host.IsReady() && Clock::now() < deadline;)
    {
        SyntheticInput::Pause(10);
    }
    application.SetWindowStatus(status);
    for (const auto deadline = Clock::now() + SyntheticInput::kPatience;
         !host.HasReadTheItem() && Clock::now() < deadline;)
    {
        mgImplementation::DispatchNativeToolkitEvents();
        SyntheticInput::Pause(5);
    }
    return "no host said " + std::to_string(saidNoHost ? 1 : 0) + ", registered " + host.RegisteredService() +
           ", title \"" + host.Title() + "\"";
}

// In a process of its own: the toolkit reaches the session bus once, and this bus is the test's.
TEST_F(NativePresentationTest, StatusItemsRegisterWithTheDesktopsHostWhereThereIsOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "%s\n", ShowStatusOnPrivateBus().c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "no host said 1, registered org\\.kde\\.StatusNotifierItem-[0-9]+-1, title \"Best 1:02  Lap 2/3\"");
}
} // namespace
