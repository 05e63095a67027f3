#pragma once
// The bases of every obstacle and prop on a track. A track object has a mesh graphic, a sound to play when the
// car touches it (at most every 400 ms) and a penalty the touch applies. A physical track object owns a rigid
// body built from its definition's physics block and follows it; a trigger track object owns a trigger volume
// that reports the car passing through.
//
// The track builder creates an object, calls InitializePhysics (which ends in a reset), places it and gives it
// its mesh, contact event and penalty; Reset() runs at every restart of the run.

#include "entities/penalty.hpp"
#include "entities/physics_definition.hpp"

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_graphic.hpp"
#include "physics/physical_entity.hpp"

#include <memory>
#include <string>

namespace Physics
{
class PhysicalObject;
class PhysicalTrigger;
class PhysicalWorldInterface;
} // namespace Physics

class BaseTrackObjectEntity : public Physics::PhysicalEntity
{
public:
    static constexpr unsigned int kContactSoundInterval = 400;

    explicit BaseTrackObjectEntity(std::string const& typeName);
    ~BaseTrackObjectEntity() override;

    void OnSimulate() override;
    // Plays the contact event and applies the penalty when the other is the car.
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    void InitializePhysics(Physics::PhysicalWorldInterface& world, PhysicsDefinition const& definition);
    // Re-arms the penalty sound, then the object's own reset.
    void Reset();

    // Open to the track builder.
    OrchidForge::Graphic& GetGraphic() { return mGraphic; }
    OrchidForge::Graphic const& GetGraphic() const { return mGraphic; }
    void SetContactEvent(std::string const& event) { mContactEvent = event; }
    std::string const& GetContactEvent() const { return mContactEvent; }
    Penalty& GetPenalty() { return mPenalty; }
    Penalty const& GetPenalty() const { return mPenalty; }

protected:
    virtual void OnInitializePhysics(Physics::PhysicalWorldInterface& world, PhysicsDefinition const& definition) = 0;
    virtual void OnReset() {}

    OrchidForge::Graphic mGraphic;
    std::string mContactEvent;
    Penalty mPenalty;
    MapleGrove::Game::GameTimer mContactTimer;
};

class PhysicalTrackObjectEntity : public BaseTrackObjectEntity
{
public:
    // A plain object ("TrackObject"), placed at the transform at once.
    PhysicalTrackObjectEntity(MapleGrove::Math::Matrix4 const& transform,
                              MapleGrove::Math::Vector3 const& centerOfMassOffset);
    PhysicalTrackObjectEntity(std::string const& typeName, MapleGrove::Math::Matrix4 const& transform,
                              MapleGrove::Math::Vector3 const& centerOfMassOffset);
    // Takes the body out of the world first.
    ~PhysicalTrackObjectEntity() override;

    // The entity follows the body (or stays at its start without one).
    void OnSimulate() override;
    // The mesh keeps its origin while the body turns about its centre of mass.
    void OnUpdate(float deltaTime) override;

    // Zero without a body.
    MapleGrove::Math::Vector3 GetVelocity() const;
    Physics::PhysicalObject* GetBody() const { return mBody.get(); }
    MapleGrove::Math::Matrix4 const& GetInitialTransform() const { return mInitialTransform; }
    MapleGrove::Math::Vector3 const& GetCenterOfMassOffset() const { return mCenterOfMassOffset; }

protected:
    // Box, sphere, cylinder, cone or mesh; any other shape makes no body. A second call is reported.
    void OnInitializePhysics(Physics::PhysicalWorldInterface& world, PhysicsDefinition const& definition) override;
    // The body back at its start, still and asleep.
    void OnReset() override;
    // For obstacles that blow up or break: hidden, the body out of the world, touching nothing.
    void Withdraw();
    // And back after a reset: shown, the body in the world, still and asleep, touchable.
    void Restore();

    std::unique_ptr<Physics::PhysicalObject> mBody;
    Physics::PhysicalWorldInterface* mWorld = nullptr;
    MapleGrove::Math::Matrix4 mInitialTransform;
    MapleGrove::Math::Vector3 mCenterOfMassOffset;
};

class TriggerTrackObjectEntity : public BaseTrackObjectEntity
{
public:
    TriggerTrackObjectEntity(std::string const& typeName, MapleGrove::Math::Matrix4 const& transform,
                             MapleGrove::Math::Vector3 const& centerOfMassOffset);
    // Takes the trigger out of the world first.
    ~TriggerTrackObjectEntity() override;

    // The entity follows the trigger (or stays at its start without one).
    void OnSimulate() override;

    Physics::PhysicalTrigger* GetTrigger() const { return mTrigger.get(); }
    MapleGrove::Math::Matrix4 const& GetInitialTransform() const { return mInitialTransform; }
    MapleGrove::Math::Vector3 const& GetCenterOfMassOffset() const { return mCenterOfMassOffset; }

protected:
    // Box, cylinder, cone or mesh; any other shape is reported ("Not yet implemented.") and makes none.
    void OnInitializePhysics(Physics::PhysicalWorldInterface& world, PhysicsDefinition const& definition) override;
    // The trigger back at its start.
    void OnReset() override;

    std::unique_ptr<Physics::PhysicalTrigger> mTrigger;
    Physics::PhysicalWorldInterface* mWorld = nullptr;
    MapleGrove::Math::Matrix4 mInitialTransform;
    MapleGrove::Math::Vector3 mCenterOfMassOffset;
};
