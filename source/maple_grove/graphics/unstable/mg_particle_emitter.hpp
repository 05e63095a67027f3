#pragma once
// A graphic that spawns 2D particles from a named emitter of a loaded particle sheet and hands them to the
// particle manager. It draws nothing itself; it is placed and updated like any other graphic.
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"

#include <string>

namespace MapleGrove::Graphics::Unstable
{
class ParticleEmitter : public Graphic
{
public:
    // Copies the named emitter definition; idle (spawning nothing) until started.
    ParticleEmitter(std::string const& sheetName, std::string const& emitterName);

    // Fetches the definition again (picking up reloads); the first spawn comes one spawn rate later.
    void StartEmitter();
    void StopEmitter();
    bool IsRunning() const { return mRemainingLife != 0; }

    // Runs down the life and spawns whenever the spawn timer reaches 0. A frame time below 0.00001 s changes
    // nothing.
    void OnUpdate(float deltaTime) override;
    void OnRender() const override {}

    // A particle drawn from the definition's ranges at the emitter's own position and rotation.
    mgImplementation::Particle CreateEmittedParticle();

private:
    void CopyDefinition();

    uint32 mRemainingLife = 0;
    uint32 mSpawnTimer = 0;
    std::string mSheetName;
    std::string mEmitterName;
    EmitterDefinition mDefinition;
};
} // namespace MapleGrove::Graphics::Unstable
