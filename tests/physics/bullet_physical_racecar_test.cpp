/*
 * Checks the Bullet race car in several ways. First its default build: inactive, a 900 kg chassis
 * of two boxes on six raycast wheels. Then how steering, engine, brake, friction and torque inputs
 * reach the wheels and chassis, and that process-wide parameters change the body only when the
 * world rebuilds the car. Finally, on a track scene: settling, wall contacts reported to both
 * entities, leaving and rejoining the world, and a reset that keeps pose and speed. Every fixture
 * restores the default parameters when it is destroyed. CarOnTrack links the car to a recording
 * entity, and its tests call Place before stepping so the car is active.
 */
#include "physics/bullet_conversions.hpp"
#include "physics/bullet_physical_racecar.hpp"
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_racecar_parameters.hpp"

#include "support/physics_fixtures.hpp"
#include "support/test_support.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Radians;
using MapleGrove::Math::Vector3;
using PhysicsFixtures::RecordingEntity;
using PhysicsFixtures::TrackScene;

namespace
{
// Every test leaves the process-wide parameters as it found them.
class RacecarTest : public ::testing::Test
{
protected:
    // The parameters are shared by the whole process, so any test that changes them would
    // otherwise leak into the next one. The destructor also runs after a failed assertion.
    ~RacecarTest() override { Physics::SetPhysicalRacecarParameters(Physics::PhysicalRacecarParameters()); }
};

// A flat track 60 m square with a wall 1 m high across it at z = -8, facing the car.
Core::MeshCollider TrackWithWall()
{
    Core::MeshCollider track = PhysicsFixtures::Ground(60, 6);
    // The wall box runs from (-10, 0, -9) to (10, 1, -8): 20 m wide, 1 m deep and 1 m high. Its
    // near face is at z = -8.
    PhysicsFixtures::Append(track, PhysicsFixtures::Box(Vector3(-10, 0, -9), Vector3(10, 1, -8)));
    return track;
}

// The car placed on the track at (x, y, z) and driven by nothing, as the race does after its reset.
class CarOnTrack : public RacecarTest
{
protected:
    // Members are built in declaration order. The scene comes first because the car reference is
    // taken from its world. The entity is linked in the body, after every member exists.
    explicit CarOnTrack(Core::MeshCollider const& track = TrackWithWall())
        : scene(track), car(scene.world.GetBulletRacecar())
    {
        car.SetPhysicalEntity(&carEntity);
    }
    void Place(float x, float y, float z)
    {
        Matrix4 place;
        place.SetPosition(x, y, z);
        car.SetTransform(place);
        // Activation puts the chassis into the world; an inactive car is not among the world's
        // collision objects.
        car.SetActive(true);
    }

    TrackScene scene;
    Physics::BulletPhysicalRacecar& car;
    RecordingEntity carEntity{"RacecarEntity"};
};

TEST_F(RacecarTest, BuiltInactiveAboveTheOrigin)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    Physics::BulletPhysicalRacecar& car = world.GetBulletRacecar();

    EXPECT_FALSE(car.IsActive());
    // The car exists after CreateWorld but has not been added, so the world holds no collision
    // objects.
    EXPECT_EQ(world.GetBulletWorld()->getNumCollisionObjects(), 0);
    btVector3 const& origin = car.GetChassis()->getWorldTransform().getOrigin();
    EXPECT_EQ(Physics::FromBullet(origin), Vector3(0, 5, 0));
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getLinearVelocity()), Vector3());
    EXPECT_FLOAT_EQ(car.GetMass(), 900.0f);
    EXPECT_EQ(car.GetCenterOfMass(), Vector3());
    EXPECT_FLOAT_EQ(car.GetChassis()->getFriction(), 0.8f);
    EXPECT_FLOAT_EQ(car.GetChassis()->getLinearDamping(), 0.25f);
    EXPECT_FLOAT_EQ(car.GetChassis()->getAngularDamping(), 0.8f);

    // Stepping a world whose car is inactive moves nothing.
    world.Simulate();
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getWorldTransform().getOrigin()), Vector3(0, 5, 0));
    world.DestroyWorld();
}

