#pragma once
// Time measured with the steady clock: one process-wide clock and any number of timer objects reading it.
// All times are seconds, as doubles.

namespace MapleGrove::System::Timer
{
// Restarts the process-wide clock: total and delta become 0, then one sample is taken.
void Reset();
// Takes a sample: delta = now - previous total, total = now.
void Update();
double GetDeltaTime();
double GetTotalTime();

// A stopwatch over the process-wide clock; its times are process-wide totals, not wall-clock times.
class Timer
{
public:
    Timer() = default;
    ~Timer() = default;

    void Reset();
    void Update();
    double GetDeltaTime() const { return mDeltaTime; }
    // Samples the clock; the next Update measures its delta from this call.
    double GetTotalTime();

private:
    double mStartTime = 0.0;
    double mLastTime = 0.0;
    double mDeltaTime = 0.0;
};
} // namespace MapleGrove::System::Timer
