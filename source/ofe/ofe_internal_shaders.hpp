#pragma once
// The engine's seven built-in programs: the daylight sky; three lit surface programs from cheapest to richest
// (none, for environment maps; low, used while shadows are off; high, which reads the cascaded shadows); the
// shadow pass, which writes depth alone; the particles, drawn instanced; and the unlit lines of the debug view.
// An eighth is the shadow pass without its cut-away test, for the casters that cannot be cut away. They are made
// from data by LoadInternalShaders and live for the process.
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