TEST_F(RacecarTest, ChassisAndWheelGeometry)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    Physics::BulletPhysicalRacecar& car = world.GetBulletRacecar();

    auto const* chassis = static_cast<btCompoundShape const*>(car.GetChassis()->getCollisionShape());
    ASSERT_EQ(chassis->getNumChildShapes(), 2);
    const btVector3 mainCentre = chassis->getChildTransform(0).getOrigin();
    const btVector3 mainHalf = static_cast<btBoxShape const*>(chassis->getChildShape(0))->getHalfExtentsWithMargin();
    // The main box runs from z -0.33875 to 0.6775. The nose child sits ahead of it, at z
    // -0.478125, with front being -z, as the front wheels at z -0.45 show.
    EXPECT_NEAR(mainCentre.z() - mainHalf.z(), -0.33875f, 1e-5f);
    EXPECT_NEAR(mainCentre.z() + mainHalf.z(), 0.6775f, 1e-5f);
    EXPECT_NEAR(mainCentre.y(), 0.11f, 1e-5f);
    EXPECT_NEAR(chassis->getChildTransform(1).getOrigin().z(), -0.478125f, 1e-5f);
    EXPECT_NEAR(chassis->getChildTransform(1).getOrigin().y(), 0.085f, 1e-5f);
    // The nose rises towards the front: its local -z end is higher.
    EXPECT_GT((chassis->getChildTransform(1).getBasis() * btVector3(0, 0, -1)).y(), 0.25f);

    struct Wheel
    {
        Vector3 connection;
        float friction;
        bool front;
    };
    const float h = 0.36623f;
    // Wheels 0 and 1 are the front pair and wheels 2 and 3 the rear. Wheels 4 and 5 are raised
    // 0.205 and set further forward, at z -0.75, with a friction slip of 0. Every wheel sits
    // 0.36623 either side of the centre line.
    const Wheel wheels[6] = {{Vector3(h, 0, -0.45f), 2, true},       {Vector3(-h, 0, -0.45f), 2, true},
                             {Vector3(h, 0, 0.45f), 2, false},       {Vector3(-h, 0, 0.45f), 2, false},
                             {Vector3(h, 0.205f, -0.75f), 0, false}, {Vector3(-h, 0.205f, -0.75f), 0, false}};
    btRaycastVehicle& vehicle = *car.GetVehicle();
    ASSERT_EQ(vehicle.getNumWheels(), 6);
    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE(index);
        const btWheelInfo& wheel = vehicle.getWheelInfo(index);
        EXPECT_EQ(Physics::FromBullet(wheel.m_chassisConnectionPointCS), wheels[index].connection);
        EXPECT_FLOAT_EQ(wheel.m_frictionSlip, wheels[index].friction);
        EXPECT_EQ(wheel.m_bIsFrontWheel, wheels[index].front);
        EXPECT_FLOAT_EQ(wheel.m_wheelsRadius, 0.15805f);
        EXPECT_FLOAT_EQ(wheel.m_suspensionRestLength1, 0.2f);
        EXPECT_FLOAT_EQ(wheel.m_suspensionStiffness, 15.0f);
        EXPECT_FLOAT_EQ(wheel.m_maxSuspensionForce, 9000.0f);
    }
    // The racing kit knows its wheels from the build.
    EXPECT_EQ(car.GetWheelOffset(LapCraft::kFrontRightWheel), Vector3(h, 0, -0.45f));
    EXPECT_EQ(car.GetWheelOffset(LapCraft::kRearLeftWheel), Vector3(-h, 0, 0.45f));
    EXPECT_FLOAT_EQ(car.GetWheelRadius(LapCraft::kRearRightWheel), 0.15805f);

    // The front axle at the origin, wheels where their updates put them.
    car.SetPosition(Vector3());
    world.Simulate();
    const Physics::Axle front = car.GetFrontAxle();
    // The front axle points along +x, and its centre is at the front wheels' z of -0.45.
    EXPECT_EQ(front.direction, Vector3(1, 0, 0));
    EXPECT_NEAR(front.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(front.center.z, -0.45f, 1e-5f);
    EXPECT_NEAR(car.GetRearAxle().center.z, 0.45f, 1e-5f);
    world.DestroyWorld();
}

