#pragma once
// The physics block of a track object's definition: the body or trigger an obstacle builds from it. Room exists
// for three colliders, but only the first is ever filled: the list reader refuses a second one.

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>

// The codes of the "shape" strings; anything unknown is kColliderNone, which builds no body (and no trigger).
enum ColliderShape : MapleGrove::int32
{
    kColliderNone = 0,
    kColliderBox = 1,
    kColliderSphere = 2,
    kColliderCapsule = 3,
    kColliderCylinder = 4,
    kColliderCone = 5,
    kColliderMesh = 6,
};

struct ColliderDefinition
{
    // Full extents in metres; a sphere takes x as its radius, cylinders and cones x and y.
    MapleGrove::Math::Vector3 size;
    ColliderShape shape = kColliderNone;
    // The collision mesh of a mesh shape, used as is.
    std::string file;
};

struct PhysicsDefinition
{
    static constexpr int kColliderCount = 3;

    ColliderDefinition colliders[kColliderCount];
    float mass = 10.0f;
    float friction = 0.2f;
    float damping_linear = 0.5f;
    float damping_angular = 0.5f;
};

// One collider, the default friction and no damping: the bodies of cannon balls and rockets, which keep their
// speed in flight.
PhysicsDefinition UndampedDefinition(ColliderShape shape, MapleGrove::Math::Vector3 const& size, float mass);

// Exact and case-sensitive: "Box" is kColliderNone.
ColliderShape LoadColliderShape(MapleGrove::Core::DynamicStructure const& data);

// Whether the structure holds the member as an empty list: the JSON reader keeps no empty arrays, so "[]" (and
// null) reads as a member that is present but nil.
bool IsEmptyListMember(MapleGrove::Core::DynamicStructure const& data, char const* name);

// Fills the definition from a "physics" block. Nil is an object without a body and loads, and so is an empty
// "colliders" list. A block that cannot be used (not a structure, "colliders" not an array, a second collider, a
// collider whose "size" is not three numbers, a number that is not one) gives false with the reason in problem, and
// reports nothing itself.
bool LoadPhysicsDefinition(PhysicsDefinition& definition, MapleGrove::Core::DynamicStructure const& data,
                           std::string& problem);
