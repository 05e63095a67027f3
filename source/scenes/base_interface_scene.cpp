#include "scenes/base_interface_scene.hpp"

#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using MapleGrove::Math::Vector2;
namespace Graphics = MapleGrove::Graphics;

namespace ZingoDash::Interface
{
Vector2 InterfaceOffsetFor(float windowWidth, float windowHeight, InterfaceAlignment alignment)
{
    if (alignment == kInterfaceAlignLeft || windowHeight <= 0.0f)
    {
        return Vector2(0.0f, 0.0f);
    }
    // The window shows this many interface pixels across; what it shows beyond the interface (or lacks of
    // it) lies left of the interface's right edge, or half on each side.
    const float visibleWidth = float(kInterfaceHeight) / windowHeight * windowWidth;
    float offset = float(kInterfaceWidth) - visibleWidth;
    if (alignment == kInterfaceAlignCenter)
    {
        offset *= 0.5f;
    }
    return Vector2(std::trunc(offset), 0.0f);
}

void SetPointerMapping(MapleGroveExpress::Interface::Unstable::Controller& controller, float windowWidth,
                       float windowHeight, float interfaceHeight, InterfaceAlignment alignment)
{
    const Vector2 offset = InterfaceOffsetFor(windowWidth, windowHeight, alignment);
    // The controller's offset is 16 bits wide and its sums wrap at 16 bits, so a negative offset stored in two's
    // complement still maps the pointer correctly.
    controller.mPointerOffset.x = static_cast<MapleGrove::uint16>(static_cast<MapleGrove::int32>(offset.x));
    controller.mPointerOffset.y = static_cast<MapleGrove::uint16>(static_cast<MapleGrove::int32>(offset.y));
    controller.mPointerScale = interfaceHeight / windowHeight;
}
} // namespace ZingoDash::Interface

namespace
{
// The image of the interface scenes of a size, made for the first of them to draw and kept while any of them
// holds it.
std::shared_ptr<Graphics::RenderTarget> SharedInterfaceTarget(unsigned short width, unsigned short height)
{
    static std::map<std::pair<unsigned short, unsigned short>, std::weak_ptr<Graphics::RenderTarget>> targets;
    std::weak_ptr<Graphics::RenderTarget>& shared = targets[{width, height}];
    std::shared_ptr<Graphics::RenderTarget> target = shared.lock();
    if (!target)
    {
        target = std::make_shared<Graphics::RenderTarget>(width, height, Graphics::kColorAndDepthTarget);
        shared = target;
    }
    return target;
}
} // namespace

BaseInterfaceScene::BaseInterfaceScene(unsigned short width, unsigned short height, InterfaceAlignment alignment)
    : mInterfaceColor(0xFFFFFFFF), mInterfaceSize(float(width), float(height)), mAlignment(alignment)
{
}

BaseInterfaceScene::~BaseInterfaceScene() = default;

void BaseInterfaceScene::OnUpdate(float deltaTime)
{
    GameScene::OnUpdate(deltaTime);
    namespace Renderer = mgImplementation::Renderer;
    // Without a graphics context (a scene run headless) there is nothing to draw into. A scene showing nothing
    // would draw a transparent image, which changes nothing on the window.
    mDrawn = Renderer::mgiIsRendererAvailable && ShowsAnything();
    if (!mDrawn)
    {
        return;
    }
    // The image has the interface's shape at the window's height, so it goes onto the window pixel for pixel:
    // at a smaller window it is smaller than the interface (and needs no smaller levels to be shown), at a
    // larger one the menus are drawn at the window's resolution rather than enlarged.
    const float scale = float(Graphics::ScreenHeight()) / mInterfaceSize.y;
    const auto width = static_cast<unsigned short>(std::clamp(std::lround(mInterfaceSize.x * scale), 1L, 65535L));
    const auto height = static_cast<unsigned short>(std::clamp(long(Graphics::ScreenHeight()), 1L, 65535L));
    if (!mInterfaceTarget || mInterfaceTarget->GetWidth() != width || mInterfaceTarget->GetHeight() != height)
    {
        mInterfaceTarget.reset();
        mInterfaceTarget = SharedInterfaceTarget(width, height);
    }
    mInterfaceTarget->BindRenderTarget();
    Renderer::BeginDraw();
    Renderer::SetWorldToView(MapleGrove::Math::Matrix4(scale, 0.0f, 0.0f, 0.0f, //
                                                       0.0f, scale, 0.0f, 0.0f, //
                                                       0.0f, 0.0f, 1.0f, 0.0f, //
                                                       0.0f, 0.0f, 0.0f, 1.0f));
    Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    GameScene::OnRender();
    mInterfaceTarget->UnbindRenderTarget();
}

bool BaseInterfaceScene::ShowsAnything() const
{
    for (Graphics::Graphic const* graphic : GetGraphics())
    {
        if (graphic->IsVisible())
        {
            return true;
        }
    }
    return false;
}

void BaseInterfaceScene::OnRender() const
{
    if (!mDrawn)
    {
        return;
    }
    Graphics::Sprite image(Graphics::SpriteFrame::CreateWith(mInterfaceTarget->GetTextureHandle()));
    const float scale = float(Graphics::ScreenHeight()) / float(mInterfaceTarget->GetHeight());
    image.SetScale(scale);
    // Render targets are stored bottom row first.
    image.SetFlippedVertically(true);
    image.SetColor(mInterfaceColor);
    if (mAlignment == kInterfaceAlignRight)
    {
        image.SetOrigin(Graphics::kAnchorTopRight, Vector2(0.0f, 0.0f));
        image.SetPosition(float(Graphics::ScreenWidth()), 0.0f);
    }
    else
    {
        image.SetOrigin(Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
        image.SetPosition(Graphics::ScreenCenter());
    }
    image.Render();
}

void BaseInterfaceScene::OnSimulate()
{
    GameScene::OnSimulate();
}

void BaseInterfaceScene::OnOpen()
{
    GameScene::OnOpen();
}

void BaseInterfaceScene::OnClose()
{
    GameScene::OnClose();
}

Vector2 BaseInterfaceScene::ScreenToTarget(Vector2 const& point) const
{
    const float factor = mInterfaceSize.y / float(Graphics::ScreenHeight());
    return Vector2(point.x * factor, point.y * factor);
}

Vector2 BaseInterfaceScene::TargetToScreen(Vector2 const& point) const
{
    const float factor = float(Graphics::ScreenHeight()) / mInterfaceSize.y;
    return Vector2(point.x * factor, point.y * factor);
}

Vector2 BaseInterfaceScene::InterfaceOffset() const
{
    return ZingoDash::Interface::InterfaceOffsetFor(float(Graphics::ScreenWidth()), float(Graphics::ScreenHeight()),
                                                    mAlignment);
}

Vector2 BaseInterfaceScene::GetMousePositionOnInterface() const
{
    const Vector2 mouse = MapleGrove::Game::Input::GetMousePosition();
    const Vector2 offset = InterfaceOffset();
    const float factor = mInterfaceSize.y / float(Graphics::ScreenHeight());
    return Vector2(mouse.x * factor + offset.x, mouse.y * factor + offset.y);
}

void BaseInterfaceScene::UpdateInterface(MapleGroveExpress::Interface::Unstable::Controller& controller,
                                         MapleGroveExpress::Interface::Unstable::Screen& screen)
{
    ZingoDash::Interface::SetPointerMapping(controller, float(Graphics::ScreenWidth()), float(Graphics::ScreenHeight()),
                                            mInterfaceSize.y, mAlignment);
    screen.Update(controller);
}
