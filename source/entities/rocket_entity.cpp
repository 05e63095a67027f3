/*
 * Flies a rocket that a launcher spawns. The constructor puts a weightless, undamped cylinder into
 * the race's physics world, moving along the spawn's y axis. Each step, OnSimulate advances a
 * flight timer. During the first second it calls Accelerate, which steers and speeds the rocket
 * up, and it explodes the rocket in the step the timer reaches its lifetime. OnCollide explodes it
 * on contact with anything but its launcher, spike strips and oil spills. Explode damages the car,
 * adds an explosion entity and shakes the camera. It also sets the flag that OnSimulate turns into
 * removal two steps later.
 */
#include "entities/rocket_entity.hpp"

#include "entities/explosion_entity.hpp"
#include "entities/race_scene_access.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_lookup.hpp"
#include "entities/rocket_launcher_entity.hpp"
#include "entities/rocket_tilt.hpp"
#include "renderer/camera_shaker.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "physics/physical_object.hpp"

#include <algorithm>

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Vectors shorter than this count as zero.
constexpr float kTolerance = 0.00001f;

Vector3 Unit(Vector3 const& vector)
{
    const float length = vector.Magnitude();
    // Returns the zero vector instead of dividing by a near-zero length.
    return length > kTolerance ? vector / length : Vector3();
}
} // namespace

// Compares squared lengths so no square root is needed unless scaling. For example, (3, 4, 0) with
// maximum 2 gives squared 25 > 4, so the result is (1.2, 1.6, 0). A zero vector stays zero even
// below the minimum.
Vector3 ClampMagnitude(Vector3 const& vector, float minimum, float maximum)
{
    const float squared = vector.MagnitudeSquared();
    if (squared > maximum * maximum)
    {
        return Unit(vector) * maximum;
    }
    if (minimum * minimum > squared)
    {
        return Unit(vector) * minimum;
    }
    return vector;
}

RocketEntity::RocketEntity(Matrix4 const& spawn)
    : PhysicalTrackObjectEntity("RocketEntity", spawn, Vector3()), mLaunchDirection(spawn.GetBasis(1)),
      mLaunchHeight(spawn.GetPosition().y)
{
    // Without a race scene no body is made, and everything below that needs the body checks mBody
    // first.
    if (RaceSceneInterface* race = GetRaceScene())
    {
        InitializePhysics(race->GetPhysicalWorld(),
                          UndampedDefinition(kColliderCylinder, Vector3(0.085f, 0.8f, 0), 500.0f));
    }
    if (mBody)
    {
        // Woken and given no gravity, so only Accelerate changes its height.
        mBody->SetActive(true);
        mBody->SetSleeping(false);
        mBody->SetLinearVelocity(mLaunchDirection * kCruiseSpeed);
        mBody->SetAngularVelocity(Vector3());
        mBody->SetGravityScale(0.0f);
    }
    SetCollidable(true);
    // The same mesh its launcher draws for the loaded rocket.
    mGraphic.SetMesh(RocketLauncherEntity::kRocketMesh);
    mGraphic.SetObjectToWorldTransform(spawn);
}

RacecarEntity* RocketEntity::GetRacecar() const
{
    return FindRacecar(*this, __FILE__, __LINE__);
}

float RocketEntity::ComputeLaunchSpeed(float progress)
{
    // For example, progress 0.5 gives rest 0.5 and (1 - 0.25) × 8 = 6 m/s. Progress 0 gives 0, so
    // the speed is raised to 0.25.
    const float rest = 1.0f - progress;
    return std::max(kMinimumSpeed, (1.0f - rest * rest) * kCruiseSpeed);
}

void RocketEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    // Removal is deferred. The step after the explosion sets mRemovalDue, and the step after that
    // removes the rocket.
    if (mExploded)
    {
        if (mRemovalDue)
        {
            if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
            {
                manager->RemoveEntity(this);
            }
        }
        mRemovalDue = true;
        return;
    }
    // Comparing before and after the increment means the explosion fires only in the step that
    // reaches 50 s.
    const bool wasFlying = mFlightTimer.GetElapsedTime() < kLifeTime;
    mFlightTimer.IncrementStep(GameTimer(kLifeTime));
    if (wasFlying && mFlightTimer.GetElapsedTime() >= kLifeTime)
    {
        Explode();
        return;
    }
    if (mFlightTimer.GetElapsedTime() < kLaunchTime)
    {
        Accelerate();
    }
}

// One step of the launch: level the flight, set the speed of the launch curve, turn the rocket's y axis along
// its flight and let it sink towards 0.35 m below its launch height.
void RocketEntity::Accelerate()
{
    if (!mBody)
    {
        return;
    }
    // Runs from 0 to 1 over the first second.
    const float progress = static_cast<float>(mFlightTimer.GetElapsedTime()) / static_cast<float>(kLaunchTime);
    Vector3 level = mBody->GetVelocity();
    // Vertical motion is dropped, because height is set directly below.
    level.y = 0;
    const Vector3 velocity = Unit(level) * ComputeLaunchSpeed(progress);
    mBody->SetLinearVelocity(velocity);

    Matrix4 transform = mBody->GetObjectToWorldTransform();
    const Vector3 direction = Unit(velocity);
    // Without a level direction the rocket keeps the orientation it has.
    if (direction.MagnitudeSquared() > 0.0f)
    {
        // Crossing the direction with up gives a level x axis. The frame's -z then faces the
        // flight, and Down tilts it so the rocket's y axis points along the flight.
        const Vector3 xAxis = Unit(direction ^ Vector3(0, 1, 0));
        Matrix4 flight;
        flight.SetBasis(0, xAxis);
        flight.SetBasis(1, Unit(xAxis ^ direction));
        flight.SetBasis(2, -direction);
        flight.SetPosition(GetObjectToWorldTransform().GetPosition());
        transform = RocketTilt::Down() * flight;
    }
    Vector3 position = transform.GetPosition();
    // The sink is linear, so progress 0.5 puts the rocket 0.175 m below its launch height.
    position.y = mLaunchHeight - kSink * progress;
    transform.SetPosition(position);
    mBody->SetObjectToWorldTransform(transform);
}

void RocketEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalTrackObjectEntity::OnCollide(other);
    // These contacts leave the rocket flying.
    if (other.IsEntityOfType("RocketLauncherEntity") || other.IsEntityOfType("SpikeStripEntity") ||
        other.IsEntityOfType("OilSpillEntity"))
    {
        return;
    }
    Explode();
}

void RocketEntity::Explode()
{
    if (mExploded)
    {
        return;
    }
    mExploded = true;
    const Vector3 position = GetObjectToWorldTransform().GetPosition();
    if (RacecarEntity* racecar = GetRacecar())
    {
        // Reaches the one car found, if it lies within 1.25 m.
        racecar->ExplosionAt(position, kDamageRadius, false);
    }
    if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
    {
        manager->AddEntity(new ExplosionEntity(position, kExplosionBarrel));
    }
    theCameraShaker.ShakeCamera(CameraShaker::kMedium, -1.0f);
}
