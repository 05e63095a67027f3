#pragma once
// Glue between the framework's math types and Bullet's.
//
// A Matrix4 stores its columns one after the other, so elements 12 to 14 hold the translation; a Bullet transform
// keeps a basis by rows and a separate origin. Basis row r, column c lives in element 4c + r of the matrix.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include "physics/triangle_mesh_shape.hpp"

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <memory>

namespace ofeImplementation
{
class MeshImplementation;
} // namespace ofeImplementation

namespace Physics
{
MapleGrove::Math::Matrix4 FromBullet(btTransform const& transform);
// Elements 3, 7, 11 and 15 are ignored.
btTransform ToBullet(MapleGrove::Math::Matrix4 const& matrix);
MapleGrove::Math::Vector3 FromBullet(btVector3 const& vector);
btVector3 ToBullet(MapleGrove::Math::Vector3 const& vector);

// A Bullet triangle-mesh shape (bounding-volume tree, quantized, built at once) over copies of the positions and
// triangles of a mesh the engine has loaded. The copies live in the returned object, so the shape owns all that
// Bullet reads and goes with it; a mesh without triangles gives a shape that touches nothing.
std::unique_ptr<TriangleMeshShape> BulletTriangleMeshFromOfeMesh(ofeImplementation::MeshImplementation const& mesh);

// 0xAARRGGBB from components in 0..1, each truncated after scaling by 255; nothing is clamped.
MapleGrove::uint32 ToColorARGB(btVector3 const& color, float alpha);
} // namespace Physics
