#pragma once
// The bodies game objects are made of, sizes in metres. Each starts at the identity transform, outside any world,
// with Bullet's default body values (friction 0.5, no restitution, no damping); callers set their own after
// construction. Y is the axis of cylinders and cones.

#include "core/mesh_collider.hpp"
#include "physics/physical_object.hpp"
#include "physics/triangle_mesh_shape.hpp"

namespace Physics
{
// Static: mass 0, never moved by the simulation.
class StaticBox : public PhysicalObject
{
public:
    StaticBox(float width, float height, float depth);
};

// A static triangle mesh over its own copy of the collider.
class StaticMesh : public PhysicalObject
{
public:
    explicit StaticMesh(Core::MeshCollider const& collider);

private:
    TriangleMeshShape mMesh;
};

class DynamicSphere : public PhysicalObject
{
public:
    DynamicSphere(float mass, float radius);
};

class DynamicBox : public PhysicalObject
{
public:
    DynamicBox(float mass, float width, float height, float depth);
};

class DynamicCylinder : public PhysicalObject
{
public:
    DynamicCylinder(float mass, float radius, float height);
};

// The full height, unlike the cone trigger.
class DynamicCone : public PhysicalObject
{
public:
    DynamicCone(float mass, float radius, float height);
};
} // namespace Physics
