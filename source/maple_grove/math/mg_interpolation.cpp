#include "maple_grove/math/mg_interpolation.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_math.hpp"

#include <cmath>

namespace MapleGrove::Math::Interpolation
{
namespace
{
using InCurve = float (*)(float);

float InSquaredCurve(float t)
{
    return t * t;
}

float InCubicCurve(float t)
{
    return t * t * t;
}

float InQuarticCurve(float t)
{
    return t * t * t * t;
}

float InQuinticCurve(float t)
{
    return t * t * t * t * t;
}

// No special case at 0: the curve starts at 2^-10.
float InExponentialCurve(float t)
{
    const float exponent = 10.0f * (t - 1.0f);
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
}

float InSineCurve(float t)
{
    const float angle = (t * kPi) * 0.5f;
    return static_cast<float>(1.0 - std::cos(static_cast<double>(angle)));
}

// 20.943951 is 2 pi / 0.3 in single precision: a period of 0.3.
float InElasticCurve(float t)
{
    const float a = t - 1.0f;
    const float phase = 20.943951f * a;
    const double wave = std::sin(static_cast<double>(phase) - 1.5707963267948966);
    const double envelope = std::pow(2.0, static_cast<double>(10.0f * a));
    return -static_cast<float>(envelope * wave);
}

float Parabola(float t, float shift, float offset)
{
    const float d = t - shift;
    return 7.5625f * d * d + offset;
}

// Takes the minimum of four equally wide parabolas. The result first reaches 1 at t = 1 / 2.75; after that it
// sags to 0.75, 0.9375 and 0.984375 in turn, each time climbing to 1 again, like a ball settling.
float InBounceCurve(float t)
{
    float bounce = (t * 7.5625f) * t;
    bounce = Minimum(bounce, Parabola(t, 0.54545456f, 0.75f));
    bounce = Minimum(bounce, Parabola(t, 0.8181819f, 0.9375f));
    return Minimum(bounce, Parabola(t, 0.9545455f, 0.984375f));
}

float Out(InCurve in, float t)
{
    return 1.0f - in(1.0f - t);
}

float InOut(InCurve in, float t)
{
    const float doubled = t + t;
    if (t < 0.5f)
    {
        return 0.5f * in(doubled);
    }
    return 0.5f * (Out(in, doubled + -1.0f) + 1.0f);
}

// Families in mode order: modes 1 to 3 are In, Out and InOut of the first, and so on.
constexpr InCurve kFamilies[] = {InSquaredCurve,     InCubicCurve, InQuarticCurve, InQuinticCurve,
                                 InExponentialCurve, InSineCurve,  InElasticCurve, InBounceCurve};
} // namespace

float Interpolate(const InterpolationMode& mode, float t)
{
    const auto index = static_cast<std::uint32_t>(mode);
    if (index >= static_cast<std::uint32_t>(kInterpolationModeCount))
    {
        Core::Error::TriggerError(__FILE__, __LINE__, "mgInternalError: Unhandled case for InterpolationMode: %d\n",
                                  static_cast<int>(mode));
        return 0.0f;
    }
    if (mode == Linear)
    {
        return t;
    }
    const InCurve in = kFamilies[(index - 1) / 3];
    switch ((index - 1) % 3)
    {
    case 0:
        return in(t);
    case 1:
        return Out(in, t);
    default:
        return InOut(in, t);
    }
}
} // namespace MapleGrove::Math::Interpolation
