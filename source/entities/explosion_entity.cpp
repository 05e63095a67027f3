/*
 * Builds and runs a visible explosion. The constructors place it; OnAdd plays the sound for its
 * kind and starts the fire and smoke emitters. OnUpdate moves both emitters to the entity's
 * transform and advances them. OnSimulate counts the life timer down and removes the entity from
 * its manager once the fire is done, the smoke is done and the timer is zero.
 */
#include "entities/explosion_entity.hpp"

#include "renderer/racecar_audio.hpp"

#include "arena_form/game_entity_manager.hpp"

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr char kSheet[] = "particles";

// Sets the three basis axes and the position as given, with no normalisation.
Matrix4 Placement(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis, Vector3 const& position)
{
    Matrix4 transform;
    transform.SetBasis(0, xAxis);
    transform.SetBasis(1, yAxis);
    transform.SetBasis(2, zAxis);
    transform.SetPosition(position);
    return transform;
}
} // namespace

Matrix4 CreateTransform(Vector3 const& forward, Vector3 const& position, Vector3 const& up)
{
    const Vector3 xAxis = forward ^ up;
    // Example: forward (0,0,1) and up (0,1,0) give x (-1,0,0), y (0,1,0) and z (0,0,-1). A forward
    // parallel to up gives zero axes.
    return Placement(xAxis, xAxis ^ forward, -forward, position);
}

ExplosionEntity::ExplosionEntity(Vector3 const& position, ExplosionType kind)
    : Entity("ExplosionEntity"), mFireEmitter(kSheet, "explosion"), mSmokeEmitter(kSheet, "dark_smoke"), mKind(kind),
      mLifeTimer(kMinimumLife)
{
    // The local z maps to world -y, so local -z points up.
    SetObjectToWorldTransform(Placement(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0), position));
}

ExplosionEntity::ExplosionEntity(Vector3 const& position, Vector3 const& direction, ExplosionType kind)
    : Entity("ExplosionEntity"), mFireEmitter(kSheet, "explosion"), mSmokeEmitter(kSheet, "dark_smoke"), mKind(kind),
      mLifeTimer(kMinimumLife)
{
    // World up is used as the reference axis for the given direction.
    SetObjectToWorldTransform(CreateTransform(direction, position, Vector3(0, 1, 0)));
}

void ExplosionEntity::OnAdd()
{
    Entity::OnAdd();
    mFireEmitter.StartEmitter();
    mSmokeEmitter.StartEmitter();
    RacecarAudio::PlayOneOff(mKind == kExplosionProximityMine ? "contact_proximity_mine" : "contact_explosive_barrel",
                             GetObjectToWorldTransform().GetPosition());
}

void ExplosionEntity::OnSimulate()
{
    Entity::OnSimulate();
    // The timer still counts while the fire burns, so the minimum life usually runs out alongside
    // it.
    if (mFireEmitter.IsEmitting())
    {
        mLifeTimer.DecrementStep();
        return;
    }
    const bool smoking = mSmokeEmitter.IsEmitting();
    mLifeTimer.DecrementStep();
    // Removal needs the timer at zero and the smoke finished. Without a manager the explosion
    // stays.
    if (mLifeTimer.IsZero() && !smoking)
    {
        if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
        {
            manager->RemoveEntity(this);
        }
    }
}

void ExplosionEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    // The emitters copy the transform on every update so they follow the entity.
    mFireEmitter.mObjectToWorld = GetObjectToWorldTransform();
    mFireEmitter.Update(deltaTime);
    mSmokeEmitter.mObjectToWorld = GetObjectToWorldTransform();
    mSmokeEmitter.Update(deltaTime);
}
