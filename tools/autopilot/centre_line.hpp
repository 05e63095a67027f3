#pragma once
// The centre line of a track, for a scripted driver to follow: points in driving order, about a metre apart,
// each with the radius of the curve it lies on.

#include "maple_grove/math/mg_vector.hpp"

#include <vector>

class RacetrackEntity;

struct CentreLinePoint
{
    MapleGrove::Math::Vector3 position;
    // Metres; 0 where the road runs straight.
    float radius = 0.0f;
};

// The centre line of a built track: for each placed segment, in file order, a curve from the joint the road
// enters by to the one it leaves by, through the middles of the joints' left and right edge points and along the
// road's heading there (a circular arc where the heading turns), sampled every spacing metres (more than 0). A segment
// that lies reversed or mirrored is followed the way the road runs; gaps between segments (jumps) are crossed in a
// straight line.
std::vector<CentreLinePoint> CentreLineOfTrack(RacetrackEntity const& track, float spacing = 1.0f);
