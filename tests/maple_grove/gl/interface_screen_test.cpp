// A menu screen run by the real loop on the real window: key and mouse events are pushed through SDL as the
// user's keyboard and mouse would deliver them, and the screen polls its controller once per tick.

#include "graphics_window.hpp"

#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "support/test_support.hpp"

#include <SDL2/SDL.h>

#include <functional>
#include <map>

namespace
{
using namespace MapleGroveExpress::Interface::Unstable;
using MapleGrove::Application::RealtimeApplication;

// A ready-made button counting its activations.
class CountingButton : public SimpleButton
{
public:
    // The 200 x 50 size is the one the buttons' pixel positions in the tests are worked out from.
    explicit CountingButton(std::string const& text) : SimpleButton(text, 200, 50)
    {
        SetFunction([this]() { ++activations; });
    }
    int activations = 0;
};

// Runs a frame of the menu each tick, after whatever the test scripted for that tick.
class MenuLoopHandler : public GraphicsTestSupport::GraphicsContextHandler
{
public:
    // Each tick the input actions advance by 0.01, the screen polls the controller, the frame is
    // drawn, and only then does the scripted step run. So a sample reads the frame drawn this same
    // tick, and events a step pushes can only reach the screen on a later tick.
    void OnRealtimeUpdate() override
    {
        ++tick;
        mgImplementation::UpdateInputActions(0.01f);
        screen.Update(controller);
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        mgImplementation::Renderer::BeginDraw();
        screen.Render();
        const auto step = script.find(tick);
        if (step != script.end())
        {
            step->second();
        }
    }

    int tick = 0;
    std::map<int, std::function<void()>> script;
    Controller controller;
    // Elements stack in one column centred on x 640 from y 200, 10 apart: two 200 x 50 buttons
    // land at (540, 200) and (540, 200 + 50 + 10 = 260).
    SingleColumnScreen screen{10, MapleGroveExpress::Interface::Unstable::Point(640, 200)};
};

void PushKey(Uint32 type, SDL_Scancode scancode)
{
    // Only the type and scancode are set, and every other field of the event stays zero.
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushClose()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    // Nothing in the handler calls Close, so each script ends with this event for Run to return.
    SDL_PushEvent(&event);
}

// The back buffer's colour at window pixel (x, y), y down, as 0xRRGGBB.
MapleGrove::uint32 ColorAt(int x, int y)
{
    MapleGrove::uint8 pixel[4] = {};
    // 2D drawing waits in the renderer\'s batch until flushed.
    mgImplementation::Renderer::Flush();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows count from the bottom, so with a window H pixels tall, window row y is GL row H - 1
    // - y. Alpha is dropped from the result.
    glReadPixels(x, mgImplementation::mgiActualWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return (MapleGrove::uint32(pixel[0]) << 16) | (MapleGrove::uint32(pixel[1]) << 8) | pixel[2];
}

constexpr MapleGrove::uint32 kPebbleBlue = 0x2E9FFF;
constexpr MapleGrove::uint32 kPebbleOrange = 0xFF9F2E;
constexpr MapleGrove::uint32 kGreen = 0x00FF00;

class InterfaceLoopGlTest : public ::testing::Test
{
protected:
    // The focused element is a global pointer. Clearing it before and after each test stops the
    // next test from seeing this test's buttons, which are gone once it ends.
    void SetUp() override { mgxImplementation::theFocusedElement = nullptr; }
    void TearDown() override { mgxImplementation::theFocusedElement = nullptr; }

    // Each test opens its own application on its own handler rather than the suite window. Run
    // returns once the scripted quit arrives, and the console output of both calls is captured and
    // discarded.
    void Run(MenuLoopHandler& handler)
    {
        RealtimeApplication application(handler);
        ::testing::internal::CaptureStdout();
        application.Open();
        application.Run();
        ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(InterfaceLoopGlTest, KeysMoveTheFocusDownAndActivateTheButtonOnce)
{
    MenuLoopHandler handler;
    CountingButton first("Race");
    CountingButton second("Quit");
    handler.screen.AddElement(first);
    handler.screen.AddElement(second);
    handler.screen.SetState(Element::Focused);
    ASSERT_EQ(&first, GetFocusedElementPointer());

    // The buttons are at (540, 200) and (540, 260), 200 x 50.
    std::map<int, MapleGrove::uint32> firstColor;
    std::map<int, MapleGrove::uint32> secondColor;
    const auto sample = [&](int tick)
    {
        // Reads five pixels inside each button's top left corner, away from the centred text.
        firstColor[tick] = ColorAt(545, 205);
        secondColor[tick] = ColorAt(545, 265);
    };
    // Down is held over ticks 5 to 7 and Return over ticks 9 to 11, so several ticks see each key
    // down. The expectations below check that the focus moves one step and the button fires once.
    handler.script = {
        {3, [&] { sample(3); }},
        {5, [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN); }},
        {7, [] { PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN); }},
        {8, [&] { sample(8); }},
        {9, [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN); }},
        {11, [] { PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN); }},
        {14, [&] { sample(14); }},
        {15, [] { PushClose(); }},
    };
    Run(handler);

    EXPECT_EQ(0, first.activations);
    EXPECT_EQ(1, second.activations) << "held over several ticks, the key activates once";
    EXPECT_EQ(&second, GetFocusedElementPointer());
    EXPECT_EQ(kPebbleOrange, firstColor[3]) << "focused";
    EXPECT_EQ(kPebbleBlue, secondColor[3]) << "idle";
    EXPECT_EQ(kPebbleBlue, firstColor[8]);
    EXPECT_EQ(kPebbleOrange, secondColor[8]);
    EXPECT_EQ(kGreen, secondColor[14]) << "an activated button stays active";
}

TEST_F(InterfaceLoopGlTest, MouseOverAScreenWithNothingFocusedChangesNothingUntilItReachesAButton)
{
    TestSupport::ErrorRecorder errors;
    MenuLoopHandler handler;
    CountingButton first("Race");
    CountingButton second("Quit");
    handler.screen.AddElement(first);
    handler.screen.AddElement(second);
    ASSERT_EQ(nullptr, GetFocusedElementPointer());

    bool quietAfterEmptySpace = false;
    // (100, 100) and (120, 400) lie left of both buttons, which span x 540 to 740. (640, 285) is
    // inside the second button, which spans y 260 to 310.
    handler.script = {
        {3, [] { PushMotion(100, 100); }},
        {4, [] { PushMotion(120, 400); }},
        {6,
         [&]
         {
             // Read at tick 6, after both earlier motions have had ticks to be handled, and before
             // the move onto the button is pushed.
             quietAfterEmptySpace = GetFocusedElementPointer() == nullptr && first.GetState() == Element::Idle &&
                                    second.GetState() == Element::Idle;
             PushMotion(640, 285);
         }},
        {8, [] { PushClose(); }},
    };
    Run(handler);

    EXPECT_TRUE(quietAfterEmptySpace);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(&second, GetFocusedElementPointer()) << "hovering a button gives it the focus";
    EXPECT_EQ(0, first.activations + second.activations);
}
} // namespace
