// The engine's mesh and animation readers as they meet files from outside: binary ("MSHB"), readable ("MSH")
// and legacy meshes, and "ANMa" animations. A broken file must be refused with a report, never crash, hang or
// allocate what its counts claim without the bytes to back them. Whatever loads must hold finite positions only,
// and must write back and read again.
#include "maple_grove/core/mg_error.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_animation_data.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>

using namespace ofeImplementation;

namespace
{
void CheckFinite(MeshFileData const& mesh)
{
    for (MeshVertex const& vertex : mesh.vertices)
    {
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y) || !std::isfinite(vertex.position.z))
        {
            __builtin_trap();
        }
    }
}

void ReadBinary(std::string const& bytes)
{
    std::istringstream input(bytes);
    MeshFileData mesh;
    if (ReadBinaryMeshData(input, "fuzz", mesh.flags, mesh.vertices, mesh.indices) != MeshFileResult::kLoaded)
    {
        return;
    }
    CheckFinite(mesh);
    std::ostringstream output;
    WriteBinaryMeshData(output, mesh.flags, mesh.vertices, mesh.indices);
    // The padding and reserved bytes are never read; the writer puts zeros there.
    std::string expected = bytes;
    for (const size_t unread : {5, 6, 7, 25, 26, 27})
    {
        expected[unread] = 0;
    }
    if (output.str() != expected)
    {
        __builtin_trap();
    }
    ComputeFlatNormals(mesh.vertices, mesh.indices);
}

void ReadText(std::string const& text, bool legacy)
{
    MeshFileData mesh;
    const MeshFileResult result =
        legacy ? ParseLegacyMesh(text, "fuzz", 0xFFFFFFFF, mesh) : ParseReadableMesh(text.substr(4), "fuzz", mesh);
    if (result != MeshFileResult::kLoaded)
    {
        return;
    }
    CheckFinite(mesh);
    ComputeFlatNormals(mesh.vertices, mesh.indices);
    std::ostringstream output;
    WriteBinaryMeshData(output, mesh.flags, mesh.vertices, mesh.indices);
    std::istringstream input(output.str());
    MeshFileData again;
    if (ReadBinaryMeshData(input, "fuzz", again.flags, again.vertices, again.indices) != MeshFileResult::kLoaded)
    {
        __builtin_trap();
    }
}

void ReadAnimation(std::string const& text)
{
    std::istringstream input(text);
    OrchidForge::AnimationData* animation = OrchidForge::AnimationData::CreateAnimationFromStream(input, "fuzz");
    if (animation != nullptr && animation->GetFrameCount() > 0 && animation->GetSectionCount() > 0)
    {
        animation->GetTransformOf(animation->GetFrameCount() - 1, animation->GetSectionCount() - 1);
    }
    OrchidForge::AnimationData::DestroyAnimation(animation);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Reports become exceptions, as in the tools: no dialog, no log, and the reader stops where it reported.
    MapleGrove::Core::Error::EnableThrowOnError();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try
    {
        if (bytes.compare(0, 4, "MSHB") == 0)
        {
            ReadBinary(bytes);
        }
        else if (bytes.compare(0, 4, "ANMa") == 0)
        {
            ReadAnimation(bytes);
        }
        else if (size >= 4 && bytes.compare(0, 3, "MSH") == 0)
        {
            ReadText(bytes, false);
        }
        else
        {
            ReadText(bytes, true);
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
