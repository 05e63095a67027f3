/*
 * Builds the cannon ball as a weightless sphere at its spawn. Each simulation step advances its
 * flight timer and sets gravity from ComputeGravityScale. OnCollide records the first touch and
 * reports car hits to the racecar. The mTouched flag links the two paths: it turns full gravity on
 * and raises the bar for later hits on the car.
 */
#include "entities/cannon_ball_entity.hpp"

#include "entities/race_scene_access.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_lookup.hpp"

#include "physics/physical_object.hpp"
#include "physics/physical_world.hpp"

#include <algorithm>

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr char kMesh[] = "data/track_objects/cannon_ball.msh";
constexpr float kGravityRiseTime = 1000.0f;
} // namespace

CannonBallEntity::CannonBallEntity(Matrix4 const& spawn, Vector3 const& velocity)
    : PhysicalTrackObjectEntity("CannonBall", spawn, Vector3())
{
    // Without a race scene no body is made here, and every use of mBody is guarded.
    if (RaceSceneInterface* race = GetRaceScene())
    {
        InitializePhysics(race->GetPhysicalWorld(), UndampedDefinition(kColliderSphere, Vector3(0.155f, 0, 0), 50.0f));
    }
    if (mBody)
    {
        mBody->SetActive(true);
        mBody->SetSleeping(false);
        mBody->SetLinearVelocity(velocity);
        mBody->SetAngularVelocity(Vector3());
        // The ball starts weightless; OnSimulate sets the scale again from the first step on.
        mBody->SetGravityScale(0.0f);
    }
    SetCollidable(true);
    mGraphic.SetMesh(kMesh);
    mGraphic.SetObjectToWorldTransform(spawn);
}

float CannonBallEntity::ComputeGravityScale(unsigned int flightTime, bool touched)
{
    if (touched)
    {
        return 1.0f;
    }
    // The strict comparison keeps the unsigned subtraction from wrapping. For example, 5500 gives
    // 500 / 1000 = 0.5, and anything from 6000 on is clamped to 1.
    if (flightTime > kWeightlessTime)
    {
        return std::min(static_cast<float>(flightTime - kWeightlessTime) / kGravityRiseTime, 1.0f);
    }
    return 0.0f;
}

void CannonBallEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    mFlightTimer.IncrementStep(GameTimer::Infinity());
    if (mBody)
    {
        mBody->SetGravityScale(ComputeGravityScale(mFlightTimer.GetElapsedTime(), mTouched));
    }
}

void CannonBallEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalTrackObjectEntity::OnCollide(other);
    if (other.IsEntityOfType("SpikeStripEntity") || other.IsEntityOfType("OilSpillEntity"))
    {
        return;
    }
    if (other.IsEntityOfType("RacecarEntity"))
    {
        RacecarEntity* racecar = FindRacecar(*this, __FILE__, __LINE__);
        // The impulse test is skipped on first contact, so the first hit on the car always counts.
        if (racecar != nullptr && (!mTouched || Physics::PhysicalWorldInterface::GetCollisionImpulse() >= kHardImpulse))
        {
            racecar->CannonBallCollision();
        }
    }
    // The flag is set after the car check, so the first car contact is still seen as untouched.
    // Oil spills and spike strips return early and never set it.
    mTouched = true;
}
