// What happens to the car when something hits it, how it is put back at the start, and the marks its wheels
// leave.

#include "entities/flying_debris_entity.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_tuning.hpp"
#include "renderer/racecar_audio.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/math/mg_random.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "physics/physical_world.hpp"

#include <cmath>

using namespace RacecarTuning;
using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kFullShellScale = 1.0f;
constexpr float kStandUpMinimum = 0.01f;

float HorizontalLength(Vector3 const& vector)
{
    // Length in the ground plane only, so vertical motion such as a fall does not count.
    return std::hypot(vector.x, vector.z);
}

Vector3 NormalizedOrSame(Vector3 const& vector)
{
    const float length = vector.Magnitude();
    // Short vectors come back unchanged rather than as zero, so a zero vector stays zero.
    return length > kTolerance ? vector / length : vector;
}
} // namespace

void RacecarEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalEntity::OnCollide(other);
    if (other.IsEntityOfType("ExplodingBarrel"))
    {
        // The barrel's own explosion acts through ExplosionAt.
        return;
    }
    if (other.IsEntityOfType("OilSpillEntity"))
    {
        // Every step of contact renews the slick; the sound waits until the car has been off the oil a while.
        if (mOilTimer.IsZero())
        {
            RacecarAudio::PlayOneOff("contact_oil", other.GetObjectToWorldTransform().GetPosition());
        }
        // Every contact step renews the full kOilSlickTime. The driving model counts it down and
        // makes the car slip while it runs and the car is fast.
        mOilTimer = GameTimer(GameTimer::ToMilliseconds(kOilSlickTime));
        return;
    }
    if (other.IsEntityOfType("SpikeStripEntity"))
    {
        // Only while its spikes are up.
        if (other.IsCollidable())
        {
            LoseLifeAndExplodeShell(false);
        }
        return;
    }
    if (other.IsEntityOfType("RacetrackEntity"))
    {
        const Vector3& normal = Physics::PhysicalWorldInterface::GetCollisionNormal();
        // A normal with an up component of at least 0.75 (a surface tilted up to about 41 degrees)
        // counts as road; anything steeper is a wall.
        if (normal.y >= 0.75f)
        {
            // The road.
            return;
        }
        // mVelocity is the velocity the driving model set before the physics step, and the body's
        // velocity now shows what the wall took away.
        const float asked = HorizontalLength(mVelocity);
        const float after = HorizontalLength(mPhysicalRacecar.GetLinearVelocity());
        // Both thresholds are in miles per hour and are converted to metres per second. A hard hit
        // needs the set speed at or above kHardHitSpeed and a drop of more than kHardHitSpeedLoss;
        // a smaller hit only plays the light sound.
        if (asked >= kHardHitSpeed / kMetersPerSecondToMilesPerHour &&
            after - asked < -kHardHitSpeedLoss / kMetersPerSecondToMilesPerHour)
        {
            RacecarAudio::PlayOneOff("contact_wall_hard");
            LoseLifeAndExplodeShell(false);
        }
        else if (mLightWallContact.IsComplete())
        {
            // Never on top of itself.
            mLightWallContact = RacecarAudio::PlayOneOff("contact_wall_light");
        }
    }
}

void RacecarEntity::LoseLifeAndExplodeShell(bool uprightCar)
{
    // No life is lost while the car is wrecked or within the invulnerable window after the last
    // loss.
    if (mLives == 0 || !mInvulnerableTimer.IsZero())
    {
        return;
    }
    // Debris is launched at the current scale, before any shrink.
    for (const CarPart& part : mCarParts)
    {
        LaunchDebris(part);
    }
    --mLives;
    // The last life leaves the frame at the scale it had.
    if (mLives > 0)
    {
        // Each lost life but the last multiplies the scale by kShellShrink.
        mShellScale *= kShellShrink;
    }
    RacecarAudio::PlayOneOff("racecar_eject_shell", mPhysicalRacecar.GetPosition());
    // ResetShell runs after the scale change, so the physics is rebuilt at the new size and the
    // frame graphic shows once lives reach 0.
    ResetShell();
    // This restarts the window that the early return above checks.
    mInvulnerableTimer = kInvulnerableTime;
    if (uprightCar)
    {
        StandUpright();
    }
}

