// The race scene without a window: opened on tracks the test writes, driven through its fixed steps and frame
// passes by the player's keys, with a user folder of its own and OpenAL's null output.

#include "scenes/gameplay_scene.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/track_file.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_support/race_data_folder.hpp"
#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "scene_steps.hpp"
#include "scenes/level_select_scene.hpp"
#include "support/test_support.hpp"
#include "zingo_dash.hpp"

#include <iterator>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace
{
using MapleGrove::Application::Key;
using MapleGrove::Math::Vector3;

constexpr int kStepLimit = 3000;

class GameplaySceneTest : public AudioFixtures::AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        const char* home = getenv("XDG_DATA_HOME");
        mPreviousHome = home ? home : "";
        setenv("XDG_DATA_HOME", mHome.Path().c_str(), 1);
        GameTestSupport::MakeRaceDataFolder(mWork.Path(), ZINGO_CONTENT_ROOT "/data");
        ASSERT_EQ(0, chdir(mWork.Path().c_str()));
        SceneTestSupport::UseGameData();
        ASSERT_EQ(0, chdir(mWork.Path().c_str()));
        ASSERT_TRUE(MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
        ASSERT_TRUE(OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json"));

        TrackManager::theTrackInformation.clear();
        TrackManager::theGameComplete = false;
        std::memset(TrackManager::theMachineIdentifier, 0, sizeof(TrackManager::theMachineIdentifier));
        TrackManager::LoadTrackInformation();
        GameSettings::theLocalSettings = false;
        GameSettings::LoadSettings();
        for (int track : {1, 2, TrackManager::GetNumberOfTracks()})
        {
            GameTestSupport::WriteStraightTrack(TrackManager::GetTrackFilepath(track), 3);
        }

        mgImplementation::ResetInputState();
        SceneManager::CreateSceneManager();
        mScene = &SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
    }

    void TearDown() override
    {
        if (mScene != nullptr && mOpen)
        {
            mScene->OnClose();
        }
        mgImplementation::mgiNextScene = nullptr;
        SceneManager::DestroySceneManager();
        mgImplementation::ResetInputState();
        MapleGrove::Audio::theAudioManager.UnloadEventTable("audio_events");
        OrchidForge::theParticleManager.UnloadAllSheets();
        EXPECT_EQ(0, chdir(ZINGO_CONTENT_ROOT));
        setenv("XDG_DATA_HOME", mPreviousHome.c_str(), 1);
        EXPECT_TRUE(mErrors.messages.empty()) << mErrors.messages.front();
        AudioDeviceTest::TearDown();
    }

    void Open(int track = 1)
    {
        mScene->SetTrackNumber(track);
        mScene->OnOpen();
        mOpen = true;
    }

    void Close()
    {
        mScene->OnClose();
        mOpen = false;
    }

    RacecarEntity& Car() { return mScene->GetRacecar(); }

    // One frame as the game runs it when each frame is one fixed step.
    void Frame()
    {
        SceneTestSupport::Step(*mScene);
        mgImplementation::UpdateInputActions(0.01f);
        mScene->Update(0.01f);
    }

    void Tap(Key key)
    {
        mgImplementation::OnPressKey(key);
        Frame();
        mgImplementation::OnReleaseKey(key);
        Frame();
    }

    // Frames with the throttle held until the car has finished; false when it does not within the limit.
    bool DriveToTheFinish()
    {
        mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
        for (int frame = 0; frame < kStepLimit && !Car().IsFinished(); ++frame)
        {
            Frame();
        }
        mgImplementation::OnReleaseKey(MapleGrove::Application::kUpArrow);
        return Car().IsFinished();
    }

    // Frames until the car has started racing.
    void Launch()
    {
        mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
        for (int frame = 0; frame < 100 && !Car().IsRacing(); ++frame)
        {
            Frame();
        }
        mgImplementation::OnReleaseKey(MapleGrove::Application::kUpArrow);
        ASSERT_TRUE(Car().IsRacing());
    }

    bool IsAtTheStart()
    {
        const Vector3 start = mScene->GetRacetrack()->GetStartingTransform().GetPosition();
        const Vector3 car = Car().GetObjectToWorldTransform().GetPosition();
        return Car().GetLives() == RacecarEntity::kStartingLives && !Car().IsRacing() &&
               std::abs(car.z - start.z) < 0.5f;
    }

    std::string ProfilePath() const { return mHome.Path() + "/Quillfen/ZingoDash/saves/user.dat"; }

    TestSupport::TemporaryDirectory mHome;
    TestSupport::TemporaryDirectory mWork;
    TestSupport::ErrorRecorder mErrors;
    GameplayScene* mScene = nullptr;
    bool mOpen = false;
    std::string mPreviousHome;
};

TEST_F(GameplaySceneTest, AFinishRecordsTheRunOnceSavesTheGhostAndTheProfile)
{
    Open();
    EXPECT_TRUE(mScene->IsRaceActive());
    ASSERT_TRUE(DriveToTheFinish());
    const unsigned int raceTime = Car().GetRaceTimer().GetElapsedTime() + Car().GetPenaltyTimer().GetElapsedTime();
    EXPECT_GT(raceTime, 0u);
    EXPECT_EQ(raceTime, TrackManager::theTrackInformation[0].mProgress.mBestTime);
    EXPECT_EQ(raceTime, TrackManager::theTrackInformation[0].mProgress.mLastTime);
    EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
    EXPECT_TRUE(mScene->GetInterfaceScene().IsResultMenu());
    EXPECT_FALSE(mScene->IsRaceActive());
    EXPECT_EQ(GameplayScene::kMusicDelay, mScene->GetMusicDelayTimer().GetRemainingTime());

    // The ghost file holds the recorded key frames and is what the next run races against; they are as many as
    // the start-up asks of a ghost staged under this time.
    const std::string ghost = GameplayScene::GhostFilepath(1);
    const size_t keyFrames = mScene->GetGhost().GetRecordedKeyFrames().size();
    ASSERT_GT(keyFrames, 0u);
    EXPECT_TRUE(LapCraft::IsGhostOfRunTime(keyFrames, raceTime)) << keyFrames << " key frames in " << raceTime;
    EXPECT_EQ(4 + 18 * keyFrames, std::filesystem::file_size(ghost));
    EXPECT_EQ(keyFrames, mScene->GetGhost().GetPlaybackKeyFrames().size());
    ASSERT_TRUE(std::filesystem::exists(ProfilePath()));

    // Put back before the line and driven over it again, the finished car records nothing more.
    std::filesystem::remove(ghost);
    std::filesystem::remove(ProfilePath());
    // The line lies 5 m past the final tile, which follows the start tile and three straights; the car starts
    // 4 m into the start tile.
    const float finishZ = mScene->GetRacetrack()->GetStartingTransform().GetPosition().z - 41.0f;
    Physics::PhysicalRacecarInterface& body = Car().GetPhysicalRacecar();
    body.SetTransform(MapleGrove::Math::CreateTranslation(0.0f, 0.0f, finishZ + 3.0f - body.GetPosition().z) *
                      body.GetTransform());
    for (int frame = 0; frame < 300 && body.GetPosition().z > finishZ - 1.0f; ++frame)
    {
        body.SetLinearVelocity(Vector3(0.0f, 0.0f, -10.0f));
        Frame();
    }
    ASSERT_LT(body.GetPosition().z, finishZ - 1.0f);
    EXPECT_FALSE(std::filesystem::exists(ghost));
    EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
    EXPECT_EQ(raceTime, TrackManager::theTrackInformation[0].mProgress.mLastTime);
}

// Something other than a file where the track's ghost belongs: the new best is kept without its ghost, the thing
// stays as it was, and the player is told once, as of every other save that fails. A finish that is no new best
// saves no ghost, so nothing failed to save; nor did a new best whose ghost lands with the profile.
TEST_F(GameplaySceneTest, ANewBestWhoseGhostCannotBeSavedIsToldAsAFailedSave)
{
    TestSupport::TemporaryDirectory elsewhere;
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string ghost = GameplayScene::GhostFilepath(1);
    struct Case
    {
        const char* what;
        std::function<bool()> make;
        std::filesystem::file_type type;
        // The best before the race, and how many times the box is told.
        unsigned int best = 0;
        size_t toldTimes = 1;
    };
    std::vector<Case> cases;
    for (const TestSupport::OddFile& odd : TestSupport::kOddFiles)
    {
        cases.push_back(
            {odd.what, [&odd, &ghost, &pipe] { return TestSupport::MakeOddFile(odd.kind, ghost, pipe); }, odd.type});
    }
    cases.push_back({"a link to nothing",
                     [&ghost]
                     {
                         std::error_code error;
                         std::filesystem::create_symlink("nowhere.rec", ghost, error);
                         return !error;
                     },
                     std::filesystem::file_type::symlink});
    cases.push_back({"a named pipe, at a finish that is no new best",
                     [&ghost] { return TestSupport::MakeOddFile(TestSupport::OddFileKind::kPipe, ghost, ""); },
                     std::filesystem::file_type::fifo, 1, 0});
    cases.push_back({"nothing, at a new best whose ghost is saved", [] { return true; },
                     std::filesystem::file_type::regular, 0, 0});
    const std::string box = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot save\nYour progress "
                            "or settings could not be saved to:\n" +
                            ghost + "\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(ghost);
        std::filesystem::remove(ProfilePath());
        ASSERT_TRUE(c.make());
        TrackManager::theTrackInformation[0].mProgress.mBestTime = c.best;
        ZingoDash::ForgetThatSavesFailed();
        Open();
        testing::internal::CaptureStdout();
        const bool finished = DriveToTheFinish();
        TrackManager::SaveTrackInformation();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(finished);
        Close();
        EXPECT_EQ(TestSupport::CountOf(log, box), c.toldTimes) << log;
        EXPECT_EQ(TestSupport::CountOf(log, "Zingo Dash cannot"), c.toldTimes) << "no box about anything else\n" << log;
        EXPECT_GT(TrackManager::GetTrackBestTime(1), 0u);
        EXPECT_TRUE(std::filesystem::exists(ProfilePath()));
        EXPECT_EQ(std::filesystem::symlink_status(ghost).type(), c.type);
    }
    std::filesystem::remove_all(ghost);
    ZingoDash::ForgetThatSavesFailed();
}

