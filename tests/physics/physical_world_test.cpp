/*
 * Checks BulletPhysicalWorld itself: creating and destroying the Bullet world under a set gravity,
 * the errors raised when calls come without a world, which objects and triggers the world deletes,
 * terrain handed in through the initializer, contacts reported to both entities, and the rule
 * SelectContact follows when picking one contact point to report. CountedBox and CountedTrigger
 * bump a shared counter in their destructors, so a test sees exactly how many objects the world
 * deleted.
 */
#include "physics/bullet_physical_world.hpp"
#include "physics/contact_selection.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_trigger_shapes.hpp"

#include "support/physics_fixtures.hpp"
#include "support/test_support.hpp"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using Physics::ContactPoint;
using PhysicsFixtures::RecordingEntity;

namespace
{
// The same translation-only helper as in the other physics tests.
Matrix4 At(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetPosition(x, y, z);
    return matrix;
}

// A box that counts its destruction, to see who deletes it.
class CountedBox : public Physics::DynamicBox
{
public:
    // Holds a reference to the counter, which must outlive the box, since the world may delete the
    // box long after construction.
    explicit CountedBox(int& destroyed) : DynamicBox(1, 1, 1, 1), mDestroyed(destroyed) {}
    ~CountedBox() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

class CountedTrigger : public Physics::BoxTrigger
{
public:
    explicit CountedTrigger(int& destroyed) : BoxTrigger(1, 1, 1), mDestroyed(destroyed) {}
    ~CountedTrigger() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

TEST(PhysicalWorld, CreateDestroyCreate)
{
    Physics::BulletPhysicalWorld world;
    EXPECT_FALSE(world.IsWorldValid());
    world.Simulate(); // nothing to step

    world.CreateWorld(Physics::WorldInitializer());
    ASSERT_TRUE(world.IsWorldValid());
    EXPECT_EQ(world.GetBulletWorld()->getGravity().y(), -15.0f);
    {
        TestSupport::ErrorRecorder errors;
        // A second CreateWorld without DestroyWorld is refused with exactly one error.
        world.CreateWorld(Physics::WorldInitializer());
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(errors.messages[0], "Error: World already created, destroy it first!");
    }
    world.DestroyWorld();
    EXPECT_FALSE(world.IsWorldValid());

    // The parameters are global, so they are set just before CreateWorld and reset right after;
    // the world still shows -9.81 after the reset, so it takes the value at creation.
    Physics::SetPhysicalWorldParameters(Physics::PhysicalWorldParameters{9.81f});
    world.CreateWorld(Physics::WorldInitializer());
    Physics::SetPhysicalWorldParameters(Physics::PhysicalWorldParameters());
    ASSERT_TRUE(world.IsWorldValid());
    EXPECT_FLOAT_EQ(world.GetBulletWorld()->getGravity().y(), -9.81f);
    world.Simulate();
    world.DestroyWorld();
}

TEST(PhysicalWorld, WithoutASimulation)
{
    Physics::BulletPhysicalWorld world;
    TestSupport::ErrorRecorder errors;
    // Each of the three calls reports once: GetRacecar, the object and the trigger.
    world.GetRacecar(0);
    Physics::DynamicBox box(1, 1, 1, 1);
    world.AddPhysicalObject(box);
    Physics::BoxTrigger trigger(1, 1, 1);
    world.AddPhysicalTrigger(trigger);
    ASSERT_EQ(errors.messages.size(), 3u);
    EXPECT_EQ(errors.messages[0], "Error: The physical world has not been created.");
    EXPECT_EQ(errors.messages[1], "The BulletWorld does not exist yet.");
    EXPECT_EQ(errors.messages[2], "The BulletWorld does not exist yet.");
    EXPECT_FALSE(box.IsActive());

    // Taking them out again only clears the registration.
    world.RemovePhysicalObject(&box);
    world.RemovePhysicalTrigger(&trigger);
    EXPECT_EQ(errors.messages.size(), 3u);
    // Without a world no capsule meets anything.
    EXPECT_FALSE(world.TestIntersection(Physics::Capsule{Vector3(), Vector3(1, 0, 0), 1}));
}

TEST(PhysicalWorld, RegistryOwnsWhatIsHandedOver)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    int destroyed = 0;
    CountedBox borrowed(destroyed);
    // The reference overload borrows the box; the pointer overloads hand the object over to the
    // world.
    world.AddPhysicalObject(borrowed);
    world.AddPhysicalObject(new CountedBox(destroyed));
    auto* handedOver = new CountedBox(destroyed);
    world.AddPhysicalObject(handedOver);
    CountedTrigger borrowedTrigger(destroyed);
    world.AddPhysicalTrigger(borrowedTrigger);
    world.AddPhysicalTrigger(new CountedTrigger(destroyed));

