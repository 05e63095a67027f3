/*
 * Moves and turns the camera from the gamepad and the keyboard, with optional mouse look. Update
 * measures everything against the view and position at the start of the call: stick and keys pitch
 * and then yaw the view, a reset may replace it, and mouse movement from a stored reference point
 * turns it further. The position then moves along the old view. Mouse look keeps the reference
 * point and may move the pointer back to the screen centre each time.
 */
#include "ofe/express/ofe_flying_camera.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/math/mg_math.hpp"
#include "ofe/implementation/ofe_express_camera_math.hpp"

namespace ofeImplementation
{
struct FlyingCameraData
{
    MapleGrove::Math::Vector2 mouseReference{0.0f, 0.0f};
    float movementSpeed = 50.0f;
    bool jumpMouse = true;
    bool freeLook = false;
};
} // namespace ofeImplementation

namespace OrchidForge::Express
{
using MapleGrove::Math::Clamp;
using MapleGrove::Math::kPi;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
namespace Keys = MapleGrove::Application;

namespace
{
// 100 pixels of mouse movement turn the view 45 degrees.
constexpr float kMouseDegreesPerPixel = 0.45f;

// 1 while held, otherwise 0, so opposite keys held together cancel.
float KeyValue(Keys::Key key)
{
    return MapleGrove::Application::Input::IsKeyDown(key) ? 1.0f : 0.0f;
}

float DegreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}
} // namespace

FlyingCamera::FlyingCamera() : mData(std::make_unique<ofeImplementation::FlyingCameraData>()) {}

FlyingCamera::~FlyingCamera() = default;

void FlyingCamera::SetMovementSpeed(float speed)
{
    mData->movementSpeed = speed;
}

void FlyingCamera::SetFreeLook(bool freeLook)
{
    mData->freeLook = freeLook;
}

void FlyingCamera::SetJumpMouse(bool jumpMouse)
{
    mData->jumpMouse = jumpMouse;
}

void FlyingCamera::JumpMouseTo(Vector2 const& point)
{
    mData->mouseReference = point;
}

void FlyingCamera::Update(float deltaTime, GamepadControllerInterface& controller)
{
    using MapleGrove::Application::Input::IsKeyDown;
    using MapleGrove::Application::Input::IsKeyPressed;
    ofeImplementation::FlyingCameraData& data = *mData;

    const Vector3 view = NormalizedOrZero(mForward);
    const Vector3 start = mPosition;

    // Stick and keys are added and then clamped: a stick at 0.8 with W held gives 1.8, which
    // becomes 1.
    const float move = Clamp(controller.GetAxisValue(1, -1.0f) + KeyValue(Keys::kW) - KeyValue(Keys::kS), -1.0f, 1.0f);
    const float strafe =
        Clamp(controller.GetAxisValue(0, -1.0f) - KeyValue(Keys::kA) + KeyValue(Keys::kD), -1.0f, 1.0f);
    // At 50 units a second and dt = 0.02, full input steps 1 unit.
    const float forwardStep = move * deltaTime * data.movementSpeed;
    const float sideStep = strafe * deltaTime * data.movementSpeed;

    const float lookUp =
        Clamp(controller.GetAxisValue(3, -1.0f) + KeyValue(Keys::kI) - KeyValue(Keys::kK), -1.0f, 1.0f);
    const float turn = Clamp(controller.GetAxisValue(2, -1.0f) - KeyValue(Keys::kJ) + KeyValue(Keys::kL), -1.0f, 1.0f);

    // Pitch about the flat right of the old view; lookUp 1 turns pi x dt, half a turn a second.
    Vector3 turned = NormalizedOrZero(ofeImplementation::TurnAbout(
        view, NormalizedOrZero(ofeImplementation::FlatRight(view)), lookUp * kPi * deltaTime));
    // Turning right by turn x pi x dt.
    turned = NormalizedOrZero(ofeImplementation::TurnRight(turned, turn * kPi * deltaTime));

    // The reset replaces the stick and key turn, but mouse look below still turns the view from
    // +z.
    if ((IsKeyDown(Keys::kAlt) && IsKeyDown(Keys::kR)) || controller.IsButtonPressed(7))
    {
        turned = Vector3(0.0f, 0.0f, 1.0f);
    }

    const bool lookKeyDown = IsKeyDown(Keys::kMouse3) || IsKeyDown(Keys::kSpace);
    if (lookKeyDown || data.freeLook)
    {
        bool resetReference = true;
        // On the update where the look key goes down, only the reference is reset, so the
        // pointer's earlier position causes no jump.
        if (!(IsKeyPressed(Keys::kMouse3) || IsKeyPressed(Keys::kSpace)))
        {
            const Vector2 moved = MapleGrove::Game::Input::GetMousePosition() - data.mouseReference;
            // With no movement the reference stays, and the pointer is not moved.
            if (moved.x == 0.0f && moved.y == 0.0f)
            {
                resetReference = false;
            }
            else
            {
                const Vector3 sideways =
                    ofeImplementation::TurnRight(turned, DegreesToRadians(moved.x * kMouseDegreesPerPixel));
                // The tilt axis for moved.y: for a view along +z, (z, y, -x) gives (1, 0, 0).
                const Vector3 axis = NormalizedOrZero(Vector3(turned.z, turned.y, -turned.x));
                turned = NormalizedOrZero(
                    ofeImplementation::TurnAbout(sideways, axis, DegreesToRadians(moved.y * kMouseDegreesPerPixel)));
            }
        }
        if (resetReference)
        {
            // After a turn, movement is measured from the screen centre again; with jumpMouse off
            // the pointer stays put, but the next delta is still taken from the centre.
            data.mouseReference = MapleGrove::Graphics::ScreenCenter();
            if (data.jumpMouse)
            {
                MapleGrove::Application::Input::SetMousePosition(static_cast<int>(data.mouseReference.x),
                                                                 static_cast<int>(data.mouseReference.y));
            }
        }
    }

    // Moves along the view from before this update, vertical part included, and strafes along its flat
    // (unnormalised) right vector.
    mPosition = start + view * forwardStep + ofeImplementation::FlatRight(view) * sideStep;
    // The new view takes effect only after the move, which used the old one.
    mForward = turned;
    ApplyView();
}
} // namespace OrchidForge::Express
