#pragma once
// The engine's ready-made sky: a graphic with the built-in sky program of its own, drawn as a screen quad at the
// far plane by every render-queue pass, and the scattering and tone settings of that program. The sun it shows
// is the scene light's, sent while the sky program is bound.

#include "ofe/ofe_graphic.hpp"

#include <memory>

namespace OrchidForge::Express
{
struct SkySettings
{
    // The image is multiplied by 2 to this power before the tone curve.
    float exposure = 1.0f;
    // Per-channel divisor before the tone curve; a low value pushes towards that channel.
    float whitePointX = 5.0f;
    float whitePointY = 5.0f;
    float whitePointZ = 5.0f;
    float turbidity = 8.0f;
    float luminance = 1.05f;
    float rayleighFactor = 1.25f;
};

class Sky : public Graphic
{
public:
    Sky(SkySettings const& settings, ShaderHandle const& skyShader, MeshHandle const& mesh);
    ~Sky();

    // Keeps the settings and caches them on the sky program, which gets them at its next draw.
    void SetSkySettings(SkySettings const& settings);
    SkySettings const& GetSkySettings() const;

private:
    struct Data;
    std::unique_ptr<Data> mData;
};
} // namespace OrchidForge::Express
