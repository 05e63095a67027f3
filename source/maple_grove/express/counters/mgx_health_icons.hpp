#pragma once
// A count out of a total shown as a row of icons: an empty icon in every slot, a full one over the first count
// slots. The count follows the rules of the health bar.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

namespace MapleGroveExpress::Counters
{
class HealthIcons : public MapleGrove::Graphics::Graphic
{
public:
    HealthIcons(MapleGrove::Graphics::Sprite const& fullIcon, MapleGrove::Graphics::Sprite const& emptyIcon);
    ~HealthIcons() override = default;

    void SetIcons(MapleGrove::Graphics::Sprite const& fullIcon, MapleGrove::Graphics::Sprite const& emptyIcon);
    MapleGrove::uint16 const& GetTotal() const { return mTotal; }
    MapleGrove::uint16 const& GetCount() const { return mCount; }
    void SetTotal(MapleGrove::uint16 total);
    void SetCount(MapleGrove::uint16 count);

    // Slot i at x = i x (spacing + the empty icon's scaled width); the icons' own positions are ignored.
    void OnRender() const override;

private:
    MapleGrove::uint16 mTotal = 3;
    MapleGrove::uint16 mCount = 3;
    MapleGrove::uint16 mSpacing = 8;
    MapleGrove::Graphics::Sprite mFullIcon;
    MapleGrove::Graphics::Sprite mEmptyIcon;
};
} // namespace MapleGroveExpress::Counters
