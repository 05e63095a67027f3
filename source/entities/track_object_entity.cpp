/*
 * Builds the physics of track objects and keeps each entity, its physics and its graphic in step.
 * On every collision with the car, BaseTrackObjectEntity applies the penalty, and it plays the
 * contact event only while mContactTimer, which counts down each step, has run out.
 * InitializePhysics defers to the subclass's OnInitializePhysics, which builds a rigid body or a
 * trigger from the first collider, registers it with the world and ends in OnReset. Each simulate
 * step copies the body's or trigger's transform into the entity, and destructors take the body or
 * trigger out of the world they joined.
 */
#include "entities/track_object_entity.hpp"

#include "core/mesh_collider.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_trigger_shapes.hpp"
#include "physics/physical_world.hpp"
#include "renderer/racecar_audio.hpp"

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// The mesh the graphic shows until the track builder gives it the object's own.
constexpr char kDefaultMesh[] = "data/meshes/cube.msh";

// Only colliders[0] is used; box reads size x, y and z, sphere reads only x, and cylinder and cone
// read x and y.
std::unique_ptr<Physics::PhysicalObject> CreateBody(PhysicsDefinition const& definition)
{
    ColliderDefinition const& collider = definition.colliders[0];
    const float mass = definition.mass;
    switch (collider.shape)
    {
    case kColliderBox:
        return std::make_unique<Physics::DynamicBox>(mass, collider.size.x, collider.size.y, collider.size.z);
    case kColliderSphere:
        return std::make_unique<Physics::DynamicSphere>(mass, collider.size.x);
    case kColliderCylinder:
        return std::make_unique<Physics::DynamicCylinder>(mass, collider.size.x, collider.size.y);
    case kColliderCone:
        return std::make_unique<Physics::DynamicCone>(mass, collider.size.x, collider.size.y);
    case kColliderMesh:
        // A mesh collider becomes a static body, so the definition's mass plays no part for it.
        return std::make_unique<Physics::StaticMesh>(Core::MeshCollider(collider.file));
    // These shapes give no body; OnInitializePhysics then leaves the object without one.
    case kColliderNone:
    case kColliderCapsule:
        break;
    }
    return nullptr;
}

// Unlike CreateBody, a sphere makes no trigger here, and it goes to the "Not yet implemented."
// report.
std::unique_ptr<Physics::PhysicalTrigger> CreateTrigger(ColliderDefinition const& collider)
{
    switch (collider.shape)
    {
    case kColliderBox:
        return std::make_unique<Physics::BoxTrigger>(collider.size.x, collider.size.y, collider.size.z);
    case kColliderCylinder:
        return std::make_unique<Physics::CylinderTrigger>(collider.size.x, collider.size.y);
    case kColliderCone:
        return std::make_unique<Physics::ConeTrigger>(collider.size.x, collider.size.y);
    case kColliderMesh:
        return std::make_unique<Physics::MeshTrigger>(Core::MeshCollider(collider.file));
    case kColliderNone:
    case kColliderSphere:
    case kColliderCapsule:
        break;
    }
    return nullptr;
}
} // namespace

BaseTrackObjectEntity::BaseTrackObjectEntity(std::string const& typeName) : PhysicalEntity(typeName)
{
    mGraphic.SetMesh(kDefaultMesh);
}

BaseTrackObjectEntity::~BaseTrackObjectEntity() = default;

void BaseTrackObjectEntity::OnSimulate()
{
    PhysicalEntity::OnSimulate();
    // Counts the contact sound's wait down by one step; once it reaches zero the next car contact
    // may play the sound again.
    mContactTimer.DecrementStep();
}

void BaseTrackObjectEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalEntity::OnCollide(other);
    // Only the car counts; contacts with any other entity do nothing beyond the base handling.
    if (!other.IsEntityOfType("RacecarEntity"))
    {
        return;
    }
    // The sound is rate-limited, but the penalty below is applied on every car contact, including
    // those that come while the timer is still running.
    if (mContactTimer.IsZero() && !mContactEvent.empty())
    {
        RacecarAudio::PlayOneOff(mContactEvent, GetObjectToWorldTransform().GetPosition());
        mContactTimer = GameTimer(kContactSoundInterval);
    }
    mPenalty.ApplyPenalty();
}

void BaseTrackObjectEntity::InitializePhysics(Physics::PhysicalWorldInterface& world,
                                              PhysicsDefinition const& definition)
{
    OnInitializePhysics(world, definition);
}

// The penalty flag is cleared before the subclass's reset, so an obstacle restored in OnReset is
// not left with its penalty marked as applied.
void BaseTrackObjectEntity::Reset()
{
    mPenalty.applied = false;
    OnReset();
}

PhysicalTrackObjectEntity::PhysicalTrackObjectEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : PhysicalTrackObjectEntity("TrackObject", transform, centerOfMassOffset)
{
}

// The entity is placed at once, so it has a position before any physics exists.
PhysicalTrackObjectEntity::PhysicalTrackObjectEntity(std::string const& typeName, Matrix4 const& transform,
                                                     Vector3 const& centerOfMassOffset)
    : BaseTrackObjectEntity(typeName), mInitialTransform(transform), mCenterOfMassOffset(centerOfMassOffset)
{
    SetObjectToWorldTransform(transform);
}

PhysicalTrackObjectEntity::~PhysicalTrackObjectEntity()
{
    // mWorld is null if physics was never set up; the body is taken out of the world before the
    // unique_ptr destroys it.
    if (mBody && mWorld != nullptr)
    {
        mWorld->RemovePhysicalObject(mBody.get());
    }
}

