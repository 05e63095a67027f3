/*
 * Runs a launcher that adds a RocketEntity to its entity manager. OnSimulate fires whenever the
 * launcher is not marked as fired, then counts the reload timer down while it is fired. When the
 * timer runs out it calls Reset. OnReset shows the loaded rocket again, clears the fired flag and
 * restarts the timer, so the next step fires again.
 */
#include "entities/rocket_launcher_entity.hpp"

#include "entities/racecar_lookup.hpp"
#include "entities/rocket_entity.hpp"
#include "entities/rocket_tilt.hpp"
#include "renderer/racecar_audio.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Height of the loaded rocket above the launcher along its y axis.
constexpr float kMountHeight = 0.5f;
} // namespace

RocketLauncherEntity::RocketLauncherEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : PhysicalTrackObjectEntity("RocketLauncherEntity", transform, centerOfMassOffset), mReloadTimer(kReloadTime)
{
    mLoadedRocket.SetMesh(kRocketMesh);
    mLoadedRocket.SetObjectToWorldTransform(GetRocketTransform());
}

Matrix4 RocketLauncherEntity::GetRocketTransform() const
{
    // Uses the launcher's initial placement, so a rocket always spawns from where the launcher was
    // built.
    return RocketTilt::Up() * MapleGrove::Math::CreateTranslation(0, kMountHeight, 0) * mInitialTransform;
}

RacecarEntity* RocketLauncherEntity::GetRacecar() const
{
    return FindRacecar(*this, __FILE__, __LINE__);
}

void RocketLauncherEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    // No range test, unlike the cannon: only the car's presence is checked.
    GetRacecar();
    if (!mFired)
    {
        FireRocket();
    }
    if (mFired && mReloadTimer.DecrementStep())
    {
        Reset();
    }
}

void RocketLauncherEntity::FireRocket()
{
    if (mFired)
    {
        return;
    }
    MapleGrove::Core::Debug::Log("Rocket Has Fired: BOOOOOOOOOM!\n");
    RacecarAudio::PlayOneOff("contact_explosive_barrel", GetObjectToWorldTransform().GetPosition());
    mFired = true;
    mLoadedRocket.SetVisible(false);
    if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
    {
        manager->AddEntity(new RocketEntity(GetRocketTransform()));
    }
}

void RocketLauncherEntity::OnReset()
{
    PhysicalTrackObjectEntity::OnReset();
    mLoadedRocket.SetVisible(true);
    mFired = false;
    mReloadTimer = GameTimer(kReloadTime);
}
