// The controller's event queue, fed by keyboard and mouse events made up as SDL delivers them, one frame at a
// time as the loop runs: events, the actions' update pass, the poll, then the next frame.

#include "interface_test_support.hpp"

#include "maple_grove/application/implementation/sdl/mgi_sdl_input_events.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "support/sdl_events.hpp"
#include "support/virtual_controller.hpp"

#include <initializer_list>

namespace
{
using namespace InterfaceTestSupport;
using Type = UserEventType;
using TestSupport::KeyEvent;
using TestSupport::LeftButtonEvent;
using TestSupport::MotionEvent;

class ControllerTest : public PlatformInputTest
{
protected:
    void SetUp() override
    {
        PlatformInputTest::SetUp();
        Frame({});
        Frame({});
    }

    // One frame of the loop with these platform events; the queue's contents afterwards, drained.
    std::vector<UserEvent> Frame(std::initializer_list<SDL_Event> events)
    {
        ::testing::internal::CaptureStdout();
        // Events are fed before the device poll, the action update and the controller poll, so
        // anything delivered here is seen by this same frame's poll. Whatever the input handling
        // prints to stdout while they are processed is captured and dropped.
        for (SDL_Event const& event : events)
        {
            mgImplementation::ProcessInputEvent(event);
        }
        ::testing::internal::GetCapturedStdout();
        // Devices are polled before the action update, so buttons and sticks set on a virtual pad
        // between frames are read in the frame that follows.
        MapleGrove::System::Unstable::theInputDeviceManager.PollInputDevices();
        mgImplementation::UpdateInputActions(0.01f);
        // The controller polls only after the actions have been updated, so it sees each action's
        // state as of the end of this frame.
        controller.PollControls();
        // The frame is ended after the poll. The tests count on a press reported in this frame not
        // being reported again in the next Frame call.
        mgImplementation::StartNewFrame();
        std::vector<UserEvent> queued;
        UserEvent event;
        // PopEvent fills event and returns false once the queue is empty, so this collects every
        // queued event, oldest first, and leaves the queue empty for the next frame.
        while (controller.PopEvent(event))
        {
            queued.push_back(event);
        }
        return queued;
    }

    // Reduces the drained events to their types, keeping their order, so a whole frame can be
    // compared against one expected list.
    static std::vector<Type> Types(std::vector<UserEvent> const& events)
    {
        std::vector<Type> types;
        for (UserEvent const& event : events)
        {
            types.push_back(event.mType);
        }
        return types;
    }

    // Keeps the text of TextTyped events only, in queue order. Navigation and pointer events in
    // the same frame are skipped.
    static std::vector<std::string> Texts(std::vector<UserEvent> const& events)
    {
        std::vector<std::string> texts;
        for (UserEvent const& event : events)
        {
            if (event.mType == Type::TextTyped)
            {
                texts.push_back(event.mText);
            }
        }
        return texts;
    }