void PhysicalTrackObjectEntity::OnInitializePhysics(Physics::PhysicalWorldInterface& world,
                                                    PhysicsDefinition const& definition)
{
    // A second call is reported and ignored, which keeps the first body and its registration.
    if (mBody)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "This object already has a physical body.");
        return;
    }
    // The world is recorded even when no body is made; the destructor then has nothing to remove.
    mWorld = &world;
    mBody = CreateBody(definition);
    // Without a body the entity is not made collidable here, and OnSimulate keeps it at its start.
    if (mBody)
    {
        SetCollidable(true);
        mBody->SetPhysicalEntity(this);
        mBody->SetDamping(definition.damping_linear, definition.damping_angular);
        mBody->SetFriction(definition.friction);
        world.AddPhysicalObject(*mBody);
    }
    // This repeats Reset's steps, so a freshly built object is in the same state as one reset at a
    // restart.
    mPenalty.applied = false;
    OnReset();
}

void PhysicalTrackObjectEntity::OnReset()
{
    if (mBody)
    {
        // The body sits at the centre of mass, which is the start transform shifted by the offset;
        // OnUpdate takes the same shift back off for the mesh.
        mBody->SetObjectToWorldTransform(CreateTranslation(mCenterOfMassOffset) * mInitialTransform);
        mBody->SetLinearVelocity(Vector3());
        mBody->SetAngularVelocity(Vector3());
        // Velocities are zeroed and the body is put to sleep, so it rests until something wakes
        // it.
        mBody->SetSleeping(true);
    }
}

void PhysicalTrackObjectEntity::OnSimulate()
{
    BaseTrackObjectEntity::OnSimulate();
    // The entity's transform is the body's, which includes the centre-of-mass shift, not the mesh
    // origin.
    SetObjectToWorldTransform(mBody ? mBody->GetObjectToWorldTransform() : mInitialTransform);
}

void PhysicalTrackObjectEntity::OnUpdate(float deltaTime)
{
    BaseTrackObjectEntity::OnUpdate(deltaTime);
    if (mBody)
    {
        // Multiplying by the negative offset undoes the shift made in OnReset; without a body the
        // graphic keeps whatever transform it was given.
        mGraphic.SetObjectToWorldTransform(CreateTranslation(-mCenterOfMassOffset) *
                                           mBody->GetObjectToWorldTransform());
    }
}

void PhysicalTrackObjectEntity::Withdraw()
{
    mGraphic.SetVisible(false);
    if (mBody)
    {
        // The body is deactivated rather than removed, so Restore can bring it back without
        // building it again.
        mBody->SetActive(false);
    }
    SetCollidable(false);
}

void PhysicalTrackObjectEntity::Restore()
{
    mGraphic.SetVisible(true);
    if (mBody)
    {
        // Sleep and zero velocities go with reactivation, so the object does not come back still
        // moving from before Withdraw.
        mBody->SetSleeping(true);
        mBody->SetActive(true);
        mBody->SetLinearVelocity(Vector3());
        mBody->SetAngularVelocity(Vector3());
    }
    SetCollidable(true);
}

Vector3 PhysicalTrackObjectEntity::GetVelocity() const
{
    return mBody ? mBody->GetVelocity() : Vector3();
}

TriggerTrackObjectEntity::TriggerTrackObjectEntity(std::string const& typeName, Matrix4 const& transform,
                                                   Vector3 const& centerOfMassOffset)
    : BaseTrackObjectEntity(typeName), mInitialTransform(transform), mCenterOfMassOffset(centerOfMassOffset)
{
    SetObjectToWorldTransform(transform);
}

TriggerTrackObjectEntity::~TriggerTrackObjectEntity()
{
    if (mTrigger && mWorld != nullptr)
    {
        mWorld->RemovePhysicalTrigger(mTrigger.get());
    }
}

void TriggerTrackObjectEntity::OnInitializePhysics(Physics::PhysicalWorldInterface& world,
                                                   PhysicsDefinition const& definition)
{
    using MapleGrove::Core::Error::TriggerError;
    if (mTrigger)
    {
        TriggerError(__FILE__, __LINE__, "This trigger already has a physical trigger initialized.");
        return;
    }
    // Only the first collider can become a trigger; a definition that fills the second or third is
    // refused outright, and then no world is recorded.
    if (definition.colliders[1].shape != kColliderNone || definition.colliders[2].shape != kColliderNone)
    {
        TriggerError(__FILE__, __LINE__, "Presently TrackObjects support a SINGLE collider.");
        return;
    }
    mWorld = &world;
    mTrigger = CreateTrigger(definition.colliders[0]);
    // With no trigger made the error is reported, but the reset below still runs and the entity is
    // not made collidable.
    if (!mTrigger)
    {
        TriggerError(__FILE__, __LINE__, "Not yet implemented.");
    }
    else
    {
        SetCollidable(true);
        mTrigger->SetPhysicalEntity(this);
        world.AddPhysicalTrigger(*mTrigger);
    }
    mPenalty.applied = false;
    OnReset();
}

void TriggerTrackObjectEntity::OnReset()
{
    if (mTrigger)
    {
        // The same centre-of-mass shift as the physical body.
        mTrigger->SetObjectToWorldTransform(CreateTranslation(mCenterOfMassOffset) * mInitialTransform);
    }
}

void TriggerTrackObjectEntity::OnSimulate()
{
    BaseTrackObjectEntity::OnSimulate();
    // A trigger is not moved by the physics, so after a reset this is normally the shifted start
    // transform.
    SetObjectToWorldTransform(mTrigger ? mTrigger->GetObjectToWorldTransform() : mInitialTransform);
}
