#pragma once
// How race-world objects reach the race they run in. Track objects, projectiles and the rocket indicator never
// hold a pointer to the scene: whenever they need the physics world, the car or the race's entity manager they
// ask for the race scene at the moment of use and read it through this interface. The gameplay scene implements
// it and registers itself for the time it is open; tests register a headless race (RaceSimulation).

namespace ArenaForm::Game
{
class EntityManager;
} // namespace ArenaForm::Game

namespace Physics
{
class PhysicalWorldInterface;
} // namespace Physics

class RacecarEntity;

class RaceSceneInterface
{
public:
    RaceSceneInterface() = default;
    virtual ~RaceSceneInterface() = default;
    RaceSceneInterface(RaceSceneInterface const&) = delete;
    RaceSceneInterface& operator=(RaceSceneInterface const&) = delete;

    // Valid while the race is open; obstacles create and register their bodies in it.
    virtual Physics::PhysicalWorldInterface& GetPhysicalWorld() = 0;
    // The player's car; a race without one reports "Racecar access is invalid.".
    virtual RacecarEntity& GetRacecar() = 0;
    // The race's 3D game objects: track, car, obstacles, projectiles, debris and explosions.
    virtual ArenaForm::Game::EntityManager& GetEntityManager() = 0;
};

// The race scene in use, or null (reported) when none is registered.
RaceSceneInterface* GetRaceScene();
// Null unregisters; a scene unregisters itself when it closes.
void SetRaceScene(RaceSceneInterface* scene);