    // A fresh Controller for each test. Its pointer offset and scale are written directly by some
    // tests, and the installed actions by others.
    Controller controller;
};

// Each key takes three frames: press, hold, release. This separates what a key queues on its press
// from what it queues on its release. The letter A queues nothing on either, because no text box
// is being edited.
TEST_F(ControllerTest, DefaultKeysQueueTheirEventsAndEscapeActsOnRelease)
{
    const struct
    {
        SDL_Scancode key;
        std::vector<Type> onPress;
        std::vector<Type> onRelease;
    } cases[] = {
        {SDL_SCANCODE_UP, {Type::Up}, {}},           {SDL_SCANCODE_DOWN, {Type::Down}, {}},
        {SDL_SCANCODE_LEFT, {Type::Left}, {}},       {SDL_SCANCODE_RIGHT, {Type::Right}, {}},
        {SDL_SCANCODE_RETURN, {Type::Activate}, {}}, {SDL_SCANCODE_KP_ENTER, {Type::Activate}, {}},
        {SDL_SCANCODE_ESCAPE, {}, {Type::Cancel}},   {SDL_SCANCODE_A, {}, {}},
    };
    // Every case ends with its key released, so the next case starts with no key held.
    for (auto const& c : cases)
    {
        EXPECT_EQ(c.onPress, Types(Frame({KeyEvent(SDL_KEYDOWN, c.key)}))) << c.key;
        EXPECT_TRUE(Frame({}).empty()) << "held keys repeat nothing: " << c.key;
        EXPECT_EQ(c.onRelease, Types(Frame({KeyEvent(SDL_KEYUP, c.key)}))) << c.key;
    }
}

TEST_F(ControllerTest, ThePointerMovesDragsPressesAndReleases)
{
    EXPECT_TRUE(Frame({}).empty());

    // One motion frame queues exactly one PointerMove carrying the new position.
    // GetPointerPosition reports the same point afterwards.
    std::vector<UserEvent> events = Frame({MotionEvent(40, 50)});
    ASSERT_EQ(std::vector<Type>{Type::PointerMove}, Types(events));
    EXPECT_EQ(Point(40, 50), events[0].mPointer);
    EXPECT_EQ(Point(40, 50), controller.GetPointerPosition());

    // A press with no motion in its frame queues the press alone.
    EXPECT_EQ(std::vector<Type>{Type::PointerPress}, Types(Frame({LeftButtonEvent(SDL_MOUSEBUTTONDOWN)})));
    // A motion while the button is held becomes a drag, not a move.
    EXPECT_EQ(std::vector<Type>{Type::PointerDrag}, Types(Frame({MotionEvent(45, 50)})));
    // The poll sees the state at the end of the frame: a button let go in the frame of a motion no longer drags.
    EXPECT_EQ((std::vector<Type>{Type::PointerMove, Type::PointerRelease}),
              Types(Frame({MotionEvent(46, 50), LeftButtonEvent(SDL_MOUSEBUTTONUP)})));
    // The pointer is at 46, 50 from the last motion. This key frame has no motion at all.
    events = Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN)});
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(Point(46, 50), events[0].mPointer) << "every event carries the pointer";

    // A pointer that arrives in the frame its button goes down moved there before the press, whichever the
    // platform delivers first; held on, it drags in the next.
    EXPECT_EQ((std::vector<Type>{Type::PointerMove, Type::PointerPress}),
              Types(Frame({MotionEvent(200, 80), LeftButtonEvent(SDL_MOUSEBUTTONDOWN)})));
    EXPECT_EQ(std::vector<Type>{Type::PointerDrag}, Types(Frame({MotionEvent(201, 80)})));
    // The events of this release frame are not checked. It puts the button back up, so the next
    // frame's press is a new press.
    Frame({LeftButtonEvent(SDL_MOUSEBUTTONUP)});
    // Here the press is delivered before the motion, the reverse of the case above. The move is
    // still queued first.
    EXPECT_EQ((std::vector<Type>{Type::PointerMove, Type::PointerPress}),
              Types(Frame({LeftButtonEvent(SDL_MOUSEBUTTONDOWN), MotionEvent(300, 80)})));
}

