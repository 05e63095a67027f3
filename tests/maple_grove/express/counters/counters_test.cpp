// Health bars, counters and the butterfly behavior: the count kept at or below the total, the boxes of a bar,
// a counter running toward its count at 250 units a second, and the ellipse of the butterfly.

#include "maple_grove/express/counters/mgx_butterfly_behavior.hpp"
#include "maple_grove/express/counters/mgx_counter.hpp"
#include "maple_grove/express/counters/mgx_health_bar.hpp"
#include "maple_grove/express/counters/mgx_health_icons.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using MapleGrove::Graphics::Color;
using MapleGroveExpress::Counters::Counter;
using MapleGroveExpress::Counters::HealthBar;
using MapleGroveExpress::Counters::HealthIcons;

namespace
{
TEST(HealthBarTest, TheFillIsTheCountsShareOfTheBarInsideItsBorder)
{
    HealthBar bar(Color(0xFF00FF00u), Color(0xFF000000u));
    EXPECT_EQ(126, bar.GetFillBox().GetPixelWidth()) << "the constructor's boxes";
    bar.SetCount(50);
    EXPECT_EQ(126, bar.GetFillBox().GetPixelWidth()) << "rebuilt only in the next update";
    bar.Update(0.01f);
    EXPECT_EQ(63, bar.GetFillBox().GetPixelWidth());
    EXPECT_EQ(8, bar.GetFillBox().GetPixelHeight());
    EXPECT_EQ(MapleGrove::Math::Vector2(1.0f, 1.0f), bar.GetFillBox().GetPosition());
    EXPECT_EQ(128, bar.GetBackgroundBox().GetPixelWidth());
    EXPECT_EQ(10, bar.GetBackgroundBox().GetPixelHeight());
    EXPECT_EQ(0xFF00FF00u, bar.GetFillBox().GetColor().GetColorARGB());

    bar.SetSize(202, 22);
    bar.Update(0.01f);
    EXPECT_EQ(100, bar.GetFillBox().GetPixelWidth());
    EXPECT_EQ(202, bar.GetPixelWidth());
}

// The same rules hold for all three counters; only their warning texts differ.
template <typename Shown> void CheckCountRules(Shown& shown, std::string const& loweredWarning)
{
    TestSupport::ErrorRecorder errors;
    shown.SetTotal(10);
    ::testing::internal::CaptureStdout();
    shown.SetCount(150);
    const std::string countLog = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(10, shown.GetCount());
    EXPECT_NE(std::string::npos,
              countLog.find("mgExternalWarning: currentHealth must be less than or equal to Total Health."));

    ::testing::internal::CaptureStdout();
    shown.SetTotal(4);
    const std::string totalLog = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(4, shown.GetCount());
    EXPECT_NE(std::string::npos, totalLog.find(loweredWarning));
    EXPECT_TRUE(errors.messages.empty());

    shown.SetTotal(0);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: total must be greater than 0.", errors.messages[0]);
    EXPECT_EQ(4, shown.GetTotal());
}

TEST(CounterRulesTest, CountsStayAtOrBelowTheirTotal)
{
    HealthBar bar{Color(), Color()};
    CheckCountRules(bar, "mgExternalWarning: HealthBar count reset to below the total.");
    const MapleGrove::Graphics::Sprite icon{MapleGrove::Graphics::SpriteFrame()};
    HealthIcons icons(icon, icon);
    CheckCountRules(icons, "mgExternalWarning: HealthIcon count reset to below the total.");
    Counter counter(100);
    CheckCountRules(counter, "mgExternalWarning: Counter object Count was greater than new Total.");
}

TEST(CounterTest, TheShownValueRunsTowardTheCountAt250UnitsASecond)
{
    Counter counter(0);
    counter.SetTotal(1000);
    counter.SetCount(1000);
    counter.Update(0.001f);
    EXPECT_EQ("0", counter.GetText());
    for (int update = 1; update < 100; ++update)
    {
        counter.Update(0.01f);
    }
    EXPECT_NEAR(248.0, counter.GetDisplayedValue(), 1.0);
    EXPECT_EQ(std::to_string(counter.GetDisplayedValue()), counter.GetText());

    counter.JumpDisplay();
    counter.Update(0.0f);
    EXPECT_EQ("1000", counter.GetText());

    // One unit below: an update of 0.01 s takes two steps of 0.004 s and ends at the count.
    counter.SetCount(999);
    counter.JumpDisplay();
    counter.SetCount(1000);
    counter.Update(0.01f);
    EXPECT_EQ(1000, counter.GetDisplayedValue());

    // A lower total pulls the count down, and the shown value counts down to it.
    counter.SetTotal(990);
    counter.Update(0.05f);
    EXPECT_EQ(990, counter.GetDisplayedValue());

    // A frame time far beyond any run lands on the count at once instead of stepping forever.
    counter.SetCount(0);
    counter.Update(1.0e30f);
    EXPECT_EQ(0, counter.GetDisplayedValue());
}

class Moth : public MapleGrove::Game::Entity
{
public:
    Moth() : Entity("Moth") {}
};

TEST(ButterflyBehaviorTest, TheEntityCirclesAnEllipseAroundWhereItWasWhenAdded)
{
    Moth moth;
    moth.SetPosition(500.0f, 400.0f);
    auto* butterfly = new MapleGroveExpress::Counters::Unstable::ButterflyBehavior(moth);
    moth.PushBehavior(butterfly);
    moth.Simulate();
    EXPECT_NEAR(500.0 + 300.0 * std::sin(0.01), moth.GetPosition().x, 0.001);
    EXPECT_NEAR(400.0 + 100.0 * std::cos(0.01), moth.GetPosition().y, 0.001);
    for (int step = 1; step < 157; ++step)
    {
        moth.Simulate();
    }
    EXPECT_NEAR(800.0f, moth.GetPosition().x, 0.01f) << "a quarter turn at pi/2 s";
    EXPECT_NEAR(400.0f, moth.GetPosition().y, 0.1f);
}
} // namespace
