/*
 * Checks how the entity manager orders its passes and hooks. It runs collision pairs in list
 * order, defers removals asked for during a pass until the pass ends, and deletes only entities
 * added by pointer. The tests also cover the type index, refused adds and spatial queries.
 * LoggingEntity writes "name.hook" lines to a shared log, and the fixture clears it before each
 * test. Entities added by reference live on the test's stack, so the manager is cleared before
 * they go.
 */
#include "arena_form/game_entity_manager.hpp"

#include "hook_log.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

using ArenaForm::BoundingVolume;
using ArenaForm::Game::Entity;
using ArenaForm::Game::EntityManager;
using HookLog::LoggingEntity;
using MapleGrove::Math::Vector3;
using Strings = std::vector<std::string>;

namespace
{
class GameEntityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { HookLog::Log().clear(); }
    // Tests that borrow entities from their own stack clear the manager before those go.
    void TearDown() override { manager.ClearEntities(); }

    // Returns the shared log that every LoggingEntity appends to.
    Strings const& Log() const { return HookLog::Log(); }
    // The hooks named with the given suffix, in order (".collide-", ".delete", ...).
    Strings Only(std::string const& part) const
    {
        // Keeps the matching entries in log order, so ordering checks still hold on the filtered
        // list.
        Strings found;
        for (std::string const& entry : Log())
        {
            if (entry.find(part) != std::string::npos)
            {
                found.push_back(entry);
            }
        }
        return found;
    }

    EntityManager manager;
};

LoggingEntity* Collidable(std::string const& name, Vector3 const& at = Vector3())
{
    // Allocated on the heap and added by pointer, so the manager owns and deletes it. Unit spheres
    // at the same point overlap each other.
    auto* entity = new LoggingEntity(name);
    entity->AddBoundingSphere(1.0f, at);
    return entity;
}

std::list<Entity*> Entities(std::initializer_list<Entity*> entities)
{
    return std::list<Entity*>(entities);
}

// The non-collidable ghost and the entity at x = 50 take no part. Each remaining pair is visited
// once in list order, and both of its members are told, first one then the other.
TEST_F(GameEntityManagerTest, PairCallsFollowTheListOrderOncePerPair)
{
    manager.AddEntity(Collidable("A"));
    LoggingEntity* ghost = Collidable("G");
    ghost->SetCollidable(false);
    manager.AddEntity(ghost);
    manager.AddEntity(Collidable("B"));
    manager.AddEntity(Collidable("C"));
    manager.AddEntity(Collidable("far", Vector3(50.0f, 0.0f, 0.0f)));
    manager.Simulate();
    EXPECT_EQ(Only(".collide-"),
              (Strings{"A.collide-B", "B.collide-A", "A.collide-C", "C.collide-A", "B.collide-C", "C.collide-B"}));
}

TEST_F(GameEntityManagerTest, OwnedEntityRemovedDuringTheStepIsDeletedAfterThePairTest)
{
    LoggingEntity* doomed = Collidable("D");
    // Both entities remove themselves from inside their simulate hook, so the removal is asked for
    // in the middle of the pass.
    doomed->onSimulate = [this, doomed] { manager.RemoveEntity(doomed); };
    LoggingEntity borrowed("K");
    borrowed.AddBoundingSphere(1.0f, Vector3());
    borrowed.onSimulate = [this, &borrowed] { manager.RemoveEntity(&borrowed); };
    manager.AddEntity(doomed);
    manager.AddEntity(borrowed);
    manager.AddEntity(Collidable("L"));
    HookLog::Log().clear();
    manager.Simulate();
    const Strings beforeRemoval{"D.simulate",  "K.simulate",  "L.simulate",  "D.collide-K", "K.collide-D",
                                "D.collide-L", "L.collide-D", "K.collide-L", "L.collide-K"};
    // Nine entries from the pass, then one remove for each entity and one delete for the owned
    // one.
    ASSERT_EQ(Log().size(), beforeRemoval.size() + 3);
    // Removal waits until after the pair test, so both still collide in the step that removes
    // them.
    EXPECT_EQ(Strings(Log().begin(), Log().begin() + 9), beforeRemoval) << "both still collide in their last step";
    // The marked set is taken in pointer order, which differs between runs.
    Strings removals(Log().begin() + 9, Log().end());
    const Strings ownedFirst{"D.remove", "D.delete", "K.remove"};
    const Strings borrowedFirst{"K.remove", "D.remove", "D.delete"};
    EXPECT_TRUE(removals == ownedFirst || removals == borrowedFirst) << "the borrowed one is not deleted";
    EXPECT_EQ(manager.GetAllEntities().size(), 1u);
    EXPECT_EQ(borrowed.GetEntityManager(), nullptr);
}

