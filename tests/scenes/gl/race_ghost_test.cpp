// The race's ghost beside the car, in a real window with the game's programs and data, with shadows on and off: the
// translucent ghost casts no shadow, neither on the road beside it nor on the car's back where it overlaps the car,
// while it is drawn all the same. The sun stands to the right of the start, so the ghost's shadow would fall across
// the road towards the car. The pictures of the ghost beside the car and over its back are left in the screenshots
// folder.

#include "race_window.hpp"

#include "entities/racecar_entity.hpp"
#include "game/game_settings.hpp"
#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

constexpr int kTrack = 1;
// Car-local points (x right, y up, z back; the road 0.35 below the car's origin): the road beside the car on the
// ghost's side, the car's rear deck, wing and tail, and the ghost's roof.
const std::vector<Vector3> kRoadBeside{{0.8f, -0.35f, -0.4f}, {0.8f, -0.35f, 0.0f}, {0.8f, -0.35f, 0.4f}};
const std::vector<Vector3> kCarsBack{{-0.2f, 0.25f, 0.55f}, {0.0f, 0.25f, 0.55f}, {0.2f, 0.25f, 0.55f},
                                     {-0.2f, 0.0f, 0.79f},  {0.2f, 0.0f, 0.79f},  {0.0f, 0.45f, 0.65f}};
// The ghost placed beside the car, over its back, and out of the picture.
const Vector3 kBeside(1.6f, 0.0f, 0.0f);
const Vector3 kOverTheBack(0.3f, 0.0f, 0.7f);
const Vector3 kFarAway(30.0f, 0.0f, 0.0f);
// How much darker than without the ghost a point may read: a little for the dither of the race's programs, where
// the ghost's shadow took a third of the light or more.
constexpr double kLeastLight = 0.93;

// The transform moved by an offset along its own axes.
Matrix4 Moved(Matrix4 transform, Vector3 const& by)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        transform[12 + axis] += by.x * transform[axis] + by.y * transform[4 + axis] + by.z * transform[8 + axis];
    }
    return transform;
}

class RaceGhostTest : public SceneTestSupport::SteppedRaceTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        SteppedRaceTest::SetUp();
        GameSettings::SettingsInformation settings = GameSettings::GetSettings();
        settings.show_shadows = GetParam();
        settings.show_ghost = true;
        GameSettings::SetSettings(settings);
        mRace->SetTrackNumber(kTrack);
    }

    // The race opened with the player's ghost file as it is, the car put 2 m ahead of the start (which starts the
    // race and with it the ghost's playback) and left to settle there; gives the car's transform.
    Matrix4 OpenRace()
    {
        MapleGrove::Game::GameScene::ChangeToScene(*mRace);
        Frames(2);
        Physics::PhysicalRacecarInterface& car = mRace->GetRacecar().GetPhysicalRacecar();
        car.SetTransform(Moved(car.GetTransform(), Vector3(0.0f, 0.0f, -2.0f)));
        Frames(30);
        return mRace->GetRacecar().GetObjectToWorldTransform();
    }

    // The race opened again with the player's ghost standing at the car's transform moved by the offset, and the
    // window's brightness (red, green and blue added) at each car-local point.
    std::vector<int> RaceWithGhost(Matrix4 const& car, Vector3 const& offset, std::vector<Vector3> const& points,
                                   std::string const& picture = std::string())
    {
        const std::vector<LapCraft::GhostKeyFrame> keyFrames{
            LapCraft::Graphics::GhostRacecarGraphic::KeyFrameFromTransform(Moved(car, offset))};
        TestSupport::WriteFile(GameplayScene::GhostFilepath(kTrack), LapCraft::EncodeGhost(keyFrames));
        OpenRace();
        EXPECT_TRUE(mRace->GetGhost().GetGraphic().IsVisible());
        if (!picture.empty())
        {
            mkdir(ZINGO_SCREENSHOT_DIR, 0755);
            EXPECT_TRUE(
                MapleGrove::Graphics::Unstable::SaveScreenshot(std::string(ZINGO_SCREENSHOT_DIR) + "/" + picture +
                                                               (GetParam() ? "_shadows_on.png" : "_shadows_off.png")));
        }
        const int width = MapleGrove::Graphics::ScreenWidth();
        const int height = MapleGrove::Graphics::ScreenHeight();
        std::vector<MapleGrove::uint8> window(static_cast<size_t>(width) * height * 4);
        mgImplementation::ReadScreenPixels(width, height, window.data());
        std::vector<int> brightness;
        for (Vector3 const& point : points)
        {
            const Matrix4 at = Moved(car, point);
            const Vector3 screen =
                mRace->WorldPositionToScreenPosition(Vector3(at[12], at[13], at[14]), float(width), float(height));
            const int x = static_cast<int>(screen.x);
            const int y = static_cast<int>(screen.y);
            if (x < 0 || x >= width || y < 0 || y >= height)
            {
                ADD_FAILURE() << "a point outside the window";
                return {};
            }
            // The window's first row is its bottom.
            const size_t index = (static_cast<size_t>(height - 1 - y) * width + static_cast<size_t>(x)) * 4;
            brightness.push_back(window[index] + window[index + 1] + window[index + 2]);
        }
        return brightness;
    }

    // Every point at least nearly as bright as without the ghost.
    static void ExpectNoDarker(std::vector<int> const& withGhost, std::vector<int> const& withoutGhost,
                               char const* what)
    {
        ASSERT_EQ(withGhost.size(), withoutGhost.size());
        for (size_t index = 0; index < withGhost.size(); ++index)
        {
            EXPECT_GE(withGhost[index], kLeastLight * withoutGhost[index])
                << what << ", point " << index << ": " << withGhost[index] << " against " << withoutGhost[index]
                << " without the ghost";
        }
    }
};

