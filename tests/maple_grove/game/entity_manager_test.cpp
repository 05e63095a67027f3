/*
 * Tests EntityManager through probe entities that log each hook into the shared theEvents list,
 * with optional callbacks so a test can add or remove entities in the middle of a pass. The tests
 * cover ownership (entities added by pointer are deleted on clear, entities added by reference are
 * only let go), the rule of one manager per entity, and removal deferred until the end of Simulate
 * and Update passes. They also cover the order in which colliding pairs meet, and queries by type
 * and by area. SetUp empties the log. TearDown clears the manager so owned probes are deleted
 * before the next test.
 */
#include "maple_grove/game/mg_entity_manager.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace MapleGrove::Game;
using MapleGrove::Math::Vector2;

namespace
{
// Shared by every probe, so one vector shows the order of hooks across entities. Tests clear it
// again after their setup additions so that only events from the pass are compared.
std::vector<std::string> theEvents;

// An entity that logs its hooks and can run a test's code from inside them.
class ProbeEntity : public Entity
{
public:
    // deleted, when given, is set to true by the destructor, so a test can see whether the manager
    // freed this entity.
    ProbeEntity(std::string name, std::string const& type = "probe", bool* deleted = nullptr)
        : Entity(type), mName(std::move(name)), mDeleted(deleted)
    {
    }
    ~ProbeEntity() override
    {
        if (mDeleted != nullptr)
        {
            *mDeleted = true;
        }
    }
    // Logs first, then runs the test's callback from inside the pass, then the base hook, so a
    // removal or addition made by the callback happens while the manager is still walking its
    // list.
    void OnSimulate() override
    {
        theEvents.push_back(mName + ".simulate");
        if (onSimulate)
        {
            onSimulate();
        }
        Entity::OnSimulate();
    }
    void OnCollide(Entity const& other) override
    {
        // The other entity is cast to ProbeEntity to read its name, so collisions in these tests
        // must only happen between probes.
        theEvents.push_back(mName + ".collide:" + static_cast<ProbeEntity const&>(other).mName);
        if (onCollide)
        {
            onCollide();
        }
    }
    void OnAdd() override { theEvents.push_back(mName + ".add"); }
    void OnRemove() override { theEvents.push_back(mName + ".remove"); }

    std::function<void()> onSimulate;
    std::function<void()> onCollide;

private:
    std::string mName;
    bool* mDeleted;
};

class Manager : public EntityManager
{
};

class EntityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { theEvents.clear(); }
    // Clearing here deletes the owned entities and detaches borrowed ones before the fixture's
    // manager is destroyed.
    void TearDown() override { manager.ClearEntities(); }

    Manager manager;
};

TEST_F(EntityManagerTest, OwnedEntitiesAreDeletedBorrowedOnesKept)
{
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    ProbeEntity borrowed("borrowed", "probe", &borrowedDeleted);
    // Passing a pointer hands the entity to the manager, while passing a reference only borrows
    // it. ClearEntities is expected to call OnRemove in added order, delete only the owned one,
    // reset the borrowed one's manager to null and leave no graphics.
    manager.AddEntity(new ProbeEntity("owned", "probe", &ownedDeleted));
    manager.AddEntity(borrowed);
    EXPECT_EQ(borrowed.GetEntityManager(), &manager);

    manager.ClearEntities();
    EXPECT_TRUE(ownedDeleted);
    EXPECT_FALSE(borrowedDeleted);
    EXPECT_EQ(borrowed.GetEntityManager(), nullptr);
    EXPECT_EQ(theEvents, (std::vector<std::string>{"owned.add", "borrowed.add", "owned.remove", "borrowed.remove"}));
    EXPECT_TRUE(manager.GetGraphics().empty());
}

TEST_F(EntityManagerTest, AnEntityBelongsToOneManagerOnly)
{
    TestSupport::ErrorRecorder recorder;
    ProbeEntity entity("e");
    Manager other;
    manager.AddEntity(entity);
    // The second manager refuses an entity that is already managed: it reports one error, and the
    // entity stays with the first manager.
    other.AddEntity(entity);
    EXPECT_EQ(recorder.messages,
              (std::vector<std::string>{"mgExternalError: Cannot add this entity to an entity manager, it is already "
                                        "being managed."}));
    EXPECT_EQ(entity.GetEntityManager(), &manager);
    EXPECT_TRUE(other.GetAllEntities().empty());
    // The entity is a local that is destroyed before TearDown runs, so it is taken out here to
    // leave the manager no pointer to it.
    manager.RemoveEntity(&entity);
}

