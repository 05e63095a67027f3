/*
 * Reads the three mesh forms into MeshFileData and writes the binary form, checking counts,
 * indices and positions before anything is handed back. ReadMeshFile looks at the first four
 * bytes: "MSHB" goes to ReadBinaryMeshData, any other "MSH" goes to ParseReadableMesh, and a name
 * holding ".msh" goes to ParseLegacyMesh. Both text parsers share ReadTextVertices and end in
 * FinishTextMesh, which runs CheckMeshData. The binary reader fills no sections, so it makes its
 * own index and position checks. Every failure past recognition goes through ReportBroken, so
 * callers only need the result code.
 */
#include "ofe/implementation/ofe_mesh_file.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

// Binary meshes are the bytes of the records as they lie in memory, so the host must be little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "binary meshes are read and written as little-endian");

namespace ofeImplementation
{
namespace
{
using MapleGrove::uint64;
using MapleGrove::Core::TriggerError;
using MapleGrove::Math::Vector3;

// These are also the first four bytes of a binary file. ReadMeshFile tests the first three as the
// text magic, so "MSHB" is the only four-byte start that chooses binary.
constexpr char kBinaryMagic[4] = {'M', 'S', 'H', 'B'};
// Lengths at or below this count as zero. Such a normal is left as given, and a degenerate
// triangle gets the zero normal.
constexpr float kZeroLength = 0.00001f;
// As MeshFlags bits these are 1|2|4|8 = 15 for readable text, which carries colours, and 1|2|4 = 7
// for legacy text, which does not.
constexpr uint8 kReadableFlags = kMeshHasPositions | kMeshHasNormals | kMeshHasTextureCoordinates | kMeshHasColors;
constexpr uint8 kLegacyFlags = kMeshHasPositions | kMeshHasNormals | kMeshHasTextureCoordinates;

// memcpy keeps reads from any offset of the header buffer defined. The byte order is the host's,
// which the static_assert pins to little-endian.
uint32 ReadUint32(char const* bytes)
{
    uint32 value = 0;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void WriteUint32(char* bytes, uint32 value)
{
    std::memcpy(bytes, &value, sizeof(value));
}

// Scales to unit length only above kZeroLength, so a zero normal from a file stays zero instead of
// dividing into NaN.
Vector3 NormalizedIfLong(Vector3 const& normal)
{
    const float length = normal.Magnitude();
    return length > kZeroLength ? Vector3(normal.x / length, normal.y / length, normal.z / length) : normal;
}

// A colour component of 0..1 as a byte: times 255 in double precision, truncated, low 8 bits. Values no integer
// can hold (a hostile file's 1e300 or nan) give 0 rather than an undefined conversion.
uint32 ColorByte(float component)
{
    const double scaled = static_cast<double>(component) * 255.0;
    // The test is negated so that NaN, for which every comparison is false, also lands in the zero
    // branch. The 9e18 bound keeps the value inside int64 before the cast.
    if (!(std::fabs(scaled) < 9.0e18))
    {
        return 0;
    }
    // Example: 1.0 gives 255.0 and so 0xFF; 0.5 gives 127.5, truncated to 127.
    return static_cast<uint32>(static_cast<MapleGrove::int64>(scaled)) & 0xFFu;
}

std::string TextUpToZero(std::string text)
{
    // Anything after the first zero byte is never parsed; text without a zero byte is returned
    // whole.
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
    {
        text.resize(zero);
    }
    return text;
}

// A position that is not finite would reach the bounds, the culling and the physics as NaN.
constexpr char const* kNotFinite = "a vertex position is not a finite number";

bool HasFinitePositions(std::vector<MeshVertex> const& vertices)
{
    // An empty list passes, since all_of is true for no elements. Only positions are tested;
    // normals and texture coordinates may hold any value.
    return std::all_of(vertices.begin(), vertices.end(),
                       [](MeshVertex const& vertex) {
                           return std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                                  std::isfinite(vertex.position.z);
                       });
}

MeshFileResult ReportBroken(std::string const& name, char const* reason)
{
    // Always answers kBroken, so a caller can return its result straight after the report.
    TriggerError(__FILE__, __LINE__, "ofeDataError: Mesh \"%s\" is broken: %s.", name.c_str(), reason);
    return MeshFileResult::kBroken;
}

// Vertices and indices as both text forms have them; the readable form's colours when `withColors`.
bool ReadTextVertices(std::istream& stream, bool withColors, uint32 defaultDiffuse, MeshFileData& data)
{
    uint32 vertexCount = 0;
    uint32 faceCount = 0;
    // Both counts are unsigned 32-bit; a count that is not a number fails extraction and the mesh
    // counts as broken.
    if (!(stream >> vertexCount >> faceCount))
    {
        return false;
    }
    // No reserve: a count is only believed as far as the text really holds vertices.
    for (uint32 index = 0; index < vertexCount; ++index)
    {
        MeshVertex vertex;
        // The fields are extracted one after another without tests. A failed extraction sets
        // failbit and the later ones then do nothing, so the single fail() test per vertex catches
        // any of them.
        stream >> vertex.position.x >> vertex.position.y >> vertex.position.z;
        stream >> vertex.normal.x >> vertex.normal.y >> vertex.normal.z;
        if (withColors)
        {
            float alpha = 0.0f;
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            // The file gives alpha, red, green, blue, and they are packed as 0xAABBGGRR to match
            // the MeshVertex byte order. For example, 1 0 0.5 1 gives 0xFFFF7F00.
            stream >> alpha >> red >> green >> blue;
            vertex.color =
                (ColorByte(alpha) << 24) | (ColorByte(blue) << 16) | (ColorByte(green) << 8) | ColorByte(red);
        }
        else
        {
            vertex.color = defaultDiffuse;
        }
        stream >> vertex.textureUV.x >> vertex.textureUV.y;
        if (stream.fail())
        {
            return false;
        }
        // Normalised before the vertex is stored. The legacy axis flips applied later change signs
        // only, so they keep the unit length.
        vertex.normal = NormalizedIfLong(vertex.normal);
        data.vertices.push_back(vertex);
    }
    // Widened before multiplying: a face count of 0x60000000 times 3 would wrap in 32 bits and
    // read too few indices.
    const uint64 indexCount = static_cast<uint64>(faceCount) * 3;
    for (uint64 index = 0; index < indexCount; ++index)
    {
        uint32 value = 0;
        // Indices are not compared with the vertex count here; CheckMeshData does that afterwards.
        if (!(stream >> value))
        {
            return false;
        }
        data.indices.push_back(value);
    }
    return true;
}

bool ReadSections(std::istream& stream, MeshFileData& data)
{
    // Only the readable form from version 2 on has this count and the sections after it.
    uint64 sectionCount = 0;
    if (!(stream >> sectionCount))
    {
        return false;
    }
    for (uint64 index = 0; index < sectionCount; ++index)
    {
        MeshSection section;
        uint64 parent = 0;
        uint64 childCount = 0;
        // A section name is one word without spaces, since operator>> into a string stops at the
        // first whitespace.
        if (!(stream >> section.name >> section.firstVertex >> section.vertexCount >> parent >> childCount))
        {
            return false;
        }
        // A parent equal to the section count marks a root. Any other value is kept as read and
        // not tested here; CheckMeshData judges the tree by the child lists instead.
        section.parent = (parent == sectionCount) ? kInvalidParent : static_cast<size_t>(parent);
        for (uint64 child = 0; child < childCount; ++child)
        {
            uint64 childIndex = 0;
            if (!(stream >> childIndex))
            {
                return false;
            }
            section.children.push_back(static_cast<size_t>(childIndex));
        }
        // Sixteen values go into the matrix in file order. Any failed extraction among them is
        // left to the single fail() test that follows.
        for (size_t element = 0; element < 16; ++element)
        {
            stream >> section.transform[element];
        }
        if (stream.fail())
        {
            return false;
        }
        data.sections.push_back(std::move(section));
    }
    return true;
}

MeshFileResult FinishTextMesh(bool parsed, std::string const& name, MeshFileData& data)
{
    // parsed is false when the text ran out or held a non-number. Only a fully parsed mesh reaches
    // CheckMeshData, which makes its own report.
    if (!parsed)
    {
        return ReportBroken(name, "it ends early or holds something other than the numbers expected");
    }
    return CheckMeshData(data, name) ? MeshFileResult::kLoaded : MeshFileResult::kBroken;
}
} // namespace

void MeshHeader::Set(uint32 indexCountValue, uint32 vertexCountValue)
{
    std::memcpy(magic, kBinaryMagic, sizeof(magic));
    version = kVersion;
    indexCount = indexCountValue;
    indexSize = kIndexSize;
    vertexCount = vertexCountValue;
    vertexSize = kVertexSize;
}

bool MeshHeader::IsValid() const
{
    if (std::memcmp(magic, kBinaryMagic, sizeof(magic)) != 0)
    {
        return false;
    }
    if (indexSize != kIndexSize || vertexSize != kVertexSize)
    {
        TriggerError(__FILE__, __LINE__, "ofeDataError: Size mismatch loading processed mesh.");
        return false;
    }
    return version == kVersion;
}

void MeshHeader::ToBytes(char (&bytes)[kSize]) const
{
    // The memset leaves bytes 5..7, 26 and 27 as zero. The layout is magic at 0..3, version at 4,
    // the four uint32 fields at 8, 12, 16 and 20, flags at 24 and reserved at 25.
    std::memset(bytes, 0, kSize);
    std::memcpy(bytes, magic, sizeof(magic));
    bytes[4] = static_cast<char>(version);
    WriteUint32(bytes + 8, indexCount);
    WriteUint32(bytes + 12, indexSize);
    WriteUint32(bytes + 16, vertexCount);
    WriteUint32(bytes + 20, vertexSize);
    bytes[24] = static_cast<char>(flags);
    bytes[25] = static_cast<char>(reserved);
}

// Reads the same offsets that ToBytes writes and ignores the padding. Nothing is tested here; that
// is left to IsValid or to the reader.
MeshHeader MeshHeader::FromBytes(char const (&bytes)[kSize])
{
    MeshHeader header;
    std::memcpy(header.magic, bytes, sizeof(header.magic));
    header.version = static_cast<uint8>(bytes[4]);
    header.indexCount = ReadUint32(bytes + 8);
    header.indexSize = ReadUint32(bytes + 12);
    header.vertexCount = ReadUint32(bytes + 16);
    header.vertexSize = ReadUint32(bytes + 20);
    header.flags = static_cast<uint8>(bytes[24]);
    header.reserved = static_cast<uint8>(bytes[25]);
    return header;
}

// Reads from the stream's current position, not from its start. The outputs are assigned only at
// the very end, so any failure leaves them as they were.
MeshFileResult ReadBinaryMeshData(std::istream& input, std::string const& name, uint8& flags,
                                  std::vector<MeshVertex>& vertices, std::vector<uint32>& indices)
{
    char bytes[MeshHeader::kSize] = {};
    input.read(bytes, MeshHeader::kSize);
    // Fewer than four bytes, or another magic, means this is not a binary mesh, and that stays
    // silent. Four correct bytes followed by a short header is reported as broken.
    if (input.gcount() < 4 || std::memcmp(bytes, kBinaryMagic, sizeof(kBinaryMagic)) != 0)
    {
        return MeshFileResult::kNotLoaded;
    }
    if (input.gcount() != static_cast<std::streamsize>(MeshHeader::kSize))
    {
        return ReportBroken(name, "it ends inside its header");
    }
    const MeshHeader header = MeshHeader::FromBytes(bytes);
    // Record sizes are tested before the version, so a file with wrong sizes is reported even when
    // its version alone would have made it kNotLoaded.
    if (header.indexSize != MeshHeader::kIndexSize || header.vertexSize != MeshHeader::kVertexSize)
    {
        TriggerError(__FILE__, __LINE__, "ofeDataError: Size mismatch loading processed mesh.");
        return MeshFileResult::kBroken;
    }
    if (header.version != MeshHeader::kVersion)
    {
        return MeshFileResult::kNotLoaded;
    }

    // The counts are believed only when the bytes are there, before anything is allocated.
    const std::streampos dataStart = input.tellg();
    // Measures from just after the header to the end, then seeks back. A stream whose position
    // cannot be found gives -1 from tellg, which is caught below.
    input.seekg(0, std::ios::end);
    const std::streampos dataEnd = input.tellg();
    input.seekg(dataStart);
    if (dataStart < 0 || dataEnd < dataStart)
    {
        return ReportBroken(name, "its size cannot be found");
    }
    const uint64 available = static_cast<uint64>(dataEnd - dataStart);
    // Example: 6 indices and 4 vertices need exactly 6*4 + 4*36 = 168 bytes after the header. The
    // 64-bit sums keep counts near 2^32 from wrapping.
    const uint64 expected = static_cast<uint64>(header.indexCount) * MeshHeader::kIndexSize +
                            static_cast<uint64>(header.vertexCount) * MeshHeader::kVertexSize;
    if (available != expected)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeDataError: Mesh \"%s\" is broken: its header gives %u indices and %u vertices, "
                     "%llu bytes, but %llu bytes follow it.",
                     name.c_str(), header.indexCount, header.vertexCount, static_cast<unsigned long long>(expected),
                     static_cast<unsigned long long>(available));
        return MeshFileResult::kBroken;
    }
    // Tested after the length, so a file of correct size that holds a partial triangle is still
    // refused.
    if (header.indexCount % 3 != 0)
    {
        return ReportBroken(name, "its index count is not a multiple of 3");
    }

