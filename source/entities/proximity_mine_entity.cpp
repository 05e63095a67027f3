/*
 * Runs a mine as three states: idle, armed (mFuse running) and exploded. On each simulate step an
 * idle mine looks up the car and arms once the car is within kArmingDistance. An armed mine counts
 * its fuse down, beeps when the remaining time crosses kBeepTime, and explodes when the fuse runs
 * out. Explode spawns an explosion entity, hides and disables the mine, shakes the camera and lets
 * the car take damage within kDamageRadius. OnReset returns the mine to idle at its trigger's
 * place.
 */
#include "entities/proximity_mine_entity.hpp"

#include "entities/explosion_entity.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_lookup.hpp"
#include "renderer/camera_shaker.hpp"
#include "renderer/racecar_audio.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "physics/physical_trigger.hpp"

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

ProximityMineEntity::ProximityMineEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : TriggerTrackObjectEntity("ProximityMineEntity", transform, centerOfMassOffset)
{
}

void ProximityMineEntity::OnSimulate()
{
    TriggerTrackObjectEntity::OnSimulate();
    // Sounds are placed at the graphic's position.
    const Vector3 mine = mGraphic.GetObjectToWorldTransform().GetPosition();
    if (!mFuse.IsZero())
    {
        // The copy from before the step makes the beep play on exactly one step. With kFuse 2000
        // and kBeepTime 1000, that is the step that takes the remaining time from 1000 or more to
        // below 1000.
        const GameTimer before = mFuse;
        if (mFuse.DecrementStep())
        {
            Explode();
        }
        if (mFuse.GetRemainingTime() < kBeepTime && before.GetRemainingTime() >= kBeepTime)
        {
            RacecarAudio::PlayOneOff("proximity_mine_beep", mine);
        }
        // While the fuse runs, the distance is not checked again, so the car driving away does not
        // stop the mine.
        return;
    }
    // An exploded mine has a zero fuse and would otherwise be re-armed by the distance check.
    if (mExploded)
    {
        return;
    }
    const RacecarLookupMessages messages{"Expected a single RacecarEntity",
                                         "Expected the entity to be a RacecarEntity."};
    RacecarEntity* racecar = FindRacecar(*this, __FILE__, __LINE__, messages);
    if (racecar == nullptr)
    {
        return;
    }
    const Vector3 offset = racecar->GetObjectToWorldTransform().GetPosition() - mine;
    // Squared lengths avoid a square root: 8 m compares against 64.
    if (offset.MagnitudeSquared() < kArmingDistance * kArmingDistance)
    {
        mFuse = GameTimer(kFuse);
        RacecarAudio::PlayOneOff("proximity_mine_activate", mine);
    }
}

void ProximityMineEntity::Explode()
{
    if (mExploded)
    {
        return;
    }
    const Vector3 position = GetObjectToWorldTransform().GetPosition();
    if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
    {
        manager->AddEntity(new ExplosionEntity(position, kExplosionProximityMine));
    }
    mGraphic.SetVisible(false);
    SetCollidable(false);
    mExploded = true;
    theCameraShaker.ShakeCamera(CameraShaker::kMedium, -1.0f);
    if (RacecarEntity* racecar = FindRacecar(*this, __FILE__, __LINE__))
    {
        // false means one life at most; the car itself checks whether it lies within the radius.
        racecar->ExplosionAt(position, kDamageRadius, false);
    }
}

void ProximityMineEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    TriggerTrackObjectEntity::OnCollide(other);
    // The mExploded check keeps a hidden mine from being set off again by a late contact.
    if (!mExploded && other.IsEntityOfType("RacecarEntity"))
    {
        Explode();
    }
}

void ProximityMineEntity::OnReset()
{
    TriggerTrackObjectEntity::OnReset();
    mFuse = GameTimer::Zero();
    mExploded = false;
    mGraphic.SetVisible(true);
    SetCollidable(true);
    if (mTrigger)
    {
        // The mine goes back to its trigger's place less the centre-of-mass offset, and the
        // graphic is placed with it.
        const Matrix4 placement =
            MapleGrove::Math::CreateTranslation(-mCenterOfMassOffset) * mTrigger->GetObjectToWorldTransform();
        SetObjectToWorldTransform(placement);
        mGraphic.SetObjectToWorldTransform(placement);
    }
}
