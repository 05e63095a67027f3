/*
 * Checks the physical objects built over Bullet rigid bodies: the shape and mass each constructor
 * gives, the setters that reach through to the body, how activation follows being added to and
 * removed from a BulletPhysicalWorld, and how bodies settle on mesh ground stepped through the
 * TrackScene fixture. Each test that adds an object to a world removes it before the object leaves
 * scope, so the world is not left holding a destroyed body. Gravity scaling is tried both before
 * and after registration, because the body only takes a gravity once a world has added it.
 */
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_object_shapes.hpp"

#include "support/physics_fixtures.hpp"
#include "support/test_support.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using PhysicsFixtures::RecordingEntity;
using PhysicsFixtures::TrackScene;

namespace
{
// Builds a translation only: a default-constructed Matrix4 with just its position set, so tests
// place bodies without turning them.
Matrix4 At(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetPosition(x, y, z);
    return matrix;
}

// The cylinder cast is tried first and anything else is read as a box, so callers pass only box or
// cylinder shapes; the values with margin give back the full half sizes asked for, e.g. 1, 2, 3
// for a 2 by 4 by 6 box.
Vector3 HalfExtents(btCollisionShape const* shape)
{
    if (auto const* cylinder = dynamic_cast<btCylinderShape const*>(shape))
    {
        return Vector3(cylinder->getHalfExtentsWithMargin().x(), cylinder->getHalfExtentsWithMargin().y(),
                       cylinder->getHalfExtentsWithMargin().z());
    }
    auto const* box = dynamic_cast<btBoxShape const*>(shape);
    return Vector3(box->getHalfExtentsWithMargin().x(), box->getHalfExtentsWithMargin().y(),
                   box->getHalfExtentsWithMargin().z());
}

TEST(PhysicalObjects, ShapesAndMasses)
{
    // Mass comes first, then full sizes: half extents 1, 2, 3, and an inverse mass of 1 / 10 =
    // 0.1.
    Physics::DynamicBox box(10, 2, 4, 6);
    EXPECT_EQ(HalfExtents(box.GetBody()->getCollisionShape()), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(box.GetBody()->getInvMass(), 0.1f);

    // The second argument is the radius itself, not a diameter: 2 gives radius 2.
    Physics::DynamicSphere sphere(10, 2);
    EXPECT_FLOAT_EQ(static_cast<btSphereShape const*>(sphere.GetBody()->getCollisionShape())->getRadius(), 2.0f);

    // Radius 1 and full height 4 along y give half extents 1, 2, 1, the y value being half the
    // height.
    Physics::DynamicCylinder cylinder(10, 1, 4);
    EXPECT_EQ(HalfExtents(cylinder.GetBody()->getCollisionShape()), Vector3(1, 2, 1));

    Physics::DynamicCone cone(10, 1, 4);
    auto const* coneShape = static_cast<btConeShape const*>(cone.GetBody()->getCollisionShape());
    EXPECT_FLOAT_EQ(coneShape->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(coneShape->getHeight(), 4.0f) << "the cone body keeps the full height";

    Physics::StaticBox staticBox(2, 4, 6);
    EXPECT_EQ(HalfExtents(staticBox.GetBody()->getCollisionShape()), Vector3(1, 2, 3));
    EXPECT_TRUE(staticBox.GetBody()->isStaticObject());

    // A mesh body gets a BVH triangle mesh shape and is static, with no mass argument at all.
    Physics::StaticMesh mesh(PhysicsFixtures::Ground(4, 2));
    EXPECT_NE(dynamic_cast<btBvhTriangleMeshShape const*>(mesh.GetBody()->getCollisionShape()), nullptr);
    EXPECT_TRUE(mesh.GetBody()->isStaticObject());

    // Bullet's defaults for everything the constructors do not name.
    EXPECT_FLOAT_EQ(box.GetBody()->getFriction(), 0.5f);
    EXPECT_FLOAT_EQ(box.GetBody()->getRestitution(), 0.0f);
    EXPECT_EQ(box.GetBody()->getUserPointer(), nullptr);
    EXPECT_EQ(box.GetObjectToWorldTransform(), Matrix4());
}

TEST(PhysicalObjects, VelocityTransformAndSetters)
{
    Physics::DynamicBox box(1, 1, 1, 1);
    box.SetLinearVelocity(Vector3(1, -5, 2));
    EXPECT_EQ(box.GetVelocity(), Vector3(1, -5, 2));
    // The XZ velocity drops only the vertical part: (1, -5, 2) gives (1, 0, 2).
    EXPECT_EQ(box.GetVelocityXZ(), Vector3(1, 0, 2));

    // A rotation together with a position checks that the whole transform survives the round trip
    // through the body, not just the translation.
    Matrix4 turned;
    turned.Rotate(Vector3(0, 1, 0), 0.5f);
    turned.SetPosition(3, 4, 5);
    box.SetObjectToWorldTransform(turned);
    EXPECT_EQ(box.GetObjectToWorldTransform(), turned);

    box.SetFriction(0.9f);
    box.SetDamping(0.1f, 0.3f);
    box.SetAngularVelocity(Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(box.GetBody()->getFriction(), 0.9f);
    EXPECT_FLOAT_EQ(box.GetBody()->getLinearDamping(), 0.1f);
    EXPECT_FLOAT_EQ(box.GetBody()->getAngularDamping(), 0.3f);
    EXPECT_FLOAT_EQ(box.GetBody()->getAngularVelocity().y(), 2.0f);

    // Sleeping true and false map to Bullet's ISLAND_SLEEPING and ACTIVE_TAG activation states.
    box.SetSleeping(true);
    EXPECT_EQ(box.GetBody()->getActivationState(), ISLAND_SLEEPING);
    box.SetSleeping(false);
    EXPECT_EQ(box.GetBody()->getActivationState(), ACTIVE_TAG);
}

TEST(PhysicalObjects, ActivationFollowsRegistration)
{
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    Physics::DynamicBox box(1, 1, 1, 1);
    btDiscreteDynamicsWorld& bullet = *world.GetBulletWorld();
    // Counts are taken relative to this, so whatever the fresh world already holds does not
    // matter.
    const int before = bullet.getNumCollisionObjects();

    // SetActive only acts on an object a world has registered; afterwards it takes the body out of
    // or puts it back into the Bullet world, never twice.
    box.SetActive(true);
    EXPECT_FALSE(box.IsActive()) << "never registered: ignored";
    EXPECT_EQ(bullet.getNumCollisionObjects(), before);

    world.AddPhysicalObject(box);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(bullet.getNumCollisionObjects(), before + 1);
    box.SetActive(true);
    EXPECT_EQ(bullet.getNumCollisionObjects(), before + 1) << "already active: nothing changes";

    box.SetActive(false);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(bullet.getNumCollisionObjects(), before);
    box.SetActive(true);
    EXPECT_EQ(bullet.getNumCollisionObjects(), before + 1);

    // Removal clears both the activity and the world pointer, and the body leaves the Bullet
    // world.
    world.RemovePhysicalObject(&box);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(box.GetWorld(), nullptr);
    EXPECT_EQ(bullet.getNumCollisionObjects(), before);
    world.DestroyWorld();
}

TEST(PhysicalObjects, GravityScaleNeedsAWorld)
{
    Physics::DynamicBox box(1, 1, 1, 1);
    {
        TestSupport::ErrorRecorder errors;
        // Without a world the call only reports an error; with one, the scale multiplies the
        // world's gravity: -15 * 0.5 = -7.5.
        box.SetGravityScale(0.5f);
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(errors.messages[0], "The body has not been added to the bullet world yet.");
    }
    Physics::BulletPhysicalWorld world;
    world.CreateWorld(Physics::WorldInitializer());
    world.AddPhysicalObject(box);
    // -15 is the gravity CreateWorld gives with default parameters.
    EXPECT_FLOAT_EQ(box.GetBody()->getGravity().y(), -15.0f);
    box.SetGravityScale(0.5f);
    EXPECT_FLOAT_EQ(box.GetBody()->getGravity().y(), -7.5f);
    // Re-adding restores the world's gravity, which is why callers scale after activating.
    box.SetActive(false);
    box.SetActive(true);
    EXPECT_FLOAT_EQ(box.GetBody()->getGravity().y(), -15.0f);
    world.DestroyWorld();
}

TEST(PhysicalObjects, BoxDroppedOnMeshSlabRestsOnItsTop)
{
    // A slab 20 m wide whose top is at y = 0.5, and a 1 m box dropped from 3 m: it rests with its centre at 1.0.
    TrackScene scene(PhysicsFixtures::Box(Vector3(-10, -0.5f, -10), Vector3(10, 0.5f, 10)));
    Physics::DynamicBox box(5, 1, 1, 1);
    box.SetObjectToWorldTransform(At(0.3f, 3, -0.2f));
    scene.world.AddPhysicalObject(box);

    // The box falls 2 m, from 3 to its resting centre at 1.0; 300 steps leave it time to settle to
    // near-zero speed.
    scene.Step(300);
    const Vector3 rest = box.GetObjectToWorldTransform().GetPosition();
    EXPECT_NEAR(rest.y, 1.0f, 0.02f);
    EXPECT_NEAR(rest.x, 0.3f, 0.01f);
    EXPECT_NEAR(box.GetVelocity().Magnitude(), 0.0f, 0.01f);
    EXPECT_TRUE(scene.trackEntity.contacts.empty()) << "a body without an entity never reports";
    // Removed while the scene's world is still alive, before the box on the stack goes away.
    scene.world.RemovePhysicalObject(&box);
}

// A track built from an empty MeshCollider must neither report errors nor hold anything up: after
// 20 steps the ball is below its start at 1.
TEST(PhysicalObjects, EmptyMeshBodyTouchesNothing)
{
    TestSupport::ErrorRecorder errors;
    TrackScene scene{Core::MeshCollider()};
    Physics::DynamicSphere ball(1, 0.5f);
    ball.SetObjectToWorldTransform(At(0, 1, 0));
    scene.world.AddPhysicalObject(ball);
    scene.Step(20);
    EXPECT_LT(ball.GetObjectToWorldTransform().GetPosition().y, 1.0f);
    EXPECT_TRUE(errors.messages.empty());
    scene.world.RemovePhysicalObject(&ball);
}

TEST(PhysicalObjects, MeshWithBrokenTrianglesKeepsTheSoundOnes)
{
    // A ground whose first triangle names a vertex that does not exist, and whose second has an infinite corner.
    Core::MeshCollider ground = PhysicsFixtures::Ground(10, 2);
    // Index 1 lies in the first triangle (indices 0 to 2), and 1000 is past the end of the vertex
    // list.
    ground.mIndices[1] = 1000;
    ground.mVertices.push_back(Vector3(std::numeric_limits<float>::infinity(), 0, 0));
    // Index 5 is the last corner of the second triangle, now pointing at the infinite vertex just
    // appended.
    ground.mIndices[5] = static_cast<MapleGrove::uint32>(ground.mVertices.size() - 1);
    ground.mIndices.push_back(0); // and a stray index after the last triangle

    TestSupport::ErrorRecorder errors;
    TrackScene scene(ground);
    // One message covers the whole mesh and counts the two dropped triangles; the stray trailing
    // index is not counted as a triangle.
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("2 of them were left out"), std::string::npos) << errors.messages[0];

    // The sound part still carries a ball.
    Physics::DynamicSphere ball(1, 0.5f);
    ball.SetObjectToWorldTransform(At(2.5f, 2, 2.5f));
    scene.world.AddPhysicalObject(ball);
    scene.Step(200);
    // The sound triangles stop the ball with its centre one radius, 0.5, above the ground.
    EXPECT_NEAR(ball.GetObjectToWorldTransform().GetPosition().y, 0.5f, 0.05f);
    scene.world.RemovePhysicalObject(&ball);
}
} // namespace
