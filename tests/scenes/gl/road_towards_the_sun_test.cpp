// The race's road seen towards the sun, in a real window with the game's programs and data, with shadows on and
// off: on a track that turns right round, the car is put on the stretch heading most nearly into the sun and on
// the one heading most nearly away from it, and the asphalt ahead of the car, found by projecting points of the
// road into the window, must read as the same mid grey on both, not pale beige in the glare of a highlight; away
// from the sun it keeps its grey when shadows are turned off. The pictures are left in the screenshots folder.

#include "race_window.hpp"

#include "centre_line.hpp"
#include "entities/racecar_entity.hpp"
#include "game/game_settings.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

// Merry Go Round: its road turns nearly right round.
constexpr int kTrack = 15;
// Sunlit asphalt, as in the whole game's race pictures.
constexpr double kRoadLuminanceLow = 70.0;
constexpr double kRoadLuminanceHigh = 130.0;
// How much lighter the road towards the sun may read than the road away from it, at its middle and at any point:
// a rough surface keeps a faint sheen there, while the glare of a highlight made it some 70 levels lighter.
constexpr double kMostLighterTowardsTheSun = 20.0;
constexpr double kMostLighterAnywhere = 30.0;

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

double Luminance(Rgb const& colour)
{
    return 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

Vector3 Level(Vector3 direction)
{
    direction.y = 0.0f;
    return direction.GetNormalized();
}

// The road's heading at a point of the centre line.
Vector3 Heading(std::vector<CentreLinePoint> const& line, size_t index)
{
    const size_t next = std::min(index + 1, line.size() - 1);
    return Level(line[next].position - line[next - 1].position);
}

// The car on the centre line, heading along it, a little above the road.
Matrix4 OnTheLine(std::vector<CentreLinePoint> const& line, size_t index)
{
    const Vector3 forward = Heading(line, index);
    const Vector3 right = (forward ^ Vector3(0.0f, 1.0f, 0.0f)).GetNormalized();
    const Vector3 at = line[index].position + Vector3(0.0f, 0.4f, 0.0f);
    const float elements[16] = {right.x,    right.y,    right.z,    0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                -forward.x, -forward.y, -forward.z, 0.0f, at.x, at.y, at.z, 1.0f};
    return Matrix4(elements);
}

// The median of each channel.
Rgb MedianColour(std::vector<Rgb> const& colours)
{
    std::vector<double> channels[3];
    for (Rgb const& colour : colours)
    {
        channels[0].push_back(colour.r);
        channels[1].push_back(colour.g);
        channels[2].push_back(colour.b);
    }
    return Rgb{static_cast<int>(Median(channels[0])), static_cast<int>(Median(channels[1])),
               static_cast<int>(Median(channels[2]))};
}

class RoadInTheSunTest : public SceneTestSupport::SteppedRaceTest
{
protected:
    // Applied by the race at its opening, or at once by its settings' update.
    static void UseShadows(bool shadows)
    {
        GameSettings::SettingsInformation settings = GameSettings::GetSettings();
        settings.show_shadows = shadows;
        settings.show_ghost = false;
        GameSettings::SetSettings(settings);
    }

    // The race on the track, with the stretches of its centre line heading most nearly into the sun and away from
    // it, clear of the start and the finish.
    void OpenTrack()
    {
        mRace->SetTrackNumber(kTrack);
        MapleGrove::Game::GameScene::ChangeToScene(*mRace);
        Frames(10);
        ASSERT_TRUE(mRace->IsRaceActive());
        mLine = CentreLineOfTrack(*mRace->GetRacetrack());
        ASSERT_GT(mLine.size(), 100u);

        const Vector3 sunward = Level(mRace->GetSunLight().mDirection);
        mTowards = 0;
        mAway = 0;
        for (size_t index = mLine.size() / 10; index < mLine.size() * 9 / 10; ++index)
        {
            const float facing = Heading(mLine, index) * sunward;
            mTowards = facing > Heading(mLine, mTowards) * sunward ? index : mTowards;
            mAway = facing < Heading(mLine, mAway) * sunward ? index : mAway;
        }
        ASSERT_GT(Heading(mLine, mTowards) * sunward, 0.9f);
        ASSERT_LT(Heading(mLine, mAway) * sunward, -0.8f);
    }

    // The car put at a point of the centre line, the window's colours at points of the asphalt 5 to 15 m ahead of
    // it, 1.5 and 3 m either side of the centre (clear of the centre line's paint and the kerbs), and the picture
    // saved when a name is given.
    std::vector<Rgb> RoadAhead(std::vector<CentreLinePoint> const& line, size_t index, std::string const& picture)
    {
        mRace->GetRacecar().ResetCar(OnTheLine(line, index));
        // The car settles on the road; the shadow maps and the camera follow it.
        Frames(4);
        // The window the first application of the test program opened, which later ones go on in.
        const int width = MapleGrove::Graphics::ScreenWidth();
        const int height = MapleGrove::Graphics::ScreenHeight();
        std::vector<MapleGrove::uint8> window(static_cast<size_t>(width) * height * 4);
        mgImplementation::ReadScreenPixels(width, height, window.data());
        if (!picture.empty())
        {
            mkdir(ZINGO_SCREENSHOT_DIR, 0755);
            EXPECT_TRUE(
                MapleGrove::Graphics::Unstable::SaveScreenshot(std::string(ZINGO_SCREENSHOT_DIR) + "/" + picture));
        }
        std::vector<Rgb> road;
        for (size_t ahead = index + 5; ahead <= std::min(index + 15, line.size() - 2); ++ahead)
        {
            const Vector3 right = (Heading(line, ahead) ^ Vector3(0.0f, 1.0f, 0.0f)).GetNormalized();
            for (const float across : {-3.0f, -1.5f, 1.5f, 3.0f})
            {
                const Vector3 screen = mRace->WorldPositionToScreenPosition(line[ahead].position + right * across,
                                                                            float(width), float(height));
                const int x = static_cast<int>(screen.x);
                const int y = static_cast<int>(screen.y);
                if (x < 0 || x >= width || y < height / 10 || y >= height)
                {
                    continue;
                }
                // The window's first row is its bottom.
                const size_t at = (static_cast<size_t>(height - 1 - y) * width + static_cast<size_t>(x)) * 4;
                road.push_back(Rgb{window[at], window[at + 1], window[at + 2]});
            }
        }
        return road;
    }

    std::vector<CentreLinePoint> mLine;
    size_t mTowards = 0;
    size_t mAway = 0;
};

class RoadTowardsTheSunTest : public RoadInTheSunTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        RoadInTheSunTest::SetUp();
        UseShadows(GetParam());
    }
};

