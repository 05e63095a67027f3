// Buttons and checkboxes: activation by the activate event and by a click, where each ends, and what the
// listeners see.

#include "interface_test_support.hpp"

#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"

namespace
{
using namespace InterfaceTestSupport;
using Type = UserEventType;

// At (100, 100) and 80 by 40, the point (140, 120) is inside the button, while (300, 120) and (10,
// 10) are outside. Each activation adds 1 to the counter.
class TestButton : public Button
{
public:
    TestButton()
    {
        SetPosition(100, 100);
        SetPixelSize(80, 40);
        SetFunction([this]() { ++activations; });
    }
    int activations = 0;
};

// The listener records IsChecked at each call, which is the value after the toggle.
class TestCheckbox : public Checkbox
{
public:
    TestCheckbox()
    {
        SetPosition(100, 100);
        SetPixelSize(80, 40);
        SetFunction([this]() { seenValues.push_back(IsChecked()); });
    }
    // Exposes whether the protected checked graphics are shown.
    bool AreCheckedGraphicsVisible() const { return mCheckedGraphics.IsVisible(); }
    std::vector<bool> seenValues;
};

class ButtonTest : public InterfaceTest
{
};

// Activating leaves the button Active. While Active it keeps the focus on Down, and activating
// again counts again. Cancel returns it to Focused, after which Down moves the focus to the linked
// neighbour.
TEST_F(ButtonTest, ActivateKeyLeavesItActiveAndDownWaitsForCancel)
{
    TestButton button;
    TestButton below;
    button.LinkToNeighbor(NavigationDirection::Down, &below);
    button.SetState(Element::Focused);

    button.HandleUserEvent(Event(Type::Activate));
    EXPECT_EQ(Element::Active, button.GetState());
    EXPECT_EQ(1, button.activations);

    button.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(&button, GetFocusedElementPointer()) << "the active button keeps the focus";
    button.HandleUserEvent(Event(Type::Activate));
    EXPECT_EQ(2, button.activations) << "activating again while Active activates again";
    button.HandleUserEvent(Event(Type::Cancel));
    EXPECT_EQ(Element::Focused, button.GetState());
    button.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(&below, GetFocusedElementPointer());
}

// A press inside makes the button Active without activating it. Releasing inside activates once,
// while releasing outside does not, yet in both cases the button stays Active until the pointer
// moves off.
TEST_F(ButtonTest, ClickActivatesOnReleaseInsideOnly)
{
    const struct
    {
        const char* name;
        int releaseX;
        int activations;
        Element::State after;
    } cases[] = {
        {"inside", 140, 1, Element::Active},
        {"outside", 300, 0, Element::Active},
    };
    for (auto const& c : cases)
    {
        Reset();
        TestButton button;
        button.SetState(Element::Focused);
        button.HandleUserEvent(Event(Type::PointerPress, 140, 120));
        EXPECT_EQ(Element::Active, button.GetState()) << c.name;
        EXPECT_EQ(0, button.activations) << "a press alone activates nothing: " << c.name;
        button.HandleUserEvent(Event(Type::PointerRelease, c.releaseX, 120));
        EXPECT_EQ(c.activations, button.activations) << c.name;
        EXPECT_EQ(c.after, button.GetState()) << c.name;
        button.HandleUserEvent(Event(Type::PointerMove, 300, 120));
        EXPECT_EQ(Element::Focused, button.GetState()) << "moving off ends the active state: " << c.name;
    }
}

// A release alone, outside and on a merely Focused button, changes nothing.
TEST_F(ButtonTest, ReleaseOutsideAFocusedButtonDoesNotActivateIt)
{
    TestButton button;
    button.SetState(Element::Focused);
    button.HandleUserEvent(Event(Type::PointerRelease, 10, 10));
    EXPECT_EQ(0, button.activations);
    EXPECT_EQ(Element::Focused, button.GetState());
}

// A new checkbox starts checked. SetChecked changes the value and the graphics without calling the
// function.
TEST_F(ButtonTest, NewCheckboxIsCheckedAndSettingItCallsNoListener)
{
    TestCheckbox checkbox;
    EXPECT_TRUE(checkbox.IsChecked());
    EXPECT_TRUE(checkbox.AreCheckedGraphicsVisible());
    checkbox.SetChecked(false);
    EXPECT_FALSE(checkbox.IsChecked());
    EXPECT_FALSE(checkbox.AreCheckedGraphicsVisible());
    EXPECT_TRUE(checkbox.seenValues.empty());
}

// Either way of activating toggles exactly once. Unlike a Button, the checkbox returns to Focused
// and keeps the focus, and a second round toggles the value back.
TEST_F(ButtonTest, CheckboxTogglesOncePerActivationAndEndsFocused)
{
    const struct
    {
        const char* name;
        std::vector<UserEvent> events;
    } ways[] = {
        {"activate key", {Event(Type::Activate)}},
        {"click", {Event(Type::PointerPress, 140, 120), Event(Type::PointerRelease, 140, 120)}},
    };
    for (auto const& way : ways)
    {
        Reset();
        TestCheckbox checkbox;
        checkbox.SetState(Element::Focused);
        for (UserEvent const& event : way.events)
        {
            checkbox.HandleUserEvent(event);
        }
        EXPECT_EQ(std::vector<bool>{false}, checkbox.seenValues) << "the listener sees the new value: " << way.name;
        EXPECT_FALSE(checkbox.AreCheckedGraphicsVisible()) << way.name;
        EXPECT_EQ(Element::Focused, checkbox.GetState()) << way.name;
        EXPECT_EQ(&checkbox, GetFocusedElementPointer()) << way.name;

        for (UserEvent const& event : way.events)
        {
            checkbox.HandleUserEvent(event);
        }
        EXPECT_EQ((std::vector<bool>{false, true}), checkbox.seenValues) << way.name;
    }
}

// The release arrives while the button is Active from the activate event and counts as the second
// activation. Each activation prints one "Button pressed" line naming the label.
TEST_F(ButtonTest, SimpleButtonLogsEachPressAndActivatesLikeAnyButton)
{
    SimpleButton button("Start Race", 200, 50);
    int activations = 0;
    button.SetFunction([&]() { ++activations; });
    EXPECT_EQ(Point(200, 50), button.GetPixelSize());
    button.SetState(Element::Focused);

    ::testing::internal::CaptureStdout();
    button.HandleUserEvent(Event(Type::Activate));
    button.HandleUserEvent(Event(Type::PointerRelease, 100, 25));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("Button pressed: Start Race\nButton pressed: Start Race\n", log);
    EXPECT_EQ(2, activations);
    EXPECT_EQ(Element::Active, button.GetState());
}

TEST_F(ButtonTest, SimpleCheckboxStartsCheckedAndToggles)
{
    // Activation toggles the checkbox from checked to unchecked and ends it Focused.
    SimpleCheckbox checkbox("Shadows", 300, 40);
    EXPECT_TRUE(checkbox.IsChecked());
    checkbox.SetState(Element::Focused);
    checkbox.HandleUserEvent(Event(Type::Activate));
    EXPECT_FALSE(checkbox.IsChecked());
    EXPECT_EQ(Element::Focused, checkbox.GetState());
}
} // namespace
