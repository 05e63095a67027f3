// Every track of the game's table, as the generator wrote it into the data folder, loaded by the track builder
// and driven headless to the finish by a scripted driver: a careful profile must finish within the bronze time,
// a fast one within the gold time, both losing exactly the lives the track's description plans. The drive
// follows the centre line and the hints of the track's description; the table of times goes to the output.

#include "track_layout.hpp"

#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racetrack_entity.hpp"
#include "game/track_manager.hpp"
#include "renderer/racecar_audio.hpp"

#include "entities/race_scene_access.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "maple_grove/math/mg_random.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Math::Vector3;
constexpr double kPi = 3.14159265358979323846;

// How a driver takes a track: corners at up to sqrt(cornering * radius) m/s, never above the top speed, and
// braking for what lies ahead at the given rate.
struct DriverProfile
{
    const char* name;
    double cornering;
    double topSpeed;
    double braking;
};

// The careful driver keeps well inside the car's grip (it drifts above about sqrt(15 R)) and below 24 m/s; the
// fast one corners close to the grip's edge and otherwise keeps the throttle down.
const DriverProfile kCareful{"careful", 9.0, 24.0, 7.0};
const DriverProfile kFast{"fast", 12.5, 1000.0, 9.0};

// Follows the track's centre line, shifted sideways where the description asks the driver to keep off it, and
// holds the speed the profile allows for the road ahead.
class ScriptedDriver : public LapCraft::RacecarControllerInterface
{
public:
    ScriptedDriver(LapCraft::RacecarInterface const& car, Content::TrackLayout const& layout,
                   DriverProfile const& profile)
        : mCar(car), mLayout(layout), mProfile(profile)
    {
    }

protected:
    void OnUpdateControls() override
    {
        std::vector<Content::CentrePoint> const& line = mLayout.line;
        const Vector3 position = mCar.GetPosition();
        // The nearest point, looked for a little way on from the last one.
        size_t nearest = mNearest;
        for (size_t point = mNearest; point < line.size() && point < mNearest + 30; ++point)
        {
            if (FlatDistance(line[point], position) < FlatDistance(line[nearest], position))
            {
                nearest = point;
            }
        }
        mNearest = nearest;

        const Vector3 velocity = mCar.GetLinearVelocity();
        const double speed = std::hypot(velocity.x, velocity.z);
        const size_t ahead = std::min(line.size() - 1, nearest + static_cast<size_t>(std::max(6.0, 0.4 * speed)));
        const Content::TrackFrame& target = line[ahead].frame;
        const double keep = KeepNear(line[ahead].distance);
        const double targetX = target.x + std::cos(target.heading) * keep;
        const double targetZ = target.z + std::sin(target.heading) * keep;
        const Vector3 forward = mCar.GetTransform().GetBasis(2) * -1.0f;
        // Headings grow from -z towards +x, as positive steering turns the nose.
        double error = std::atan2(targetX - position.x, position.z - targetZ) - std::atan2(forward.x, -forward.z);
        error = std::remainder(error, 2.0 * kPi);
        SetSteeringPercentage(static_cast<float>(std::clamp(2.5 * error, -1.0, 1.0)));

        // A sliding car only grips again once the throttle is released.
        const Vector3 right = mCar.GetTransform().GetBasis(0);
        const bool sliding = std::fabs(velocity.x * right.x + velocity.z * right.z) > 0.15;
        const double allowed = AllowedSpeed(nearest);
        SetThrottlePercentage(speed < allowed && !sliding ? 1.0f : 0.0f);
        SetBrakePercentage(speed > allowed + 0.5 ? 1.0f : 0.0f);
    }

private:
    static double FlatDistance(Content::CentrePoint const& point, Vector3 const& position)
    {
        return std::hypot(point.frame.x - position.x, point.frame.z - position.z);
    }

    // The description's sideways offset, eased over a few metres either side of its changes.
    double KeepNear(double distance) const
    {
        double sum = 0.0;
        for (int metre = -6; metre <= 6; ++metre)
        {
            sum += mLayout.KeepAt(distance + metre);
        }
        return sum / 13.0;
    }

    // The fastest speed here from which every point ahead can still be met at its own limit.
    double AllowedSpeed(size_t nearest) const
    {
        std::vector<Content::CentrePoint> const& line = mLayout.line;
        double allowed = mProfile.topSpeed;
        for (size_t point = nearest; point < line.size() && point < nearest + 80; ++point)
        {
            double limit = mProfile.topSpeed;
            if (line[point].radius > 0.0)
            {
                limit = std::min(limit, std::sqrt(mProfile.cornering * line[point].radius));
            }
            const double hint = mLayout.LimitAt(line[point].distance);
            if (hint > 0.0)
            {
                limit = std::min(limit, hint);
            }
            const double gap = line[point].distance - line[nearest].distance;
            allowed = std::min(allowed, std::sqrt(limit * limit + 2.0 * mProfile.braking * gap));
        }
        return allowed;
    }

    LapCraft::RacecarInterface const& mCar;
    Content::TrackLayout const& mLayout;
    DriverProfile mProfile;
    size_t mNearest = 0;
};

struct RaceResult
{
    bool loaded = false;
    bool finished = false;
    bool fell = false;
    unsigned int milliseconds = 0;
    int livesLost = 0;
};

