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
    // Before the first child that lies strictly further forward, so equal depths draw in the order added.
    const auto position = std::find_if(mGraphics.begin(), mGraphics.end(),
                                       [graphic](Graphic const* child) { return GraphicDepthCompare(graphic, child); });
    mGraphics.insert(position, graphic);
}

void GraphicList::RemoveGraphic(Graphic* graphic)
{
    mGraphics.remove(graphic);
    const auto owned = std::find(mOwnedGraphics.begin(), mOwnedGraphics.end(), graphic);
    if (owned != mOwnedGraphics.end())
    {
        mOwnedGraphics.erase(owned);
        delete graphic;
    }
}

void GraphicList::ClearGraphics()
{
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
