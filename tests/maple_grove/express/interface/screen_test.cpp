// Screens: the one- and two-column layouts with their navigation rings, ownership of children, and how
// Update routes the controller's events (to the focused element, pointer moves to every child, a press to the
// element under the pointer wherever the pointer came from, and with nothing focused only pointer events to the
// element under the pointer).

#include "interface_test_support.hpp"

#include "maple_grove/application/implementation/sdl/mgi_sdl_input_events.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"
#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "support/sdl_events.hpp"
#include "support/test_support.hpp"

#include <initializer_list>
#include <memory>

namespace
{
using namespace InterfaceTestSupport;
using TestSupport::ErrorRecorder;
using TestSupport::KeyEvent;
using TestSupport::LeftButtonEvent;
using TestSupport::MotionEvent;
using Type = UserEventType;

class Unlinkable : public RecordingElement
{
public:
    using RecordingElement::RecordingElement;
    bool CanLinkWithNeighbor(NavigationDirection const&) const override { return false; }
};

// Four rows, the second selected, drawing nothing.
class PlainDropdown : public Dropdown
{
public:
    PlainDropdown() : Dropdown({"one", "two", "three", "four"}, 1) {}
    void OnSelectionChange(size_t) override {}
};

class PlainCheckbox : public Checkbox
{
};

// Counts its destructions, to tell owned children from borrowed ones.
class CountedElement : public RecordingElement
{
public:
    explicit CountedElement(int& destroyed) : mDestroyed(destroyed) {}
    ~CountedElement() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

class ScreenTest : public InterfaceTest
{
protected:
    // Queues the events and runs one update of the screen. The poll adds nothing of its own: with scale 0 the
    // pointer stays where it was, and the actions are never polled here, so none reads as pressed.
    void Route(Screen& screen, std::vector<UserEvent> const& events)
    {
        for (UserEvent const& event : events)
        {
            controller.PushEvent(event.mType, event.mPointer, event.mText);
        }
        controller.mPointerOffset = controller.GetPointerPosition();
        controller.mPointerScale = 0.0f;
        screen.Update(controller);
    }