    std::vector<uint32> readIndices(header.indexCount);
    std::vector<MeshVertex> readVertices(header.vertexCount);
    // Indices come first, then vertices, in the same order WriteBinaryMeshData uses. The bytes
    // land straight in the records, which relies on the 36-byte MeshVertex and a little-endian
    // host.
    input.read(reinterpret_cast<char*>(readIndices.data()),
               static_cast<std::streamsize>(readIndices.size() * sizeof(uint32)));
    input.read(reinterpret_cast<char*>(readVertices.data()),
               static_cast<std::streamsize>(readVertices.size() * sizeof(MeshVertex)));
    if (input.fail())
    {
        return ReportBroken(name, "it could not be read to its end");
    }
    for (const uint32 index : readIndices)
    {
        if (index >= header.vertexCount)
        {
            return ReportBroken(name, "an index names a vertex it does not have");
        }
    }
    if (!HasFinitePositions(readVertices))
    {
        return ReportBroken(name, kNotFinite);
    }
    flags = header.flags;
    indices = std::move(readIndices);
    vertices = std::move(readVertices);
    return MeshFileResult::kLoaded;
}

bool WriteBinaryMeshData(std::ostream& output, uint8 flags, std::vector<MeshVertex> const& vertices,
                         std::vector<uint32> const& indices)
{
    MeshHeader header;
    // Counts are narrowed to 32 bits for the header. The records are written as their raw memory
    // bytes, in the order ReadBinaryMeshData expects.
    header.Set(static_cast<uint32>(indices.size()), static_cast<uint32>(vertices.size()));
    header.flags = flags;
    char bytes[MeshHeader::kSize];
    header.ToBytes(bytes);
    output.write(bytes, MeshHeader::kSize);
    output.write(reinterpret_cast<char const*>(indices.data()),
                 static_cast<std::streamsize>(indices.size() * sizeof(uint32)));
    output.write(reinterpret_cast<char const*>(vertices.data()),
                 static_cast<std::streamsize>(vertices.size() * sizeof(MeshVertex)));
    // A failed write leaves the stream failed for the writes after it, so this one test covers all
    // three.
    return static_cast<bool>(output);
}

