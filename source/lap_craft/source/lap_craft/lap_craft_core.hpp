#pragma once
// The racing kit's small shared pieces: the signal converters that shape how keys, buttons and axes drive a
// car's steering and pedals, the race clock text, and the line and plane functions of the track model.

#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>

namespace LapCraft::Core
{
// A key or button ramps up while held and back down when let go (full scale in 0.5 s of pass time); an axis
// passes through a dead zone and an optional power curve. Both passes of an action step the same ramp.
class SignalConverter : public MapleGrove::Game::InputSignalConverterInterface
{
public:
    SignalConverter() = default;

    // Drops the ramp back to 0, as after a restart.
    void Reset();
    // Inputs at or below lower give 0, above upper give 1; in between they are spread over 0..1.
    void SetDeadzone(float lower, float upper);
    void SetLinear();
    // The spread input is raised to the power; this turns the curve on.
    void SetCurvePower(float power);

    float DigitalToAnalogConverter(bool isDown, float seconds) override;
    // Down beyond half way.
    bool AnalogToDigitalConverter(float value, float seconds) override;
    float AnalogToAnalogConverter(float value, float seconds) override;
    float InvertAnalogValue(float value) override;

protected:
    // Dead zone and curve of a value already in 0..1.
    float ShapeAnalogValue(float value) const;

private:
    float mDigitalLevel = 0.0f;
    float mLowerLimit = 0.0f;
    float mUpperLimit = 1.0f;
    float mCurvePower = 1.0f;
    bool mIsLinear = true;
};

// One half of a centred stick mapped onto 0..1 before the dead zone: from 0.5 to 0 is the left half, from 0.5
// to 1 the right half; the other half reads 0.
class SteeringSignalConverter : public SignalConverter
{
public:
    SteeringSignalConverter(float from, float to);

    float AnalogToAnalogConverter(float value, float seconds) override;
    float InvertAnalogValue(float value) override;

private:
    float mFrom;
    float mTo;
};

// The race clock: "0:05.030" under a minute, "10:05.432" from one minute, "1:02:05.004" from one hour.
std::string TimeToString(unsigned int const& milliseconds);

MapleGrove::Math::Vector3 CenterOfLineSegment(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b);
// The closest point on the unbounded line through the two points; a line of zero length gives its start.
MapleGrove::Math::Vector3 ClosestPointOnLine(MapleGrove::Math::Vector3 const& point,
                                             MapleGrove::Math::Vector3 const& lineStart,
                                             MapleGrove::Math::Vector3 const& lineEnd);
// Where the ray meets the plane. Only rays heading along the plane's normal are handled: a ray parallel to
// the plane or against its normal is reported and gives the ray's position.
MapleGrove::Math::Vector3 RayToPlaneIntersect(MapleGrove::Math::Vector3 const& rayPosition,
                                              MapleGrove::Math::Vector3 const& rayDirection,
                                              MapleGrove::Math::Vector3 const& planePosition,
                                              MapleGrove::Math::Vector3 const& planeNormal);
} // namespace LapCraft::Core
