#include "maple_grove/graphics/mg_graphic_list.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace MapleGrove::Graphics
{
bool GraphicDepthCompare(Graphic const* a, Graphic const* b)
{
    return a->GetDepth() < b->GetDepth();
}

GraphicList::GraphicList()
{
    mCameraFactor = MapleGrove::Math::Vector2(0.0f, 0.0f);
}

GraphicList::~GraphicList()
{
    ClearGraphics();
}

void GraphicList::AddGraphic(Graphic* graphic)
{
    ReallyAddGraphic(graphic, true);
}

void GraphicList::AddGraphic(Graphic& graphic)
{
    ReallyAddGraphic(&graphic, false);
}

void GraphicList::ReallyAddGraphic(Graphic* graphic, bool owned)
{
    if (owned)
    {
        mOwnedGraphics.push_back(graphic);
    }
    const bool wasSorted = mWasSorted && mSortedAtDepthChange == mgImplementation::mgiHeldDepthChanges;
    mGraphics.insert(InsertionPlace(graphic->GetDepth()), graphic);
    ++graphic->mListCount;
    // Inserted in its place, a child keeps a sorted list sorted; an unsorted one may have become sorted again.
    mWasSorted = wasSorted || std::is_sorted(mGraphics.begin(), mGraphics.end(), GraphicDepthCompare);
    mSortedAtDepthChange = mgImplementation::mgiHeldDepthChanges;
}

std::list<Graphic*>::iterator GraphicList::InsertionPlace(float depth)
{
    // Before the first child, walking from the front, that lies strictly further forward, so equal depths draw in
    // the order added. In a list still in depth order that is the place after the last child not further
    // forward, found from the back, where new children usually go, in a step or two.
    if (mWasSorted && mSortedAtDepthChange == mgImplementation::mgiHeldDepthChanges)
    {
        auto place = mGraphics.end();
        while (place != mGraphics.begin() && (*std::prev(place))->GetDepth() > depth)
        {
            --place;
        }
        return place;
    }
    return std::find_if(mGraphics.begin(), mGraphics.end(),
                        [depth](Graphic const* child) { return depth < child->GetDepth(); });
}

void GraphicList::RemoveGraphic(Graphic* graphic)
{
    const size_t before = mGraphics.size();
    mGraphics.remove(graphic);
    if (mGraphics.size() != before)
    {
        graphic->mListCount -= static_cast<uint32>(before - mGraphics.size());
    }
    const auto owned = std::find(mOwnedGraphics.begin(), mOwnedGraphics.end(), graphic);
    if (owned != mOwnedGraphics.end())
    {
        mOwnedGraphics.erase(owned);
        delete graphic;
    }
}

void GraphicList::ClearGraphics()
{
    // Borrowed children may be gone by now (members of a derived list), so they are not told; still counted as
    // held, their depth changes cost at most one needless check of some list's order.
    mWasSorted = true;
    while (!mOwnedGraphics.empty())
    {
        Graphic* graphic = mOwnedGraphics.front();
        mOwnedGraphics.pop_front();
        delete graphic;
    }
    mGraphics.clear();
}

void GraphicList::SetColor(Color const& color)
{
    for (Graphic* child : mGraphics)
    {
        child->SetColor(color);
    }
    Graphic::SetColor(color);
}

void GraphicList::OnUpdate(float deltaTime)
{
    for (Graphic* child : mGraphics)
    {
        child->Update(deltaTime);
    }
}

void GraphicList::OnRender() const
{
    for (Graphic const* child : mGraphics)
    {
        MapleGrove::Core::Error::TriggerErrorIf(
            !child->IsRelative(), __FILE__, __LINE__,
            "mgInternalError: Not yet implemented or supported, maybe in the future.");
        child->Render();
    }
}
} // namespace MapleGrove::Graphics