MeshFileResult ParseReadableMesh(std::string const& text, std::string const& name, MeshFileData& data)
{
    // Data is cleared first so nothing from an earlier mesh survives a failed parse.
    data = MeshFileData();
    std::istringstream stream(TextUpToZero(text));
    uint64 version = 0;
    bool parsed = static_cast<bool>(stream >> version);
    // Versions 0 and 1 have no sections; any version above 1 reads the section list before the
    // vertices.
    if (parsed && version > 1)
    {
        parsed = ReadSections(stream, data);
    }
    // Readable vertices always carry their own colours, so the default diffuse passed here goes
    // unused.
    parsed = parsed && ReadTextVertices(stream, true, 0, data);
    data.flags = kReadableFlags;
    return FinishTextMesh(parsed, name, data);
}

MeshFileResult ParseLegacyMesh(std::string const& text, std::string const& name, uint32 defaultDiffuse,
                               MeshFileData& data)
{
    data = MeshFileData();
    std::istringstream stream(TextUpToZero(text));
    const bool parsed = ReadTextVertices(stream, false, defaultDiffuse, data);
    // Legacy files were written for the other handedness and the other texture origin.
    for (MeshVertex& vertex : data.vertices)
    {
        // Example: a texture v of 0.25 becomes 0.75, and a position z of 2 becomes -2. Normal x
        // and y change sign while normal z stays.
        vertex.position.z = -vertex.position.z;
        vertex.normal.x = -vertex.normal.x;
        vertex.normal.y = -vertex.normal.y;
        vertex.textureUV.y = 1.0f - vertex.textureUV.y;
    }
    data.flags = kLegacyFlags;
    return FinishTextMesh(parsed, name, data);
}

