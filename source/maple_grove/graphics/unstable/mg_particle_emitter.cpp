/*
 * Counts down an emitter's life and spawn timer on each update and, when the timer runs out,
 * builds particles from its copy of an emitter definition and gives them to theParticleManager.
 * The copy is taken at construction and again by StartEmitter, so a sheet reload reaches an
 * emitter only when it is started again. A remaining life of 0 means stopped, and OnUpdate then
 * returns without spawning.
 */
#include "maple_grove/graphics/unstable/mg_particle_emitter.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_random.hpp"

#include <cmath>

namespace MapleGrove::Graphics::Unstable
{
namespace
{
using MapleGrove::Math::RandomFloat;
using MapleGrove::Math::RandomInt;

// Frame times shorter than this leave the emitter untouched.
constexpr float kSmallestDeltaTime = 0.00001f;

uint32 RandomMilliseconds(uint32 minimum, uint32 maximum)
{
    // Sheets hold at most 60000 ms, so both fit an int.
    return static_cast<uint32>(RandomInt(static_cast<int>(minimum), static_cast<int>(maximum)));
}
} // namespace

// mRemainingLife starts at 0, so the emitter spawns nothing until StartEmitter.
ParticleEmitter::ParticleEmitter(std::string const& sheetName, std::string const& emitterName)
    : mSheetName(sheetName), mEmitterName(emitterName),
      mDefinition(theParticleManager.GetEmitterDefinition(sheetName, emitterName))
{
}

void ParticleEmitter::CopyDefinition()
{
    mDefinition = theParticleManager.GetEmitterDefinition(mSheetName, mEmitterName);
}

// Setting the timer to the full rate delays the first batch: with a rate of 100 ms and 16 ms
// frames it comes on the seventh update.
void ParticleEmitter::StartEmitter()
{
    CopyDefinition();
    mRemainingLife = mDefinition.mLifeTime;
    mSpawnTimer = mDefinition.mSpawnRate;
}

void ParticleEmitter::StopEmitter()
{
    mRemainingLife = 0;
}

void ParticleEmitter::OnUpdate(float deltaTime)
{
    // Written as a negated comparison so that a NaN frame time is refused as well.
    if (!(deltaTime >= kSmallestDeltaTime))
    {
        return;
    }
    const uint32 step = mgImplementation::MillisecondsOf(deltaTime);
    // The frame that uses up the last of the life spawns nothing; a stopped emitter (life 0)
    // always returns here.
    if (mRemainingLife <= step)
    {
        mRemainingLife = 0;
        return;
    }
    // A life at or above kEndlessLifeTime is never run down, so only the timer and StopEmitter end
    // it.
    if (mRemainingLife < ParticleManager::kEndlessLifeTime)
    {
        mRemainingLife -= step;
    }
    // Saturating subtraction. At most one batch spawns per update, even when a long frame covers
    // several spawn rates; a spawn rate of 0 spawns a batch on every update.
    mSpawnTimer = mSpawnTimer > step ? mSpawnTimer - step : 0;
    // An emitter without particle definitions (the fallback of a missing sheet) has nothing to spawn.
    if (mSpawnTimer == 0 && !mDefinition.mParticles.empty())
    {
        for (uint32 spawned = 0; spawned < mDefinition.mSpawnCount; ++spawned)
        {
            theParticleManager.ManageParticle(CreateEmittedParticle());
        }
        mSpawnTimer = mDefinition.mSpawnRate;
    }
}

// An emitter on the fallback definition has no particles; it reports an error and returns a
// particle with life 0.
mgImplementation::Particle ParticleEmitter::CreateEmittedParticle()
{
    mgImplementation::Particle particle;
    if (mDefinition.mParticles.empty())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: Emitter \"%s\" of particle sheet \"%s\" has no "
                                              "particle definitions to spawn from.",
                                              mEmitterName.c_str(), mSheetName.c_str());
        particle.mRemainingLife = 0;
        return particle;
    }
    const size_t count = mDefinition.mParticles.size();
    // The modulo keeps the index inside the list whatever RandomInt returns; with three
    // definitions the draw is 0..2.
    ParticleDefinition const& definition =
        count == 1 ? mDefinition.mParticles.front()
                   : mDefinition.mParticles[static_cast<size_t>(RandomInt(0, static_cast<int>(count) - 1)) % count];

    const float angleOffset = RandomFloat(definition.mMinimumLaunchAngle, definition.mMaximumLaunchAngle);
    const float speed = RandomFloat(definition.mMinimumSpeed, definition.mMaximumSpeed);
    particle.mAcceleration.x = RandomFloat(definition.mMinimumAcceleration.x, definition.mMaximumAcceleration.x);
    particle.mAcceleration.y = RandomFloat(definition.mMinimumAcceleration.y, definition.mMaximumAcceleration.y);
    particle.mDrag = RandomFloat(definition.mMinimumDrag, definition.mMaximumDrag);
    particle.mFadeOutTime = RandomMilliseconds(definition.mMinimumFadeOut, definition.mMaximumFadeOut);
    particle.mRemainingLife = RandomMilliseconds(definition.mMinimumLifeTime, definition.mMaximumLifeTime);
    particle.mScale = RandomFloat(definition.mMinimumScale, definition.mMaximumScale);

    // Angle 0 leaves up the screen (towards smaller y), 90 towards larger x.
    const float theta = (GetRotation() + angleOffset) * 3.1415927f / 180.0f;
    particle.mPosition = GetPosition();
    particle.mVelocity = MapleGrove::Math::Vector2(std::sin(theta) * speed, -std::cos(theta) * speed);
    particle.mFrame = definition.mFrame;
    particle.mColor = definition.mColor;
    particle.mUsesGlobalAcceleration = definition.mUsesGlobalAcceleration;
    return particle;
}
} // namespace MapleGrove::Graphics::Unstable