TEST_F(EntityManagerTest, RemovalDuringThePassWaitsForItsEnd)
{
    auto* a = new ProbeEntity("a");
    auto* b = new ProbeEntity("b");
    a->AddBoundingCircle(10.0f, Vector2(0.0f, 0.0f));
    b->AddBoundingCircle(10.0f, Vector2(0.0f, 0.0f));
    manager.AddEntity(a);
    manager.AddEntity(b);
    // Both probes ask to remove a during the same pass. The expected log shows that a still
    // collides with b, and that a gets a single remove even though two requests were made.
    a->onSimulate = [&] { manager.RemoveEntity(a); };
    b->onSimulate = [&] { manager.RemoveEntity(a); };
    theEvents.clear();

    manager.Simulate();
    // a still takes part in the collision tests of the pass that removed it, and is removed once.
    EXPECT_EQ(theEvents,
              (std::vector<std::string>{"a.simulate", "b.simulate", "a.collide:b", "b.collide:a", "a.remove"}));
    EXPECT_EQ(manager.GetAllEntities(), (std::list<Entity*>{b}));
}

TEST_F(EntityManagerTest, EachCollidingPairMeetsOncePerStepInAddedOrder)
{
    auto* a = new ProbeEntity("a");
    auto* b = new ProbeEntity("b");
    auto* c = new ProbeEntity("c");
    for (ProbeEntity* entity : {a, b, c})
    {
        entity->AddBoundingBox(4.0f, 4.0f, Vector2(0.0f, 0.0f));
        manager.AddEntity(entity);
    }
    // a and b keep overlapping boxes at the origin, while c is moved 100 away and meets no one. b
    // is inactive, so it is not simulated, yet it still collides. Over two steps, each pair meets
    // once per step, and the entity added earlier gets its collide first.
    c->SetPosition(Vector2(100.0f, 0.0f));
    b->SetActive(false); // inactivity does not matter to collisions
    theEvents.clear();
    manager.Simulate();
    manager.Simulate();
    EXPECT_EQ(theEvents, (std::vector<std::string>{"a.simulate", "c.simulate", "a.collide:b", "b.collide:a",
                                                   "a.simulate", "c.simulate", "a.collide:b", "b.collide:a"}));
}

TEST_F(EntityManagerTest, EntityAddedDuringThePassIsSimulatedInIt)
{
    auto* a = new ProbeEntity("a");
    manager.AddEntity(a);
    // The callback clears itself so that only one late entity is added. The log expects the late
    // entity to be added and also simulated in the same pass.
    a->onSimulate = [&]
    {
        a->onSimulate = nullptr;
        manager.AddEntity(new ProbeEntity("late"));
    };
    theEvents.clear();
    manager.Simulate();
    EXPECT_EQ(theEvents, (std::vector<std::string>{"a.simulate", "late.add", "late.simulate"}));
}

