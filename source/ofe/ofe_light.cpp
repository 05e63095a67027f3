/*
 * Sends the scene's sun direction, sun colour and ambient colour to whichever program is bound
 * when ApplyLighting runs.
 */
#include "ofe/ofe_light.hpp"

#include "ofe/ofe_shader_manager.hpp"

namespace OrchidForge
{
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector4;

namespace
{
Vector4 ToVector(Color const& color)
{
    return Vector4(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
}
} // namespace

// The default direction is not normalised: its length is about 0.711, so it is sent as about (0,
// 0.774, 0.633).
Light::Light()
    : mDirection(0.0f, 0.55f, 0.45f), mSunColor(1.0f, 1.0f, 1.0f, 0.75f), mAmbientColor(1.0f, 0.051f, 0.051f, 0.04f)
{
}

void Light::ApplyLighting() const
{
    const ShaderHandle shader = theShaderManager.GetCurrentShader();
    const float length = mDirection.Magnitude();
    Vector4 direction(0.0f, 0.0f, 0.0f, 0.0f);
    // Lengths at or below 0.00001 send the zero vector instead of dividing by almost nothing.
    if (length > 0.00001f)
    {
        direction = Vector4(mDirection.x / length, mDirection.y / length, mDirection.z / length, 0.0f);
    }
    theShaderManager.SetShaderUniform(shader, "sunLightDirection", direction);
    theShaderManager.SetShaderUniform(shader, "sunLightColor", ToVector(mSunColor));
    theShaderManager.SetShaderUniform(shader, "ambientLightColor", ToVector(mAmbientColor));
    // A later ApplyMaterial replaces this white with the material's tint.
    theShaderManager.SetShaderUniform(shader, "materialColor", Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}
} // namespace OrchidForge