// One track, one profile: a fresh race, the track built from its file, the car at the start and the driver at
// the wheel, stepped as the race scene steps it until the finish or the bound.
RaceResult Race(std::string const& path, Content::TrackLayout const& layout, DriverProfile const& profile,
                unsigned int boundMilliseconds)
{
    RaceResult result;
    RacecarEntity::theRacecarParameters = Physics::PhysicalRacecarParameters();
    Physics::SetPhysicalRacecarParameters(RacecarEntity::theRacecarParameters);
    MapleGrove::Math::SeedRandomGenerator(24u);
    RaceSimulation race;
    race.Open();
    SetRaceScene(&race);
    RacetrackEntity track;
    race.GetEntityManager().AddEntity(track);
    result.loaded = track.LoadTrackFromFile(path, race.GetPhysicalWorld());
    if (result.loaded)
    {
        Physics::PhysicalRacecarInterface& body = race.GetBulletWorld().GetRacecar(0);
        std::unique_ptr<LapCraft::RacecarControllerInterface> driver =
            std::make_unique<ScriptedDriver>(body, layout, profile);
        body.SetController(driver);
        RacecarEntity& car = race.GetRacecar();
        car.ResetCar(track.GetStartingTransform());
        const int steps = static_cast<int>(boundMilliseconds / 10) + 200;
        for (int step = 0; step < steps && !result.finished; ++step)
        {
            const Vector3 previous = car.GetObjectToWorldTransform().GetPosition();
            race.Step();
            race.Update(0.01f);
            const Vector3 now = car.GetObjectToWorldTransform().GetPosition();
            if (track.DidCrossFinish(previous, now))
            {
                car.OnFinish();
                result.finished = true;
            }
            if (now.y < -0.5f)
            {
                result.fell = true;
                break;
            }
        }
        result.milliseconds = car.GetRaceTimer().GetElapsedTime();
        result.livesLost = RacecarEntity::kStartingLives - car.GetLives();
    }
    race.Close();
    SetRaceScene(nullptr);
    return result;
}

// The game runs in the folder that holds "data/"; the progress goes to a folder of the test's own.
class TrackTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        theHome = new TestSupport::TemporaryDirectory();
        setenv("XDG_DATA_HOME", theHome->Path().c_str(), 1);
        thePrevious = std::filesystem::current_path();
        std::filesystem::current_path(ZINGO_CONTENT_ROOT);
        TrackManager::LoadTrackInformation();
        OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json");
    }
    static void TearDownTestSuite()
    {
        OrchidForge::theParticleManager.ClearAllParticles();
        OrchidForge::theParticleManager.UnloadAllSheets();
        std::filesystem::current_path(thePrevious);
        delete theHome;
    }

    static TestSupport::TemporaryDirectory* theHome;
    static std::filesystem::path thePrevious;
};

TestSupport::TemporaryDirectory* TrackTable::theHome = nullptr;
std::filesystem::path TrackTable::thePrevious;

Content::TrackDescription const* FindDescription(std::string const& name)
{
    for (Content::TrackDescription const& description : Content::TrackDescriptions())
    {
        if (description.name == name)
        {
            return &description;
        }
    }
    return nullptr;
}

TEST_F(TrackTable, EveryTrackIsFinishedWithinItsBronzeTimeCarefullyAndItsGoldTimeFast)
{
    TestSupport::ErrorRecorder errors;
    RacecarAudio audio;
    const int count = TrackManager::GetNumberOfTracks();
    ASSERT_EQ(62, count);
    int bronzeMet = 0;
    int goldMet = 0;
    printf("%3s %-26s %8s %8s %8s | %8s %5s | %8s %5s\n", "No.", "track", "gold", "silver", "bronze", "careful",
           "lives", "fast", "lives");
    for (int number = 1; number <= count; ++number)
    {
        const std::string name = TrackManager::GetTrackFileNameOnly(number);
        SCOPED_TRACE(name);
        Content::TrackDescription const* description = FindDescription(name);
        ASSERT_NE(nullptr, description) << "no description for " << name;
        Content::TrackLayout layout;
        std::string error;
        ASSERT_TRUE(Content::LayOutTrack(description->text, layout, error)) << error;

        const unsigned int gold = TrackManager::GetTrackTargetTime(number, TrackManager::kGolden);
        const unsigned int silver = TrackManager::GetTrackTargetTime(number, TrackManager::kSilver);
        const unsigned int bronze = TrackManager::GetTrackTargetTime(number, TrackManager::kBronze);
        const std::string path = TrackManager::GetTrackFilepath(number);
        const RaceResult careful = Race(path, layout, kCareful, bronze);
        const RaceResult fast = Race(path, layout, kFast, gold);
        printf("%3d %-26s %8u %8u %8u | %8u %5d | %8u %5d%s\n", number, name.c_str(), gold, silver, bronze,
               careful.milliseconds, careful.livesLost, fast.milliseconds, fast.livesLost,
               careful.fell || fast.fell ? "  fell in the water" : "");
        fflush(stdout);

        EXPECT_TRUE(careful.loaded && fast.loaded);
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
        errors.messages.clear();
        EXPECT_TRUE(careful.finished && !careful.fell);
        EXPECT_LE(careful.milliseconds, bronze);
        EXPECT_EQ(layout.livesLost, careful.livesLost);
        EXPECT_TRUE(fast.finished && !fast.fell);
        EXPECT_LE(fast.milliseconds, gold);
        EXPECT_EQ(layout.livesLost, fast.livesLost);
        bronzeMet += careful.finished && careful.milliseconds <= bronze ? 1 : 0;
        goldMet += fast.finished && fast.milliseconds <= gold ? 1 : 0;
    }
    printf("%d of %d tracks finished carefully within bronze, %d fast within gold\n", bronzeMet, count, goldMet);
}
} // namespace
