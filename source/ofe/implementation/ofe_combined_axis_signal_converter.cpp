/*
 * A key ramps a 0..1 value at 2 per second, an axis value maps linearly from mFrom..mTo onto 0..1
 * with clamping, and a value above 0.5 counts as pressed.
 */
#include "ofe/implementation/ofe_combined_axis_signal_converter.hpp"

#include "maple_grove/math/mg_math.hpp"

#include <algorithm>

namespace ofeImplementation
{
float CombinedAxisSignalConverter::DigitalToAnalogConverter(bool isDown, float deltaTime)
{
    const float change = 2.0f * deltaTime;
    mRampValue = isDown ? std::min(1.0f, mRampValue + change) : std::max(0.0f, mRampValue - change);
    return mRampValue;
}

bool CombinedAxisSignalConverter::AnalogToDigitalConverter(float value, float)
{
    return value > 0.5f;
}

float CombinedAxisSignalConverter::AnalogToAnalogConverter(float value, float)
{
    // With mFrom 0.49 and mTo 0, a value of 0.2 gives 1 − 0.2 / 0.49 ≈ 0.59.
    const float mapped = mFrom > mTo ? 1.0f - (value - mTo) / (mFrom - mTo) : (value - mFrom) / (mTo - mFrom);
    return MapleGrove::Math::Clamp(mapped, 0.0f, 1.0f);
}

float CombinedAxisSignalConverter::InvertAnalogValue(float value)
{
    return 1.0f - value;
}
} // namespace ofeImplementation
