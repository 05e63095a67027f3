// The controller overlay drawn in a real window's context into a target of the window's size: the full
// throttle bar with its marker and the steering knob at full right land where their boxes say, in their colours.

#include "lap_craft/drivers/programatic_racecar_controller.hpp"
#include "lap_craft/graphics/racecar_controller_graphic.hpp"

#include "gl/graphics_window.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using MapleGrove::uint8;
using MapleGrove::Graphics::RenderTarget;

class RacecarControllerGraphicWindowTest : public GraphicsTestSupport::GraphicsWindowTest
{
};

TEST_F(RacecarControllerGraphicWindowTest, DrawsPedalsAndSteeringWithoutError)
{
    const int width = MapleGrove::Graphics::ScreenWidth();
    const int height = MapleGrove::Graphics::ScreenHeight();
    ASSERT_GT(width, 200);
    ASSERT_GT(height, 200);

    LapCraft::ProgramaticRacecarController controller;
    controller.SetThrottlePercentage(1.0f);
    controller.SetSteeringPercentage(1.0f);
    LapCraft::Graphics::RacecarControllerGraphic graphic;
    graphic.UpdateGraphic(controller);

    TestSupport::ErrorRecorder errors;
    RenderTarget target(static_cast<MapleGrove::Graphics::PixelSpace>(width),
                        static_cast<MapleGrove::Graphics::PixelSpace>(height), MapleGrove::Graphics::kColorTarget);
    target.BindRenderTarget();
    mgImplementation::Renderer::BeginDraw();
    graphic.Render();
    target.UnbindRenderTarget();
    const std::vector<uint8> image = ReadTexture(target.GetTextureHandle());
    EXPECT_TRUE(errors.messages.empty());

    // Drawn coordinates (y down) into the target's rows, which start at the bottom.
    auto pixel = [&](int x, int y) { return &image[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; };
    auto isColour = [&](int x, int y, uint8 red, uint8 green, uint8 blue)
    { return pixel(x, y)[0] == red && pixel(x, y)[1] == green && pixel(x, y)[2] == blue; };

    // The throttle bar: the rightmost 24 columns, 100 rows up from the bottom, its top 4 rows the white marker.
    EXPECT_TRUE(isColour(width - 12, height - 50, 0x33, 0xCC, 0x00));
    EXPECT_TRUE(isColour(width - 1, height - 1, 0x33, 0xCC, 0x00));
    EXPECT_TRUE(isColour(width - 12, height - 98, 0xFF, 0xFF, 0xFF));
    EXPECT_FALSE(isColour(width - 12, height - 102, 0x33, 0xCC, 0x00));
    EXPECT_FALSE(isColour(width - 30, height - 50, 0x33, 0xCC, 0x00));

    // The steering track and, at full right, the white knob whose left edge lies 0.375 of the width right of
    // the centre.
    const int knobLeft = width / 2 - 12 + width * 3 / 8;
    EXPECT_TRUE(isColour(width / 2, height - 45, 0xCC, 0xCC, 0xCC));
    EXPECT_TRUE(isColour(knobLeft + 12, height - 45, 0xFF, 0xFF, 0xFF));
    EXPECT_FALSE(isColour(knobLeft - 30, height - 45, 0xFF, 0xFF, 0xFF));
}
} // namespace
