/*
 * Builds, releases and lists the game's three GLSL programs from one table that pairs each global
 * handle with its vertex and fragment source files, so all three functions walk the same entries
 * in the same order.
 */
#include "shaders.hpp"

namespace Shaders
{
OrchidForge::ShaderHandle sHighDetailShader = OrchidForge::InvalidShader();
OrchidForge::ShaderHandle sLowDetailShader = OrchidForge::InvalidShader();
OrchidForge::ShaderHandle sWaterShader = OrchidForge::InvalidShader();

namespace
{
struct ShaderFiles
{
    // A reference, so assigning through it in LoadShaders and UnloadShaders sets the global handle
    // itself even though the table is const.
    OrchidForge::ShaderHandle& handle;
    char const* vertexFile;
    char const* fragmentFile;
};

ShaderFiles const theShaderFiles[] = {
    {sHighDetailShader, "data/shaders/high_detail_gl3_2.vert", "data/shaders/high_detail_gl3_2.frag"},
    {sLowDetailShader, "data/shaders/low_detail_gl3_2.vert", "data/shaders/low_detail_gl3_2.frag"},
    {sWaterShader, "data/shaders/water_effect_gl3_2.vert", "data/shaders/water_effect_gl3_2.frag"},
};
} // namespace

void LoadShaders()
{
    for (ShaderFiles const& shader : theShaderFiles)
    {
        shader.handle = OrchidForge::theShaderManager.CreateShaderFromFile(shader.vertexFile, shader.fragmentFile, "");
    }
}

void UnloadShaders()
{
    for (ShaderFiles const& shader : theShaderFiles)
    {
        OrchidForge::theShaderManager.DestroyShader(shader.handle);
        // Reset after destroying so no handle is left naming a released program; the handles read
        // as invalid again, as before LoadShaders.
        shader.handle = OrchidForge::InvalidShader();
    }
}

std::vector<std::string> SourceFiles()
{
    std::vector<std::string> files;
    // Vertex then fragment file for each entry, so the list holds six paths in table order.
    for (ShaderFiles const& shader : theShaderFiles)
    {
        files.emplace_back(shader.vertexFile);
        files.emplace_back(shader.fragmentFile);
    }
    return files;
}
} // namespace Shaders
