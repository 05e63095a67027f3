#pragma once
// The two development tracks of the racing kit's self-tests, in its track JSON format: five arrays of edge
// points ("left_edge", "right_edge", "racing_line", "far_left_edge", "far_right_edge") in driving order, each
// point an object with a "position" of three numbers. Every left point lies to the left of the direction of
// travel. Built from code, so the same source always gives the same files.

#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <string>

namespace DevelopmentTracks
{
// "simple_track_data.json": an end-to-end road of 24 edges winding gently along -z.
MapleGrove::Core::DynamicStructure SimpleTrackData();

// "mgss_track.json": a closed oval, 6 m wide, whose straight at x = 32 runs along +z from z = -70 to z = -20
// in 5 m segments; a right-hand half circle about (12, -20) brings it back down the straight at x = -8. The
// point (31.674, 0.507, -43.132) is on the road, as is (32.117, 0.507, -23.647) four segments later, while
// (32.521, 0.354, -5.791) lies beyond the outer edge of the first bend.
MapleGrove::Core::DynamicStructure MgssTrack();

// Writes both below root as "data/development/unit_test/<name>"; false when a file could not be written.
bool WriteDevelopmentTracks(std::string const& root);
} // namespace DevelopmentTracks
