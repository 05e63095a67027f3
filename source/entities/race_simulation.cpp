#include "entities/race_simulation.hpp"

#include "entities/racecar_entity.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <stdexcept>

RaceSimulation::RaceSimulation() = default;

RaceSimulation::~RaceSimulation()
{
    Close();
}

void RaceSimulation::Open(std::unique_ptr<LapCraft::RacecarControllerInterface> controller)
{
    Close();
    mWorld.CreateWorld(Physics::WorldInitializer());
    if (controller)
    {
        mWorld.GetRacecar(0).SetController(controller);
    }
    mRacecar = std::make_unique<RacecarEntity>(mWorld, mWorld.GetRacecar(0));
    mEntityManager.AddEntity(*mRacecar);
}

void RaceSimulation::Close()
{
    // Debris and obstacles take their bodies out of the world, so they go while it still exists.
    mEntityManager.ClearEntities();
    mRacecar.reset();
    if (mWorld.IsWorldValid())
    {
        mWorld.DestroyWorld();
    }
}

void RaceSimulation::Step()
{
    mEntityManager.Simulate();
    mWorld.Simulate();
    if (mRacecar)
    {
        mRacecar->MakeTransformMatchPhysics();
    }
}

void RaceSimulation::Update(float deltaTime)
{
    mEntityManager.Update(deltaTime);
}

RacecarEntity& RaceSimulation::GetRacecar()
{
    if (!mRacecar)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Racecar access is invalid.");
        // A handler that returns (a tool, a test) must not be handed a reference to nothing.
        throw std::logic_error("Racecar access is invalid.");
    }
    return *mRacecar;
}