TEST_F(ControllerTest, AClickOrATapShorterThanAFrameQueuesItsEventsInTheOrderTheyHappened)
{
    // The pointer is placed in a frame of its own, so the click frame below has no move in it.
    Frame({MotionEvent(40, 50)});
    // The button is down and up again by the end of the frame, yet both the press and the release
    // are queued, in the order they happened.
    EXPECT_EQ((std::vector<Type>{Type::PointerPress, Type::PointerRelease}),
              Types(Frame({LeftButtonEvent(SDL_MOUSEBUTTONDOWN), LeftButtonEvent(SDL_MOUSEBUTTONUP)})));
    // A held button let go and pressed again within one frame: the release first, and still held after.
    Frame({LeftButtonEvent(SDL_MOUSEBUTTONDOWN)});
    EXPECT_EQ((std::vector<Type>{Type::PointerRelease, Type::PointerPress}),
              Types(Frame({LeftButtonEvent(SDL_MOUSEBUTTONUP), LeftButtonEvent(SDL_MOUSEBUTTONDOWN)})));
    EXPECT_EQ(std::vector<Type>{Type::PointerDrag}, Types(Frame({MotionEvent(41, 50)})));
    Frame({LeftButtonEvent(SDL_MOUSEBUTTONUP)});

    // Return tapped within a frame activates; Escape tapped so cancels in the next frame, as on any release.
    EXPECT_EQ(std::vector<Type>{Type::Activate},
              Types(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)})));
    // Nothing more follows the Return tap in the next frame.
    EXPECT_TRUE(Frame({}).empty());
    EXPECT_TRUE(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)}).empty());
    EXPECT_EQ(std::vector<Type>{Type::Cancel}, Types(Frame({})));

    // Typing too: a letter tapped within a frame is typed once.
    mgxImplementation::theTextBoxControllerHack = true;
    // Setting this flag directly puts the controller into typing, as an edited text box does in
    // the later tests.
    EXPECT_EQ(std::vector<std::string>{"k"},
              Texts(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_K), KeyEvent(SDL_KEYUP, SDL_SCANCODE_K)})));
    // The tapped letter is not typed a second time in the following frame.
    EXPECT_TRUE(Frame({}).empty());
}

TEST_F(ControllerTest, PointerOffsetAndScaleMapWindowPixels)
{
    // The pointer is the window position times the scale plus the offset: x = 300 × 0.5 + 100 =
    // 250, y = 200 × 0.5 + 0 = 100.
    controller.mPointerOffset = Point(100, 0);
    controller.mPointerScale = 0.5f;
    const std::vector<UserEvent> events = Frame({MotionEvent(300, 200)});
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(Point(250, 100), events[0].mPointer);

    // Outside the window to the left the pointer wraps at 16 bits as the coordinate type does.
    controller.mPointerOffset = Point(0, 0);
    // The mapping is set back to scale 1 and offset 0, so the wrapped value is the raw coordinate.
    controller.mPointerScale = 1.0f;
    const std::vector<UserEvent> wrapped = Frame({MotionEvent(-3, 7)});
    ASSERT_EQ(1u, wrapped.size());
    // The wrap works out as 65536 − 3 = 65533.
    EXPECT_EQ(Point(65533, 7), wrapped[0].mPointer);
}

TEST_F(ControllerTest, TypingKeysQueueTextOnlyWhileATextBoxIsEdited)
{
    // Without a text box being edited, a letter press queues nothing.
    EXPECT_TRUE(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)}).empty());
    Frame({KeyEvent(SDL_KEYUP, SDL_SCANCODE_A)});

    mgxImplementation::theTextBoxControllerHack = true;
    // Nine keys are pressed in one frame. Only minus and Down type nothing, and Down still
    // navigates.
    const std::vector<UserEvent> events =
        Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_B), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_7),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_3), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_PERIOD),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_MINUS)});
    EXPECT_EQ((std::vector<std::string>{"b", "a", "7", "3", ".", " ", "\b"}), Texts(events))
        << "letters, digits, period, space and backspace as pressed; nothing else types";
    // Seven TextTyped events plus Down make eight. Minus queues no event of any kind.
    ASSERT_EQ(8u, events.size());
    EXPECT_EQ(Type::Down, events.back().mType) << "typing comes before navigation";
}