// Upright at its place, facing its horizontal direction of travel, else its former heading.
void RacecarEntity::StandUpright()
{
    const Matrix4 carToWorld = mPhysicalRacecar.GetTransform();
    const Vector3 velocity = mPhysicalRacecar.GetLinearVelocity();
    const float speed = velocity.Magnitude();
    // The horizontal part is divided by the full speed. A velocity of (3, -4, 0) has speed 5, so
    // the heading is (0.6, 0, 0) and is normalised to (1, 0, 0) below.
    Vector3 heading = speed > kTolerance ? Vector3(velocity.x, 0, velocity.z) / speed : Vector3();
    if (heading.Magnitude() < kStandUpMinimum)
    {
        // Otherwise the car's forward is used: minus its z axis, read from elements 8 and 10 and
        // flattened.
        heading = Vector3(-carToWorld[8], 0, -carToWorld[10]);
    }
    if (heading.Magnitude() < kStandUpMinimum)
    {
        // A car pointing straight up or down has no flat forward, so its flattened x axis is used
        // instead.
        heading = Vector3(carToWorld[0], 0, carToWorld[2]);
    }
    // A rotation must have unit axes: a slow or falling car's heading is shorter than 1.
    heading = NormalizedOrSame(heading);
    const Vector3 position = carToWorld.GetPosition();
    // The rows are x = (-hz, 0, hx), up = (0, 1, 0) and z = (-hx, 0, -hz), so forward (-z) equals
    // the heading. The position is kept.
    mPhysicalRacecar.SetTransform(Matrix4(-heading.z, 0, heading.x, 0, 0, 1, 0, 0, -heading.x, 0, -heading.z, 0,
                                          position.x, position.y, position.z, 1));
}

void RacecarEntity::ExplosionAt(Vector3 const& position, float radius, bool loseAllLives)
{
    // Only a distance strictly inside the radius counts; at exactly the radius nothing happens.
    if ((mPhysicalRacecar.GetPosition() - position).Magnitude() >= radius)
    {
        return;
    }
    // A wrecked car stays wrecked: it gets no life back to lose.
    if (loseAllLives && mLives > 0)
    {
        // Leaving one life makes the single loss below wreck the car.
        mLives = 1;
    }
    LoseLifeAndExplodeShell(false);
}

void RacecarEntity::CannonBallCollision()
{
    LoseLifeAndExplodeShell(false);
}

void RacecarEntity::ResetCar(Matrix4 const& start)
{
    // Every timer is zeroed, including the race clock and invulnerability, so the next hit after a
    // reset counts at once.
    for (GameTimer* timer : {&mRaceTimer, &mPenaltyTimer, &mReverseTimer, &mInvulnerableTimer, &mOilTimer,
                             &mThrottleCutTimer, &mLaunchTimer, &mUpsideDownTimer})
    {
        *timer = GameTimer::Zero();
    }
    mHasSplashed = false;
    mIsDrifting = false;
    mIsReversing = false;
    mIsRacing = false;
    mIsFinished = false;
    mResetRequested = false;
    mLightWallContact = MapleGrove::Audio::AudioController();

    // Lifted along the start's own up axis by the wheels of the shell the car had until now.
    const float lift = theRacecarParameters.frontWheelRadius + theRacecarParameters.frontSuspensionRestLength;
    mPhysicalRacecar.SetTransform(MapleGrove::Math::CreateTranslation(0, lift, 0) * start);
    // The entity takes the new body transform now rather than at the next step.
    MakeTransformMatchPhysics();
    mPhysicalRacecar.SetLinearVelocity(Vector3());
    mPhysicalRacecar.SetAngularVelocity(Vector3());
    mPhysicalRacecar.SetActive(true);
    mVelocity = Vector3();
    mStartPosition = start.GetPosition();

    if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
    {
        // Every FlyingDebrisEntity is removed, the car's and any barrier's alike, because they
        // share the type name.
        manager->RemoveEntities("FlyingDebrisEntity");
    }

    // Lives and scale are restored before ResetShell, so the physics is rebuilt at full size.
    mLives = kStartingLives;
    mShellScale = kFullShellScale;
    ResetShell();

    for (const std::unique_ptr<WheelInformation>& wheel : mWheels)
    {
        wheel->isLeavingSkidMarks = false;
        wheel->skidMarks.Clear();
        wheel->isLeavingOilMarks = false;
        wheel->oilMarks.Clear();
    }
    RacecarAudio::PlayOneOff("race_start");
}

void RacecarEntity::ApplyScaledParameters()
{
    // Body and wheel sizes scale with the shell. Wheel connection height and suspension rest
    // lengths stay at their defaults, while suspension travel scales. At s = 0.5 the wheelbase is
    // half the default. The parameters are written to theRacecarParameters and then passed on.
    const float s = mShellScale;
    const Physics::PhysicalRacecarParameters defaults;
    Physics::PhysicalRacecarParameters& parameters = theRacecarParameters;
    parameters.scale = s;
    parameters.frontWheelRadius = defaults.frontWheelRadius * s;
    parameters.rearWheelRadius = defaults.rearWheelRadius * s;
    parameters.chassisOffset = defaults.chassisOffset * s;
    parameters.chassisSize = defaults.chassisSize * s;
    parameters.trackWidth = defaults.trackWidth * s;
    parameters.wheelbase = defaults.wheelbase * s;
    parameters.wheelConnectionHeight = defaults.wheelConnectionHeight;
    parameters.frontSuspensionRestLength = defaults.frontSuspensionRestLength;
    parameters.rearSuspensionRestLength = defaults.rearSuspensionRestLength;
    parameters.frontTuning.m_maxSuspensionTravelCm = defaults.frontTuning.m_maxSuspensionTravelCm * s;
    parameters.rearTuning.m_maxSuspensionTravelCm = defaults.rearTuning.m_maxSuspensionTravelCm * s;
    Physics::SetPhysicalRacecarParameters(parameters);
}