    Controller controller;
};

TEST_F(ScreenTest, SingleColumnCentresEachElementBelowThePreviousAndClosesTheRing)
{
    SingleColumnScreen screen(10, Point(640, 100));
    RecordingElement first(0, 0, 200, 50);
    RecordingElement second(0, 0, 100, 40);
    screen.AddElement(first);
    screen.AddElement(second);

    EXPECT_EQ(Point(540, 100), first.GetPosition());
    EXPECT_EQ(Point(590, 160), second.GetPosition());
    EXPECT_EQ(210, screen.mColumnPosition.y);
    EXPECT_EQ(&first, screen.mFirstElement);
    EXPECT_EQ(&second, screen.mLastElement);

    screen.SetState(Element::Focused);
    EXPECT_EQ(&first, GetFocusedElementPointer()) << "focusing the screen focuses its first element";
    EXPECT_EQ(Element::Idle, screen.GetState());
    Route(screen, {Event(Type::Up)});
    EXPECT_EQ(&second, GetFocusedElementPointer()) << "up from the first wraps to the last";
    Route(screen, {Event(Type::Down)});
    EXPECT_EQ(&first, GetFocusedElementPointer()) << "down from the last wraps to the first";
    Route(screen, {Event(Type::Down), Event(Type::Down), Event(Type::Down)});
    EXPECT_EQ(&second, GetFocusedElementPointer());
}

TEST_F(ScreenTest, ThreeElementsFormOneRingInBothDirections)
{
    SingleColumnScreen screen(0, Point(100, 0));
    RecordingElement a(0, 0, 10, 10);
    RecordingElement b(0, 0, 10, 10);
    RecordingElement c(0, 0, 10, 10);
    screen.AddElement(a);
    screen.AddElement(b);
    screen.AddElement(c);
    const struct
    {
        Element* from;
        NavigationDirection direction;
        Element* to;
    } links[] = {
        {&a, NavigationDirection::Down, &b}, {&b, NavigationDirection::Down, &c}, {&c, NavigationDirection::Down, &a},
        {&a, NavigationDirection::Up, &c},   {&c, NavigationDirection::Up, &b},   {&b, NavigationDirection::Up, &a},
    };
    for (auto const& link : links)
    {
        EXPECT_EQ(link.to, link.from->FindNextElementInDirection(link.direction, false));
    }
    EXPECT_EQ(nullptr, a.FindNextElementInDirection(NavigationDirection::Left, false));
}

TEST_F(ScreenTest, LoneElementKeepsUpAndDownForItself)
{
    SingleColumnScreen screen(10, Point(640, 100));
    RecordingElement only(0, 0, 100, 40);
    screen.AddElement(only);
    screen.SetState(Element::Focused);
    Route(screen, {Event(Type::Up), Event(Type::Down)});
    EXPECT_EQ((std::vector<Type>{Type::Up, Type::Down}), only.activeEvents);
    EXPECT_EQ(&only, GetFocusedElementPointer());
}

TEST_F(ScreenTest, LabelStaysOutOfTheRingWithOneWarningPerRefusedLink)
{
    SingleColumnScreen screen(10, Point(640, 100));
    RecordingElement a(0, 0, 100, 40);
    Unlinkable label;
    RecordingElement c(0, 0, 100, 40);
    ::testing::internal::CaptureStdout();
    screen.AddElement(a);
    screen.AddElement(label);
    screen.AddElement(c);
    const std::string log = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ("mgxWarning: Attempting to link neighbor in direction(1) - cannot perform link.\n"
              "mgxWarning: Attempting to link neighbor in direction(0) - cannot perform link.\n"
              "mgxWarning: Attempting to link neighbor in direction(1) - cannot perform link.\n",
              log);
    EXPECT_EQ(&c, a.FindNextElementInDirection(NavigationDirection::Up, false));
    EXPECT_EQ(&a, c.FindNextElementInDirection(NavigationDirection::Down, false));
    EXPECT_EQ(nullptr, a.FindNextElementInDirection(NavigationDirection::Down, false))
        << "the element after the label cannot be reached downward from the one before it";
    EXPECT_EQ(&c, screen.mLastElement);
}

TEST_F(ScreenTest, DoubleColumnPlacesRowsEitherSideOfTheCentreAndLinksTheRightColumn)
{
    DoubleColumnScreen screen(20, Point(400, 50));
    EXPECT_EQ(Point(10, 20), screen.mGap);
    Unlinkable label(0, 0, 100, 30);
    RecordingElement right(0, 0, 150, 45);
    std::unique_ptr<Element> ownedLeft = std::make_unique<Unlinkable>(0, 0, 80, 20);
    std::unique_ptr<Element> ownedRight = std::make_unique<RecordingElement>(0, 0, 60, 10);
    Element* secondLeft = ownedLeft.get();
    Element* secondRight = ownedRight.get();
    screen.AddElement(label, right);
    screen.AddElement(ownedLeft, ownedRight);

    EXPECT_EQ(Point(290, 50), label.GetPosition());
    EXPECT_EQ(Point(410, 50), right.GetPosition());
    // The first row is as high as its taller element plus the gap.
    EXPECT_EQ(Point(310, 115), secondLeft->GetPosition());
    EXPECT_EQ(nullptr, ownedLeft);
    EXPECT_EQ(nullptr, ownedRight);
    EXPECT_EQ(Point(410, 115), secondRight->GetPosition());
    EXPECT_EQ(155, screen.mColumnPosition.y);
    EXPECT_EQ(&right, screen.mFirstElement);
    EXPECT_EQ(secondRight, screen.mLastElement);
    EXPECT_EQ(secondRight, right.FindNextElementInDirection(NavigationDirection::Down, false));
    EXPECT_EQ(&right, secondRight->FindNextElementInDirection(NavigationDirection::Down, false));
}

TEST_F(ScreenTest, OwnedElementsAreLaidOutAndLinkedLikeBorrowedOnes)
{
    int destroyed = 0;
    SingleColumnScreen borrowedScreen(10, Point(640, 100));
    SingleColumnScreen ownedScreen(10, Point(640, 100));
    CountedElement b1(destroyed);
    CountedElement b2(destroyed);
    std::unique_ptr<Element> o1 = std::make_unique<CountedElement>(destroyed);
    std::unique_ptr<Element> o2 = std::make_unique<CountedElement>(destroyed);
    for (Element* element : {static_cast<Element*>(&b1), static_cast<Element*>(&b2), o1.get(), o2.get()})
    {
        element->SetPixelSize(120, 30);
    }
    Element* owned1 = o1.get();
    Element* owned2 = o2.get();
    borrowedScreen.AddElement(b1);
    borrowedScreen.AddElement(b2);
    ownedScreen.AddElement(o1);
    ownedScreen.AddElement(o2);

    EXPECT_EQ(b1.GetPosition(), owned1->GetPosition());
    EXPECT_EQ(b2.GetPosition(), owned2->GetPosition());
    EXPECT_EQ(borrowedScreen.mColumnPosition, ownedScreen.mColumnPosition);
    EXPECT_EQ(owned2, owned1->FindNextElementInDirection(NavigationDirection::Down, false));
    EXPECT_EQ(owned2, owned1->FindNextElementInDirection(NavigationDirection::Up, false));
    EXPECT_EQ(0, destroyed);
}

TEST_F(ScreenTest, RemovingDeletesOwnedChildrenOnlyAndEveryEntryOfThePointer)
{
    int destroyed = 0;
    Screen screen;
    CountedElement borrowed(destroyed);
    std::unique_ptr<Element> owned = std::make_unique<CountedElement>(destroyed);
    Element* ownedPointer = owned.get();
    screen.AddElement(borrowed, Point(1, 2));
    screen.AddElement(borrowed, Point(3, 4));
    screen.AddElement(owned, Point(5, 6));
    EXPECT_EQ(Point(3, 4), borrowed.GetPosition());

    RecordingElement stranger;
    screen.RemoveElement(&stranger);
    screen.RemoveElement(&borrowed);
    EXPECT_EQ(0, destroyed);
    screen.RemoveElement(ownedPointer);
    EXPECT_EQ(1, destroyed);

    // Both entries went: a pointer move reaches nobody.
    borrowed.SetState(Element::Focused);
    Route(screen, {Event(Type::PointerMove, 1, 1)});
    EXPECT_EQ(1, destroyed);
}

TEST_F(ScreenTest, HoverMovesTheFocusButReleasesReachOnlyTheFocusedElement)
{
    Screen screen;
    RecordingElement a(0, 0, 100, 100);
    RecordingElement b(0, 0, 100, 100);
    screen.AddElement(a, Point(0, 0));
    screen.AddElement(b, Point(200, 0));
    a.SetState(Element::Focused);

    Route(screen, {Event(Type::PointerRelease, 250, 50)});
    EXPECT_EQ(Element::Idle, b.GetState()) << "a release over b goes to the focused a only";
    EXPECT_EQ(&a, GetFocusedElementPointer());
    Route(screen, {Event(Type::PointerMove, 250, 50)});
    EXPECT_EQ(&b, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, a.GetState());
    Route(screen, {Event(Type::PointerRelease, 50, 50)});
    EXPECT_EQ(&b, GetFocusedElementPointer()) << "the release goes to b, which stays focused";
}

TEST_F(ScreenTest, WithNothingFocusedOnlyThePointerReachesAndOnlyTheElementUnderIt)
{
    ErrorRecorder errors;
    Screen screen;
    RecordingElement a(0, 0, 100, 100);
    RecordingElement b(0, 0, 100, 100);
    screen.AddElement(a, Point(0, 0));
    screen.AddElement(b, Point(200, 0));

    Route(screen, {Event(Type::PointerMove, 150, 50), Event(Type::Down), Event(Type::Activate),
                   Event(Type::PointerRelease, 150, 50), Event(Type::PointerPress, 150, 50)});
    EXPECT_EQ(nullptr, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, a.GetState());
    EXPECT_EQ(Element::Idle, b.GetState());
    EXPECT_EQ(0, a.stateChanges + b.stateChanges);
    EXPECT_TRUE(errors.messages.empty());

    // A release over an element with nothing focused focuses that element only, not every element it reaches.
    Route(screen, {Event(Type::PointerRelease, 250, 50)});
    EXPECT_EQ(&b, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, a.GetState());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ScreenTest, WithNothingFocusedAPressedElementTakesTheFocus)
{
    Screen outer;
    SingleColumnScreen inner(0, Point(50, 0));
    RecordingElement nested(0, 0, 100, 100);
    inner.AddElement(nested);
    outer.AddElement(inner, Point(0, 0));

    Route(outer, {Event(Type::PointerPress, 50, 50)});
    EXPECT_EQ(Element::Active, nested.GetState()) << "nested screens are searched for the element under the pointer";
    EXPECT_EQ(&nested, GetFocusedElementPointer());
    Route(outer, {Event(Type::PointerMove, 500, 50)});
    EXPECT_EQ(Element::Focused, nested.GetState()) << "leaving it reaches it, since it is focused";
}

TEST_F(ScreenTest, OneClickOutsideATextBoxBeingTypedInEndsTheTypingAndClicksWhatItLandsOn)
{
    Screen screen;
    PlainTextbox box;
    box.SetPixelSize(100, 40);
    PlainButton done;
    done.SetPixelSize(100, 40);
    int clicks = 0;
    done.SetFunction([&clicks]() { ++clicks; });
    screen.AddElement(box, Point(0, 0));
    screen.AddElement(done, Point(0, 100));
    box.SetState(Element::Focused);
    box.SetState(Element::Active);

    // The pointer comes to the button while the box is typed in (the box keeps the focus), then one click.
    Route(screen, {Event(Type::PointerMove, 50, 120)});
    EXPECT_EQ(&box, GetFocusedElementPointer());
    Route(screen, {Event(Type::PointerPress, 50, 120)});
    EXPECT_NE(Element::Active, box.GetState());
    EXPECT_FALSE(mgxImplementation::theTextBoxControllerHack) << "typing has ended";
    Route(screen, {Event(Type::PointerRelease, 50, 120)});
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(&done, GetFocusedElementPointer());

    // A press outside everything only ends the typing.
    box.SetState(Element::Focused);
    box.SetState(Element::Active);
    Route(screen, {Event(Type::PointerPress, 500, 500), Event(Type::PointerRelease, 500, 500)});
    EXPECT_EQ(Element::Focused, box.GetState());
    EXPECT_EQ(1, clicks);
}

// Only typing lends its ending press to the element under the pointer: a press beside an open list or beside a
// button left active by the activate key ends that element's use and nothing else, and the next click on the
// other button (after the pointer comes to it) clicks it once.
TEST_F(ScreenTest, APressThatEndsAnyOtherUseReachesOnlyTheFocusedElement)
{
    const struct
    {
        const char* name;
        bool dropdown;
    } cases[] = {{"an open list", true}, {"a button activated by key", false}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Screen screen;
        PlainDropdown list;
        list.SetPixelSize(100, 40);
        PlainButton button;
        button.SetPixelSize(100, 40);
        int buttonClicks = 0;
        button.SetFunction([&buttonClicks]() { ++buttonClicks; });
        Element& inUse = c.dropdown ? static_cast<Element&>(list) : static_cast<Element&>(button);
        PlainButton beside;
        beside.SetPixelSize(100, 40);
        int clicks = 0;
        beside.SetFunction([&clicks]() { ++clicks; });
        screen.AddElement(inUse, Point(0, 0));
        screen.AddElement(beside, Point(200, 0));
        inUse.SetState(Element::Focused);
        Route(screen, {Event(Type::Activate)});
        ASSERT_EQ(Element::Active, inUse.GetState());
        const int keyClicks = buttonClicks;

        Route(screen, {Event(Type::PointerPress, 250, 20), Event(Type::PointerRelease, 250, 20)});
        EXPECT_EQ(Element::Focused, inUse.GetState()) << "its use has ended";
        EXPECT_EQ(0, clicks);
        EXPECT_EQ(Element::Idle, beside.GetState());
        EXPECT_EQ(1u, list.GetSelectedIndex());
        EXPECT_EQ(keyClicks, buttonClicks);

        Route(screen, {Event(Type::PointerMove, 251, 20)});
        Route(screen, {Event(Type::PointerPress, 251, 20), Event(Type::PointerRelease, 251, 20)});
        EXPECT_EQ(1, clicks);
        EXPECT_EQ(keyClicks, buttonClicks);
    }
}

// A press acts where the pointer is at the press, on whatever element lies there, even one the pointer never
// hovered: the focused element has the focus from the keys or from an earlier showing.
TEST_F(ScreenTest, APressOverAnotherElementFocusesAndPressesThatElement)
{
    Screen screen;
    PlainButton focused;
    focused.SetPixelSize(100, 40);
    PlainButton under;
    under.SetPixelSize(100, 40);
    int clicks = 0;
    under.SetFunction([&clicks]() { ++clicks; });
    screen.AddElement(focused, Point(0, 0));
    screen.AddElement(under, Point(200, 0));
    focused.SetState(Element::Focused);

    Route(screen, {Event(Type::PointerPress, 250, 20)});
    EXPECT_EQ(Element::Active, under.GetState());
    EXPECT_EQ(&under, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, focused.GetState());
    Route(screen, {Event(Type::PointerRelease, 250, 20)});
    EXPECT_EQ(1, clicks);

    // Over nothing, the press goes to the focused element alone, which keeps the focus.
    Route(screen, {Event(Type::PointerPress, 500, 500), Event(Type::PointerRelease, 500, 500)});
    EXPECT_EQ(&under, GetFocusedElementPointer());
    EXPECT_EQ(1, clicks);
}

// A screen run by the loop's frames, as the game runs its menus on its one controller: the platform's events as
// SDL delivers them, the actions' update pass, the screen's update (which polls the controller), the next frame.
class ScreenFrameTest : public PlatformInputTest
{
protected:
    // One frame of the loop; with no screen, a frame in which nothing polls the controller.
    void RunFrame(Screen* screen, std::initializer_list<SDL_Event> events)
    {
        for (SDL_Event const& event : events)
        {
            mgImplementation::ProcessInputEvent(event);
        }
        mgImplementation::UpdateInputActions(0.01f);
        if (screen)
        {
            screen->Update(controller);
        }
        mgImplementation::StartNewFrame();
    }

