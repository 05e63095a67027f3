// The controller overlay's boxes for a screen of known size: pedal bars rising from the bottom right corner with
// their full-press markers, and the steering knob on its track.

#include "lap_craft/drivers/programatic_racecar_controller.hpp"
#include "lap_craft/graphics/racecar_controller_graphic.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"

#include <gtest/gtest.h>

namespace
{
using LapCraft::ProgramaticRacecarController;
using LapCraft::Graphics::RacecarControllerGraphic;
using MapleGrove::Graphics::BoxShape;
using MapleGrove::Math::Vector2;

// Expected ARGB for the boxes left untouched by construction, and for the full-press marker and
// the steering knob at either end of its track.
constexpr MapleGrove::uint32 kWhite = 0xFFFFFFFF;

// The overlay lays itself out on the window's size; the test sets one and puts the old one back.
class RacecarControllerGraphicTest : public ::testing::Test
{
protected:
    // SetUp saves the window size and then forces 800 by 600, so every position and size expected
    // below is worked out from that screen; TearDown writes the saved pair back so later tests see
    // the window as it was.
    void SetUp() override
    {
        mWidth = mgImplementation::mgiActualWindowWidth;
        mHeight = mgImplementation::mgiActualWindowHeight;
        mgImplementation::mgiActualWindowWidth = 800;
        mgImplementation::mgiActualWindowHeight = 600;
    }
    void TearDown() override
    {
        mgImplementation::mgiActualWindowWidth = mWidth;
        mgImplementation::mgiActualWindowHeight = mHeight;
    }

