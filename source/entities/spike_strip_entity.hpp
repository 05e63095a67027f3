#pragma once
// A strip of spikes across the track that costs the car a life (in the car's own contact handling) while its
// spikes are out, which is exactly while the strip is collidable: a plain strip always, a timed strip during
// every other 1.5 s, starting down after a reset. With its spikes down a timed strip touches nothing at all.

#include "entities/track_object_entity.hpp"

class SpikeStripEntity : public TriggerTrackObjectEntity
{
public:
    static constexpr unsigned int kSwitchTime = 1500;
    static constexpr char const* kSpikesMesh = "data/track_objects/spike_bar_spikes.msh";

    SpikeStripEntity(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset,
                     bool timed);

    // A timed strip raises or lowers its spikes every 1.5 s.
    void OnSimulate() override;
    // Both graphics follow the trigger.
    void OnUpdate(float deltaTime) override;

    bool IsTimed() const { return mTimed; }
    bool AreSpikesOut() const { return IsCollidable(); }
    OrchidForge::Graphic const& GetSpikes() const { return mSpikes; }
    MapleGrove::Game::GameTimer const& GetSwitchTimer() const { return mSwitchTimer; }

protected:
    void OnReset() override;

private:
    bool mTimed;
    OrchidForge::Graphic mSpikes;
    MapleGrove::Game::GameTimer mSwitchTimer;
};
