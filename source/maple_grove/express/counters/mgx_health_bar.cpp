/*
 * Holds the correction rules that all counters share, and a bar graphic built from two boxes. The
 * setters only mark the bar dirty; OnUpdate then rebuilds the boxes from count, total, size and
 * colors before they are rendered.
 */
#include "maple_grove/express/counters/mgx_health_bar.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace MapleGroveExpress::Counters
{
using MapleGrove::uint16;
using MapleGrove::Math::Vector2;

namespace CounterRules
{
bool ApplyTotal(uint16 total, uint16& storedTotal, uint16& count, char const* countLoweredWarning)
{
    // A zero total is refused and the stored total kept, which also keeps the division in
    // GenerateBoxes away from zero.
    if (total == 0)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "mgExternalError: total must be greater than 0.");
        return false;
    }
    storedTotal = total;
    // A total of 50 with a count of 80 lowers the count to 50.
    if (total < count)
    {
        count = total;
        MapleGrove::Core::Debug::LogIf(true, "%s\n", countLoweredWarning);
    }
    return true;
}

void ApplyCount(uint16 count, uint16 total, uint16& storedCount)
{
    storedCount = count;
    // A count of 120 against a total of 100 stores 100.
    if (count > total)
    {
        storedCount = total;
        MapleGrove::Core::Debug::LogIf(
            true, "mgExternalWarning: currentHealth must be less than or equal to Total Health.\n");
    }
}
} // namespace CounterRules

// The starting boxes match the default 128 by 10 size with a one-pixel border; the first update
// rebuilds them anyway, since the rebuild flag starts set.
HealthBar::HealthBar(MapleGrove::Graphics::Color const& fillColor, MapleGrove::Graphics::Color const& backgroundColor)
    : mFillColor(fillColor), mBackgroundColor(backgroundColor), mFillBox(126.0f, 8.0f, fillColor, Vector2(0.0f, 0.0f)),
      mBackgroundBox(128.0f, 10.0f, backgroundColor, Vector2(0.0f, 0.0f))
{
}

void HealthBar::SetTotal(uint16 total)
{
    CounterRules::ApplyTotal(total, mTotal, mCount, "mgExternalWarning: HealthBar count reset to below the total.");
    mNeedsRebuild = true;
}

void HealthBar::SetCount(uint16 count)
{
    CounterRules::ApplyCount(count, mTotal, mCount);
    mNeedsRebuild = true;
}

void HealthBar::SetFillColor(MapleGrove::Graphics::Color const& color)
{
    mFillColor = color;
    mNeedsRebuild = true;
}

void HealthBar::SetSize(uint16 const& width, uint16 const& height)
{
    mWidth = width;
    mHeight = height;
    mNeedsRebuild = true;
}

void HealthBar::GenerateBoxes()
{
    const float border = mBorder;
    // Count 25 of 100 in a 128-wide bar gives a fill 126 x 0.25 = 31.5 wide and 8 tall at (1, 1).
    const float share = static_cast<float>(mCount) / static_cast<float>(mTotal);
    mFillBox = MapleGrove::Graphics::BoxShape((mWidth - 2.0f * border) * share, mHeight - 2.0f * border, mFillColor,
                                              Vector2(border, border));
    mBackgroundBox = MapleGrove::Graphics::BoxShape(mWidth, mHeight, mBackgroundColor, Vector2(0.0f, 0.0f));
    mNeedsRebuild = false;
}

void HealthBar::OnUpdate(float)
{
    if (mNeedsRebuild)
    {
        GenerateBoxes();
    }
}

void HealthBar::OnRender() const
{
    // The background is rendered first, then the fill inside its border.
    mBackgroundBox.Render();
    mFillBox.Render();
}
} // namespace MapleGroveExpress::Counters
