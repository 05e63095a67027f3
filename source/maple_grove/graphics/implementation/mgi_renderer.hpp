#pragma once
// The framework's lowest drawing layer over OpenGL 3.2 core: one built-in program for everything drawn in 2D,
// the current transform matrices with a push/pop stack, the per-frame state set by BeginDraw, and the
// submission of 2D and 3D vertex arrays.
//
// The platform window starts the renderer right after its GL context exists and cleans it up before the
// context goes; mgiIsRendererAvailable tells everyone else whether GL may be touched. Every function runs on
// the thread that owns the context. Colours are blended premultiplied (ONE, ONE_MINUS_SRC_ALPHA).

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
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

// The compile or link status; on failure the info log is logged.
bool DidShaderCompile(int shaderName);
bool DidProgramLink(int programName);

// Drains up to 100 pending GL errors, logging how many there were and why they are ignored.
void ClearErrors(std::string const& reason);
void LogInformationReport();
// Reports every pending GL error by name.
void CheckErrors(char const* file, int line, char const* calling);

// Draws the vertices with the current texture, matrices and program; a count of 0 touches nothing.
void Render(PrimitiveType const& type, Vertex2D const* vertices, size_t const& count);
void Render(PrimitiveType const& type, Vertex3D const* vertices, size_t const& count);

void EndDraw();
} // namespace mgImplementation::Renderer

namespace mgImplementation
{
extern MapleGrove::uint32 mgiBasicVertexShader;
extern MapleGrove::uint32 mgiBasicFragmentShader;
extern MapleGrove::uint32 mgiBasicShaderProgram;
} // namespace mgImplementation
