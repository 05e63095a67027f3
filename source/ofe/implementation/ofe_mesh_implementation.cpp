/*
 * Owns one GPU mesh: its vertices, indices, flags and sections in memory, plus the vertex array,
 * vertex buffer and index buffer built from them. The Create functions validate through
 * CheckMeshData, fill the members and call InitializeBuffers, which also clears the cached
 * bounding radius and lowest alpha. Changes to the vertex data here go through InitializeBuffers
 * again. Render draws either all indices at once or, when sections exist, each root section and
 * its children recursively under their transforms. The binary load and save functions wrap the
 * readers and writer of the mesh file unit.
 */
#include "ofe/implementation/ofe_mesh_implementation.hpp"

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace ofeImplementation
{
namespace Renderer = mgImplementation::Renderer;
// Each constructed mesh adds itself here, and the destructor removes its own entry, so the list
// holds only live meshes.
std::vector<MeshImplementation*> theRegisteredMeshes;

namespace
{
using MapleGrove::Core::TriggerError;

// The colour given to vertices of legacy text files, shared by all meshes and read at each
// CreateMeshFromFile.
uint32 ofeDefaultDiffuse = 0xFFFFFFFF;

bool IsRendererAvailable()
{
    return mgImplementation::Renderer::mgiIsRendererAvailable;
}
} // namespace

MeshImplementation::MeshImplementation()
{
    theRegisteredMeshes.push_back(this);
}

MeshImplementation::~MeshImplementation()
{
    CleanupBuffers();
    // The buffers are released before the entry is removed; every copy of this pointer is erased.
    theRegisteredMeshes.erase(std::remove(theRegisteredMeshes.begin(), theRegisteredMeshes.end(), this),
                              theRegisteredMeshes.end());
}

MeshImplementation* MeshImplementation::CreateEmptyMesh()
{
    return new MeshImplementation();
}

MeshImplementation* MeshImplementation::CreateMeshFromData(std::vector<MeshVertex> const& vertices,
                                                           std::vector<uint32> const& indices, uint8 const& flags)
{
    // A mesh needs at least three vertices even when its index list is empty. Comparing indices
    // with the vertex count is left to CheckMeshData, which reports under the name "data".
    if (vertices.size() < 3)
    {
        TriggerError(__FILE__, __LINE__, "Expected vertex data to contain at least 3 vertices.");
        return nullptr;
    }
    if (indices.size() % 3 != 0)
    {
        TriggerError(__FILE__, __LINE__, "Expected face indices to contain sets of 3.");
        return nullptr;
    }
    MeshFileData data;
    data.flags = flags;
    data.vertices = vertices;
    data.indices = indices;
    if (!CheckMeshData(data, "data"))
    {
        return nullptr;
    }
    // Without the normals flag, normals are computed per triangle and the flag is then set, so a
    // later save records that the mesh has normals.
    if ((data.flags & kMeshHasNormals) == 0)
    {
        ComputeFlatNormals(data.vertices, data.indices);
        data.flags |= kMeshHasNormals;
    }
    MeshImplementation* mesh = new MeshImplementation();
    // The data is moved in before InitializeBuffers, which uploads mVertices and mIndices as they
    // stand.
    mesh->mVertices = std::move(data.vertices);
    mesh->mIndices = std::move(data.indices);
    mesh->mFlags = data.flags;
    mesh->InitializeBuffers();
    return mesh;
}

MeshImplementation* MeshImplementation::CreateMeshFromData(std::vector<Vector3> const* positions,
                                                           std::vector<Vector3> const* normals,
                                                           std::vector<Vector2> const* textureCoordinates,
                                                           std::vector<uint32> const* colors,
                                                           std::vector<uint32> const* indices)
{
    if (positions == nullptr || positions->size() < 3)
    {
        TriggerError(__FILE__, __LINE__, "Expected vertexPosition data to contain at least 3 vertices.");
        return nullptr;
    }
    if (indices == nullptr || indices->size() % 3 != 0)
    {
        TriggerError(__FILE__, __LINE__, "Expected faceIndices to contain sets of 3.");
        return nullptr;
    }
    const size_t count = positions->size();
    // Each list that is given must match the position count; a mismatch returns null without any
    // report.
    if ((normals != nullptr && normals->size() != count) ||
        (textureCoordinates != nullptr && textureCoordinates->size() != count) ||
        (colors != nullptr && colors->size() != count))
    {
        return nullptr;
    }

    uint8 flags = kMeshHasPositions;
    flags |= normals != nullptr ? kMeshHasNormals : 0;
    flags |= textureCoordinates != nullptr ? kMeshHasTextureCoordinates : 0;
    flags |= colors != nullptr ? kMeshHasColors : 0;
    std::vector<MeshVertex> vertices(count);
    for (size_t index = 0; index < count; ++index)
    {
        MeshVertex& vertex = vertices[index];
        vertex.position = (*positions)[index];
        // Missing lists become zeros. Missing normals are then filled by flat normals, because
        // kMeshHasNormals stays unset; missing colours give 0, which means alpha zero.
        vertex.normal = normals != nullptr ? (*normals)[index] : Vector3();
        vertex.textureUV = textureCoordinates != nullptr ? (*textureCoordinates)[index] : Vector2();
        // Colours arrive as 0xAARRGGBB and are swapped into the vertex byte order.
        vertex.color = colors != nullptr ? ColorARGBToVertexColor((*colors)[index]) : 0;
    }
    return CreateMeshFromData(vertices, *indices, flags);
}

MeshImplementation* MeshImplementation::CreateMeshFromFile(std::string const& file)
{
    MeshFileData data;
    // Any result other than kLoaded, silent or reported, gives null.
    if (ReadMeshFile(file, data, ofeDefaultDiffuse) != MeshFileResult::kLoaded)
    {
        return nullptr;
    }
    MeshImplementation* mesh = CreateMeshFromData(data.vertices, data.indices, data.flags);
    if (mesh != nullptr)
    {
        // Sections are added only once the mesh exists. They were already checked with the file,
        // and the buffers do not depend on them.
        for (MeshSection const& section : data.sections)
        {
            mesh->AddSection(section);
        }
    }
    return mesh;
}

void MeshImplementation::DestroyMesh(MeshImplementation* mesh)
{
    delete mesh;
}

void MeshImplementation::InitializeBuffers()
{
    // -2 marks the radius as not yet computed, since ComputeRadius itself can return -1, and -1
    // marks the lowest alpha the same way. Both are recomputed from the new vertices on the next
    // request.
    mBoundingRadius = -2.0f;
    mLowestAlpha = -1;
    // Earlier names are released first, so rebuilding a mesh does not leave its old buffers
    // behind.
    CleanupBuffers();
    if (!IsRendererAvailable())
    {
        // Without a renderer mBuffersCreated stays false, and Render, InstancedRender and Bind
        // then do nothing.
        return;
    }
    glGenVertexArrays(1, &mVertexArray);
    Renderer::BindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    Renderer::BindArrayBuffer(mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(MeshVertex)), mVertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mIndexBuffer);
    // Bound while the vertex array is bound, so the array records this index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * sizeof(uint32)), mIndices.data(),
                 GL_STATIC_DRAW);

    // The vertex array keeps the layout and the index buffer, so binding it is all a draw needs.
    constexpr GLsizei kStride = sizeof(MeshVertex);
    // Attribute locations 0 to 3 are position, normal, colour and texture coordinates. The colour
    // is four unsigned bytes normalised to 0..1, read in the 0xAABBGGRR memory order.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(MeshVertex, textureUV)));
    // Unbinding the array ends the recording, so an index buffer bound later elsewhere does not
    // replace this mesh's.
    Renderer::BindVertexArray(0);
    mBuffersCreated = true;
}