TEST_F(RacecarTest, DriverControlsReachTheWheels)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    Physics::BulletPhysicalRacecar& car = world.GetBulletRacecar();
    btRaycastVehicle& vehicle = *car.GetVehicle();

    // Steering reaches only wheels 0 and 1, negated, so 0.1 becomes -0.1. Engine power is negated
    // and brake power passed as given, to the four wheels 0 to 3. Wheels 4 and 5 receive nothing.
    car.SetSteeringAngle(Radians(0.1f));
    car.SetEnginePower(500);
    car.SetBrakingPower(20);
    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE(index);
        const btWheelInfo& wheel = vehicle.getWheelInfo(index);
        EXPECT_FLOAT_EQ(wheel.m_steering, index < 2 ? -0.1f : 0.0f);
        EXPECT_FLOAT_EQ(wheel.m_engineForce, index < 4 ? -500.0f : 0.0f);
        EXPECT_FLOAT_EQ(wheel.m_brake, index < 4 ? 20.0f : 0.0f);
    }
    // The first value goes to the front wheels and the second to the rear. The raised pair stays
    // at 0 even after 1.5 and 2.5 are set.
    car.SetTireFriction(0, 0);
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_EQ(vehicle.getWheelInfo(index).m_frictionSlip, 0.0f);
    }
    car.SetTireFriction(1.5f, 2.5f);
    EXPECT_EQ(vehicle.getWheelInfo(1).m_frictionSlip, 1.5f);
    EXPECT_EQ(vehicle.getWheelInfo(3).m_frictionSlip, 2.5f);
    EXPECT_EQ(vehicle.getWheelInfo(5).m_frictionSlip, 0.0f);

    // Each torque component is a couple on the chassis's own axes: 2 tx X - 2 ty Y - 2 tz Z.
    car.SetPosition(Vector3());
    car.GetChassis()->clearForces();
    // With the chassis unrotated at the origin, (1, 2, 3) gives 2 x 1, -2 x 2 and -2 x 3, which is
    // (2, -4, -6). The forces of each couple cancel, leaving no net force.
    car.ApplyStrangeTorque(Vector3(1, 2, 3));
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getTotalTorque()), Vector3(2, -4, -6));
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getTotalForce()), Vector3());
    car.GetChassis()->clearForces();
    car.ApplyTorqueWS(Vector3(0, 7, 0));
    // The world-space torque reaches the chassis unchanged.
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getTotalTorque()), Vector3(0, 7, 0));

    // The racing kit's own step spins the wheels it draws by the forward speed: 10 m/s over 0.15805 m for 0.01 s.
    car.SetLinearVelocity(Vector3(0, 0, -10));
    // The cast selects the racing interface's own step rather than any other Simulate the car has.
    // The result is 10 / 0.15805 x 0.01, or about 0.6327 radians.
    static_cast<LapCraft::RacecarInterface&>(car).Simulate();
    EXPECT_NEAR(car.GetWheelSpinAngle(LapCraft::kFrontLeftWheel).AsRadians(), 0.6327112f, 1e-5f);

    TestSupport::ErrorRecorder errors;
    // The vehicle has six wheels, but index 4 is rejected with a report and a false result; the
    // other tests query only wheels 0 to 3.
    EXPECT_FALSE(car.IsWheelOnGround(4));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Too many tires.");
    world.DestroyWorld();
}

