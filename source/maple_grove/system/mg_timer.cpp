/*
 * Keeps one process-wide clock in namespace globals: Update measures steady-clock time since the
 * last Reset and turns the change in total into the delta. Each Timer object stores start and last
 * values in that shared total and advances the shared clock every time it samples. Calling a
 * Timer's methods therefore also changes the global delta.
 */
#include "maple_grove/system/mg_timer.hpp"

#include <chrono>

namespace mgiTimer
{
// Holds the clock's epoch until Reset runs, so an Update before any Reset measures from the epoch.
std::chrono::steady_clock::time_point mgiStartTime{};
double mgiTotalTime = 0.0;
double mgiDeltaTime = 0.0;
} // namespace mgiTimer

namespace MapleGrove::System::Timer
{
void Reset()
{
    mgiTimer::mgiStartTime = std::chrono::steady_clock::now();
    mgiTimer::mgiTotalTime = 0.0;
    mgiTimer::mgiDeltaTime = 0.0;
    Update();
}

void Update()
{
    const auto elapsed = std::chrono::steady_clock::now() - mgiTimer::mgiStartTime;
    // Nanoseconds divided by 1e9 give seconds, so 1,500,000,000 ns becomes 1.5.
    const double seconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1e9;
    mgiTimer::mgiDeltaTime = seconds - mgiTimer::mgiTotalTime;
    mgiTimer::mgiTotalTime = seconds;
}

double GetDeltaTime()
{
    return mgiTimer::mgiDeltaTime;
}

double GetTotalTime()
{
    return mgiTimer::mgiTotalTime;
}

void Timer::Reset()
{
    // The object's zero is the shared total at this moment.
    mStartTime = mLastTime = ::MapleGrove::System::Timer::GetTotalTime();
    mDeltaTime = 0.0;
    Update();
}

void Timer::Update()
{
    const double previous = mLastTime;
    ::MapleGrove::System::Timer::Update();
    mLastTime = ::MapleGrove::System::Timer::GetTotalTime();
    // Delta covers the time since this object's previous Reset, Update or GetTotalTime. For
    // example, a total of 3.0 then 3.25 gives 0.25.
    mDeltaTime = mLastTime - previous;
}

double Timer::GetTotalTime()
{
    ::MapleGrove::System::Timer::Update();
    mLastTime = ::MapleGrove::System::Timer::GetTotalTime();
    return mLastTime - mStartTime;
}
} // namespace MapleGrove::System::Timer
