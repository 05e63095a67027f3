/*
 * Keeps a large water plane under the camera and feeds its shader. The constructor places the
 * plane at height -4, scaled by mPlaneSize. SetCamera moves it under the point where the line of
 * sight meets it, snapped to a grid. OnUpdate advances the time, sends the settings and noise
 * uniforms, and copies the transform to the graphic.
 */
#include "entities/water_entity.hpp"

#include "core/collision.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_camera.hpp"

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kTolerance = 0.00001f;
// The plane faces down so that a downward line of sight runs along its normal, as the intersection requires.
const Vector3 kWaterFacing(0.0f, -1.0f, 0.0f);

// A uniform scale of the plane mesh by size, combined with its position.
Matrix4 PlaneTransform(float size, float x, float y, float z)
{
    return MapleGrove::Math::CreateScale(size, size, size) * MapleGrove::Math::CreateTranslation(x, y, z);
}
} // namespace

WaterEntity::WaterEntity(OrchidForge::ShaderHandle const& waterShader) : Entity(kEntityType), mWaterShader(waterShader)
{
    mGraphic.SetMesh(kMeshFile);
    mGraphic.SetMaterial(kMaterialFile);
    mGraphic.SetShader(mWaterShader);
    SetObjectToWorldTransform(PlaneTransform(mPlaneSize, 0.0f, -4.0f, 0.0f));
    mGraphic.SetObjectToWorldTransform(GetObjectToWorldTransform());
}

void WaterEntity::SetCamera(OrchidForge::Camera const& camera)
{
    // As the facing is straight down, the product is -forward.y, so a camera that looks level or
    // upward leaves the plane where it is.
    if (camera.mForward * kWaterFacing < kTolerance)
    {
        return;
    }
    const Vector3 level = GetObjectToWorldTransform().GetPosition();
    const Vector3 hit = Core::RayToPlaneIntersect(camera.mPosition, camera.mForward, level, kWaterFacing);
    // The grid step is 1/32 of the plane size; with size 64 the step is 2, and a hit at x = 5.3
    // rounds 2.65 to 3 and places the plane at x = 6.
    const float step = mPlaneSize * 0.03125f;
    const float x = std::round(hit.x / step) * step;
    const float z = std::round(hit.z / step) * step;
    // The height goes down as the first water parameter grows, the same value that is sent first
    // after the time in uWaterSettings.
    SetObjectToWorldTransform(PlaneTransform(mPlaneSize, x, -0.9f - mWaterParameters[0], z));
}

void WaterEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    mTime += deltaTime;
    OrchidForge::theShaderManager.SetShaderUniform(
        mWaterShader, "uWaterSettings",
        MapleGrove::Math::Vector4(mTime, mWaterParameters[0], mWaterParameters[1], mWaterParameters[2]));
    Matrix4 noise;
    for (int layer = 0; layer < 4; ++layer)
    {
        for (int column = 0; column < 4; ++column)
        {
            // Layer i lands in element i of each group of four; for example, mNoiseLayers[2][1]
            // goes to element 6.
            noise[4 * column + layer] = mNoiseLayers[layer][column];
        }
    }
    OrchidForge::theShaderManager.SetShaderUniform(mWaterShader, "uNoiseSettings", noise, true);
    mGraphic.SetObjectToWorldTransform(GetObjectToWorldTransform());
}
