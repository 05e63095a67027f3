#pragma once
// Common definitions of the framework: fixed-width names, the non-copyable base and the narrowing casts.

#include "maple_grove/core/mg_error.hpp"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace MapleGrove
{
using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
} // namespace MapleGrove

namespace MapleGrove::Core
{
// Base of types that must never be copied (suites, managers, resources with GL names).
class Noncopyable
{
protected:
    Noncopyable() = default;
    ~Noncopyable() = default;

public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;
};

namespace CastDetail
{
// True when value lies in the range of To. Integers compare by their mathematical values, so a negative
// number never passes for a large unsigned one.
template <typename To, typename From> constexpr bool FitsIn(const From& value)
{
    if constexpr (std::is_integral_v<From> && std::is_integral_v<To>)
    {
        if constexpr (std::is_signed_v<From> && !std::is_signed_v<To>)
        {
            return value >= 0 && static_cast<std::make_unsigned_t<From>>(value) <= std::numeric_limits<To>::max();
        }
        else if constexpr (!std::is_signed_v<From> && std::is_signed_v<To>)
        {
            return value <= static_cast<std::make_unsigned_t<To>>(std::numeric_limits<To>::max());
        }
        else
        {
            return value >= std::numeric_limits<To>::lowest() && value <= std::numeric_limits<To>::max();
        }
    }
    else
    {
        // A floating-point side: compare in long double, wide enough for every integer bound used here.
        const long double wide = static_cast<long double>(value);
        return wide >= static_cast<long double>(std::numeric_limits<To>::lowest()) &&
               wide <= static_cast<long double>(std::numeric_limits<To>::max());
    }
}

// The plain cast, except where the language leaves it undefined: a floating-point value outside the range of
// To gives the nearest end of that range, and NaN gives 0. Integers keep the plain (wrapping) cast.
template <typename To, typename From> To ConvertAfterReport(const From& value)
{
    if constexpr (std::is_floating_point_v<From>)
    {
        if (value != value)
        {
            return To(0);
        }
        if (!FitsIn<To>(value))
        {
            return value < From(0) ? std::numeric_limits<To>::lowest() : std::numeric_limits<To>::max();
        }
    }
    return static_cast<To>(value);
}
} // namespace CastDetail

// Narrows value to To, reporting when it does not fit; the plain cast is returned either way (a floating-point
// value that does not fit gives the nearest end of the range instead of undefined behaviour).
template <typename To, typename From> To RangedCast(const From& value)
{
    Error::TriggerErrorIf(!CastDetail::FitsIn<To>(value), __FILE__, __LINE__,
                          "mgCastingError: Value is outside the range of the following cast.");
    return CastDetail::ConvertAfterReport<To>(value);
}

// Converts a signed or floating-point value to an unsigned type, reporting a negative value.
template <typename To, typename From> To SignedToUnsignedCast(const From& value)
{
    bool negative = false;
    if constexpr (std::is_signed_v<From> || std::is_floating_point_v<From>)
    {
        negative = value < From(0);
    }
    Error::TriggerErrorIf(negative, __FILE__, __LINE__,
                          "mgCastingError: Signed value is less than 0 going to unsigned-value.");
    return CastDetail::ConvertAfterReport<To>(value);
}

using Error::TriggerError;
using Error::TriggerErrorIf;
} // namespace MapleGrove::Core