void MeshImplementation::CleanupBuffers()
{
    if (!mBuffersCreated)
    {
        return;
    }
    // Without a renderer the context that owned the names is gone: they are only forgotten, never deleted in a
    // later context where the same numbers may name somebody else's objects.
    if (IsRendererAvailable())
    {
        glDeleteBuffers(1, &mIndexBuffer);
        glDeleteBuffers(1, &mVertexBuffer);
        glDeleteVertexArrays(1, &mVertexArray);
        Renderer::ForgetDeleted(mVertexArray, mVertexBuffer);
    }
    // Zeroed in both branches, so a second call, or the destructor, finds nothing to delete.
    mIndexBuffer = mVertexBuffer = mVertexArray = 0;
    mBuffersCreated = false;
}

void MeshImplementation::Bind(MeshImplementation const& mesh)
{
    if (!mesh.mBuffersCreated)
    {
        return;
    }
    // The array buffer is bound as well as the vertex array; the attribute layout itself comes
    // from the array alone.
    Renderer::BindVertexArray(mesh.mVertexArray);
    Renderer::BindArrayBuffer(mesh.mVertexBuffer);
}

void MeshImplementation::Unbind()
{
    Renderer::BindVertexArray(0);
}

void MeshImplementation::Render() const
{
    if (!mBuffersCreated)
    {
        return;
    }
    Bind(*this);
    // Uniforms are applied after the bind and before any draw call.
    OrchidForge::theShaderManager.ApplyUniformsForDraw();
    if (mSections.empty())
    {
        // Draws one instance of every index, through the same instanced call that InstancedRender
        // uses.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mIndices.size()), GL_UNSIGNED_INT, nullptr, 1);
        return;
    }
    for (MeshSection const& section : mSections)
    {
        // Only roots start a walk, and children are reached through their parents' lists. A
        // section whose parent field is set but which no other section lists is never drawn.
        if (section.parent == kInvalidParent)
        {
            RenderSection(section);
        }
    }
}

