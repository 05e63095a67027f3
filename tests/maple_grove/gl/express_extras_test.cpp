// Express extras drawn into an off-screen target: a row of health icons and live 2D particles.

#include "graphics_window.hpp"

#include "maple_grove/express/counters/mgx_health_icons.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"

#include <functional>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint32;
using MapleGrove::uint8;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// The target is 256 x 64, so the health row, sampled up to x 196, and the particles, which reach y
// 46, both fit inside it.
constexpr int kWidth = 256;
constexpr int kHeight = 64;

class ExpressExtrasGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        // Each test gets its own pair of solid 32 x 32 textures, and TearDown destroys them again.
        // ColorAt tells the two apart by the first two bytes it reads back.
        red = Solid(0xFFFF0000u);
        green = Solid(0xFF00FF00u);
    }
    void TearDown() override
    {
        theTextureManager.DestroyTexture(red);
        theTextureManager.DestroyTexture(green);
    }

    static TextureHandle Solid(uint32 argb)
    {
        std::vector<uint32> pixels(32 * 32, argb);
        return theTextureManager.CreateTextureFromPixelData(reinterpret_cast<uint8 const*>(pixels.data()), 32, 32);
    }

    std::vector<uint8> Draw(std::function<void()> const& draw)
    {
        // A new target is made for every call, so each image holds only what that draw callback
        // rendered.
        RenderTarget target(kWidth, kHeight, MapleGrove::Graphics::kColorTarget);
        // Clears any active camera before drawing, since both tests give their positions as target
        // pixels.
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        // The clear sets alpha to 0, so any pixel that is still transparent afterwards was not
        // covered by anything, and ColorAt reports it as '.'.
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        draw();
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    // 'r', 'g' or '.' for the pixel at (x, y) from the top left.
    static char ColorAt(std::vector<uint8> const& image, int x, int y)
    {
        // The read-back rows start at the bottom, so y is flipped: y 16 becomes row 64 - 1 - 16 =
        // 47, found at byte (47 * 256 + x) * 4.
        uint8 const* pixel = &image[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        if (pixel[3] == 0)
        {
            return '.';
        }
        // A drawn pixel that is neither clearly red nor clearly green gives '?', and no
        // expectation accepts it.
        return pixel[0] > 200 && pixel[1] < 50 ? 'r' : (pixel[1] > 200 && pixel[0] < 50 ? 'g' : '?');
    }

    TextureHandle red;
    TextureHandle green;
};

TEST_F(ExpressExtrasGlTest, HealthIconsDrawEmptySlotsWithFullIconsOverTheCount)
{
    MapleGroveExpress::Counters::HealthIcons icons(Sprite(green, 0, 0, 0, 0), Sprite(red, 0, 0, 0, 0));
    icons.SetTotal(5);
    icons.SetCount(2);
    const std::vector<uint8> image = Draw([&] { icons.Render(); });
    // Slots every 32 + 8 pixels: x = 0, 40, 80, 120, 160.
    std::string row;
    // Ten samples, 20 apart from x 16: each slot is 32 wide, so one sample lands inside a slot and
    // the next in the 8-pixel gap after it. For example, 16 is in slot 0 to 31, 36 in gap 32 to
    // 39, and 196 in the gap past the last slot (160 to 191).
    for (int x = 16; x < 200; x += 20)
    {
        row += ColorAt(image, x, 16);
    }
    EXPECT_EQ("g.g.r.r.r.", row);
}

TEST_F(ExpressExtrasGlTest, ParticlesDrawCentredOnTheirPositionAtTheirScale)
{
    using MapleGrove::Graphics::Unstable::theParticleManager;
    // The manager is global, so clearing it here and again at the end keeps other tests' particles
    // out of this image and these particles out of theirs.
    theParticleManager.ClearAllParticles();
    mgImplementation::Particle particle;
    particle.mFrame = MapleGrove::Graphics::SpriteFrame::CreateWith(green, 0, 0, 16, 16);
    particle.mPosition = MapleGrove::Math::Vector2(50.0f, 30.0f);
    // A 16 x 16 frame at scale 2 covers 32 x 32 centred on (50, 30), which is x 34 to 66 and y 14
    // to 46, so (35, 15) lies just inside its top left corner.
    particle.mScale = 2.0f;
    theParticleManager.ManageParticle(particle);
    particle.mFrame = MapleGrove::Graphics::SpriteFrame::CreateWith(red, 0, 0, 16, 16);
    particle.mPosition = MapleGrove::Math::Vector2(150.0f, 30.0f);
    // At scale 1 the frame covers x 142 to 158 around its centre at 150.
    particle.mScale = 1.0f;
    theParticleManager.ManageParticle(particle);

    const std::vector<uint8> image = Draw([] { theParticleManager.RenderParticles(); });
    EXPECT_EQ('g', ColorAt(image, 50, 30));
    EXPECT_EQ('g', ColorAt(image, 35, 15));
    EXPECT_EQ('.', ColorAt(image, 33, 30)) << "16 pixels at scale 2: from 34 to 66";
    EXPECT_EQ('r', ColorAt(image, 150, 30));
    EXPECT_EQ('.', ColorAt(image, 140, 30)) << "8 pixels either side at scale 1";
    theParticleManager.ClearAllParticles();
}
} // namespace
