#pragma once
// Files the race tests and the race benchmark write for themselves: slabs to drive on (flat, bumpy, with a
// wall) and the data the car loads, its meshes and a particle sheet, all as the engine's own writers make them.

#include <string>

namespace RaceFixtures
{
struct SlabShape
{
    // A square of this many metres a side, centred on the origin with its top at y = 0.
    float size = 80.0f;
    int cells = 40;
    // Lifts each vertex by bump(x, z).
    float (*bump)(float x, float z) = nullptr;
    // A wall 2 m high and 1 m thick across the slab whose face looks down +z at z = wallZ.
    bool walled = false;
    float wallZ = -20.0f;
};

// Writes the slab as a binary mesh file.
void WriteSlab(std::string const& path, SlabShape const& shape);
// A wave of about 8 cm, the same on every run.
float Bumps(float x, float z);

// Writes "data/meshes/racecar/" (shell, frame, wheel and every debris part, each a small box) and
// "data/particles.json" (the emitters "tire_dust" and "tire_drift") under the folder.
void WriteCarData(std::string const& folder);
// Loads the sheet "particles" from "data/particles.json" under the working folder unless it is loaded.
void LoadCarParticles();
// Drops every particle and sheet, which would otherwise outlive the program's end.
void UnloadCarParticles();
} // namespace RaceFixtures
