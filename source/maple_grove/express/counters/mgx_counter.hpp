#pragma once
// A count out of a total shown as a number that runs toward the count one unit every 0.004 s of update time
// (250 units a second), for score displays. The count follows the rules of the health bar.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_text.hpp"

namespace MapleGroveExpress::Counters
{
class Counter : public MapleGrove::Graphics::Text
{
public:
    // Total, count and shown value all start at the value.
    explicit Counter(MapleGrove::uint16 value);
    ~Counter() override = default;

    MapleGrove::uint16 const& GetTotal() const { return mTotal; }
    MapleGrove::uint16 const& GetCount() const { return mCount; }
    MapleGrove::uint16 const& GetDisplayedValue() const { return mDisplayedValue; }
    void SetTotal(MapleGrove::uint16 total);
    void SetCount(MapleGrove::uint16 count);
    // The shown value becomes the count at once (the text follows at the next update).
    void JumpDisplay();

    // Moves the shown value toward the count and sets the text to it, in every update.
    void OnUpdate(float deltaTime) override;

private:
    MapleGrove::uint16 mTotal;
    MapleGrove::uint16 mCount;
    MapleGrove::uint16 mDisplayedValue;
    float mTimePerChange = 0.004f;
    float mAccumulatedTime = 0.0f;
};
} // namespace MapleGroveExpress::Counters
