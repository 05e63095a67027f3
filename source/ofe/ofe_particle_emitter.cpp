/*
 * Runs one emitter: StartEmitter copies the named definition from the particle manager and sets
 * the life and spawn countdowns, and Update counts both down in whole milliseconds. When the spawn
 * timer reaches zero, Update builds the definition's spawn count of particles with
 * CreateEmittedParticle, hands each to the manager and rearms the timer. Each particle takes one
 * row of the definition's particle table and draws every ranged value from it, with its position
 * and launch axis read from mObjectToWorld.
 */
#include "ofe/ofe_particle_emitter.hpp"

#include "maple_grove/math/mg_random.hpp"

namespace OrchidForge
{
using MapleGrove::Math::RandomFloat;
using MapleGrove::Math::RandomInt;
using MapleGrove::Math::Vector3;

namespace
{
constexpr MapleGrove::uint32 kEndlessLife = 60000;

float Draw(std::pair<float, float> const& range)
{
    // A range with equal ends returns that end without drawing a random number.
    return range.first == range.second ? range.first : RandomFloat(range.first, range.second);
}

MapleGrove::uint32 Draw(std::pair<MapleGrove::uint32, MapleGrove::uint32> const& range)
{
    return range.first == range.second ? range.first
                                       : static_cast<MapleGrove::uint32>(
                                             RandomInt(static_cast<int>(range.first), static_cast<int>(range.second)));
}
} // namespace

ParticleEmitter::ParticleEmitter(std::string const& sheetName, std::string const& emitterName)
    : mSheetName(sheetName), mEmitterName(emitterName),
      mDefinition(theParticleManager.GetEmitterDefinition(sheetName, emitterName))
{
}

void ParticleEmitter::StartEmitter()
{
    mDefinition = theParticleManager.GetEmitterDefinition(mSheetName, mEmitterName);
    mRemainingLife = mDefinition.mLifeTime;
    mSpawnTimer = mDefinition.mSpawnRate;
}

void ParticleEmitter::Update(float deltaTime)
{
    if (!ofeImplementation::theIsUpdatingParticles || deltaTime < ofeImplementation::kSmallestFrameTime)
    {
        return;
    }
    // Truncated to whole milliseconds: a step of 0.0166 s counts as 16.
    const auto milliseconds = static_cast<MapleGrove::uint32>(deltaTime * 1000.0f);
    // With 10 ms left, a 16 ms step sets life to exactly 0, which is what IsEmitting tests.
    if (mRemainingLife <= milliseconds)
    {
        mRemainingLife = 0;
        return;
    }
    // Any life at or above 60000 is never decremented, so only StopEmitter ends it.
    if (mRemainingLife < kEndlessLife)
    {
        mRemainingLife -= milliseconds;
    }
    // Clamped at zero rather than wrapping the unsigned counter: a 100 ms rate with 16 ms steps
    // goes 84, 68, 52, 36, 20, 4, 0 and bursts on the seventh update.
    mSpawnTimer = mSpawnTimer > milliseconds ? mSpawnTimer - milliseconds : 0;
    // With an empty table the timer stays at zero and every later update returns here.
    if (mSpawnTimer != 0 || mDefinition.mParticles.empty())
    {
        return;
    }
    for (int count = 0; count < mDefinition.mSpawnCount; ++count)
    {
        theParticleManager.ManageParticle(CreateEmittedParticle());
    }
    mSpawnTimer = mDefinition.mSpawnRate;
}

ofeImplementation::Particle ParticleEmitter::CreateEmittedParticle() const
{
    std::vector<ParticleDefinition> const& particles = mDefinition.mParticles;
    // A single row skips the random draw.
    const size_t choice =
        particles.size() == 1 ? 0 : static_cast<size_t>(RandomInt(0, static_cast<int>(particles.size()) - 1));
    ParticleDefinition const& definition = particles[choice];

    ofeImplementation::Particle particle;
    // Elements 8 to 10 are the local z axis and 12 to 14 the translation; subtracting z aims the
    // launch along negative z, the spread offsetting each component.
    const Vector3 localZ(mObjectToWorld[8], mObjectToWorld[9], mObjectToWorld[10]);
    const std::pair<float, float>& spread = definition.mLaunchSpread;
    Vector3 direction = Vector3(Draw(spread), Draw(spread), Draw(spread)) - localZ;
    const float length = direction.Magnitude();
    // A near-zero sum is left unnormalised, so speed then adds almost nothing to the velocity.
    if (length > 0.00001f)
    {
        direction = direction * (1.0f / length);
    }
    particle.mMesh = definition.mMesh;
    particle.mPosition = Vector3(mObjectToWorld[12], mObjectToWorld[13], mObjectToWorld[14]);
    particle.mVelocity = direction * Draw(definition.mSpeed) + mBaseVelocity;
    for (int axis = 0; axis < 3; ++axis)
    {
        particle.mAcceleration[axis] =
            Draw(std::pair<float, float>(definition.mMinimumAcceleration[axis], definition.mMaximumAcceleration[axis]));
    }
    particle.mDrag = Draw(definition.mDrag);
    particle.mFadeIn = Draw(definition.mFadeIn);
    particle.mFadeOut = Draw(definition.mFadeOut);
    // Total and remaining life start equal, so the fade-in age starts at 0.
    particle.mTotalLife = particle.mRemainingLife = Draw(definition.mLifeTime);
    particle.mScale = Draw(definition.mScale);
    particle.mColor = definition.mColor;
    particle.mGlobalAcceleration = definition.mGlobalAcceleration;
    return particle;
}
} // namespace OrchidForge