TEST_F(GameEntityManagerTest, RemovalDuringTheUpdatePassWaitsForItsEnd)
{
    auto* first = new LoggingEntity("first");
    auto* second = new LoggingEntity("second");
    manager.AddEntity(first);
    manager.AddEntity(second);
    HookLog::Log().clear();
    // Asks for the same removal twice from inside the update pass, to check that marks are not
    // duplicated.
    struct Remover : LoggingEntity
    {
        Remover(EntityManager& manager, Entity* victim) : LoggingEntity("remover"), mManager(manager), mVictim(victim)
        {
        }
        void OnUpdate(float deltaTime) override
        {
            LoggingEntity::OnUpdate(deltaTime);
            mManager.RemoveEntity(mVictim);
            mManager.RemoveEntity(mVictim);
        }
        EntityManager& mManager;
        Entity* mVictim;
    };
    manager.AddEntity(new Remover(manager, first));
    // The second clear drops the add entry for the remover, so the log holds the update pass
    // alone.
    HookLog::Log().clear();
    manager.Update(0.01f);
    // The removal runs after every entity has updated, and the victim is removed and deleted once.
    EXPECT_EQ(Log(), (Strings{"first.update", "second.update", "remover.update", "first.remove", "first.delete"}))
        << "removed once although asked twice";
}

TEST_F(GameEntityManagerTest, EntityAddedDuringTheStepIsSimulatedInIt)
{
    auto* spawner = new LoggingEntity("spawner");
    spawner->onSimulate = [this, spawner]
    {
        spawner->onSimulate = nullptr;
        manager.AddEntity(new LoggingEntity("spawned"));
    };
    manager.AddEntity(spawner);
    HookLog::Log().clear();
    manager.Simulate();
    // An entity added during the pass gets its add hook at once and is simulated later in the same
    // pass.
    EXPECT_EQ(Log(), (Strings{"spawner.simulate", "spawned.add", "spawned.simulate"}));
}

TEST_F(GameEntityManagerTest, RemovalOutsideAPassIsImmediate)
{
    auto* owned = new LoggingEntity("owned");
    manager.AddEntity(owned);
    EXPECT_EQ(owned->GetEntityManager(), &manager);
    manager.RemoveEntity(owned);
    // The log still holds the add, since the fixture cleared it before the entity was added.
    // Outside a pass the remove and delete follow at once.
    EXPECT_EQ(Log(), (Strings{"owned.add", "owned.remove", "owned.delete"}));
    EXPECT_TRUE(manager.GetAllEntities().empty());
}

TEST_F(GameEntityManagerTest, RemovingByType)
{
    struct Case
    {
        const char* name;
        std::string type;
        Strings removed;
    };
    // An empty type means every entity, unlike GetEntitiesByType, where the empty name is looked
    // up literally.
    const Case cases[] = {
        {"empty type removes every entity", "", {"a.remove", "b.remove", "c.remove"}},
        {"a type nobody carries removes none", "Nobody", {}},
        {"a type removes its carriers only", "Mine", {"a.remove", "c.remove"}},
    };
    for (const Case& c : cases)
    {
        LoggingEntity a("a", "Mine");
        LoggingEntity b("b", "Theirs");
        // Named c3 because c is already the case.
        LoggingEntity c3("c", "Mine");
        manager.AddEntity(a);
        manager.AddEntity(b);
        manager.AddEntity(c3);
        HookLog::Log().clear();
        manager.RemoveEntities(c.type);
        Strings removed = Only(".remove");
        // Sorted so the check does not depend on the order removals are made in.
        std::sort(removed.begin(), removed.end());
        EXPECT_EQ(removed, c.removed) << c.name;
        // The entities are borrowed from this loop iteration, so they must leave the manager
        // before the iteration ends.
        manager.ClearEntities();
        EXPECT_TRUE(manager.GetAllEntities().empty()) << c.name;
    }
}

