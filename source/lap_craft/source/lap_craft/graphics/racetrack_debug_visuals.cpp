// The track drawn as permanent debug lines: each edge across, and the left side, right side and racing line
// from the edge before it.

#include "lap_craft/racetrack.hpp"

#include "ofe/ofe_visualization.hpp"

namespace LapCraft
{
namespace
{
constexpr unsigned int kEdgeColour = 0xFF000000;
constexpr unsigned int kLeftSideColour = 0xFF0000FF;
constexpr unsigned int kRightSideColour = 0xFF00FF00;
constexpr unsigned int kRacingLineColour = 0xFFFF0000;
} // namespace

void Racetrack::CreateDebugVisuals(OrchidForge::Visualization& visualization) const
{
    visualization.ClearPermanentVisuals();
    for (size_t index = 0; index < mEdges.size(); ++index)
    {
        // The first edge joins the last on both kinds of track.
        SegmentEdge const& edge = mEdges[index];
        SegmentEdge const& previous = mEdges[index == 0 ? mEdges.size() - 1 : index - 1];
        visualization.PermanentLine(edge.left, edge.right, kEdgeColour);
        visualization.PermanentLine(previous.left, edge.left, kLeftSideColour);
        visualization.PermanentLine(previous.right, edge.right, kRightSideColour);
        visualization.PermanentLine(previous.racingLine, edge.racingLine, kRacingLineColour);
    }
}
} // namespace LapCraft
