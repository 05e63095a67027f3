#pragma once
// Simulated time: an unsigned count of milliseconds stepped once per fixed simulation step.
// Countdowns and count-ups saturate as described on each operation; the whole game measures durations with it.

namespace MapleGrove::Game
{
class GameTimer
{
public:
    GameTimer() = default;
    GameTimer(unsigned int const& milliseconds) : mMilliseconds(milliseconds) {}

    static GameTimer Zero() { return GameTimer(0); }
    static GameTimer Infinity() { return GameTimer(0xFFFFFFFFu); }

    // Takes one step off; true once the time is (now) zero.
    bool DecrementStep();
    // Adds one step, landing exactly on the maximum; true once it is reached.
    bool IncrementStep(GameTimer const& maximum);

    bool IsZero() const { return mMilliseconds == 0; }
    unsigned int const& GetElapsedTime() const { return mMilliseconds; }
    unsigned int const& GetRemainingTime() const { return mMilliseconds; }
    // time / total (1.0 is all of it, not 100).
    float GetPercentageOf(GameTimer const& total) const;

    // Addition wraps modulo 2^32; subtraction stops at zero.
    GameTimer operator+(GameTimer const& other) const;
    GameTimer& operator+=(GameTimer const& other);
    GameTimer operator-(GameTimer const& other) const;
    GameTimer& operator-=(GameTimer const& other);

    static float ToSeconds(unsigned int const& milliseconds);
    // Truncated toward zero; negative times give 0 and times beyond the range give Infinity().
    static unsigned int ToMilliseconds(float const& seconds);
    static void SetMillisecondsPerStep(unsigned int const& milliseconds);
    static unsigned int GetMillisecondsPerStep();
    static float GetSecondsPerStep();

    static unsigned int sMillisecondsPerStep;

private:
    unsigned int mMilliseconds = 0;
};
} // namespace MapleGrove::Game

namespace mgImplementation
{
// The audio service's own step length, kept equal to the game timer's.
extern unsigned int mgiAudioMillisecondsPerStep;
} // namespace mgImplementation
