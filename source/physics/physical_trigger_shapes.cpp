/*
 * Builds each trigger kind by handing a Bullet shape to CreateGhost. Box and cylinder shapes take
 * half extents, so their sizes are halved.
 */
#include "physics/physical_trigger_shapes.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

namespace Physics
{
BoxTrigger::BoxTrigger(float width, float height, float depth)
{
    CreateGhost(std::make_unique<btBoxShape>(btVector3(width / 2, height / 2, depth / 2)));
}

CylinderTrigger::CylinderTrigger(float radius, float height)
{
    // Example: radius 1 and height 4 give half extents (1, 2, 1).
    CreateGhost(std::make_unique<btCylinderShape>(btVector3(radius, height / 2, radius)));
}

ConeTrigger::ConeTrigger(float radius, float height)
{
    // Example: height 2 builds a cone 1 tall.
    CreateGhost(std::make_unique<btConeShape>(radius, height / 2));
}

// mMesh is built from the collider first, so its shape exists before the ghost points at it.
MeshTrigger::MeshTrigger(Core::MeshCollider const& collider) : mMesh(collider)
{
    CreateGhost(mMesh.GetShape());
}
} // namespace Physics
