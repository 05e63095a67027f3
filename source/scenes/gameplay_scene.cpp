#include "scenes/gameplay_scene.hpp"

#include "core/key_binder.hpp"
#include "core/utilities.hpp"
#include "entities/racecar_entity.hpp"
#include "game/leaderboard_replies.hpp"
#include "game/track_manager.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "ofe/express/ofe_sky.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/level_select_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"
#include "zingo_dash.hpp"

#include <memory>
#include <utility>

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kPi = 3.14159265358979f;

// Lower and closer behind a slow car, higher and farther behind one at 20 miles per hour and more.
void TuneChaseCamera(LapCraft::TopDownCamera& camera)
{
    camera.mSlowPitch = MapleGrove::Math::AngleType<float>::FromRadians(1.134464f);
    camera.mSlowDistance = 10.0f;
    camera.mFastPitch = MapleGrove::Math::AngleType<float>::FromRadians(0.959931f);
    camera.mFastDistance = 15.0f;
    camera.mSlowSpeed = 0.0f;
    camera.mFastSpeed = 8.9408f;
}

OrchidForge::ShadowSettings RaceShadowSettings(bool singlePass)
{
    OrchidForge::ShadowSettings shadows;
    shadows.distance = 500.0f;
    shadows.splitWeight = 0.756842f;
    shadows.texelSnapping = true;
    shadows.mapSize = 2048;
    shadows.poissonSampleCount = 8;
    shadows.poissonScales = {1.391f, 1.005f, 0.963f, 1.0378f};
    shadows.depthBiases = {0.000137f, 0.000074f, 0.000305f, 0.001905f};
    shadows.normalOffsets = {0.035f, 0.05f, 0.05f, 0.05f};
    shadows.singlePass = singlePass;
    return shadows;
}
// A clear day: little haze in the air, so the sky is a deep blue overhead that pales towards the horizon, where
// the sea fades into it.
OrchidForge::Express::SkySettings ClearSky()
{
    OrchidForge::Express::SkySettings sky;
    sky.turbidity = 2.2f;
    // Brighter than the default: the environment map the lit programs take their shade's light from is this sky.
    sky.exposure = 1.5f;
    sky.rayleighFactor = 1.8f;
    return sky;
}
} // namespace

GameplayScene::GameplayScene()
    : OrchidForge::Game::GameScene(MapleGrove::Math::AngleType<float>::FromRadians(kPi / 2.0f), 0.5f, 500.0f),
      mSettings(GameSettings::GetSettings()),
      mChaseCamera(MapleGrove::Math::AngleType<float>::FromDegrees(60.0f), 13.0f), mDomeCamera(-2.0f, 5.0f, 1.0f, 5.0f),
      mGhost(CarMeshFile("ghost_racecar"), kGhostKeyFrameInterval), mWater(Shaders::sWaterShader),
      mPauseAction(MapleGrove::Application::kEscape)
{
    TuneChaseCamera(mChaseCamera);
    // A sun low enough and to the side for the car's shadow to fall beside it, not hidden below it, as the chase
    // camera sees the start (the tracks begin heading along -z).
    GetSunLight().mDirection = MapleGrove::Math::Vector3(0.75f, 0.55f, 0.3f);
    GetSky().SetSkySettings(ClearSky());
    mDomeCamera.HackerySetOptions(MapleGrove::Math::AngleType<float>::FromRadians(0.0f), 2.0f, 4.0f);
    mDroneCamera.HackerySetOptions(250.0f, 0.785398f, 0.8f, 5.0f);
    mHeadsUpDisplay.AddGraphicsTo(*this);
    AddGraphic(mInterfaceScene);
    SetHighDetailShader(Shaders::sHighDetailShader);
    SetLowDetailShader(Shaders::sLowDetailShader);
    mOriginalColorTable =
        MapleGrove::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_original.png");
    mModifiedColorTable =
        MapleGrove::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_modified.png");
    mPauseAction.AddBinding(0, 4);
    // The settings in force from the start, so that the race's targets can be made before its first opening.
    UpdateSettings(true);
}

GameplayScene::~GameplayScene()
{
    if (mRace.IsOpen())
    {
        OnClose();
    }
}

std::string GameplayScene::GhostFilepath(int trackNumber)
{
    return TrackManager::GetTrackGhostFilepath(trackNumber);
}

