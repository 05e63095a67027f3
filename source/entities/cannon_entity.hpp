#pragma once
// A cannon beside the track: the first time in an attempt that the car is within 25 m in front of it (inside a
// 35° cone about its z axis, less than 2 m above or below it), it fires one heavy ball along that axis.

#include "entities/track_object_entity.hpp"

class RacecarEntity;

class CannonEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr float kRange = 25.0f;
    static constexpr float kHeightTolerance = 2.0f;
    static constexpr float kBallSpeed = 5.0f;
    // cos 35°.
    static const float kFireConeCosine;

    CannonEntity(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset);

    // Fires when the car is in range (all three tests strict).
    void OnSimulate() override;

    // The one car of the cannon's manager, or null (reported).
    RacecarEntity* GetRacecar() const;
    // Once per attempt: the ball leaves 1 m in front of the muzzle at 5 m/s.
    void FireCannon();
    bool HasFired() const { return mFired; }

protected:
    void OnReset() override;

private:
    bool mFired = false;
};
