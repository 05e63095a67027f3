#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::Core::TriggerError;

Dropdown::Dropdown(std::vector<std::string> items, size_t selectedIndex)
    : mItems(std::move(items)), mSelectedIndex(selectedIndex), mHoveredIndex(selectedIndex), mItemCount(mItems.size()),
      mIsPressed(false), mIsTestingList(false)
{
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
    mSelectedIndex = selectedIndex;
    mHoveredIndex = selectedIndex;
    OnSelectionChange(selectedIndex);
}

void Dropdown::OnActivate()
{
    Element::OnActivate();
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
        return true;
    }
    const Point position = GetPosition();
    // 64-bit: a tall list of many rows must not wrap round to the top.
    const MapleGrove::int64 right = MapleGrove::int64(position.x) + mPixelSize.x;
    const MapleGrove::int64 bottom = MapleGrove::int64(position.y) + MapleGrove::int64(mPixelSize.y) * mItemCount;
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

    mIsTestingList = true;
    if (event.mType == UserEventType::PointerRelease && mIsPressed && ContainsPointer(event.mPointer))
    {
        mIsPressed = false;
        const size_t row = RowUnderPointer(event.mPointer);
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
        if (row != mHoveredIndex)
        {
            mHoveredIndex = row;
            OnSelectionChange(mSelectedIndex);
        }
    }
    mIsTestingList = false;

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
    if (mPixelSize.y == 0 || pointer.y < position.y)
    {
        return mSelectedIndex;
    }
    const size_t row = (pointer.y - position.y) / mPixelSize.y;
    if (row >= mItemCount)
    {
        TriggerError(__FILE__, __LINE__, "mgxInternalError: Invalid index is selected by mouse.");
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
    AddVertex(MapleGrove::Math::Vector2(size * 0.5f, size));
}
} // namespace MapleGroveExpress::Interface::Unstable
