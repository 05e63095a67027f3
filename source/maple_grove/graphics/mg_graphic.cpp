/*
 * Implements Graphic. Update and Render run the derived hooks only while the graphic is active or
 * visible. Render puts OnRender between two steps: pushing one placement matrix built from camera,
 * position, origin, scale, rotation and depth, and popping it again. SetDepth raises a shared
 * counter whenever a graphic held by some list changes depth; lists compare that counter with the
 * value they stored to decide whether their depth order can still be trusted. The screen helpers
 * read the window's current drawable size.
 */
#include "maple_grove/graphics/mg_graphic.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

#include <cmath>

namespace mgImplementation
{
// Only ever incremented; a graphic list records its value when it knows it is sorted, and any
// later increase means that order may be stale.
MapleGrove::uint64 mgiHeldDepthChanges = 0;
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

Graphic::Graphic()
    : mPosition(0.0f, 0.0f), mCameraFactor(1.0f, 1.0f), mOrigin(0.0f, 0.0f), mScale(1.0f, 1.0f), mRotation(0.0f),
      mIsActive(true), mIsVisible(true), mIsRelative(true), mDepth(0.0f)
{
}

Graphic::Graphic(Graphic const& other)
    : mPosition(other.mPosition), mCameraFactor(other.mCameraFactor), mOrigin(other.mOrigin), mScale(other.mScale),
      mRotation(other.mRotation), mIsActive(other.mIsActive), mIsVisible(other.mIsVisible),
      mIsRelative(other.mIsRelative), mColor(other.mColor), mDepth(other.mDepth)
{
}

Graphic& Graphic::operator=(Graphic const& other)
{
    mPosition = other.mPosition;
    mCameraFactor = other.mCameraFactor;
    mOrigin = other.mOrigin;
    mScale = other.mScale;
    mRotation = other.mRotation;
    mIsActive = other.mIsActive;
    mIsVisible = other.mIsVisible;
    mIsRelative = other.mIsRelative;
    mColor = other.mColor;
    // Goes through SetDepth so that a held graphic taking a new depth still raises the counter;
    // mListCount is not copied, so list membership stays as it was.
    SetDepth(other.mDepth);
    return *this;
}

Graphic::~Graphic() = default;

void Graphic::SetDepth(float depth)
{
    // Counts only real changes of held graphics: a held graphic at depth 2 set to 2 again leaves
    // every list's sorted flag valid, while setting it to 3 raises the counter.
    if (mListCount > 0 && depth != mDepth)
    {
        ++mgImplementation::mgiHeldDepthChanges;
    }
    mDepth = depth;
}

void Graphic::Update(float deltaTime)
{
    if (mIsActive)
    {
        OnUpdate(deltaTime);
    }
}

void Graphic::Render() const
{
    if (mIsVisible)
    {
        ApplyTransform();
        OnRender();
        PopTransform();
    }
}

void Graphic::SetOrigin(AnchorLocation const& anchor, Vector2 const& offset)
{
    // Virtual sizes, 0 in the base class, so there every anchor yields just the offset; for a
    // 64x32 graphic kAnchorBottomCenter gives (32, 32) + offset.
    const float w = static_cast<float>(GetPixelWidth());
    const float h = static_cast<float>(GetPixelHeight());
    Vector2 point(0.0f, 0.0f);
    switch (anchor)
    {
    case kAnchorCenter:
        point = Vector2(w * 0.5f, h * 0.5f);
        break;
    case kAnchorTopLeft:
        break;
    case kAnchorTopCenter:
        point = Vector2(w * 0.5f, 0.0f);
        break;
    case kAnchorTopRight:
        point = Vector2(w, 0.0f);
        break;
    case kAnchorCenterLeft:
        point = Vector2(0.0f, h * 0.5f);
        break;
    case kAnchorCenterRight:
        point = Vector2(w, h * 0.5f);
        break;
    case kAnchorBottomLeft:
        point = Vector2(0.0f, h);
        break;
    case kAnchorBottomCenter:
        point = Vector2(w * 0.5f, h);
        break;
    case kAnchorBottomRight:
        point = Vector2(w, h);
        break;
    // An anchor value outside the enum falls back to (0, 0), the same as top left.
    default:
        break;
    }
    mOrigin = point + offset;
}

void Graphic::SetScale(float scale)
{
    SetScale(scale, scale);
}

void Graphic::SetScale(Vector2 const& scale)
{
    SetScale(scale.x, scale.y);
}

void Graphic::SetScale(float x, float y)
{
    // Checked before any change, so a refused call keeps the old scale entirely, even when only
    // one axis is negative.
    if (x < 0.0f || y < 0.0f)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "mgExternalError: Cannot set negative scales, perhaps use SetFlipped on the Sprite?");
        return;
    }
    mScale = Vector2(x, y);
}

void Graphic::SetColor(Color const& color)
{
    mColor = color;
}

PixelSpace Graphic::GetPixelWidth() const
{
    return 0;
}

PixelSpace Graphic::GetPixelHeight() const
{
    return 0;
}

void Graphic::OnUpdate(float) {}

void Graphic::ApplyTransform() const
{
    Renderer::PushMatrix();
    // mCameraFactor scales the camera per axis: at factor 1, position (100, 50) with camera (30,
    // 10) lands at (70, 40); a list's factor 0 ignores the camera so its children each apply it
    // once.
    const Vector2 camera = GetActiveCamera().GetPositionWithShake();
    const float x = mPosition.x - camera.x * mCameraFactor.x;
    const float y = mPosition.y - camera.y * mCameraFactor.y;
    // Scale, then the origin to (0, 0), then the turn (clockwise on screen, as Renderer::Rotate about z), then
    // the camera-relative position and depth: the four steps as one matrix, applied with one multiplication.
    const float angle = mRotation * -3.1415927f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The origin is shifted in scaled units because scale is applied first: origin (16, 8) at
    // scale 2 moves by (-32, -16).
    const float originX = -(mOrigin.x * mScale.x);
    const float originY = -(mOrigin.y * mScale.y);
    // The last row holds the translation: the scaled origin shift turned by the angle, plus the
    // camera-relative position, with depth as z.
    const MapleGrove::Math::Matrix4 placement(mScale.x * c, -mScale.x * s, 0.0f, 0.0f, //
                                              mScale.y * s, mScale.y * c, 0.0f, 0.0f,  //
                                              0.0f, 0.0f, 1.0f, 0.0f,                  //
                                              originX * c + originY * s + x, -originX * s + originY * c + y, mDepth,
                                              1.0f);
    // Multiplied onto the freshly pushed matrix, so a child inside a list composes with the list's
    // placement; PopTransform must follow to balance the push.
    Renderer::MultiplyMatrix(placement);
}

void Graphic::PopTransform() const
{
    Renderer::PopMatrix();
}

PixelSpace ScreenWidth()
{
    return mgImplementation::mgiActualWindowWidth;
}

PixelSpace ScreenHeight()
{
    return mgImplementation::mgiActualWindowHeight;
}

Vector2 ScreenCenter()
{
    // An 800x600 window gives (400, 300).
    return Vector2(static_cast<float>(ScreenWidth()) * 0.5f, static_cast<float>(ScreenHeight()) * 0.5f);
}

float ScreenAspectRatio()
{
    // 1920 by 1080 gives about 1.78.
    return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
}
} // namespace MapleGrove::Graphics
