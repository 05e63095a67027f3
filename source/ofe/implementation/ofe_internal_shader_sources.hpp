#pragma once
// The GLSL 1.50 texts of the engine's seven built-in programs.

#include <string>

namespace ofeImplementation
{
struct InternalShaderSource
{
    std::string vertex;
    std::string fragment;
};

InternalShaderSource SkyShaderSource();
InternalShaderSource NoDetailShaderSource();
InternalShaderSource LowDetailShaderSource();
InternalShaderSource HighDetailShaderSource();
InternalShaderSource ShadowPassShaderSource();
InternalShaderSource SolidShadowPassShaderSource();
InternalShaderSource ParticleShaderSource();
InternalShaderSource VisualizationShaderSource();
} // namespace ofeImplementation
