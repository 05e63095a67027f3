/*
 * Wraps one mesh implementation that the Mesh owns outright, outside the shared cache. The
 * constructor guarantees mMesh is never null by falling back to an empty mesh, so the other
 * methods use it without checks. Index lookups use the const GetSection, which handles an index
 * that is out of range. Name lookups report with kNoSectionNamed when no section has that name.
 */
#include "ofe/ofe_mesh.hpp"

#include "ofe/implementation/ofe_mesh_implementation.hpp"

namespace OrchidForge
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Math::Matrix4;
using ofeImplementation::MeshImplementation;
using ofeImplementation::MeshSection;

namespace
{
constexpr char kNoSectionNamed[] = "ofeError: The mesh did not have a section with name \"%s\".";
} // namespace

Mesh::Mesh(std::string const& file) : mMesh(MeshImplementation::CreateMeshFromFile(file))
{
    // A failed load is replaced by an empty mesh, so Render and the section calls need no null
    // checks.
    if (mMesh == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "ofeError: Unable to load mesh from file: \"%s\".", file.c_str());
        mMesh = MeshImplementation::CreateEmptyMesh();
    }
}

Mesh::~Mesh()
{
    // Mesh is noncopyable, so only one object ever destroys this pointer.
    MeshImplementation::DestroyMesh(mMesh);
}

void Mesh::Render() const
{
    mMesh->Render();
}

size_t Mesh::GetSectionCount() const
{
    return mMesh->GetSectionCount();
}

Matrix4 Mesh::GetSectionTransform(size_t const& index) const
{
    // The cast selects the const GetSection overload, which reports an index past the count; for
    // such an index the result is the identity.
    return static_cast<MeshImplementation const*>(mMesh)->GetSection(index).transform;
}

Matrix4 Mesh::GetSectionTransform(std::string const& name) const
{
    MeshSection const* section = static_cast<MeshImplementation const*>(mMesh)->GetSection(name);
    if (section == nullptr)
    {
        TriggerError(__FILE__, __LINE__, kNoSectionNamed, name.c_str());
        return Matrix4();
    }
    return section->transform;
}

void Mesh::SetSectionTransform(Matrix4 const& transform, size_t const& index)
{
    // The non-const GetSection is used only after this bounds check. An index past the count falls
    // through to the const call below, which reports it and writes nothing.
    if (index < mMesh->GetSectionCount())
    {
        mMesh->GetSection(index).transform = transform;
        return;
    }
    // Reports the index.
    static_cast<MeshImplementation const*>(mMesh)->GetSection(index);
}

void Mesh::SetSectionTransform(Matrix4 const& transform, std::string const& name)
{
    // The non-const lookup returns null for a name that no section has.
    MeshSection* section = mMesh->GetSection(name);
    if (section == nullptr)
    {
        TriggerError(__FILE__, __LINE__, kNoSectionNamed, name.c_str());
        return;
    }
    section->transform = transform;
}

std::string Mesh::GetSectionName(size_t const& index) const
{
    // Goes through the same const lookup, so an index past the count gives "".
    return static_cast<MeshImplementation const*>(mMesh)->GetSection(index).name;
}
} // namespace OrchidForge
