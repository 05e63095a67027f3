#pragma once
// The engine's eye: a position, a forward and an up direction, from which ApplyView builds the usual
// right-handed look-at view (looking down its negative z axis, x right, y up) and hands it to the renderer.
// LookAt only aims; the matrix is built by the next ApplyView. Degenerate directions give zero basis vectors,
// never errors. Copied by plain assignment.

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace OrchidForge
{
class Camera
{
public:
    Camera();

    // Forward becomes target - position, normalised unless it has no length.
    void LookAt(MapleGrove::Math::Vector3 const& target);
    void LookAt(MapleGrove::Math::Vector3 const& target, MapleGrove::Math::Vector3 const& position,
                MapleGrove::Math::Vector3 const& up);
    // Builds the world-to-view matrix, keeps it and makes it the engine's world-to-view.
    void ApplyView();
    // The view ApplyView would build, without touching the renderer.
    MapleGrove::Math::Matrix4 ComputeView() const;

    MapleGrove::Math::Matrix4 const& GetWorldToView() const { return mWorldToView; }

    MapleGrove::Math::Matrix4 mWorldToView;
    MapleGrove::Math::Vector3 mPosition;
    MapleGrove::Math::Vector3 mForward;
    MapleGrove::Math::Vector3 mUp;
    // The view of a world whose z axis is mirrored.
    bool mMirror = false;
};

// The vector divided by its length, or the zero vector when that length is 0.00001 or less.
MapleGrove::Math::Vector3 NormalizedOrZero(MapleGrove::Math::Vector3 const& vector);
MapleGrove::Math::Vector3 Cross(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b);
// The rotation whose view axes are right, up and backward (x, y and z of view space), as rows.
MapleGrove::Math::Matrix4 ViewRotation(MapleGrove::Math::Vector3 const& right, MapleGrove::Math::Vector3 const& up,
                                       MapleGrove::Math::Vector3 const& backward);
} // namespace OrchidForge
