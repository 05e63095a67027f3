/*
 * Holds a list of items with a selected index and a hovered index. While closed it acts as one
 * row; while Active it opens a list of mItemCount rows below its position, which pointer events
 * and Up/Down pick from. Every change of selection or hover calls OnSelectionChange, which
 * SimpleDropdown uses to rebuild its Active graphics. mIsTestingList changes what ContainsPointer
 * measures: the open list during those checks, and any point while Active otherwise. TriangleShape
 * is the arrow drawn on the closed box.
 */
#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"

#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Graphics::BoxShape;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::Text;
using MapleGrove::Math::Vector2;

namespace
{
std::string ItemOrNothing(std::vector<std::string> const& items, size_t index)
{
    // An index past the end gives an empty label: with no items, index 0 yields an empty string.
    return index < items.size() ? items[index] : std::string();
}

// Text placed with its left end 10 pixels in and its middle at y.
void PlaceItemText(Text& text, float y)
{
    text.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, Vector2(0.0f, 0.0f));
    text.SetPosition(10.0f, y);
}
} // namespace

Dropdown::Dropdown(std::vector<std::string> items, size_t selectedIndex)
    : mItems(std::move(items)), mSelectedIndex(selectedIndex), mHoveredIndex(selectedIndex), mItemCount(mItems.size()),
      mIsPressed(false), mIsTestingList(false)
{
    // With fewer than two items the selected index is neither checked nor reset.
    if (mItemCount < 2)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: A dropdown must contain at least two items.");
    }
    else if (selectedIndex >= mItemCount)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: The selectedIndex(%d) is out of range, expected 0 to %d.",
                     static_cast<int>(selectedIndex), static_cast<int>(mItemCount) - 1);
        // When the report returns, keep an index that derived classes can look up.
        mSelectedIndex = 0;
        mHoveredIndex = 0;
    }
}

Dropdown::~Dropdown() = default;

void Dropdown::SetSelectedIndex(size_t selectedIndex)
{
    if (selectedIndex >= mItemCount)
    {
        TriggerError(__FILE__, __LINE__, "mgxExternalError: Invalid paramater selectedIndex is our of range.");
        return;
    }
    // A selection made from code also moves the hover and notifies, even when the index is
    // unchanged.
    mSelectedIndex = selectedIndex;
    mHoveredIndex = selectedIndex;
    OnSelectionChange(selectedIndex);
}

void Dropdown::OnActivate()
{
    Element::OnActivate();
    // Clears any press recorded in an earlier open list, so it does not count for this one.
    mIsPressed = false;
}

bool Dropdown::ContainsPointer(Point const& pointer) const
{
    if (mState != Active)
    {
        return Element::ContainsPointer(pointer);
    }
    if (!mIsTestingList)
    {
        // While Active, checks made outside the list test treat every pointer as inside the open
        // dropdown.
        return true;
    }
    const Point position = GetPosition();
    // 64-bit: a tall list of many rows must not wrap round to the top.
    const MapleGrove::int64 right = MapleGrove::int64(position.x) + mPixelSize.x;
    const MapleGrove::int64 bottom = MapleGrove::int64(position.y) + MapleGrove::int64(mPixelSize.y) * mItemCount;
    // The comparisons are strict, so edge pixels do not count. At y 200 with rows 30 high and 4
    // items, bottom is 320 and y 201 to 319 qualify.
    return position.x < pointer.x && pointer.x < right && position.y < pointer.y && pointer.y < bottom;
}

void Dropdown::OnStateChange(State const& state)
{
    if (state == Active)
    {
        // The state already is Active, so this only calls the listeners.
        Element::OnActivate();
    }
    Element::OnStateChange(state);
}

void Dropdown::OnHandleActiveUserEvent(UserEvent const& event)
{
    // A press inside the open list arms the selection. A press outside closes the list back to
    // Focused and keeps the current choice.
    if (event.mType == UserEventType::PointerPress)
    {
        mIsTestingList = true;
        if (ContainsPointer(event.mPointer))
        {
            mIsPressed = true;
        }
        else
        {
            SetState(Focused);
        }
        mIsTestingList = false;
    }

    // The flag stays set for both the release and the move checks, so both measure the whole list.
    mIsTestingList = true;
    if (event.mType == UserEventType::PointerRelease && mIsPressed && ContainsPointer(event.mPointer))
    {
        mIsPressed = false;
        const size_t row = RowUnderPointer(event.mPointer);
        // Listeners hear only a real change, but the list closes either way.
        if (row != mSelectedIndex)
        {
            mSelectedIndex = row;
            mHoveredIndex = row;
            OnSelectionChange(row);
        }
        SetState(Focused);
    }
    if ((event.mType == UserEventType::PointerMove || event.mType == UserEventType::PointerDrag) &&
        ContainsPointer(event.mPointer))
    {
        const size_t row = RowUnderPointer(event.mPointer);
        // The selection is unchanged here; notifying with it lets the graphics move the hover box
        // to the new row.
        if (row != mHoveredIndex)
        {
            mHoveredIndex = row;
            OnSelectionChange(mSelectedIndex);
        }
    }
    mIsTestingList = false;

    // Keys change the selection itself and stop at the ends: with 3 items and index 2, Down does
    // nothing.
    if (event.mType == UserEventType::Down && mSelectedIndex + 1 < mItemCount)
    {
        ++mSelectedIndex;
        mHoveredIndex = mSelectedIndex;
        OnSelectionChange(mSelectedIndex);
    }
    else if (event.mType == UserEventType::Up && mSelectedIndex > 0)
    {
        --mSelectedIndex;
        mHoveredIndex = mSelectedIndex;
        OnSelectionChange(mSelectedIndex);
    }
}

