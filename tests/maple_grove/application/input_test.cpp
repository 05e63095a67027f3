// The shared keyboard and mouse state, fed with SDL events made up by the test, as the realtime loop feeds it.

#include "maple_grove/application/implementation/sdl/mgi_sdl_input_events.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "support/sdl_events.hpp"

#include <gtest/gtest.h>

namespace
{
using namespace MapleGrove::Application;
using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::MotionEvent;

// Builds a vertical wheel event: preciseY carries the fraction and y the value cut toward zero, so
// 0.5 gives 0 and -1.5 gives -1.
SDL_Event WheelEvent(float notches)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    return event;
}

class InputStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The input state is process-wide, so each test rebuilds the key table that maps scancodes
        // to keys, resets the state and ends frames before injecting anything.
        mgImplementation::SetupKeyTable();
        mgImplementation::ResetInputState();
        EndFrame();
        EndFrame();
    }

    // ProcessInputEvent returns true for the events it takes as input; an assertion inside this
    // helper stops only the helper, not the test.
    void Inject(SDL_Event const& event) { ASSERT_TRUE(mgImplementation::ProcessInputEvent(event)); }
    // What the loop does after each tick's frame.
    void EndFrame() { mgImplementation::StartNewFrame(); }
};

TEST_F(InputStateTest, KeyHeldOverFramesIsPressedOnceAndReleasedOnce)
{
    // Pressed is true only in the frame the key went down, down holds for as long as it is held,
    // and released is true only in the frame it came up.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));

    EXPECT_TRUE(Input::IsKeyPressed(kW));
    EXPECT_TRUE(Input::IsKeyDown(kW));
    EndFrame();
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_FALSE(Input::IsKeyPressed(kW)) << frame;
        EXPECT_TRUE(Input::IsKeyDown(kW)) << frame;
        EXPECT_FALSE(Input::IsKeyReleased(kW)) << frame;
        EndFrame();
    }

    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(Input::IsKeyReleased(kW));
    EXPECT_FALSE(Input::IsKeyDown(kW));
    EndFrame();
    EXPECT_FALSE(Input::IsKeyReleased(kW));
}

TEST_F(InputStateTest, KeysAndButtonsPressedAndReleasedBetweenTwoTicksArePressedAndReleasedInOneFrame)
{
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    EndFrame();
    // Within one frame: a tap, a click, and the held key let go and pressed again.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Inject(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Inject(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));

    // W was held from the earlier frame and came up and went down again here, so it counts as
    // pressed and released yet is still down.
    for (Key key : {kSpace, kLeftMouse, kW})
    {
        EXPECT_TRUE(Input::IsKeyPressed(key)) << key;
        EXPECT_TRUE(Input::IsKeyReleased(key)) << key;
    }
    EXPECT_FALSE(Input::IsKeyDown(kSpace));
    EXPECT_FALSE(Input::IsKeyDown(kLeftMouse));
    EXPECT_TRUE(Input::IsKeyDown(kW));

    EndFrame();
    for (Key key : {kSpace, kLeftMouse, kW})
    {
        EXPECT_FALSE(Input::IsKeyPressed(key)) << "seen in one frame only: " << key;
        EXPECT_FALSE(Input::IsKeyReleased(key)) << "seen in one frame only: " << key;
    }
}

TEST_F(InputStateTest, AutoRepeatChangesNoKey)
{
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    EndFrame();
    // A repeat arriving after a release must not press the key again.
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1));

    EXPECT_FALSE(Input::IsKeyDown(kA));
    EXPECT_TRUE(Input::IsKeyReleased(kA));
}

