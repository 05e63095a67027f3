// The element state machine: the transitions of one element for every kind of event, navigation along links
// past unavailable elements, linking, listeners and the vocabulary's reports.

#include "interface_test_support.hpp"

#include "support/test_support.hpp"

#include <memory>

namespace
{
using namespace InterfaceTestSupport;
using TestSupport::ErrorRecorder;
using Type = UserEventType;

constexpr int kInside = 30;   // inside the element at (10, 10) of size 50 x 30
constexpr int kOutside = 200; // outside it

// One row of the transition table: starting state, event, whether the event is inside the element,
// whether another element is focused and Active, the resulting state, the callback count, the
// events handed to the active handler, and whether the element holds the focus afterwards.
struct TransitionCase
{
    const char* name;
    Element::State from;
    Type event;
    bool inside;
    bool otherFocusedAndActive;
    Element::State to;
    int activations;
    std::vector<Type> toActiveHandler;
    bool endsFocused;
};

class ElementTransitionTest : public InterfaceTest, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(ElementTransitionTest, LoneElementMovesAsTheTableSays)
{
    const TransitionCase& c = GetParam();
    RecordingElement element(10, 10, 50, 30);
    // A second element holds the focus, and is made Active for the rows that check whether
    // hovering may take the focus from an active element.
    RecordingElement other;
    other.SetState(Element::Focused);
    if (c.otherFocusedAndActive)
    {
        other.SetState(Element::Active);
    }
    element.SetState(c.from);
    // Counting starts only after the starting state is set, so only activations caused by the
    // event are counted.
    element.activations = 0;

    // Both coordinates use the same value: (30, 30) lies inside the element spanning 10..60 by
    // 10..40, and (200, 200) lies outside it.
    const int at = c.inside ? kInside : kOutside;
    element.HandleUserEvent(Event(c.event, at, at));

    EXPECT_EQ(c.to, element.GetState());
    EXPECT_EQ(c.activations, element.activations);
    EXPECT_EQ(c.toActiveHandler, element.activeEvents);
    EXPECT_EQ(c.endsFocused, GetFocusedElementPointer() == &element);
    if (c.endsFocused)
    {
        EXPECT_EQ(Element::Idle, other.GetState()) << "taking the focus leaves the previous element idle";
    }
}

// Worth noting in the table: a release anywhere takes the focus for an Idle element, while a press
// inside makes it Active without taking the focus. Focused Activate is the only row with an
// activation, and Active events inside the element go to its handler.
const TransitionCase kTransitions[] = {
    {"IdleHoverTakesFocus", Element::Idle, Type::PointerMove, true, false, Element::Focused, 0, {}, true},
    {"IdleHoverWhileOtherIsActive", Element::Idle, Type::PointerMove, true, true, Element::Idle, 0, {}, false},
    {"IdleMoveOutside", Element::Idle, Type::PointerMove, false, false, Element::Idle, 0, {}, false},
    {"IdlePressInside", Element::Idle, Type::PointerPress, true, false, Element::Active, 0, {}, false},
    {"IdlePressOutside", Element::Idle, Type::PointerPress, false, false, Element::Idle, 0, {}, false},
    {"IdleReleaseAnywhere", Element::Idle, Type::PointerRelease, false, false, Element::Focused, 0, {}, true},
    {"IdleIgnoresActivate", Element::Idle, Type::Activate, true, false, Element::Idle, 0, {}, false},
    {"FocusedPressInside", Element::Focused, Type::PointerPress, true, false, Element::Active, 0, {}, true},
    {"FocusedActivate", Element::Focused, Type::Activate, false, false, Element::Active, 1, {}, true},
    {"FocusedLoneLeft", Element::Focused, Type::Left, false, false, Element::Focused, 0, {Type::Left}, true},
    {"FocusedLoneDown", Element::Focused, Type::Down, false, false, Element::Focused, 0, {Type::Down}, true},
    {"FocusedCancel", Element::Focused, Type::Cancel, false, false, Element::Focused, 0, {}, true},
    {"ActiveActivate", Element::Active, Type::Activate, false, false, Element::Focused, 0, {}, true},
    {"ActiveCancel", Element::Active, Type::Cancel, false, false, Element::Focused, 0, {}, true},
    {"ActivePressOutside", Element::Active, Type::PointerPress, false, false, Element::Focused, 0, {}, true},
    {"ActiveMoveOutside", Element::Active, Type::PointerMove, false, false, Element::Focused, 0, {}, true},
    {"ActiveMoveInside",
     Element::Active,
     Type::PointerMove,
     true,
     false,
     Element::Active,
     0,
     {Type::PointerMove},
     false},
    {"ActiveDown", Element::Active, Type::Down, false, false, Element::Active, 0, {Type::Down}, false},
    {"ActiveRelease",
     Element::Active,
     Type::PointerRelease,
     true,
     false,
     Element::Active,
     0,
     {Type::PointerRelease},
     false},
    {"ActiveText", Element::Active, Type::TextTyped, false, false, Element::Active, 0, {Type::TextTyped}, false},
    {"HiddenIgnoresRelease", Element::Hidden, Type::PointerRelease, true, false, Element::Hidden, 0, {}, false},
    {"DisabledIgnoresHover", Element::Disabled, Type::PointerMove, true, false, Element::Disabled, 0, {}, false},
    {"DisabledIgnoresActivate", Element::Disabled, Type::Activate, true, false, Element::Disabled, 0, {}, false},
};

// Each instance is named after its row's name.
INSTANTIATE_TEST_SUITE_P(Table, ElementTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](auto const& info) { return std::string(info.param.name); });