std::string GameplayScene::LoadGhostFilepath() const
{
    // The name came from the leaderboard: one that could lead out of the online ghost folder is not used.
    if (mTrackNumber == mOnlineGhostTrack && TrackManager::Leaderboard::IsValidGhostName(mOnlineGhostName))
    {
        return ZingoDash::GetOnlineGhostDirectory() + mOnlineGhostName + ".rec";
    }
    return GhostFilepath(mTrackNumber);
}

void GameplayScene::OnOpen()
{
    const bool loaded = OpenRace();
    // The track has said why in the log; a race without its track cannot go on.
    mg_error_if(!loaded, "The race cannot load its track \"%s\".",
                TrackManager::GetTrackFilepath(mTrackNumber).c_str());
    RacecarAudio::PlayGameMusic();
    ResetRacecar();
}

void GameplayScene::OnClose()
{
    RacecarAudio::PlayMenuMusic();
    CloseRace();
}

void GameplayScene::PrepareFirstRace()
{
    // Without the game's programs (a race run without a window) there is nothing to compile.
    if (!Shaders::sHighDetailShader.IsValid())
    {
        return;
    }
    // A track that cannot be read is reported when the player races it; the start-up goes on without the drawing.
    if (!OpenRace())
    {
        CloseRace();
        return;
    }
    PlaceRacecarAtStart();
    // What the first frame update sets up for the drawing, without advancing anything or sounding the car.
    mGhost.SetVisible(ShowsGhost());
    mWater.SetCamera(mChaseCamera);
    UpdateActiveCamera(0.0f);
    UpdateHeadsUpDisplay();
    UpdateShaderInputs();
    DrawOutOfSight();
    CloseRace();
}

bool GameplayScene::OpenRace()
{
    OrchidForge::Game::GameScene::OnOpen();
    ClearEntities();
    mInterfaceScene.ClearEntities();
    mCameraMode = 0;

    // The player's controller goes to the car body before the car is built on it.
    std::unique_ptr<LapCraft::RacecarControllerInterface> controller =
        std::make_unique<LapCraft::PlayerRacecarController>();
    mRace.Open(std::move(controller));
    SetRaceScene(this);
    OrchidForge::theParticleManager.ClearAllParticles();
    if (!mRacetrack)
    {
        mRacetrack = std::make_unique<RacetrackEntity>();
    }
    GetEntityManager().AddEntity(*mRacetrack);
    UpdateSettings(true);
    if (mIsPaused)
    {
        LeavePause();
    }
    mIsPaused = false;

    const bool loaded = mRacetrack->LoadTrackFromFile(TrackManager::GetTrackFilepath(mTrackNumber), GetPhysicalWorld());
    // A missing ghost file leaves the ghost without key frames, hidden.
    mGhost.LoadRecording(LoadGhostFilepath());
    mFlyingCamera.LookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));

    UpdateControllerSettings();
    mInterfaceScene.ClearMenu(false);
    // Without the game's programs (a race run without a window) the water has nothing to draw with; it has no
    // part in the race itself.
    if (Shaders::sWaterShader.IsValid())
    {
        GetEntityManager().AddEntity(mWater);
    }
    return loaded;
}

void GameplayScene::CloseRace()
{
    mRacecarAudio.SetRaceSoundsOn(false);
    mIsRaceActive = false;
    // Obstacles and debris leave the world while it still exists; nothing of the race is reachable afterwards.
    mRace.Close();
    SetRaceScene(nullptr);
    OrchidForge::Game::GameScene::OnClose();
}

void GameplayScene::ResetRacecar()
{
    // A restart while the music waits after a finish brings the music back now rather than leaving it silent.
    if (!mMusicDelayTimer.IsZero())
    {
        RacecarAudio::FadeInMusic();
    }
    // Before the car's reset, which sounds the start.
    mRacecarAudio.SetRaceSoundsOn(true);
    PlaceRacecarAtStart();
}

void GameplayScene::PlaceRacecarAtStart()
{
    mHeadsUpDisplay.ClearTimes();
    RacecarEntity& car = GetRacecar();
    car.ResetCar(mRacetrack->GetStartingTransform());
    mRacetrack->ResetTrack();
    mIsRaceActive = true;
    if (mIsPaused)
    {
        LeavePause();
    }
    mIsPaused = false;
    mMusicDelayTimer = GameTimer::Zero();
    mLivesOutTimer = GameTimer(kLivesOutDelay);
    mInterfaceScene.ClearMenu(false);
    mGhost.ClearRecording();
    mGhost.RestartPlayback();
    car.GetPhysicalRacecar().GetController().ResetControls(false);
    mChaseCamera.Reset(car.GetPhysicalRacecar());
}

