// The race scene without a window: opened on tracks the test writes, driven through its fixed steps and frame
// passes by the player's keys, with a user folder of its own and OpenAL's null output.

#include "scenes/gameplay_scene.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "entities/racecar_entity.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_support/race_data_folder.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "scene_steps.hpp"
#include "support/test_support.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>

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

    // The ghost file holds the recorded key frames and is what the next run races against.
    const std::string ghost = GameplayScene::GhostFilepath(1);
    const size_t keyFrames = mScene->GetGhost().GetRecordedKeyFrames().size();
    ASSERT_GT(keyFrames, 0u);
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
    }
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
