#pragma once
// A Bullet triangle-mesh shape over its own copy of a mesh collider, for the static mesh body, the mesh trigger
// and the world's terrain. Bullet reads the triangles through pointers into the copy, so the copy lives exactly as
// long as the shape.
//
// Colliders are outside input: a triangle with an index past the vertices, or a vertex that is not finite, would
// make Bullet read outside the copy or build a broken tree. Such triangles are reported and left out; a collider
// left without triangles gets an empty shape that touches nothing.

#include "core/mesh_collider.hpp"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

namespace Physics
{
class TriangleMeshShape
{
public:
    explicit TriangleMeshShape(Core::MeshCollider const& collider);
    TriangleMeshShape(TriangleMeshShape const&) = delete;
    TriangleMeshShape& operator=(TriangleMeshShape const&) = delete;

    // A btBvhTriangleMeshShape, or a btEmptyShape when no triangle was usable.
    btCollisionShape& GetShape() { return *mShape; }
    size_t GetTriangleCount() const { return mIndices.size() / 3; }

private:
    // Declared in the order of dependence, so the shape goes first and the copy last.
    std::vector<float> mPositions;
    std::vector<int> mIndices;
    std::unique_ptr<btTriangleIndexVertexArray> mTriangles;
    std::unique_ptr<btCollisionShape> mShape;
};
} // namespace Physics