    world.RemovePhysicalObject(&borrowed);
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(borrowed.IsActive());
    // Removing a handed-over object deletes it at once, while removing the borrowed one above
    // deleted nothing.
    world.RemovePhysicalObject(handedOver);
    EXPECT_EQ(destroyed, 1);

    // The rest goes with the simulation, the triggers included.
    world.AddPhysicalObject(borrowed);
    world.DestroyWorld();
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(borrowed.IsActive());
    EXPECT_EQ(borrowed.GetWorld(), nullptr);
    EXPECT_EQ(borrowedTrigger.GetWorld(), nullptr);

    // Owners cleaning up after the race ends: nothing to do and nothing reported.
    TestSupport::ErrorRecorder errors;
    world.RemovePhysicalObject(&borrowed);
    world.RemovePhysicalTrigger(&borrowedTrigger);
    // After DestroyWorld the trigger has no world, so activation silently does nothing.
    borrowedTrigger.SetActive(true);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_FALSE(borrowedTrigger.IsActive());

    world.RemovePhysicalObject(nullptr);
    world.AddPhysicalObject(static_cast<Physics::PhysicalObject*>(nullptr));
    world.RemovePhysicalTrigger(nullptr);
    world.AddPhysicalTrigger(static_cast<Physics::PhysicalTrigger*>(nullptr));
    // Each null is reported once, whichever call it came through: four messages.
    ASSERT_EQ(errors.messages.size(), 4u);
    EXPECT_EQ(errors.messages[0], "Expected physicalObject to be a valid PhysicalObject.");
    EXPECT_EQ(errors.messages[3], "Expected managed physicalTrigger to be a valid PhysicalTrigger.");
}

TEST(PhysicalWorld, TerrainFromTheInitializerIsStaticGround)
{
    Physics::BulletPhysicalWorld world;
    Physics::WorldInitializer initializer;
    initializer.terrain = PhysicsFixtures::Ground(20, 4);
    world.CreateWorld(initializer);
    Physics::DynamicSphere ball(1, 0.5f);
    RecordingEntity ballEntity("Ball");
    ball.SetPhysicalEntity(&ballEntity);
    ball.SetObjectToWorldTransform(At(1, 2, 1));
    world.AddPhysicalObject(ball);
    for (int step = 0; step < 200; ++step)
    {
        world.Simulate();
    }
    // Radius 0.5 resting on ground at height 0 gives a centre at 0.5.
    EXPECT_NEAR(ball.GetObjectToWorldTransform().GetPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(ballEntity.contacts.empty()) << "the terrain has no entity";

    // The first capsule, at y 1 with radius 0.6, passes through the resting ball whose top is at
    // 1.0, and its bottom at 0.4 stays above the ground; the second runs from y 3 down to y -3 and
    // crosses the ground at x 0; the third, at y 3 with radius 0.5, reaches down only to 2.5.
    EXPECT_TRUE(world.TestIntersection(Physics::Capsule{Vector3(-3, 1, 1), Vector3(3, 1, 1), 0.6f}));
    EXPECT_TRUE(world.TestIntersection(Physics::Capsule{Vector3(-3, 3, 3), Vector3(3, -3, 3), 0.1f}));
    EXPECT_FALSE(world.TestIntersection(Physics::Capsule{Vector3(-3, 3, 1), Vector3(3, 3, 1), 0.5f}));
    world.DestroyWorld();
}

TEST(PhysicalWorld, BodiesReportToBothEntitiesWithNegatedValues)
{
    PhysicsFixtures::TrackScene scene(PhysicsFixtures::Ground(20, 4));
    RecordingEntity aEntity("Barrel");
    RecordingEntity bEntity("Barrel");
    Physics::DynamicBox a(1, 1, 1, 1);
    Physics::DynamicBox b(1, 1, 1, 1);
    a.SetPhysicalEntity(&aEntity);
    b.SetPhysicalEntity(&bEntity);
    a.SetObjectToWorldTransform(At(-2, 0.5f, 0));
    b.SetObjectToWorldTransform(At(2, 0.5f, 0));
    scene.world.AddPhysicalObject(a);
    scene.world.AddPhysicalObject(b);
    // The boxes start 4 m apart and close at 8 m/s each, so they meet within the 60 steps.
    a.SetLinearVelocity(Vector3(8, 0, 0));
    b.SetLinearVelocity(Vector3(-8, 0, 0));
    scene.Step(60);

    const auto aWithB = PhysicsFixtures::With(aEntity, bEntity);
    const auto bWithA = PhysicsFixtures::With(bEntity, aEntity);
    ASSERT_FALSE(aWithB.empty());
    ASSERT_EQ(aWithB.size(), bWithA.size());
    bool pushed = false;
    for (size_t index = 0; index < aWithB.size(); ++index)
    {
        // Each report pair mirrors: normals and forces negated, the impulse the same for both.
        EXPECT_EQ(bWithA[index].normal, -aWithB[index].normal);
        EXPECT_EQ(bWithA[index].force, -aWithB[index].force);
        EXPECT_EQ(bWithA[index].impulse, aWithB[index].impulse) << "the impulse is the same for both";
        pushed = pushed || aWithB[index].impulse > 0.0f;
    }
    EXPECT_TRUE(pushed);
    EXPECT_NEAR(std::fabs(aWithB[0].normal.x), 1.0f, 0.01f) << "the boxes meet face to face along x";
    // Boxes resting on the track report that contact too: only the car's ordinary ground contact is left out.
    EXPECT_FALSE(PhysicsFixtures::With(scene.trackEntity, aEntity).empty());
    scene.world.RemovePhysicalObject(&a);
    scene.world.RemovePhysicalObject(&b);
}

TEST(ContactSelection, PointsAreWalkedInOrder)
{
    const Vector3 up(0, 1, 0);
    const Vector3 wall(1, 0, 0);
    const Vector3 slope(0, 0.6f, 0.8f); // 53 degrees from up: still ground
    struct Case
    {
        const char* name;
        std::vector<ContactPoint> points;
        bool isCarOnTrack;
        bool reported;
        size_t selected; // the point the report carries
    };
    // Points are walked in order and a point takes over when it is deeper or carries a larger
    // impulse than the current choice: in the first case -0.02 beats -0.01, then impulse 4 beats
    // 3; points apart with zero impulse are never chosen; for a car on the track, ground-like
    // normals alone give no report, but one wall point reports the chosen point, here the third.
    const Case cases[] = {
        {"deeper, deeper, then a larger impulse",
         {{-0.01f, 5, up}, {-0.02f, 3, wall}, {0.0f, 4, slope}},
         false,
         true,
         2},
        {"a shallower point with less impulse is passed over", {{-0.02f, 5, up}, {-0.01f, 3, wall}}, false, true, 0},
        {"points apart and without impulse are never selected", {{0.01f, 0, up}, {0.02f, 0, wall}}, false, false, 0},
        {"car resting on the track", {{-0.01f, 100, up}, {-0.02f, 120, slope}}, true, false, 0},
        {"car touching a track wall among ground points",
         {{-0.01f, 100, up}, {-0.02f, 120, wall}, {-0.03f, 130, up}},
         true,
         true,
         2},
        {"a zero normal counts as ground", {{-0.01f, 1, Vector3()}}, true, false, 0},
        {"no points", {}, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Nothing is reported for an empty point list.
        const Physics::ContactReport report = Physics::SelectContact(c.points.data(), c.points.size(), c.isCarOnTrack);
        ASSERT_EQ(report.isReported, c.reported);
        if (c.reported)
        {
            const ContactPoint& point = c.points[c.selected];
            EXPECT_EQ(report.normal, point.normal);
            EXPECT_FLOAT_EQ(report.impulse, point.appliedImpulse);
            // Force is the normal times impulse times 100: impulse 4 along (0, 0.6, 0.8) gives (0,
            // 240, 320).
            EXPECT_EQ(report.force, point.normal * (point.appliedImpulse * 100.0f));
        }
    }
}
} // namespace
