#pragma once
// A rocket launcher beside or across the track: it fires a rocket along its own z axis in the first step after
// the track is built or reset and then every 5 s, whatever the car does. The loaded rocket is drawn on the
// launcher until it leaves.

#include "entities/track_object_entity.hpp"

class RacecarEntity;

class RocketLauncherEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr unsigned int kReloadTime = 5000;
    static constexpr char const* kRocketMesh = "data/track_objects/rocket.msh";

    RocketLauncherEntity(MapleGrove::Math::Matrix4 const& transform,
                         MapleGrove::Math::Vector3 const& centerOfMassOffset);

    // Fires when loaded; reloads 5 s after firing.
    void OnSimulate() override;

    void FireRocket();
    // Where a rocket sits: 0.5 m up the launcher's y axis, its own y axis along the launcher's z axis.
    MapleGrove::Math::Matrix4 GetRocketTransform() const;
    // The one car of the launcher's manager, or null (reported).
    RacecarEntity* GetRacecar() const;

    bool HasFired() const { return mFired; }
    OrchidForge::Graphic const& GetLoadedRocket() const { return mLoadedRocket; }
    MapleGrove::Game::GameTimer const& GetReloadTimer() const { return mReloadTimer; }

protected:
    void OnReset() override;

private:
    OrchidForge::Graphic mLoadedRocket;
    MapleGrove::Game::GameTimer mReloadTimer;
    bool mFired = false;
};