class ElementTest : public InterfaceTest
{
};

TEST_F(ElementTest, PointerOnAnEdgeIsOutside)
{
    // The element spans x 10 to 60 and y 20 to 50. Points on any of the four edges are outside,
    // and points one pixel in are inside.
    RecordingElement element(10, 20, 50, 30);
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {
        {11, 21, true}, {59, 49, true}, {10, 30, false}, {30, 20, false}, {60, 30, false}, {30, 50, false},
    };
    for (auto const& c : cases)
    {
        EXPECT_EQ(c.inside, element.ContainsPointer(Point(c.x, c.y))) << c.x << ", " << c.y;
    }
    RecordingElement empty(10, 20, 0, 0);
    EXPECT_FALSE(empty.ContainsPointer(Point(10, 20)));
    // At the end of the 16-bit space the far edge must not wrap round to the left.
    RecordingElement farRight(65500, 0, 100, 100);
    // The far edge is 65500 + 100 = 65600. Wrapped to 16 bits it would become 64, and then 65530
    // would test as outside.
    EXPECT_TRUE(farRight.ContainsPointer(Point(65530, 50)));
}

TEST_F(ElementTest, NavigationSkipsUnavailableElementsAlongTheChain)
{
    RecordingElement a;
    RecordingElement b;
    RecordingElement c;
    a.LinkToNeighbor(NavigationDirection::Down, &b);
    b.LinkToNeighbor(NavigationDirection::Down, &c);
    b.SetState(Element::Disabled);
    a.SetState(Element::Focused);

    // Down from a passes over the disabled b to c. a becomes Idle and c takes the focus.
    a.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(Element::Idle, a.GetState());
    EXPECT_EQ(Element::Disabled, b.GetState());
    EXPECT_EQ(Element::Focused, c.GetState());
    EXPECT_EQ(&c, GetFocusedElementPointer());

    // Back up: b is skipped the other way too.
    c.HandleUserEvent(Event(Type::Up));
    EXPECT_EQ(&a, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, c.GetState());
}

TEST_F(ElementTest, ChainOfOnlyUnavailableElementsChangesNothing)
{
    RecordingElement a;
    RecordingElement b;
    RecordingElement c;
    a.LinkToNeighbor(NavigationDirection::Down, &b);
    b.LinkToNeighbor(NavigationDirection::Down, &c);
    b.SetState(Element::Disabled);
    c.SetState(Element::Hidden);
    a.SetState(Element::Focused);
    const int changes = a.stateChanges;

    // Every element down the chain is disabled or hidden, so a stays Focused and no state change
    // is announced.
    a.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(Element::Focused, a.GetState());
    EXPECT_EQ(changes, a.stateChanges);
    EXPECT_TRUE(a.activeEvents.empty()) << "a neighbour exists, so the event is not the widget's own";
}

