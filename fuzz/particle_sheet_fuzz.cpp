// Particle sheets as the particle manager reads them: any bytes must load as a sheet or be refused with a
// report, never crash, hang or take memory their values merely claim; whatever loads must give back every mesh
// reference it took.
//
// The token @MESH@ in an input stands for the path of a small binary mesh written once for the run, so that the
// inputs reach past the mesh loads without depending on where they are replayed.
#include "fuzz_support.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_particle_manager.hpp"

#include <cstdint>
#include <fstream>
#include <string>

namespace
{
std::string const& MeshPath()
{
    static const std::string path = []
    {
        std::vector<OrchidForge::MeshVertex> vertices(3);
        vertices[1].position.x = 1.0f;
        vertices[2].position.y = 1.0f;
        const std::string file = FuzzSupport::ScratchFolder() + "/chunk.msh";
        std::ofstream output(file, std::ios::binary | std::ios::trunc);
        ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, {0, 1, 2});
        return file;
    }();
    return path;
}

std::string WithMeshPath(std::string text)
{
    const std::string token = "@MESH@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
    {
        text.replace(at, token.size(), MeshPath());
        at += MeshPath().size();
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = WithMeshPath(std::string(reinterpret_cast<const char*>(data), size));
    const std::string file = FuzzSupport::WriteFile("sheet.json", text.data(), text.size());
    const MapleGrove::Core::DynamicStructure parsed = MapleGrove::Core::LoadJsonFile(file);
    ofeImplementation::ParticleSheet sheet;
    if (!ofeImplementation::ReadParticleSheet(parsed, file, sheet))
    {
        // A refused sheet has given its meshes back already.
        if (!sheet.meshes.empty())
        {
            __builtin_trap();
        }
        return 0;
    }
    for (auto const& emitter : sheet.emitters)
    {
        if (emitter.second.mParticles.empty() || emitter.second.mSpawnCount == 0)
        {
            __builtin_trap();
        }
    }
    for (auto const& particle : sheet.particles)
    {
        OrchidForge::ParticleDefinition const& definition = particle.second;
        if (definition.mLifeTime.first > definition.mLifeTime.second ||
            definition.mScale.first > definition.mScale.second || definition.mLifeTime.second > 60000)
        {
            __builtin_trap();
        }
    }
    ofeImplementation::ReleaseSheetMeshes(sheet);
    return 0;
}
