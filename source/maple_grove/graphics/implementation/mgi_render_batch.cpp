/*
 * Draws 2D primitives in batches. QuadBatch expands each added strip, fan, loop or list into plain
 * triangles or line pairs, moves the vertices into clip space on the CPU, and collects them until
 * Flush draws them all in one call through StreamingBuffer. StreamingBuffer appends each draw's
 * vertices to one GL buffer and draws from that offset, making fresh storage when the rest does
 * not fit. Callers ask CanJoin before Add and flush when it says no; Release drops the GL objects,
 * deleting them only when asked.
 */
#include "maple_grove/graphics/implementation/mgi_render_batch.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mgImplementation::Renderer
{
namespace
{
// Large enough for a frame of interface graphics; the ring grows when one upload needs more.
constexpr size_t kInitialRingBytes = 1 << 20;

// Line types are drawn as GL_LINES, every other type as GL_TRIANGLES.
bool IsLineType(PrimitiveType type)
{
    return type == kLines || type == kLineStrip || type == kLineLoop;
}
} // namespace

// The layout pointer is kept, not copied, so the array must outlive the buffer; GL objects are
// made on the first Bind.
StreamingBuffer::StreamingBuffer(size_t stride, AttributeLayout const* layout, size_t attributeCount)
    : mStride(stride), mLayout(layout), mAttributeCount(attributeCount)
{
}

// The attribute pointers, and the buffer bound when each is set, are recorded in the vertex array,
// so setting them up happens once.
void StreamingBuffer::Bind()
{
    if (mVertexArray == 0)
    {
        glGenVertexArrays(1, &mVertexArray);
        Renderer::BindVertexArray(mVertexArray);
        glGenBuffers(1, &mBuffer);
        Renderer::BindArrayBuffer(mBuffer);
        for (size_t index = 0; index < mAttributeCount; ++index)
        {
            const AttributeLayout& attribute = mLayout[index];
            glVertexAttribPointer(attribute.index, attribute.size, attribute.type,
                                  attribute.normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(mStride),
                                  reinterpret_cast<void const*>(attribute.offset));
            glEnableVertexAttribArray(attribute.index);
        }
        return;
    }
    // Other code (the 3D engine's meshes) binds its own arrays; ours stay bound otherwise.
    Renderer::BindVertexArray(mVertexArray);
    // The array buffer binding is not part of the vertex array, and Draw's buffer calls act on
    // GL_ARRAY_BUFFER.
    Renderer::BindArrayBuffer(mBuffer);
}

// Puts count vertices after those already written and draws them from there, so draws within one
// storage never overwrite each other.
void StreamingBuffer::Draw(MapleGrove::uint32 mode, void const* vertices, size_t count)
{
    Bind();
    const size_t bytes = count * mStride;
    if (mWritten + bytes > mCapacity)
    {
        // Fresh storage: the draws still reading the old one keep it until they are done.
        if (bytes > mCapacity)
        {
            // Grows only when one draw alone is bigger than the storage: to twice that draw, or at
            // least the initial size rounded down to whole vertices (with a 24-byte stride,
            // 1048576 - 16 = 1048560). mCapacity starts at 0, so the first draw always lands here.
            mCapacity = std::max(kInitialRingBytes - kInitialRingBytes % mStride, bytes * 2);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity), nullptr, GL_STREAM_DRAW);
        mWritten = 0;
    }
    // Unsynchronised: this range was never handed to a draw since the storage was made.
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(mWritten), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    // When mapping fails, the same range is written with glBufferSubData.
    if (target != nullptr)
    {
        std::memcpy(target, vertices, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    else
    {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(mWritten), static_cast<GLsizeiptr>(bytes), vertices);
    }
    // mWritten is a sum of whole vertices, so dividing gives the first vertex exactly.
    glDrawArrays(mode, static_cast<GLint>(mWritten / mStride), static_cast<GLsizei>(count));
    mWritten += bytes;
}

// deleteObjects is false when the GL objects went with their context; either way the names reset
// to 0, so the next Bind makes new ones.
void StreamingBuffer::Release(bool deleteObjects)
{
    if (deleteObjects && mVertexArray != 0)
    {
        glDeleteBuffers(1, &mBuffer);
        glDeleteVertexArrays(1, &mVertexArray);
        Renderer::ForgetDeleted(mVertexArray, mBuffer);
    }
    mVertexArray = 0;
    mBuffer = 0;
    mCapacity = 0;
    mWritten = 0;
}

namespace
{
// One entry per ClipVertex field; normalised bytes read as 0 to 1, so the colours and the
// untextured flag reach the shader in that range.
constexpr AttributeLayout kClipVertexLayout[] = {
    {0, 4, GL_FLOAT, false, offsetof(ClipVertex, x)},
    {1, 4, GL_UNSIGNED_BYTE, true, offsetof(ClipVertex, red)},
    {2, 2, GL_FLOAT, false, offsetof(ClipVertex, u)},
    {kUntexturedAttribute, 1, GL_UNSIGNED_BYTE, true, offsetof(ClipVertex, untextured)},
};
} // namespace

// 4 is the entry count of kClipVertexLayout.
QuadBatch::QuadBatch() : mStream(sizeof(ClipVertex), kClipVertexLayout, 4) {}

void QuadBatch::Append(Vertex2D const& vertex, MapleGrove::Math::Matrix4 const& m, bool untextured)
{
    // Floored in the object's own space, as sprites and text are placed: whole pixels before any transform.
    const float x = std::floor(vertex.x);
    const float y = std::floor(vertex.y);
    // Column-major: the floored (x, y, 0, 1) times the matrix; with only a translation of 10 in
    // m[12], (3.7, 2.2) becomes (13, 2).
    mVertices.push_back({x * m[0] + y * m[4] + m[12],
                         x * m[1] + y * m[5] + m[13],
                         x * m[2] + y * m[6] + m[14],
                         x * m[3] + y * m[7] + m[15],
                         vertex.red,
                         vertex.green,
                         vertex.blue,
                         vertex.alpha,
                         vertex.u,
                         vertex.v,
                         static_cast<MapleGrove::uint8>(untextured ? 255 : 0),
                         {0, 0, 0}});
}

bool QuadBatch::CanJoin(PrimitiveType type, MapleGrove::uint32 texture, bool untextured) const
{
    // An empty batch takes anything. Otherwise lines and triangles never mix, and the textures
    // must match unless either side is untextured: untextured vertices join a batch textured with
    // 5, and texture 5 joins a batch of only untextured vertices.
    return mVertices.empty() || (IsLineType(type) == mLines && (untextured || !mIsTextured || texture == mTexture));
}

void QuadBatch::Add(PrimitiveType type, Vertex2D const* vertices, size_t count,
                    MapleGrove::Math::Matrix4 const& objectToProjection, MapleGrove::uint32 texture, bool untextured)
{
    // Reset only when the batch is empty, so it records whether any held vertex is textured.
    if (mVertices.empty())
    {
        mIsTextured = false;
    }
    if (!untextured)
    {
        mIsTextured = true;
        mTexture = texture;
    }
    mLines = IsLineType(type);
    const auto append = [&](size_t index) { Append(vertices[index], objectToProjection, untextured); };
    switch (type)
    {
    case kTriangleStrip:
        // Every other triangle of a strip is turned around, so all keep the strip's winding.
        for (size_t first = 0; first + 2 < count; ++first)
        {
            // For count 5 this gives (0,1,2), (2,1,3), (2,3,4).
            append(first % 2 == 0 ? first : first + 1);
            append(first % 2 == 0 ? first + 1 : first);
            append(first + 2);
        }
        break;
    case kTriangleFan:
        // For count 4 this gives (0,1,2), (0,2,3); fewer than 3 vertices add nothing.
        for (size_t second = 1; second + 1 < count; ++second)
        {
            append(0);
            append(second);
            append(second + 1);
        }
        break;
    case kLineStrip:
    case kLineLoop:
        for (size_t first = 0; first + 1 < count; ++first)
        {
            append(first);
            append(first + 1);
        }
        // A loop adds the closing pair: for count 3, (0,1), (1,2), (2,0).
        if (type == kLineLoop && count >= 2)
        {
            append(count - 1);
            append(0);
        }
        break;
    case kLines:
        // An odd last vertex is dropped, as are the one or two vertices left over from whole
        // triangles below.
        for (size_t index = 0; index + 1 < count; index += 2)
        {
            append(index);
            append(index + 1);
        }
        break;
    case kTriangles:
    default:
        for (size_t index = 0; index + 2 < count; index += 3)
        {
            append(index);
            append(index + 1);
            append(index + 2);
        }
        break;
    }
}

void QuadBatch::Flush()
{
    if (mVertices.empty())
    {
        return;
    }
    GLint bound = 0;
    // The current binding is read so it can be put back after the draw, leaving GL as other code
    // left it.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Untextured vertices alone sample nothing, so any texture will do.
    const bool rebind = mIsTextured && static_cast<GLuint>(bound) != mTexture;
    if (rebind)
    {
        glBindTexture(GL_TEXTURE_2D, mTexture);
    }
    mStream.Draw(mLines ? GL_LINES : GL_TRIANGLES, mVertices.data(), mVertices.size());
    // Counts the draw calls made.
    ++mDrawCount;
    if (rebind)
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    mVertices.clear();
}

void QuadBatch::Release(bool deleteObjects)
{
    // Held vertices are dropped, not drawn.
    mVertices.clear();
    mStream.Release(deleteObjects);
}
} // namespace mgImplementation::Renderer
