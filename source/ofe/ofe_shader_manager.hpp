#pragma once
// The engine's single owner of GLSL programs.
//
// Programs are compiled and linked from source files or source texts and shared through reference-counted
// handles in a named cache; the same file triple twice gives the same program. The manager tracks the one bound
// program and a stack of earlier ones, and caches every uniform per program: a value is sent to GL only when it
// changed and only right before a draw with that program (ApplyUniformsForDraw). Every program gets the
// attribute locations 0 "vsPosition", 1 "vsNormal", 2 "vsColor" and 3 "vsTextureUV". Matrices are sent
// transposed, so shaders multiply row vectors from the left, as the framework's math does.
//
// A program that fails to load, compile or link is reported, yields the invalid handle and is not cached.
// Everything runs on the thread that owns the GL context; programs exist only while the renderer is available.

#include "maple_grove/core/mg_resource_cache.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <deque>
#include <memory>
#include <string>

namespace ofeImplementation
{
struct ShaderHandleSaver
{
};
class ShaderUniformTable;
} // namespace ofeImplementation

namespace OrchidForge
{
using ShaderHandle = MapleGrove::Core::ResourceHandle<ofeImplementation::ShaderHandleSaver>;

// A shader stage; any other value creates no shader object.
enum ShaderType : MapleGrove::int32
{
    kVertexShader = 0,
    kFragmentShader = 1,
    kGeometryShader = 2,
};

ShaderHandle InvalidShader();
// Creates the engine's seven built-in programs; once, after the GL context and the renderer exist.
void LoadInternalShaders();

class ShaderManager
{
public:
    // The cached program of that file triple with one more reference, or a new one; an empty geometry path means
    // no geometry stage. The invalid handle when a file cannot be read or the program does not build.
    ShaderHandle CreateShaderFromFile(std::string const& vertexFile, std::string const& fragmentFile,
                                      std::string const& geometryFile);
    // A new program from source texts every time (never shared, never reloaded); empty geometry = none.
    ShaderHandle CreateShaderFromData(std::string const& vertexSource, std::string const& fragmentSource,
                                      std::string const& geometrySource);
    // Gives back one reference; the last one deletes the program (binding the default one first when it was
    // bound). Does nothing at all while the renderer is unavailable.
    void DestroyShader(ShaderHandle const& shader);

    // Makes the program current; the invalid handle makes the default program (the renderer's 2D program)
    // current. Binding the bound handle again makes no GL call; without a renderer nothing happens.
    void BindShader(ShaderHandle const& shader);
    // Remembers the bound program, binds this one and sends it the current engine matrices.
    void PushAndBindShader(ShaderHandle const& shader);
    // Binds the program remembered last by PushAndBindShader.
    void PopShader();
    ShaderHandle const& GetCurrentShader() const;

    // Sends the bound program's changed uniforms.
    void ApplyUniformsForDraw();

    // Caches the value for the program, to be sent before its next draw. Matrices need transpose true (the
    // only form left); a name set before with another type is reported.
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, int value);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, float value);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::Math::Vector2 const& value);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::Math::Vector3 const& value);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::Math::Vector4 const& value);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::Math::Matrix3 const& value,
                          bool transpose);
    void SetShaderUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::Math::Matrix4 const& value,
                          bool transpose);

    // Sets a constant generic vertex attribute of the program's attribute of that name.
    void SetShaderAttribute(ShaderHandle const& shader, std::string const& name, float value);
    void SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                            MapleGrove::Math::Vector2 const& value);
    void SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                            MapleGrove::Math::Vector3 const& value);
    void SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                            MapleGrove::Math::Vector4 const& value);

    // Rebuilds the programs whose source files the watcher reports changed.
    void CheckAndReloadShaders();

    // Rebuilds every live program in a new context, cached uniforms included, under the same handles.
    void CreateGraphicsContext();
    // Deletes every live program's GL objects before the context goes; handles and uniforms survive.
    void DestroyGraphicsContext();
};

extern ShaderManager& theShaderManager;
} // namespace OrchidForge

namespace ofeImplementation
{
using MapleGrove::uint32;
using OrchidForge::ShaderHandle;

// The record of one program.
struct ShaderData
{
    // File paths, or for a program from data the source texts themselves.
    std::string geometryName;
    std::string vertexName;
    std::string fragmentName;
    bool fromData = false;
    std::shared_ptr<ShaderUniformTable> uniforms;
    // GL names, 0 for none.
    uint32 program = 0;
    uint32 geometryShader = 0;
    uint32 vertexShader = 0;
    uint32 fragmentShader = 0;
};

using ShaderCache = MapleGrove::Core::ResourceCache<ShaderData, ShaderHandleSaver>;

extern ShaderCache theShaderCache;
extern ShaderHandle theBoundShader;
extern std::deque<ShaderHandle> theShaderStack;
extern uint32 theDataShaderCount;
extern mgImplementation::DirectoryWatcher theShaderDirectoryWatcher;

// The cache name of a file triple. The paths are joined with a byte no path can hold, so two different
// triples never share a program.
std::string ShaderFileResourceName(std::string const& geometryFile, std::string const& vertexFile,
                                   std::string const& fragmentFile);

// The GL program of a live handle, else 0.
uint32 ShaderHandleToProgramID(ShaderHandle const& shader);
uint32 GetInternalBoundProgramID();
// Binds the program's uniform block of that name, when it has one, to binding point 0. The driver is asked once
// per program and block; a program deleted here forgets its blocks.
void BindUniformBlockToPointZero(uint32 program, std::string const& blockName);

// Builds the GL objects from the record's files, or from the given texts; on failure every GL object made is
// deleted again and the names are 0.
bool GenerateShaderFromOpenGL(ShaderData& shader);
bool GenerateShaderFromOpenGL(ShaderData& shader, std::string const& geometrySource, std::string const& vertexSource,
                              std::string const& fragmentSource);
// The file as text; empty (reported) when it holds a byte above 127, empty (silent) when it cannot be read.
std::string LoadShaderSourceFromFile(std::string const& file);
// The compiled shader object, or 0 (reported) when it did not compile.
uint32 CompileShader(OrchidForge::ShaderType type, std::string const& source, std::string const& name);
// The linked program, or 0 (reported).
uint32 LinkShader(ShaderData const& shader);
void DestroyShaderFromOpenGL(ShaderData& shader);
// Rebuilds every live program built from the file; a program whose rebuild fails keeps its old GL objects.
void TryReloadingShaderFromFile(std::string const& file);
} // namespace ofeImplementation
