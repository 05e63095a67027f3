/*
 * Checks triggers: Bullet ghost objects without contact response that report overlaps to their
 * entities without pushing anything. TriggerScene rests a crate on a slab track and attaches
 * entities to crate and trigger; each test then places and adds the trigger itself and steps the
 * scene. Reports are read from the RecordingEntity contacts, filtered with With, while the raw
 * contacts Bullet keeps are counted through the dispatcher's manifolds. The fixture's destructor
 * takes the trigger and the crate out of the world before the members are destroyed.
 */
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_trigger_shapes.hpp"

#include "support/physics_fixtures.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <gtest/gtest.h>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using PhysicsFixtures::RecordingEntity;
using PhysicsFixtures::TrackScene;
using PhysicsFixtures::With;

namespace
{
// The same translation-only helper as in the object tests.
Matrix4 At(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetPosition(x, y, z);
    return matrix;
}

// Contact points Bullet holds between the ghost and anything else.
int PointsTouching(Physics::BulletPhysicalWorld const& world, btCollisionObject const* ghost)
{
    // Every manifold is walked and those holding the ghost as either body are summed, so 0 means
    // Bullet keeps no touching pair at all, whatever the entities were told.
    btDispatcher const* dispatcher = world.GetBulletWorld()->getDispatcher();
    int points = 0;
    for (int index = 0; index < dispatcher->getNumManifolds(); ++index)
    {
        // getManifoldByIndexInternal is not a const member in Bullet, hence the cast on the const
        // dispatcher.
        const btPersistentManifold* manifold = const_cast<btDispatcher*>(dispatcher)->getManifoldByIndexInternal(index);
        if (manifold->getBody0() == ghost || manifold->getBody1() == ghost)
        {
            points += manifold->getNumContacts();
        }
    }
    return points;
}

TEST(PhysicalTriggers, ShapesAndFlags)
{
    // Triggers take full sizes like the bodies: 2, 4, 6 give half extents 1, 2, 3.
    Physics::BoxTrigger box(2, 4, 6);
    auto const* boxShape = static_cast<btBoxShape const*>(box.GetGhost()->getCollisionShape());
    EXPECT_FLOAT_EQ(boxShape->getHalfExtentsWithMargin().z(), 3.0f);
    EXPECT_FLOAT_EQ(boxShape->getHalfExtentsWithMargin().y(), 2.0f);

    Physics::CylinderTrigger cylinder(1, 4);
    auto const* cylinderShape = static_cast<btCylinderShape const*>(cylinder.GetGhost()->getCollisionShape());
    EXPECT_FLOAT_EQ(cylinderShape->getHalfExtentsWithMargin().x(), 1.0f);
    EXPECT_FLOAT_EQ(cylinderShape->getHalfExtentsWithMargin().y(), 2.0f);

    Physics::ConeTrigger cone(1, 4);
    auto const* coneShape = static_cast<btConeShape const*>(cone.GetGhost()->getCollisionShape());
    EXPECT_FLOAT_EQ(coneShape->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(coneShape->getHeight(), 2.0f) << "the cone trigger is half as tall as asked";

    Physics::MeshTrigger mesh(PhysicsFixtures::Ground(2, 1));
    EXPECT_NE(dynamic_cast<btBvhTriangleMeshShape const*>(mesh.GetGhost()->getCollisionShape()), nullptr);

    // Each of the four kinds is built without contact response, at the default transform, and
    // inactive until a world adds it.
    for (Physics::PhysicalTrigger const* trigger :
         {static_cast<Physics::PhysicalTrigger const*>(&box), static_cast<Physics::PhysicalTrigger const*>(&cylinder),
          static_cast<Physics::PhysicalTrigger const*>(&cone), static_cast<Physics::PhysicalTrigger const*>(&mesh)})
    {
        EXPECT_TRUE(trigger->GetGhost()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        EXPECT_EQ(trigger->GetObjectToWorldTransform(), Matrix4());
        EXPECT_FALSE(trigger->IsActive());
    }
}

class TriggerScene : public ::testing::Test
{
protected:
    // A 20 m slab with its top at 0.5; the crate starts at its resting height of 1.0, so it is
    // already on the track when a test begins.
    TriggerScene() : scene(PhysicsFixtures::Box(Vector3(-10, -0.5f, -10), Vector3(10, 0.5f, 10)))
    {
        crate.SetPhysicalEntity(&crateEntity);
        crate.SetObjectToWorldTransform(At(0, 1.0f, 0));
        scene.world.AddPhysicalObject(crate);
        // Only the entity is set here, since each test decides where the trigger sits and so what
        // it meets.
        trigger.SetPhysicalEntity(&triggerEntity);
    }
    // Trigger and crate leave the world first; scene is declared first, so it is destroyed last.
    ~TriggerScene() override
    {
        scene.world.RemovePhysicalTrigger(&trigger);
        scene.world.RemovePhysicalObject(&crate);
    }

    TrackScene scene;
    RecordingEntity crateEntity{"Crate"};
    RecordingEntity triggerEntity{"OilSpill"};
    Physics::DynamicBox crate{5, 1, 1, 1};
    // A 2 by 0.4 by 2 box: half height 0.2.
    Physics::BoxTrigger trigger{2, 0.4f, 2};
};

TEST_F(TriggerScene, OverlapWithADynamicBodyReportsToBothEveryStep)
{
    // The crate rests on the slab (centre at 1.0); the trigger's lower part reaches into it.
    trigger.SetObjectToWorldTransform(At(0.5f, 1.6f, 0));
    // Centre 1.6 minus half height 0.2 puts the trigger's bottom at 1.4, 0.1 inside the crate's
    // top at 1.5 (centre 1.0 plus half size 0.5).
    scene.world.AddPhysicalTrigger(trigger);
    EXPECT_TRUE(trigger.IsActive());

    scene.Step(5);
    EXPECT_GT(PointsTouching(scene.world, trigger.GetGhost()), 0);
    // The crate also reports resting on the track; the trigger's reports are those naming it.
    const std::vector<RecordingEntity::Contact> crateWithTrigger = With(crateEntity, triggerEntity);
    // One report per step on each side, with zero impulse since nothing is resolved and normals of
    // opposite sign.
    ASSERT_EQ(triggerEntity.contacts.size(), 5u);
    ASSERT_EQ(crateWithTrigger.size(), 5u);
    for (size_t step = 0; step < 5; ++step)
    {
        EXPECT_EQ(triggerEntity.contacts[step].other, &crateEntity);
        EXPECT_EQ(triggerEntity.contacts[step].impulse, 0.0f);
        EXPECT_EQ(crateWithTrigger[step].impulse, 0.0f);
        EXPECT_EQ(crateWithTrigger[step].normal, -triggerEntity.contacts[step].normal);
        EXPECT_NE(crateWithTrigger[step].normal, Vector3());
    }
    // The trigger's bottom at 1.4 is well above the slab top at 0.5, so the track never pairs with
    // it.
    EXPECT_TRUE(With(scene.trackEntity, triggerEntity).empty());

    // The trigger never pushes: the crate stays where it rests.
    EXPECT_NEAR(crate.GetObjectToWorldTransform().GetPosition().y, 1.0f, 0.02f);
}

TEST_F(TriggerScene, StaticGeometryAloneNeverPairs)
{
    // Through the slab's top face, far from the crate.
    trigger.SetObjectToWorldTransform(At(6, 0.5f, 6));
    // At (6, 0.5, 6) the trigger straddles the slab's top face by 0.2 each way, far from the
    // crate; added this way it does not pair with static geometry, so there are neither manifolds
    // nor reports.
    scene.world.AddPhysicalTrigger(trigger);
    scene.Step(5);
    EXPECT_EQ(PointsTouching(scene.world, trigger.GetGhost()), 0);
    EXPECT_TRUE(triggerEntity.contacts.empty());
    EXPECT_TRUE(With(scene.trackEntity, triggerEntity).empty());

    // Turned off and on again it is re-added with the default filter, and then meets static bodies too.
    trigger.SetActive(false);
    EXPECT_FALSE(trigger.IsActive());
    // Re-activation gives filter group 1 and mask -1, all bits, so the static slab now pairs too
    // and the reports name the track.
    trigger.SetActive(true);
    const btBroadphaseProxy* proxy = trigger.GetGhost()->getBroadphaseHandle();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->m_collisionFilterGroup, 1);
    EXPECT_EQ(proxy->m_collisionFilterMask, -1);
    scene.Step(2);
    EXPECT_GT(PointsTouching(scene.world, trigger.GetGhost()), 0);
    ASSERT_FALSE(triggerEntity.contacts.empty());
    EXPECT_EQ(triggerEntity.contacts.back().other, &scene.trackEntity);
}

TEST_F(TriggerScene, NoEntityOrNotCollidableMeansNoReports)
{
    trigger.SetObjectToWorldTransform(At(0.5f, 1.6f, 0));
    scene.world.AddPhysicalTrigger(trigger);
    // A report needs both an entity and a collidable one: first the entity is made not collidable,
    // then the pointer is taken away.
    triggerEntity.SetCollidable(false);
    scene.Step(3);
    EXPECT_TRUE(triggerEntity.contacts.empty());
    EXPECT_TRUE(With(crateEntity, triggerEntity).empty());

    triggerEntity.SetCollidable(true);
    // With no entity on the trigger, the crate's reports cannot name triggerEntity either.
    trigger.SetPhysicalEntity(nullptr);
    scene.Step(3);
    EXPECT_TRUE(triggerEntity.contacts.empty());
    EXPECT_TRUE(With(crateEntity, triggerEntity).empty());
    EXPECT_FALSE(crateEntity.contacts.empty()) << "the crate still reports resting on the track";
}

TEST(PhysicalTriggersOutsideAWorld, SetActiveDoesNothing)
{
    Physics::CylinderTrigger trigger(1, 1);
    // With no world the call leaves the ghost without a broadphase handle, so it sits in no Bullet
    // world.
    trigger.SetActive(true);
    EXPECT_FALSE(trigger.IsActive());
    EXPECT_EQ(trigger.GetGhost()->getBroadphaseHandle(), nullptr);
}
} // namespace