void Dropdown::OnHandleInterfaceEvent(InterfaceEvent const&, unsigned const&) {}

size_t Dropdown::RowUnderPointer(Point const& pointer) const
{
    const Point position = GetPosition();
    // A zero row height would divide by zero, and a pointer above the top has no row, so both keep
    // the current selection.
    if (mPixelSize.y == 0 || pointer.y < position.y)
    {
        return mSelectedIndex;
    }
    // With the top at y 100 and rows 30 high, a pointer at y 175 gives 75 / 30 = 2, the third row.
    const size_t row = (pointer.y - position.y) / mPixelSize.y;
    if (row >= mItemCount)
    {
        TriggerError(__FILE__, __LINE__, "mgxInternalError: Invalid index is selected by mouse.");
        // Clamped to the last row after the report.
        return mItemCount - 1;
    }
    return row;
}

TriangleShape::TriangleShape(MapleGrove::Graphics::Color const& color, MapleGrove::Math::Vector2 const& position,
                             float size)
{
    SetColor(color);
    SetPosition(position);
    AddVertex(MapleGrove::Math::Vector2(0.0f, 0.0f));
    AddVertex(MapleGrove::Math::Vector2(size, 0.0f));
    // The base runs along the top edge and the apex sits at the middle of the opposite side.
    AddVertex(MapleGrove::Math::Vector2(size * 0.5f, size));
}

SimpleDropdown::SimpleDropdown(std::vector<std::string> items, size_t selectedIndex, MapleGrove::uint16 const& width,
                               MapleGrove::uint16 const& height)
    : Dropdown(std::move(items), selectedIndex),
      mText(ItemOrNothing(mItems, mSelectedIndex), Text::kDefaultFontSize, Text::kDefaultFontFile),
      mListBox(width, static_cast<float>(height) * static_cast<float>(mItemCount),
               Color(MapleGrove::Graphics::kDarkGray), Vector2(0.0f, 0.0f)),
      mHoverBox(width, height, Color(MapleGrove::Graphics::kLightGray),
                Vector2(0.0f, static_cast<float>(height) * static_cast<float>(mSelectedIndex)))
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    PlaceItemText(mText, h * 0.5f);

    // Each call makes a new shape, so every state gets its own box and triangle.
    const auto box = [&](MapleGrove::Graphics::ColorPalette color) { return new BoxShape(w, h, Color(color), {}); };
    const auto triangle = [&](MapleGrove::Graphics::ColorPalette color)
    { return new TriangleShape(Color(color), Vector2(w - 56.0f, 8.0f), 48.0f); };
    AddGraphic(Hidden, box(MapleGrove::Graphics::kWhite));
    AddGraphic(Disabled, box(MapleGrove::Graphics::kGray));
    AddGraphic(Disabled, triangle(MapleGrove::Graphics::kLightGray));
    // mText is added by reference to three states, so one SetText updates all of them.
    AddGraphic(Disabled, mText);
    AddGraphic(Idle, box(MapleGrove::Graphics::kPebbleBlue));
    AddGraphic(Idle, triangle(MapleGrove::Graphics::kWhite));
    AddGraphic(Idle, mText);
    AddGraphic(Focused, box(MapleGrove::Graphics::kPebbleOrange));
    AddGraphic(Focused, triangle(MapleGrove::Graphics::kWhite));
    AddGraphic(Focused, mText);

    SetPixelSize(width, height);
    RecreateActiveGraphics(mSelectedIndex);
}

SimpleDropdown::~SimpleDropdown() = default;

void SimpleDropdown::RecreateActiveGraphics(size_t index)
{
    const float w = static_cast<float>(mPixelSize.x);
    const float h = static_cast<float>(mPixelSize.y);
    // Cleared first so that repeated rebuilds do not stack copies.
    ClearGraphics(Active);
    AddGraphic(Active, new BoxShape(w, h, SimpleWidgetColor(Active), Vector2(0.0f, 0.0f)));
    AddGraphic(Active, mListBox);
    // With rows 30 high, a hover on row 3 puts the box at y 90.
    mHoverBox.SetPosition(0.0f, h * static_cast<float>(mHoveredIndex));
    AddGraphic(Active, mHoverBox);
    for (size_t item = 0; item < mItems.size(); ++item)
    {
        auto* text = new Text(mItems[item], Text::kDefaultFontSize, Text::kDefaultFontFile);
        // Each row's text is centred in its row: with rows 30 high, item 1 sits at y 45.
        PlaceItemText(*text, (static_cast<float>(item) + 0.5f) * h);
        if (item == mSelectedIndex)
        {
            // The selected row's text is drawn in the idle colour, so it stands out against the
            // dark list.
            text->SetColor(Color(MapleGrove::Graphics::kPebbleBlue));
        }
        AddGraphic(Active, text);
    }
    // An out-of-range index leaves the closed label as it was.
    if (index < mItems.size())
    {
        mText.SetText(mItems[index]);
        PlaceItemText(mText, h * 0.5f);
    }
}

void SimpleDropdown::OnSelectionChange(size_t selectedIndex)
{
    // Both selection and hover changes rebuild the whole Active set.
    RecreateActiveGraphics(selectedIndex);
}
} // namespace MapleGroveExpress::Interface::Unstable
