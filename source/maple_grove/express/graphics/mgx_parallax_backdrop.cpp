/*
 * Draws a backdrop of sprite layers that scroll at their own speeds. A layer's position is the
 * backdrop's position times the layer's speed, plus the sprite's own offset. On a repeated axis,
 * that position is wrapped to within one tile before the origin, then stepped out in whole tiles
 * until the target area, divided by the scale, is covered. OnRender shifts the view by the
 * position over the scale and draws each layer's sprite at every position found.
 * ComputeLayerPositions gathers the same positions into a list.
 */
#include "maple_grove/express/graphics/mgx_parallax_backdrop.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <cmath>

namespace MapleGroveExpress::Graphics
{
namespace
{
using MapleGrove::Math::Vector2;

// Scales at or below this draw nothing and yield no positions; the comparisons are negated, so a
// NaN scale is refused too.
constexpr float kSmallestScale = 0.00001f;

bool IsLargeEnough(MapleGrove::Graphics::Sprite const& sprite)
{
    // A layer this small is reported, and AddParallaxLayer then leaves it out.
    if (sprite.GetPixelWidth() < ParallaxBackdrop::kSmallestLayerSize ||
        sprite.GetPixelHeight() < ParallaxBackdrop::kSmallestLayerSize)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__,
            "mgExternalError: ParallaxBackdrop requires all layer sprites to be at least 100px wide and tall.");
        return false;
    }
    return true;
}

// Into -size..0, as repeated subtraction or addition of whole sizes would put it, but in one step, so that a
// scroll value of any size costs the same.
float Wrap(float value, float size)
{
    // Done in double. Example: value 250, size 100 gives 50 - 100 = -50; value -250 gives -50
    // straight from fmod; value -40 is already in range and stays.
    const double wrapped = std::fmod(static_cast<double>(value), static_cast<double>(size));
    if (value > 0.0f)
    {
        return static_cast<float>(wrapped - size);
    }
    if (value < -size)
    {
        return static_cast<float>(wrapped);
    }
    return value;
}
} // namespace

ParallaxBackdrop::ParallaxBackdrop(ScrollingType const& scrollingType)
    : mScrollingType(scrollingType), mTargetWidth(MapleGrove::Graphics::ScreenWidth()),
      mTargetHeight(MapleGrove::Graphics::ScreenHeight())
{
}

void ParallaxBackdrop::AddParallaxLayer(std::string const& textureFile, float speed, Vector2 const& offset)
{
    MapleGrove::Graphics::Sprite sprite(textureFile, 0, 0, 0, 0);
    sprite.SetPosition(offset);
    AddParallaxLayer(sprite, speed);
}

void ParallaxBackdrop::AddParallaxLayer(MapleGrove::Graphics::Sprite const& sprite, float speed)
{
    if (IsLargeEnough(sprite))
    {
        // The sprite is copied into the layer, so later changes to the caller's sprite do not
        // reach the backdrop.
        mLayers.push_back(Layer{sprite, speed});
    }
}

void ParallaxBackdrop::ResetTargetArea()
{
    ResetTargetArea(MapleGrove::Graphics::ScreenWidth(), MapleGrove::Graphics::ScreenHeight());
}

void ParallaxBackdrop::ResetTargetArea(float width, float height)
{
    mTargetWidth = width;
    mTargetHeight = height;
}

std::vector<Vector2> ParallaxBackdrop::ComputeLayerPositions(size_t layerIndex) const
{
    std::vector<Vector2> positions;
    ForEachLayerPosition(layerIndex, [&positions](Vector2 const& position) { positions.push_back(position); });
    return positions;
}

template <typename Visit> void ParallaxBackdrop::ForEachLayerPosition(size_t layerIndex, Visit visit) const
{
    if (layerIndex >= mLayers.size() || !(mScale.x > kSmallestScale) || !(mScale.y > kSmallestScale))
    {
        return;
    }
    // The area to cover in unscaled units: a target 800 wide at scale 2 needs 400.
    const float areaWidth = mTargetWidth / mScale.x;
    const float areaHeight = mTargetHeight / mScale.y;
    Layer const& layer = mLayers[layerIndex];
    // Example: backdrop x 100, speed 0.5 and sprite offset 10 put the layer at x 60.
    Vector2 p(mPosition.x * layer.mSpeed + layer.mSprite.GetPosition().x,
              mPosition.y * layer.mSpeed + layer.mSprite.GetPosition().y);
    if (mScrollingType == kNoRepeat)
    {
        visit(p);
        return;
    }
    const float width = layer.mSprite.GetPixelWidth();
    const float height = layer.mSprite.GetPixelHeight();
    const bool alongX = mScrollingType == kRepeatX || mScrollingType == kRepeatXY;
    const bool alongY = mScrollingType == kRepeatY || mScrollingType == kRepeatXY;
    if (alongX)
    {
        p.x = Wrap(p.x, width);
    }
    if (alongY)
    {
        p.y = Wrap(p.y, height);
    }
    const float startX = p.x;
    // On an axis that is not repeated, the condition is always true and the break below stops it
    // after one pass. Example: tiles 100 wide, x wrapped to -40, area 300 gives tiles at -40, 60,
    // 160 and 260.
    for (; alongY ? p.y < areaHeight : true; p.y += height)
    {
        for (p.x = startX; alongX ? p.x < areaWidth : true; p.x += width)
        {
            visit(p);
            if (!alongX)
            {
                break;
            }
        }
        if (!alongY)
        {
            break;
        }
    }
}

void ParallaxBackdrop::OnRender() const
{
    if (!(mScale.x > kSmallestScale) || !(mScale.y > kSmallestScale))
    {
        return;
    }
    mgImplementation::Renderer::PushMatrix();
    mgImplementation::Renderer::Translate(-mPosition.x / mScale.x, -mPosition.y / mScale.y, 0.0f);
    for (size_t index = 0; index < mLayers.size(); ++index)
    {
        // A copy is moved to each position, so the stored layer sprite keeps its offset for the
        // next frame.
        MapleGrove::Graphics::Sprite copy = mLayers[index].mSprite;
        ForEachLayerPosition(index,
                             [&copy](Vector2 const& position)
                             {
                                 copy.SetPosition(position);
                                 copy.Render();
                             });
    }
    // Undoes the translation pushed above, so graphics drawn after the backdrop are not shifted.
    mgImplementation::Renderer::PopMatrix();
}
} // namespace MapleGroveExpress::Graphics