TEST_F(InputStateTest, ScancodesMapToTheirKeys)
{
    struct Case
    {
        SDL_Scancode scancode;
        Key key;
    };
    // Some pairs are not name-for-name: equals maps to kPlus, grave to kTilde, semicolon to kColon
    // and apostrophe to kQuote.
    const Case cases[] = {
        {SDL_SCANCODE_0, kKey0},
        {SDL_SCANCODE_9, kKey9},
        {SDL_SCANCODE_KP_0, kNumpad0},
        {SDL_SCANCODE_KP_ENTER, kNumpadEnter},
        {SDL_SCANCODE_A, kA},
        {SDL_SCANCODE_Z, kZ},
        {SDL_SCANCODE_UP, kUpArrow},
        {SDL_SCANCODE_RIGHT, kRightArrow},
        {SDL_SCANCODE_RETURN, kEnter},
        {SDL_SCANCODE_ESCAPE, kEscape},
        {SDL_SCANCODE_F1, kF1},
        {SDL_SCANCODE_F12, kF12},
        {SDL_SCANCODE_GRAVE, kTilde},
        {SDL_SCANCODE_EQUALS, kPlus},
        {SDL_SCANCODE_SEMICOLON, kColon},
        {SDL_SCANCODE_APOSTROPHE, kQuote},
        {SDL_SCANCODE_RCTRL, kRightControl},
        {SDL_SCANCODE_PAUSE, kPause},
    };
    for (const Case& entry : cases)
    {
        // Down and up in the same frame: pressed shows at once, and the key is no longer down
        // after the release.
        Inject(KeyEvent(SDL_KEYDOWN, entry.scancode));
        EXPECT_TRUE(Input::IsKeyPressed(entry.key)) << SDL_GetScancodeName(entry.scancode);
        Inject(KeyEvent(SDL_KEYUP, entry.scancode));
        EXPECT_FALSE(Input::IsKeyDown(entry.key)) << SDL_GetScancodeName(entry.scancode);
    }
}

TEST_F(InputStateTest, UnknownScancodesAndKeysOutsideTheTableAreIgnored)
{
    // A scancode with no entry in the table leaves every key up.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AUDIOPLAY));
    for (int key = 0; key < kKeyCount; ++key)
    {
        EXPECT_FALSE(Input::IsKeyDown(static_cast<Key>(key))) << key;
    }
    // kNoKey is ignored on press, and a key value of -1 reads as not pressed.
    mgImplementation::OnPressKey(kNoKey);
    EXPECT_FALSE(Input::IsKeyDown(kNoKey));
    EXPECT_FALSE(Input::IsKeyPressed(static_cast<Key>(-1)));
}

TEST_F(InputStateTest, EitherSideModifiersFollowTheirKeys)
{
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    EXPECT_TRUE(Input::IsKeyDown(kLeftShift));
    EXPECT_TRUE(Input::IsKeyDown(kShift));
    // Either side sets the shared modifier: left shift sets kShift and right alt sets kAlt, while
    // control stays up.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_LSHIFT | KMOD_RALT));
    EXPECT_TRUE(Input::IsKeyDown(kAlt));
    EXPECT_FALSE(Input::IsKeyDown(kControl));

    // Releasing left shift clears kShift, while alt, still in the modifier state, stays down.
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_RALT));
    EXPECT_FALSE(Input::IsKeyDown(kShift));
    EXPECT_TRUE(Input::IsKeyDown(kAlt));
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RALT));
    EXPECT_FALSE(Input::IsKeyDown(kAlt));
    // Within this one frame alt and shift went down and up with their keys; control never moved.
    for (Key modifier : {kAlt, kShift})
    {
        EXPECT_TRUE(Input::IsKeyPressed(modifier)) << modifier;
        EXPECT_TRUE(Input::IsKeyReleased(modifier)) << modifier;
    }
    EXPECT_FALSE(Input::IsKeyPressed(kControl));
    EXPECT_FALSE(Input::IsKeyReleased(kControl));
}

