#pragma once
// Follows one car along a Racetrack: its world position and its (across, along) track position, from which
// follow whether it is on the road surface and whether it is inside the far boundaries, plus the last segment
// (and position) at which the track found it validly placed: the next move searches from there, and
// ResetTransponder puts the car back there.
// The track moves it (Racetrack::RestartTransponder, MoveTransponder, ResetTransponder); the members are open
// so that the track and its self-tests can set them directly.

#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace LapCraft
{
class RacetrackTransponder
{
public:
    bool IsValid() const { return mIsValid; }
    // 0 <= across <= 1.
    bool IsOnTrack() const;
    // Within the far-left and far-right boundaries.
    bool IsInBoundaries() const;

    MapleGrove::Math::Vector3 const& GetWorldPosition() const { return mWorldPosition; }
    MapleGrove::Math::Vector2 const& GetTrackPosition() const { return mTrackPosition; }
    // The whole part of along; 0 while along is negative (a transponder never placed).
    size_t GetSegmentIndex() const;

    size_t const& GetLastValidSegmentIndex() const { return mLastValidSegment; }
    void SetLastValidSegmentIndex(size_t const& segment) { mLastValidSegment = segment; }

    // The position last given to the track.
    MapleGrove::Math::Vector3 mWorldPosition;
    // (across, along).
    MapleGrove::Math::Vector2 mTrackPosition{-1.0f, -1.0f};
    // Across measured between the far-left (0) and far-right (1) boundaries.
    float mBoundaryPosition = 0.5f;
    MapleGrove::Math::Vector3 mLastValidPosition;
    size_t mLastValidSegment = 0;
    // The track position belongs to a segment that contains the car.
    bool mIsValid = false;
};
} // namespace LapCraft