void MeshImplementation::RenderSection(MeshSection const& section) const
{
    RenderSectionAtDepth(section, 0);
}

void MeshImplementation::RenderSectionAtDepth(MeshSection const& section, size_t depth) const
{
    // Sections added in code are not checked like those from files; a cycle must not recurse forever.
    if (depth > kMaximumSectionDepth)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Mesh \"%s\" has sections nested deeper than %zu.",
                     mName.c_str(), kMaximumSectionDepth);
        return;
    }
    // Sections draw with counter-clockwise front faces, and clockwise is set on the way out
    // whatever the setting was before.
    glFrontFace(GL_CCW);
    OrchidForge::PushMatrix();
    // The stored values are in file row order, so their transpose is multiplied onto the current
    // matrix. Children are drawn inside this push and inherit it.
    OrchidForge::MultiplyMatrix(section.transform.GetTransposed());
    // Applied again once this section's transform is on the matrix stack, before its draw.
    OrchidForge::theShaderManager.ApplyUniformsForDraw();
    if (static_cast<MapleGrove::uint64>(section.firstVertex) + section.vertexCount <= mVertices.size())
    {
        // Sections draw their vertex range directly with glDrawArrays, not through the index
        // buffer.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(section.firstVertex), static_cast<GLsizei>(section.vertexCount));
    }
    for (const size_t child : section.children)
    {
        // Child indices past the section list are skipped without a report here.
        if (child < mSections.size())
        {
            RenderSectionAtDepth(mSections[child], depth + 1);
        }
    }
    // The pop comes after all children, matching the push above.
    OrchidForge::PopMatrix();
    glFrontFace(GL_CW);
}

void MeshImplementation::InstancedRender(int count) const
{
    if (!mBuffersCreated)
    {
        return;
    }
    Bind(*this);
    OrchidForge::theShaderManager.ApplyUniformsForDraw();
    // A mesh with sections is reported and nothing is drawn, although its buffers were already
    // bound.
    if (!mSections.empty())
    {
        TriggerError(__FILE__, __LINE__, "Mesh InstancedRender Not Supported with InstancedRender.");
        return;
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mIndices.size()), GL_UNSIGNED_INT, nullptr, count);
}

void MeshImplementation::ComputeBounds(Vector3& minimum, Vector3& maximum) const
{
    // An empty mesh leaves minimum and maximum untouched.
    if (mVertices.empty())
    {
        return;
    }
    minimum = maximum = mVertices.front().position;
    for (MeshVertex const& vertex : mVertices)
    {
        for (size_t axis = 0; axis < 3; ++axis)
        {
            minimum[axis] = std::min(minimum[axis], vertex.position[axis]);
            maximum[axis] = std::max(maximum[axis], vertex.position[axis]);
        }
    }
}