TEST_F(ElementTest, RingOfUnavailableElementsEndsTheSearch)
{
    RecordingElement a;
    RecordingElement b;
    RecordingElement c;
    a.LinkToNeighbor(NavigationDirection::Down, &b);
    b.LinkToNeighbor(NavigationDirection::Down, &c);
    c.LinkToNeighbor(NavigationDirection::Down, &b);
    b.SetState(Element::Disabled);
    c.SetState(Element::Disabled);
    a.SetState(Element::Focused);

    // With true, the search skips unavailable elements, and around the b–c ring it finds none and
    // stops with nullptr. With false, it returns the direct neighbour b.
    EXPECT_EQ(nullptr, a.FindNextElementInDirection(NavigationDirection::Down, true));
    EXPECT_EQ(&b, a.FindNextElementInDirection(NavigationDirection::Down, false));
    a.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(&a, GetFocusedElementPointer());
}

TEST_F(ElementTest, NeighbourOnOneSideOfTheAxisKeepsTheOtherDirectionFromTheWidget)
{
    RecordingElement a;
    RecordingElement right;
    a.LinkToNeighbor(NavigationDirection::Right, &right);
    a.SetState(Element::Focused);

    // Left has no neighbour but Right does, so Left is neither a move nor handed to the widget.
    a.HandleUserEvent(Event(Type::Left));
    EXPECT_TRUE(a.activeEvents.empty());
    EXPECT_EQ(&a, GetFocusedElementPointer());

    // Up has no neighbour on its axis, so it is the widget's own.
    a.HandleUserEvent(Event(Type::Up));
    EXPECT_EQ(std::vector<Type>{Type::Up}, a.activeEvents);
}

TEST_F(ElementTest, LinkingSetsTheBackLinkOnlyWhenThereIsNone)
{
    RecordingElement a;
    RecordingElement b;
    RecordingElement c;
    // Linking c down to b first gives b its up link to c. a's later link down to b then leaves
    // that up link alone.
    c.LinkToNeighbor(NavigationDirection::Down, &b);
    a.LinkToNeighbor(NavigationDirection::Down, &b);
    EXPECT_EQ(&b, a.FindNextElementInDirection(NavigationDirection::Down, false));
    EXPECT_EQ(&c, b.FindNextElementInDirection(NavigationDirection::Up, false)) << "the existing back link stays";

    RecordingElement d;
    d.LinkToNeighbor(NavigationDirection::Left, &a);
    // Linking d left to a also gives a its right link to d.
    EXPECT_EQ(&d, a.FindNextElementInDirection(NavigationDirection::Right, false));
    // Linking to nullptr clears d's left link.
    d.LinkToNeighbor(NavigationDirection::Left, nullptr);
    EXPECT_EQ(nullptr, d.FindNextElementInDirection(NavigationDirection::Left, false));
}

class Unlinkable : public RecordingElement
{
public:
    bool CanLinkWithNeighbor(NavigationDirection const&) const override { return false; }
};

TEST_F(ElementTest, RefusedLinkLogsAWarningAndChangesNothing)
{
    RecordingElement a;
    Unlinkable label;
    ::testing::internal::CaptureStdout();
    // Both links are refused, and each warning names its direction by index: Right is 3, Up is 0,
    // as in the vocabulary test below.
    a.LinkToNeighbor(NavigationDirection::Right, &label);
    label.LinkToNeighbor(NavigationDirection::Up, &a);
    const std::string log = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ("mgxWarning: Attempting to link neighbor in direction(3) - cannot perform link.\n"
              "mgxWarning: Attempting to link neighbor in direction(0) - cannot perform link.\n",
              log);
    EXPECT_EQ(nullptr, a.FindNextElementInDirection(NavigationDirection::Right, false));
    EXPECT_EQ(nullptr, label.FindNextElementInDirection(NavigationDirection::Up, false));
}

TEST_F(ElementTest, FocusPassesFromElementToElement)
{
    RecordingElement a;
    RecordingElement b;
    a.SetState(Element::Focused);
    const int changes = a.stateChanges;
    // Setting Focused again on the element that already has it changes nothing.
    a.SetState(Element::Focused);
    EXPECT_EQ(changes, a.stateChanges) << "setting the current state announces nothing";

    // Only one element is focused at a time: b taking the focus drops a to Idle.
    b.SetState(Element::Focused);
    EXPECT_EQ(Element::Idle, a.GetState());
    EXPECT_EQ(&b, &GetMutableFocusedElement());

    // Clearing the focus drops the focused element to Idle.
    SetFocusedElement(nullptr);
    EXPECT_EQ(Element::Idle, b.GetState());
    EXPECT_EQ(nullptr, GetFocusedElementPointer());

    // Handing the focus over does not change the new element's own state.
    SetFocusedElement(&a);
    EXPECT_EQ(Element::Idle, a.GetState());
    EXPECT_EQ(&a, &GetFocusedElement());
}

