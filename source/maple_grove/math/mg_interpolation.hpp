#pragma once
// Easing curves. Callers tween a value as start + (target - start) * Interpolate(mode, progress), with progress
// the elapsed fraction of a duration: 0 at the start, 1 at the end. Data files and cutscenes name the curves by
// the enumerator names below.

#include <cstdint>

namespace MapleGrove::Math::Interpolation
{
enum InterpolationMode : std::int32_t
{
    Linear = 0,
    InSquared = 1,
    OutSquared = 2,
    InOutSquared = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuartic = 7,
    OutQuartic = 8,
    InOutQuartic = 9,
    InQuintic = 10,
    OutQuintic = 11,
    InOutQuintic = 12,
    InExponential = 13,
    OutExponential = 14,
    InOutExponential = 15,
    InSine = 16,
    OutSine = 17,
    InOutSine = 18,
    InElastic = 19,
    OutElastic = 20,
    InOutElastic = 21,
    InBounce = 22,
    OutBounce = 23,
    InOutBounce = 24,
};

constexpr std::int32_t kInterpolationModeCount = 25;

// The curve's value at t. t is not clamped. A mode outside 0 to 24 is reported and gives 0.
// Every Out curve is 1 - In(1 - t); every InOut curve is half the In curve up to t = 0.5 and half the Out curve
// after it. The exponential and elastic curves do not quite reach 0 and 1 at the ends (In(0) is 2^-10 and
// -2^-11 respectively).
float Interpolate(const InterpolationMode& mode, float t);
} // namespace MapleGrove::Math::Interpolation
