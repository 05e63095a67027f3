// Collision meshes come from outside the program. A binary mesh file, whatever its bytes, must give either a
// collider whose indices form whole triangles naming finite vertices, or an empty one; and whatever is loaded must
// build a Bullet triangle-mesh body and append to another collider without reading out of bounds.
#include "core/mesh_collider.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "physics/physical_object_shapes.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
// Reports of broken files go to the log; they must not stop the run.
class IgnoreReports : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    IgnoreReports() { MapleGrove::Core::Error::AddErrorHandler(this); }
    ~IgnoreReports() override { MapleGrove::Core::Error::RemoveErrorHandler(this); }
    void OnErrorFired(const std::string&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static IgnoreReports ignore;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    Core::MeshCollider collider;
    const bool loaded = collider.CollectFrom(input, "fuzz.msh");
    if (!collider.HasValidTriangles() || (!loaded && !collider.mVertices.empty()))
    {
        std::abort();
    }
    for (MapleGrove::Math::Vector3 const& vertex : collider.mVertices)
    {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z))
        {
            std::abort();
        }
    }

    Core::MeshCollider placed;
    MapleGrove::Math::Matrix4 lift;
    lift.SetPosition(0, 1, 0);
    placed.AppendCollider(collider, lift);
    placed.AppendCollider(collider, lift);
    if (!placed.HasValidTriangles())
    {
        std::abort();
    }
    Physics::StaticMesh body(placed);
    return 0;
}
