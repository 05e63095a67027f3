/*
 * Reads a binary mesh from the stream's current position to its end. It checks the header, then
 * checks that the declared counts fit in the bytes present before allocating anything. It
 * validates every index against the vertex count and only then decodes the positions. The caller's
 * lists are swapped in at the very end, so every failure leaves them untouched.
 */
#include "core/binary_mesh_reader.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <cstring>
#include <istream>
#include <iterator>

using MapleGrove::uint32;
using MapleGrove::Math::Vector3;

namespace
{
// The header holds the magic at offset 0, the version at 4, the index count at 8, the index size
// at 12, the vertex count at 16 and the vertex size at 20.
constexpr size_t kHeaderSize = 28;
constexpr size_t kIndexSize = 4;
constexpr size_t kVertexSize = 36;
constexpr unsigned char kVersion = 1;

uint32 ReadUint32(unsigned char const* bytes)
{
    // The value is assembled as little-endian whatever the host's byte order; bytes 01 02 00 00
    // give 513.
    return static_cast<uint32>(bytes[0]) | static_cast<uint32>(bytes[1]) << 8 | static_cast<uint32>(bytes[2]) << 16 |
           static_cast<uint32>(bytes[3]) << 24;
}

float ReadFloat(unsigned char const* bytes)
{
    const uint32 bits = ReadUint32(bytes);
    float value;
    // memcpy reinterprets the 32 bits as a float without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace

namespace Core
{
BinaryMeshResult ReadBinaryMeshPositions(std::istream& input, std::string const& name, std::vector<Vector3>& positions,
                                         std::vector<uint32>& indices)
{
    const std::string file((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<unsigned char const*>(file.data());
    // The size test comes first, so the magic and version bytes are read only when a whole header
    // is present.
    if (file.size() < kHeaderSize || std::memcmp(bytes, "MSHB", 4) != 0 || bytes[4] != kVersion)
    {
        return BinaryMeshResult::kNotBinaryMesh;
    }

    const uint32 indexCount = ReadUint32(bytes + 8);
    const uint32 indexSize = ReadUint32(bytes + 12);
    const uint32 vertexCount = ReadUint32(bytes + 16);
    const uint32 vertexSize = ReadUint32(bytes + 20);
    if (indexSize != kIndexSize || vertexSize != kVertexSize)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "ofeDataError: Size mismatch loading processed mesh. (\"%s\")", name.c_str());
        return BinaryMeshResult::kBroken;
    }
    // Both counts are 32-bit, so their byte sizes fit in 64 bits without overflow.
    const MapleGrove::uint64 needed =
        MapleGrove::uint64(indexCount) * kIndexSize + MapleGrove::uint64(vertexCount) * kVertexSize;
    // The subtraction cannot wrap because the size is already at least the header size; for
    // example, 3 indices and 3 vertices need 12 + 108 = 120 bytes after the header.
    if (needed > file.size() - kHeaderSize)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "ofeDataError: Mesh \"%s\" holds fewer bytes than its %u indices and %u vertices need.",
            name.c_str(), indexCount, vertexCount);
        return BinaryMeshResult::kBroken;
    }
    if (indexCount % 3 != 0)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "ofeDataError: Mesh \"%s\" has %u indices, not whole triangles.",
                                              name.c_str(), indexCount);
        return BinaryMeshResult::kBroken;
    }

    // Allocation happens only after the size check, so a forged count cannot request more memory
    // than the file's bytes justify.
    std::vector<uint32> readIndices(indexCount);
    unsigned char const* cursor = bytes + kHeaderSize;
    for (uint32& index : readIndices)
    {
        index = ReadUint32(cursor);
        cursor += kIndexSize;
        // Each index is checked while it is read, so the first bad one stops the load before any
        // vertex is decoded.
        if (index >= vertexCount)
        {
            MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                                  "ofeDataError: Mesh \"%s\" has the index %u past its %u vertices.",
                                                  name.c_str(), index, vertexCount);
            return BinaryMeshResult::kBroken;
        }
    }
    std::vector<Vector3> readPositions(vertexCount);
    for (Vector3& position : readPositions)
    {
        // Each position is the first 12 bytes of a 36-byte vertex; the remaining 24 bytes are
        // skipped.
        position = Vector3(ReadFloat(cursor), ReadFloat(cursor + 4), ReadFloat(cursor + 8));
        cursor += kVertexSize;
    }

    // Swapping hands over the new data without copying and publishes it only after every check has
    // passed.
    positions.swap(readPositions);
    indices.swap(readIndices);
    return BinaryMeshResult::kLoaded;
}
} // namespace Core