    void Frame(Screen& screen, std::initializer_list<SDL_Event> events) { RunFrame(&screen, events); }

    // A frame of the loop in which no menu shows (a splash, a notice): nothing polls the controller.
    void FrameWithoutAMenu(std::initializer_list<SDL_Event> events) { RunFrame(nullptr, events); }

    // Buttons of 200 x 50, one below another in the screen's column.
    static void AddButtons(SingleColumnScreen& screen, std::initializer_list<PlainButton*> buttons)
    {
        for (PlainButton* button : buttons)
        {
            button->SetPixelSize(200, 50);
            screen.AddElement(*button);
        }
    }

    // A left click where the pointer is, held over that many frames; 0 presses and releases between two frames.
    void Click(Screen& screen, int x, int y, int heldFrames)
    {
        if (heldFrames == 0)
        {
            Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONDOWN, x, y), LeftButtonEvent(SDL_MOUSEBUTTONUP, x, y)});
            return;
        }
        Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONDOWN, x, y)});
        for (int frame = 1; frame < heldFrames; ++frame)
        {
            Frame(screen, {});
        }
        Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONUP, x, y)});
    }

    Controller controller;
};

// The player clicks the second of two buttons, another screen shows and goes, and the first screen shows again
// with the keys' default focus on its first button; the pointer has rested on the second button all along, so
// the controller reports no move. The click there acts on that button however long it is held.
TEST_F(ScreenFrameTest, AClickActsOnTheButtonUnderAPointerRestingSinceBeforeTheScreenShowed)
{
    const struct
    {
        const char* name;
        int heldFrames;
    } presses[] = {{"pressed and released between two frames", 0}, {"held over one frame", 1}, {"held five", 5}};
    for (auto const& press : presses)
    {
        SCOPED_TRACE(press.name);
        Reset();
        SingleColumnScreen title(10, Point(640, 100));
        PlainButton race;
        PlainButton setup;
        SingleColumnScreen settings(10, Point(640, 400));
        PlainButton back;
        for (PlainButton* button : {&race, &setup, &back})
        {
            button->SetPixelSize(200, 50);
        }
        int raceClicks = 0;
        int setupClicks = 0;
        race.SetFunction([&raceClicks]() { ++raceClicks; });
        setup.SetFunction([&setupClicks]() { ++setupClicks; });
        title.AddElement(race);
        title.AddElement(setup);
        settings.AddElement(back);
        ASSERT_EQ(Point(540, 160), setup.GetPosition());

        title.SetState(Element::Focused);
        Frame(title, {MotionEvent(100, 500)});
        Frame(title, {MotionEvent(640, 185)});
        ASSERT_EQ(&setup, GetFocusedElementPointer()) << "hovered";
        Click(title, 640, 185, press.heldFrames);
        ASSERT_EQ(1, setupClicks);

        settings.SetState(Element::Focused);
        for (int frame = 0; frame < 3; ++frame)
        {
            Frame(settings, {});
        }
        title.SetState(Element::Focused);
        ASSERT_EQ(&race, GetFocusedElementPointer());
        Frame(title, {});
        Click(title, 640, 185, press.heldFrames);
        EXPECT_EQ(2, setupClicks);
        EXPECT_EQ(0, raceClicks);
        EXPECT_EQ(&setup, GetFocusedElementPointer());
    }
}