// A ghost its owner may not read or write is replaced, at a new best, by one they may: the next start reads it.
TEST_F(GameplaySceneTest, ANewBestsGhostCanBeReadByItsOwnerWhateverTheModeOfTheOldOne)
{
    const std::string ghost = GameplayScene::GhostFilepath(1);
    TestSupport::WriteFile(ghost, std::string(4, '\0'));
    ASSERT_EQ(0, chmod(ghost.c_str(), 0000));
    Open();
    ASSERT_TRUE(DriveToTheFinish());
    struct stat status = {};
    ASSERT_EQ(0, stat(ghost.c_str(), &status));
    EXPECT_EQ(0600u, status.st_mode & 0600);
    EXPECT_EQ(4 + 18 * mScene->GetGhost().GetRecordedKeyFrames().size(), std::filesystem::file_size(ghost));
}

TEST_F(GameplaySceneTest, TheResetActionAfterTheFinishRestartsTheRaceWithItsMusic)
{
    Open();
    ASSERT_TRUE(DriveToTheFinish());
    ASSERT_NE(nullptr, theRacecarAudio);
    // Which tunes play is read from the controllers' sounds, not from the device's progress.
    EXPECT_TRUE(theRacecarAudio->GetFadingMusic().GetAudioHandle().IsValid()) << "the music fades out at the finish";
    EXPECT_FALSE(theRacecarAudio->AreRaceSoundsOn());

    Tap(MapleGrove::Application::kR);
    EXPECT_FALSE(Car().IsFinished());
    EXPECT_TRUE(IsAtTheStart());
    EXPECT_FALSE(mScene->GetInterfaceScene().IsResultMenu());
    EXPECT_FALSE(mScene->GetInterfaceScene().IsResultMenuShown());
    EXPECT_TRUE(mScene->IsRaceActive());
    EXPECT_TRUE(theRacecarAudio->AreRaceSoundsOn());
    // Within the two seconds the music waits after a finish, the restart brings it back at once.
    EXPECT_TRUE(mScene->GetMusicDelayTimer().IsZero());
    EXPECT_FALSE(theRacecarAudio->GetFadingMusic().GetAudioHandle().IsValid());
    EXPECT_TRUE(theRacecarAudio->GetMusic().GetAudioHandle().IsValid());
}

