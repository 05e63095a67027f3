#pragma once
// Base of every menu scene. Menus are laid out in the pixels of a fixed interface (1920 x 1080 in the game):
// the scene draws its graphics, scaled to the window's height, into an off-screen image of the interface's shape at
// that height, shows the image on the window pixel for pixel, centred or against the right edge, and maps the mouse
// from window pixels into interface pixels.
//
// The interface scenes of one size share one image: only one of them draws in a frame (the current scene, or the
// race's menu layer), and it draws the whole image anew before it shows it. The image is made when a scene first
// draws, not when the scenes are built, and again when the window's height changes; a scene that shows nothing
// (every graphic hidden) neither draws into it nor lays it on the window.

#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <memory>

namespace MapleGroveExpress::Interface::Unstable
{
class Controller;
class Screen;
} // namespace MapleGroveExpress::Interface::Unstable

// Where the interface sits on the window. Left places the pointer as if the interface started at the window's
// left edge, yet the picture is centred; no scene uses it.
enum InterfaceAlignment : MapleGrove::int32
{
    kInterfaceAlignLeft = 0,
    kInterfaceAlignCenter = 1,
    kInterfaceAlignRight = 2,
};

constexpr unsigned short kInterfaceWidth = 1920;
constexpr unsigned short kInterfaceHeight = 1080;

class BaseInterfaceScene : public MapleGrove::Game::GameScene
{
public:
    BaseInterfaceScene(unsigned short width, unsigned short height, InterfaceAlignment alignment);
    ~BaseInterfaceScene() override;

    // Draws the scene's graphics into the interface image.
    void OnUpdate(float deltaTime) override;
    // Draws the interface image onto the window.
    void OnRender() const override;
    void OnSimulate() override;
    void OnOpen() override;
    void OnClose() override;

    // Window pixels to interface pixels and back, by the heights alone.
    MapleGrove::Math::Vector2 ScreenToTarget(MapleGrove::Math::Vector2 const& point) const;
    MapleGrove::Math::Vector2 TargetToScreen(MapleGrove::Math::Vector2 const& point) const;
    // The interface coordinates of the window's left and top edges, in whole pixels. Negative x when the
    // window is wider than the interface's shape, as the window then shows more than the interface.
    MapleGrove::Math::Vector2 InterfaceOffset() const;
    MapleGrove::Math::Vector2 GetMousePositionOnInterface() const;

    // Gives the controller this interface's pointer mapping, then lets the screen take its events.
    void UpdateInterface(MapleGroveExpress::Interface::Unstable::Controller& controller,
                         MapleGroveExpress::Interface::Unstable::Screen& screen);

    MapleGrove::Math::Vector2 const& GetInterfaceSize() const { return mInterfaceSize; }

protected:
    // The tint of the whole interface image; derived scenes fade with it.
    MapleGrove::Graphics::Color mInterfaceColor;

private:
    // True when some graphic of the scene is visible.
    bool ShowsAnything() const;

    std::shared_ptr<MapleGrove::Graphics::RenderTarget> mInterfaceTarget;
    // Whether the last update drew into the image, so that the render lays it on the window.
    bool mDrawn = false;
    MapleGrove::Math::Vector2 mInterfaceSize;
    InterfaceAlignment mAlignment;
};

namespace ZingoDash::Interface
{
// The interface offset of a window of that size for the 1920 x 1080 interface.
MapleGrove::Math::Vector2 InterfaceOffsetFor(float windowWidth, float windowHeight, InterfaceAlignment alignment);
// Makes the controller report the pointer in pixels of an interface of that height on a window of that size.
void SetPointerMapping(MapleGroveExpress::Interface::Unstable::Controller& controller, float windowWidth,
                       float windowHeight, float interfaceHeight, InterfaceAlignment alignment);
} // namespace ZingoDash::Interface
