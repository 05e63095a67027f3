/*
 * Copies a mesh collider's vertices into a flat float array and its indices into an int array,
 * keeping only whole triangles whose three indices are in range and name finite vertices. It then
 * builds a Bullet BVH triangle mesh over those copies, or an empty shape when no triangle is left.
 * Dropped triangles are counted and reported once through the engine's error call.
 */
#include "physics/triangle_mesh_shape.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <cmath>

namespace
{
// Rejects NaN and both infinities in any of the three components.
bool IsFinite(MapleGrove::Math::Vector3 const& vertex)
{
    return std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z);
}
} // namespace

namespace Physics
{
TriangleMeshShape::TriangleMeshShape(Core::MeshCollider const& collider)
{
    const std::vector<MapleGrove::Math::Vector3>& vertices = collider.mVertices;
    mPositions.reserve(vertices.size() * 3);
    for (const MapleGrove::Math::Vector3& vertex : vertices)
    {
        mPositions.insert(mPositions.end(), {vertex.x, vertex.y, vertex.z});
    }

    // A trailing partial triangle is ignored without being reported: 10 indices give 9, so three
    // triangles are checked.
    const size_t wholeIndices = collider.mIndices.size() - collider.mIndices.size() % 3;
    mIndices.reserve(wholeIndices);
    size_t droppedTriangles = 0;
    for (size_t first = 0; first < wholeIndices; first += 3)
    {
        bool usable = true;
        for (size_t corner = first; corner < first + 3; ++corner)
        {
            const MapleGrove::uint32 index = collider.mIndices[corner];
            usable = usable && index < vertices.size() && IsFinite(vertices[index]);
        }
        if (!usable)
        {
            ++droppedTriangles;
            continue;
        }
        for (size_t corner = first; corner < first + 3; ++corner)
        {
            mIndices.push_back(static_cast<int>(collider.mIndices[corner]));
        }
    }
    MapleGrove::Core::Error::TriggerErrorIf(
        droppedTriangles > 0, __FILE__, __LINE__,
        "Expected every triangle of the collision mesh to name finite vertices; %zu of them were left out.",
        droppedTriangles);

    if (mIndices.empty())
    {
        mShape = std::make_unique<btEmptyShape>();
        return;
    }
    // Strides are three ints per triangle and three floats per vertex. The vertex count covers
    // every copied vertex, including those named only by dropped triangles.
    mTriangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mIndices.size() / 3), mIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), mPositions.data(), static_cast<int>(3 * sizeof(float)));
    mShape = std::make_unique<btBvhTriangleMeshShape>(mTriangles.get(), true, true);
}
} // namespace Physics