    // Compares all four properties of one box and tags each failure with name, so a mismatch
    // inside a loop or a long test says which box failed.
    static void ExpectBox(BoxShape const& box, Vector2 const& position, int width, int height,
                          MapleGrove::uint32 colour, char const* name)
    {
        EXPECT_EQ(position, box.GetPosition()) << name;
        EXPECT_EQ(width, box.GetPixelWidth()) << name;
        EXPECT_EQ(height, box.GetPixelHeight()) << name;
        EXPECT_EQ(colour, box.GetColor().GetColorARGB()) << name;
    }

private:
    // The window size from before SetUp; only TearDown reads it.
    MapleGrove::uint16 mWidth = 0;
    MapleGrove::uint16 mHeight = 0;
};

// Before any update the overlay holds eight boxes, with the throttle bar first and the steering
// knob last. The two boxes checked here sit at the origin in white with fixed default sizes, not
// the 800 by 600 layout.
TEST_F(RacecarControllerGraphicTest, StartsAsEightWhiteChildren)
{
    RacecarControllerGraphic graphic;
    ASSERT_EQ(8u, graphic.GetGraphics().size());
    EXPECT_EQ(&graphic.GetThrottleBar(), graphic.GetGraphics().front());
    EXPECT_EQ(&graphic.GetSteeringKnob(), graphic.GetGraphics().back());
    ExpectBox(graphic.GetThrottleMarker(), Vector2(), 64, 128, kWhite, "throttle marker");
    ExpectBox(graphic.GetClutchBar(), Vector2(), 64, 64, kWhite, "clutch bar");
}

TEST_F(RacecarControllerGraphicTest, PedalBarsRiseFromTheBottomRightCorner)
{
    // Throttle 1.0, brake 0.5 and clutch 0.0 cover a full, a partial and an empty press in one
    // update.
    ProgramaticRacecarController controller;
    controller.SetThrottlePercentage(1.0f);
    controller.SetBrakePercentage(0.5f);
    controller.SetClutchPercentage(0.0f);
    RacecarControllerGraphic graphic;
    graphic.UpdateGraphic(controller);

    // Pedal columns are 24 pixels wide and run leftwards from the right edge: throttle at 776,
    // brake at 752, clutch at 728. A bar is at most 100 pixels tall and its top sits at 600 minus
    // its height, so a full throttle starts at y 500.
    ExpectBox(graphic.GetThrottleBar(), Vector2(776, 500), 24, 100, 0xFF33CC00, "full throttle");
    EXPECT_TRUE(graphic.GetThrottleMarker().IsVisible());
    // At a full press the 4-pixel marker lies on the bar's top edge, the same width and position
    // as the bar.
    ExpectBox(graphic.GetThrottleMarker(), Vector2(776, 500), 24, 4, kWhite, "throttle marker");
    // 127 of 255: a bar of 49.8 pixels.
    EXPECT_EQ(Vector2(752, 600 - 100 * 127 / 255.0f), graphic.GetBrakeBar().GetPosition());
    EXPECT_EQ(0xFFCC3300, graphic.GetBrakeBar().GetColor().GetColorARGB());
    // At half a press the marker is hidden.
    EXPECT_FALSE(graphic.GetBrakeMarker().IsVisible());
    // An empty bar has no height, so its top is the screen's bottom at y 600.
    EXPECT_EQ(Vector2(728, 600), graphic.GetClutchBar().GetPosition());
    EXPECT_FALSE(graphic.GetClutchMarker().IsVisible());

    // Just below a full press the marker goes.
    BoxShape bar(1, 1, MapleGrove::Graphics::Color(kWhite), Vector2());
    BoxShape marker(1, 1, MapleGrove::Graphics::Color(kWhite), Vector2());
    // The percentage goes in directly, so 0.99 is not rounded to 255ths as the brake's 0.5 was
    // through the controller. The last argument places the column at 800 minus 24 times it, here
    // 752.
    graphic.UpdatePedalGraphic(0.99f, bar, marker, MapleGrove::Graphics::Color(0xFF102030), 2.0f);
    // 0.99 of 100 gives a 99-pixel bar whose top is 600 - 99 = 501, drawn in the colour passed in
    // rather than the overlay's own.
    ExpectBox(bar, Vector2(752, 501), 24, 99, 0xFF102030, "0.99 pressed");
    EXPECT_FALSE(marker.IsVisible());
}

TEST_F(RacecarControllerGraphicTest, SteeringKnobRunsAlongThreeQuartersOfTheScreen)
{
    struct Case
    {
        const char* name;
        float steering;
        float knobLeft;
        MapleGrove::uint32 colour;
    };
    // The track is 600 pixels wide from x = 100; the knob is 24 wide, centred at 400 for straight ahead.
    const Case cases[] = {
        {"full right", 1.0f, 388.0f + 300.0f, kWhite},
        {"full left", -1.0f, 388.0f - 300.0f, kWhite},
        {"half right", 0.5f, 388.0f + 150.0f, 0xFF00CC33},
        {"centred", 0.0f, 388.0f - 300.0f / 65535.0f, 0xFF00CC33},
    };
    // Each case builds a fresh controller and overlay, so no state carries over from one case to
    // the next.
    for (Case const& testCase : cases)
    {
        ProgramaticRacecarController controller;
        controller.SetSteeringPercentage(testCase.steering);
        RacecarControllerGraphic graphic;
        graphic.UpdateGraphic(controller);
        // The track's 600 pixels are three quarters of the 800-wide screen, starting at x 100 so
        // it is centred; it sits at y 550 and is 12 tall.
        ExpectBox(graphic.GetSteeringTrack(), Vector2(100, 550), 600, 12, 0xFFCCCCCC, testCase.name);
        // The knob's left edge is 388 + 300 × steering. The centred case expects 300/65535 of a
        // pixel left of 388, which is inside the 0.01 tolerance either way.
        EXPECT_NEAR(testCase.knobLeft, graphic.GetSteeringKnob().GetPosition().x, 0.01f) << testCase.name;
        // White only at full left and full right; the half and centred cases expect 0xFF00CC33.
        EXPECT_EQ(testCase.colour, graphic.GetSteeringKnob().GetColor().GetColorARGB()) << testCase.name;
        EXPECT_EQ(24, graphic.GetSteeringKnob().GetPixelWidth()) << testCase.name;
    }
}
} // namespace