MeshFileResult ReadMeshFile(std::string const& file, MeshFileData& data, uint32 defaultDiffuse)
{
    // Opened in binary mode so the binary reader sees the bytes unchanged, and the text keeps
    // every byte until TextUpToZero.
    std::ifstream input(file, std::ios::binary);
    if (!input)
    {
        return MeshFileResult::kNotLoaded;
    }
    char magic[4] = {0, 0, 0, 0};
    input.read(magic, sizeof(magic));
    const std::streamsize magicLength = input.gcount();
    // A file shorter than four bytes can still be "MSH" text with nothing after it. That text then
    // fails to parse and is reported.
    const bool textMagic = magicLength >= 3 && std::memcmp(magic, "MSH", 3) == 0;

    if (textMagic && magicLength == 4 && magic[3] == 'B')
    {
        MapleGrove::Core::Debug::Log("FileType: %s\n", "MSHB (Binary)");
        // The four-byte read may have hit end of file, so the state is cleared before seeking back
        // to offset 0, where ReadBinaryMeshData expects the header.
        input.clear();
        input.seekg(0);
        data = MeshFileData();
        return ReadBinaryMeshData(input, file, data.flags, data.vertices, data.indices);
    }
    if (textMagic)
    {
        MapleGrove::Core::Debug::Log("FileType: %s\n", "MSH (Readable)");
        // The stream is already past the four magic bytes, so the readable text starts at whatever
        // follows them.
        const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        return ParseReadableMesh(text, file, data);
    }
    // Any name containing ".msh" anywhere, not only as its extension, is tried as legacy text.
    // Other files are silently not a mesh.
    if (file.find(".msh") == std::string::npos)
    {
        return MeshFileResult::kNotLoaded;
    }
    input.clear();
    input.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return ParseLegacyMesh(text, file, defaultDiffuse, data);
}

