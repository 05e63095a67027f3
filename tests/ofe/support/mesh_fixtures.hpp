#pragma once
// Meshes the engine's tests build themselves: a flat-shaded cube and the readable text of any mesh.

#include "ofe/implementation/ofe_mesh_file.hpp"

#include <string>

namespace MeshFixtures
{
// A cube of the given half size about the origin: 24 vertices, 12 triangles, outward normals, one vertex colour
// (stored byte order 0xAABBGGRR) and fronts clockwise as seen from outside, as the engine draws them.
ofeImplementation::MeshFileData MakeCube(float halfSize, MapleGrove::uint32 vertexColor);

// The readable form of the mesh ("MSH", a line break, then the text), version 2 with its sections when it has
// any, version 1 otherwise.
std::string ReadableText(ofeImplementation::MeshFileData const& mesh);
} // namespace MeshFixtures
