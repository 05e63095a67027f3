/*
 * Builds the engine's eight built-in shader programs from embedded vertex and fragment source and
 * keeps their handles in the globals below. CreateShaders compiles every program first, then walks
 * kAllShaders to set each program's sampler units and to combine their validity into
 * theShadersCreated. DestroyShaders walks the same list to release each program and reset its
 * handle, and IsInternalShader searches that list. LoadInternalShaders is the entry point outside
 * this namespace.
 */
#include "ofe/ofe_internal_shaders.hpp"

#include "ofe/implementation/ofe_internal_shader_sources.hpp"

namespace ofeShaders
{
using OrchidForge::ShaderHandle;
using OrchidForge::theShaderManager;

ShaderHandle theSkyShader;
ShaderHandle theNoDetailShader;
ShaderHandle theLowDetailShader;
ShaderHandle theHighDetailShader;
ShaderHandle theShadowPassShader;
ShaderHandle theParticleShader;
ShaderHandle theVisualizationShader;
ShaderHandle theSolidShadowPassShader;
bool theShadersCreated = false;

namespace
{
// Sampler units for the lit programs; units 4 to 6 are not assigned here. With ApplyMaterial given
// unit 0, its albedo, metalness and roughness land on 0, 1 and 2, which match these.
constexpr int kAlbedoUnit = 0;
constexpr int kMetalnessUnit = 1;
constexpr int kRoughnessUnit = 2;
constexpr int kShadowUnit = 3;
constexpr int kEnvironmentUnit = 7;

// Every loop in this file walks this list. A program left out of it would get no texture units,
// would never be destroyed and would not count as internal.
ShaderHandle* const kAllShaders[] = {&theSkyShader,           &theNoDetailShader,       &theLowDetailShader,
                                     &theHighDetailShader,    &theShadowPassShader,     &theParticleShader,
                                     &theVisualizationShader, &theSolidShadowPassShader};

ShaderHandle Create(ofeImplementation::InternalShaderSource const& source)
{
    return theShaderManager.CreateShaderFromData(source.vertex, source.fragment, "");
}

// Samplers of different types may not share a unit at draw time, so each gets its own from the start.
void AssignTextureUnits(ShaderHandle const& shader)
{
    // A program that failed to build gets no uniforms; CreateShaders still counts its failure.
    if (!shader.IsValid())
    {
        return;
    }
    theShaderManager.SetShaderUniform(shader, "sAlbedoTexture", kAlbedoUnit);
    theShaderManager.SetShaderUniform(shader, "sMetalnessTexture", kMetalnessUnit);
    theShaderManager.SetShaderUniform(shader, "sRoughnessTexture", kRoughnessUnit);
    theShaderManager.SetShaderUniform(shader, "shadowTexture", kShadowUnit);
    theShaderManager.SetShaderUniform(shader, "sEnvironmentCubeTexture", kEnvironmentUnit);
}
} // namespace

void CreateShaders()
{
    theSkyShader = Create(ofeImplementation::SkyShaderSource());
    theNoDetailShader = Create(ofeImplementation::NoDetailShaderSource());
    theLowDetailShader = Create(ofeImplementation::LowDetailShaderSource());
    theHighDetailShader = Create(ofeImplementation::HighDetailShaderSource());
    theShadowPassShader = Create(ofeImplementation::ShadowPassShaderSource());
    theParticleShader = Create(ofeImplementation::ParticleShaderSource());
    theVisualizationShader = Create(ofeImplementation::VisualizationShaderSource());
    // After the seven, so that they keep the cache names they have always had.
    theSolidShadowPassShader = Create(ofeImplementation::SolidShadowPassShaderSource());

    bool allCreated = true;
    // Units are set on every program even after one has failed. The flag ends true only if all
    // eight handles are valid: if only the particle program fails, the other seven still get their
    // units but theShadersCreated is false.
    for (ShaderHandle* shader : kAllShaders)
    {
        AssignTextureUnits(*shader);
        allCreated = allCreated && shader->IsValid();
    }
    theShadersCreated = allCreated;
}

void DestroyShaders()
{
    // Cleared before any release, so the flag is never true while a handle is being released.
    theShadersCreated = false;
    for (ShaderHandle* shader : kAllShaders)
    {
        // Only valid handles are released, but every handle is reset, so a released program is
        // never reachable through these globals.
        if (shader->IsValid())
        {
            theShaderManager.DestroyShader(*shader);
        }
        *shader = OrchidForge::InvalidShader();
    }
}

bool IsInternalShader(ShaderHandle const& shader)
{
    // A linear search over the eight handles, using the handle's equality operator.
    for (ShaderHandle const* internal : kAllShaders)
    {
        if (*internal == shader)
        {
            return true;
        }
    }
    return false;
}
} // namespace ofeShaders

namespace OrchidForge
{
// Creates the set again on every call; it does not check theShadersCreated.
void LoadInternalShaders()
{
    ofeShaders::CreateShaders();
}
} // namespace OrchidForge
