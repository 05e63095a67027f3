#pragma once
// The game's own GLSL programs, read from the data folder: the lit world with shadows (high detail), without
// shadows (low detail), and the water. The race scene puts the two lit programs in place of the engine's and
// feeds them the game's inputs every frame ("sColorTableTexture", "uFrameCounterBeat", "uNearPlane",
// "uFarPlane", "uPlayerPositionWS"); the water entity draws with the third.

#include "ofe/ofe_shader_manager.hpp"

#include <string>
#include <vector>

namespace Shaders
{
// The invalid handle before LoadShaders and after UnloadShaders.
extern OrchidForge::ShaderHandle sHighDetailShader;
extern OrchidForge::ShaderHandle sLowDetailShader;
extern OrchidForge::ShaderHandle sWaterShader;

// Builds the three programs, in the order above; a source that cannot be read or built is reported by the
// shader manager (which ends the game while it runs).
void LoadShaders();
// Releases the three programs and makes the handles invalid again.
void UnloadShaders();
// The source files LoadShaders reads, below "data/".
std::vector<std::string> SourceFiles();
} // namespace Shaders
