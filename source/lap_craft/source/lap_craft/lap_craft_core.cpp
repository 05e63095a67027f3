/*
 * Implements the input converters that shape keys and axes into 0..1, the race clock text, and the
 * line and plane helpers. A SignalConverter keeps one ramp level plus its dead-zone and curve
 * settings. SteeringSignalConverter first folds one half of a stick onto 0..1, then reuses the
 * same shaping.
 */
#include "lap_craft/lap_craft_core.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>
#include <cmath>

namespace LapCraft::Core
{
namespace
{
// Lengths at or below this count as zero, directions this close to parallel as parallel.
constexpr float kGeometryTolerance = 0.00001f;
} // namespace

void SignalConverter::Reset()
{
    mDigitalLevel = 0.0f;
}

void SignalConverter::SetDeadzone(float lower, float upper)
{
    mLowerLimit = lower;
    mUpperLimit = upper;
}

void SignalConverter::SetLinear()
{
    mIsLinear = true;
}

void SignalConverter::SetCurvePower(float power)
{
    mIsLinear = false;
    mCurvePower = power;
}

float SignalConverter::DigitalToAnalogConverter(bool isDown, float seconds)
{
    // Twice the elapsed time, so a held key climbs from 0 to 1 in 0.5 s; at 60 steps a second that
    // is 30 calls of about 0.033.
    const float step = 2.0f * seconds;
    if (isDown)
    {
        mDigitalLevel = std::min(mDigitalLevel + step, 1.0f);
    }
    else
    {
        mDigitalLevel = std::max(mDigitalLevel - step, 0.0f);
    }
    return mDigitalLevel;
}

bool SignalConverter::AnalogToDigitalConverter(float value, float)
{
    return value > 0.5f;
}

float SignalConverter::AnalogToAnalogConverter(float value, float)
{
    return ShapeAnalogValue(value);
}

float SignalConverter::InvertAnalogValue(float value)
{
    return 1.0f - value;
}

float SignalConverter::ShapeAnalogValue(float value) const
{
    // At the lower limit itself the spread is 0 anyway; answering it here keeps equal limits from dividing
    // zero by zero.
    if (value <= mLowerLimit)
    {
        return 0.0f;
    }
    if (value > mUpperLimit)
    {
        return 1.0f;
    }
    // With limits 0.125 and 0.98 and power 0.5, an input of 0.55 spreads to 0.497 and leaves as
    // 0.705.
    const float spread = (value - mLowerLimit) / (mUpperLimit - mLowerLimit);
    return mIsLinear ? spread : std::pow(spread, mCurvePower);
}

SteeringSignalConverter::SteeringSignalConverter(float from, float to) : mFrom(from), mTo(to) {}

float SteeringSignalConverter::AnalogToAnalogConverter(float value, float)
{
    float halfAxis = 0.0f;
    // Left half, from 0.5 to 0: an input of 0.25 gives 0.5 and 0 gives 1, while anything right of
    // centre goes negative and is clamped to 0. Right half, from 0.5 to 1: an input of 0.75 gives
    // 0.5.
    if (mFrom > mTo)
    {
        halfAxis = 1.0f - (value - mTo) / (mFrom - mTo);
    }
    else
    {
        halfAxis = (value - mFrom) / (mTo - mFrom);
    }
    halfAxis = std::min(std::max(halfAxis, 0.0f), 1.0f);
    return ShapeAnalogValue(halfAxis);
}

float SteeringSignalConverter::InvertAnalogValue(float value)
{
    return 1.0f - value;
}

std::string TimeToString(unsigned int const& milliseconds)
{
    // 3,725,004 ms splits into 1 h, 2 min, 5 s and 4 ms, which reads "1:02:05.004"; hours are
    // never padded.
    const unsigned int hours = milliseconds / 3600000u;
    const unsigned int minutes = (milliseconds % 3600000u) / 60000u;
    const unsigned int seconds = (milliseconds % 60000u) / 1000u;
    const unsigned int fraction = milliseconds % 1000u;

    std::string text;
    if (hours > 0)
    {
        text += std::to_string(hours) + ":";
    }
    // Under an hour a zero minute is a single digit ("0:05.030"), from one minute on the minutes take two.
    if (minutes == 0)
    {
        text += hours != 0 ? "00:" : "0:";
    }
    else
    {
        text += (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":";
    }
    text += (seconds < 10 ? "0" : "") + std::to_string(seconds) + ".";
    // The fraction always takes three digits: 4 becomes "004", 45 becomes "045".
    text += (fraction < 10 ? "00" : fraction < 100 ? "0" : "") + std::to_string(fraction);
    return text;
}

MapleGrove::Math::Vector3 CenterOfLineSegment(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b)
{
    return a + (b - a) * 0.5f;
}

MapleGrove::Math::Vector3 ClosestPointOnLine(MapleGrove::Math::Vector3 const& point,
                                             MapleGrove::Math::Vector3 const& lineStart,
                                             MapleGrove::Math::Vector3 const& lineEnd)
{
    const MapleGrove::Math::Vector3 direction = lineEnd - lineStart;
    const float lengthSquared = direction * direction;
    // A line of no length has no direction to project on: its start is the only point it has.
    if (lengthSquared <= kGeometryTolerance * kGeometryTolerance)
    {
        return lineStart;
    }
    // The fraction of the way along the line is not clamped to 0..1. From (0,0,0) to (2,0,0), the
    // point (1,5,0) gives 0.5 and so (1,0,0); the point (4,1,0) gives 2, which lies beyond the
    // end.
    const float along = ((point - lineStart) * direction) / lengthSquared;
    return lineStart + direction * along;
}

MapleGrove::Math::Vector3 RayToPlaneIntersect(MapleGrove::Math::Vector3 const& rayPosition,
                                              MapleGrove::Math::Vector3 const& rayDirection,
                                              MapleGrove::Math::Vector3 const& planePosition,
                                              MapleGrove::Math::Vector3 const& planeNormal)
{
    const float facing = planeNormal * rayDirection;
    if (facing < kGeometryTolerance)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "This edge case was not planned for, this is a crappy Core/Collision API!");
        return rayPosition;
    }
    // A ray from (0,10,0) along (0,-1,0) meets the plane through the origin with normal (0,-1,0)
    // at facing 1 and distance 10, so the hit is the origin.
    const float distance = (planeNormal * (planePosition - rayPosition)) / facing;
    return rayPosition + rayDirection * distance;
}
} // namespace LapCraft::Core
