#pragma once
// Background layers drawn one over another, each shifting at its own rate when the backdrop's position moves.
// The backdrop's scrolling type can also tile every layer across a target area horizontally, vertically or both.
//
// The backdrop's position is a scroll value, not a place on screen: drawing cancels the backdrop's own
// translation and shifts each layer by the position times the layer's speed.
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

namespace MapleGroveExpress::Graphics
{
class ParallaxBackdrop : public MapleGrove::Graphics::Graphic
{
public:
    enum ScrollingType : MapleGrove::int32
    {
        kNoRepeat = 0,
        kRepeatX = 1,
        kRepeatY = 2,
        kRepeatXY = 3,
    };

    struct Layer
    {
        // Its position is the layer's offset.
        MapleGrove::Graphics::Sprite mSprite;
        float mSpeed;
    };

    // Layer sprites must be at least this many pixels wide and tall.
    static constexpr MapleGrove::Graphics::PixelSpace kSmallestLayerSize = 100;

    explicit ParallaxBackdrop(ScrollingType const& scrollingType);
    ~ParallaxBackdrop() override = default;

    // A sprite of the whole texture placed at the offset.
    void AddParallaxLayer(std::string const& textureFile, float speed, MapleGrove::Math::Vector2 const& offset);
    void AddParallaxLayer(MapleGrove::Graphics::Sprite const& sprite, float speed);
    // The target area follows the screen only through these.
    void ResetTargetArea();
    void ResetTargetArea(float width, float height);

    // The positions each layer is drawn at this frame, in drawing order (what OnRender draws).
    std::vector<MapleGrove::Math::Vector2> ComputeLayerPositions(size_t layerIndex) const;
    std::vector<Layer> const& GetLayers() const { return mLayers; }

    // Draws nothing while either scale is at or below 0.00001, where the area to fill would be endless.
    void OnRender() const override;

private:
    template <typename Visit> void ForEachLayerPosition(size_t layerIndex, Visit visit) const;

    std::vector<Layer> mLayers;
    ScrollingType mScrollingType;
    float mTargetWidth;
    float mTargetHeight;
};
} // namespace MapleGroveExpress::Graphics
