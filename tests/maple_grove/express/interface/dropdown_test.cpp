// Dropdowns: opening and closing, the rows under the pointer in the open list, hovering against selecting, up
// and down, and how often the listeners hear of an opening.

#include "interface_test_support.hpp"

#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"
#include "support/test_support.hpp"

namespace
{
using namespace InterfaceTestSupport;
using TestSupport::ErrorRecorder;
using Type = UserEventType;

// At (50, 100), 200 x 30 a row, four items, the second selected; the open list reaches down to y 220.
class TestDropdown : public Dropdown
{
public:
    // Rows are 30 high from y 100, so row = (y − 100) / 30. For example, y 175 gives 75 / 30 = 2,
    // y 145 gives row 1, y 195 gives row 3, and y 220 gives 4, which is no row.
    TestDropdown() : Dropdown({"one", "two", "three", "four"}, 1)
    {
        SetPosition(50, 100);
        SetPixelSize(200, 30);
        // activations counts calls to the plain callback. The tests compare it for opening by key
        // and opening by press.
        SetFunction([this]() { ++activations; });
    }
    // Records every reported index, including reports that repeat the current selection.
    void OnSelectionChange(size_t selectedIndex) override { selectionChanges.push_back(selectedIndex); }

    std::vector<size_t> selectionChanges;
    int activations = 0;
};

class DropdownTest : public InterfaceTest
{
protected:
    // Focuses the dropdown and opens it with Activate. Reports made while opening are cleared, so
    // each test sees only the reports that come after it.
    void Open(TestDropdown& dropdown)
    {
        dropdown.SetState(Element::Focused);
        dropdown.HandleUserEvent(Event(Type::Activate));
        ASSERT_EQ(Element::Active, dropdown.GetState());
        dropdown.selectionChanges.clear();
    }
};

TEST_F(DropdownTest, PressAndReleaseOnARowSelectsItAndCloses)
{
    const struct
    {
        const char* name;
        int releaseY;
        size_t selected;
        Element::State after;
        std::vector<size_t> changes;
    } cases[] = {
        {"row 2", 175, 2, Element::Focused, {2}},           {"row 0 at the top", 101, 0, Element::Focused, {0}},
        {"the selected row", 145, 1, Element::Focused, {}}, {"the list's lower edge", 220, 1, Element::Active, {}},
        {"below the list", 300, 1, Element::Active, {}},
    };
    for (auto const& c : cases)
    {
        Reset();
        TestDropdown dropdown;
        Open(dropdown);
        // The press is always on row 0. The row under the release decides the outcome: releasing
        // on the current row closes without a report, and releasing off the list leaves it open.
        dropdown.HandleUserEvent(Event(Type::PointerPress, 100, 101));
        dropdown.HandleUserEvent(Event(Type::PointerRelease, 100, c.releaseY));
        EXPECT_EQ(c.selected, dropdown.GetSelectedIndex()) << c.name;
        EXPECT_EQ(c.after, dropdown.GetState()) << c.name;
        EXPECT_EQ(c.changes, dropdown.selectionChanges) << c.name;
    }
}

TEST_F(DropdownTest, ReleaseWithoutAPressInTheListSelectsNothing)
{
    TestDropdown dropdown;
    Open(dropdown);
    // No press was made in the list, so a release on row 2 neither selects nor closes.
    dropdown.HandleUserEvent(Event(Type::PointerRelease, 100, 175));
    EXPECT_EQ(1u, dropdown.GetSelectedIndex());
    EXPECT_EQ(Element::Active, dropdown.GetState());
}

TEST_F(DropdownTest, PressOutsideTheOpenListClosesItWithoutChangingTheSelection)
{
    TestDropdown dropdown;
    Open(dropdown);
    // x 400 is right of the box, which spans 50 to 250, so this press is outside the open list.
    dropdown.HandleUserEvent(Event(Type::PointerPress, 400, 150));
    EXPECT_EQ(Element::Focused, dropdown.GetState());
    EXPECT_EQ(1u, dropdown.GetSelectedIndex());
    EXPECT_TRUE(dropdown.selectionChanges.empty());
}

TEST_F(DropdownTest, HoveringMovesTheHighlightAndReportsTheUnchangedSelection)
{
    TestDropdown dropdown;
    Open(dropdown);
    dropdown.HandleUserEvent(Event(Type::PointerMove, 100, 195));
    EXPECT_EQ(3u, dropdown.GetHoveredIndex());
    EXPECT_EQ(1u, dropdown.GetSelectedIndex());
    // Hovering reports the selection index, which is still 1, not the hovered row.
    EXPECT_EQ(std::vector<size_t>{1}, dropdown.selectionChanges);
    dropdown.HandleUserEvent(Event(Type::PointerDrag, 120, 200));
    EXPECT_EQ(std::vector<size_t>{1}, dropdown.selectionChanges) << "the same row again reports nothing";
    dropdown.HandleUserEvent(Event(Type::PointerMove, 400, 400));
    EXPECT_EQ(Element::Active, dropdown.GetState()) << "moving off the open list does not close it";
    EXPECT_EQ(3u, dropdown.GetHoveredIndex());
}

TEST_F(DropdownTest, UpAndDownWhileOpenStopAtTheEnds)
{
    TestDropdown dropdown;
    Open(dropdown);
    // From row 1, the first two Downs reach rows 2 and 3. The third Down is at the last row and
    // reports nothing, and Up goes back to 2.
    for (Type type : {Type::Down, Type::Down, Type::Down, Type::Up})
    {
        dropdown.HandleUserEvent(Event(type));
    }
    EXPECT_EQ((std::vector<size_t>{2, 3, 2}), dropdown.selectionChanges) << "down on the last item changes nothing";
    for (Type type : {Type::Up, Type::Up, Type::Up})
    {
        dropdown.HandleUserEvent(Event(type));
    }
    // Two Ups reach 0, and the third Up is at the first row and reports nothing. The hovered row
    // follows the selection.
    EXPECT_EQ((std::vector<size_t>{2, 3, 2, 1, 0}), dropdown.selectionChanges);
    EXPECT_EQ(0u, dropdown.GetHoveredIndex());

    dropdown.HandleUserEvent(Event(Type::Cancel));
    EXPECT_EQ(Element::Focused, dropdown.GetState());
    EXPECT_EQ(0u, dropdown.GetSelectedIndex()) << "the selection made while open stays";
}

TEST_F(DropdownTest, LoneClosedDropdownTakesUpAndDownWithoutOpening)
{
    TestDropdown dropdown;
    dropdown.SetState(Element::Focused);
    // Down on a focused, closed dropdown with no neighbours changes the selection from 1 to 2. It
    // neither opens the dropdown nor calls its callback.
    dropdown.HandleUserEvent(Event(Type::Down));
    EXPECT_EQ(2u, dropdown.GetSelectedIndex());
    EXPECT_EQ(Element::Focused, dropdown.GetState());
    EXPECT_EQ(0, dropdown.activations);
}

TEST_F(DropdownTest, OpeningByKeyNotifiesTwiceAndByPressOnce)
{
    TestDropdown byKey;
    byKey.SetState(Element::Focused);
    byKey.HandleUserEvent(Event(Type::Activate));
    // Opening by key counts two callback calls, while opening by press below counts one.
    EXPECT_EQ(2, byKey.activations);

    Reset();
    TestDropdown byPress;
    byPress.SetState(Element::Focused);
    byPress.HandleUserEvent(Event(Type::PointerPress, 100, 110));
    EXPECT_EQ(Element::Active, byPress.GetState());
    EXPECT_EQ(1, byPress.activations);
}

TEST_F(DropdownTest, SetSelectedIndexAlwaysReportsAndRefusesOutOfRange)
{
    TestDropdown dropdown;
    // 1 is already selected, yet the change is reported.
    dropdown.SetSelectedIndex(1);
    EXPECT_EQ(std::vector<size_t>{1}, dropdown.selectionChanges);

    ErrorRecorder errors;
    // Four items allow indices 0 to 3, so 4 is refused. The selection stays at 1 and one error is
    // recorded.
    dropdown.SetSelectedIndex(4);
    EXPECT_EQ(1u, dropdown.GetSelectedIndex());
    EXPECT_EQ(std::vector<size_t>{1}, dropdown.selectionChanges);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgxExternalError: Invalid paramater selectedIndex is our of range.", errors.messages[0]);
}

// A dropdown whose selection reports do nothing, for the construction test that needs no
// recording.
class BareDropdown : public Dropdown
{
public:
    using Dropdown::Dropdown;
    void OnSelectionChange(size_t) override {}
};

TEST_F(DropdownTest, ConstructionNeedsTwoItemsAndAnIndexAmongThem)
{
    ErrorRecorder errors;
    // Both constructions are reported, in this order: one item is too few, and index 3 is past the
    // last index, 2.
    BareDropdown single({"only"}, 0);
    BareDropdown outOfRange({"a", "b", "c"}, 3);
    EXPECT_EQ(0u, outOfRange.GetSelectedIndex()) << "an index that can be looked up when the report returns";
    const std::vector<std::string> expected = {
        "mgxError: A dropdown must contain at least two items.",
        "mgxError: The selectedIndex(3) is out of range, expected 0 to 2.",
    };
    EXPECT_EQ(expected, errors.messages);
}

TEST_F(DropdownTest, TriangleShapePointsDown)
{
    TriangleShape triangle(MapleGrove::Graphics::Color(), MapleGrove::Math::Vector2(5.0f, 6.0f), 48.0f);
    ASSERT_EQ(3u, triangle.GetVertices().size());
    // The third vertex lies at half the width across and at the full size below, so the triangle's
    // point is at the bottom.
    EXPECT_FLOAT_EQ(24.0f, triangle.GetVertices()[2].x);
    EXPECT_FLOAT_EQ(48.0f, triangle.GetVertices()[2].y);
    EXPECT_EQ(48, triangle.GetPixelWidth());
    EXPECT_FLOAT_EQ(5.0f, triangle.GetPosition().x);
}

class InspectableSimpleDropdown : public SimpleDropdown
{
public:
    using SimpleDropdown::SimpleDropdown;
    std::string const& ShownText() const { return mText.GetText(); }
    float HoverBoxY() const { return mHoverBox.GetPosition().y; }
};

TEST_F(DropdownTest, SimpleDropdownShowsTheSelectionAndLightsTheHoveredRow)
{
    // After SetPosition, the hover box's y stays index × 30 (2 × 30 = 60), so it is measured from
    // the dropdown itself.
    InspectableSimpleDropdown dropdown({"Low", "Medium", "High"}, 2, 240, 30);
    dropdown.SetPosition(100, 100);
    EXPECT_EQ("High", dropdown.ShownText());
    EXPECT_FLOAT_EQ(60.0f, dropdown.HoverBoxY());

    dropdown.SetState(Element::Focused);
    dropdown.HandleUserEvent(Event(Type::Activate));
    // y 115 is 15 below the top, which is row 0, so the hover box moves to 0 while the text still
    // shows the selection.
    dropdown.HandleUserEvent(Event(Type::PointerMove, 150, 115));
    EXPECT_FLOAT_EQ(0.0f, dropdown.HoverBoxY());
    EXPECT_EQ("High", dropdown.ShownText()) << "hovering does not select";

    // y 145 is row 1. Pressing and releasing there selects Medium, moves the hover box to 30 and
    // closes the dropdown.
    dropdown.HandleUserEvent(Event(Type::PointerPress, 150, 145));
    dropdown.HandleUserEvent(Event(Type::PointerRelease, 150, 145));
    EXPECT_EQ("Medium", dropdown.ShownText());
    EXPECT_FLOAT_EQ(30.0f, dropdown.HoverBoxY());
    EXPECT_EQ(Element::Focused, dropdown.GetState());
}
} // namespace
