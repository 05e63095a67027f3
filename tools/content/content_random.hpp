#pragma once
// The generator's own random numbers: a fixed-seed SplitMix64, so every run draws the same sequence on every
// machine (the standard library's distributions are not specified bit for bit).

#include <cstdint>

namespace Content
{
class Random
{
public:
    explicit Random(std::uint64_t seed) : mState(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [minimum, maximum).
    float Uniform(float minimum, float maximum)
    {
        const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
        return static_cast<float>(minimum + (maximum - minimum) * unit);
    }

    // Uniform in [-1, 1), for noise.
    float Signed() { return Uniform(-1.0f, 1.0f); }

private:
    std::uint64_t mState;
};
} // namespace Content