TEST_F(GameplaySceneTest, AFallIntoTheWaterRestartsAtOnceAndAWreckTwoAndAHalfSecondsLater)
{
    Open();
    Launch();
    Physics::PhysicalRacecarInterface& body = Car().GetPhysicalRacecar();
    body.SetTransform(MapleGrove::Math::CreateTranslation(0.0f, -20.0f, 0.0f) * body.GetTransform());
    Frame();
    EXPECT_TRUE(IsAtTheStart());

    Launch();
    Car().ExplosionAt(body.GetPosition(), 5.0f, true);
    ASSERT_EQ(0, Car().GetLives());
    int steps = 0;
    while (Car().GetLives() == 0 && steps < 400)
    {
        Frame();
        ++steps;
    }
    EXPECT_EQ(int(GameplayScene::kLivesOutDelay / 10), steps);
    EXPECT_TRUE(IsAtTheStart());
}

TEST_F(GameplaySceneTest, ThePauseKeyFreezesTheRaceAndTheResetActionStillRestarts)
{
    Open();
    Launch();
    Tap(MapleGrove::Application::kEscape);
    ASSERT_TRUE(mScene->IsPaused());
    EXPECT_TRUE(mScene->GetInterfaceScene().IsPauseMenuShown());
    const unsigned int frozen = Car().GetRaceTimer().GetElapsedTime();
    for (int frame = 0; frame < 50; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(frozen, Car().GetRaceTimer().GetElapsedTime());

    Tap(MapleGrove::Application::kEscape);
    EXPECT_FALSE(mScene->IsPaused());
    EXPECT_FALSE(mScene->GetInterfaceScene().IsPauseMenuShown());
    Frame();
    EXPECT_GT(Car().GetRaceTimer().GetElapsedTime(), frozen);

    Tap(MapleGrove::Application::kEscape);
    ASSERT_TRUE(mScene->IsPaused());
    Tap(MapleGrove::Application::kR);
    EXPECT_FALSE(mScene->IsPaused());
    EXPECT_FALSE(mScene->GetInterfaceScene().IsPauseMenuShown());
    EXPECT_TRUE(IsAtTheStart());
}

// On a slow machine, at 100 ms a frame with five steps in each, every key and click on the pause and result menus
// acts once, whether it is let go in the frame it went down in, in the next, or five frames later: Escape pauses,
// three Downs and Return open the settings, Escape closes them and Escape again leaves the pause; after a finish,
// Down and Return restart, and so does a click on "Restart".
TEST_F(GameplaySceneTest, TheMenusTakeEveryPressAtTenFramesASecondHoweverLongItIsHeld)
{
    const MapleGrove::uint16 width = mgImplementation::mgiActualWindowWidth;
    const MapleGrove::uint16 height = mgImplementation::mgiActualWindowHeight;
    mgImplementation::mgiActualWindowWidth = 1280;
    mgImplementation::mgiActualWindowHeight = 720;
    // The pointer over no button, where an earlier test may have left it over one.
    mgImplementation::UpdateMousePosition(0, 0);
    Open();
    GameplayInterfaceScene& menus = mScene->GetInterfaceScene();
    const auto slowFrame = [this]()
    {
        SceneTestSupport::Step(*mScene, 5);
        mgImplementation::UpdateInputActions(0.1f);
        mScene->Update(0.1f);
        mgImplementation::StartNewFrame();
    };
    for (const int held : {0, 1, 5})
    {
        SCOPED_TRACE("held for " + std::to_string(held) + " frames");
        // Down and up in the same frame when held for none; then a frame more, as a release that comes with its
        // press is read in the frame after it (Escape acts on its release).
        const auto press = [&](Key key)
        {
            mgImplementation::OnPressKey(key);
            for (int frame = 0; frame < held; ++frame)
            {
                slowFrame();
            }
            mgImplementation::OnReleaseKey(key);
            slowFrame();
            slowFrame();
        };
        press(MapleGrove::Application::kEscape);
        ASSERT_TRUE(menus.IsPauseMenuShown());
        for (int down = 0; down < 3; ++down)
        {
            press(MapleGrove::Application::kDownArrow);
        }
        press(MapleGrove::Application::kEnter);
        ASSERT_TRUE(menus.IsSettingsMenu());
        press(MapleGrove::Application::kEscape);
        for (int frame = 0; frame < 10 && menus.IsSettingsMenu(); ++frame)
        {
            slowFrame();
        }
        ASSERT_FALSE(menus.IsSettingsMenu());
        ASSERT_TRUE(menus.IsPauseMenuShown());
        press(MapleGrove::Application::kEscape);
        ASSERT_FALSE(mScene->IsPaused());

        ASSERT_TRUE(DriveToTheFinish());
        slowFrame();
        ASSERT_TRUE(menus.IsResultMenuShown());
        press(MapleGrove::Application::kDownArrow);
        press(MapleGrove::Application::kEnter);
        EXPECT_FALSE(menus.IsResultMenuShown());
        EXPECT_TRUE(IsAtTheStart());

        // "Restart", the result menu's second button, at two thirds of its place on the interface.
        ASSERT_TRUE(DriveToTheFinish());
        slowFrame();
        ASSERT_TRUE(menus.IsResultMenuShown());
        const auto& restart = *menus.GetResultButtons()[1];
        mgImplementation::UpdateMousePosition((restart.GetPosition().x + restart.GetPixelSize().x / 2) * 2 / 3,
                                              (restart.GetPosition().y + restart.GetPixelSize().y / 2) * 2 / 3);
        slowFrame();
        press(MapleGrove::Application::kLeftMouse);
        EXPECT_FALSE(menus.IsResultMenuShown());
        EXPECT_TRUE(IsAtTheStart());
    }
    mgImplementation::UpdateMousePosition(0, 0);
    mgImplementation::mgiActualWindowWidth = width;
    mgImplementation::mgiActualWindowHeight = height;
}

TEST_F(GameplaySceneTest, TheDisplayFollowsTheCarAndTheShowHudSetting)
{
    Open();
    Launch();
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame();
    }
    HeadsUpDisplay const& display = mScene->GetHeadsUpDisplay();
    EXPECT_EQ(LapCraft::Core::TimeToString(Car().GetRaceTimer().GetElapsedTime()),
              display.GetRaceTimeText().GetText().GetText());
    EXPECT_TRUE(display.IsLifeIconShowingFull(1));
    Car().ExplosionAt(Car().GetPhysicalRacecar().GetPosition(), 5.0f, false);
    ASSERT_EQ(2, Car().GetLives());
    Frame();
    EXPECT_TRUE(display.IsLifeIconShowingFull(0));
    EXPECT_FALSE(display.IsLifeIconShowingFull(1));
    EXPECT_FALSE(display.GetPenaltyTimeText().IsVisible());

    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.show_hud = false;
    GameSettings::SetSettings(settings);
    Frame();
    EXPECT_FALSE(display.GetRaceTimeText().IsVisible());
    EXPECT_FALSE(display.GetTimerIcon().IsVisible());
    EXPECT_FALSE(display.GetLifeIcon(0).IsVisible());
    settings.show_hud = true;
    GameSettings::SetSettings(settings);
    Frame();
    EXPECT_TRUE(display.GetRaceTimeText().IsVisible());
}