// The window opens under a pointer resting over the last of three buttons, which the platform reports as a motion
// before the first menu shows. Not moved since, the pointer has not hovered there: the keys' default focus stays
// on the first button and the activate key chooses it. Moved, the pointer hovers as ever.
TEST_F(ScreenFrameTest, APointerRestingWhereTheWindowOpenedTakesNoFocusUntilItMoves)
{
    SingleColumnScreen title(10, Point(640, 100));
    PlainButton race;
    PlainButton setup;
    PlainButton exit;
    int raceClicks = 0;
    int exitClicks = 0;
    race.SetFunction([&raceClicks]() { ++raceClicks; });
    exit.SetFunction([&exitClicks]() { ++exitClicks; });
    AddButtons(title, {&race, &setup, &exit});
    ASSERT_EQ(Point(540, 220), exit.GetPosition());

    FrameWithoutAMenu({MotionEvent(640, 245)});
    FrameWithoutAMenu({});
    title.SetState(Element::Focused);
    Frame(title, {});
    EXPECT_EQ(&race, GetFocusedElementPointer());
    Frame(title, {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)});
    Frame(title, {KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)});
    EXPECT_EQ(1, raceClicks);
    EXPECT_EQ(0, exitClicks);

    Frame(title, {MotionEvent(641, 245)});
    EXPECT_EQ(&exit, GetFocusedElementPointer());
}

