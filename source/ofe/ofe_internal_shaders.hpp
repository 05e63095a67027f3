#pragma once
// The engine's seven built-in programs: a daylight sky, three lit surface programs of rising detail (none, for
// environment maps; low, when shadows are off; high, with cascaded shadows), a depth-only shadow pass, instanced
// 3D particles and unlit debug lines; besides them, the shadow pass without its cut-away test, for the casters
// that cannot be cut away. They are made from data by LoadInternalShaders and live for the process.
//
// Texture units of the lit programs: albedo 0, metalness 1, roughness 2, the shadow atlas 3 and the
// environment cube 7; the samplers are set to them when the programs are made.

#include "ofe/ofe_shader_manager.hpp"

namespace ofeShaders
{
extern OrchidForge::ShaderHandle theSkyShader;
extern OrchidForge::ShaderHandle theNoDetailShader;
extern OrchidForge::ShaderHandle theLowDetailShader;
extern OrchidForge::ShaderHandle theHighDetailShader;
extern OrchidForge::ShaderHandle theShadowPassShader;
extern OrchidForge::ShaderHandle theParticleShader;
extern OrchidForge::ShaderHandle theVisualizationShader;
extern OrchidForge::ShaderHandle theSolidShadowPassShader;
// True once all of them exist; a 3D scene draws nothing without them.
extern bool theShadersCreated;

// Creates them in the order above. A program that does not build is reported and stays invalid, and
// theShadersCreated stays false.
void CreateShaders();
// Releases them and marks them invalid.
void DestroyShaders();
bool IsInternalShader(OrchidForge::ShaderHandle const& shader);
} // namespace ofeShaders
