#pragma once
// Scene 6, the race. It is built once at start-up and opened for every race: whoever starts a race sets the track
// number (and perhaps an online ghost) and changes to this scene. Opening builds the race afresh: a new physics
// world and car, the track with its obstacles, the ghost to race against and the chase camera; closing takes it
// all down again. While it is open it registers its race as the one race objects reach (SetRaceScene).
//
// The fixed step runs the race: the car and the obstacles, the ghost's recording, the physics, the finish line
// and the restart rules (a fall into the water, 2.5 s after the last life, the reset action). The frame update
// (gameplay_scene_frame.cpp) runs the pause key, the camera, the car's sounds, the heads-up display and the game
// programs' inputs. The pause and result menus are the interface scene's, drawn over the display.
//
// A run is one start to the finish line: the finish is recorded once per run, only for a car that is racing and
// has not finished. It saves the ghost when the time is a new best (race time plus penalties), records the time
// with the track table, saves the profile, and shows the result menu or, when this finish completed the game,
// the victory scene.

#include "entities/race_simulation.hpp"
#include "entities/racetrack_entity.hpp"
#include "entities/water_entity.hpp"
#include "entities_2d/rocket_indicator_entity.hpp"
#include "game/game_settings.hpp"
#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/express/ofe_dome_camera.hpp"
#include "ofe/express/ofe_drone_camera.hpp"
#include "ofe/express/ofe_flying_camera.hpp"
#include "ofe/express/ofe_gamepad_controller.hpp"
#include "ofe/game/ofe_game_scene.hpp"
#include "ofe/ofe_visualization.hpp"
#include "renderer/racecar_audio.hpp"
#include "scenes/gameplay_interface_scene.hpp"
#include "scenes/heads_up_display.hpp"

#include <memory>
#include <string>

class GameplayScene : public OrchidForge::Game::GameScene, public RaceSceneInterface
{
public:
    // After a finish the music stays faded out this long.
    static constexpr unsigned int kMusicDelay = 2000;
    // A car without lives restarts this long after it lost the last one.
    static constexpr unsigned int kLivesOutDelay = 2500;
    // A car that falls below this height restarts at once.
    static constexpr float kFallHeight = -5.0f;
    // Steps between two recorded key frames, less one: the rate that the ghost files' checks count on.
    static constexpr int kGhostKeyFrameInterval = LapCraft::kRaceStepsPerGhostKeyFrame - 1;

    GameplayScene();
    ~GameplayScene() override;

    void OnUpdate(float deltaTime) override;
    void OnSimulate() override;
    void OnOpen() override;
    void OnClose() override;
    void OnPerspectiveRender() const override;

    // The race's world, car and 3D entities, valid from opening to closing.
    Physics::PhysicalWorldInterface& GetPhysicalWorld() override { return mRace.GetPhysicalWorld(); }
    RacecarEntity& GetRacecar() override { return mRace.GetRacecar(); }
    ArenaForm::Game::EntityManager& GetEntityManager() override { return mRace.GetEntityManager(); }

    // The 1-based number of the track the next opening races.
    void SetTrackNumber(int trackNumber) { mTrackNumber = trackNumber; }
    int GetTrackNumber() const { return mTrackNumber; }

    // Opens a race on the track set, without a sound, draws its first frame out of sight and takes it down
    // again: called at start-up behind the splash, so that the player's first race opens as quickly as the later
    // ones instead of waiting for the renderer to compile the race's programs. The scene target stays; the shadow
    // atlas is made when the level select opens.
    void PrepareFirstRace();
    // Restarts the race on the same track.
    void ResetRacecar();
    void PauseGame();
    void UnpauseGame();
    // The next track, or the victory scene after the last one.
    void JumpToNextTrack();
    // Applies the shadow, environment-map and particle settings; without force only those that changed.
    void UpdateSettings(bool force);
    // Binds the player's car controls from the settings.
    void UpdateControllerSettings();

    // A leaderboard ghost to race against on that track instead of the player's own.
    void SetOnlineGhost(std::string const& ghostName, unsigned int time, int trackNumber);
    void InvalidateOnlineGhost();
    bool IsOnlineGhostValid() const { return mOnlineGhostTime != 0; }
    std::string const& GetOnlineGhostName() const { return mOnlineGhostName; }
    unsigned int GetOnlineGhostTime() const { return mOnlineGhostTime; }
    int GetOnlineGhostTrack() const { return mOnlineGhostTrack; }