// The game's menus map the window onto their interface each their own way: the title's stands at the window's right
// edge and the settings' in its middle, so on a window not of the interface's shape a resting pointer lies at
// another point of each; a window of a new size moves that point too. The pointer has not moved, so the next menu
// keeps the keys' default focus on its first button. Moved, the pointer hovers as ever.
TEST_F(ScreenFrameTest, APointerRestingWhileTheInterfaceIsMappedAnewTakesNoFocusUntilItMoves)
{
    const struct
    {
        const char* name;
        Point offset;
        float scale;
        int restingX;
        int restingY;
    } mappings[] = {
        {"a menu of another alignment", Point(340, 0), 1.0f, 300, 185},
        {"a window of a new size", Point(0, 0), 2.0f, 320, 92},
    };
    for (auto const& mapping : mappings)
    {
        SCOPED_TRACE(mapping.name);
        Reset();
        SingleColumnScreen title(10, Point(640, 100));
        PlainButton race;
        AddButtons(title, {&race});
        SingleColumnScreen settings(10, Point(640, 100));
        PlainButton first;
        PlainButton second;
        AddButtons(settings, {&first, &second});
        ASSERT_EQ(Point(540, 160), second.GetPosition());

        controller.mPointerOffset = Point(0, 0);
        controller.mPointerScale = 1.0f;
        title.SetState(Element::Focused);
        Frame(title, {MotionEvent(mapping.restingX, mapping.restingY)});
        Frame(title, {});
        ASSERT_EQ(&race, GetFocusedElementPointer()) << "the pointer lies beside the title's button";

        controller.mPointerOffset = mapping.offset;
        controller.mPointerScale = mapping.scale;
        settings.SetState(Element::Focused);
        Frame(settings, {});
        Frame(settings, {});
        EXPECT_EQ(&first, GetFocusedElementPointer());

        Frame(settings, {MotionEvent(mapping.restingX + 1, mapping.restingY)});
        EXPECT_EQ(&second, GetFocusedElementPointer());
    }
}

