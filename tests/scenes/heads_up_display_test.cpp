/*
 * Tests the heads-up display by feeding it a built car state, an on/off flag and a track path
 * through Update, then reading back its texts, sprites and visibility. Each test makes its own
 * display, and each Update is treated as one frame: what is shown follows only the latest state
 * and flag. The cases cover the flip-over countdown, the life icons, the race and penalty times,
 * the track name, and the flag hiding everything.
 */
#include "scenes/heads_up_display.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "scene_steps.hpp"

namespace
{
class HeadsUpDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override { SceneTestSupport::UseGameData(); }

    // Defaults give an upright car with three lives and no penalty. The race time is fixed at
    // 12345, so the race time text can be checked against TimeToString(12345).
    HeadsUpDisplayState CarState(unsigned int upsideDownTime = 0, MapleGrove::uint8 lives = 3,
                                 unsigned int penaltyTime = 0)
    {
        HeadsUpDisplayState state;
        state.lives = lives;
        state.raceTime = 12345;
        state.penaltyTime = penaltyTime;
        state.upsideDownTime = upsideDownTime;
        return state;
    }

    std::string const kTrack = "data/tracks/easy_does_it.trk";
};

TEST_F(HeadsUpDisplayTest, TheFlipOverCountdownShowsFromTwoSecondsUpsideDown)
{
    const struct
    {
        unsigned int upsideDownTime;
        char const* text; // "" when hidden
    } cases[] = {{0, ""}, {1999, ""}, {2000, "3"}, {2999, "3"}, {3000, "2"}, {3999, "2"}, {4000, "1"}, {4999, "1"}};
    HeadsUpDisplay display;
    for (auto const& entry : cases)
    {
        display.Update(CarState(entry.upsideDownTime), true, kTrack);
        const std::string expected = entry.text;
        // The text must be visible exactly when a digit is expected, so the hidden cases check
        // only visibility.
        EXPECT_EQ(!expected.empty(), display.GetCountdownText().IsVisible()) << entry.upsideDownTime << " ms";
        if (!expected.empty())
        {
            EXPECT_EQ(expected, display.GetCountdownText().GetText().GetText()) << entry.upsideDownTime << " ms";
        }
        // The static CountdownText must agree with what Update put on screen for every case,
        // including "" for the hidden ones.
        EXPECT_EQ(expected, HeadsUpDisplay::CountdownText(entry.upsideDownTime));
    }
}

TEST_F(HeadsUpDisplayTest, FullLifeIconsCountTheSpareLives)
{
    const struct
    {
        MapleGrove::uint8 lives;
        bool first;
        bool second;
    } cases[] = {{3, true, true}, {2, true, false}, {1, false, false}, {0, false, false}};
    HeadsUpDisplay display;
    for (auto const& entry : cases)
    {
        display.Update(CarState(0, entry.lives), true, kTrack);
        EXPECT_EQ(entry.first, display.IsLifeIconShowingFull(0)) << int(entry.lives) << " lives";
        EXPECT_EQ(entry.second, display.IsLifeIconShowingFull(1)) << int(entry.lives) << " lives";
        EXPECT_FALSE(display.IsLifeIconShowingFull(2)) << int(entry.lives) << " lives";
        EXPECT_TRUE(display.GetLifeIcon(0).IsVisible());
        EXPECT_TRUE(display.GetLifeIcon(1).IsVisible());
        EXPECT_FALSE(display.GetLifeIcon(2).IsVisible()) << "the third icon never shows";
    }
    // Side by side at half size, 20 pixels apart and from the corner.
    const MapleGrove::Graphics::Sprite& second = display.GetLifeIcon(1);
    EXPECT_EQ(0.5f, second.GetScale().x);
    // With the 0.5 scale, a 64-pixel-wide icon is expected at x = 40 + 32 = 72.
    EXPECT_EQ(40.0f + float(second.GetPixelWidth()) * 0.5f, second.GetPosition().x);
    EXPECT_EQ(20.0f, second.GetPosition().y);
}

TEST_F(HeadsUpDisplayTest, ThePenaltyShowsOnlyWhenThereIsOne)
{
    HeadsUpDisplay display;
    display.Update(CarState(0, 3, 0), true, kTrack);
    EXPECT_FALSE(display.GetPenaltyTimeText().IsVisible());
    EXPECT_TRUE(display.GetRaceTimeText().IsVisible());
    EXPECT_EQ(LapCraft::Core::TimeToString(12345), display.GetRaceTimeText().GetText().GetText());

    display.Update(CarState(0, 3, 1500), true, kTrack);
    EXPECT_TRUE(display.GetPenaltyTimeText().IsVisible());
    EXPECT_EQ(LapCraft::Core::TimeToString(1500), display.GetPenaltyTimeText().GetText().GetText());
    // Only the part of the path from its last slash on is shown, with the slash kept.
    EXPECT_EQ("/easy_does_it.trk", display.GetTrackNameText().GetText().GetText());

    // ClearTimes empties both time texts without another Update.
    display.ClearTimes();
    EXPECT_EQ("", display.GetRaceTimeText().GetText().GetText());
    EXPECT_EQ("", display.GetPenaltyTimeText().GetText().GetText());
}

TEST_F(HeadsUpDisplayTest, TurningTheDisplayOffHidesEverythingEvenTheCountdown)
{
    HeadsUpDisplay display;
    display.Update(CarState(3000, 3, 1500), true, kTrack);
    ASSERT_TRUE(display.GetCountdownText().IsVisible());
    // Same state as before, so only the flag changes; it overrides even a running countdown.
    display.Update(CarState(3000, 3, 1500), false, kTrack);
    EXPECT_FALSE(display.GetCountdownText().IsVisible());
    EXPECT_FALSE(display.GetRaceTimeText().IsVisible());
    EXPECT_FALSE(display.GetPenaltyTimeText().IsVisible());
    EXPECT_FALSE(display.GetTimerIcon().IsVisible());
    EXPECT_FALSE(display.GetTrackNameText().IsVisible());
    for (int icon = 0; icon < HeadsUpDisplay::kLifeIconCount; ++icon)
    {
        EXPECT_FALSE(display.GetLifeIcon(icon).IsVisible());
    }
    // Nothing stays hidden once the flag is true again.
    display.Update(CarState(0, 3, 0), true, kTrack);
    EXPECT_TRUE(display.GetRaceTimeText().IsVisible()) << "and on again in the next frame";
}
} // namespace
