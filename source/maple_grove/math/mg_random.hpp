#pragma once
// Random numbers over the C library generator (srand and rand), through which all game and framework code
// draws. Nothing seeds it by default, so every run draws the sequence the C library gives unseeded; a caller or
// a test seeds it to repeat or vary a sequence.

#include <string>

namespace MapleGrove::Math
{
// Seeds with the calendar time in seconds (cut to 32 bits) and returns that seed.
unsigned int SeedRandomGenerator();
void SeedRandomGenerator(unsigned int seed);
// Seeds with the low 32 bits of the standard library's hash of the text, which is returned. The same text gives
// the same seed within one build.
unsigned int SeedRandomGenerator(const std::string& seed);

// rand(): 0 to 2147483647.
int RandomInt();
// A value from minimumValue to maximumValue, both included: minimumValue + rand() % span. Equal bounds give that
// value. A minimum above the maximum is reported; the draw then comes from the range between the two.
int RandomInt(int minimumValue, int maximumValue);
// rand() * 2^-31: 0 to 1, both included (rand() values from 2147483584 up round to exactly 1).
float RandomFloat();
// minimumValue + (rand() * 2^-31) * (maximumValue - minimumValue). A minimum above the maximum is reported and
// the same formula still gives a value between the two.
float RandomFloat(float minimumValue, float maximumValue);
} // namespace MapleGrove::Math
