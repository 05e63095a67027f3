/*
 * Blows up the explodable obstacles and gives each kind its effect. All triggers go through
 * Explode: the object's own speed (checked in OnSimulate) and collisions with the car or a fast
 * physical track object (checked in OnCollide). Explode runs the kind's OnExplode, withdraws the
 * object, marks it exploded and damages a nearby car. A barrel also arms a chain timer, and when
 * it runs out, every explodable with a body close by is set off. OnReset clears mExploded and
 * restores the object.
 */
#include "entities/explodable_entity.hpp"

#include "entities/explosion_entity.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_lookup.hpp"
#include "renderer/camera_shaker.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "physics/physical_object.hpp"

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// The shaker's own duration for the intensity.
constexpr float kDefaultShakeDuration = -1.0f;

// An explosion is only spawned when the source has a manager, and it is always the barrel kind, so
// every explosion from this file plays the barrel sound.
void AddExplosion(ArenaForm::Game::Entity& source, Vector3 const& position)
{
    if (ArenaForm::Game::EntityManager* manager = source.GetEntityManager())
    {
        manager->AddEntity(new ExplosionEntity(position, kExplosionBarrel));
    }
}
} // namespace

ExplodableEntity::ExplodableEntity(std::string const& typeName, Matrix4 const& transform,
                                   Vector3 const& centerOfMassOffset)
    : PhysicalTrackObjectEntity(typeName, transform, centerOfMassOffset)
{
}

void ExplodableEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    // The object's own speed must be strictly above 0.5 m/s.
    if (GetVelocity().Magnitude() > kExplosionSpeed)
    {
        Explode();
    }
}

void ExplodableEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalTrackObjectEntity::OnCollide(other);
    // Contact with the track or with a barrel never sets anything off. Barrels reach each other
    // only through SetOffChain.
    if (other.IsEntityOfType("RacetrackEntity") || other.IsEntityOfType("ExplodingBarrel"))
    {
        return;
    }
    if (other.IsEntityOfType("RacecarEntity"))
    {
        Explode();
        return;
    }
    // Other physical track objects set it off at 0.5 m/s or faster; exactly 0.5 also explodes,
    // because the test is written as not-below. Any other kind of entity is ignored.
    if (auto const* object = dynamic_cast<PhysicalTrackObjectEntity const*>(&other))
    {
        if (!(object->GetVelocity().Magnitude() < kExplosionSpeed))
        {
            Explode();
        }
    }
}

void ExplodableEntity::Explode()
{
    if (mExploded)
    {
        return;
    }
    // The kind's effect runs while the object is still in place, and the position is read before
    // Withdraw.
    OnExplode();
    const Vector3 position = GetObjectToWorldTransform().GetPosition();
    Withdraw();
    // Everything after this point runs once per attempt, because the guard above returns early on
    // later calls.
    mExploded = true;
    // Passing false costs the car within 4 m a single life. A nuclear bomb has already made its
    // own call with true, inside OnExplode.
    if (RacecarEntity* racecar = FindRacecar(*this, __FILE__, __LINE__))
    {
        racecar->ExplosionAt(position, kDamageRadius, false);
    }
}

void ExplodableEntity::OnReset()
{
    PhysicalTrackObjectEntity::OnReset();
    mExploded = false;
    // Restore undoes Withdraw after the base class has reset the object.
    Restore();
}

ExplodingBarrel::ExplodingBarrel(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : ExplodableEntity("ExplodingBarrel", transform, centerOfMassOffset)
{
}

void ExplodingBarrel::OnSimulate()
{
    ExplodableEntity::OnSimulate();
    // An idle timer is zero and is skipped. Once OnExplode arms it, it counts down one step per
    // simulate, and the chain goes off on the step DecrementStep returns true.
    if (!mChainTimer.IsZero() && mChainTimer.DecrementStep())
    {
        SetOffChain();
    }
}

void ExplodingBarrel::SetOffChain()
{
    ArenaForm::Game::EntityManager* manager = GetEntityManager();
    if (manager == nullptr)
    {
        return;
    }
    const Vector3 position = GetObjectToWorldTransform().GetPosition();
    // This barrel and any object that has already exploded are visited too, but Explode returns at
    // once for them.
    for (ArenaForm::Game::Entity* entity : manager->GetAllEntities())
    {
        auto* explodable = dynamic_cast<ExplodableEntity*>(entity);
        // One without a body has nothing to set off.
        if (explodable == nullptr || explodable->GetBody() == nullptr)
        {
            continue;
        }
        const Vector3 offset = explodable->GetObjectToWorldTransform().GetPosition() - position;
        // Comparing squared lengths avoids a square root: 3.5 m becomes 12.25.
        if (offset.MagnitudeSquared() < kChainRadius * kChainRadius)
        {
            explodable->Explode();
        }
    }
}

void ExplodingBarrel::OnReset()
{
    ExplodableEntity::OnReset();
    // Disarming here stops a chain armed before the reset from firing afterwards.
    mChainTimer = GameTimer::Zero();
}

void ExplodingBarrel::OnExplode()
{
    AddExplosion(*this, GetObjectToWorldTransform().GetPosition());
    theCameraShaker.ShakeCamera(CameraShaker::kMedium, kDefaultShakeDuration);
    // Arms the chain 500 ms ahead; OnSimulate counts it down.
    mChainTimer = GameTimer(kChainDelay);
}

StickOfTntEntity::StickOfTntEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : ExplodableEntity("StickOfTnt", transform, centerOfMassOffset)
{
}

void StickOfTntEntity::OnExplode()
{
    AddExplosion(*this, GetObjectToWorldTransform().GetPosition());
    theCameraShaker.ShakeCamera(CameraShaker::kMedium, kDefaultShakeDuration);
}

NuclearBombEntity::NuclearBombEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : ExplodableEntity("NuclearBombEntity", transform, centerOfMassOffset)
{
}

void NuclearBombEntity::OnExplode()
{
    const Vector3 position = GetObjectToWorldTransform().GetPosition();
    AddExplosion(*this, position);
    theCameraShaker.ShakeCamera(CameraShaker::kHeavy, kDefaultShakeDuration);
    // Passing true takes every remaining life of a car within 4 m. Explode then adds its usual
    // single-life call.
    if (RacecarEntity* racecar = FindRacecar(*this, __FILE__, __LINE__))
    {
        racecar->ExplosionAt(position, kDamageRadius, true);
    }
}