TEST_F(RacecarTest, ParametersTakeEffectAtTheNextBuild)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    Physics::BulletPhysicalRacecar& car = world.GetBulletRacecar();

    Physics::PhysicalRacecarParameters heavier;
    heavier.mass = 1000;
    heavier.wheelbase = 1.2f;
    Physics::SetPhysicalRacecarParameters(heavier);
    // GetMass already reads the new parameters, while the existing chassis keeps its built mass of
    // 900 until a rebuild.
    EXPECT_FLOAT_EQ(car.GetMass(), 1000.0f);
    EXPECT_FLOAT_EQ(1.0f / car.GetChassis()->getInvMass(), 900.0f);

    world.ResetCarPhysics();
    EXPECT_FLOAT_EQ(1.0f / car.GetChassis()->getInvMass(), 1000.0f);
    // After the rebuild, a wheelbase of 1.2 puts the front connection at half of it, -0.6. The
    // default -0.45 likewise matches a wheelbase of 0.9.
    EXPECT_FLOAT_EQ(car.GetVehicle()->getWheelInfo(0).m_chassisConnectionPointCS.z(), -0.6f);

    struct Case
    {
        float split;
        bool reported;
    };
    // Splits of 0.6 and 0.4 are reported. 0.5000001, which is a float distinct from 0.5, is
    // accepted, so the comparison allows a small difference.
    const Case cases[] = {{0.6f, true}, {0.4f, true}, {0.5000001f, false}, {0.5f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.split);
        Physics::PhysicalRacecarParameters parameters;
        parameters.leftRightSplit = c.split;
        Physics::SetPhysicalRacecarParameters(parameters);
        // A new recorder for each case, so its count covers only that case's rebuild.
        TestSupport::ErrorRecorder errors;
        world.ResetCarPhysics();
        ASSERT_EQ(errors.messages.size(), c.reported ? 1u : 0u);
        if (c.reported)
        {
            EXPECT_EQ(errors.messages[0], "Error: left/right dist expected to be 50/50 at this time.");
        }
        // A reported split does not stop the build: all six wheels are still added.
        EXPECT_EQ(car.GetVehicle()->getNumWheels(), 6) << "the build goes on";
    }
    world.DestroyWorld();
}

