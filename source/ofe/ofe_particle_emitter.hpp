#pragma once
// A source of particles, owned by game code: it copies its definition from a loaded sheet, and once started it
// bursts its spawn count of particles every spawn interval until its life runs out, handing each new particle to
// the particle manager. The owner writes the transform (the launch position in its translation, particles
// launched along its negative local z axis) before each update.

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_particle_manager.hpp"

#include <string>

namespace OrchidForge
{
class ParticleEmitter
{
public:
    // Idle until started; a sheet or emitter not loaded is reported and leaves an emitter that never emits.
    ParticleEmitter(std::string const& sheetName, std::string const& emitterName);

    // Takes the definition again (a reloaded sheet takes effect) and restarts life and spawn timer.
    void StartEmitter();
    void StopEmitter() { mRemainingLife = 0; }
    bool IsEmitting() const { return mRemainingLife != 0; }

    // The step in which the life runs out spawns nothing; a life of 60000 ms never runs down. Frames shorter
    // than 0.00001 s change nothing.
    void Update(float deltaTime);
    ofeImplementation::Particle CreateEmittedParticle() const;

    MapleGrove::uint32 GetRemainingLife() const { return mRemainingLife; }
    MapleGrove::uint32 GetSpawnTimer() const { return mSpawnTimer; }
    EmitterDefinition const& GetDefinition() const { return mDefinition; }

    MapleGrove::Math::Matrix4 mObjectToWorld;
    // Added to every spawned particle's velocity.
    MapleGrove::Math::Vector3 mBaseVelocity;

private:
    MapleGrove::uint32 mRemainingLife = 0;
    MapleGrove::uint32 mSpawnTimer = 0;
    std::string mSheetName;
    std::string mEmitterName;
    EmitterDefinition mDefinition;
};
} // namespace OrchidForge
