#pragma once
// The dark trails a car's tyres (or oil) leave on the ground: points along the path, each carrying the trail's
// width and the unit vector across it, turned into flat quad strips and drawn as one mesh that is rebuilt only
// after the points changed. Consecutive points of a strip are joined; a point marked as a start begins a new
// strip, so separate slides never join.
//
// Appending keeps at most 1,000 points, dropping the oldest, which bounds memory and the cost of a rebuild. The
// mesh is made from data without GL work while no graphics context exists, so trails can be laid headless.

#include "maple_grove/math/mg_vector.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <cstddef>
#include <list>
#include <vector>

namespace ofeImplementation
{
class MeshImplementation;
} // namespace ofeImplementation

namespace LapCraft::Graphics
{
struct SkidmarkPoint
{
    MapleGrove::Math::Vector3 position;
    MapleGrove::Math::Vector3 direction;
    MapleGrove::Math::Vector3 normal;
    // direction x normal, normalised; zero when that product has no length.
    MapleGrove::Math::Vector3 side;
    float width = 0.0f;
    bool isStart = false;
};

class SkidmarkGraphic
{
public:
    static constexpr std::size_t kMaximumPoints = 1000;
    // Every vertex of a trail: opaque dark grey.
    static constexpr MapleGrove::uint32 kTrailColor = 0xFF404040;

    explicit SkidmarkGraphic(float width);
    virtual ~SkidmarkGraphic();
    SkidmarkGraphic(SkidmarkGraphic const&) = delete;
    SkidmarkGraphic& operator=(SkidmarkGraphic const&) = delete;

    // Begins a strip with two points: one a width ahead along the direction, then the position itself.
    void StartSkidmark(MapleGrove::Math::Vector3 const& position, MapleGrove::Math::Vector3 const& direction,
                       MapleGrove::Math::Vector3 const& normal);
    // Extends the current strip (starts one when there are fewer than two points). While the strip's last
    // segment is shorter than twice the width and the direction turns by less than about 18 degrees, the newest
    // point moves instead of a new one being added.
    void AddSkidmark(MapleGrove::Math::Vector3 const& position, MapleGrove::Math::Vector3 const& direction,
                     MapleGrove::Math::Vector3 const& normal);
    // The next rebuild leaves no mesh.
    void Clear();
    void ClearMesh() const;

    // Rebuilds when the points changed, then draws with the engine's visualization program, without depth
    // writes and pulled towards the viewer so that the trail never fights with the ground.
    void Render() const;
    void UpdateMesh() const;

    // Hiding is not supported: false is reported.
    void SetVisible(bool visible);
    bool IsVisible() const { return true; }

    // The width of points written from now on.
    float GetWidth() const { return mWidth; }
    void SetWidth(float width) { mWidth = width; }
    std::list<SkidmarkPoint> const& GetPoints() const { return mPoints; }
    // The mesh of the last rebuild, or null.
    ofeImplementation::MeshImplementation const* GetMesh() const { return mMesh; }

private:
    SkidmarkPoint MakePoint(MapleGrove::Math::Vector3 const& position, MapleGrove::Math::Vector3 const& direction,
                            MapleGrove::Math::Vector3 const& normal, bool isStart) const;

    mutable ofeImplementation::MeshImplementation* mMesh = nullptr;
    mutable std::vector<OrchidForge::MeshVertex> mVertices;
    mutable std::vector<MapleGrove::uint32> mIndices;
    std::list<SkidmarkPoint> mPoints;
    float mWidth;
    mutable bool mIsMeshDirty = false;
};
} // namespace LapCraft::Graphics
