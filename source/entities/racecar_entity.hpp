#pragma once
// The player's car as the race world knows it. It rides on the physics car body, which the physics world owns
// and steps, and adds what makes the car a game object: its own driving model (the vehicle's engine and brakes
// are never used: every 10 ms step the car computes the body's new velocity and a small yaw itself), three lives
// with a shell that shrinks by a fifth per lost life and 18 parts thrown off as debris, the race, penalty and
// effect timers, the tyre and oil marks, and the sounds of its contacts.
//
// Its meshes are "data/meshes/racecar/" files and its particles emitters of the sheet "particles".
//
// There is one car per race: RaceSimulation builds it on its physics world and that world's car body and hands it
// to its entity manager, and the race scene places it at the start with ResetCar. Obstacles look it up by its
// type name; the only calls that damage it are ExplosionAt and CannonBallCollision. Oil spills, spike strips and
// walls act on it through the car's own contact handling instead.
//
// Car frame: forward is local -z, up local +y. Wheel i is the car body's wheel i: 0 front right, 1 front left,
// 2 rear right, 3 rear left.

#include "lap_craft/graphics/skidmark_graphic.hpp"
#include "maple_grove/audio/mg_audio_controller.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_graphic.hpp"
#include "ofe/ofe_particle_emitter.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_racecar_parameters.hpp"

#include <memory>
#include <string>
#include <vector>

namespace LapCraft
{
class RacecarControllerInterface;
} // namespace LapCraft

namespace Physics
{
class PhysicalRacecarInterface;
class PhysicalWorldInterface;
} // namespace Physics

// "data/meshes/racecar/<name>.msh": the car's shell, frame, wheel and debris meshes.
std::string CarMeshFile(std::string const& name);

class RacecarEntity : public Physics::PhysicalEntity
{
public:
    static constexpr int kWheelCount = 4;
    static constexpr MapleGrove::uint8 kStartingLives = 3;

    struct WheelInformation
    {
        WheelInformation();

        OrchidForge::Graphic graphic;
        LapCraft::Graphics::SkidmarkGraphic skidMarks;
        LapCraft::Graphics::SkidmarkGraphic oilMarks;
        // Never started; kept for the look of wheels kicking up dust.
        OrchidForge::ParticleEmitter tireDust;
        // Smoke at the tyre while the rear wheels drift.
        OrchidForge::ParticleEmitter tireDrift;
        bool leavesSkidMarks = false;
        bool isLeavingSkidMarks = false;
        bool leavesOilMarks = true;
        bool isLeavingOilMarks = false;
    };

    // A part thrown off when a life is lost: its mesh name and its place in the car's frame at shell scale 1.
    struct CarPart
    {
        std::string name;
        MapleGrove::Math::Vector3 offset;
    };

    // Both are borrowed and must outlive the car.
    RacecarEntity(Physics::PhysicalWorldInterface& world, Physics::PhysicalRacecarInterface& racecar);
    ~RacecarEntity() override;

    // The driving model: every fixed step while the race runs.
    void OnSimulate() override;
    // The graphics follow the car body.
    void OnUpdate(float deltaTime) override;
    // The tyre and oil marks.
    void OnRender() const override;
    // Walls, oil spills and spike strips; see the damage rules.
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // Only latches a new press of the reset button, so that the reset works from the pause menu.
    void SimulateWhilePaused();
    // A brake-held forward/reverse switch; the driving model does not use it. True when the state changed.
    bool SimulateReverseSwitchLogic(LapCraft::RacecarControllerInterface const& controller, float speed);

    // Loses a life unless none is left or the car is invulnerable (500 ms after the previous loss); with
    // uprightCar the car is then stood upright facing its horizontal direction of travel.
    void LoseLifeAndExplodeShell(bool uprightCar);
    // Loses a life when the car body is nearer than the radius; loseAllLives makes it the last one.
    void ExplosionAt(MapleGrove::Math::Vector3 const& position, float radius, bool loseAllLives);
    void CannonBallCollision();
    // Puts the car at the start for a new run: three lives, full shell, timers and flags cleared, marks and
    // debris removed. The car is lifted above the start by the current wheel radius and suspension.
    void ResetCar(MapleGrove::Math::Matrix4 const& start);
    // Applies the shell scale and lives to the graphics, the mark widths and the rebuilt car body.
    void ResetShell();
    void LaunchDebris(CarPart const& part);
    void LeaveSkidMarksAndOilMarks(MapleGrove::Math::Vector3 const& direction, bool skidding, bool oiling);
    // 0 .. 1 by the angle between the car's heading and its horizontal motion while drifting; for the skid loop.
    float CalculateSkiddingAmount() const;
    // The race scene calls it when the finish line is crossed.
    void OnFinish() { mIsFinished = true; }
    // The entity's transform (and every graphic) takes the car body's.
    void MakeTransformMatchPhysics();