TEST_F(InputStateTest, LockStatesFollowTheModifierStateOfEveryKeyEvent)
{
    // The lock modifiers follow the event's modifier field, not the lock key itself: caps lock
    // released with KMOD_CAPS still set leaves kCapsLockModifier down.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS));
    EXPECT_TRUE(Input::IsKeyDown(kCapsLock));
    EXPECT_TRUE(Input::IsKeyDown(kCapsLockModifier));
    Inject(KeyEvent(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS));
    EXPECT_FALSE(Input::IsKeyDown(kCapsLock));
    EXPECT_TRUE(Input::IsKeyDown(kCapsLockModifier));

    // Even a repeated press, marked by the trailing 1, of an unrelated key updates the locks: only
    // KMOD_NUM is set, so the caps modifier goes off and the number lock modifier comes on.
    Inject(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_NUM, 1));
    EXPECT_FALSE(Input::IsKeyDown(kCapsLockModifier));
    EXPECT_TRUE(Input::IsKeyDown(kNumberLockModifier));
    EXPECT_FALSE(Input::IsKeyDown(kScrollLockModifier));
}

TEST_F(InputStateTest, MouseButtonsAreKeys)
{
    Inject(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Inject(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    // X1 presses kMouse3, and the middle button's release below clears it, so both buttons drive
    // kMouse3.
    Inject(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1));
    EXPECT_TRUE(Input::IsKeyPressed(kLeftMouse));
    EXPECT_TRUE(Input::IsKeyPressed(kRightMouse));
    EXPECT_TRUE(Input::IsKeyPressed(kMouse3));

    Inject(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE));
    EXPECT_FALSE(Input::IsKeyDown(kMouse3));
    EXPECT_TRUE(Input::IsKeyDown(kLeftMouse));
}

TEST_F(InputStateTest, MotionGivesWindowPixelsAndTheMovementOfTheFrame)
{
    // A frame ends after this first position, so the movement below counts from (10, 20).
    Inject(MotionEvent(10, 20));
    EndFrame();
    Inject(MotionEvent(15, 12));
    Inject(MotionEvent(17, 5));

    int x = 0;
    int y = 0;
    Input::GetMousePosition(&x, &y);
    EXPECT_EQ(17, x);
    EXPECT_EQ(5, y);
    int dx = 0;
    int dy = 0;
    EXPECT_TRUE(Input::GetMouseMovement(&dx, &dy));
    // Movement adds up the frame's motion events: 17 - 10 = 7 across and 5 - 20 = -15 down.
    EXPECT_EQ(7, dx);
    EXPECT_EQ(-15, dy);

    EndFrame();
    // A frame with no motion reports no movement.
    EXPECT_FALSE(Input::GetMouseMovement(&dx, &dy));
}

TEST_F(InputStateTest, WheelGivesWholeNotchesAndCarriesTheRest)
{
    // Half a notch gives no whole notch yet; the half is carried into the next frame, where
    // another half completes one.
    Inject(WheelEvent(0.5f));
    EXPECT_EQ(0, Input::GetMouseWheelDelta());
    EndFrame();
    Inject(WheelEvent(0.5f));
    EXPECT_EQ(1, Input::GetMouseWheelDelta());
    EndFrame();
    // The carry was used up and no event came in this frame, so both readings are 0.
    EXPECT_EQ(0, Input::GetMouseWheelDelta());
    EXPECT_FLOAT_EQ(0.0f, Input::GetMouseWheelDeltaPrecise());

    // -1.5 yields one whole notch down and carries the half.
    Inject(WheelEvent(-1.5f));
    EXPECT_EQ(-1, Input::GetMouseWheelDelta());
    EndFrame();
    // -60 carried: another half notch down completes the next one.
    Inject(WheelEvent(-0.5f));
    EXPECT_EQ(-1, Input::GetMouseWheelDelta());
}

TEST_F(InputStateTest, PreciseWheelIsTheLastEventOfTheFrame)
{
    Inject(WheelEvent(2.0f));
    Inject(WheelEvent(-0.25f));
    // The precise value is that of the last event, -0.25, while whole notches add up over the
    // frame: 2.0 - 0.25 = 1.75 gives 1.
    EXPECT_FLOAT_EQ(-0.25f, Input::GetMouseWheelDeltaPrecise());
    EXPECT_EQ(1, Input::GetMouseWheelDelta());
}

TEST_F(InputStateTest, OtherEventsAreNotInput)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    // A window event is not input, so ProcessInputEvent returns false for it.
    EXPECT_FALSE(mgImplementation::ProcessInputEvent(event));
}
} // namespace
