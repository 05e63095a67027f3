/*
 * Checks the game entity's behavior stack, when popped behaviors are deleted, the activity and
 * visibility flags, entity types and collision volumes, mostly by comparing the hook names that
 * LoggingEntity and LoggingBehavior append to the shared HookLog. Each test clears that log once
 * its setup is done, so only the hooks caused by the action under test are compared. Behaviors are
 * handed over as raw new'd pointers, and the expected logs show the entity deleting them.
 */
#include "arena_form/game_entity.hpp"

#include "hook_log.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ArenaForm::BoundingVolume;
using ArenaForm::Game::Entity;
using HookLog::LoggingBehavior;
using HookLog::LoggingEntity;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using Strings = std::vector<std::string>;

namespace
{
class GameEntityTest : public ::testing::Test
{
protected:
    // HookLog::Log() returns the same list on every call, so without this, entries from an earlier
    // test would lead this test's expected list.
    void SetUp() override { HookLog::Log().clear(); }
    Strings const& Log() const { return HookLog::Log(); }
};

TEST_F(GameEntityTest, BehaviorStackHookOrder)
{
    using ArenaForm::Game::EntityBehaviorInterface;
    struct Case
    {
        const char* name;
        // The second argument is the bottom behavior A, so a case can name a behavior that is not
        // on top.
        std::function<void(Entity&, EntityBehaviorInterface*)> act;
        Strings expected;
    };
    // Every case starts from A at the bottom and B on top; the log is cleared after the pushes.
    const Case cases[] = {
        {"pop resumes the one below after removing the top",
         [](Entity& e, EntityBehaviorInterface*) { e.PopBehavior(); },
         {"B.remove", "A.resume"}},
        {"push pauses the top before adding the new one",
         [](Entity& e, EntityBehaviorInterface*) { e.PushBehavior(new LoggingBehavior(e, "C")); },
         {"B.pause", "C.add"}},
        {"pop all resumes each one below before removing it",
         [](Entity& e, EntityBehaviorInterface*)
         {
             // C is pushed and the log cleared first, so the expected list holds only the pop-all.
             // Each removal resumes the one below before removing it, and A, with nothing below,
             // is just removed.
             e.PushBehavior(new LoggingBehavior(e, "C"));
             HookLog::Log().clear();
             e.PopAllBehaviors();
         },
         {"C.remove", "B.resume", "B.remove", "A.resume", "A.remove"}},
        {"pop-if of a behavior not on top changes nothing",
         [](Entity& e, EntityBehaviorInterface* bottom) { e.PopBehaviorIf(bottom); },
         {}},
        {"pop-if of the top pops it",
         [](Entity& e, EntityBehaviorInterface*) { e.PopBehaviorIf(e.GetActiveBehavior()); },
         {"B.remove", "A.resume"}},
        {"only the top behavior runs, before the entity's own hooks",
         [](Entity& e, EntityBehaviorInterface*)
         {
             e.Simulate();
             e.Update(0.01f);
             e.Render();
         },
         {"B.simulate", "e.simulate", "B.update", "e.update", "B.render", "e.render"}},
        {"popped behaviors are deleted at the end of the next pass, the latest first",
         [](Entity& e, EntityBehaviorInterface*)
         {
             // B is removed first and A last. The update after the clear shows A deleted before B,
             // so the most recently popped is deleted first, and only after the entity's own
             // update hook.
             e.PopAllBehaviors();
             HookLog::Log().clear();
             e.Update(0.01f);
         },
         {"e.update", "A.delete", "B.delete"}},
        {"rendering deletes nothing",
         [](Entity& e, EntityBehaviorInterface*)
         {
             // After the pop A is the top and renders, but no B.delete appears, so pending
             // deletion waits for a simulate or update pass.
             e.PopBehavior();
             HookLog::Log().clear();
             e.Render();
         },
         {"A.render", "e.render"}},
    };
    for (const Case& c : cases)
    {
        // Each case builds a fresh entity, so nothing popped or pending in one case leaks into the
        // next.
        LoggingEntity entity("e");
        auto* bottom = new LoggingBehavior(entity, "A");
        entity.PushBehavior(bottom);
        entity.PushBehavior(new LoggingBehavior(entity, "B"));
        // Drops the add and pause entries from the setup pushes.
        HookLog::Log().clear();
        c.act(entity, bottom);
        EXPECT_EQ(Log(), c.expected) << c.name;
    }
}

TEST_F(GameEntityTest, DestructionPopsAndDeletesWhatIsLeft)
{
    {
        LoggingEntity entity("e");
        entity.PushBehavior(new LoggingBehavior(entity, "A"));
        entity.PushBehavior(new LoggingBehavior(entity, "B"));
        HookLog::Log().clear();
    }
    // Destroying the entity logs its own delete first, then pops everything as PopAllBehaviors
    // does, then deletes A before B, the reverse of their removal order.
    EXPECT_EQ(Log(), (Strings{"e.delete", "B.remove", "A.resume", "A.remove", "A.delete", "B.delete"}));
}

TEST_F(GameEntityTest, BehaviorPoppingItselfStaysAliveUntilItsHookReturns)
{
    LoggingEntity entity("e");
    entity.PushBehavior(new LoggingBehavior(entity, "A"));
    auto* self = new LoggingBehavior(entity, "S");
    // The callback runs inside S's simulate hook. S.returned is logged after S.remove, so S is
    // still alive when its hook finishes and is deleted only after the entity's own simulate.
    self->onSimulate = [&entity] { entity.PopBehavior(); };
    entity.PushBehavior(self);
    HookLog::Log().clear();
    entity.Simulate();
    EXPECT_EQ(Log(), (Strings{"S.simulate", "S.remove", "A.resume", "S.returned", "e.simulate", "S.delete"}));
}

TEST_F(GameEntityTest, BehaviorPoppingItselfOnCollideIsDeletedAfterTheCollision)
{
    LoggingEntity entity("e");
    LoggingEntity other("o");
    auto* self = new LoggingBehavior(entity, "S");
    self->onCollide = [&entity] { entity.PopBehavior(); };
    entity.PushBehavior(self);
    HookLog::Log().clear();
    // Unlike simulate, the entity's own collide hook comes before the behavior's, and the
    // self-popped S is deleted before OnCollide returns.
    entity.OnCollide(other);
    EXPECT_EQ(Log(), (Strings{"e.collide-o", "S.collide", "S.remove", "S.returned", "S.delete"}));
}

TEST_F(GameEntityTest, PoppingAnEmptyStackIsReported)
{
    TestSupport::ErrorRecorder errors;
    LoggingEntity entity("e");
    entity.PopBehavior();
    // PopBehaviorIf on an empty stack reports the same message as PopBehavior, so two identical
    // messages are expected and the stack stays empty.
    entity.PopBehaviorIf(nullptr);
    EXPECT_EQ(errors.messages, Strings(2, "mgExternalError: There is no behavior to pop off."));
    EXPECT_EQ(entity.GetActiveBehavior(), nullptr);
}

TEST_F(GameEntityTest, InactiveEntitiesNeitherRunNorDeleteButStillDraw)
{
    LoggingEntity entity("e");
    entity.PushBehavior(new LoggingBehavior(entity, "A"));
    entity.PopBehavior();
    entity.SetActive(false);
    // The second call changes nothing, since activity hooks run only on a change.
    entity.SetActive(false);
    HookLog::Log().clear();
    entity.Simulate();
    entity.Update(0.01f);
    entity.Render();
    // Inactive, simulate and update log nothing, not even the deletion of the popped A, while
    // render still draws.
    EXPECT_EQ(Log(), (Strings{"e.render"})) << "no delete of the popped behavior while inactive";

    // Invisible, render adds nothing, so the log still holds the single earlier e.render. Waking
    // logs e.awake, and the next simulate finally deletes A.
    entity.SetVisible(false);
    entity.Render();
    entity.SetActive(true);
    entity.Simulate();
    EXPECT_EQ(Log(), (Strings{"e.render", "e.awake", "e.simulate", "A.delete"}));
}

TEST_F(GameEntityTest, ActivityHooksSeeTheOldValueAndRunOnlyOnChange)
{
    struct Probe : LoggingEntity
    {
        Probe() : LoggingEntity("p") {}
        void OnSleep() override { seen.push_back(IsActive()); }
        void OnAwake() override { seen.push_back(IsActive()); }
        std::vector<bool> seen;
    } entity;
    entity.SetActive(false);
    entity.SetActive(false);
    entity.SetActive(true);
    entity.SetActive(true);
    // OnSleep sees true and OnAwake sees false, the value before the change. The repeated calls
    // add nothing, so only two entries are recorded.
    EXPECT_EQ(entity.seen, (std::vector<bool>{true, false}));
}

TEST_F(GameEntityTest, TypesKeepDuplicatesAndRemoveAllCopies)
{
    LoggingEntity entity("e", "Crate");
    entity.AddEntityType("Breakable");
    entity.AddEntityType("Crate");
    // The constructor's type comes first and adding never drops a duplicate. RemoveEntityType then
    // drops every copy of "Crate", and the matching is case-sensitive.
    EXPECT_EQ(entity.GetEntityTypes(), (std::list<std::string>{"Crate", "Breakable", "Crate"}));
    EXPECT_TRUE(entity.IsEntityOfType("Breakable"));
    EXPECT_FALSE(entity.IsEntityOfType("crate")) << "case-sensitive";
    entity.RemoveEntityType("Crate");
    EXPECT_EQ(entity.GetEntityTypes(), (std::list<std::string>{"Breakable"}));
    EXPECT_FALSE(entity.IsEntityOfType("Crate"));
}

TEST_F(GameEntityTest, StartsVisibleActiveNotCollidableAtTheOrigin)
{
    LoggingEntity entity("e");
    EXPECT_TRUE(entity.IsActive());
    EXPECT_TRUE(entity.IsVisible());
    EXPECT_FALSE(entity.IsCollidable());
    EXPECT_FALSE(entity.HasBoundingVolume());
    EXPECT_EQ(entity.GetObjectToWorldTransform(), Matrix4());
    EXPECT_EQ(entity.GetEntityManager(), nullptr);
}

// Identity matrix with only the position set.
Matrix4 Translation(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetPosition(x, y, z);
    return matrix;
}

TEST_F(GameEntityTest, VolumesArePlacedAtThePositionPlusTheirOffset)
{
    LoggingEntity entity("e");
    entity.SetObjectToWorldTransform(Translation(10.0f, 0.0f, 0.0f));
    entity.AddBoundingSphere(1.0f, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(entity.IsCollidable()) << "adding a volume makes it collidable";
    // A point 0.5 from the sphere centre at (10,0,0) is inside, and one exactly 1 away is outside,
    // so the surface does not count as a hit.
    EXPECT_TRUE(entity.CheckCollisionWith(Vector3(10.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(entity.CheckCollisionWith(Vector3(11.0f, 0.0f, 0.0f)));

    entity.AddBoundingBox(2.0f, 2.0f, 2.0f, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(entity.CheckCollisionWith(Vector3(10.5f, 5.5f, 0.5f))) << "the second volume, at its offset";
    EXPECT_TRUE(entity.CheckCollisionWith(Vector3(10.0f, 7.0f, 0.0f), 1.5f));
    EXPECT_FALSE(entity.CheckCollisionWith(Vector3(13.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(entity.CheckCollisionWith(Vector3(11.5f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f));

    // Rotation and scale of the transform do not turn or grow the volumes.
    Matrix4 turnedAndScaled(0.0f, 0.0f, -3.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f,
                            1.0f);
    // Translation (10,0,0) with a turn and a scale of 3. The point 1.5 from the centre stays
    // outside the radius-1 sphere, and the box point still hits unrotated.
    entity.SetObjectToWorldTransform(turnedAndScaled);
    EXPECT_FALSE(entity.CheckCollisionWith(Vector3(11.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(entity.CheckCollisionWith(Vector3(10.5f, 5.5f, 0.5f)));
}

TEST_F(GameEntityTest, OnlyCollidableEntitiesCollide)
{
    LoggingEntity a("a");
    LoggingEntity b("b");
    a.AddBoundingSphere(1.0f, Vector3());
    b.AddBoundingBox(1.0f, 1.0f, 1.0f, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(a.CheckCollisionWith(b));
    EXPECT_TRUE(b.CheckCollisionWith(a));

    // Turning off either side blocks the check in both directions and every kind of query on b.
    b.SetCollidable(false);
    EXPECT_FALSE(a.CheckCollisionWith(b));
    EXPECT_FALSE(b.CheckCollisionWith(a));
    EXPECT_FALSE(b.CheckCollisionWith(Vector3(1.0f, 0.0f, 0.0f))) << "volumes of a non-collidable entity";
    EXPECT_FALSE(b.CheckCollisionWith(BoundingVolume(5.0f)));

    a.ClearBoundingVolumes();
    // ClearBoundingVolumes empties the volumes but leaves the collidable flag set, so the volumes
    // alone decide that nothing collides.
    EXPECT_TRUE(a.IsCollidable()) << "clearing the volumes keeps the flag";
    EXPECT_FALSE(a.HasBoundingVolume());
    b.SetCollidable(true);
    EXPECT_FALSE(a.CheckCollisionWith(b)) << "no volumes, no collision";
}

TEST_F(GameEntityTest, AVolumeIsTestedWhereItIs)
{
    LoggingEntity entity("e");
    entity.SetObjectToWorldTransform(Translation(0.0f, 0.0f, -20.0f));
    entity.AddBoundingSphere(1.0f, Vector3(0.0f, 2.0f, 0.0f));
    BoundingVolume probe(0.5f);
    // The probe's centre is taken as a world position. It hits at (0,2,-20), where the offset
    // sphere sits, and misses at (0,2,0).
    probe.SetCenter(Vector3(0.0f, 2.0f, -20.0f));
    EXPECT_TRUE(entity.CheckCollisionWith(probe));
    probe.SetCenter(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FALSE(entity.CheckCollisionWith(probe)) << "the probe's centre is not an offset from the entity";
}
} // namespace