TEST_F(GameplaySceneTest, ThePauseKeyOnTheResultMenuLeavesForTheLevelSelect)
{
    Open();
    ASSERT_TRUE(DriveToTheFinish());
    Tap(MapleGrove::Application::kEscape);
    EXPECT_FALSE(mScene->IsPaused());
    EXPECT_EQ(&SceneManager::GetScene(kLevelSelectScene), mgImplementation::mgiNextScene);
}

TEST_F(GameplaySceneTest, AnEqualTimeIsNoNewBestAndLeavesTheGhostFileAlone)
{
    Open();
    ASSERT_TRUE(DriveToTheFinish());
    const unsigned int first = TrackManager::GetTrackBestTime(1);
    std::filesystem::remove(GameplayScene::GhostFilepath(1));
    Close();

    // The same keys on a new race give the same time.
    Open();
    ASSERT_TRUE(DriveToTheFinish());
    ASSERT_EQ(first, TrackManager::theTrackInformation[0].mProgress.mLastTime);
    EXPECT_FALSE(std::filesystem::exists(GameplayScene::GhostFilepath(1)));
}

TEST_F(GameplaySceneTest, TheFinishThatCompletesTheGameOpensTheVictoryScene)
{
    const int last = TrackManager::GetNumberOfTracks();
    for (int track = 1; track < last; ++track)
    {
        TrackManager::CompleteTrack(track, 60000, "");
    }
    ASSERT_FALSE(TrackManager::IsGameCompleted());
    Open(last);
    ASSERT_TRUE(DriveToTheFinish());
    EXPECT_EQ(&SceneManager::GetScene(kVictoryScene), mgImplementation::mgiNextScene);
    EXPECT_FALSE(mScene->GetInterfaceScene().IsResultMenu());

    // A later finish in the same run shows the result menu.
    mgImplementation::mgiNextScene = nullptr;
    mScene->ResetRacecar();
    ASSERT_TRUE(DriveToTheFinish());
    EXPECT_EQ(nullptr, mgImplementation::mgiNextScene);
    EXPECT_TRUE(mScene->GetInterfaceScene().IsResultMenu());
}

