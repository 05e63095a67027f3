/*
 * Builds the camera's world-to-view matrix from its position, forward and up vectors, using free
 * helpers for normalising, cross products and laying out a basis as a rotation. LookAt only
 * changes the stored vectors. ComputeView derives the basis again on every call, and ApplyView
 * stores the result and publishes it.
 */
#include "ofe/ofe_camera.hpp"

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_matrix_functions.hpp"

namespace OrchidForge
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kTinyLength = 0.00001f;
} // namespace

Vector3 NormalizedOrZero(Vector3 const& vector)
{
    const float length = vector.Magnitude();
    // Lengths of 0.00001 or less give the zero vector, not a huge one from dividing by almost
    // nothing.
    return length > kTinyLength ? vector * (1.0f / length) : Vector3(0.0f, 0.0f, 0.0f);
}

Vector3 Cross(Vector3 const& a, Vector3 const& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Matrix4 ViewRotation(Vector3 const& right, Vector3 const& up, Vector3 const& backward)
{
    return Matrix4(right.x, up.x, backward.x, 0.0f, right.y, up.y, backward.y, 0.0f, right.z, up.z, backward.z, 0.0f,
                   0.0f, 0.0f, 0.0f, 1.0f);
}

Camera::Camera() : mPosition(0.0f, 0.0f, 0.0f), mForward(0.0f, 0.0f, -1.0f), mUp(0.0f, 1.0f, 0.0f) {}

void Camera::LookAt(Vector3 const& target)
{
    const Vector3 forward = target - mPosition;
    // Normalising would turn a very short forward into zero, so such a forward is kept as it is.
    mForward = forward.Magnitude() > kTinyLength ? NormalizedOrZero(forward) : forward;
}

void Camera::LookAt(Vector3 const& target, Vector3 const& position, Vector3 const& up)
{
    mUp = up;
    mPosition = position;
    LookAt(target);
}

Matrix4 Camera::ComputeView() const
{
    const Vector3 f = NormalizedOrZero(mForward);
    // Example: the default forward (0,0,-1) and up (0,1,0) give s = (1,0,0) and u = (0,1,0), so
    // the rotation is the identity. An up parallel to forward makes s and u zero.
    const Vector3 s = NormalizedOrZero(Cross(f, mUp));
    const Vector3 u = Cross(s, f);
    const Matrix4 rotation = ViewRotation(s, u, mMirror ? f : -f);
    const Matrix4 translation = MapleGrove::Math::CreateTranslation(-mPosition);
    // With the row vectors the engine's math uses, points are first moved relative to the camera
    // and then rotated.
    const Matrix4 view = translation * rotation;
    if (!mMirror)
    {
        return view;
    }
    Matrix4 mirror;
    // Negating element 10 flips the z axis; together with f taking the place of -f above, this
    // gives the view of the mirrored world.
    mirror[10] = -1.0f;
    return mirror * view;
}

void Camera::ApplyView()
{
    mWorldToView = ComputeView();
    SetWorldToView(mWorldToView);
    if (mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        mgImplementation::Renderer::ClearErrors("ofeCamera");
    }
}
} // namespace OrchidForge