    MapleGrove::uint8 GetLives() const { return mLives; }
    bool IsRacing() const { return mIsRacing; }
    bool IsFinished() const { return mIsFinished; }
    bool IsResetRequested() const { return mResetRequested; }
    bool IsDrifting() const { return mIsDrifting; }
    bool IsReversing() const { return mIsReversing; }
    bool HasSplashed() const { return mHasSplashed; }
    float GetShellScale() const { return mShellScale; }
    // The velocity the driving model last gave the car body.
    MapleGrove::Math::Vector3 const& GetVelocity() const { return mVelocity; }
    MapleGrove::Math::Vector3 const& GetStartPosition() const { return mStartPosition; }
    MapleGrove::Game::GameTimer const& GetRaceTimer() const { return mRaceTimer; }
    MapleGrove::Game::GameTimer const& GetPenaltyTimer() const { return mPenaltyTimer; }
    MapleGrove::Game::GameTimer const& GetUpsideDownTimer() const { return mUpsideDownTimer; }
    MapleGrove::Game::GameTimer const& GetInvulnerableTimer() const { return mInvulnerableTimer; }
    MapleGrove::Game::GameTimer const& GetOilTimer() const { return mOilTimer; }
    MapleGrove::Game::GameTimer const& GetLaunchTimer() const { return mLaunchTimer; }
    // Penalties cut the throttle for a while.
    void SetThrottleCutTimer(MapleGrove::Game::GameTimer const& time) { mThrottleCutTimer = time; }
    MapleGrove::Game::GameTimer const& GetThrottleCutTimer() const { return mThrottleCutTimer; }

    WheelInformation const& GetWheel(int wheel) const { return *mWheels[wheel]; }
    OrchidForge::Graphic const& GetShellGraphic() const { return mRacecarGraphic; }
    OrchidForge::Graphic const& GetFrameGraphic() const { return mFrameGraphic; }
    std::vector<CarPart> const& GetCarParts() const { return mCarParts; }
    Physics::PhysicalRacecarInterface& GetPhysicalRacecar() const { return mPhysicalRacecar; }

    // The car unit's own parameters record, rescaled by ResetShell before each rebuild of the car body.
    static Physics::PhysicalRacecarParameters theRacecarParameters;

private:
    void SimulateFizzics();
    void StandUpright();
    void ApplyScaledParameters();

    Physics::PhysicalWorldInterface& mPhysicalWorld;
    Physics::PhysicalRacecarInterface& mPhysicalRacecar;
    OrchidForge::Graphic mRacecarGraphic;
    // The bare frame, shown once the last life is gone.
    OrchidForge::Graphic mFrameGraphic;
    std::unique_ptr<WheelInformation> mWheels[kWheelCount];
    std::vector<CarPart> mCarParts;
    MapleGrove::Math::Vector3 mVelocity;
    MapleGrove::Math::Vector3 mStartPosition;
    MapleGrove::Game::GameTimer mRaceTimer;
    MapleGrove::Game::GameTimer mPenaltyTimer;
    MapleGrove::Game::GameTimer mReverseTimer;
    MapleGrove::Game::GameTimer mInvulnerableTimer;
    MapleGrove::Game::GameTimer mOilTimer;
    MapleGrove::Game::GameTimer mThrottleCutTimer;
    MapleGrove::Game::GameTimer mLaunchTimer;
    MapleGrove::Game::GameTimer mUpsideDownTimer;
    // The light wall-contact sound, one at a time; renewed with every run so that a run started with race sounds
    // on is never stuck with the silent controller of an earlier one.
    MapleGrove::Audio::AudioController mLightWallContact;
    float mShellScale = 1.0f;
    MapleGrove::uint8 mLives = kStartingLives;
    bool mIsReversing = false;
    bool mIsRacing = false;
    bool mIsFinished = false;
    bool mResetRequested = false;
    bool mHasSplashed = false;
    bool mIsDrifting = false;
};
