#include "maple_grove/core/mg_game_timer.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
unsigned int mgiAudioMillisecondsPerStep = 10;
} // namespace mgImplementation

namespace MapleGrove::Game
{
unsigned int GameTimer::sMillisecondsPerStep = 10;

bool GameTimer::DecrementStep()
{
    if (mMilliseconds <= sMillisecondsPerStep)
    {
        mMilliseconds = 0;
        return true;
    }
    mMilliseconds -= sMillisecondsPerStep;
    return false;
}

bool GameTimer::IncrementStep(GameTimer const& maximum)
{
    mg_error_if(maximum.mMilliseconds < sMillisecondsPerStep,
                "mgExternalError: maximumValue must be larger than MillisecondsPerStep.");
    // Compared before adding, so the last step lands on the maximum instead of passing it; a maximum below one
    // step is reached at once rather than wrapping.
    if (maximum.mMilliseconds < sMillisecondsPerStep || maximum.mMilliseconds - sMillisecondsPerStep <= mMilliseconds)
    {
        mMilliseconds = maximum.mMilliseconds;
        return true;
    }
    mMilliseconds += sMillisecondsPerStep;
    return false;
}

float GameTimer::GetPercentageOf(GameTimer const& total) const
{
    mg_error_if(total.mMilliseconds == 0, "mgExternalError: Expected timeValue to be a non-zero time value.");
    return static_cast<float>(mMilliseconds) / static_cast<float>(total.mMilliseconds);
}

GameTimer GameTimer::operator+(GameTimer const& other) const
{
    return GameTimer(mMilliseconds + other.mMilliseconds);
}

GameTimer& GameTimer::operator+=(GameTimer const& other)
{
    mMilliseconds += other.mMilliseconds;
    return *this;
}

GameTimer GameTimer::operator-(GameTimer const& other) const
{
    return GameTimer(other.mMilliseconds >= mMilliseconds ? 0u : mMilliseconds - other.mMilliseconds);
}

GameTimer& GameTimer::operator-=(GameTimer const& other)
{
    *this = *this - other;
    return *this;
}

float GameTimer::ToSeconds(unsigned int const& milliseconds)
{
    return static_cast<float>(milliseconds) / 1000.0f;
}

unsigned int GameTimer::ToMilliseconds(float const& seconds)
{
    // A negative or NaN time is no time and a time past the 32-bit range is endless, where a plain cast would be
    // undefined (a negative time came out as about 49 days).
    const float milliseconds = seconds * 1000.0f;
    if (!(milliseconds > 0.0f))
    {
        return 0;
    }
    if (milliseconds >= 4294967296.0f)
    {
        return 0xFFFFFFFFu;
    }
    return static_cast<unsigned int>(milliseconds);
}

void GameTimer::SetMillisecondsPerStep(unsigned int const& milliseconds)
{
    mg_error_if(milliseconds == 0, "mgExternalError: Expected millisecondsPerStep to be greater than zero.");
    if (milliseconds == 0)
    {
        // A zero step would make every countdown endless; the old step length stays.
        return;
    }
    sMillisecondsPerStep = milliseconds;
    mgImplementation::mgiAudioMillisecondsPerStep = milliseconds;
}

unsigned int GameTimer::GetMillisecondsPerStep()
{
    mg_error_if(sMillisecondsPerStep == 0, "mgInternalError: Expected sMillisecondsPerStep to be greater than zero.");
    return sMillisecondsPerStep;
}

float GameTimer::GetSecondsPerStep()
{
    mg_error_if(sMillisecondsPerStep == 0, "mgInternalError: Expected sMillisecondsPerStep to be greater than zero.");
    return static_cast<float>(sMillisecondsPerStep) / 1000.0f;
}
} // namespace MapleGrove::Game