bool CheckMeshData(MeshFileData const& data, std::string const& name)
{
    if (data.indices.size() % 3 != 0)
    {
        ReportBroken(name, "its index count is not a multiple of 3");
        return false;
    }
    for (const uint32 index : data.indices)
    {
        if (index >= data.vertices.size())
        {
            ReportBroken(name, "an index names a vertex it does not have");
            return false;
        }
    }
    if (!HasFinitePositions(data.vertices))
    {
        ReportBroken(name, kNotFinite);
        return false;
    }

    const size_t sectionCount = data.sections.size();
    // Each section's parent through the child lists: a tree names every section as a child at most once.
    std::vector<size_t> listedBy(sectionCount, kInvalidParent);
    for (size_t index = 0; index < sectionCount; ++index)
    {
        const MeshSection& section = data.sections[index];
        // Widened so that a firstVertex near 2^32 plus a count cannot wrap below the vertex total.
        if (static_cast<MapleGrove::uint64>(section.firstVertex) + section.vertexCount > data.vertices.size())
        {
            ReportBroken(name, "a section reaches past the vertices");
            return false;
        }
        for (const size_t child : section.children)
        {
            // A child listed twice fails here on its second appearance, even when the same section
            // lists it twice. Any index past the sections fails here too.
            if (child >= sectionCount || listedBy[child] != kInvalidParent)
            {
                ReportBroken(name, "a section names a child it does not have or one another section already has");
                return false;
            }
            // Example: section 0 listing 1 and section 1 listing 0 gives listedBy {1, 0}. The walk
            // below then loops until the depth passes the limit.
            listedBy[child] = index;
        }
    }
    // Walking up from any section must reach a top within the depth limit; a cycle never would.
    for (size_t index = 0; index < sectionCount; ++index)
    {
        size_t depth = 0;
        // Each step follows one parent link; a root ends the walk at once with depth 0.
        for (size_t current = index; listedBy[current] != kInvalidParent; current = listedBy[current])
        {
            if (++depth > kMaximumSectionDepth)
            {
                ReportBroken(name, "its sections form a cycle or nest too deeply");
                return false;
            }
        }
    }
    return true;
}