TEST_F(GameplaySceneTest, NextLevelRacesTheNextTrackOrEndsTheGameAfterTheLast)
{
    const struct
    {
        int track;
        int next;
        SceneId scene;
    } cases[] = {{1, 2, kGameplayScene}, {TrackManager::GetNumberOfTracks(), 62, kVictoryScene}};
    for (auto const& entry : cases)
    {
        mScene->SetTrackNumber(entry.track);
        mgImplementation::mgiNextScene = nullptr;
        mScene->JumpToNextTrack();
        EXPECT_EQ(entry.next, mScene->GetTrackNumber()) << entry.track;
        EXPECT_EQ(&SceneManager::GetScene(entry.scene), mgImplementation::mgiNextScene) << entry.track;
        if (entry.scene == kGameplayScene)
        {
            EXPECT_EQ(entry.next,
                      SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene).GetSelectedTrackNumber());
        }
    }
}

TEST(GameplaySceneGrid, FourLinesPerSpacingOnEachSideAndTheSixHalfAxes)
{
    const struct
    {
        float size;
        float spacing;
        size_t gridLines;
    } cases[] = {{10.0f, 2.0f, 8}, {10.0f, 3.0f, 4}, {1.0f, 2.0f, 0}};
    for (auto const& entry : cases)
    {
        OrchidForge::Visualization visualization;
        visualization.VisualizeLine(Vector3(), Vector3(1, 1, 1), 0xFFFFFFFF);
        GameplayScene::CreateGridVisualization(visualization, entry.size, entry.spacing);
        auto const& lines = visualization.GetLines();
        ASSERT_EQ(2 * (entry.gridLines + 6), lines.size()) << entry.size << " / " << entry.spacing;
        // The last line is the negative x half axis, from the origin to -size / 2.
        EXPECT_EQ(0.0f, lines[lines.size() - 2].x);
        EXPECT_EQ(-entry.size / 2.0f, lines.back().x);
    }
}

