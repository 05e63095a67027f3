// The real window on a real (virtual) display: opening, the 0.01 s tick, input through the loop, changing
// the window and closing it.

#include "maple_grove/application/implementation/mgi_realtime_clock.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "support/test_support.hpp"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace MapleGrove::Application;
using Clock = std::chrono::steady_clock;

// Writes down every callback; ticks are counted rather than listed.
class RecordingHandler : public ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(WindowProperties& properties) override
    {
        events.push_back("CollectWindowProperties");
        properties = requested;
    }
    void OnCreateGraphicsContext() override
    {
        events.push_back(mgImplementation::Renderer::mgiIsRendererAvailable
                             ? "OnCreateGraphicsContext"
                             : "OnCreateGraphicsContext without renderer");
    }
    void OnDestroyGraphicsContext() override
    {
        events.push_back(mgImplementation::Renderer::mgiIsRendererAvailable
                             ? "OnDestroyGraphicsContext"
                             : "OnDestroyGraphicsContext without renderer");
    }
    void OnWindowOpen() override { events.push_back("OnWindowOpen"); }
    void OnWindowClose() override { events.push_back("OnWindowClose"); }
    bool OnWindowRequestClose() override
    {
        events.push_back("OnWindowRequestClose");
        return allowClose;
    }
    void OnRealtimeUpdate() override
    {
        if (ticks++ == 0)
        {
            events.push_back("OnRealtimeUpdate");
        }
        if (onTick)
        {
            onTick(*this);
        }
    }

    WindowProperties requested;
    bool allowClose = true;
    std::vector<std::string> events;
    int ticks = 0;
    std::function<void(RecordingHandler&)> onTick;
};

// A clock the test moves, for the loop in place of the steady clock: it stands still while the loop works, goes on
// to each deadline the loop waits for, and jumps ahead where a test makes a tick take long.
class TestClock : public mgImplementation::RealtimeClock
{
public:
    TestClock() { mgImplementation::SetRealtimeClock(this); }
    ~TestClock() override { mgImplementation::SetRealtimeClock(nullptr); }

    TimePoint Now() override { return mNow; }
    void WaitUntil(TimePoint deadline) override { mNow = std::max(mNow, deadline); }

    void Pass(std::chrono::microseconds time) { mNow += time; }
    // Microseconds since the clock was made.
    long long Since() const { return std::chrono::duration_cast<std::chrono::microseconds>(mNow - kStart).count(); }

private:
    static constexpr TimePoint kStart = TimePoint(std::chrono::hours(1));
    TimePoint mNow = kStart;
};

void PushWindowEvent(Uint8 windowEvent)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = SDL_GetWindowID(mgImplementation::GetSdlWindow());
    SDL_PushEvent(&event);
}

void PushKeyEvent(Uint32 type, SDL_Scancode scancode)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

TEST(WindowTest, OpensTicksAndClosesInOrder)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);

    testing::internal::CaptureStdout();
    application.Open();
    const std::string log = testing::internal::GetCapturedStdout();

    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());
    EXPECT_NE(std::string::npos, log.find("MapleGrove is using OpenGL ")) << log;
    EXPECT_NE(std::string::npos, log.find("> Version: ")) << log;
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 32);
    EXPECT_NE(0, profile & GL_CONTEXT_CORE_PROFILE_BIT);
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    EXPECT_GE(depthBits, 24);
    int doubleBuffered = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(1, doubleBuffered);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mgImplementation::GetSdlWindow(), &width, &height);
    EXPECT_EQ(1280, width);
    EXPECT_EQ(720, height);
    EXPECT_EQ(1280, mgImplementation::mgiActualWindowWidth);
    EXPECT_EQ(720, mgImplementation::mgiActualWindowHeight);

    {
        TestSupport::ErrorRecorder errors;
        RecordingHandler other;
        RealtimeApplication second(other);
        second.Open();
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("mgExternalError: MapleGrove currently supports only a single application at a time.",
                  errors.messages[0]);
        EXPECT_TRUE(other.events.empty());
    }

    // Two seconds on the test's clock, with a key pressed between two ticks; then the user closes the window.
    TestClock clock;
    std::vector<long long> tickTimes;
    std::vector<int> pressedInTick;
    std::vector<int> downInTick;
    handler.onTick = [&](RecordingHandler& self)
    {
        tickTimes.push_back(clock.Since());
        const int tick = self.ticks;
        if (Input::IsKeyPressed(kK))
        {
            pressedInTick.push_back(tick);
        }
        if (Input::IsKeyDown(kK))
        {
            downInTick.push_back(tick);
        }
        if (tick == 20)
        {
            PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_K);
        }
        if (tick == 25)
        {
            PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_K);
        }
        // A loop that never waited would leave the clock standing: it is closed all the same.
        if (clock.Since() >= 2000000 || tick == 1000)
        {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
    };
    application.Run();

    // Every tick a hundredth of a second after the one before, two hundred in two seconds, and none once the
    // close is asked for.
    std::vector<long long> onSchedule;
    for (long long tick = 1; tick <= 200; ++tick)
    {
        onSchedule.push_back(tick * 10000);
    }
    EXPECT_EQ(onSchedule, tickTimes);
    EXPECT_EQ((std::vector<int>{21}), pressedInTick);
    EXPECT_EQ((std::vector<int>{21, 22, 23, 24, 25}), downInTick);

    const std::vector<std::string> expected = {
        "CollectWindowProperties", "OnCreateGraphicsContext",  "OnWindowOpen",  "OnRealtimeUpdate",
        "OnWindowRequestClose",    "OnDestroyGraphicsContext", "OnWindowClose",
    };
    EXPECT_EQ(expected, handler.events);
    EXPECT_EQ(nullptr, mgImplementation::GetSdlWindow());
    EXPECT_EQ(nullptr, mgImplementation::mgiApplicationHandler);
    EXPECT_FALSE(mgImplementation::Renderer::mgiIsRendererAvailable);
}