void RacecarEntity::ResetShell()
{
    mRacecarGraphic.SetVisible(mLives != 0);
    mFrameGraphic.SetVisible(mLives == 0);
    ApplyScaledParameters();
    // The car physics is reset from the parameters just applied, and this entity is then set on
    // the car body again.
    mPhysicalWorld.ResetCarPhysics();
    mPhysicalRacecar.SetPhysicalEntity(this);
    for (const std::unique_ptr<WheelInformation>& wheel : mWheels)
    {
        // Marks are 0.1 wide at full scale and shrink with the shell.
        wheel->skidMarks.SetWidth(0.1f * mShellScale);
        wheel->oilMarks.SetWidth(0.1f * mShellScale);
    }
}

void RacecarEntity::LaunchDebris(CarPart const& part)
{
    ArenaForm::Game::EntityManager* manager = GetEntityManager();
    if (manager == nullptr)
    {
        return;
    }
    const float s = mShellScale;
    // At s x offset in the car's frame, drawn at size s.
    const Matrix4 placement = MapleGrove::Math::CreateTranslation(part.offset) *
                              MapleGrove::Math::CreateScale(s, s, s) * mPhysicalRacecar.GetTransform();
    auto* debris = new FlyingDebrisEntity(mPhysicalWorld, placement, Vector3(), s);
    manager->AddEntity(debris);
    debris->GetGraphic().SetMesh(CarMeshFile(part.name));
    // The offset's direction in the car's frame is thrown as a world direction, without turning it with the car.
    debris->SetLinearVelocity(part.offset.GetNormalized() * (4.0f * s) + Vector3(0, 2, 0) +
                              mPhysicalRacecar.GetLinearVelocity());
    // Each piece gets a random spin of up to 15 in either direction about each axis.
    const float x = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
    const float y = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
    const float z = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
    debris->SetAngularVelocity(Vector3(x, y, z) * 15.0f);
}

void RacecarEntity::LeaveSkidMarksAndOilMarks(Vector3 const& direction, bool skidding, bool oiling)
{
    const Vector3 up(0, 1, 0);
    // A wheel off the ground keeps its strip open; it goes on where the wheel lands.
    const auto leave = [&](LapCraft::Graphics::SkidmarkGraphic& strip, bool& isLeaving, bool leaves, bool active,
                           bool onGround, Vector3 const& position)
    {
        // When this wheel never marks, or this kind of mark is off this step, the strip is ended,
        // so the next mark starts a new one.
        if (!leaves || !active)
        {
            isLeaving = false;
            return;
        }
        if (!onGround)
        {
            return;
        }
        // A strip already open is extended; otherwise a new one is begun at the wheel.
        if (isLeaving)
        {
            strip.AddSkidmark(position, direction, up);
        }
        else
        {
            strip.StartSkidmark(position, direction, up);
        }
        isLeaving = true;
    };
    for (int index = 0; index < kWheelCount; ++index)
    {
        WheelInformation& wheel = *mWheels[index];
        const bool onGround = mPhysicalRacecar.IsWheelOnGround(index);
        const Vector3 position = mPhysicalRacecar.GetTireToWorldTransform(index).GetPosition();
        leave(wheel.skidMarks, wheel.isLeavingSkidMarks, wheel.leavesSkidMarks, skidding, onGround, position);
        leave(wheel.oilMarks, wheel.isLeavingOilMarks, wheel.leavesOilMarks, oiling, onGround, position);
    }
}

float RacecarEntity::CalculateSkiddingAmount() const
{
    // The result is zero unless the car is drifting. Otherwise it is 0 below 1 degree between
    // heading and motion and rises linearly to 1 at 45 degrees: 23 degrees gives (23 - 1) / 44 =
    // 0.5.
    if (!mIsDrifting)
    {
        return 0.0f;
    }
    const Matrix4& carToWorld = mPhysicalRacecar.GetTransform();
    // The heading is the car's flattened forward (-z), read from elements 8 and 10.
    const Vector3 heading = NormalizedOrSame(Vector3(-carToWorld[8], 0, -carToWorld[10]));
    const Vector3& velocity = mPhysicalRacecar.GetLinearVelocity();
    const Vector3 motion = NormalizedOrSame(Vector3(velocity.x, 0, velocity.z));
    const float angle = std::fabs(MapleGrove::Math::Vector3AngleBetween(&heading, &motion).AsDegrees());
    if (angle < 1.0f)
    {
        return 0.0f;
    }
    return angle > 45.0f ? 1.0f : (angle - 1.0f) / 44.0f;
}
