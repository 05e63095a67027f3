#pragma once
// A block that slides to and fro across the track, 5 m to either side of where it rests, in a sine motion of
// 1 radian per second of race time. Each blocker is turned to a random orientation in quarter turns when the
// track is built, kept through resets; a reset starts its motion again from the rest point.

#include "entities/track_object_entity.hpp"

class MovingBlockerEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr float kAmplitude = 5.0f;
    static constexpr float kPhasePerStep = 0.01f;

    // Turned by RandomRotate() in its own frame; it slides along the placement's x axis as placed (not
    // normalised, so a scaled placement slides further).
    MovingBlockerEntity(MapleGrove::Math::Matrix4 const& transform,
                        MapleGrove::Math::Vector3 const& centerOfMassOffset);

    void OnSimulate() override;

    // Where the body rests at phase 0: the start with the centre-of-mass offset turned by it, as every physical
    // track object resets.
    MapleGrove::Math::Vector3 GetRestPosition() const;
    MapleGrove::Math::Vector3 const& GetAxis() const { return mAxis; }
    float GetPhase() const { return mPhase; }

protected:
    void OnReset() override;

private:
    MapleGrove::Math::Vector3 mAxis;
    float mPhase = 0.0f;
};

// Ry(a) x Rx(b) x Rz(c) with each angle a random quarter turn (0, 90, 180 or 270 degrees), drawn in that order.
MapleGrove::Math::Matrix4 RandomRotate();