float MeshImplementation::ComputeRadius() const
{
    if (mVertices.empty())
    {
        return -1.0f;
    }
    float radius = 0.0f;
    for (MeshVertex const& vertex : mVertices)
    {
        // The radius is the farthest position from the origin, not from the centre of the bounds:
        // vertices at (3,4,0) and (-1,0,0) give 5.
        radius = std::max(radius, vertex.position.Magnitude());
    }
    return radius;
}

float MeshImplementation::GetBoundingRadius() const
{
    // Only the -2 set by InitializeBuffers triggers a computation; an empty mesh's -1 is kept like
    // any other result.
    if (mBoundingRadius < -1.0f)
    {
        mBoundingRadius = ComputeRadius();
    }
    return mBoundingRadius;
}

uint8 MeshImplementation::GetLowestAlpha() const
{
    if (mLowestAlpha < 0)
    {
        uint32 lowest = 255;
        for (MeshVertex const& vertex : mVertices)
        {
            // Alpha is the top byte of 0xAABBGGRR; a mesh with no vertices reports 255.
            lowest = std::min(lowest, vertex.color >> 24);
        }
        mLowestAlpha = static_cast<int>(lowest);
    }
    return static_cast<uint8>(mLowestAlpha);
}

void MeshImplementation::AddSection(MeshSection const& section)
{
    // Copied without the checks that sections from files get. RenderSectionAtDepth guards ranges
    // and depth instead.
    mSections.push_back(section);
}

MeshSection& MeshImplementation::GetSection(size_t const& index)
{
    // Both non-const overloads forward to the const ones and cast the constness away.
    return const_cast<MeshSection&>(static_cast<MeshImplementation const*>(this)->GetSection(index));
}

MeshSection const& MeshImplementation::GetSection(size_t const& index) const
{
    if (index >= mSections.size())
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Section %zu is past the %zu sections of mesh \"%s\".",
                     index, mSections.size(), mName.c_str());
        // One scratch section is shared by every mesh and reset at each bad request. The reference
        // stays valid, but anything written through it is lost at the next bad request.
        static MeshSection scratch;
        scratch = MeshSection();
        return scratch;
    }
    return mSections[index];
}

MeshSection* MeshImplementation::GetSection(std::string const& name)
{
    return const_cast<MeshSection*>(static_cast<MeshImplementation const*>(this)->GetSection(name));
}

MeshSection const* MeshImplementation::GetSection(std::string const& name) const
{
    // The first section with the name wins; null when no section has it.
    for (MeshSection const& section : mSections)
    {
        if (section.name == name)
        {
            return &section;
        }
    }
    return nullptr;
}

void MeshImplementation::CopyDataFromMeshSection(std::vector<Vector3>*, std::vector<Vector3>*, std::vector<Vector2>*,
                                                 std::vector<uint32>*, std::vector<uint32>*, size_t const&) const
{
    TriggerError(__FILE__, __LINE__, "ofeInternalError: Not yet implemented.");
}

void MeshImplementation::CopyDataFromMeshSection(std::vector<Vector3>*, std::vector<Vector3>*, std::vector<Vector2>*,
                                                 std::vector<uint32>*, std::vector<uint32>*,
                                                 std::string const& sectionName) const
{
    for (MeshSection const& section : mSections)
    {
        if (section.name == sectionName)
        {
            TriggerError(__FILE__, __LINE__, "ofeInternalError: Not yet implemented.");
        }
    }
}

bool MeshImplementation::LoadBinaryMeshData(std::string const& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
    {
        return false;
    }
    return LoadBinaryMeshData(input);
}

// Reads from the stream's current position. On any failure the mesh keeps its old data and
// buffers; its sections are left as they were either way.
bool MeshImplementation::LoadBinaryMeshData(std::ifstream& input)
{
    uint8 flags = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32> indices;
    // Reports name the mesh by mName.
    if (ReadBinaryMeshData(input, mName, flags, vertices, indices) != MeshFileResult::kLoaded)
    {
        return false;
    }
    mFlags = flags;
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    InitializeBuffers();
    return true;
}

