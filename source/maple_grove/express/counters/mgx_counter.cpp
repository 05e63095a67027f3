#include "maple_grove/express/counters/mgx_counter.hpp"

#include "maple_grove/core/mg_string.hpp"
#include "maple_grove/express/counters/mgx_health_bar.hpp"

#include <cmath>

namespace MapleGroveExpress::Counters
{
Counter::Counter(MapleGrove::uint16 value)
    : Text("", kDefaultFontSize, kDefaultFontFile), mTotal(value), mCount(value), mDisplayedValue(value)
{
}

void Counter::SetTotal(MapleGrove::uint16 total)
{
    CounterRules::ApplyTotal(total, mTotal, mCount,
                             "mgExternalWarning: Counter object Count was greater than new Total.");
}

void Counter::SetCount(MapleGrove::uint16 count)
{
    CounterRules::ApplyCount(count, mTotal, mCount);
}

void Counter::JumpDisplay()
{
    mDisplayedValue = mCount;
}

void Counter::OnUpdate(float deltaTime)
{
    if (mDisplayedValue != mCount)
    {
        mAccumulatedTime += deltaTime;
        // More time than the longest run (65535 units) would take lands on the count at once; this also keeps a
        // huge or broken frame time from spinning the loop below.
        if (!(mAccumulatedTime <= mTimePerChange * 65536.0f))
        {
            mDisplayedValue = mCount;
            mAccumulatedTime = std::isfinite(mAccumulatedTime) ? std::fmod(mAccumulatedTime, mTimePerChange) : 0.0f;
        }
        while (mAccumulatedTime > mTimePerChange)
        {
            mAccumulatedTime -= mTimePerChange;
            if (mDisplayedValue < mCount)
            {
                ++mDisplayedValue;
            }
            else if (mDisplayedValue > mCount)
            {
                --mDisplayedValue;
            }
        }
    }
    SetText(MapleGrove::Core::ToString(mDisplayedValue));
}
} // namespace MapleGroveExpress::Counters
