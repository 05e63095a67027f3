/*
 * Tests Entity on its own: the behavior stack, entity types, collision checks against points,
 * circles, boxes and other entities, and a factory that hands new entities to a manager.
 * LoggingBehavior writes each hook it receives to theHookLog, so the tests can compare exact
 * orders of add, pause, resume, remove and delete. The tests show that popping calls remove and
 * resume at once, but the popped behavior is deleted only on the entity's next Simulate while it
 * is active. Destroying an entity pops and deletes every behavior that is still on its stack.
 */
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_entity_manager.hpp"
#include "maple_grove/game/unstable/mgu_entity_factory.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MapleGrove::Game;
using MapleGrove::Math::Vector2;

namespace
{
std::vector<std::string> theHookLog;

// A behavior that writes every hook it receives, with its name, to the shared log.
class LoggingBehavior : public EntityBehaviorInterface
{
public:
    // deleted, when given, is set by the destructor, which also logs a delete entry, so tests can
    // see exactly when the entity freed the behavior.
    LoggingBehavior(Entity& entity, std::string name, bool* deleted = nullptr)
        : EntityBehaviorInterface(entity), mName(std::move(name)), mDeleted(deleted)
    {
    }
    ~LoggingBehavior() override
    {
        theHookLog.push_back(mName + ".delete");
        if (mDeleted != nullptr)
        {
            *mDeleted = true;
        }
    }
    void OnAdd() override { theHookLog.push_back(mName + ".add"); }
    void OnRemove() override { theHookLog.push_back(mName + ".remove"); }
    void OnPause() override { theHookLog.push_back(mName + ".pause"); }
    void OnResume() override { theHookLog.push_back(mName + ".resume"); }
    void OnSimulate() override
    {
        theHookLog.push_back(mName + ".simulate");
        // Pops itself from inside its own hook. The returned entry is logged before delete, which
        // shows the behavior is still alive after PopBehavior returns.
        if (popSelfOnSimulate)
        {
            mEntity.PopBehavior();
            theHookLog.push_back(mName + ".returned");
        }
    }
    void OnUpdate(float) override { theHookLog.push_back(mName + ".update"); }
    void OnCollide(Entity const&) override { theHookLog.push_back(mName + ".collide"); }