TEST_F(GameEntityManagerTest, TypeIndexFollowsTheEntities)
{
    LoggingEntity car("car", "RacecarEntity");
    LoggingEntity mine("mine", "ProximityMine");
    LoggingEntity late("late", "Crate");
    manager.AddEntity(car);
    manager.AddEntity(mine);
    manager.AddEntity(late);
    EXPECT_EQ(manager.GetEntitiesByType("RacecarEntity"), Entities({&car}));
    EXPECT_TRUE(manager.GetEntitiesByType("").empty()) << "the empty name is looked up like any other";
    EXPECT_TRUE(manager.GetEntitiesByType("Unknown").empty());

    // The index follows type changes made after the entity was added, appending each new filing at
    // the end of the list.
    late.AddEntityType("RacecarEntity");
    EXPECT_EQ(manager.GetEntitiesByType("RacecarEntity"), Entities({&car, &late})) << "filed at the end";
    car.RemoveEntityType("RacecarEntity");
    car.AddEntityType("RacecarEntity");
    EXPECT_EQ(manager.GetEntitiesByType("RacecarEntity"), Entities({&late, &car})) << "in the order filed";
    late.RemoveEntityType("RacecarEntity");
    EXPECT_EQ(manager.GetEntitiesByType("RacecarEntity"), Entities({&car}));

    // Removing an entity also takes it out of the type index. GetAllEntities keeps the order in
    // which entities were added.
    manager.RemoveEntity(&car);
    EXPECT_TRUE(manager.GetEntitiesByType("RacecarEntity").empty());
    EXPECT_EQ(manager.GetAllEntities(), Entities({&mine, &late}));
    manager.ClearEntities();
}

TEST_F(GameEntityManagerTest, BadAddsAreReportedAndRefused)
{
    TestSupport::ErrorRecorder errors;
    LoggingEntity entity("e");
    EntityManager other;
    manager.AddEntity(entity);
    // An entity already managed is refused by another manager and by its own alike. Each refusal
    // reports the same message.
    other.AddEntity(entity);
    manager.AddEntity(entity);
    manager.AddEntity(static_cast<Entity*>(nullptr));
    EXPECT_EQ(errors.messages,
              (Strings{"mgExternalError: Cannot add this entity to an entity manager, it is already being managed.",
                       "mgExternalError: Cannot add this entity to an entity manager, it is already being managed.",
                       "mgExternalError: Invalid entity was added to EntityManager..."}));
    // The refused adds leave the entity in the manager it first joined.
    EXPECT_EQ(entity.GetEntityManager(), &manager);
    EXPECT_TRUE(other.GetAllEntities().empty());
    EXPECT_EQ(manager.GetAllEntities().size(), 1u);
    manager.ClearEntities();
}

TEST_F(GameEntityManagerTest, RemovingAnEntityTwiceOrOneNotHeldDoesNothing)
{
    auto* owned = new LoggingEntity("owned");
    LoggingEntity stranger("stranger");
    EntityManager other;
    other.AddEntity(stranger);
    manager.AddEntity(owned);
    manager.RemoveEntity(owned);
    HookLog::Log().clear();
    // Neither a second removal nor one of an entity held elsewhere runs any hook.
    manager.RemoveEntity(owned);
    manager.RemoveEntity(&stranger);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(stranger.GetEntityManager(), &other) << "another manager's entity stays filed there";
    other.ClearEntities();
}

// ClearEntities during the pass marks both entities. The first one's OnRemove then asks to remove
// the other, and the test expects each entity to be removed and deleted exactly once.
TEST_F(GameEntityManagerTest, AnOnRemoveThatRemovesAMarkedEntityRemovesItOnce)
{
    auto* first = new LoggingEntity("first");
    auto* second = new LoggingEntity("second");
    // Whichever goes first takes the other with it at once.
    first->onRemove = [this, second] { manager.RemoveEntity(second); };
    second->onRemove = [this, first] { manager.RemoveEntity(first); };
    manager.AddEntity(first);
    manager.AddEntity(second);
    first->onSimulate = [this] { manager.ClearEntities(); };
    HookLog::Log().clear();
    manager.Simulate();
    EXPECT_EQ(Only(".remove").size(), 2u);
    EXPECT_EQ(Only(".delete").size(), 2u);
    EXPECT_TRUE(manager.GetAllEntities().empty());
}

