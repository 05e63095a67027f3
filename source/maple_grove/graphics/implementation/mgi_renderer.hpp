#pragma once
// The bottom of the framework's drawing, talking to OpenGL 3.2 core. It owns the built-in shader program that
// all 2D drawing goes through, keeps the current matrices (plus a stack to save and restore the object
// transform), sets up each frame in BeginDraw, and hands 2D and 3D vertex arrays to GL.
//
// The platform window starts the renderer right after its GL context exists and cleans it up before the
// context goes; mgiIsRendererAvailable tells everyone else whether GL may be touched. Every function runs on
// the thread that owns the context. Colours are blended premultiplied (ONE, ONE_MINUS_SRC_ALPHA): textures hold
// premultiplied colour, vertex colours are plain and premultiplied by the program.
//
// Vertices drawn with the 2D program are floored, transformed on the CPU and collected, so that consecutive
// sprites and shapes on one texture cost one draw. They reach the screen at EndDraw, at Flush, when the
// outermost PopMatrix ends a top-level graphic's Render, and whenever the renderer or the framework's graphics
// change what they are drawn with (another texture or colour matrix, a render target, a clear, a screenshot,
// another program given a matrix). Code that draws, reads pixels or changes GL state with its own calls while
// 2D drawing waits calls Flush first.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>
#include <deque>
#include <string>