TEST_P(RoadTowardsTheSunTest, TheRoadIsTheSameMidGreyTowardsTheSunAsAwayFromIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenTrack());
    const std::string name = std::string("race_road_towards_the_sun_shadows_") + (GetParam() ? "on" : "off") + ".png";
    const std::vector<Rgb> sunlit = RoadAhead(mLine, mAway, "");
    const std::vector<Rgb> glaring = RoadAhead(mLine, mTowards, name);
    ASSERT_GE(sunlit.size(), 20u);
    ASSERT_GE(glaring.size(), 20u);
    std::vector<double> awayLuminance;
    for (Rgb const& colour : sunlit)
    {
        awayLuminance.push_back(Luminance(colour));
    }
    const double reference = Median(awayLuminance);
    EXPECT_GE(reference, kRoadLuminanceLow);
    EXPECT_LE(reference, kRoadLuminanceHigh);

    std::vector<double> towardsLuminance;
    int outside = 0;
    Rgb example;
    for (Rgb const& colour : glaring)
    {
        const double luminance = Luminance(colour);
        towardsLuminance.push_back(luminance);
        if (luminance < kRoadLuminanceLow || luminance > reference + kMostLighterAnywhere)
        {
            example = colour;
            ++outside;
        }
    }
    EXPECT_EQ(0, outside) << name << ": " << outside << " points of the road ahead of the car such as (" << example.r
                          << ", " << example.g << ", " << example.b << ") against " << reference
                          << " away from the sun";
    EXPECT_LE(Median(towardsLuminance), reference + kMostLighterTowardsTheSun) << name;
}

// Shadows change where the sun reaches, not the colour of its light: the sunlit asphalt reads the same grey
// with them off as with them on, not a bluer one.
TEST_F(RoadInTheSunTest, TheSunlitRoadKeepsItsGreyWithShadowsOff)
{
    // How far a channel's median may move: a lit point's shadow term is 1 either way.
    constexpr int kMostChannelChange = 3;
    UseShadows(true);
    ASSERT_NO_FATAL_FAILURE(OpenTrack());
    const std::vector<Rgb> withShadows = RoadAhead(mLine, mAway, "race_road_away_from_the_sun_shadows_on.png");
    UseShadows(false);
    mRace->UpdateSettings(false);
    ASSERT_FALSE(mRace->AreShadowsEnabled());
    const std::vector<Rgb> withoutShadows = RoadAhead(mLine, mAway, "race_road_away_from_the_sun_shadows_off.png");
    ASSERT_GE(withShadows.size(), 20u);
    ASSERT_GE(withoutShadows.size(), 20u);

    const Rgb on = MedianColour(withShadows);
    const Rgb off = MedianColour(withoutShadows);
    EXPECT_GE(Luminance(on), kRoadLuminanceLow);
    EXPECT_LE(Luminance(on), kRoadLuminanceHigh);
    EXPECT_NEAR(off.r, on.r, kMostChannelChange);
    EXPECT_NEAR(off.g, on.g, kMostChannelChange);
    EXPECT_NEAR(off.b, on.b, kMostChannelChange)
        << "the road reads (" << off.r << ", " << off.g << ", " << off.b << ") with shadows off against (" << on.r
        << ", " << on.g << ", " << on.b << ") with them on";
}

INSTANTIATE_TEST_SUITE_P(Shadows, RoadTowardsTheSunTest, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) { return info.param ? "On" : "Off"; });
} // namespace
