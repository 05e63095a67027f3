#pragma once
// A Bullet rigid body with its shape, owned by one object of the game. The shape classes build the body; game
// code registers the object with the physics world, links it to its entity with SetPhysicalEntity, places it and
// reads its transform back every step.
//
// The object owns its body and everything built for it (shape, motion state, mesh copies). It must be removed
// from the world before it is destroyed.

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <memory>

class btCollisionShape;
class btDefaultMotionState;
class btDynamicsWorld;
class btRigidBody;

namespace Physics
{
class PhysicalEntity;

class PhysicalObject
{
public:
    explicit PhysicalObject(float mass);
    virtual ~PhysicalObject();
    PhysicalObject(PhysicalObject const&) = delete;
    PhysicalObject& operator=(PhysicalObject const&) = delete;

    // Takes the body out of its world and puts it back while the object stays registered; an object never
    // registered ignores this.
    void SetActive(bool active);
    bool IsActive() const { return mIsActive; }
    // True puts the body to sleep (Bullet's island-sleeping state) with its forces cleared; false wakes it.
    void SetSleeping(bool sleeping);
    void Simulate() {}

    MapleGrove::Math::Matrix4 GetObjectToWorldTransform() const;
    // Velocities and the motion state are left as they are.
    void SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld);

    MapleGrove::Math::Vector3 GetVelocity() const;
    MapleGrove::Math::Vector3 GetVelocityXZ() const;
    void SetLinearVelocity(MapleGrove::Math::Vector3 const& velocity);
    void SetAngularVelocity(MapleGrove::Math::Vector3 const& velocity);
    void SetFriction(float friction);
    void SetDamping(float linear, float angular);
    // The world's gravity times the scale. Adding the body to a world again resets its gravity, so scale after
    // activating. Reports an object without a body or not registered with a world.
    void SetGravityScale(float scale);

    // Contacts of a body without an entity are never reported.
    void SetPhysicalEntity(PhysicalEntity* entity);

    // The mass given to the constructor (0 for the shape classes), not the body's.
    float GetMass() const { return mMass; }
    btRigidBody* GetBody() const { return mBody.get(); }
    btDynamicsWorld* GetWorld() const { return mWorld; }
    // Called by the physics world when it adds (a world) or removes (null) the body.
    void SetRegistration(btDynamicsWorld* world);

protected:
    // For the shape classes: a body of the given mass (0 for a static one) at the identity transform, with a
    // shape the object keeps or one the subclass keeps alive as long as the object.
    void CreateBody(float mass, std::unique_ptr<btCollisionShape> shape);
    void CreateBody(float mass, btCollisionShape& shape);

private:
    float mMass;
    std::unique_ptr<btCollisionShape> mShape;
    std::unique_ptr<btDefaultMotionState> mMotionState;
    std::unique_ptr<btRigidBody> mBody;
    btDynamicsWorld* mWorld = nullptr;
    bool mIsActive = false;
};
} // namespace Physics
