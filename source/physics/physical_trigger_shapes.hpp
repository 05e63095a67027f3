#pragma once
// The trigger volumes obstacles are made of, sizes in metres; Y is the axis of cylinders and cones. Each starts at
// the identity transform, outside any world.

#include "core/mesh_collider.hpp"
#include "physics/physical_trigger.hpp"
#include "physics/triangle_mesh_shape.hpp"

namespace Physics
{
class BoxTrigger : public PhysicalTrigger
{
public:
    BoxTrigger(float width, float height, float depth);
};

class CylinderTrigger : public PhysicalTrigger
{
public:
    CylinderTrigger(float radius, float height);
};

// Half as tall as asked: the obstacles' cone triggers were tuned with this height, unlike the cone body.
class ConeTrigger : public PhysicalTrigger
{
public:
    ConeTrigger(float radius, float height);
};

// A triangle mesh over its own copy of the collider.
class MeshTrigger : public PhysicalTrigger
{
public:
    explicit MeshTrigger(Core::MeshCollider const& collider);

private:
    TriangleMeshShape mMesh;
};
} // namespace Physics