// A handler that refuses the user's close and closes the application itself a few ticks later, the way the
// game finishes its frame first.
TEST(WindowTest, RefusedCloseRequestLeavesClosingToTheApplication)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    handler.allowClose = false;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());

    bool windowLivedOnThroughTheTick = false;
    handler.onTick = [&](RecordingHandler& self)
    {
        if (self.ticks == 2)
        {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        if (self.ticks == 6)
        {
            application.Close();
            windowLivedOnThroughTheTick = mgImplementation::GetSdlWindow() != nullptr;
        }
    };
    application.Run();

    EXPECT_TRUE(windowLivedOnThroughTheTick);
    EXPECT_EQ(6, handler.ticks);
    const std::vector<std::string> expected = {
        "CollectWindowProperties", "OnCreateGraphicsContext",  "OnWindowOpen",  "OnRealtimeUpdate",
        "OnWindowRequestClose",    "OnDestroyGraphicsContext", "OnWindowClose",
    };
    EXPECT_EQ(expected, handler.events);
    EXPECT_EQ(nullptr, mgImplementation::GetSdlWindow());
}

// Ticks the process was too busy for are dropped, not made up in a burst afterwards.
TEST(WindowTest, BusyTickIsNotFollowedByABurst)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());

    TestClock clock;
    std::vector<long long> tickTimes;
    handler.onTick = [&](RecordingHandler& self)
    {
        tickTimes.push_back(clock.Since());
        if (self.ticks == 3)
        {
            clock.Pass(std::chrono::milliseconds(150));
        }
        if (self.ticks == 8)
        {
            application.Close();
        }
    };
    application.Run();

    // On schedule up to the busy tick, one tick as soon as it is over, and from there on schedule again.
    EXPECT_EQ((std::vector<long long>{10000, 20000, 30000, 180000, 190000, 200000, 210000, 220000}), tickTimes);
}

// On the steady clock the loop sleeps until each tick is due: however the process is scheduled, a tick comes no
// sooner than its step after the one before, or after the first tick that ran late.
TEST(WindowTest, OnTheSteadyClockTicksComeNoSoonerThanTheirStep)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());

    Clock::time_point first;
    Clock::duration fiftyTicks{};
    handler.onTick = [&](RecordingHandler& self)
    {
        if (self.ticks == 1)
        {
            first = Clock::now();
        }
        if (self.ticks == 51)
        {
            fiftyTicks = Clock::now() - first;
            application.Close();
        }
    };
    application.Run();

    // Tick 2 is due no sooner than tick 1 has ended, and every later tick a step after the one before it was due:
    // tick 51 comes 49 steps after tick 1 at the soonest.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(fiftyTicks).count(), 490);
}

TEST(WindowTest, PointerWarpArrivesAsMotionInWindowPixels)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());

    MapleGrove::Math::Vector2 rightAfterWarp;
    MapleGrove::Math::Vector2 later;
    handler.onTick = [&](RecordingHandler& self)
    {
        if (self.ticks == 2)
        {
            mgImplementation::UpdateMousePosition(5, 6);
            MapleGrove::Game::Input::SetMousePosition(MapleGrove::Math::Vector2(30.5f, 40.4f));
            rightAfterWarp = MapleGrove::Game::Input::GetMousePosition();
        }
        // The motion comes from the display server, as soon as it gets round to it; ticks on past a minute of
        // them only keep a lost motion from hanging the test.
        const MapleGrove::Math::Vector2 now = MapleGrove::Game::Input::GetMousePosition();
        if (self.ticks > 2 && ((now.x == 31.0f && now.y == 40.0f) || self.ticks > 6000))
        {
            later = now;
            application.Close();
        }
    };
    application.Run();

    // The warp itself changes nothing; the motion it causes arrives with later events.
    EXPECT_FLOAT_EQ(5.0f, rightAfterWarp.x);
    EXPECT_FLOAT_EQ(6.0f, rightAfterWarp.y);
    EXPECT_FLOAT_EQ(31.0f, later.x);
    EXPECT_FLOAT_EQ(40.0f, later.y);
}

