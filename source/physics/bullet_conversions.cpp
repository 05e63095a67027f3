/*
 * Converts transforms and vectors between the framework's math types and Bullet's, packs a Bullet
 * colour into a 32-bit ARGB value, and wraps a loaded mesh in a Bullet triangle-mesh shape.
 */
#include "physics/bullet_conversions.hpp"

#include "core/mesh_collider.hpp"

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace Physics
{
Matrix4 FromBullet(btTransform const& transform)
{
    const btMatrix3x3& basis = transform.getBasis();
    const btVector3& origin = transform.getOrigin();
    Matrix4 matrix;
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            // Transposes into column storage: basis row 1, column 2 lands in element 4·2 + 1 = 9.
            matrix[4 * column + row] = basis[row][column];
        }
        // Clears the last element of each of the first three columns, so that with element 15 set
        // to 1 below the matrix is affine.
        matrix[4 * column + 3] = 0.0f;
    }
    matrix.SetPosition(origin.x(), origin.y(), origin.z());
    matrix[15] = 1.0f;
    return matrix;
}

btTransform ToBullet(Matrix4 const& matrix)
{
    // btMatrix3x3 takes its nine values row by row, so elements 0, 4 and 8 become basis row 0.
    const btMatrix3x3 basis(matrix[0], matrix[4], matrix[8], matrix[1], matrix[5], matrix[9], matrix[2], matrix[6],
                            matrix[10]);
    return btTransform(basis, btVector3(matrix[12], matrix[13], matrix[14]));
}

Vector3 FromBullet(btVector3 const& vector)
{
    return Vector3(vector.x(), vector.y(), vector.z());
}

btVector3 ToBullet(Vector3 const& vector)
{
    // The constructor leaves the fourth lane 0.
    return btVector3(vector.x, vector.y, vector.z);
}

MapleGrove::uint32 ToColorARGB(btVector3 const& color, float alpha)
{
    // Scales, then truncates: 0.5 gives 127 and 1.0 gives 255. Each colour channel is masked to
    // its byte; alpha is only shifted.
    const auto channel = [](float value) { return static_cast<MapleGrove::uint32>(static_cast<int>(value * 255.0f)); };
    return (channel(alpha) << 24) | ((channel(color.x()) << 16) & 0xFF0000) | ((channel(color.y()) << 8) & 0xFF00) |
           (channel(color.z()) & 0xFF);
}

std::unique_ptr<TriangleMeshShape> BulletTriangleMeshFromOfeMesh(ofeImplementation::MeshImplementation const& mesh)
{
    return std::make_unique<TriangleMeshShape>(Core::MeshCollider(mesh));
}
} // namespace Physics