bool MeshImplementation::OnlyLoadBinaryMeshData(std::string const& file, uint8& flags,
                                                std::vector<MeshVertex>& vertices, std::vector<uint32>& indices)
{
    std::ifstream input(file, std::ios::binary);
    // The outputs are filled only when the whole file loads, and no mesh is touched.
    return input && ReadBinaryMeshData(input, file, flags, vertices, indices) == MeshFileResult::kLoaded;
}

bool MeshImplementation::OnlyLoadBinaryMeshData(std::ifstream& input, uint8& flags, std::vector<MeshVertex>& vertices,
                                                std::vector<uint32>& indices)
{
    return ReadBinaryMeshData(input, "stream", flags, vertices, indices) == MeshFileResult::kLoaded;
}

bool MeshImplementation::SaveBinaryMeshData(std::string const& file) const
{
    // Tested here as well, before the partial file is created.
    if (mSections.size() > 1)
    {
        TriggerError(__FILE__, __LINE__, "Multi-section meshes are not supported in bmsh format at this time.");
        return false;
    }
    // Written beside the old file and renamed over it only when complete, so a failed save loses nothing.
    const std::string temporaryFile = file + ".partial";
    bool written = false;
    {
        std::ofstream output(temporaryFile, std::ios::binary | std::ios::trunc);
        written = output && SaveBinaryMeshData(output);
        // Closed before the test so buffered bytes are flushed and a failed flush counts. The
        // scope also ends the stream before the rename.
        output.close();
        written = written && !output.fail();
    }
    if (!written || std::rename(temporaryFile.c_str(), file.c_str()) != 0)
    {
        // Removes the partial file on every failure path, whether the write or the rename failed.
        std::remove(temporaryFile.c_str());
        return false;
    }
    return true;
}

bool MeshImplementation::SaveBinaryMeshData(std::ofstream& output) const
{
    if (mSections.size() > 1)
    {
        TriggerError(__FILE__, __LINE__, "Multi-section meshes are not supported in bmsh format at this time.");
        return false;
    }
    // The binary form holds no sections, so a single section's name and transform are not written.
    return WriteBinaryMeshData(output, mFlags, mVertices, mIndices);
}

uint32 MeshImplementation::GetDefaultDiffuse()
{
    return ofeDefaultDiffuse;
}

void MeshImplementation::SetDefaultDiffuse(uint32 const& color)
{
    // Applies to legacy files read afterwards; meshes already loaded keep their colours.
    ofeDefaultDiffuse = color;
}

void TweenMesh(MeshImplementation& output, MeshImplementation const& start, MeshImplementation const& final,
               float tweenAmount)
{
    if (output.mVertices.size() != start.mVertices.size())
    {
        TriggerError(__FILE__, __LINE__, "Expected output to have same number of vertices as start.");
        return;
    }
    if (output.mVertices.size() != final.mVertices.size())
    {
        TriggerError(__FILE__, __LINE__, "Expected output to have same number of vertices as final.");
        return;
    }
    // Negated so that NaN fails as well as values outside 0..1.
    if (!(tweenAmount >= 0.0f && tweenAmount <= 1.0f))
    {
        TriggerError(__FILE__, __LINE__, "Expected tweenAmount to be 0 <= tweenAmount <= 1");
        return;
    }
    for (size_t index = 0; index < output.mVertices.size(); ++index)
    {
        // Computes start + (final - start) * t: start x 2, final x 6 and t 0.25 give 3. Only
        // positions change; the output keeps its own normals, colours and texture coordinates.
        Vector3 offset = final.mVertices[index].position;
        offset -= start.mVertices[index].position;
        offset *= tweenAmount;
        output.mVertices[index].position = start.mVertices[index].position;
        output.mVertices[index].position += offset;
    }
    // Rebuilds the GPU buffers from the new positions and clears the cached radius and lowest
    // alpha.
    output.InitializeBuffers();
}
} // namespace ofeImplementation
