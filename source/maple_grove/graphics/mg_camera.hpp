#pragma once
// Where the 2D view looks. Each graphic draws at its own position minus the camera's (with shake), the camera's
// part multiplied by that graphic's camera factor, so factors below 1 give parallax. It also keeps a rotation
// that the game scene applies to the whole scene, and a timed shake that jitters the position.
// One camera is active at a time; with none set a default camera at rest is used.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace MapleGrove::Graphics
{
class Camera
{
public:
    enum IntensityLevel : int32
    {
        kNone = 0,
        kLight = 1,
        kMedium = 2,
        kHeavy = 3,
    };

    Camera();
    virtual ~Camera();

    // Advances the shake: a fresh random offset while the timer is not negative, none afterwards.
    void Update(float deltaTime);
    // Starts a shake of the level's strength; seconds above 0 replace the level's own time. Level 0 stops.
    void ShakeCamera(IntensityLevel const& level, float seconds);

    void SetPosition(MapleGrove::Math::Vector2 const& position) { mPosition = position; }
    MapleGrove::Math::Vector2 const& GetPosition() const { return mPosition; }
    MapleGrove::Math::Vector2 GetPositionWithShake() const;
    // Stored only: graphics do not turn by it themselves, the game scene does.
    void SetRotation(float degrees) { mRotation = degrees; }
    float GetRotation() const { return mRotation; }

private:
    MapleGrove::Math::Vector2 mPosition;
    MapleGrove::Math::Vector2 mShakeOffset;
    float mRotation;
    float mShakeIntensity;
    float mShakeTimer;
};

// Makes the camera active without taking it over. An owned camera it replaces is deleted.
void SetActiveCamera(Camera& camera);
// Makes the camera active and takes it over (deleted when replaced); null leaves no active camera.
void SetActiveCamera(Camera* camera);
// The active camera, or the default camera at rest when there is none.
Camera& GetActiveCamera();
} // namespace MapleGrove::Graphics

namespace mgImplementation
{
extern MapleGrove::Graphics::Camera* mgiActiveCamera;
extern bool mgiIsCameraManaged;
extern MapleGrove::Graphics::Camera mgiDefaultCamera;
} // namespace mgImplementation