// Every kind of obstacle, drawn with the generated meshes, along a straight that the car drives down.
void WriteObstacleTrack(std::string const& path)
{
    namespace fs = std::filesystem;
    for (fs::directory_entry const& entry : fs::directory_iterator(ZINGO_CONTENT_ROOT "/data/track_objects"))
    {
        const fs::path link = fs::path("data/track_objects") / entry.path().filename();
        if (!fs::exists(link))
        {
            fs::create_symlink(entry.path(), link);
        }
    }
    const char* const definitions[] = {
        R"({"file": "exploding_barrel.msh", "type": "exploding_barrel",
            "physics": {"mass": 20, "colliders": [{"shape": "cylinder", "size": [0.8, 1, 0]}]}})",
        R"({"file": "stick_of_tnt.msh", "type": "stick_of_tnt",
            "physics": {"colliders": [{"shape": "box", "size": [1, 1, 1]}]}})",
        R"({"file": "nuclear_bomb.msh", "type": "nuclear_bomb",
            "physics": {"mass": 40, "colliders": [{"shape": "sphere", "size": [0.6, 0, 0]}]}})",
        R"({"file": "cannon.msh", "type": "cannon",
            "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [1, 1, 1]}]}})",
        R"({"file": "plank_barrier_single.msh", "type": "plank_barrier_single",
            "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [2, 1, 0.3]}]}})",
        R"({"file": "blocker.msh", "type": "blocker", "offset_com": [0, 0.25, 0],
            "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [1, 1, 1]}]}})",
        R"({"file": "rocket_base.msh", "type": "rocket_base",
            "physics": {"mass": 100, "colliders": [{"shape": "box", "size": [0.5, 0.3, 0.5]}]}})",
        R"({"file": "oil_spill.msh", "type": "oil_spill",
            "physics": {"colliders": [{"shape": "box", "size": [2, 0.2, 2]}]}})",
        R"({"file": "spike_strip.msh", "type": "timed_spike_strip",
            "physics": {"colliders": [{"shape": "box", "size": [2, 0.2, 2]}]}})",
        R"({"file": "proximity_mine.msh", "type": "proximity_mine",
            "physics": {"colliders": [{"shape": "cylinder", "size": [2, 0.2, 0]}]}})"};
    std::string list = "{\"track_objects\": [";
    std::vector<TrackFile::ObjectRecord> objects;
    for (MapleGrove::uint16 definition = 0; definition < std::size(definitions); ++definition)
    {
        list += std::string(definition == 0 ? "" : ", ") + definitions[definition];
        // Alternately on the road and beside it, a few metres apart.
        const float x = definition % 2 == 0 ? 0.0f : 4.0f;
        objects.push_back({definition, MapleGrove::Math::CreateTranslation(x, 0.5f, -10.0f - 4.0f * definition)});
    }
    TestSupport::WriteFile("data/track_objects/track_objects_list.json", list + "]}");
    std::vector<RaceFixtures::Tile> tiles{RaceFixtures::kStartTile};
    tiles.insert(tiles.end(), 5, RaceFixtures::kStraightTile);
    tiles.push_back(RaceFixtures::kFinalTile);
    std::vector<CentreLinePoint> line;
    RaceFixtures::WriteTrack(path, tiles, objects, line);
}