namespace mgImplementation::Renderer
{
enum PrimitiveType : MapleGrove::int32
{
    kTriangles = 0,
    kTriangleStrip = 1,
    kTriangleFan = 2,
    kLines = 3,
    kLineStrip = 4,
    kLineLoop = 5,
};

// 20 bytes: position in pixels, colour as bytes red, green, blue, alpha (0xAABBGGRR read little-endian),
// texture coordinates.
struct Vertex2D
{
    float x;
    float y;
    MapleGrove::uint8 red;
    MapleGrove::uint8 green;
    MapleGrove::uint8 blue;
    MapleGrove::uint8 alpha;
    float u;
    float v;
};
static_assert(sizeof(Vertex2D) == 20, "Vertex2D is uploaded as 20-byte records");

// 36 bytes: position, normal, colour bytes as in Vertex2D, texture coordinates.
struct Vertex3D
{
    float x;
    float y;
    float z;
    float normalX;
    float normalY;
    float normalZ;
    MapleGrove::uint8 red;
    MapleGrove::uint8 green;
    MapleGrove::uint8 blue;
    MapleGrove::uint8 alpha;
    float u;
    float v;
};
static_assert(sizeof(Vertex3D) == 36, "Vertex3D is uploaded as 36-byte records");

// True from InitializeBasicRenderer until CleanupBasicRenderer.
extern bool mgiIsRendererAvailable;

// The fixed-function and the GLSL ES paths are not built: a core context offers neither. Selecting one is
// logged and ignored, so both queries always answer false.
bool IsLegacyRenderer();
void SetLegacyRenderer(bool legacy);
bool IsEmbeddedRenderer();
void SetEmbeddedRenderer(bool embedded);

// Once per GL context, after it is current: logs the GL version and builds the 2D program.
void InitializeBasicRenderer();
// Deletes the program and its shaders and waits for GL to finish.
void CleanupBasicRenderer();
// How many times the renderer has started in this process. A start builds a new 2D program and leaves it
// current, so whoever remembers the 2D program's name or which program is bound looks again when this changes.
MapleGrove::uint32 GetRendererStartCount();

// The compile or link status; on failure the info log is logged.
bool DidShaderCompile(int shaderName);
bool DidProgramLink(int programName);

// Drains up to 100 pending GL errors, logging how many there were and why they are ignored.
void ClearErrors(std::string const& reason);
void LogInformationReport();
// Reports every pending GL error by name.
void CheckErrors(char const* file, int line, char const* calling);

// The colour stage of the 2D program: drawn colour = clamp(tint + matrix x texel). false gives the texture's own
// colours (identity, no tint); true reads a coverage texture's red channel as white with that alpha (text).
void SetColorMatrix(bool forText);
void SetColorMatrix(MapleGrove::Math::Matrix4 const& colorMatrix, MapleGrove::Math::Vector4 const& colorTint);

// Points are row vectors times matrices, so object-to-world x world-to-view x view-to-projection takes an
// object's pixels to the screen. Every change sends the product to the current program when that is not the
// 2D program, whose vertices are transformed as they are drawn.
void SetViewToProjection(MapleGrove::Math::Matrix4 const& viewToProjection);
void SetWorldToView(MapleGrove::Math::Matrix4 const& worldToView);
void SetObjectToWorld(MapleGrove::Math::Matrix4 const& objectToWorld);
MapleGrove::Math::Matrix4 const& GetViewToProjection();
MapleGrove::Math::Matrix4 const& GetWorldToView();
MapleGrove::Math::Matrix4 const& GetObjectToWorld();

// The transforms below apply before the current object-to-world matrix: the last one called acts first on
// the vertices.
void PushMatrix();
void PopMatrix();
void MultiplyMatrix(MapleGrove::Math::Matrix4 const& matrix);
void Translate(float x, float y, float z);
// Positive degrees about (0, 0, 1) turn clockwise on the y-down screen (+x towards +y).
void Rotate(float degrees, float axisX, float axisY, float axisZ);
void Scale(float x, float y, float z);

// Pixel coordinates over the current viewport (origin top left, y down), identity view and object matrices,
// depth test, premultiplied blending and back-face culling with clockwise fronts.
void BeginDraw();
void EndDraw();
// Clears the colour and depth of the current framebuffer to the colour.
void ClearScreen(float red, float green, float blue, float alpha);

// Draws the vertices with the current texture, matrices and program; a count of 0 touches nothing. With the 2D
// program current, 2D vertices join the batch; any other program draws them at once with the matrix
// SetObjectToWorld sent it.
void Render(PrimitiveType const& type, Vertex2D const* vertices, size_t const& count);
void Render(PrimitiveType const& type, Vertex3D const* vertices, size_t const& count);
// Draws the 2D vertices that wait, with the texture and colour matrix they were given under.
void Flush();
// The GL name of a texture that is opaque white all over (the texture manager's blank texture), or 0. Untextured
// shapes bind it; the renderer draws their vertices without sampling it, so they join any texture's batch.
void SetWhiteTexture(MapleGrove::uint32 textureName);

// The program in use, the vertex array and the array buffer bound: the framework and the engine set them through
// these alone, so they are known here without asking the driver. A name deleted while bound falls back to 0, as
// in GL (ForgetDeleted). A new context starts with 0 for all three.
void UseProgram(MapleGrove::uint32 program);
MapleGrove::uint32 GetCurrentProgram();
void BindVertexArray(MapleGrove::uint32 vertexArray);
void BindArrayBuffer(MapleGrove::uint32 buffer);
void ForgetDeleted(MapleGrove::uint32 vertexArray, MapleGrove::uint32 buffer);
// Draw calls made since the renderer first started, for measuring.
size_t GetDrawCount();
// One quad of the bound texture as a strip bottom-left, top-left, bottom-right, top-right. Colours are
// 0xAABBGGRR vertex colours.
void RenderSprite(MapleGrove::Math::Vector2 const& topLeft, MapleGrove::Math::Vector2 const& bottomRight,
                  MapleGrove::uint32 const& color, float leftU, float topV, float rightU, float bottomV);
void RenderQuad(MapleGrove::Math::Vector2 const& topLeft, MapleGrove::Math::Vector2 const& bottomRight,
                MapleGrove::uint32 const& colorTopLeft, MapleGrove::uint32 const& colorTopRight,
                MapleGrove::uint32 const& colorBottomLeft, MapleGrove::uint32 const& colorBottomRight, float leftU,
                float topV, float rightU, float bottomV);
} // namespace mgImplementation::Renderer

namespace mgImplementation
{
extern MapleGrove::uint32 mgiBasicVertexShader;
extern MapleGrove::uint32 mgiBasicFragmentShader;
extern MapleGrove::uint32 mgiBasicShaderProgram;

extern MapleGrove::Math::Matrix4 mgiViewToProjection;
extern MapleGrove::Math::Matrix4 mgiWorldToView;
extern MapleGrove::Math::Matrix4 mgiObjectToWorld;
extern MapleGrove::Math::Matrix4 mgiObjectToView;
extern MapleGrove::Math::Matrix4 mgiObjectToProjection;
extern std::deque<MapleGrove::Math::Matrix4> mgiObjectToWorldTransformStack;
} // namespace mgImplementation