void GameplayScene::LeavePause()
{
    mRacecarAudio.Resume();
    UpdateControllerSettings();
    OrchidForge::ParticleManager::PauseParticles(false);
}

void GameplayScene::PauseGame()
{
    mIsPaused = true;
    mInterfaceScene.ShowPauseMenu();
    OrchidForge::ParticleManager::PauseParticles(true);
    mRacecarAudio.Pause();
}

void GameplayScene::UnpauseGame()
{
    LeavePause();
    mIsPaused = false;
}

void GameplayScene::OnSimulate()
{
    mInterfaceScene.Simulate();
    if (!mMusicDelayTimer.IsZero() && mMusicDelayTimer.DecrementStep())
    {
        RacecarAudio::FadeInMusic();
    }

    RacecarEntity& car = GetRacecar();
    if (mIsPaused)
    {
        car.SimulateWhilePaused();
        if (car.IsResetRequested() && !mInterfaceScene.IsSettingsMenu())
        {
            ResetRacecar();
        }
        return;
    }

    OrchidForge::Game::GameScene::OnSimulate();
    GetEntityManager().Simulate();
    if (car.IsRacing() && !car.IsFinished())
    {
        mGhost.RecordStep(car.GetObjectToWorldTransform());
        mGhost.Simulate();
    }
    const Vector3 before = car.GetPhysicalRacecar().GetPosition();
    mRace.GetBulletWorld().Simulate();
    car.SetObjectToWorldTransform(car.GetPhysicalRacecar().GetTransform());
    const Vector3 after = car.GetPhysicalRacecar().GetPosition();

    if (car.IsRacing() && !car.IsFinished() && mRacetrack->DidCrossFinish(before, after))
    {
        OnFinish();
    }
    if (car.IsRacing() && !car.IsFinished())
    {
        if (after.y < kFallHeight)
        {
            ResetRacecar();
        }
        else if (car.GetLives() == 0 && mLivesOutTimer.DecrementStep())
        {
            ResetRacecar();
        }
    }
    if (car.IsResetRequested())
    {
        ResetRacecar();
    }
    if (mCameraMode == 0 && !car.IsFinished())
    {
        mChaseCamera.Simulate(0.01f, car.GetPhysicalRacecar());
    }
}

void GameplayScene::OnFinish()
{
    RacecarEntity& car = GetRacecar();
    car.OnFinish();
    const std::string ghostPath = GhostFilepath(mTrackNumber);
    const unsigned int bestTime = TrackManager::GetTrackBestTime(mTrackNumber);
    const unsigned int raceTime = car.GetRaceTimer().GetElapsedTime() + car.GetPenaltyTimer().GetElapsedTime();
    // A new best's ghost is written whole beside the old one before the track table posts it, and takes the old
    // one's place only once the profile holding the new best is saved: a disk that fills in between leaves the
    // old best with its own ghost, never a profile and a ghost of two different runs. Its time in its staged
    // name lets the next start put it in place should the game be killed between the two.
    Core::Utilities::StagedFile ghost;
    const bool newBest = bestTime == 0 || raceTime < bestTime;
    if (newBest && mGhost.StageRecording(ghostPath, ghost, TrackManager::StagedGhostNote(raceTime)) &&
        (mOnlineGhostTime == 0 || raceTime < mOnlineGhostTime))
    {
        mGhost.PlayRecording();
    }
    const bool ghostFailed = newBest && !ghost.IsStaged();
    MapleGrove::Core::Debug::Log("Finished track %d in %u ms.\n", mTrackNumber, raceTime);
    const bool wasCompleted = TrackManager::IsGameCompleted();
    TrackManager::CompleteTrack(mTrackNumber, raceTime, ghost.TemporaryPath());
    const size_t keyFrames = mGhost.GetRecordedKeyFrames().size();
    TrackManager::SaveWithTheProfile(
        std::move(ghost), [ghostPath, keyFrames]
        { MapleGrove::Core::Debug::Log("Saved Ghost: \"%s\"\n\tkeyFrames: %zu\n", ghostPath.c_str(), keyFrames); });
    TrackManager::SaveTrackInformation();
    // A new best whose ghost cannot be written (a folder or a pipe where it belongs) keeps its time without the
    // ghost: the player is told as of any failed save, once the finish is in the profile. The box waits for an
    // answer, and a game closed meanwhile must not lose the best time, the medal and the next track with it.
    if (ghostFailed)
    {
        ZingoDash::TellOnceThatSavesFail(ghostPath);
    }

    RacecarAudio::PlayOneOff("victory");
    RacecarAudio::FadeOutMusic();
    mRacecarAudio.SetRaceSoundsOn(false);
    mMusicDelayTimer = GameTimer(kMusicDelay);
    mIsRaceActive = false;
    if (!wasCompleted && TrackManager::IsGameCompleted())
    {
        SceneManager::ChangeToScene(kVictoryScene);
    }
    else
    {
        mInterfaceScene.ShowVictoryMenu(raceTime, mTrackNumber);
    }
}