    bool IsPaused() const { return mIsPaused; }
    bool IsRaceActive() const { return mIsRaceActive; }
    // The ghost file of a track: the ghost folder, the track's file name and ".rec".
    static std::string GhostFilepath(int trackNumber);

    // Developer support that nothing in the game reaches: a grid of the given size with lines every spacing
    // metres in the ground plane and the six half axes in their colours, drawn into the visualization.
    static void CreateGridVisualization(OrchidForge::Visualization& visualization, float size, float spacing);

    GameplayInterfaceScene& GetInterfaceScene() { return mInterfaceScene; }
    HeadsUpDisplay const& GetHeadsUpDisplay() const { return mHeadsUpDisplay; }
    // Null until the first race opens.
    RacetrackEntity const* GetRacetrack() const { return mRacetrack.get(); }
    LapCraft::Graphics::GhostRacecarGraphic const& GetGhost() const { return mGhost; }
    LapCraft::TopDownCamera const& GetChaseCamera() const { return mChaseCamera; }
    MapleGrove::Game::GameTimer const& GetMusicDelayTimer() const { return mMusicDelayTimer; }
    MapleGrove::Game::GameTimer const& GetLivesOutTimer() const { return mLivesOutTimer; }

private:
    // Opening and closing without the music: the world, the car, the track and its ghost, the controls. False
    // when the track could not be loaded (the track has logged why); the rest is open all the same.
    bool OpenRace();
    void CloseRace();
    // The car at the start line and the run's timers, menus, ghost playback and camera from the beginning; the
    // start sounds only when race sounds are on.
    void PlaceRacecarAtStart();
    void OnFinish();
    // Resumes the car sounds and particles and rebinds the controls after a pause.
    void LeavePause();
    void HandlePauseKey();
    void UpdateHeadsUpDisplay();
    void UpdateShaderInputs();
    void UpdateActiveCamera(float deltaTime);
    bool ShowsGhost() const;
    std::string LoadGhostFilepath() const;

    GameplayInterfaceScene mInterfaceScene;
    GameSettings::SettingsInformation mSettings;
    // The free cameras of the developer modes 1 to 3 and their input; the race uses mode 0, the chase camera.
    OrchidForge::Express::GamepadController mGamepadController;
    OrchidForge::Express::FlyingCamera mFlyingCamera;
    LapCraft::TopDownCamera mChaseCamera;
    OrchidForge::Express::DomeCamera mDomeCamera;
    OrchidForge::Express::DroneCamera mDroneCamera;
    OrchidForge::Visualization mVisualization;
    RaceSimulation mRace;
    // Made when the first race opens: its definition lists are read then, not at start-up.
    std::unique_ptr<RacetrackEntity> mRacetrack;
    // Kept up to date but not drawn, like the heads-up display's track name: its plain white discs, held at the
    // window's margin for rockets beyond the picture's edge, read as things hanging over the road ahead.
    RocketIndicatorEntity mRocketIndicator;
    RacecarAudio mRacecarAudio;
    LapCraft::Graphics::GhostRacecarGraphic mGhost;
    std::string mOnlineGhostName;
    unsigned int mOnlineGhostTime = 0;
    int mOnlineGhostTrack = 0;
    WaterEntity mWater;
    HeadsUpDisplay mHeadsUpDisplay;
    MapleGrove::Game::InputAction mPauseAction;
    MapleGrove::Game::GameTimer mMusicDelayTimer;
    MapleGrove::Game::GameTimer mLivesOutTimer;
    MapleGrove::Graphics::TextureHandle mOriginalColorTable;
    MapleGrove::Graphics::TextureHandle mModifiedColorTable;
    int mFrameCounter = 0;
    // 0 chase, 1 flying, 2 dome, 3 drone.
    unsigned int mCameraMode = 0;
    int mTrackNumber = 1;
    bool mIsPaused = false;
    bool mIsRaceActive = false;
};

// Binds the free cameras' controller from the "camcontrol_" settings; nothing in the game calls it, so those
// settings are only stored.
void BindCameraController(OrchidForge::Express::GamepadController& controller);