TEST_P(RaceGhostTest, TheGhostCastsNoShadowOnTheRoadBesideItNorOnTheCarsBack)
{
    const Matrix4 car = OpenRace();
    ASSERT_TRUE(mRace->GetRacecar().IsRacing());
    const Vector3 right = Vector3(car[0], car[1], car[2]).GetNormalized();
    ASSERT_GT(mRace->GetSunLight().mDirection.GetNormalized() * right, 0.5f) << "the sun on the ghost's side";

    std::vector<Vector3> points = kRoadBeside;
    points.insert(points.end(), kCarsBack.begin(), kCarsBack.end());
    // The ghost's roof, where it is drawn over the road.
    points.push_back(kBeside + Vector3(0.0f, 0.5f, 0.1f));
    const std::vector<int> withoutGhost = RaceWithGhost(car, kFarAway, points);
    ASSERT_EQ(withoutGhost.size(), points.size());
    const std::vector<int> roadWithoutGhost(withoutGhost.begin(), withoutGhost.begin() + kRoadBeside.size());
    const std::vector<int> backWithoutGhost(withoutGhost.begin() + kRoadBeside.size(), withoutGhost.end() - 1);

    std::vector<Vector3> besidePoints = kRoadBeside;
    besidePoints.push_back(points.back());
    const std::vector<int> beside = RaceWithGhost(car, kBeside, besidePoints, "race_ghost_beside_the_car");
    ASSERT_EQ(beside.size(), besidePoints.size());
    EXPECT_GT(std::abs(beside.back() - withoutGhost.back()), 15) << "the ghost drawn over the road";
    ExpectNoDarker(std::vector<int>(beside.begin(), beside.end() - 1), roadWithoutGhost, "the road beside the ghost");

    const std::vector<int> overTheBack = RaceWithGhost(car, kOverTheBack, kCarsBack, "race_ghost_over_the_cars_back");
    ExpectNoDarker(overTheBack, backWithoutGhost, "the car's back under the ghost");
}

INSTANTIATE_TEST_SUITE_P(Shadows, RaceGhostTest, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) { return info.param ? "On" : "Off"; });
} // namespace
