// Labels: text that never takes the focus, neither by navigation nor by the pointer.

#include "interface_test_support.hpp"

#include "maple_grove/express/interface/mgx_interface_label.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"

namespace
{
using namespace InterfaceTestSupport;
using Type = UserEventType;

// Derives from InterfaceTest, so each test starts and ends with no focused element and typing off.
class LabelTest : public InterfaceTest
{
};

TEST_F(LabelTest, NeverTakesTheFocusAndKeepsNoSize)
{
    Label label("Volume");
    label.SetPosition(0, 0);
    // With no size ever set the label measures zero by zero, so even the point (1, 1) lies outside
    // it; the pointer move below therefore leaves it idle and the focus empty.
    EXPECT_EQ(Point(0, 0), label.GetPixelSize());
    EXPECT_FALSE(label.ContainsPointer(Point(1, 1)));
    label.HandleUserEvent(Event(Type::PointerMove, 1, 1));
    EXPECT_EQ(Element::Idle, label.GetState());
    EXPECT_EQ(nullptr, GetFocusedElementPointer());
}

TEST_F(LabelTest, ColumnOfButtonsWithALabelBetweenThemSkipsTheLabel)
{
    SingleColumnScreen screen(10, Point(640, 100));
    RecordingElement above(0, 0, 100, 40);
    Label label("Settings");
    RecordingElement below(0, 0, 100, 40);
    ::testing::internal::CaptureStdout();
    // Stdout is captured around these additions so that whatever the label's refused links print
    // stays out of the test's output.
    screen.AddElement(above);
    screen.AddElement(label);
    screen.AddElement(below);
    ::testing::internal::GetCapturedStdout();

    screen.SetState(Element::Focused);
    ASSERT_EQ(&above, GetFocusedElementPointer());
    above.HandleUserEvent(Event(Type::Up));
    EXPECT_EQ(&below, GetFocusedElementPointer()) << "up from the first wraps round to the last";
    // Down from the last wraps to the first, so the label is skipped in both directions and never
    // leaves idle.
    below.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(&above, GetFocusedElementPointer());
    EXPECT_EQ(Element::Idle, label.GetState());
}
} // namespace
