#pragma once
// A staggered start grid: slot n lies one row spacing further back than slot n - 1, while the columns
// alternate across the track.

#include "maple_grove/math/mg_matrix.hpp"

#include <cstddef>

namespace LapCraft
{
class Racetrack;

class RacetrackGrid
{
public:
    // The grid's origin and orientation: +x across the track, +z backwards from the start line. No columns
    // counts as one column.
    RacetrackGrid(MapleGrove::Math::Matrix4 const& gridTransform, size_t columns, float columnSpacing,
                  float rowSpacing);
    // Centred across a closed circuit just behind its start line, at the last edge. Other tracks are reported
    // and keep the identity.
    RacetrackGrid(Racetrack const& track, size_t columns, float columnSpacing, float rowSpacing);
    virtual ~RacetrackGrid();

    MapleGrove::Math::Matrix4 const& GetGridTransform() const { return mGridTransform; }
    // The grid transform followed by the slot's offset along the grid's own axes.
    MapleGrove::Math::Matrix4 GetTransformOfSlot(size_t slot) const;

private:
    float mColumnSpacing;
    float mRowSpacing;
    size_t mColumns;
    MapleGrove::Math::Matrix4 mGridTransform;
};
} // namespace LapCraft
