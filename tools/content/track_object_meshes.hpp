#pragma once
// The obstacle and prop meshes of "data/track_objects/" and how each is meant to be defined in the track object
// list: every mesh stands on its origin (y = 0 is the road) unless said otherwise, so a body or trigger of the
// given shape and full size lines up with the drawing when its "offset_com" is the given offset.
// Shapes read as the track objects read them: box sizes are full extents; for "sphere", "cylinder" and "cone"
// size.x is the radius and size.y the height.

#include "maple_grove/math/mg_vector.hpp"

#include <vector>

namespace Content
{
struct TrackObjectMesh
{
    const char* file;
    // The factory type drawn with this mesh; empty for plain props.
    const char* type;
    const char* shape;
    MapleGrove::Math::Vector3 size;
    MapleGrove::Math::Vector3 centerOfMass;
    // An event of the audio table, or empty.
    const char* contactEvent;
};

// Every placeable object. The cannon ball, the rocket and the timed spikes are made by their obstacles and are
// not in this list (see TrackObjectPartMeshes).
std::vector<TrackObjectMesh> const& TrackObjectMeshes();

// Meshes the obstacles load by name: "cannon_ball.msh", "rocket.msh", "spike_bar_spikes.msh".
std::vector<const char*> const& TrackObjectPartMeshes();
} // namespace Content
