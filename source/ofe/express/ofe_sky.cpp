#include "ofe/express/ofe_sky.hpp"

namespace OrchidForge::Express
{
struct Sky::Data
{
    ShaderHandle shader;
    SkySettings settings;
};

Sky::Sky(SkySettings const& settings, ShaderHandle const& skyShader, MeshHandle const& mesh)
    : mData(std::make_unique<Data>(Data{skyShader, SkySettings()}))
{
    SetSkySettings(settings);
    SetShader(skyShader);
    SetMesh(mesh);
    SetObjectToWorldTransform(MapleGrove::Math::Matrix4());
}

Sky::~Sky() = default;

void Sky::SetSkySettings(SkySettings const& settings)
{
    mData->settings = settings;
    ShaderHandle const& shader = mData->shader;
    // Without the built-in programs (a scene run without a window) there is nothing to send them to; the
    // settings are kept all the same.
    if (!shader.IsValid())
    {
        return;
    }
    theShaderManager.SetShaderUniform(
        shader, "cameraWhiteAndExposure",
        MapleGrove::Math::Vector4(settings.whitePointX, settings.whitePointY, settings.whitePointZ, settings.exposure));
    theShaderManager.SetShaderUniform(shader, "luminance", settings.luminance);
    theShaderManager.SetShaderUniform(shader, "reileigh", settings.rayleighFactor);
    theShaderManager.SetShaderUniform(shader, "turbidity", settings.turbidity);
}

SkySettings const& Sky::GetSkySettings() const
{
    return mData->settings;
}
} // namespace OrchidForge::Express