TEST_F(ControllerTest, KeysPressedWithinOneFrameReachATextBoxInTheirOrderEachPressOnce)
{
    const auto down = [](SDL_Scancode key, Uint16 modifiers = KMOD_NONE)
    { return KeyEvent(SDL_KEYDOWN, key, modifiers); };
    const auto up = [](SDL_Scancode key, Uint16 modifiers = KMOD_NONE) { return KeyEvent(SDL_KEYUP, key, modifiers); };
    // Each case's events are fed as one batch, so all its presses and releases fall within a
    // single frame. typed is the box's text after its events are handled.
    const struct
    {
        const char* name;
        std::vector<SDL_Event> events;
        std::string typed;
    } cases[] = {
        {"not in alphabetical order",
         {down(SDL_SCANCODE_M), down(SDL_SCANCODE_I), down(SDL_SCANCODE_K), down(SDL_SCANCODE_A), down(SDL_SCANCODE_9),
          up(SDL_SCANCODE_M), up(SDL_SCANCODE_I), up(SDL_SCANCODE_K), up(SDL_SCANCODE_A), up(SDL_SCANCODE_9)},
         "mika9"},
        {"one letter twice",
         {down(SDL_SCANCODE_A), up(SDL_SCANCODE_A), down(SDL_SCANCODE_N), up(SDL_SCANCODE_N), down(SDL_SCANCODE_A),
          up(SDL_SCANCODE_A)},
         "ana"},
        {"shift for the first letter only",
         {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDL_SCANCODE_A, KMOD_LSHIFT), up(SDL_SCANCODE_A, KMOD_LSHIFT),
          up(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_N), up(SDL_SCANCODE_N), down(SDL_SCANCODE_A), up(SDL_SCANCODE_A)},
         "Ana"},
        {"a correction",
         {down(SDL_SCANCODE_X), up(SDL_SCANCODE_X), down(SDL_SCANCODE_BACKSPACE), up(SDL_SCANCODE_BACKSPACE),
          down(SDL_SCANCODE_Y), up(SDL_SCANCODE_Y)},
         "y"},
    };
    for (auto const& c : cases)
    {
        // A new box for each case, so no text carries over between cases.
        PlainTextbox box;
        box.SetState(Element::Focused);
        // Activating the focused box starts its editing, and that is what turns on the typing flag
        // checked next.
        box.HandleUserEvent(UserEvent(Type::Activate, Point(), std::string()));
        ASSERT_TRUE(mgxImplementation::theTextBoxControllerHack);
        ::testing::internal::CaptureStdout();
        for (SDL_Event const& event : c.events)
        {
            mgImplementation::ProcessInputEvent(event);
        }
        ::testing::internal::GetCapturedStdout();
        // The batch was processed before this empty Frame, so the poll sees the whole batch in one
        // frame. Every queued event is handed to the box in order, and backspace removes the
        // letter before it.
        for (UserEvent const& event : Frame({}))
        {
            box.HandleUserEvent(event);
        }
        EXPECT_EQ(c.typed, box.GetTextString()) << c.name;
        // A second frame after the batch queues nothing.
        EXPECT_TRUE(Frame({}).empty()) << c.name << ": nothing is typed again";
    }
}

TEST_F(ControllerTest, ShiftAndCapsLockEachUpperCaseLettersButNotTogether)
{
    mgxImplementation::theTextBoxControllerHack = true;
    const struct
    {
        const char* name;
        bool shift;
        bool capsLock;
        std::string letter;
    } cases[] = {
        {"neither", false, false, "q"},
        {"shift", true, false, "Q"},
        {"caps lock", false, true, "Q"},
        {"both", true, true, "q"},
    };
    for (auto const& c : cases)
    {
        // Caps lock travels only as a modifier bit on each key event. No caps lock key event is
        // sent.
        const Uint16 lock = c.capsLock ? KMOD_CAPS : KMOD_NONE;
        if (c.shift)
        {
            // Shift is pressed a frame ahead, so it is already held when Q goes down.
            Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT | lock)});
        }
        const Uint16 modifiers = (c.shift ? KMOD_LSHIFT : KMOD_NONE) | lock;
        const std::vector<UserEvent> events =
            Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, modifiers), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_1, modifiers)});
        // The digit types 1 in every case, so neither modifier changes digits here. The letter is
        // upper case when exactly one of shift and caps lock is on.
        EXPECT_EQ((std::vector<std::string>{c.letter, "1"}), Texts(events)) << c.name;
        // Everything is released, shift included, with the lock bit kept on the shift release, so
        // the next case starts with no key held.
        Frame({KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q, modifiers), KeyEvent(SDL_KEYUP, SDL_SCANCODE_1, modifiers),
               KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT, lock)});
    }
}

