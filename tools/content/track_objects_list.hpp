#pragma once
// The track object list "data/track_objects/track_objects_list.json": every obstacle and prop of
// TrackObjectMeshes with its body or trigger, mass, contact sound and penalty, then the triple tire stack.

#include <string>
#include <vector>

namespace Content
{
class Output;

struct TrackObjectKind
{
    // The name track descriptions use: an obstacle's type, or a prop's mesh file without ".msh".
    std::string name;
    // The object's place in the list.
    int definition = 0;
    // How high above the road its origin goes: the blocker and the cannon are drawn round their centres.
    double lift = 0.0;
};

std::vector<TrackObjectKind> const& TrackObjectKinds();
// The kind by name, or nullptr.
TrackObjectKind const* FindTrackObjectKind(std::string const& name);

void WriteTrackObjectList(Output& output);
} // namespace Content
