/*
 * Turns a stream of tyre positions into a flat ribbon drawn over the road. Points gather in
 * mPoints: a short, straight slide moves the newest point, and the oldest is dropped past
 * kMaximumPoints. Each change only marks the mesh dirty, and Render rebuilds the whole mesh from
 * the points when it is. A point flagged as a start begins a new strip, so separate skids are not
 * joined by a quad.
 */
#include "lap_craft/graphics/skidmark_graphic.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "ofe/implementation/ofe_mesh_implementation.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <GL/glew.h>

using MapleGrove::Math::Vector3;
using ofeImplementation::MeshImplementation;

namespace
{
constexpr float kTolerance = 0.00001f;
// Cosine of about 18 degrees: a sharper turn always adds a point.
constexpr float kMergeAlignment = 0.95f;
// Positions, normals, texture coordinates and colours are all given.
constexpr MapleGrove::uint8 kVertexFormat = 15;

// Zero when the direction runs along the normal, which makes that point's two vertices coincide.
Vector3 SideOf(Vector3 const& direction, Vector3 const& normal)
{
    const Vector3 side = direction ^ normal;
    const float length = side.Magnitude();
    return length > kTolerance ? side / length : Vector3();
}
} // namespace

namespace LapCraft::Graphics
{
SkidmarkGraphic::SkidmarkGraphic(float width) : mWidth(width) {}

SkidmarkGraphic::~SkidmarkGraphic()
{
    ClearMesh();
}

SkidmarkPoint SkidmarkGraphic::MakePoint(Vector3 const& position, Vector3 const& direction, Vector3 const& normal,
                                         bool isStart) const
{
    SkidmarkPoint point;
    point.position = position;
    point.direction = direction;
    point.normal = normal;
    point.side = SideOf(direction, normal);
    point.width = mWidth;
    point.isStart = isStart;
    return point;
}

void SkidmarkGraphic::StartSkidmark(Vector3 const& position, Vector3 const& direction, Vector3 const& normal)
{
    // Two points one width apart along the direction begin a strip, so a single call already draws
    // a quad; only the first point carries the start flag.
    mPoints.push_back(MakePoint(position + direction * mWidth, direction, normal, true));
    mPoints.push_back(MakePoint(position, direction, normal, false));
    mIsMeshDirty = true;
}

void SkidmarkGraphic::AddSkidmark(Vector3 const& position, Vector3 const& direction, Vector3 const& normal)
{
    if (mPoints.size() < 2)
    {
        StartSkidmark(position, direction, normal);
        return;
    }
    SkidmarkPoint& last = mPoints.back();
    // The point before the newest: a straight stretch grows its last segment to twice the width before a new
    // point is needed, so a long slide costs few points.
    const SkidmarkPoint& reference = *std::prev(mPoints.end(), 2);
    const float reach = 2.0f * mWidth;
    // Example: a width of 0.3 gives a reach of 0.6. If the last point lies 0.4 past the one before
    // and the turn is under about 18 degrees, the last point moves to the new position instead of
    // a point being added.
    if (reach * reach > (last.position - reference.position).MagnitudeSquared() &&
        direction * last.direction > kMergeAlignment)
    {
        const bool isStart = last.isStart;
        last = MakePoint(position, direction, normal, isStart);
        mIsMeshDirty = true;
        return;
    }
    mPoints.push_back(MakePoint(position, direction, normal, false));
    mIsMeshDirty = true;
    if (mPoints.size() > kMaximumPoints)
    {
        // The strip the dropped point began still draws, because UpdateMesh starts its first strip
        // at vertex 0 whatever the flag.
        mPoints.pop_front();
    }
}

void SkidmarkGraphic::Clear()
{
    mPoints.clear();
    mIsMeshDirty = true;
}

void SkidmarkGraphic::ClearMesh() const
{
    MeshImplementation::DestroyMesh(mMesh);
    mMesh = nullptr;
}

void SkidmarkGraphic::UpdateMesh() const
{
    if (!mIsMeshDirty)
    {
        return;
    }
    // Cleared first: with fewer than two points the old mesh is destroyed and none replaces it, so
    // Render draws nothing.
    mIsMeshDirty = false;
    ClearMesh();
    if (mPoints.size() < 2)
    {
        return;
    }

    mVertices.clear();
    mIndices.clear();
    OrchidForge::MeshVertex vertex;
    // Every vertex takes the first point's normal and the same colour; only the positions change
    // per point.
    vertex.normal = mPoints.front().normal;
    vertex.color = ofeImplementation::ColorARGBToVertexColor(kTrailColor);
    size_t stripStart = 0;
    for (const SkidmarkPoint& point : mPoints)
    {
        const Vector3 halfWidth = point.side * (point.width * 0.5f);
        vertex.position = point.position + halfWidth;
        mVertices.push_back(vertex);
        vertex.position = point.position - halfWidth;
        mVertices.push_back(vertex);

        const MapleGrove::uint32 n = static_cast<MapleGrove::uint32>(mVertices.size());
        if (point.isStart)
        {
            // A start point's pair opens a new strip, so no quad links it to the point before.
            stripStart = n - 2;
        }
        // Example: the second point of a strip makes n = 4 with stripStart = 0, giving triangles
        // 0, 1, 3 and 0, 3, 2.
        if (n - stripStart >= 4)
        {
            // The quad between this point's pair and the previous point's pair.
            mIndices.insert(mIndices.end(), {n - 4, n - 3, n - 1, n - 4, n - 1, n - 2});
        }
    }
    mMesh = MeshImplementation::CreateMeshFromData(mVertices, mIndices, kVertexFormat);
}

void SkidmarkGraphic::Render() const
{
    UpdateMesh();
    if (mMesh == nullptr)
    {
        return;
    }
    // With depth writes off and the polygon offset pulling the ribbon slightly nearer, it shows on
    // the road it lies on without flickering against it; the state is put back after the draw.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -0.1f);
    OrchidForge::theShaderManager.PushAndBindShader(ofeShaders::theVisualizationShader);
    mMesh->Render();
    OrchidForge::theShaderManager.PopShader();
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void SkidmarkGraphic::SetVisible(bool visible)
{
    MapleGrove::Core::Error::TriggerErrorIf(!visible, __FILE__, __LINE__, "Error: Not yet implmenented");
}
} // namespace LapCraft::Graphics