TEST_F(ControllerTest, InstalledActionsReplaceTheDefaults)
{
    // Only W, S and Backspace are bound. Activate and every other action are left without
    // bindings.
    InterfaceActions actions;
    actions.mUpAction.AddBinding(MapleGrove::Application::kW);
    actions.mDownAction.AddBinding(MapleGrove::Application::kS);
    actions.mCancelAction.AddBinding(MapleGrove::Application::kBackspace);
    controller.SetInterfaceActions(actions);

    EXPECT_EQ(std::vector<Type>{Type::Up}, Types(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)})));
    EXPECT_TRUE(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP)}).empty()) << "the arrow is no longer bound";
    // Escape and Return queue nothing either: the defaults are gone, and Activate has no binding
    // at all.
    EXPECT_TRUE(
        Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)}).empty());
    Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE)});
    // Cancel bound to Backspace acts on the release, as Escape does by default.
    EXPECT_EQ(std::vector<Type>{Type::Cancel}, Types(Frame({KeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE)})));
}

TEST_F(ControllerTest, ControllerButtonsAndSticksBoundByTheKeyBinderQueueTheirEvents)
{
    using MapleGrove::System::Unstable::theInputDeviceManager;
    using TestSupport::VirtualController;
    if (VirtualController::HasRealControllers())
    {
        GTEST_SKIP() << "this machine has controllers of its own, which would take device 0";
    }
    VirtualController pad(2, 4);
    // The stick reads 0..1 from its low end; down is beyond half way.
    pad.SetAxis(1, -32768);
    // The pad's axis is set before connecting, so the stick starts at its low end when the pad is
    // found.
    theInputDeviceManager.ConnectWithDevices();
    InterfaceActions actions;
    // The bindings refer to device 0 and the pad's buttons 0 and 1, the same buttons the test
    // presses below.
    actions.mActivateAction.AddBinding(0, 0);
    actions.mCancelAction.AddBinding(0, 1);
    actions.mDownAction.AddAnalogBinding(0, 1, false);
    controller.SetInterfaceActions(actions);

    pad.SetButton(0, true);
    // The button press is picked up by the device poll inside Frame, and Activate is queued in
    // that same frame.
    EXPECT_EQ(std::vector<Type>{Type::Activate}, Types(Frame({})));
    pad.SetButton(0, false);
    pad.SetButton(1, true);
    EXPECT_TRUE(Frame({}).empty()) << "cancel waits for the release";
    pad.SetButton(1, false);
    EXPECT_EQ(std::vector<Type>{Type::Cancel}, Types(Frame({})));
    // 32767 puts the stick at its high end, past half way, so Down is pressed.
    pad.SetAxis(1, 32767);
    EXPECT_EQ(std::vector<Type>{Type::Down}, Types(Frame({})));
    EXPECT_TRUE(Frame({}).empty()) << "a stick held over remains one press";
    // The pad is disconnected from the device manager at the end of the test.
    theInputDeviceManager.DisconnectFromDevices();
}

TEST_F(ControllerTest, PushedEventsComeOutOldestFirst)
{
    controller.PushEvent(Type::TextTyped, Point(1, 2), "x");
    controller.PushEvent(Type::Cancel, Point(3, 4), "");
    UserEvent event;
    ASSERT_TRUE(controller.PopEvent(event));
    EXPECT_EQ(Type::TextTyped, event.mType);
    EXPECT_EQ(Point(1, 2), event.mPointer);
    EXPECT_EQ("x", event.mText);
    ASSERT_TRUE(controller.PopEvent(event));
    EXPECT_EQ(Type::Cancel, event.mType);
    // After the two pushed events the queue is empty, and PopEvent reports that with false.
    EXPECT_FALSE(controller.PopEvent(event));
}
} // namespace