TEST_F(EntityManagerTest, TypeQueriesAndTheEmptyName)
{
    auto* car = new ProbeEntity("car", "car");
    auto* plain = new ProbeEntity("plain", "");
    auto* tree = new ProbeEntity("tree", "tree");
    manager.AddEntity(car);
    manager.AddEntity(plain);
    manager.AddEntity(tree);

    EXPECT_EQ(manager.GetEntitiesByType("car"), (std::list<Entity*>{car}));
    // An entity filed under the empty type is found by a query for the empty type, and a type that
    // was never filed gives an empty list.
    EXPECT_EQ(manager.GetEntitiesByType(""), (std::list<Entity*>{plain}));
    EXPECT_TRUE(manager.GetEntitiesByType("never filed").empty());

    tree->AddEntityType("car");
    // After tree gains the type, it is returned after car, in the order the entities were added.
    EXPECT_EQ(manager.GetEntitiesByType("car"), (std::list<Entity*>{car, tree}));
    tree->RemoveEntityType("car");
    EXPECT_EQ(manager.GetEntitiesByType("car"), (std::list<Entity*>{car}));

    // Queries with the empty name address every entity; without volumes the query circle tests positions.
    tree->SetPosition(Vector2(500.0f, 0.0f));
    // tree sits 500 away, so only car and plain lie within 10 of the origin. The same query with
    // the last argument true finds nothing while no entity has a volume.
    EXPECT_EQ(manager.GetEntitiesWithin(Vector2(0.0f, 0.0f), 10.0f, "", false), (std::list<Entity*>{car, plain}));
    EXPECT_TRUE(manager.GetEntitiesWithin(Vector2(0.0f, 0.0f), 10.0f, "", true).empty());
    car->AddBoundingBox(10.0f, 10.0f, Vector2(0.0f, 0.0f));
    EXPECT_EQ(manager.GetEntitiesAt(Vector2(1.0f, 1.0f), "", true), (std::list<Entity*>{car}));
    EXPECT_EQ(manager.GetEntitiesWithin(Vector2(6.0f, 0.0f), 4.0f, 4.0f, "car", true), (std::list<Entity*>{car}));

    // Only car still carries the type after tree removed it. Removing by the empty type then
    // empties the manager.
    manager.RemoveEntities("car");
    EXPECT_EQ(manager.GetAllEntities(), (std::list<Entity*>{plain, tree}));
    manager.RemoveEntities("");
    EXPECT_TRUE(manager.GetAllEntities().empty());
}

TEST_F(EntityManagerTest, UpdatePassDefersRemovalToo)
{
    auto* a = new ProbeEntity("a");
    manager.AddEntity(a);
    // An update that removes its own entity must not free it while the list is being walked.
    class SelfRemover : public Entity
    {
    public:
        SelfRemover(EntityManager& manager) : Entity("remover"), mManager(manager) {}
        // Removes itself from inside the update walk. The test expects this to leave only a, with
        // the list walk finishing first.
        void OnUpdate(float) override { mManager.RemoveEntity(this); }

    private:
        EntityManager& mManager;
    };
    manager.AddEntity(new SelfRemover(manager));
    manager.Update(0.01f);
    EXPECT_EQ(manager.GetAllEntities(), (std::list<Entity*>{a}));
}
} // namespace

// An owned entity removed at the end of a pass takes a member entity out with it in its OnRemove (the settings
// screen and its back button): the end-of-pass removals run immediately, so the member is gone from the manager
// before the owner, and the member with it, is deleted.
class EntityWithMember : public ProbeEntity
{
public:
    EntityWithMember() : ProbeEntity("owner"), member("member") {}
    // The member is added by reference, so the manager never deletes it. It lives inside the owner
    // and goes away when the owner does.
    void OnAdd() override { GetEntityManager()->AddEntity(member); }
    // Runs while the owner itself is being removed, so the member's removal is requested during
    // the end-of-pass removals.
    void OnRemove() override { GetEntityManager()->RemoveEntity(&member); }

    ProbeEntity member;
};

TEST_F(EntityManagerTest, AMemberTakenOutInOnRemoveLeavesBeforeItsOwnerIsDeleted)
{
    // Covers both ways out during a pass: removing only the owner, and clearing the whole manager.
    for (bool removeAll : {false, true})
    {
        auto* owner = new EntityWithMember();
        manager.AddEntity(owner);
        // Two entities, because the owner's OnAdd also added its member.
        ASSERT_EQ(manager.GetAllEntities().size(), 2u);
        // owner is captured by value because it is a new local on each turn of the loop. removeAll
        // is captured by reference and is read during the Simulate call of that same turn.
        owner->onSimulate = [&, owner]
        {
            if (removeAll)
            {
                manager.ClearEntities();
            }
            else
            {
                manager.RemoveEntity(owner);
            }
        };
        manager.Simulate();
        EXPECT_TRUE(manager.GetAllEntities().empty()) << "remove all: " << removeAll;
        EXPECT_TRUE(manager.GetGraphics().empty());
    }
}
