/*
 * Holds a start grid as one transform, a column count and two spacings. The transform is either
 * given or derived from a closed circuit, aimed back from the line joining its last and first edge
 * centres. GetTransformOfSlot turns a slot number into a placement along the grid's axes.
 */
#include "lap_craft/racetrack_grid.hpp"

#include "lap_craft/racetrack.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace LapCraft
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr size_t kMinimumGridEdges = 3;
} // namespace

// A grid of no columns would divide by zero when placing its slots; one column is the nearest sensible grid.
RacetrackGrid::RacetrackGrid(Matrix4 const& gridTransform, size_t columns, float columnSpacing, float rowSpacing)
    : mColumnSpacing(columnSpacing), mRowSpacing(rowSpacing), mColumns(std::max<size_t>(columns, 1)),
      mGridTransform(gridTransform)
{
}

RacetrackGrid::RacetrackGrid(Racetrack const& track, size_t columns, float columnSpacing, float rowSpacing)
    : RacetrackGrid(Matrix4(), columns, columnSpacing, rowSpacing)
{
    if (track.GetEdgeCount() < kMinimumGridEdges)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Error: There are not enough edges on the racetrack.");
        return;
    }
    if (!track.IsClosedCircuit())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Error: Not Yet Implemented.");
        return;
    }
    const Vector3 lastCenter = track.GetPointOnEdge(track.GetEdgeCount() - 1, Racetrack::kCenter);
    const Vector3 forwards = (track.GetPointOnEdge(0, Racetrack::kCenter) - lastCenter).GetNormalized();
    // A quarter turn of forwards in the ground plane gives the across axis: forwards (0, 0, -1)
    // gives across (1, 0, 0).
    const Vector3 across = Vector3(-forwards.z, 0.0f, forwards.x).GetNormalized();
    mGridTransform.SetBasis(0, across);
    mGridTransform.SetBasis(1, Vector3(0.0f, 1.0f, 0.0f));
    mGridTransform.SetBasis(2, -forwards);
    // Shifting back by half the columns' total width centres them: 3 columns 4 apart shift 4,
    // placing columns at -4, 0 and +4 from the last centre.
    mGridTransform.SetPosition(lastCenter - across * (static_cast<float>(mColumns - 1) * mColumnSpacing * 0.5f));
}

RacetrackGrid::~RacetrackGrid() = default;

Matrix4 RacetrackGrid::GetTransformOfSlot(size_t slot) const
{
    // The column repeats every mColumns slots while the row distance grows with every slot: with 2
    // columns, slot 3 sits one column spacing across and three row spacings back.
    const Vector3 offset = mGridTransform.GetBasis(0) * (static_cast<float>(slot % mColumns) * mColumnSpacing) +
                           mGridTransform.GetBasis(2) * (static_cast<float>(slot) * mRowSpacing);
    return mGridTransform * MapleGrove::Math::CreateTranslation(offset);
}
} // namespace LapCraft
