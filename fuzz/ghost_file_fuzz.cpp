// Ghost files come from the leaderboard as well as from the player's own saves. Any bytes must load a whole ghost
// (exactly 4 + 18 bytes per key frame, every position finite) or be refused with no playback left, never
// allocating by a count the file cannot back; whatever loads must play through at finite places, and must write
// back as the same bytes.
#include "fuzz_support.hpp"
#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
using LapCraft::Graphics::GhostRacecarGraphic;

std::string const& GhostMesh()
{
    static const std::string path = []
    {
        std::vector<OrchidForge::MeshVertex> vertices(3);
        vertices[1].position = MapleGrove::Math::Vector3(1, 0, 0);
        vertices[2].position = MapleGrove::Math::Vector3(0, 0, -1);
        const std::string mesh = FuzzSupport::ScratchFolder() + "/ghost.msh";
        std::ofstream file(mesh, std::ios::binary);
        ofeImplementation::WriteBinaryMeshData(file, ofeImplementation::kMeshHasPositions, vertices, {0, 1, 2});
        return mesh;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GhostRacecarGraphic ghost(GhostMesh(), 3);
    const std::string path = FuzzSupport::WriteFile("ghost.rec", data, size);
    if (!ghost.LoadRecording(path))
    {
        if (!ghost.GetPlaybackKeyFrames().empty() || ghost.GetGraphic().IsVisible())
        {
            std::abort();
        }
        return 0;
    }
    const size_t keyFrames = ghost.GetPlaybackKeyFrames().size();
    if (size != GhostRacecarGraphic::kHeaderSize + keyFrames * GhostRacecarGraphic::kKeyFrameSize)
    {
        std::abort();
    }
    if (LapCraft::Graphics::EncodeGhost(ghost.GetPlaybackKeyFrames()) !=
        std::string(reinterpret_cast<const char*>(data), size))
    {
        std::abort();
    }
    for (GhostRacecarGraphic::TinyKeyFrame const& keyFrame : ghost.GetPlaybackKeyFrames())
    {
        if (!LapCraft::HasFinitePosition(keyFrame))
        {
            std::abort();
        }
    }
    for (size_t step = 0; step < 4 * keyFrames + 4 && step < 4096; ++step)
    {
        ghost.Simulate();
        const MapleGrove::Math::Matrix4 placed = ghost.GetGraphic().GetObjectToWorldTransform();
        for (int element = 0; element < 16; ++element)
        {
            if (!std::isfinite(placed[element]))
            {
                std::abort();
            }
        }
    }
    return 0;
}
