/*
 * Checks KillBehavior against an entity manager. An entity added by pointer is deleted at the end
 * of the step, and one added by reference is only removed. An entity outside any manager gets an
 * error and survives. Mortal marks a caller's flag in its destructor, so deletion can be seen
 * after the object is gone.
 */
#include "arena_form/behaviors/kill_behavior.hpp"
#include "arena_form/game_entity_manager.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using ArenaForm::Behaviors::KillBehavior;
using ArenaForm::Game::Entity;
using ArenaForm::Game::EntityManager;

namespace
{
class Mortal : public Entity
{
public:
    explicit Mortal(bool* deleted) : Entity("Mortal"), mDeleted(deleted) {}
    // Writes through the pointer, so the flag must outlive every Mortal made with it.
    ~Mortal() override { *mDeleted = true; }
    void OnSimulate() override { ++steps; }
    int steps = 0;

private:
    bool* mDeleted;
};

TEST(KillBehavior, RemovesItsEntityAtTheEndOfTheStep)
{
    EntityManager manager;
    bool deleted = false;
    auto* mortal = new Mortal(&deleted);
    bool neighbourDeleted = false;
    auto* neighbour = new Mortal(&neighbourDeleted);
    manager.AddEntity(mortal);
    manager.AddEntity(neighbour);
    mortal->PushBehavior(new KillBehavior(*mortal));
    manager.Simulate();
    EXPECT_TRUE(deleted) << "the owned entity goes with its behavior";
    EXPECT_FALSE(neighbourDeleted);
    EXPECT_EQ(manager.GetAllEntities().size(), 1u);
    // The neighbour still ran its step, so the kill does not cut the pass short.
    EXPECT_EQ(neighbour->steps, 1);
    // Deletes the neighbour, which the manager owns because it was added by pointer.
    manager.ClearEntities();
}

TEST(KillBehavior, BorrowedEntityIsOnlyRemoved)
{
    EntityManager manager;
    bool deleted = false;
    Mortal mortal(&deleted);
    manager.AddEntity(mortal);
    mortal.PushBehavior(new KillBehavior(mortal));
    manager.Simulate();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(mortal.GetEntityManager(), nullptr);
    EXPECT_EQ(mortal.steps, 1) << "it still ran its own step";
    // The behavior never pops, so a removed entity keeps it on its stack.
    EXPECT_NE(mortal.GetActiveBehavior(), nullptr) << "it never pops";
}

TEST(KillBehavior, AnEntityInNoManagerIsReportedAndStays)
{
    TestSupport::ErrorRecorder errors;
    bool deleted = false;
    Mortal mortal(&deleted);
    mortal.PushBehavior(new KillBehavior(mortal));
    mortal.Simulate();
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"mgExternalError: KillBehavior needs an entity held by an entity manager."});
    EXPECT_FALSE(deleted);
}
} // namespace