TEST_F(ElementTest, DestroyingTheFocusedElementLeavesNothingFocused)
{
    RecordingElement other;
    {
        // When the focused element is destroyed, the focus is cleared rather than left pointing at
        // it.
        RecordingElement focused;
        focused.SetState(Element::Focused);
    }
    EXPECT_EQ(nullptr, GetFocusedElementPointer());
    other.SetState(Element::Focused);
    EXPECT_EQ(&other, GetFocusedElementPointer()) << "taking the focus afterwards touches nothing freed";
}

TEST_F(ElementTest, PressActivatesNobodyAndTheReleaseIsTheWidgets)
{
    RecordingElement element(0, 0, 100, 100);
    element.SetState(Element::Focused);
    // A press changes the state to Active without calling any listener.
    element.HandleUserEvent(Event(Type::PointerPress, 50, 50));
    EXPECT_EQ(Element::Active, element.GetState());
    EXPECT_EQ(0, element.activations);

    // While Active the release goes to the widget (a button activates on it); the element stays Active until
    // the pointer leaves it.
    element.HandleUserEvent(Event(Type::PointerRelease, 50, 50));
    EXPECT_EQ(Element::Active, element.GetState());
    EXPECT_EQ(std::vector<Type>{Type::PointerRelease}, element.activeEvents);
    element.HandleUserEvent(Event(Type::PointerMove, 150, 50));
    EXPECT_EQ(Element::Focused, element.GetState());
    EXPECT_EQ(0, element.activations);
}

TEST_F(ElementTest, HoverWithNothingFocusedTakesTheFocusWithoutAReport)
{
    ErrorRecorder errors;
    RecordingElement element(0, 0, 100, 100);
    // With nothing focused, hovering takes the focus without the unset-focus report that
    // GetFocusedElement gives in the vocabulary test.
    element.HandleUserEvent(Event(Type::PointerMove, 50, 50));
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(&element, GetFocusedElementPointer());
}

// Records each interface event together with the element handle it came with.
class RecordingHandler : public InterfaceHandlerInterface
{
public:
    void OnHandleInterfaceEvent(InterfaceEvent const& event, unsigned const& elementHandle) override
    {
        calls.push_back(std::make_pair(event, elementHandle));
    }
    std::vector<std::pair<InterfaceEvent, unsigned>> calls;
};

TEST_F(ElementTest, ActivationCallsEveryListenerEachTimeButAnnouncesTheStateOnce)
{
    Element element;
    RecordingHandler handler;
    std::vector<unsigned> functionCalls;
    int callbacks = 0;
    element.SetHandler(&handler, 7);
    element.SetFunction([&](unsigned handle) { functionCalls.push_back(handle); }, 7);
    element.SetFunction([&]() { ++callbacks; });

    // Each of the two activations reaches the handler, the handle function (with 7) and the plain
    // callback. The state stays Active after both.
    element.OnActivate();
    element.OnActivate();
    EXPECT_EQ(Element::Active, element.GetState());
    ASSERT_EQ(2u, handler.calls.size());
    EXPECT_EQ(InterfaceEvent::Activated, handler.calls[0].first);
    EXPECT_EQ(7u, handler.calls[0].second);
    EXPECT_EQ((std::vector<unsigned>{7, 7}), functionCalls);
    EXPECT_EQ(2, callbacks);

    RecordingElement recording;
    recording.OnActivate();
    const int changes = recording.stateChanges;
    // A second activation while already Active counts as an activation but announces no state
    // change.
    recording.OnActivate();
    EXPECT_EQ(changes, recording.stateChanges);
    EXPECT_EQ(2, recording.activations);
}

