/*
 * Keeps the framework-wide active-camera slot and each camera's shake state. The slot is a pointer
 * plus a flag saying whether the framework owns the camera, and MakeActive is the one place that
 * replaces it and deletes an owned predecessor. A shake is started by ShakeCamera and advanced by
 * Update, which draws a new random offset on each call until the timer drops below zero.
 */
#include "maple_grove/graphics/mg_camera.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_random.hpp"

namespace mgImplementation
{
MapleGrove::Graphics::Camera* mgiActiveCamera = nullptr;
bool mgiIsCameraManaged = false;
MapleGrove::Graphics::Camera mgiDefaultCamera;
} // namespace mgImplementation

namespace
{
// Hands the active slot to camera. Handing over the camera that is already active deletes nothing, or the
// framework would keep a pointer to the camera it had just deleted.
void MakeActive(MapleGrove::Graphics::Camera* camera, bool managed)
{
    using namespace mgImplementation;
    if (camera != nullptr && camera == mgiActiveCamera)
    {
        // Ownership is only ever gained on this path, so a camera handed over as owned stays owned
        // when it is passed again.
        mgiIsCameraManaged = mgiIsCameraManaged || managed;
        return;
    }
    if (mgiIsCameraManaged)
    {
        delete mgiActiveCamera;
    }
    mgiActiveCamera = camera;
    // A null camera leaves nothing owned, so the next call deletes nothing.
    mgiIsCameraManaged = managed && camera != nullptr;
}
} // namespace

namespace MapleGrove::Graphics
{
Camera::Camera() : mRotation(0.0f), mShakeIntensity(0.0f), mShakeTimer(-1.0f) {}

Camera::~Camera() = default;

void Camera::Update(float deltaTime)
{
    // A negative timer means no shake. The offset is cleared here one update after the timer
    // crosses zero, because the update that crosses it still draws an offset.
    if (mShakeTimer < 0.0f)
    {
        mShakeOffset = MapleGrove::Math::Vector2(0.0f, 0.0f);
        return;
    }
    mShakeTimer -= deltaTime;
    const float x = MapleGrove::Math::RandomFloat(-mShakeIntensity, mShakeIntensity);
    const float y = MapleGrove::Math::RandomFloat(-mShakeIntensity, mShakeIntensity);
    mShakeOffset = MapleGrove::Math::Vector2(x, y);
}

void Camera::ShakeCamera(IntensityLevel const& level, float seconds)
{
    float intensity = 0.0f;
    float time = -1.0f;
    switch (level)
    {
    case kNone:
        mShakeIntensity = 0.0f;
        mShakeTimer = -1.0f;
        return;
    case kLight:
        intensity = 2.0f;
        time = 0.2f;
        break;
    case kMedium:
        intensity = 4.0f;
        time = 0.3f;
        break;
    case kHeavy:
        intensity = 8.0f;
        time = 0.4f;
        break;
    default:
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "mgInternalError: Unhandled case fo IntensityLevel");
        return;
    }
    mShakeIntensity = intensity;
    // Example: kMedium with seconds 0 shakes by up to 4 for 0.3 s; with seconds 2 it shakes for 2
    // s.
    mShakeTimer = seconds > 0.0f ? seconds : time;
}

MapleGrove::Math::Vector2 Camera::GetPositionWithShake() const
{
    return mPosition + mShakeOffset;
}

void SetActiveCamera(Camera& camera)
{
    MakeActive(&camera, false);
}

void SetActiveCamera(Camera* camera)
{
    MakeActive(camera, true);
}

Camera& GetActiveCamera()
{
    return mgImplementation::mgiActiveCamera != nullptr ? *mgImplementation::mgiActiveCamera
                                                        : mgImplementation::mgiDefaultCamera;
}
} // namespace MapleGrove::Graphics
