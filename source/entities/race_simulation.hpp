#pragma once
// The race's core without a window: the physics world, the entity manager and the car, stepped the way the race
// scene steps them, so that the race runs the same in the game and in tests. The race scene owns one and adds
// its track, ghost, camera and display around it; tests and benchmarks use it alone.
//
// One fixed step: the entities' simulate pass (in which the car runs its driving model), the physics world's
// step with its contact reports, and the car taking its body's transform. Particles and graphics move in the
// update pass, once per frame; a headless loop runs both.

#include "entities/race_scene_access.hpp"
#include "physics/bullet_physical_world.hpp"

#include "arena_form/game_entity_manager.hpp"

#include <memory>

class RacecarEntity;

namespace LapCraft
{
class RacecarControllerInterface;
} // namespace LapCraft

class RaceSimulation : public RaceSceneInterface
{
public:
    RaceSimulation();
    // Closes an open race.
    ~RaceSimulation() override;

    // Creates the physics world and a new car in it, added to the entity manager. The track and obstacles are
    // the caller's to add. An open race is closed first. A controller given goes to the car body before the car
    // is built on it.
    void Open(std::unique_ptr<LapCraft::RacecarControllerInterface> controller = nullptr);
    // Removes every entity (the car last), then destroys the world.
    void Close();
    bool IsOpen() const { return mRacecar != nullptr; }

    void Step();
    void Update(float deltaTime);

    Physics::PhysicalWorldInterface& GetPhysicalWorld() override { return mWorld; }
    RacecarEntity& GetRacecar() override;
    ArenaForm::Game::EntityManager& GetEntityManager() override { return mEntityManager; }
    ArenaForm::Game::EntityManager const& GetEntityManager() const { return mEntityManager; }
    Physics::BulletPhysicalWorld& GetBulletWorld() { return mWorld; }

private:
    Physics::BulletPhysicalWorld mWorld;
    ArenaForm::Game::EntityManager mEntityManager;
    std::unique_ptr<RacecarEntity> mRacecar;
};