TEST_F(GameEntityManagerTest, PassesSkipInactiveEntitiesAndDrawVisibleOnes)
{
    auto* sleeper = new LoggingEntity("sleeper");
    auto* hidden = new LoggingEntity("hidden");
    sleeper->SetActive(false);
    hidden->SetVisible(false);
    manager.AddEntity(sleeper);
    manager.AddEntity(hidden);
    HookLog::Log().clear();
    manager.Simulate();
    manager.Update(0.01f);
    manager.Render();
    // Inactive entities skip the simulate and update passes but are still rendered. Invisible ones
    // take part in both passes but are not rendered.
    EXPECT_EQ(Log(), (Strings{"hidden.simulate", "hidden.update", "sleeper.render"}));
}

TEST_F(GameEntityManagerTest, SpatialQueries)
{
    // near is a unit sphere at the origin. far is a 2 m "Crate" box spanning x 9 to 11. flagOff is
    // not collidable, and noVolume has no bounding volume.
    auto* near = Collidable("near");
    auto* far = new LoggingEntity("far", "Crate");
    far->AddBoundingBox(2.0f, 2.0f, 2.0f, Vector3(10.0f, 0.0f, 0.0f));
    auto* flagOff = Collidable("flagOff");
    flagOff->SetCollidable(false);
    auto* noVolume = new LoggingEntity("noVolume");
    manager.AddEntity(near);
    manager.AddEntity(far);
    manager.AddEntity(flagOff);
    manager.AddEntity(noVolume);

    EXPECT_EQ(manager.GetEntitiesAt(Vector3(0.5f, 0.0f, 0.0f), "", false), Entities({near}))
        << "an entity without the flag never passes";
    EXPECT_EQ(manager.GetEntitiesAt(Vector3(0.5f, 0.0f, 0.0f), "Crate", true), Entities({}));
    // A query sphere of radius 5 at x = 5 reaches from x = 0 to 10. It overlaps both near's sphere
    // (up to x = 1) and far's box (from x = 9).
    EXPECT_EQ(manager.GetEntitiesWithin(Vector3(5.0f, 0.0f, 0.0f), 5.0f, "", true), Entities({near, far}));
    EXPECT_EQ(manager.GetEntitiesWithin(Vector3(5.0f, 0.0f, 0.0f), 5.0f, "Crate", true), Entities({far}));
    // The query box spans x 4 to 10, so it meets far's box but not near.
    EXPECT_EQ(manager.GetEntitiesWithin(Vector3(7.0f, 0.0f, 0.0f), 6.0f, 1.0f, 1.0f, "", false), Entities({far}));
    BoundingVolume volume(1.0f, 1.0f, 1.0f);
    // The unit box at (9, 1, 1) spans 8.5 to 9.5 on x and 0.5 to 1.5 on y and z. It overlaps far's
    // box corner.
    volume.SetCenter(Vector3(9.0f, 1.0f, 1.0f));
    EXPECT_EQ(manager.GetEntitiesWithin(volume, "", true), Entities({far}));
    EXPECT_EQ(manager.GetEntitiesWithin(volume, "Unknown", false), Entities({}));
}

TEST_F(GameEntityManagerTest, DestroyedManagerDeletesWhatItOwnsAndForgetsWhatItBorrows)
{
    LoggingEntity borrowed("borrowed");
    {
        EntityManager shortLived;
        shortLived.AddEntity(new LoggingEntity("owned"));
        shortLived.AddEntity(borrowed);
        HookLog::Log().clear();
    }
    // Destroying the manager deletes the owned entity without calling OnRemove on either entity.
    EXPECT_EQ(Log(), (Strings{"owned.delete"})) << "no OnRemove from a destructor";
    EXPECT_EQ(borrowed.GetEntityManager(), nullptr);
    manager.AddEntity(borrowed);
    // The borrowed entity's manager link was cleared, so another manager accepts it without error.
    EXPECT_EQ(borrowed.GetEntityManager(), &manager) << "free to join another manager";
    manager.ClearEntities();
}
} // namespace