TEST_F(GameplaySceneTest, RacingThroughObstaclesLeavingAndQuittingReportNothing)
{
    WriteObstacleTrack(TrackManager::GetTrackFilepath(1));
    Open();
    ASSERT_EQ(10u, mScene->GetRacetrack()->GetTrackObjects().size());
    mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
    for (int frame = 0; frame < 600; ++frame)
    {
        Frame();
    }
    mgImplementation::OnReleaseKey(MapleGrove::Application::kUpArrow);
    // Leaving the race, then a second race on the same track left open when the game quits.
    Close();
    Open();
    for (int frame = 0; frame < 100; ++frame)
    {
        Frame();
    }
    mOpen = false;
    SceneManager::DestroySceneManager();
    EXPECT_TRUE(mErrors.messages.empty()) << mErrors.messages.front();
    // For the fixture's tear-down.
    SceneManager::CreateSceneManager();
}

TEST_F(GameplaySceneTest, AnOnlineGhostIsRacedOnItsTrackUnlessItsNameLeadsOutOfItsFolder)
{
    const std::string saves = mHome.Path() + "/Quillfen/ZingoDash/saves/";
    const std::string online = ZingoDash::GetOnlineGhostDirectory();
    const std::vector<LapCraft::Graphics::GhostRacecarGraphic::TinyKeyFrame> keyFrames(2);
    TestSupport::WriteFile(online + "rival.rec", LapCraft::Graphics::EncodeGhost(keyFrames));
    TestSupport::WriteFile(saves + "outside.rec", LapCraft::Graphics::EncodeGhost(keyFrames));
    const struct
    {
        char const* name;
        int track;
        size_t keyFrames;
    } cases[] = {{"rival", 1, 2}, {"rival", 2, 0}, {"../../outside", 1, 0}};
    for (auto const& entry : cases)
    {
        mScene->SetOnlineGhost(entry.name, 5000, entry.track);
        Open();
        EXPECT_EQ(entry.keyFrames, mScene->GetGhost().GetPlaybackKeyFrames().size()) << entry.name << entry.track;
        Close();
    }
    mScene->InvalidateOnlineGhost();
    EXPECT_FALSE(mScene->IsOnlineGhostValid());
}

TEST_F(GameplaySceneTest, TheRaceIsReachableOnlyWhileOpen)
{
    Open();
    EXPECT_EQ(static_cast<RaceSceneInterface*>(mScene), GetRaceScene());
    EXPECT_EQ(1u, mScene->GetEntityManager().GetEntitiesByType("RacecarEntity").size());
    Close();
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_ANY_THROW(GetRaceScene());
    EXPECT_ANY_THROW(mScene->GetRacecar());
    mErrors.messages.clear();
}
} // namespace
