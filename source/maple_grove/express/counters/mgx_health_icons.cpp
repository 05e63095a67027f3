/*
 * Draws a row of icons for a count out of a total, using the shared counter rules in its setters.
 */
#include "maple_grove/express/counters/mgx_health_icons.hpp"

#include "maple_grove/express/counters/mgx_health_bar.hpp"

namespace MapleGroveExpress::Counters
{
HealthIcons::HealthIcons(MapleGrove::Graphics::Sprite const& fullIcon, MapleGrove::Graphics::Sprite const& emptyIcon)
    : mFullIcon(fullIcon), mEmptyIcon(emptyIcon)
{
}

void HealthIcons::SetIcons(MapleGrove::Graphics::Sprite const& fullIcon, MapleGrove::Graphics::Sprite const& emptyIcon)
{
    mFullIcon = fullIcon;
    mEmptyIcon = emptyIcon;
}

void HealthIcons::SetTotal(MapleGrove::uint16 total)
{
    CounterRules::ApplyTotal(total, mTotal, mCount, "mgExternalWarning: HealthIcon count reset to below the total.");
}

void HealthIcons::SetCount(MapleGrove::uint16 count)
{
    CounterRules::ApplyCount(count, mTotal, mCount);
}

void HealthIcons::OnRender() const
{
    if (mTotal == 0)
    {
        return;
    }
    // Spacing 8 and an empty icon 16 pixels wide at scale 2 give a step of 40, so slot 2 sits at x
    // = 80.
    const float step = mSpacing + mEmptyIcon.GetPixelWidth() * mEmptyIcon.GetScale().x;
    // Copies are moved and drawn because OnRender is const; the stored icons keep their own
    // positions.
    MapleGrove::Graphics::Sprite empty = mEmptyIcon;
    MapleGrove::Graphics::Sprite full = mFullIcon;
    for (MapleGrove::uint16 slot = 0; slot < mTotal; ++slot)
    {
        empty.SetPosition(slot * step, 0.0f);
        empty.Render();
        if (slot < mCount)
        {
            full.SetPosition(slot * step, 0.0f);
            full.Render();
        }
    }
}
} // namespace MapleGroveExpress::Counters
