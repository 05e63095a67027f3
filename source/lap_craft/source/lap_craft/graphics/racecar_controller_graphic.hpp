#pragma once
// A 2D overlay of a car controller along the bottom of the screen: throttle, brake and clutch as bars rising
// from the bottom right corner (each with a marker while fully pressed), and the steering as a knob on a track
// three quarters of the screen wide. The handbrake is not shown.

#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"

namespace LapCraft
{
class RacecarControllerInterface;
}

namespace LapCraft::Graphics
{
class RacecarControllerGraphic : public MapleGrove::Graphics::GraphicList
{
public:
    RacecarControllerGraphic();
    ~RacecarControllerGraphic() override;

    // Rebuilds the boxes from the controller's state, for the screen's current size.
    void UpdateGraphic(RacecarControllerInterface const& controller);
    // One pedal column, counted from the right edge of the screen (column 1 is rightmost): a bar of
    // 100 x percentage pixels rising from the bottom, and the marker shown at full height while fully pressed.
    void UpdatePedalGraphic(float percentage, MapleGrove::Graphics::BoxShape& bar,
                            MapleGrove::Graphics::BoxShape& marker, MapleGrove::Graphics::Color const& colour,
                            float column);

    MapleGrove::Graphics::BoxShape const& GetThrottleBar() const { return mThrottleBar; }
    MapleGrove::Graphics::BoxShape const& GetThrottleMarker() const { return mThrottleMarker; }
    MapleGrove::Graphics::BoxShape const& GetBrakeBar() const { return mBrakeBar; }
    MapleGrove::Graphics::BoxShape const& GetBrakeMarker() const { return mBrakeMarker; }
    MapleGrove::Graphics::BoxShape const& GetClutchBar() const { return mClutchBar; }
    MapleGrove::Graphics::BoxShape const& GetClutchMarker() const { return mClutchMarker; }
    MapleGrove::Graphics::BoxShape const& GetSteeringTrack() const { return mSteeringTrack; }
    MapleGrove::Graphics::BoxShape const& GetSteeringKnob() const { return mSteeringKnob; }

private:
    MapleGrove::Graphics::BoxShape mThrottleBar;
    MapleGrove::Graphics::BoxShape mThrottleMarker;
    MapleGrove::Graphics::BoxShape mBrakeBar;
    MapleGrove::Graphics::BoxShape mBrakeMarker;
    MapleGrove::Graphics::BoxShape mClutchBar;
    MapleGrove::Graphics::BoxShape mClutchMarker;
    MapleGrove::Graphics::BoxShape mSteeringTrack;
    MapleGrove::Graphics::BoxShape mSteeringKnob;
};
} // namespace LapCraft::Graphics
