#pragma once
// A loose part flying off: the car's shell parts when it loses a life, and the pieces of broken barriers. Each
// is a small box body of mass 1 in the physics world, drawn at the debris' scale. The body carries no entity, so
// the world reports no contacts for debris. Debris lives until it is removed from its entity manager: the car's
// reset removes every one.

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_graphic.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_object_shapes.hpp"

#include <string>

namespace Physics
{
class PhysicalWorldInterface;
} // namespace Physics

// One piece of debris to throw: its mesh, its placement, an offset kept with it, the size of its box before
// scaling and a uniform scale of box and mesh.
struct DebrisInformation
{
    std::string mesh;
    MapleGrove::Math::Matrix4 transform;
    MapleGrove::Math::Vector3 offset;
    MapleGrove::Math::Vector3 size;
    float scale = 1.0f;
};

class FlyingDebrisEntity : public Physics::PhysicalEntity
{
public:
    // A box of 0.3 x 0.2 x 0.3 times the scale at the transform, added to the world. The transform may carry the
    // scale: the body takes only its rotation and position.
    FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, MapleGrove::Math::Matrix4 const& transform,
                       MapleGrove::Math::Vector3 const& offset, float scale);
    // A box of the information's size times its scale at its transform, drawn with its mesh.
    FlyingDebrisEntity(Physics::PhysicalWorldInterface& world, DebrisInformation const& information);
    // Takes the body out of the world.
    ~FlyingDebrisEntity() override;

    void SetLinearVelocity(MapleGrove::Math::Vector3 const& velocity) { mBody.SetLinearVelocity(velocity); }
    void SetAngularVelocity(MapleGrove::Math::Vector3 const& velocity) { mBody.SetAngularVelocity(velocity); }

    // The graphic follows the body, drawn at the debris' scale.
    void OnUpdate(float deltaTime) override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // The creator gives it a mesh.
    OrchidForge::Graphic& GetGraphic() { return mGraphic; }
    OrchidForge::Graphic const& GetGraphic() const { return mGraphic; }
    Physics::PhysicalObject const& GetBody() const { return mBody; }
    float GetScale() const { return mScale; }
    MapleGrove::Math::Vector3 const& GetOffset() const { return mOffset; }
    // The mesh of a piece made from DebrisInformation; empty for the car's parts.
    std::string const& GetMeshFile() const { return mMeshFile; }

private:
    Physics::PhysicalWorldInterface& mPhysicalWorld;
    OrchidForge::Graphic mGraphic;
    Physics::DynamicBox mBody;
    MapleGrove::Math::Vector3 mOffset;
    float mScale;
    std::string mMeshFile;
};
