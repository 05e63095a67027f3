/*
 * Tests MultiColumnScreen, which places each label left of a vertical divide and one or two
 * controls right of it, row below row, and links the controls for keyboard navigation. The
 * elements are fixed-size fixtures. Positions are checked as numbers derived from the spacing, and
 * navigation is checked through FindNextElementInDirection. Tests that give focus clear it before
 * their local elements are destroyed.
 */
#include "user_interface/multi_column_screen.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

namespace
{
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::NavigationDirection;
using MapleGroveExpress::Interface::Unstable::Point;

// An element with only a pixel size, which is all the screen needs to lay it out and link it.
struct SizedElement : Element
{
    SizedElement(MapleGrove::uint16 width, MapleGrove::uint16 height) { SetPixelSize(width, height); }
};

// Returns the element's neighbour in the direction, or nullptr where no link was made, as the
// cases below expect.
Element* Next(Element& element, NavigationDirection direction)
{
    return element.FindNextElementInDirection(direction, false);
}

TEST(MultiColumnScreenTest, RowsSitEitherSideOfTheDivideBelowTheTallerElement)
{
    // Spacing 20, divide at x 500, first row at y 100.
    MultiColumnScreen screen(20, Point(500, 100));
    SizedElement label(200, 40);
    SizedElement control(150, 60);
    SizedElement secondLabel(80, 30);
    SizedElement toggle(100, 30);
    SizedElement extra(50, 90);
    screen.AddElement(label, control);
    screen.AddElement(secondLabel, toggle, extra);

    // Label 200 wide: 500 - 10 - 200 = 290.
    EXPECT_EQ(Point(290, 100), label.GetPosition()) << "labels end half the spacing left of the divide";
    EXPECT_EQ(Point(510, 100), control.GetPosition()) << "controls start half the spacing right of it";
    // The first row is max(40, 60) = 60 high, so the second starts at 100 + 60 + 20 = 180, and its
    // 80-wide label sits at 500 - 10 - 80 = 410.
    EXPECT_EQ(Point(410, 180), secondLabel.GetPosition()) << "the row below the taller element, spacing apart";
    EXPECT_EQ(Point(510, 180), toggle.GetPosition());
    // 510 + 100 (toggle width) + 10 = 620.
    EXPECT_EQ(Point(620, 180), extra.GetPosition()) << "the second control right of the first, half spacing apart";
    // mColumnPosition.y is where a next row would start: 180 + 90 (extra, the tallest) + 20 = 290.
    EXPECT_EQ(290, screen.mColumnPosition.y) << "a three-column row is as high as its tallest element";
}

TEST(MultiColumnScreenTest, ControlsFormARingAndSecondControlsAreReachedSideways)
{
    MultiColumnScreen screen(20, Point(500, 100));
    SizedElement labelA(10, 10), a(10, 10), labelB(10, 10), b(10, 10), labelC(10, 10), c(10, 10), cSecond(10, 10);
    screen.AddElement(labelA, a);
    screen.AddElement(labelB, b);
    screen.AddElement(labelC, c, cSecond);

    // Down from the last row's control wraps to the first, and Up from the first wraps to the
    // last. Only a row's first control is in the vertical ring, and labels get no links.
    const struct
    {
        Element* from;
        NavigationDirection direction;
        Element* to;
    } cases[] = {
        {&a, NavigationDirection::Down, &b},
        {&b, NavigationDirection::Down, &c},
        {&c, NavigationDirection::Down, &a},
        {&a, NavigationDirection::Up, &c},
        {&c, NavigationDirection::Up, &b},
        {&c, NavigationDirection::Right, &cSecond},
        {&cSecond, NavigationDirection::Left, &c},
        {&cSecond, NavigationDirection::Down, nullptr},
        {&labelA, NavigationDirection::Down, nullptr},
    };
    for (auto const& entry : cases)
    {
        EXPECT_EQ(entry.to, Next(*entry.from, entry.direction));
    }
}

TEST(MultiColumnScreenTest, ASingleRowLinksToNothingAndFocusGoesToTheFirstControl)
{
    MultiColumnScreen screen(20, Point(500, 100));
    SizedElement label(10, 10), control(10, 10);
    screen.AddElement(label, control);
    // A single row makes no ring: its control is not linked to itself.
    EXPECT_EQ(nullptr, Next(control, NavigationDirection::Down));
    EXPECT_EQ(nullptr, Next(control, NavigationDirection::Up));

    // Focusing the screen hands the focus to its first control and leaves the screen idle.
    screen.SetState(Element::Focused);
    EXPECT_EQ(Element::Idle, screen.GetState());
    EXPECT_EQ(Element::Focused, control.GetState());
    // Clears the focus so it does not refer to this test's locals once they go out of scope.
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);

    MultiColumnScreen empty(20, Point(500, 100));
    empty.SetState(Element::Focused);
    EXPECT_EQ(Element::Focused, empty.GetState()) << "with no controls the screen keeps the focus";
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
}

TEST(MultiColumnScreenTest, AHalfBuiltChainIsReported)
{
    MultiColumnScreen screen(20, Point(500, 100));
    SizedElement control(10, 10), other(10, 10);
    // Sets a last element without the links that adding it would make, so the chain does not
    // match.
    screen.mLastElement = &control;
    // Turns the error that CreateLinks reports into an exception EXPECT_THROW can see.
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_THROW(screen.CreateLinks(other), std::exception);
}
} // namespace