void ComputeFlatNormals(std::vector<MeshVertex>& vertices, std::vector<uint32> const& indices)
{
    // The test triangle + 2 < size stops before a trailing partial triangle. Every index must
    // already be in range.
    for (size_t triangle = 0; triangle + 2 < indices.size(); triangle += 3)
    {
        MeshVertex& v0 = vertices[indices[triangle]];
        MeshVertex& v1 = vertices[indices[triangle + 1]];
        MeshVertex& v2 = vertices[indices[triangle + 2]];
        Vector3 toSecond = v2.position;
        toSecond -= v0.position;
        Vector3 toFirst = v1.position;
        toFirst -= v0.position;
        // Example: p0 (0,0,0), p1 (1,0,0) and p2 (0,1,0) give toSecond (0,1,0), toFirst (1,0,0)
        // and a cross of (0,0,-1).
        const Vector3 cross(toSecond.y * toFirst.z - toSecond.z * toFirst.y,
                            toSecond.z * toFirst.x - toSecond.x * toFirst.z,
                            toSecond.x * toFirst.y - toSecond.y * toFirst.x);
        const float length = cross.Magnitude();
        // A triangle of zero area gets the zero vector rather than NaN.
        const Vector3 normal =
            length > kZeroLength ? Vector3(cross.x / length, cross.y / length, cross.z / length) : Vector3();
        v0.normal = normal;
        v1.normal = normal;
        v2.normal = normal;
    }
}

uint32 ColorARGBToVertexColor(uint32 argb)
{
    // Keeps alpha and green in place and swaps the red and blue bytes, so 0xFF112233 becomes
    // 0xFF332211.
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}
} // namespace ofeImplementation
