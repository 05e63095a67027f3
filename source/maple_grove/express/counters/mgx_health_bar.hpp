#pragma once
// A count out of a total shown as a filled bar in a frame, for health displays.
//
// The count never exceeds the total: a total of 0 is refused, a count above the total stores the total and a
// lower total drags the count down with it (both logged as warnings). The boxes are rebuilt in the update after
// a change.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

namespace MapleGroveExpress::Counters
{
class HealthBar : public MapleGrove::Graphics::Graphic
{
public:
    HealthBar(MapleGrove::Graphics::Color const& fillColor, MapleGrove::Graphics::Color const& backgroundColor);
    ~HealthBar() override = default;

    MapleGrove::uint16 const& GetTotal() const { return mTotal; }
    MapleGrove::uint16 const& GetCount() const { return mCount; }
    void SetTotal(MapleGrove::uint16 total);
    void SetCount(MapleGrove::uint16 count);
    void SetFillColor(MapleGrove::Graphics::Color const& color);
    void SetSize(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);

    MapleGrove::Graphics::PixelSpace GetPixelWidth() const override { return mWidth; }
    MapleGrove::Graphics::PixelSpace GetPixelHeight() const override { return mHeight; }

    // The fill inside a one-pixel border, as wide as the count's share of the total; the background behind.
    void GenerateBoxes();
    void OnUpdate(float deltaTime) override;
    void OnRender() const override;

    MapleGrove::Graphics::BoxShape const& GetFillBox() const { return mFillBox; }
    MapleGrove::Graphics::BoxShape const& GetBackgroundBox() const { return mBackgroundBox; }

private:
    MapleGrove::uint16 mTotal = 100;
    MapleGrove::uint16 mCount = 100;
    MapleGrove::uint16 mWidth = 128;
    MapleGrove::uint16 mHeight = 10;
    MapleGrove::uint16 mBorder = 1;
    MapleGrove::Graphics::Color mFillColor;
    MapleGrove::Graphics::Color mBackgroundColor;
    MapleGrove::Graphics::BoxShape mFillBox;
    MapleGrove::Graphics::BoxShape mBackgroundBox;
    bool mNeedsRebuild = true;
};

// The correction rules every counter shares; the warning texts differ by class.
namespace CounterRules
{
// False (reported) for a total of 0; otherwise stores it and lowers the count to it when needed.
bool ApplyTotal(MapleGrove::uint16 total, MapleGrove::uint16& storedTotal, MapleGrove::uint16& count,
                char const* countLoweredWarning);
void ApplyCount(MapleGrove::uint16 count, MapleGrove::uint16 total, MapleGrove::uint16& storedCount);
} // namespace CounterRules
} // namespace MapleGroveExpress::Counters
