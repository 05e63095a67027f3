// Sliders: the value from the pointer, clamping, steps with left and right, and which events a slider takes in
// each state.

#include "interface_test_support.hpp"

#include "maple_grove/express/interface/mgx_interface_slider.hpp"

namespace
{
using namespace InterfaceTestSupport;
using Type = UserEventType;

// At (100, 50), 200 x 40.
class TestSlider : public Slider
{
public:
    TestSlider()
    {
        SetPosition(100, 50);
        SetPixelSize(200, 40);
        SetFunction([this]() { values.push_back(GetValue()); });
    }
    float KnobX() const { return mSliderGraphics.GetPosition().x; }
    std::vector<float> values;
};

class SliderTest : public InterfaceTest
{
};

TEST_F(SliderTest, SetValueClampsAndMovesTheKnob)
{
    TestSlider slider;
    EXPECT_FLOAT_EQ(1.0f, slider.GetValue()) << "a new slider starts full";
    const struct
    {
        float set, value, knob;
    } cases[] = {{1.7f, 1.0f, 200.0f}, {-0.2f, 0.0f, 0.0f}, {0.25f, 0.25f, 50.0f}, {NAN, 0.0f, 0.0f}};
    for (auto const& c : cases)
    {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(c.value, slider.GetValue()) << c.set;
        EXPECT_FLOAT_EQ(c.knob, slider.KnobX()) << c.set;
    }
    EXPECT_TRUE(slider.values.empty());
}

TEST_F(SliderTest, PressSetsTheValueAndDraggingOutsideIsIgnored)
{
    TestSlider slider;
    slider.SetState(Element::Focused);
    slider.HandleUserEvent(Event(Type::PointerPress, 150, 70));
    EXPECT_FLOAT_EQ(0.25f, slider.GetValue());
    EXPECT_EQ(std::vector<float>{0.25f}, slider.values);
    EXPECT_EQ(Element::Active, slider.GetState());

    slider.HandleUserEvent(Event(Type::PointerDrag, 350, 70));
    EXPECT_FLOAT_EQ(0.25f, slider.GetValue());
    EXPECT_EQ(1u, slider.values.size());
    slider.HandleUserEvent(Event(Type::PointerDrag, 250, 70));
    EXPECT_EQ((std::vector<float>{0.25f, 0.75f}), slider.values) << "every drag step inside notifies";

    slider.HandleUserEvent(Event(Type::PointerPress, 350, 70));
    EXPECT_EQ(Element::Active, slider.GetState()) << "a press outside does not reach the state machine";
}

TEST_F(SliderTest, StepsClampAtTheEnds)
{
    TestSlider slider;
    slider.SetValue(0.98f);
    slider.SetState(Element::Active);
    slider.HandleUserEvent(Event(Type::Right));
    EXPECT_FLOAT_EQ(1.0f, slider.GetValue());
    slider.SetValue(0.03f);
    slider.HandleUserEvent(Event(Type::Left));
    EXPECT_FLOAT_EQ(0.0f, slider.GetValue());
    slider.HandleUserEvent(Event(Type::Right));
    EXPECT_FLOAT_EQ(0.05f, slider.GetValue());
    EXPECT_TRUE(slider.values.empty()) << "steps call no listener";
}

TEST_F(SliderTest, FocusedSliderInAColumnStepsWithoutBecomingActive)
{
    TestSlider above;
    TestSlider slider;
    TestSlider below;
    above.LinkToNeighbor(NavigationDirection::Down, &slider);
    slider.LinkToNeighbor(NavigationDirection::Down, &below);
    slider.SetValue(0.5f);
    slider.SetState(Element::Focused);

    slider.HandleUserEvent(Event(Type::Right));
    slider.HandleUserEvent(Event(Type::Right));
    EXPECT_FLOAT_EQ(0.6f, slider.GetValue());
    EXPECT_EQ(Element::Focused, slider.GetState());
    slider.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(&below, GetFocusedElementPointer());
}

TEST_F(SliderTest, ActiveSliderIgnoresUpDownAndReleaseAndLeavesOnMoveOutActivateOrCancel)
{
    for (Type leaving : {Type::PointerMove, Type::Activate, Type::Cancel})
    {
        Reset();
        TestSlider above;
        TestSlider slider;
        above.LinkToNeighbor(NavigationDirection::Down, &slider);
        slider.SetState(Element::Focused);
        slider.HandleUserEvent(Event(Type::PointerPress, 200, 70));
        ASSERT_EQ(Element::Active, slider.GetState());
        for (Type ignored : {Type::Up, Type::Down, Type::PointerRelease})
        {
            slider.HandleUserEvent(Event(ignored, 200, 70));
            EXPECT_EQ(Element::Active, slider.GetState()) << static_cast<int>(ignored);
        }
        EXPECT_EQ(&slider, GetFocusedElementPointer());
        slider.HandleUserEvent(Event(leaving, 500, 500));
        EXPECT_EQ(Element::Focused, slider.GetState()) << static_cast<int>(leaving);
    }
}

TEST_F(SliderTest, SimpleSliderStartsEmpty)
{
    SimpleSlider slider(200, 40);
    EXPECT_FLOAT_EQ(0.0f, slider.GetValue());
    EXPECT_EQ(Point(200, 40), slider.GetPixelSize());
}
} // namespace