TEST_F(ElementTest, SettingAListenerTwiceOrWithAnotherHandleIsReported)
{
    ErrorRecorder errors;
    RecordingHandler handler;
    Element element;
    // The handle function is set with handle 5, so the later handler set with 7 reports a
    // mismatch. That handler is still kept, since setting it again reports it as already set.
    element.SetFunction([](unsigned) {}, 5);
    element.SetFunction([](unsigned) {}, 5);
    element.SetHandler(&handler, 7);
    element.SetFunction([]() {});
    element.SetFunction([]() {});
    element.SetHandler(&handler, 7);

    const std::vector<std::string> expected = {
        "mgxError: ?? The FunctionHandler has already been set on this Element.",
        "mgxError: Expected elementHandle 7 to match previous elementHandle: 5.",
        "mgxError: ?? The FunctionCallback has already been set on this Element.",
        "mgxError: ?? The InterfaceHandler has already been set on this Element.",
    };
    EXPECT_EQ(expected, errors.messages);
}

TEST_F(ElementTest, EachStateShowsOnlyItsGraphicsAndHiddenShowsNothing)
{
    RecordingElement element;
    EXPECT_TRUE(element.IsStateListVisible(Element::Idle));
    // In each state, only that state's graphics list is visible, and the element is drawn in every
    // state except Hidden.
    for (Element::State state : {Element::Hidden, Element::Disabled, Element::Idle, Element::Focused, Element::Active})
    {
        element.SetState(state);
        for (Element::State list :
             {Element::Hidden, Element::Disabled, Element::Idle, Element::Focused, Element::Active})
        {
            EXPECT_EQ(list == state, element.IsStateListVisible(list)) << state << " " << list;
        }
        EXPECT_EQ(state != Element::Hidden, element.IsDrawn()) << state;
    }
}

TEST_F(ElementTest, PositionReadsBackAndANegativeOneIsReported)
{
    RecordingElement element(640, 100);
    EXPECT_EQ(Point(640, 100), element.GetPosition());

    ErrorRecorder errors;
    // Moving to x −5 leaves a position that cannot be read back as unsigned. The move and the read
    // together give exactly one casting report.
    element.MoveGraphicsTo(-5.0f, 3.0f);
    element.GetPosition();
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgCastingError: Signed value is less than 0 going to unsigned-value.", errors.messages[0]);
}

TEST_F(ElementTest, VocabularyReportsInvalidDirectionsAndAMissingFocus)
{
    const struct
    {
        NavigationDirection direction;
        size_t index;
        NavigationDirection opposite;
    } directions[] = {
        {NavigationDirection::Up, 0, NavigationDirection::Down},
        {NavigationDirection::Down, 1, NavigationDirection::Up},
        {NavigationDirection::Left, 2, NavigationDirection::Right},
        {NavigationDirection::Right, 3, NavigationDirection::Left},
    };
    for (auto const& d : directions)
    {
        // Up, Down, Left and Right map to indices 0 to 3 and back. The user event types with those
        // same values navigate in those directions.
        EXPECT_EQ(d.index, DirectionToIndex(d.direction));
        EXPECT_EQ(d.direction, DirectionFromIndex(d.index));
        EXPECT_EQ(d.opposite, OppositeDirection(d.direction));
        EXPECT_TRUE(Event(static_cast<Type>(d.index)).IsNavigating(d.direction));
        EXPECT_FALSE(Event(Type::Activate).IsNavigating(d.direction));
    }

    ErrorRecorder errors;
    // 9 is outside the four directions. The index comes back as 4, and lookups fall back to Up.
    // Each failing call records one error, in the order listed below.
    const auto invalid = static_cast<NavigationDirection>(9);
    EXPECT_EQ(4u, DirectionToIndex(invalid));
    EXPECT_EQ(NavigationDirection::Up, DirectionFromIndex(4));
    EXPECT_EQ(NavigationDirection::Up, OppositeDirection(invalid));
    EXPECT_FALSE(Event(static_cast<Type>(9)).IsNavigating(invalid));
    // With nothing focused, GetFocusedElement records a report and then throws std::logic_error.
    EXPECT_THROW(GetFocusedElement(), std::logic_error);
    const std::vector<std::string> expected = {
        "mgxError: Invalid/unhandled direction!",
        "mgxError: Invalid/unhandled direction index, must be <= 3.",
        "mgxError: Unhandled case for direction.",
        "mgxError: theFocusedElement is currently unset.",
    };
    EXPECT_EQ(expected, errors.messages);
}
} // namespace
