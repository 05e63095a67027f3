#pragma once
// Reads the positions and triangles of a binary mesh file ("MSHB", a one-byte version 1, a 28-byte header, then
// 32-bit indices and 36-byte vertices whose first twelve bytes are the position), for the mesh collider.
//
// Nothing read is trusted: the record sizes must be 4 and 36, the counts must fit in the bytes that follow the
// header before anything is allocated, the indices must form whole triangles and every index must name a vertex.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace Core
{
enum class BinaryMeshResult
{
    kLoaded,
    // Too short for a header, another magic (a text mesh) or another version: not reported.
    kNotBinaryMesh,
    // Reported as an "ofeDataError" naming the file.
    kBroken,
};

// Reads from the stream's position to its end. The lists are replaced only when the result is kLoaded.
BinaryMeshResult ReadBinaryMeshPositions(std::istream& input, std::string const& name,
                                         std::vector<MapleGrove::Math::Vector3>& positions,
                                         std::vector<MapleGrove::uint32>& indices);
} // namespace Core
