#include "maple_grove/graphics/mg_graphic.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

namespace MapleGrove::Graphics
{
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

Graphic::Graphic()
    : mPosition(0.0f, 0.0f), mCameraFactor(1.0f, 1.0f), mOrigin(0.0f, 0.0f), mScale(1.0f, 1.0f), mRotation(0.0f),
      mDepth(0.0f), mIsActive(true), mIsVisible(true), mIsRelative(true)
{
}

Graphic::~Graphic() = default;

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
    const Vector2 camera = GetActiveCamera().GetPositionWithShake();
    Renderer::Translate(mPosition.x - camera.x * mCameraFactor.x, mPosition.y - camera.y * mCameraFactor.y, mDepth);
    Renderer::Rotate(mRotation, 0.0f, 0.0f, 1.0f);
    Renderer::Translate(-(mOrigin.x * mScale.x), -(mOrigin.y * mScale.y), 0.0f);
    Renderer::Scale(mScale.x, mScale.y, 1.0f);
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
    return Vector2(static_cast<float>(ScreenWidth()) * 0.5f, static_cast<float>(ScreenHeight()) * 0.5f);
}

float ScreenAspectRatio()
{
    return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
}
} // namespace MapleGrove::Graphics
