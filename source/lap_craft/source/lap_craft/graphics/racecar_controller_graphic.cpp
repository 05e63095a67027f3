/*
 * Lays out the controller overlay in screen pixels and rebuilds every box on each UpdateGraphic
 * call from the screen's current size and the controller's readings. The constructor registers the
 * eight member boxes with the GraphicList once. After that they are overwritten by assignment, so
 * the list keeps drawing the same objects with new contents. Pedal bars stand on the bottom edge
 * in columns counted from the right, and the steering knob slides along a centred track 50 pixels
 * above the bottom.
 */
#include "lap_craft/graphics/racecar_controller_graphic.hpp"

#include "lap_craft/racecar_controller_interface.hpp"

namespace LapCraft::Graphics
{
using MapleGrove::Graphics::BoxShape;
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector2;

namespace
{
const Color kWhite(MapleGrove::Graphics::kWhite);
constexpr MapleGrove::uint32 kThrottleColour = 0xFF33CC00;
constexpr MapleGrove::uint32 kBrakeColour = 0xFFCC3300;
constexpr MapleGrove::uint32 kClutchColour = 0xFFCC3300;
constexpr MapleGrove::uint32 kSteeringTrackColour = 0xFFCCCCCC;
constexpr MapleGrove::uint32 kSteeringKnobColour = 0xFF00CC33;

constexpr float kColumnWidth = 24.0f;
constexpr float kFullPedalHeight = 100.0f;
constexpr float kMarkerHeight = 4.0f;
constexpr float kSteeringWidthShare = 0.75f;
constexpr float kSteeringHeight = 12.0f;
constexpr float kSteeringRaise = 50.0f;
constexpr float kSteeringKnobWidth = 24.0f;
constexpr float kFullyPressed = 0.99f;
} // namespace

// These sizes last only until the first UpdateGraphic rebuilds each box.
RacecarControllerGraphic::RacecarControllerGraphic()
    : mThrottleBar(64.0f, 128.0f, kWhite, Vector2()), mThrottleMarker(64.0f, 128.0f, kWhite, Vector2()),
      mBrakeBar(64.0f, 64.0f, kWhite, Vector2()), mBrakeMarker(64.0f, 64.0f, kWhite, Vector2()),
      mClutchBar(64.0f, 64.0f, kWhite, Vector2()), mClutchMarker(64.0f, 64.0f, kWhite, Vector2()),
      mSteeringTrack(64.0f, 64.0f, kWhite, Vector2()), mSteeringKnob(64.0f, 64.0f, kWhite, Vector2())
{
    for (BoxShape* box : {&mThrottleBar, &mThrottleMarker, &mBrakeBar, &mBrakeMarker, &mClutchBar, &mClutchMarker,
                          &mSteeringTrack, &mSteeringKnob})
    {
        AddGraphic(*box);
    }
}

// The boxes are members: they leave the list before they are destroyed.
RacecarControllerGraphic::~RacecarControllerGraphic()
{
    ClearGraphics();
}

void RacecarControllerGraphic::UpdateGraphic(RacecarControllerInterface const& controller)
{
    // Throttle takes the rightmost column, brake the next and clutch the third.
    UpdatePedalGraphic(controller.GetThrottlePercentage(), mThrottleBar, mThrottleMarker, Color(kThrottleColour), 1.0f);
    UpdatePedalGraphic(controller.GetBrakePercentage(), mBrakeBar, mBrakeMarker, Color(kBrakeColour), 2.0f);
    UpdatePedalGraphic(controller.GetClutchPercentage(), mClutchBar, mClutchMarker, Color(kClutchColour), 3.0f);

    const float screenHeight = static_cast<float>(MapleGrove::Graphics::ScreenHeight());
    const float centerX = MapleGrove::Graphics::ScreenCenter().x;
    const float trackWidth = kSteeringWidthShare * static_cast<float>(MapleGrove::Graphics::ScreenWidth());
    mSteeringTrack = BoxShape(trackWidth, kSteeringHeight, Color(kSteeringTrackColour),
                              Vector2(centerX - 0.5f * trackWidth, screenHeight - kSteeringRaise));

    const float steering = controller.GetSteeringPercentage();
    // Past 0.99 either way counts as full lock and turns the knob white.
    const bool fullLock = steering < -kFullyPressed || steering > kFullyPressed;
    // The knob's centre moves half the track width per unit of steering. Example: a 1280-pixel
    // screen gives a 960-pixel track starting at x 160, and steering of 0.5 puts the knob's left
    // edge at 640 - 12 + 240 = 868.
    mSteeringKnob = BoxShape(
        kSteeringKnobWidth, kSteeringHeight, fullLock ? kWhite : Color(kSteeringKnobColour),
        Vector2(centerX - 0.5f * kSteeringKnobWidth + 0.5f * trackWidth * steering, screenHeight - kSteeringRaise));
}

void RacecarControllerGraphic::UpdatePedalGraphic(float percentage, BoxShape& bar, BoxShape& marker,
                                                  Color const& colour, float column)
{
    const float screenWidth = static_cast<float>(MapleGrove::Graphics::ScreenWidth());
    const float screenHeight = static_cast<float>(MapleGrove::Graphics::ScreenHeight());
    // Example: on a 1280-pixel screen the clutch column (3) starts at 1280 - 72 = 1208.
    const float left = screenWidth - kColumnWidth * column;
    const float height = kFullPedalHeight * percentage;
    // The top is raised by the bar's own height, so the bar grows up from the bottom edge; at 0.5
    // it is 50 pixels tall.
    bar = BoxShape(kColumnWidth, height, colour, Vector2(left, screenHeight - height));

    const bool fullyPressed = percentage > kFullyPressed;
    if (fullyPressed)
    {
        marker = BoxShape(kColumnWidth, kMarkerHeight, kWhite, Vector2(left, screenHeight - kFullPedalHeight));
    }
    // While the pedal is not fully pressed, the marker keeps its last shape and is only hidden.
    marker.SetVisible(fullyPressed);
}
} // namespace LapCraft::Graphics
