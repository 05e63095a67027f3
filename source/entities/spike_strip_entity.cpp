/*
 * Drives a spike strip trigger. A timed strip starts with its spikes drawn and collidable, but its
 * first reset hides them. After that, each time its switch timer runs out it toggles the spikes'
 * visibility and collidability together and plays a sound. An untimed strip never draws the spikes
 * and stays collidable. OnUpdate keeps both graphics on the trigger's placement, shifted back by
 * the centre-of-mass offset.
 */
#include "entities/spike_strip_entity.hpp"

#include "renderer/racecar_audio.hpp"

#include "physics/physical_trigger.hpp"

using MapleGrove::Game::GameTimer;
using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Used only until the first reset, after which OnReset restarts the timer with kSwitchTime.
constexpr unsigned int kFirstSwitchBeforeReset = 1000;
} // namespace

SpikeStripEntity::SpikeStripEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset, bool timed)
    : TriggerTrackObjectEntity("SpikeStripEntity", transform, centerOfMassOffset), mTimed(timed),
      mSwitchTimer(kFirstSwitchBeforeReset)
{
    SetObjectToWorldTransform(transform);
    if (mTimed)
    {
        mSpikes.SetMesh(kSpikesMesh);
        mSpikes.SetObjectToWorldTransform(transform);
        // A timed strip starts harmless.
        SetCollidable(false);
    }
    else
    {
        mSpikes.SetVisible(false);
        SetCollidable(true);
    }
}

void SpikeStripEntity::OnReset()
{
    TriggerTrackObjectEntity::OnReset();
    if (mTimed)
    {
        mSpikes.SetVisible(false);
        SetCollidable(false);
        mSwitchTimer = GameTimer(kSwitchTime);
    }
}

void SpikeStripEntity::OnSimulate()
{
    TriggerTrackObjectEntity::OnSimulate();
    // Untimed strips never switch, and a timer already at zero is not stepped.
    if (!mTimed || mSwitchTimer.IsZero() || !mSwitchTimer.DecrementStep())
    {
        return;
    }
    // Raising and lowering alternate, and visibility is the state.
    const bool raising = !mSpikes.IsVisible();
    RacecarAudio::PlayOneOff(raising ? "spike_activate" : "spike_deactivate",
                             GetObjectToWorldTransform().GetPosition());
    mSpikes.SetVisible(raising);
    SetCollidable(raising);
    mSwitchTimer = GameTimer(kSwitchTime);
}

void SpikeStripEntity::OnUpdate(float deltaTime)
{
    TriggerTrackObjectEntity::OnUpdate(deltaTime);
    if (mTrigger)
    {
        // The trigger sits at the centre of mass, so translating by the negative offset brings the
        // graphics back to the object's origin.
        const Matrix4 placement = CreateTranslation(-mCenterOfMassOffset) * mTrigger->GetObjectToWorldTransform();
        mGraphic.SetObjectToWorldTransform(placement);
        mSpikes.SetObjectToWorldTransform(placement);
    }
}
