#pragma once
// The writers of the descriptive data files and of the game's shader sources.

namespace Content
{
class Output;

// "data/particles.json": the sheet "particles" with the emitters "tire_dust", "tire_drift", "explosion" and
// "dark_smoke".
void WriteParticleSheet(Output& output);
// "data/materials/water_plane.json" and "data/materials/track_surface.json", the material every track piece names.
void WriteMaterials(Output& output);
// "data/runtime_configuration.json".
void WriteRuntimeConfiguration(Output& output);
// "data/shaders/": the high-detail, low-detail and water programs.
void WriteGameShaders(Output& output);
// "data/development/unit_test/": the two tracks the racing kit's self-tests read.
void WriteDevelopmentTracks(Output& output);
} // namespace Content
