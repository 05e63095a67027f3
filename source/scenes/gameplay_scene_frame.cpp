// The race scene's frame update: the 3D entities' frame pass, the ghost's visibility, the pause key, the camera and
// its shake, the car's sounds, the heads-up display and the inputs of the game's two lit programs.

#include "entities/racecar_entity.hpp"
#include "game/track_manager.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "renderer/camera_shaker.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"

namespace
{
// The texture unit the lit programs read their colour table from.
constexpr unsigned char kColorTableUnit = 8;
} // namespace

void GameplayScene::OnUpdate(float deltaTime)
{
    OrchidForge::Game::GameScene::OnUpdate(deltaTime);
    mRace.Update(deltaTime);
    mGhost.SetVisible(ShowsGhost());
    mGhost.Update(deltaTime);
    if (mInterfaceScene.IsPauseMenuShown())
    {
        UpdateSettings(false);
    }
    mWater.SetCamera(mChaseCamera);
    HandlePauseKey();

    theCameraShaker.UpdateShake(deltaTime);
    HackSetCameraShakeTransform(theCameraShaker.GetShakeTransform());
    mGamepadController.Update(deltaTime);

    RacecarEntity& car = GetRacecar();
    mRacecarAudio.SetListenerPosition(car.GetObjectToWorldTransform().GetPosition());
    mRacecarAudio.SetSkidding(mIsRaceActive ? car.CalculateSkiddingAmount() : 0.0f);
    mRacecarAudio.Update(deltaTime, car.GetPhysicalRacecar(), mIsRaceActive);

    UpdateActiveCamera(deltaTime);
    UpdateHeadsUpDisplay();
    ++mFrameCounter;
    UpdateShaderInputs();
}

void GameplayScene::HandlePauseKey()
{
    if (!mPauseAction.IsReleased())
    {
        return;
    }
    switch (mInterfaceScene.GetPauseKeyAction())
    {
    case GameplayInterfaceScene::PauseKeyAction::kNothing:
        break;
    case GameplayInterfaceScene::PauseKeyAction::kLevelSelect:
        SceneManager::ChangeToScene(kLevelSelectScene);
        break;
    case GameplayInterfaceScene::PauseKeyAction::kContinue:
        UnpauseGame();
        mInterfaceScene.ClearMenu(false);
        break;
    case GameplayInterfaceScene::PauseKeyAction::kPause:
        PauseGame();
        break;
    }
}

void GameplayScene::UpdateActiveCamera(float deltaTime)
{
    const MapleGrove::Math::Vector3 car = GetRacecar().GetObjectToWorldTransform().GetPosition();
    switch (mCameraMode)
    {
    case 0:
        // Moved by the fixed step.
        GetCamera() = mChaseCamera;
        break;
    case 1:
        mFlyingCamera.SetMovementSpeed(
            MapleGrove::Application::Input::IsKeyDown(MapleGrove::Application::kShift) ? 50.0f : 2.5f);
        mFlyingCamera.Update(deltaTime, mGamepadController);
        GetCamera() = mFlyingCamera;
        break;
    case 2:
        mDomeCamera.SetTarget(car);
        mDomeCamera.Update(deltaTime, mGamepadController);
        GetCamera() = mDomeCamera;
        break;
    case 3:
        mDroneCamera.SetTarget(car);
        mDroneCamera.Update(deltaTime, mGamepadController);
        GetCamera() = mDroneCamera;
        break;
    default:
        break;
    }
}

void GameplayScene::UpdateHeadsUpDisplay()
{
    RacecarEntity const& car = GetRacecar();
    HeadsUpDisplayState state;
    state.lives = car.GetLives();
    state.raceTime = car.GetRaceTimer().GetElapsedTime();
    state.penaltyTime = car.GetPenaltyTimer().GetElapsedTime();
    state.upsideDownTime = car.GetUpsideDownTimer().GetElapsedTime();
    const bool showHud = GameSettings::GetSettings().show_hud;
    mHeadsUpDisplay.Update(state, showHud, TrackManager::GetTrackFilepath(mTrackNumber));
    mRocketIndicator.SetVisible(showHud);
}

void GameplayScene::UpdateShaderInputs()
{
    // Holding O shows the world with the plain colour table, for comparing.
    const bool plain = MapleGrove::Application::Input::IsKeyDown(MapleGrove::Application::kO);
    MapleGrove::Graphics::theTextureManager.BindTexture(plain ? mOriginalColorTable : mModifiedColorTable,
                                                        kColorTableUnit);
    const MapleGrove::Math::Vector3 player = GetRacecar().GetObjectToWorldTransform().GetPosition();
    for (OrchidForge::ShaderHandle const& shader : {Shaders::sHighDetailShader, Shaders::sLowDetailShader})
    {
        // Not loaded without a window.
        if (!shader.IsValid())
        {
            continue;
        }
        OrchidForge::ShaderManager& shaders = OrchidForge::theShaderManager;
        shaders.SetShaderUniform(shader, "sColorTableTexture", int(kColorTableUnit));
        shaders.SetShaderUniform(shader, "uFrameCounterBeat", mFrameCounter % 4);
        shaders.SetShaderUniform(shader, "uNearPlane", GetNearPlane());
        shaders.SetShaderUniform(shader, "uFarPlane", GetFarPlane());
        shaders.SetShaderUniform(shader, "uPlayerPositionWS", player);
    }
    // The sun light sends its colour to the high-detail program only; the low-detail one reads it from a uniform
    // of its own, white unless set, and would light the race by a bluer sun when shadows are off.
    if (Shaders::sLowDetailShader.IsValid())
    {
        MapleGrove::Graphics::Color const& sun = GetSunLight().mSunColor;
        OrchidForge::theShaderManager.SetShaderUniform(
            Shaders::sLowDetailShader, "uSunLightColor",
            MapleGrove::Math::Vector4(sun.GetRed(), sun.GetGreen(), sun.GetBlue(), sun.GetAlpha()));
    }
    SetHighDetailShader(Shaders::sHighDetailShader);
    SetLowDetailShader(Shaders::sLowDetailShader);
    // The translucent ghost casts no shadow: drawn with the shadowed lit program as its own, it is left out of the
    // shadow pass. Without shadows there is no such pass, and the pass's program draws it.
    mGhost.SetShader(AreShadowsEnabled() ? Shaders::sHighDetailShader : OrchidForge::InvalidShader());
}
