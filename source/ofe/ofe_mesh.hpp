#pragma once
// A mesh of one's own, outside the mesh cache: loaded from a file, drawn whole, with its sections reachable by
// index or name so that an animation can move them. Section transforms are read and written exactly as the
// section holds them (the file's values, which drawing applies transposed).

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"

#include <cstddef>
#include <string>

namespace ofeImplementation
{
class MeshImplementation;
} // namespace ofeImplementation

namespace OrchidForge
{
class Mesh : public MapleGrove::Core::Noncopyable
{
public:
    // A file that cannot be loaded is reported and leaves an empty mesh that draws nothing.
    explicit Mesh(std::string const& file);
    ~Mesh();

    void Render() const;

    size_t GetSectionCount() const;
    // An index past the count, or a name no section has, is reported; getters then answer the identity or "".
    MapleGrove::Math::Matrix4 GetSectionTransform(size_t const& index) const;
    MapleGrove::Math::Matrix4 GetSectionTransform(std::string const& name) const;
    void SetSectionTransform(MapleGrove::Math::Matrix4 const& transform, size_t const& index);
    void SetSectionTransform(MapleGrove::Math::Matrix4 const& transform, std::string const& name);
    std::string GetSectionName(size_t const& index) const;

private:
    ofeImplementation::MeshImplementation* mMesh;
};
} // namespace OrchidForge