// A press that comes with the pointer's arrival (a tap of a touch screen or a pen, a remote desktop's click, a
// mouse on long frames) acts on the unfocused element it lands on, whichever of the motion and the press the
// platform delivers first: the pointer moved there before the press.
TEST_F(ScreenFrameTest, APressInTheFrameThePointerArrivesActsOnTheUnfocusedElementItLandsOn)
{
    enum class Kind
    {
        Button,
        Checkbox,
        Dropdown,
    };
    const struct
    {
        const char* name;
        Kind kind;
    } elements[] = {{"button", Kind::Button}, {"checkbox", Kind::Checkbox}, {"dropdown", Kind::Dropdown}};
    const struct
    {
        const char* name;
        bool pressFirst;
        bool releaseInTheSameFrame;
    } arrivals[] = {
        {"moved, then pressed; released in the next frame", false, false},
        {"pressed, then moved; released in the next frame", true, false},
        {"moved, pressed and released in one frame", false, true},
        {"pressed, moved and released in one frame", true, true},
    };
    for (auto const& element : elements)
    {
        for (auto const& arrival : arrivals)
        {
            SCOPED_TRACE(std::string(element.name) + ", " + arrival.name);
            Reset();
            SingleColumnScreen screen(10, Point(640, 100));
            PlainButton focusedByKeys;
            focusedByKeys.SetPixelSize(200, 50);
            int keyButtonClicks = 0;
            focusedByKeys.SetFunction([&keyButtonClicks]() { ++keyButtonClicks; });
            PlainButton button;
            PlainCheckbox checkbox;
            PlainDropdown dropdown;
            Element& target = element.kind == Kind::Button     ? static_cast<Element&>(button)
                              : element.kind == Kind::Checkbox ? static_cast<Element&>(checkbox)
                                                               : static_cast<Element&>(dropdown);
            target.SetPixelSize(200, 50);
            int activations = 0;
            target.SetFunction([&activations]() { ++activations; });
            screen.AddElement(focusedByKeys);
            screen.AddElement(target);
            screen.SetState(Element::Focused);
            Frame(screen, {MotionEvent(100, 500)});
            ASSERT_EQ(&focusedByKeys, GetFocusedElementPointer());

            // The target lies at (540, 160), 200 x 50.
            const SDL_Event motion = MotionEvent(640, 185);
            if (arrival.releaseInTheSameFrame)
            {
                if (arrival.pressFirst)
                {
                    Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 500), motion,
                                   LeftButtonEvent(SDL_MOUSEBUTTONUP, 640, 185)});
                }
                else
                {
                    Frame(screen, {motion, LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 640, 185),
                                   LeftButtonEvent(SDL_MOUSEBUTTONUP, 640, 185)});
                }
            }
            else
            {
                if (arrival.pressFirst)
                {
                    Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 500), motion});
                }
                else
                {
                    Frame(screen, {motion, LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 640, 185)});
                }
                Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONUP, 640, 185)});
            }

            EXPECT_EQ(0, keyButtonClicks);
            EXPECT_EQ(&target, GetFocusedElementPointer());
            switch (element.kind)
            {
            case Kind::Button:
                EXPECT_EQ(1, activations);
                break;
            case Kind::Checkbox:
                EXPECT_EQ(1, activations);
                EXPECT_FALSE(checkbox.IsChecked()) << "toggled once from its checked start";
                break;
            case Kind::Dropdown:
                EXPECT_EQ(Element::Active, dropdown.GetState()) << "its list is open";
                EXPECT_EQ(1, activations) << "opening tells the listeners once";
                break;
            }
        }
    }
}