void GameplayScene::JumpToNextTrack()
{
    if (mTrackNumber == TrackManager::GetNumberOfTracks())
    {
        SceneManager::ChangeToScene(kVictoryScene);
        return;
    }
    const int next = mTrackNumber + 1;
    SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene).SetSelectedTrackNumber(next, false);
    SceneManager::GetSceneAs<LevelInformationScene>(kLevelInformationScene).SetSelectedTrackNumber(next, false);
    mTrackNumber = next;
    SceneManager::ChangeToScene(kGameplayScene);
}

void GameplayScene::UpdateSettings(bool force)
{
    const GameSettings::SettingsInformation& settings = GameSettings::GetSettings();
    if (force || settings.show_shadows != mSettings.show_shadows)
    {
        if (settings.show_shadows)
        {
            EnableShadows(RaceShadowSettings(settings.single_pass_shadows));
        }
        else
        {
            DisableShadows();
        }
    }
    if (force)
    {
        EnableEnvironmentMap(0, OrchidForge::EnvironmentMapSettings{256, false});
    }
    if (force || settings.show_particles != mSettings.show_particles)
    {
        if (settings.show_particles)
        {
            EnableParticles();
        }
        else
        {
            DisableParticles();
        }
    }
    mSettings = settings;
}

void GameplayScene::UpdateControllerSettings()
{
    auto* controller =
        dynamic_cast<LapCraft::PlayerRacecarController*>(&mRace.GetBulletWorld().GetRacecar(0).GetController());
    if (controller == nullptr)
    {
        return;
    }
    const GameSettings::SettingsInformation& settings = GameSettings::GetSettings();
    LapCraft::RacecarInputActions actions;
    actions.mSteerLeft = Core::KeyBinder::ActionFromName(settings.control_steer_left, settings.control_steering_invert);
    actions.mSteerRight =
        Core::KeyBinder::ActionFromName(settings.control_steer_right, settings.control_steering_invert);
    actions.mThrottle = Core::KeyBinder::ActionFromName(settings.control_throttle, settings.control_throttle_invert);
    actions.mBrake = Core::KeyBinder::ActionFromName(settings.control_brake, settings.control_brake_invert);
    actions.mActionButtons[2] = Core::KeyBinder::ActionFromName(settings.control_reset, false);
    controller->SetInputActions(actions, settings.control_steering_deadzone);
}

void GameplayScene::SetOnlineGhost(std::string const& ghostName, unsigned int time, int trackNumber)
{
    mOnlineGhostName = ghostName;
    mOnlineGhostTime = time;
    mOnlineGhostTrack = trackNumber;
}

void GameplayScene::InvalidateOnlineGhost()
{
    mOnlineGhostName.clear();
    mOnlineGhostTime = 0;
    mOnlineGhostTrack = 0;
}

bool GameplayScene::ShowsGhost() const
{
    return GameSettings::GetSettings().show_ghost || !mOnlineGhostName.empty();
}

void GameplayScene::OnPerspectiveRender() const
{
    OrchidForge::Game::GameScene::OnPerspectiveRender();
    // Skid marks and whatever else draws itself rather than through the queue.
    mRace.GetEntityManager().Render();
    // The queue drew the ghost's mesh with everything else; its own render draws nothing more.
    if (ShowsGhost())
    {
        mGhost.Render();
    }
}
