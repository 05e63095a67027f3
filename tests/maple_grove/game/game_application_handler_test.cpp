// The game application's side of the platform callbacks, driven as the platform drives them, without a window.

#include "maple_grove/game/mg_game_application.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using MapleGrove::Application::ApplicationHandlerInterface;
using mgImplementation::mgiGameApplicationHandler;

// The game's own handler: answers close requests as told and notes what reached it, with the game's activity
// as it stood at that moment.
class UserHandler : public ApplicationHandlerInterface
{
public:
    // Records the request and answers with allowClose; false makes the game handler leave the game
    // unmarked for closing.
    bool OnWindowRequestClose() override
    {
        events.push_back("request close");
        return allowClose;
    }
    // The label shows whether mgiIsGameActive already held its new value when the call arrived:
    // "active" and "inactive" mean it did, the "early" forms mean it did not.
    void OnBecomeActive() override { events.push_back(mgImplementation::mgiIsGameActive ? "active" : "active early"); }
    void OnBecomeInactive() override
    {
        events.push_back(mgImplementation::mgiIsGameActive ? "inactive early" : "inactive");
    }
    void OnMenuAction(unsigned short const& menu, unsigned short const& item) override
    {
        events.push_back("menu " + std::to_string(menu) + "." + std::to_string(item));
    }
    void OnDialogAction(unsigned short const& dialog, unsigned short const& control) override
    {
        events.push_back("dialog " + std::to_string(dialog) + "." + std::to_string(control));
    }

    // Starts by granting the close, matching what the game does with no user handler.
    bool allowClose = true;
    std::vector<std::string> events;
};

class GameApplicationHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    // The game handler is a global and would keep pointing at a UserHandler that has gone out of
    // scope, so the pointer is cleared before the flags are reset.
    void TearDown() override
    {
        mgiGameApplicationHandler.mUserHandler = nullptr;
        Reset();
    }
    // The closing and activity flags are globals shared by every test, so each test starts and
    // ends with both false.
    static void Reset()
    {
        mgImplementation::mgiMarkedForClosing = false;
        mgImplementation::mgiIsGameActive = false;
    }
};

TEST_F(GameApplicationHandlerTest, ClosingTheWindowMarksTheGameAndLeavesTheWindowOpen)
{
    // Without a user handler the request is granted to the game, never to the platform.
    EXPECT_FALSE(mgiGameApplicationHandler.OnWindowRequestClose());
    EXPECT_TRUE(mgImplementation::mgiMarkedForClosing);

    // Cleared between the three cases so each one shows only its own effect on the flag.
    Reset();
    UserHandler user;
    mgiGameApplicationHandler.mUserHandler = &user;
    EXPECT_FALSE(mgiGameApplicationHandler.OnWindowRequestClose());
    EXPECT_TRUE(mgImplementation::mgiMarkedForClosing);

    Reset();
    user.allowClose = false;
    EXPECT_FALSE(mgiGameApplicationHandler.OnWindowRequestClose());
    EXPECT_FALSE(mgImplementation::mgiMarkedForClosing) << "the game's own handler vetoes";
    // Two entries, not three: the first call had no user handler to record it.
    EXPECT_EQ((std::vector<std::string>{"request close", "request close"}), user.events);
}

TEST_F(GameApplicationHandlerTest, ActivityChangesBeforeTheUserHandlerHearsOfIt)
{
    UserHandler user;
    mgiGameApplicationHandler.mUserHandler = &user;
    // The "active" and "inactive" labels below show the flag changed before the call was
    // forwarded.
    mgiGameApplicationHandler.OnBecomeActive();
    EXPECT_TRUE(mgImplementation::mgiIsGameActive);
    mgiGameApplicationHandler.OnBecomeInactive();
    EXPECT_FALSE(mgImplementation::mgiIsGameActive);
    mgiGameApplicationHandler.OnMenuAction(3, 7);
    mgiGameApplicationHandler.OnDialogAction(2, 9);
    EXPECT_EQ((std::vector<std::string>{"active", "inactive", "menu 3.7", "dialog 2.9"}), user.events);

    // Without a user handler nothing is forwarded, and nothing breaks.
    mgiGameApplicationHandler.mUserHandler = nullptr;
    mgiGameApplicationHandler.OnBecomeActive();
    mgiGameApplicationHandler.OnMenuAction(3, 7);
    EXPECT_TRUE(mgImplementation::mgiIsGameActive);
}

TEST_F(GameApplicationHandlerTest, WindowRecordAndResizeFlagGoToThePlatform)
{
    MapleGrove::Application::WindowProperties record;
    record.mWindowWidth = 800;
    record.mWindowHeight = 600;
    record.mVerticalSync = false;
    // The handler's window record is global, so it is saved here and restored right after
    // collecting, before the checks run.
    const MapleGrove::Application::WindowProperties kept = mgiGameApplicationHandler.mWindowProperties;
    mgiGameApplicationHandler.mWindowProperties = record;

    MapleGrove::Application::WindowProperties collected;
    mgiGameApplicationHandler.CollectWindowProperties(collected);
    mgiGameApplicationHandler.mWindowProperties = kept;
    EXPECT_EQ(800, collected.mWindowWidth);
    EXPECT_EQ(600, collected.mWindowHeight);
    EXPECT_FALSE(collected.mVerticalSync);

    EXPECT_FALSE(mgiGameApplicationHandler.CanWindowResize()) << "not resizable until a game application says so";
}
} // namespace
