/*
 * Reads a track object's physics block from a dynamic structure into a PhysicsDefinition.
 * LoadPhysicsDefinition fills a fresh default copy, reading numbers through ReadFloat and the
 * single collider through ReadCollider and LoadColliderShape. It writes the caller's definition
 * only on success, so a failed load leaves it untouched. UndampedDefinition builds a definition in
 * code instead.
 */
#include "entities/physics_definition.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <utility>

using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector3;

namespace
{
bool IsNumber(DynamicStructure const& value)
{
    // Integers pass this test and are converted by AsFloat, so "mass": 3 loads as 3.0.
    return value.IsInteger() || value.IsFloat();
}

// A missing member keeps the default; anything but a number is refused.
bool ReadFloat(DynamicStructure const& data, char const* name, float& value, std::string& problem)
{
    // An absent member reads as nil here.
    DynamicStructure const& member = data[name];
    if (member.IsNil())
    {
        return true;
    }
    if (!IsNumber(member))
    {
        problem = std::string("Expected \"") + name + "\" to be a number.";
        return false;
    }
    value = member.AsFloat();
    return true;
}

bool ReadCollider(DynamicStructure const& data, ColliderDefinition& collider, std::string& problem)
{
    if (!data.IsStructure())
    {
        problem = "Expected colliderDataArray to be an array of structures.";
        return false;
    }
    DynamicStructure const& size = data["size"];
    // Every check comes before any write, so a refused collider changes nothing.
    if (!size.IsArray() || size.ArraySize() != 3 || !IsNumber(size[0]) || !IsNumber(size[1]) || !IsNumber(size[2]))
    {
        problem = "Expected \"size\" of the collider to be an array of three numbers.";
        return false;
    }
    DynamicStructure const& file = data["file"];
    if (!file.IsNil() && !file.IsString())
    {
        problem = "Expected \"file\" of the collider to be a string.";
        return false;
    }
    // An unknown or missing shape is not an error; it becomes kColliderNone.
    collider.shape = LoadColliderShape(data["shape"]);
    collider.size = Vector3(size[0].AsFloat(), size[1].AsFloat(), size[2].AsFloat());
    // A missing file gives an empty string.
    collider.file = file.IsString() ? file.AsString() : std::string();
    return true;
}
} // namespace

PhysicsDefinition UndampedDefinition(ColliderShape shape, Vector3 const& size, float mass)
{
    PhysicsDefinition definition;
    // Only the first collider is set; the other two keep the kColliderNone default.
    definition.colliders[0].shape = shape;
    definition.colliders[0].size = size;
    definition.mass = mass;
    definition.damping_linear = 0.0f;
    definition.damping_angular = 0.0f;
    return definition;
}

bool IsEmptyListMember(DynamicStructure const& data, char const* name)
{
    // The count test tells a member that is present but nil from an absent one. An absent
    // "colliders" is not an empty list, and it fails the array test in LoadPhysicsDefinition.
    return data.IsStructure() && data.AsStructure().count(name) != 0 && data[name].IsNil();
}

ColliderShape LoadColliderShape(DynamicStructure const& data)
{
    // A fixed table searched in order; the first exact match wins.
    static const std::pair<char const*, ColliderShape> kShapes[] = {
        {"box", kColliderBox},           {"sphere", kColliderSphere}, {"capsule", kColliderCapsule},
        {"cylinder", kColliderCylinder}, {"cone", kColliderCone},     {"mesh", kColliderMesh},
    };
    if (!data.IsString())
    {
        return kColliderNone;
    }
    const std::string name = data.AsString();
    for (auto const& [text, shape] : kShapes)
    {
        if (name == text)
        {
            return shape;
        }
    }
    return kColliderNone;
}

bool LoadPhysicsDefinition(PhysicsDefinition& definition, DynamicStructure const& data, std::string& problem)
{
    PhysicsDefinition loaded;
    // Nil data logs a message and loads the defaults.
    if (data.IsNil())
    {
        MapleGrove::Core::Debug::Log("No physicsData found for an object.\n");
        definition = loaded;
        return true;
    }
    if (!data.IsStructure())
    {
        problem = "Expected physicsData to be a structure container.";
        return false;
    }
    // Reading stops at the first bad number. Members read before it are discarded along with the
    // local copy.
    if (!ReadFloat(data, "mass", loaded.mass, problem) || !ReadFloat(data, "friction", loaded.friction, problem) ||
        !ReadFloat(data, "damping_linear", loaded.damping_linear, problem) ||
        !ReadFloat(data, "damping_angular", loaded.damping_angular, problem))
    {
        return false;
    }
    DynamicStructure const& colliders = data["colliders"];
    if (IsEmptyListMember(data, "colliders"))
    {
        definition = loaded;
        return true;
    }
    if (!colliders.IsArray())
    {
        problem = "Expected colliderDataArray to be an array of structures.";
        return false;
    }
    if (colliders.ArraySize() > 1)
    {
        problem = "Presently TrackObjects support a SINGLE collider.";
        return false;
    }
    // An array of size 0 passes and leaves the collider as kColliderNone.
    if (colliders.ArraySize() == 1 && !ReadCollider(colliders[0], loaded.colliders[0], problem))
    {
        return false;
    }
    definition = loaded;
    return true;
}
