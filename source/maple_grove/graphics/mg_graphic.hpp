#pragma once
// Base of everything drawn in 2D: placement (position, origin, scale, rotation, depth), the active and visible
// switches, a colour and a camera factor. Render() wraps the derived class's own drawing in the placement.
//
// Pixels have their origin at the top left with y down; rotation is in degrees and turns clockwise on screen.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace MapleGrove::Graphics
{
// Pixel sizes and coordinates of windows, textures, text, render targets and sprite frames.
using PixelSpace = uint16;

// The nine points of a graphic's pixel area that SetOrigin can start from.
enum AnchorLocation : int32
{
    kAnchorCenter = 0,
    kAnchorTopLeft = 1,
    kAnchorTopCenter = 2,
    kAnchorTopRight = 3,
    kAnchorCenterLeft = 4,
    kAnchorCenterRight = 5,
    kAnchorBottomLeft = 6,
    kAnchorBottomCenter = 7,
    kAnchorBottomRight = 8,
};

class Graphic
{
public:
    Graphic();
    // A copy belongs to no graphic list; assignment leaves the lists the graphic belongs to as they are.
    Graphic(Graphic const& other);
    Graphic& operator=(Graphic const& other);
    virtual ~Graphic();

    bool IsActive() const { return mIsActive; }
    void SetActive(bool active) { mIsActive = active; }
    bool IsVisible() const { return mIsVisible; }
    void SetVisible(bool visible) { mIsVisible = visible; }
    bool IsRelative() const { return mIsRelative; }

    // OnUpdate, only while active.
    void Update(float deltaTime);
    // ApplyTransform, OnRender, PopTransform, only while visible.
    void Render() const;

    MapleGrove::Math::Vector2 const& GetPosition() const { return mPosition; }
    void SetPosition(float x, float y) { mPosition = MapleGrove::Math::Vector2(x, y); }
    void SetPosition(MapleGrove::Math::Vector2 const& position) { mPosition = position; }

    MapleGrove::Math::Vector2 const& GetOrigin() const { return mOrigin; }
    // Origin = the anchor point of the pixel size at the time of the call + offset; not recomputed later.
    void SetOrigin(AnchorLocation const& anchor, MapleGrove::Math::Vector2 const& offset);

    float GetDepth() const { return mDepth; }
    // Does not move the graphic within a list it already belongs to.
    void SetDepth(float depth);

    // Negative scales are refused (sprites mirror with their flip flags); 0 is accepted.
    void SetScale(float scale);
    void SetScale(MapleGrove::Math::Vector2 const& scale);
    void SetScale(float x, float y);
    MapleGrove::Math::Vector2 const& GetScale() const { return mScale; }

    float GetRotation() const { return mRotation; }
    void SetRotation(float degrees) { mRotation = degrees; }

    virtual void SetColor(Color const& color);
    Color const& GetColor() const { return mColor; }

    // The unscaled size in pixels; 0 unless the graphic has a size of its own.
    virtual PixelSpace GetPixelWidth() const;
    virtual PixelSpace GetPixelHeight() const;

    virtual void OnUpdate(float deltaTime);
    // Draws in the graphic's own space, between ApplyTransform and PopTransform.
    virtual void OnRender() const = 0;
    // Pushes the renderer's matrix and applies camera-relative position, depth, rotation, origin and scale.
    virtual void ApplyTransform() const;
    virtual void PopTransform() const;

protected:
    MapleGrove::Math::Vector2 mPosition;
    // How strongly the active camera moves this graphic: 1 for graphics, 0 for lists (whose children move).
    MapleGrove::Math::Vector2 mCameraFactor;
    MapleGrove::Math::Vector2 mOrigin;
    MapleGrove::Math::Vector2 mScale;
    float mRotation;
    bool mIsActive;
    bool mIsVisible;
    bool mIsRelative;
    Color mColor;

private:
    friend class GraphicList;

    // Changed only through SetDepth, so that the lists holding the graphic learn of it.
    float mDepth;
    // How many graphic lists hold the graphic (lists that were cleared may still be counted).
    uint32 mListCount = 0;
};

} // namespace MapleGrove::Graphics

namespace mgImplementation
{
// Counts depth changes of graphics held by a graphic list: while it stands still, a list that was in depth order
// still is.
extern MapleGrove::uint64 mgiHeldDepthChanges;
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
// The window's drawable size for layout.
PixelSpace ScreenWidth();
PixelSpace ScreenHeight();
MapleGrove::Math::Vector2 ScreenCenter();
float ScreenAspectRatio();
} // namespace MapleGrove::Graphics
