#include "physics/bullet_conversions.hpp"
#include "physics/bullet_physical_world.hpp"

#include "support/physics_fixtures.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <gtest/gtest.h>

#include <cstring>

using MapleGrove::uint64;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Radians;
using MapleGrove::Math::Vector3;

namespace
{
// FNV-1a over the exact bits of every value, so the check holds to the last bit, not to float tolerance.
class StateHash
{
public:
    void Add(float value)
    {
        unsigned char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        for (unsigned char byte : bytes)
        {
            mHash = (mHash ^ byte) * 1099511628211ull;
        }
    }
    void Add(Vector3 const& vector)
    {
        Add(vector.x);
        Add(vector.y);
        Add(vector.z);
    }
    uint64 Value() const { return mHash; }

private:
    uint64 mHash = 14695981039346656037ull;
};

// The car on a fixed throttle and steering, circling over a bumpy track and through loose boxes.
uint64 DriveAndHash(int steps)
{
    PhysicsFixtures::TrackScene scene(PhysicsFixtures::Ground(80, 40, 0.0f, PhysicsFixtures::Bumps));
    Physics::BulletPhysicalRacecar& car = scene.world.GetBulletRacecar();
    PhysicsFixtures::RecordingEntity carEntity("RacecarEntity");
    car.SetPhysicalEntity(&carEntity);
    Matrix4 start;
    start.SetPosition(0, 0.6f, 20);
    car.SetTransform(start);
    car.SetActive(true);

    PhysicsFixtures::RecordingEntity crates("Crate");
    // Boxes on both sides of the start, where the circling car comes by.
    for (int index = 0; index < 6; ++index)
    {
        auto* box = new Physics::DynamicBox(20, 0.5f, 0.5f, 0.5f);
        Matrix4 place;
        place.SetPosition(index % 2 ? 6.0f : -6.0f, 0.5f, 14.0f - index);
        box->SetObjectToWorldTransform(place);
        box->SetPhysicalEntity(&crates);
        scene.world.AddPhysicalObject(box);
    }

    car.SetEnginePower(900);
    car.SetSteeringAngle(Radians(0.15f));
    StateHash hash;
    for (int step = 0; step < steps; ++step)
    {
        scene.world.Simulate();
    }
    hash.Add(Physics::FromBullet(car.GetChassis()->getWorldTransform().getOrigin()));
    for (int row = 0; row < 3; ++row)
    {
        hash.Add(Physics::FromBullet(car.GetChassis()->getWorldTransform().getBasis()[row]));
    }
    hash.Add(car.GetLinearVelocity());
    hash.Add(car.GetAngularVelocity());
    for (int wheel = 0; wheel < car.GetVehicle()->getNumWheels(); ++wheel)
    {
        const btWheelInfo& info = car.GetVehicle()->getWheelInfo(wheel);
        hash.Add(info.m_raycastInfo.m_suspensionLength);
        hash.Add(info.m_rotation);
        hash.Add(info.m_raycastInfo.m_isInContact ? 1.0f : 0.0f);
    }
    hash.Add(static_cast<float>(carEntity.contacts.size()));
    for (const PhysicsFixtures::RecordingEntity::Contact& contact : carEntity.contacts)
    {
        hash.Add(contact.normal);
        hash.Add(contact.impulse);
    }
    return hash.Value();
}

TEST(PhysicsDeterminism, ThousandStepsGiveTheRecordedState)
{
    const uint64 first = DriveAndHash(1000);
    EXPECT_EQ(DriveAndHash(1000), first) << "two runs in one process differ";
    // Recorded from this scene; a change here means the simulation behaves differently.
    EXPECT_EQ(first, 0x81bfce1264e62590ull) << std::hex << first;
}
} // namespace
