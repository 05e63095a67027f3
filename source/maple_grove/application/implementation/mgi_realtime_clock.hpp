#pragma once
// The real-time loop's time. The loop reads the steady clock and sleeps on it until its next tick; a test may set
// a clock of its own in its place, which then also decides how long each of the loop's idle waits lasts, so that
// the tick schedule can be checked exactly whatever the machine's speed.

#include <chrono>

namespace mgImplementation
{
class RealtimeClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~RealtimeClock() = default;
    virtual TimePoint Now() = 0;
    // The loop has handled every pending event and has nothing to do before the deadline. Events that arrive
    // meanwhile are handled on the loop's next pass.
    virtual void WaitUntil(TimePoint deadline) = 0;
};

// The clock the loop runs on from its next pass; null sets the steady clock back. A set clock must stay alive
// until it is replaced.
void SetRealtimeClock(RealtimeClock* clock);
} // namespace mgImplementation