TEST_F(CarOnTrack, SettlesOnFourWheelsAtAStableHeightWithoutReports)
{
    // Dropped from 0.6 m, the car is given 300 steps to settle before anything is measured.
    Place(0, 0.6f, 10);
    scene.Step(300);
    EXPECT_EQ(car.CountWheelsOnGround(), 4);
    EXPECT_TRUE(car.IsOnGround());
    for (size_t wheel = 0; wheel < 4; ++wheel)
    {
        EXPECT_TRUE(car.IsWheelOnGround(wheel));
    }
    // On the flat ground the reported normal is exactly up.
    EXPECT_EQ(car.GroundNormal(), Vector3(0, 1, 0));

    float lowest = car.GetPosition().y;
    float highest = lowest;
    for (int step = 0; step < 100; ++step)
    {
        scene.Step(1);
        lowest = std::min(lowest, car.GetPosition().y);
        highest = std::max(highest, car.GetPosition().y);
    }
    // Over 100 further steps the height must vary by less than 1 mm.
    EXPECT_LT(highest - lowest, 0.001f) << "at rest, not bouncing";
    // The chassis rides above the ground on its suspension, its boxes clear of it.
    EXPECT_GT(lowest, 0.08f);
    EXPECT_LT(lowest, 0.4f);
    EXPECT_NEAR(car.GetPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(car.GetPosition().z, 10.0f, 0.01f);
    // The second vehicle update of each step leaves a suspension impulse in the vertical speed; the car stays put.
    EXPECT_LT(std::hypot(car.GetLinearVelocity().x, car.GetLinearVelocity().z), 0.01f);

    // Resting on its wheels alone makes no contact reports on either entity.
    EXPECT_TRUE(carEntity.contacts.empty());
    EXPECT_TRUE(scene.trackEntity.contacts.empty());
}

TEST_F(CarOnTrack, HittingAWallReportsToBothWithNegatedNormals)
{
    // The car starts at z = 0, 8 m in front of the wall face, and settles for 100 steps without
    // touching anything.
    Place(0, 0.3f, 0);
    scene.Step(100);
    ASSERT_TRUE(carEntity.contacts.empty());

    // The race's driving model sets the car's velocity every step; here straight ahead into the wall.
    for (int step = 0; step < 150 && carEntity.contacts.empty(); ++step)
    {
        // Only the forward speed is forced. Gravity and the suspension keep their effect on the
        // vertical speed. The loop ends at the first contact, or after 150 steps.
        car.SetLinearVelocity(Vector3(0, car.GetLinearVelocity().y, -10));
        scene.Step(1);
    }
    ASSERT_FALSE(carEntity.contacts.empty()) << "the car never reached the wall at z = -8";
    ASSERT_EQ(carEntity.contacts.size(), scene.trackEntity.contacts.size());
    const RecordingEntity::Contact& onCar = carEntity.contacts[0];
    const RecordingEntity::Contact& onTrack = scene.trackEntity.contacts[0];
    EXPECT_EQ(onCar.other, &scene.trackEntity);
    EXPECT_EQ(onTrack.other, &carEntity);
    // Each side receives the other's normal and force negated, while the impulse is the same for
    // both.
    EXPECT_EQ(onTrack.normal, -onCar.normal);
    EXPECT_EQ(onTrack.force, -onCar.force);
    EXPECT_EQ(onTrack.impulse, onCar.impulse);
    // The wall faces +z: the normal lies along z, far from up.
    EXPECT_NEAR(std::fabs(onCar.normal.z), 1.0f, 0.05f);
    // By the first contact the car has passed z = -6, close to the wall.
    EXPECT_LT(car.GetPosition().z, -6.0f);
}

TEST_F(CarOnTrack, TakenOutOfTheWorldItGainsNoSpeed)
{
    Place(0, 0.3f, 10);
    scene.Step(100);
    car.SetActive(false);
    EXPECT_EQ(scene.world.GetBulletWorld()->getNumCollisionObjects(), 1) << "only the track is left";
    const Vector3 velocity = car.GetLinearVelocity();
    // Its wheels still reach the track below, but a car outside the world is not driven by its suspension.
    scene.Step(100);
    // The speed is unchanged to the last bit: once out of the world, the car is moved by neither
    // gravity nor the suspension.
    EXPECT_EQ(car.GetLinearVelocity(), velocity);
    const float height = car.GetPosition().y;
    car.SetActive(true);
    scene.Step(1);
    // Back in the world, the height changes by less than 5 mm in the first step.
    EXPECT_NEAR(car.GetPosition().y, height, 0.005f) << "back in the world it does not jump";
}

TEST_F(CarOnTrack, ResetKeepsPoseSpeedAndActivity)
{
    Place(0, 0.3f, 10);
    scene.Step(50);
    Matrix4 turned;
    turned.Rotate(Vector3(0, 1, 0), 0.4f);
    turned.SetPosition(2, 0.5f, 12);
    // The car is turned 0.4 radians about +Y and moved to (2, 0.5, 12) before the reset.
    car.SetTransform(turned);
    car.SetLinearVelocity(Vector3(1, 0, -6));
    car.SetAngularVelocity(Vector3(0, 0.5f, 0));

    scene.world.ResetCarPhysics();
    EXPECT_TRUE(car.IsActive());
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getWorldTransform()), turned);
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getLinearVelocity()), Vector3(1, 0, -6));
    EXPECT_EQ(Physics::FromBullet(car.GetChassis()->getAngularVelocity()), Vector3(0, 0.5f, 0));
    // The rebuilt chassis keeps the exact pose, both velocities and activity. It is also marked so
    // that Bullet never puts it to sleep.
    EXPECT_EQ(car.GetChassis()->getActivationState(), DISABLE_DEACTIVATION);

    // The rebuilt chassis has lost its entity: the car entity sets it again, as it does after each reset.
    EXPECT_EQ(car.GetChassis()->getUserPointer(), nullptr);
    car.SetPhysicalEntity(&carEntity);
    scene.Step(20);
    // The kept speed of -6 along z carries the car forward, past its starting z of 12.
    EXPECT_LT(car.GetPosition().z, 12.0f) << "still driving";
}
} // namespace