TEST(WindowTest, FullScreenCoversTheMainScreenAndPropertiesCanChange)
{
    RecordingHandler handler;
    handler.requested = WindowProperties(kFullScreen);
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());

    SDL_DisplayMode screen = {};
    ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &screen));
    EXPECT_EQ(screen.w, mgImplementation::mgiActualWindowWidth);
    EXPECT_EQ(screen.h, mgImplementation::mgiActualWindowHeight);
    EXPECT_NE(0u, SDL_GetWindowFlags(mgImplementation::GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);

    handler.events.clear();
    WindowProperties windowed;
    windowed.mWindowWidth = 800;
    windowed.mWindowHeight = 600;
    windowed.mVerticalSync = true;
    application.SetWindowProperties(windowed);

    EXPECT_EQ((std::vector<std::string>{"OnDestroyGraphicsContext", "OnCreateGraphicsContext"}), handler.events);
    EXPECT_EQ(800, mgImplementation::mgiActualWindowWidth);
    EXPECT_EQ(600, mgImplementation::mgiActualWindowHeight);
    EXPECT_EQ(0u, SDL_GetWindowFlags(mgImplementation::GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(800, viewport[2]);
    EXPECT_EQ(600, viewport[3]);

    const WindowProperties screenSize = mgImplementation::GetResolutionOfPrimaryMonitor();
    EXPECT_EQ(screen.w, screenSize.mWindowWidth);
    EXPECT_EQ(screen.h, screenSize.mWindowHeight);

    application.SetWindowTitle("Zingo Dash!");
    EXPECT_STREQ("Zingo Dash!", SDL_GetWindowTitle(mgImplementation::GetSdlWindow()));

    // Full screen again from a window, with or without a window manager to grant it: the drawing area covers the
    // screen, its far corner takes the clear as the near one does.
    application.SetWindowProperties(WindowProperties(kFullScreen));
    EXPECT_EQ(screen.w, mgImplementation::mgiActualWindowWidth);
    EXPECT_EQ(screen.h, mgImplementation::mgiActualWindowHeight);
    // A presented frame makes the driver size its buffers to the window as it really is.
    SDL_GL_SwapWindow(mgImplementation::GetSdlWindow());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{screen.w - 1, screen.h - 1}})
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(255, pixel[1]) << x << ", " << y;
        EXPECT_EQ(0, pixel[0]) << x << ", " << y;
    }

    // Closing outside the loop closes at once.
    handler.events.clear();
    application.Close();
    EXPECT_EQ((std::vector<std::string>{"OnDestroyGraphicsContext", "OnWindowClose"}), handler.events);
    EXPECT_EQ(nullptr, mgImplementation::GetSdlWindow());
}

TEST(WindowTest, ANewSizeKeepsTheWindowsPlaceWhileItStaysWholeOnTheScreenElseCentresIt)
{
    RecordingHandler handler;
    handler.requested.mVerticalSync = false;
    RealtimeApplication application(handler);
    application.Open();
    SDL_Window* window = mgImplementation::GetSdlWindow();
    ASSERT_NE(nullptr, window);
    SDL_Rect screen;
    ASSERT_EQ(0, SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &screen));
    if (screen.w < 1280 || screen.h < 720)
    {
        GTEST_SKIP() << "the screen's free part is " << screen.w << " x " << screen.h
                     << "; this test needs one of at least 1280 x 720, as make test's virtual screen is";
    }
    SDL_SetWindowPosition(window, screen.x + 100, screen.y + 100);

    // Each case starts where the one before left the window, or where the case moves it first.
    const struct
    {
        int fromX;
        int fromY;
        int width;
        int height;
        int x;
        int y;
    } cases[] = {
        // 1280 x 720 at (100, 100): smaller, it stays whole where it is.
        {-1, -1, 800, 600, 100, 100},
        // The screen's own size: whole only when it covers the screen.
        {-1, -1, screen.w, screen.h, 0, 0},
        // Smaller again, where the last one put it.
        {-1, -1, 640, 480, 0, 0},
        // Near the right and bottom edges the new size would stick out: centred.
        {screen.w - 700, screen.h - 500, 800, 600, (screen.w - 800) / 2, (screen.h - 600) / 2},
        // Wider and taller than the screen: from its top left corner.
        {100, 100, screen.w + 200, screen.h + 100, 0, 0},
    };
    for (auto const& c : cases)
    {
        if (c.fromX >= 0)
        {
            SDL_SetWindowPosition(window, screen.x + c.fromX, screen.y + c.fromY);
        }
        WindowProperties properties;
        properties.mWindowWidth = static_cast<MapleGrove::int16>(c.width);
        properties.mWindowHeight = static_cast<MapleGrove::int16>(c.height);
        // The record's position is not where the window goes.
        properties.mWindowPositionX = 0;
        properties.mWindowPositionY = 0;
        properties.mVerticalSync = false;
        application.SetWindowProperties(properties);
        int x = -1;
        int y = -1;
        SDL_GetWindowPosition(window, &x, &y);
        EXPECT_EQ(screen.x + c.x, x) << c.width << " x " << c.height;
        EXPECT_EQ(screen.y + c.y, y) << c.width << " x " << c.height;
    }
    application.Close();
}
} // namespace
