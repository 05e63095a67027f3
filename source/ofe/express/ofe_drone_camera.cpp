/*
 * Flies the camera from gamepad input, keeping velocity and turn rates in private data. Each
 * Update handles the two toggle buttons, damps and then adds input to velocity and rates, caps the
 * speed, and turns the view. It then moves the position, optionally points the view at the target,
 * and applies the view.
 */
#include "ofe/express/ofe_drone_camera.hpp"

#include "ofe/implementation/ofe_express_camera_math.hpp"

#include <algorithm>

namespace ofeImplementation
{
struct DroneCameraData
{
    MapleGrove::Math::Vector3 target{0.0f, 0.0f, 0.0f};
    MapleGrove::Math::Vector3 velocity{0.0f, 0.0f, 0.0f};
    float yawRate = 0.0f;
    float pitchRate = 0.0f;
    float topSpeed = 250.0f;
    float turnRate = 7.853982f;
    float damping = 0.2f;
    float boostFactor = 5.0f;
    bool targetLock = false;
    // Boost starts on, so the default cap is 250 x 5 = 1250.
    bool boost = true;
};
} // namespace ofeImplementation

namespace OrchidForge::Express
{
using MapleGrove::Math::Vector3;
using ofeImplementation::FlatRight;
using ofeImplementation::SignedSquare;

namespace
{
constexpr float kDeadZone = 0.25f;
} // namespace

DroneCamera::DroneCamera() : mData(std::make_unique<ofeImplementation::DroneCameraData>())
{
    mPosition = Vector3(10.0f, 15.0f, 10.0f);
    LookAt(mData->target);
    ApplyView();
}

DroneCamera::~DroneCamera() = default;

void DroneCamera::SetTarget(Vector3 const& target)
{
    mData->target = target;
}

void DroneCamera::HackerySetOptions(float topSpeed, float turnRate, float damping, float boostFactor)
{
    mData->topSpeed = topSpeed;
    mData->turnRate = turnRate;
    mData->damping = damping;
    mData->boostFactor = boostFactor;
}

Vector3 const& DroneCamera::GetVelocity() const
{
    return mData->velocity;
}

float DroneCamera::GetYawRate() const
{
    return mData->yawRate;
}

bool DroneCamera::IsBoosting() const
{
    return mData->boost;
}

bool DroneCamera::IsTargetLocked() const
{
    return mData->targetLock;
}

void DroneCamera::Update(float deltaTime, GamepadControllerInterface& controller)
{
    ofeImplementation::DroneCameraData& data = *mData;
    auto axis = [&controller](GamepadControllerInterface::ControllerAxis index)
    { return controller.GetAxisValue(index, kDeadZone); };

    if (controller.IsButtonPressed(3))
    {
        // Each press flips the setting once; holding the button does not repeat it.
        data.boost = !data.boost;
    }
    if (controller.IsButtonPressed(2))
    {
        data.targetLock = !data.targetLock;
    }
    const float speed = data.boost ? data.topSpeed * data.boostFactor : data.topSpeed;

    // Once per update whatever the frame time.
    data.velocity = data.velocity - data.velocity * data.damping;
    // With damping 0.2 and no input, a yaw rate of 5 becomes 4, then 3.2; the decay depends on the
    // number of updates, not on time.
    data.yawRate -= data.yawRate * data.damping;
    data.pitchRate -= data.pitchRate * data.damping;

    const Vector3 forward = mForward;
    // Right is normalised, but flatForward is not: looking steeply up or down shortens it and
    // slows forward movement.
    const Vector3 right = NormalizedOrZero(FlatRight(forward));
    const Vector3 flatForward(forward.x, 0.0f, forward.z);
    data.velocity += (right * SignedSquare(axis(0)) + flatForward * SignedSquare(axis(1))) * (speed * deltaTime);
    // Vertical movement comes from the triggers, axis 5 up and axis 4 down, straight into world y.
    data.velocity.y += (axis(5) - axis(4)) * speed * deltaTime;
    const float velocityLength = data.velocity.Magnitude();
    if (velocityLength > speed)
    {
        // Scales the velocity down to the cap: length 1500 against a cap of 1250 is multiplied by
        // 1250/1500.
        data.velocity = data.velocity * (speed / velocityLength);
    }

    // A negative rate is not limited: it settles where damping and input balance.
    data.yawRate = std::min(data.yawRate + SignedSquare(axis(2)) * data.turnRate, data.turnRate);
    // Pitch follows the same rule as yaw, with its input from axis 3.
    data.pitchRate = std::min(data.pitchRate + SignedSquare(axis(3)) * data.turnRate, data.turnRate);

    // The yaw is applied first, then the pitch about the right vector of the view before this
    // turn.
    Vector3 turned = ofeImplementation::TurnRight(forward, data.yawRate * deltaTime);
    turned = ofeImplementation::TurnAbout(turned, right, data.pitchRate * deltaTime);
    turned = NormalizedOrZero(turned);

    // Position moves before the lock is applied, so a locked view aims from the new position.
    mPosition += data.velocity * deltaTime;
    if (data.targetLock)
    {
        turned = NormalizedOrZero(data.target - mPosition);
    }
    mForward = turned;
    ApplyView();
}
} // namespace OrchidForge::Express
