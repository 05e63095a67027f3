/*
 * Builds each body kind by handing a Bullet shape to CreateBody. Box and cylinder shapes take half
 * extents, so sizes are halved. Static kinds pass mass 0, which keeps their bodies static.
 */
#include "physics/physical_object_shapes.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Physics
{
StaticBox::StaticBox(float width, float height, float depth) : PhysicalObject(0.0f)
{
    CreateBody(0.0f, std::make_unique<btBoxShape>(btVector3(width / 2, height / 2, depth / 2)));
}

// mMesh is constructed before the constructor body runs, so its shape exists when the body is
// built over it.
StaticMesh::StaticMesh(Core::MeshCollider const& collider) : PhysicalObject(0.0f), mMesh(collider)
{
    CreateBody(0.0f, mMesh.GetShape());
}

// Each dynamic kind passes 0 to the base, so GetMass returns 0 while the body carries the given
// mass.
DynamicSphere::DynamicSphere(float mass, float radius) : PhysicalObject(0.0f)
{
    CreateBody(mass, std::make_unique<btSphereShape>(radius));
}

DynamicBox::DynamicBox(float mass, float width, float height, float depth) : PhysicalObject(0.0f)
{
    CreateBody(mass, std::make_unique<btBoxShape>(btVector3(width / 2, height / 2, depth / 2)));
}

DynamicCylinder::DynamicCylinder(float mass, float radius, float height) : PhysicalObject(0.0f)
{
    // Example: radius 0.5 and height 2 give half extents (0.5, 1, 0.5).
    CreateBody(mass, std::make_unique<btCylinderShape>(btVector3(radius, height / 2, radius)));
}

DynamicCone::DynamicCone(float mass, float radius, float height) : PhysicalObject(0.0f)
{
    // Bullet's cone takes its full height here, unlike the cone trigger.
    CreateBody(mass, std::make_unique<btConeShape>(radius, height));
}
} // namespace Physics
