#pragma once
// How the renderer feeds vertices to OpenGL cheaply.
//
// A StreamingBuffer is one vertex array and one buffer kept for the life of the context and written as a ring:
// each upload goes behind the previous one without waiting for the draws that still read it, and when the ring
// is full the buffer is given fresh storage and writing starts again at its front.
//
// The QuadBatch collects what is drawn with the renderer's 2D program: its vertices arrive already floored and
// transformed to clip space on the CPU, so consecutive shapes and sprites that share a texture become one draw,
// whatever matrices they were drawn under. Untextured vertices (drawn with a white texture) skip the texture and
// join a batch of any texture. Strips, fans and loops are spelled out as triangles and
// line segments, keeping the winding that face culling looks at.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <cstddef>
#include <vector>

namespace mgImplementation::Renderer
{
// Where one vertex attribute lies in a vertex record.
struct AttributeLayout
{
    MapleGrove::uint32 index;
    MapleGrove::int32 size;
    MapleGrove::uint32 type;
    bool normalized;
    size_t offset;
};

class StreamingBuffer
{
public:
    StreamingBuffer(size_t stride, AttributeLayout const* layout, size_t attributeCount);

    // Uploads count records and draws them with the current program and state.
    void Draw(MapleGrove::uint32 mode, void const* vertices, size_t count);
    // Forgets the GL objects; with deleteObjects they are deleted first (the context must be current).
    void Release(bool deleteObjects);

private:
    void Bind();

    size_t mStride;
    AttributeLayout const* mLayout;
    size_t mAttributeCount;
    MapleGrove::uint32 mVertexArray = 0;
    MapleGrove::uint32 mBuffer = 0;
    size_t mCapacity = 0;
    size_t mWritten = 0;
};

// 32 bytes: clip-space position, colour bytes red, green, blue, alpha, texture coordinates, and 255 in
// untextured when the texel is white without sampling.
struct ClipVertex
{
    float x;
    float y;
    float z;
    float w;
    MapleGrove::uint8 red;
    MapleGrove::uint8 green;
    MapleGrove::uint8 blue;
    MapleGrove::uint8 alpha;
    float u;
    float v;
    MapleGrove::uint8 untextured;
    MapleGrove::uint8 padding[3];
};
static_assert(sizeof(ClipVertex) == 32, "ClipVertex is uploaded as 32-byte records");

// The 2D program's attribute that marks untextured vertices; no other vertex layout feeds it, so it reads 0
// (textured) everywhere else.
constexpr MapleGrove::uint32 kUntexturedAttribute = 4;

class QuadBatch
{
public:
    QuadBatch();

    // Whether the vertices may join those waiting: the same texture, and lines with lines, triangles with
    // triangles. Otherwise what waits is drawn first.
    // Untextured vertices join any texture.
    bool CanJoin(PrimitiveType type, MapleGrove::uint32 texture, bool untextured) const;
    // Adds the vertices, floored and taken to clip space by objectToProjection; they replace the texture and
    // kind of what waits, so CanJoin is asked first.
    void Add(PrimitiveType type, Vertex2D const* vertices, size_t count,
             MapleGrove::Math::Matrix4 const& objectToProjection, MapleGrove::uint32 texture, bool untextured);
    // Draws what waits with the current program and the texture it was added under; the texture bound at the
    // moment stays bound.
    void Flush();
    bool IsEmpty() const { return mVertices.empty(); }
    // Drops what waits and the GL objects (deleted when deleteObjects).
    void Release(bool deleteObjects);

    // Draws made so far, for measuring.
    size_t GetDrawCount() const { return mDrawCount; }

private:
    void Append(Vertex2D const& vertex, MapleGrove::Math::Matrix4 const& objectToProjection, bool untextured);

    std::vector<ClipVertex> mVertices;
    bool mLines = false;
    // False while every waiting vertex is untextured.
    bool mIsTextured = false;
    MapleGrove::uint32 mTexture = 0;
    StreamingBuffer mStream;
    size_t mDrawCount = 0;
};
} // namespace mgImplementation::Renderer