    bool popSelfOnSimulate = false;

private:
    std::string mName;
    bool* mDeleted;
};

class TestEntity : public Entity
{
public:
    explicit TestEntity(std::string const& type = "thing") : Entity(type) {}
};

class EntityTest : public ::testing::Test
{
protected:
    void SetUp() override { theHookLog.clear(); }
};

TEST_F(EntityTest, OnlyTheTopBehaviorRunsAndPoppedOnesWaitForTheNextStep)
{
    TestEntity entity;
    bool bDeleted = false;
    entity.PushBehavior(new LoggingBehavior(entity, "A"));
    auto* b = new LoggingBehavior(entity, "B", &bDeleted);
    entity.PushBehavior(b);
    EXPECT_EQ(entity.GetActiveBehavior(), b);
    entity.Simulate();
    entity.Update(0.1f);
    // Pushing B pauses A, and only the top behavior, B, receives simulate and update.
    EXPECT_EQ(theHookLog, (std::vector<std::string>{"A.add", "A.pause", "B.add", "B.simulate", "B.update"}));

    theHookLog.clear();
    // remove and resume happen at once, but B is deleted only by the following Simulate.
    entity.PopBehavior();
    EXPECT_EQ(theHookLog, (std::vector<std::string>{"B.remove", "A.resume"}));
    EXPECT_FALSE(bDeleted);
    entity.Simulate();
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(theHookLog.back(), "B.delete");
}

TEST_F(EntityTest, BehaviorPoppingItselfIsDeletedAfterItsCallReturns)
{
    TestEntity entity;
    auto* self = new LoggingBehavior(entity, "S");
    self->popSelfOnSimulate = true;
    entity.PushBehavior(self);
    entity.Simulate();
    // In one Simulate call the behavior is removed, returns from its hook, and only then is
    // deleted, which leaves the stack empty.
    EXPECT_EQ(theHookLog, (std::vector<std::string>{"S.add", "S.simulate", "S.remove", "S.returned", "S.delete"}));
    EXPECT_EQ(entity.GetActiveBehavior(), nullptr);
}

TEST_F(EntityTest, PoppingMisuseAndInactiveEntities)
{
    TestSupport::ErrorRecorder recorder;
    TestEntity entity;
    entity.PopBehavior();
    entity.PopBehaviorIf(nullptr);
    // Popping an empty stack and PopBehaviorIf with null each report the same error, one message
    // per call.
    EXPECT_EQ(recorder.messages, std::vector<std::string>(2, "mgExternalError: There is no behavior to pop off."));

    bool deleted = false;
    auto* bottom = new LoggingBehavior(entity, "bottom");
    entity.PushBehavior(bottom);
    entity.PushBehavior(new LoggingBehavior(entity, "top", &deleted));
    // bottom is not on top, so the active behavior is expected to stay something other than
    // bottom.
    entity.PopBehaviorIf(bottom);
    EXPECT_NE(entity.GetActiveBehavior(), bottom);

    entity.PopBehavior();
    entity.SetActive(false);
    // An inactive entity's Simulate does not delete the popped top behavior. It is deleted by the
    // first Simulate after the entity is made active again.
    entity.Simulate();
    EXPECT_FALSE(deleted) << "an inactive entity keeps popped behaviors until it runs again";
    entity.SetActive(true);
    entity.Simulate();
    EXPECT_TRUE(deleted);
}

TEST_F(EntityTest, DestructorPopsAndDeletesEveryBehavior)
{
    {
        TestEntity entity;
        entity.PushBehavior(new LoggingBehavior(entity, "A"));
        entity.PushBehavior(new LoggingBehavior(entity, "B"));
        theHookLog.clear();
    }
    // Behaviors are popped from the top down, so B is removed, A resumed, then A removed. Deletion
    // then runs A before B.
    EXPECT_EQ(theHookLog, (std::vector<std::string>{"B.remove", "A.resume", "A.remove", "A.delete", "B.delete"}));
}

TEST_F(EntityTest, TypesKeepDuplicatesAndRemoveAllOccurrences)
{
    TestEntity entity("car");
    entity.AddEntityType("car");
    entity.AddEntityType("fast");
    // The constructor's type and the added one are both kept, so car appears twice.
    EXPECT_EQ(entity.GetEntityTypes(), (std::list<std::string>{"car", "car", "fast"}));
    entity.RemoveEntityType("car");
    // One removal drops every car entry, and GetEntityType then gives the first type that remains.
    EXPECT_EQ(entity.GetEntityType(), "fast");
    entity.RemoveEntityType("fast");
    EXPECT_EQ(entity.GetEntityType(), Entity::kInvalidType);
    EXPECT_FALSE(entity.IsEntityOfType("car"));
}

TEST_F(EntityTest, CollisionTestsPlaceVolumesAtTheirOffsets)
{
    TestEntity entity;
    entity.SetPosition(Vector2(100.0f, 100.0f));
    // With no volumes a point never hits. A circle of radius 10 centred 5 away from the position
    // does hold it, and a box 50 away does not.
    EXPECT_FALSE(entity.CheckCollisionWith(Vector2(100.0f, 100.0f))) << "no volumes, no point hit";
    EXPECT_TRUE(entity.CheckCollisionWith(Vector2(105.0f, 100.0f), 10.0f)) << "circle holds the position";
    EXPECT_FALSE(entity.CheckCollisionWith(Vector2(150.0f, 100.0f), 10.0f, 10.0f));

    // The circle of radius 5 sits at offset (20, 0), so its centre is at (120, 100). The point
    // (121, 101) lies about 1.4 away and hits, while (100, 100) lies 20 away and misses. A query
    // circle of radius 6 centred at (130, 100) is 10 away, less than 5 + 6 = 11, so it hits.
    entity.AddBoundingCircle(5.0f, Vector2(20.0f, 0.0f));
    EXPECT_TRUE(entity.IsCollidable());
    EXPECT_TRUE(entity.CheckCollisionWith(Vector2(121.0f, 101.0f)));
    EXPECT_FALSE(entity.CheckCollisionWith(Vector2(100.0f, 100.0f)));
    EXPECT_TRUE(entity.CheckCollisionWith(Vector2(130.0f, 100.0f), 6.0f));
    EXPECT_TRUE(entity.CheckCollisionWith(Vector2(126.0f, 100.0f), 4.0f, 4.0f));

    TestEntity other;
    other.SetPosition(Vector2(130.0f, 100.0f));
    other.AddBoundingBox(12.0f, 12.0f, Vector2(0.0f, 0.0f));
    EXPECT_TRUE(entity.CheckCollisionWith(other));
    // The check is expected to agree in both directions. Turning off collision on one side stops
    // it.
    EXPECT_TRUE(other.CheckCollisionWith(entity));
    other.SetCollidable(false);
    EXPECT_FALSE(entity.CheckCollisionWith(other));

    entity.ClearBoundingVolumes();
    EXPECT_FALSE(entity.IsCollidable());
    TestEntity bare;
    bare.SetCollidable(true);
    entity.SetCollidable(true);
    // Clearing the volumes makes the entity not collidable, and even after both entities are made
    // collidable, the lack of volumes means they never collide.
    EXPECT_FALSE(entity.CheckCollisionWith(bare)) << "collidable entities without volumes never collide";
}

class CountingManager : public EntityManager
{
};

class NamedFactory : public MapleGrove::Game::Unstable::EntityFactoryInterface
{
public:
    using EntityFactoryInterface::EntityFactoryInterface;
    Entity* CreateEntity(std::string const& name, MapleGrove::Core::DynamicStructure const&) override
    {
        // Only the name thing makes an entity, and any other name gives null.
        return name == "thing" ? new TestEntity("thing") : nullptr;
    }
};

TEST_F(EntityTest, FactoryHandsWhatItCreatesToTheManager)
{
    CountingManager manager;
    NamedFactory factory(manager);
    // The entity the factory creates is expected to be attached to the manager given at
    // construction. An unknown name returns null and leaves the manager at one entity.
    Entity* made = factory.AddEntity("thing", MapleGrove::Core::DynamicStructure());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEntityManager(), &manager);
    EXPECT_EQ(factory.AddEntity("unknown", MapleGrove::Core::DynamicStructure()), nullptr);
    EXPECT_EQ(manager.GetAllEntities().size(), 1u);
    // Clears the local manager before it goes out of scope.
    manager.ClearEntities();
}
} // namespace