// Taps back and forth between two buttons that stay on the screen, like a menu's tabs: a button stays active after
// its click, by a tap or by the activate key, and a tap elsewhere is a move there and a press, as a mouse brings
// them, so each tap acts on the button it lands on.
TEST_F(ScreenFrameTest, EachTapActsOnTheButtonItLandsOnAfterAnotherStaysActiveFromItsClick)
{
    const struct
    {
        const char* name;
        bool firstByTheKeys;
    } starts[] = {{"the first button tapped", false}, {"the first button activated by the keys", true}};
    for (auto const& start : starts)
    {
        SCOPED_TRACE(start.name);
        Reset();
        SingleColumnScreen screen(10, Point(640, 100));
        PlainButton first;
        PlainButton second;
        int firstClicks = 0;
        int secondClicks = 0;
        first.SetFunction([&firstClicks]() { ++firstClicks; });
        second.SetFunction([&secondClicks]() { ++secondClicks; });
        AddButtons(screen, {&first, &second});
        // The first lies at (540, 100), the second at (540, 160), both 200 x 50.
        const auto tap = [this, &screen](int x, int y)
        {
            Frame(screen, {MotionEvent(x, y), LeftButtonEvent(SDL_MOUSEBUTTONDOWN, x, y)});
            Frame(screen, {LeftButtonEvent(SDL_MOUSEBUTTONUP, x, y)});
        };
        screen.SetState(Element::Focused);
        Frame(screen, {MotionEvent(100, 500)});
        ASSERT_EQ(&first, GetFocusedElementPointer());
        if (start.firstByTheKeys)
        {
            Frame(screen, {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)});
            Frame(screen, {KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)});
        }
        else
        {
            tap(640, 125);
        }
        ASSERT_EQ(1, firstClicks);
        ASSERT_EQ(Element::Active, first.GetState()) << "a clicked button stays active";

        tap(640, 185);
        EXPECT_EQ(1, secondClicks);
        tap(640, 125);
        EXPECT_EQ(2, firstClicks);
        tap(640, 185);
        EXPECT_EQ(2, secondClicks);
    }
}

TEST_F(ScreenTest, ColumnBookkeepingOutOfStepIsReported)
{
    ErrorRecorder errors;
    SingleColumnScreen screen(0, Point(0, 0));
    RecordingElement stray;
    RecordingElement element;
    screen.mLastElement = &stray;
    screen.AddElement(element);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgxInternalError: Expected both first and last to be null at same time.", errors.messages[0]);
}
} // namespace
