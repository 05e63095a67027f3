/*
 * Wraps the C library's one global generator: each seeding form calls srand and each draw calls
 * rand. All callers therefore share one sequence, and a seed set anywhere shifts every later draw.
 * The ranged draws report reversed bounds and still return a value between the two.
 */
#include "maple_grove/math/mg_random.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace MapleGrove::Math
{
namespace
{
constexpr float kTwoToTheMinus31 = 1.0f / 2147483648.0f;

void ReportReversedBounds(bool reversed)
{
    Core::Error::TriggerErrorIf(reversed, __FILE__, __LINE__,
                                "mgExternalError: Expected minimumValue to be less than maximumValue.");
}
} // namespace

unsigned int SeedRandomGenerator()
{
    // The time is widened to 64 bits before masking, so the cast keeps the low 32 bits whatever
    // the width of time_t.
    const auto seed = static_cast<unsigned int>(static_cast<std::uint64_t>(std::time(nullptr)) & 0xFFFFFFFFu);
    std::srand(seed);
    return seed;
}

void SeedRandomGenerator(unsigned int seed)
{
    std::srand(seed);
}

unsigned int SeedRandomGenerator(const std::string& seed)
{
    const auto value =
        static_cast<unsigned int>(static_cast<std::uint64_t>(std::hash<std::string>{}(seed)) & 0xFFFFFFFFu);
    std::srand(value);
    return value;
}

int RandomInt()
{
    return std::rand();
}

int RandomInt(int minimumValue, int maximumValue)
{
    ReportReversedBounds(minimumValue > maximumValue);
    // Reversed bounds would make the span zero or negative; draw between them instead. The span is taken in 64
    // bits so that a range as wide as int itself does not overflow.
    const std::int64_t low = (minimumValue <= maximumValue) ? minimumValue : maximumValue;
    const std::int64_t high = (minimumValue <= maximumValue) ? maximumValue : minimumValue;
    // Example: bounds 3 and 7 give span 5, so rand() % 5 is 0 to 4 and the result is 3 to 7.
    const std::int64_t span = high - low + 1;
    return static_cast<int>(low + std::rand() % span);
}

float RandomFloat()
{
    return static_cast<float>(std::rand()) * kTwoToTheMinus31;
}

float RandomFloat(float minimumValue, float maximumValue)
{
    ReportReversedBounds(minimumValue > maximumValue);
    // Example: bounds 2 and 4 with rand() equal to 2^30 give 2 + 0.5 * 2 = 3.
    return minimumValue + (static_cast<float>(std::rand()) * kTwoToTheMinus31) * (maximumValue - minimumValue);
}
} // namespace MapleGrove::Math
