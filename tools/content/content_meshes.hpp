#pragma once
// The mesh writers of the generator, one per family, and the shared pieces the gallery draws as well.

#include "mesh_builder.hpp"

namespace Content
{
class Output;

// "data/meshes/racecar/": shell, frame, wheel, ghost and the debris parts.
void WriteCarMeshes(Output& output);
MeshBuilder BuildRacecarShell();
MeshBuilder BuildWheel();

// "data/meshes/": the cube, the water plane, the plank barrier's debris and the particle meshes.
void WriteSceneMeshes(Output& output);

// Plank barrier pieces centred on their bodies: a plank of the given size, a footing of the given thickness.
void PlankPiece(MeshBuilder& mesh, Vector3 size);
void FootingPiece(MeshBuilder& mesh, float thickness);

// "data/track_objects/": every obstacle and prop, the cannon ball, the rocket and the spike bar's spikes.
void WriteTrackObjectMeshes(Output& output);
} // namespace Content
