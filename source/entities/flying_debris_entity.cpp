/*
 * Gives debris a box body in the physics world and keeps the entity and its graphic on that body.
 * Both constructors strip scale from the placement, put the body and the entity there, and add the
 * body to the world. They then draw the graphic at the debris' scale. OnUpdate copies the body's
 * transform to the entity, then to the graphic. The destructor takes the body out, so the world it
 * holds by reference must outlive the debris.
 */
#include "entities/flying_debris_entity.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "physics/physical_world.hpp"

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kMass = 1.0f;
constexpr float kTolerance = 0.00001f;

// Bullet takes a placement's basis as a rotation: a scaled one would squeeze the box for a step.
Matrix4 WithoutScale(Matrix4 transform)
{
    for (size_t axis = 0; axis < 3; ++axis)
    {
        const Vector3 basis = transform.GetBasis(axis);
        const float length = basis.Magnitude();
        // An axis of length 2 becomes a unit axis. An axis of about zero length is left as it is,
        // to avoid dividing by it.
        if (length > kTolerance)
        {
            transform.SetBasis(axis, basis / length);
        }
    }
    return transform;
}
} // namespace

FlyingDebrisEntity::FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, Matrix4 const& transform,
                                       Vector3 const& offset, float scale)
    : PhysicalEntity("FlyingDebrisEntity"), mPhysicalWorld(world),
      mBody(kMass, 0.3f * scale, 0.2f * scale, 0.3f * scale), mOffset(offset), mScale(scale)
{
    const Matrix4 placement = WithoutScale(transform);
    mBody.SetObjectToWorldTransform(placement);
    SetObjectToWorldTransform(placement);
    // The member body is registered here and taken out only in the destructor.
    mPhysicalWorld.AddPhysicalObject(mBody);
    // The scale is put back only for drawing, applied in the debris' own frame.
    mGraphic.SetObjectToWorldTransform(MapleGrove::Math::CreateScale(scale, scale, scale) * placement);
}

FlyingDebrisEntity::FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, DebrisInformation const& information)
    : PhysicalEntity("FlyingDebrisEntity"), mPhysicalWorld(world),
      mBody(kMass, information.size.x * information.scale, information.size.y * information.scale,
            information.size.z * information.scale),
      mOffset(information.offset), mScale(information.scale), mMeshFile(information.mesh)
{
    const Matrix4 placement = WithoutScale(information.transform);
    mBody.SetObjectToWorldTransform(placement);
    SetObjectToWorldTransform(placement);
    mPhysicalWorld.AddPhysicalObject(mBody);
    // Only this constructor sets a mesh.
    mGraphic.SetMesh(information.mesh);
    mGraphic.SetObjectToWorldTransform(MapleGrove::Math::CreateScale(mScale, mScale, mScale) * placement);
}

FlyingDebrisEntity::~FlyingDebrisEntity()
{
    mPhysicalWorld.RemovePhysicalObject(&mBody);
}

void FlyingDebrisEntity::OnUpdate(float deltaTime)
{
    PhysicalEntity::OnUpdate(deltaTime);
    // The entity follows the body first, so the graphic below uses this step's placement.
    SetObjectToWorldTransform(mBody.GetObjectToWorldTransform());
    mGraphic.SetObjectToWorldTransform(MapleGrove::Math::CreateScale(mScale, mScale, mScale) *
                                       GetObjectToWorldTransform());
}

void FlyingDebrisEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    MapleGrove::Core::Debug::Log("Debris Collision.\n");
    PhysicalEntity::OnCollide(other);
}
