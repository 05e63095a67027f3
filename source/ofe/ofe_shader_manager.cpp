/*
 * Builds GLSL programs from files or from source strings into records of a reference-counted cache
 * keyed by name, and tracks which one is current. BindShader makes a record's program current, or
 * the renderer's own 2D program for the invalid handle; that program is read the first time
 * BindShader runs after each renderer start. Uniform values are cached per record and only queued,
 * and ApplyUniformsForDraw sends the bound record's queued values before a draw. Watched source
 * files are rebuilt in place when they change, so handles and cached values outlive the program.
 * DestroyGraphicsContext deletes every GL object while the context lives, and
 * CreateGraphicsContext rebuilds them all in the next one.
 */
#include "ofe/ofe_shader_manager.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/implementation/ofe_shader_uniform_object.hpp"
#include "ofe/ofe_matrix_functions.hpp"

#include <GL/glew.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace ofeImplementation
{
// Every record by handle, with its name and reference count; shared by the manager and all the
// helpers here.
ShaderCache theShaderCache;
// The handle BindShader last made current. The invalid handle stands for the default program,
// which has no record and so no cached uniforms.
ShaderHandle theBoundShader;
// The handles that PushAndBindShader replaced, newest at the back; PopShader rebinds them in
// reverse order.
std::deque<ShaderHandle> theShaderStack;
// Gives each data shader a distinct cache name: the first success is "ShaderFromData1". It grows
// only when a build succeeds.
uint32 theDataShaderCount = 0;
// Holds every file a file shader was asked for; CheckAndReloadShaders polls it.
mgImplementation::DirectoryWatcher theShaderDirectoryWatcher;

namespace
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Core::Debug::Log;
namespace Renderer = mgImplementation::Renderer;

// The program current when BindShader first ran in this context: the renderer's 2D program.
bool theDefaultProgramKnown = false;
// The GL name BindShader restores when asked for the invalid handle.
GLint theDefaultProgram = 0;
// The renderer's start the two above belong to. A window change restarts the renderer in the same context: its
// 2D program gets a new name and is left current, so neither the default nor the bound program is known then.
uint32 theRendererStart = 0;

// Joins the three paths into one cache name. A path holds no null character, so distinct triples
// give distinct names even when the geometry path is empty.
constexpr char kPathSeparator = '\0';

// Gives 0 for any value the switch does not cover; CompileShader then fails without creating a GL
// object.
GLenum ToGLShaderType(OrchidForge::ShaderType type)
{
    switch (type)
    {
    case OrchidForge::kVertexShader:
        return GL_VERTEX_SHADER;
    case OrchidForge::kFragmentShader:
        return GL_FRAGMENT_SHADER;
    case OrchidForge::kGeometryShader:
        return GL_GEOMETRY_SHADER;
    }
    return 0;
}

// Zeroing the name makes a second call do nothing, so cleanup can run over a record that is only
// partly built.
void DeleteShaderObject(uint32& shaderObject)
{
    if (shaderObject != 0)
    {
        glDeleteShader(shaderObject);
        shaderObject = 0;
    }
}

// The record behind a live handle, after the checks every uniform and attribute call makes.
ShaderData* FindLiveShader(ShaderHandle const& shader)
{
    // Both checks report and give null, and every caller then does nothing, so a bad handle
    // changes no state.
    if (!shader.IsValid())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Attempting to access a resource with an invalid handle.");
        return nullptr;
    }
    if (!theShaderCache.IsValidHandle(shader))
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Invalid handle, access out of range.");
        return nullptr;
    }
    return &theShaderCache.GetResource(shader);
}

// Asks every cached uniform its location in the record's (new) program and queues its value again.
void RefreshUniforms(ShaderData& shader)
{
    // With no program, as after a failed rebuild, every location is -1, the value GL gives for a
    // name the program lacks.
    for (auto& [name, uniform] : shader.uniforms->GetUniforms())
    {
        uniform->SetLocation(shader.program != 0 ? glGetUniformLocation(shader.program, name.c_str()) : -1);
        uniform->MarkDirty();
    }
}

// Stores the value in the program's cached uniform of that name, creating it on first use.
template <typename SetValue>
void SetUniform(ShaderHandle const& shader, std::string const& name, MapleGrove::uint8 componentCount,
                SetValue const& setValue)
{
    ShaderData* data = FindLiveShader(shader);
    if (data == nullptr)
    {
        return;
    }
    // A name keeps the component count it was first set with; for example, setting a float and
    // then a Vector3 under one name reports the second and drops it.
    UniformObject* uniform = data->uniforms->Find(name);
    if (uniform != nullptr)
    {
        if (uniform->GetComponentCount() != componentCount)
        {
            TriggerError(__FILE__, __LINE__, "ofeInternalError: Expected size match with uniform values.");
            return;
        }
        setValue(*uniform);
        return;
    }
    // The location is looked up once, here and in RefreshUniforms. A name the program lacks gets
    // -1, but its value is still cached.
    const GLint location = data->program != 0 ? glGetUniformLocation(data->program, name.c_str()) : -1;
    auto created = std::make_unique<UniformObject>(data->uniforms.get(), location, componentCount);
    // A new object is dirty already, so storing its first value queues nothing more.
    setValue(*created);
    // The table only receives the object after it holds its first value.
    data->uniforms->Add(name, std::move(created));
}

void SetFloats(ShaderHandle const& shader, std::string const& name, MapleGrove::uint8 count, float const* values)
{
    SetUniform(shader, name, count, [values](UniformObject& uniform) { uniform.SetFloats(values); });
}

// Sets the constant value GL uses for a generic vertex attribute. A name the program lacks is
// skipped silently, and nothing is cached, so a relinked program does not see the value again.
template <typename Attribute> void SetAttribute(ShaderHandle const& shader, std::string const& name, Attribute set)
{
    ShaderData* data = FindLiveShader(shader);
    if (data == nullptr || data->program == 0)
    {
        return;
    }
    const GLint location = glGetAttribLocation(data->program, name.c_str());
    if (location >= 0)
    {
        set(static_cast<GLuint>(location));
    }
}
} // namespace

std::string ShaderFileResourceName(std::string const& geometryFile, std::string const& vertexFile,
                                   std::string const& fragmentFile)
{
    std::string name = geometryFile;
    name += kPathSeparator;
    name += vertexFile;
    name += kPathSeparator;
    name += fragmentFile;
    return name;
}

// Gives 0 for any handle the cache does not hold, and for a record whose build failed.
uint32 ShaderHandleToProgramID(ShaderHandle const& shader)
{
    return theShaderCache.IsValidHandle(shader) ? theShaderCache.GetResource(shader).program : 0;
}

uint32 GetInternalBoundProgramID()
{
    return ShaderHandleToProgramID(theBoundShader);
}

namespace
{
// The programs' blocks already bound to point 0, by program.
std::map<uint32, std::set<std::string>>& BoundUniformBlocks()
{
    // Keyed by GL program name. DestroyShaderFromOpenGL erases a program's entry, so a later
    // program that reuses the name binds its blocks again.
    static std::map<uint32, std::set<std::string>> blocks;
    return blocks;
}
} // namespace

void BindUniformBlockToPointZero(uint32 program, std::string const& blockName)
{
    // insert fails for a name already recorded, so GL is asked once per program and block. The
    // name stays recorded even when the program has no such block.
    if (program == 0 || !BoundUniformBlocks()[program].insert(blockName).second)
    {
        return;
    }
    const GLuint blockIndex = glGetUniformBlockIndex(program, blockName.c_str());
    if (blockIndex != GL_INVALID_INDEX)
    {
        glUniformBlockBinding(program, blockIndex, 0);
    }
}

// Gives an empty string for a file that cannot be opened or has any byte above 127. Callers treat
// empty as a failure, because GenerateShaderFromOpenGL rejects an empty vertex or fragment source.
std::string LoadShaderSourceFromFile(std::string const& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
    {
        return std::string();
    }
    // Binary mode reads the bytes with no newline translation.
    std::string source((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    for (const char byte : source)
    {
        if (static_cast<unsigned char>(byte) > 127)
        {
            // GLSL sources are plain ASCII; anything else is a broken or wrong file.
            TriggerError(__FILE__, __LINE__, "mgCastingError: Value is outside the range of the following cast.");
            return std::string();
        }
    }
    return source;
}

// Gives the compiled shader object, or 0 when the stage is unknown or compilation fails; a failed
// object is deleted here.
uint32 CompileShader(OrchidForge::ShaderType type, std::string const& source, std::string const& name)
{
    const GLenum glType = ToGLShaderType(type);
    if (glType == 0)
    {
        return 0;
    }
    GLuint shaderObject = glCreateShader(glType);
    const char* text = source.c_str();
    glShaderSource(shaderObject, 1, &text, nullptr);
    glCompileShader(shaderObject);
    if (!Renderer::DidShaderCompile(static_cast<int>(shaderObject)))
    {
        TriggerError(__FILE__, __LINE__, "ShaderManager: Failed to compile shader \"%s\" of type(%d).\n", name.c_str(),
                     static_cast<int>(type));
        glDeleteShader(shaderObject);
        shaderObject = 0;
    }
    Renderer::ClearErrors("Compile Shader");
    return shaderObject;
}

// Needs vertex and fragment objects; the geometry object is optional. Gives the linked program or
// 0.
uint32 LinkShader(ShaderData const& shader)
{
    if (shader.vertexShader == 0 || shader.fragmentShader == 0)
    {
        TriggerError(__FILE__, __LINE__, "ofeInternalError: Expected to have valid vertex and fragment shaders.");
        return 0;
    }
    const GLuint program = glCreateProgram();
    if (shader.geometryShader != 0)
    {
        glAttachShader(program, shader.geometryShader);
    }
    glAttachShader(program, shader.vertexShader);
    glAttachShader(program, shader.fragmentShader);
    // Attribute bindings take effect at link time, so they must come before glLinkProgram. They
    // fix the vertex layout at position 0, normal 1, colour 2 and UV 3 for every program.
    glBindAttribLocation(program, 0, "vsPosition");
    glBindAttribLocation(program, 1, "vsNormal");
    glBindAttribLocation(program, 2, "vsColor");
    glBindAttribLocation(program, 3, "vsTextureUV");
    glLinkProgram(program);
    if (!Renderer::DidProgramLink(static_cast<int>(program)))
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeError: ShaderManager Failed to link shader program \"%s\" + \"%s\" + \"%s\"",
                     shader.geometryName.c_str(), shader.vertexName.c_str(), shader.fragmentName.c_str());
        // Only the program is deleted; the shader objects stay on the record for the caller to
        // release.
        glDeleteProgram(program);
        return 0;
    }
    Renderer::ClearErrors("LinkShader");
    return program;
}

// Each program, object and uniform-block entry is released at most once, and every field ends at
// 0, so the record can be built again or destroyed twice.
void DestroyShaderFromOpenGL(ShaderData& shader)
{
    if (shader.program != 0)
    {
        if (shader.vertexShader != 0)
        {
            glDetachShader(shader.program, shader.vertexShader);
        }
        if (shader.fragmentShader != 0)
        {
            glDetachShader(shader.program, shader.fragmentShader);
        }
        if (shader.geometryShader != 0)
        {
            glDetachShader(shader.program, shader.geometryShader);
        }
    }
    DeleteShaderObject(shader.fragmentShader);
    DeleteShaderObject(shader.vertexShader);
    DeleteShaderObject(shader.geometryShader);
    if (shader.program != 0)
    {
        glDeleteProgram(shader.program);
        BoundUniformBlocks().erase(shader.program);
        shader.program = 0;
    }
}

// Builds the stages in order (geometry if given, then vertex, then fragment, then link), each only
// if the one before succeeded. On any failure every object is deleted and the program is 0, so the
// record is either complete or all zero.
bool GenerateShaderFromOpenGL(ShaderData& shader, std::string const& geometrySource, std::string const& vertexSource,
                              std::string const& fragmentSource)
{
    if (vertexSource.empty())
    {
        TriggerError(__FILE__, __LINE__, "Failed to load vertex shader: \"%s\"", shader.vertexName.c_str());
        return false;
    }
    if (fragmentSource.empty())
    {
        TriggerError(__FILE__, __LINE__, "Failed to load fragment shader: \"%s\"", shader.fragmentName.c_str());
        return false;
    }
    // Zeroing first means the cleanup on failure deletes only objects made by this call, never
    // names the record held before.
    shader.program = shader.geometryShader = shader.vertexShader = shader.fragmentShader = 0;
    bool stagesBuilt = true;
    if (!geometrySource.empty())
    {
        shader.geometryShader = CompileShader(OrchidForge::kGeometryShader, geometrySource, shader.geometryName);
        stagesBuilt = shader.geometryShader != 0;
    }
    if (stagesBuilt)
    {
        shader.vertexShader = CompileShader(OrchidForge::kVertexShader, vertexSource, shader.vertexName);
        stagesBuilt = shader.vertexShader != 0;
    }
    if (stagesBuilt)
    {
        shader.fragmentShader = CompileShader(OrchidForge::kFragmentShader, fragmentSource, shader.fragmentName);
        stagesBuilt = shader.fragmentShader != 0;
    }
    if (stagesBuilt)
    {
        shader.program = LinkShader(shader);
    }
    if (shader.program == 0)
    {
        DestroyShaderFromOpenGL(shader);
        return false;
    }
    return true;
}

bool GenerateShaderFromOpenGL(ShaderData& shader)
{
    // A data shader keeps its source text in the name fields, so a rebuild recompiles from them.
    if (shader.fromData)
    {
        return GenerateShaderFromOpenGL(shader, shader.geometryName, shader.vertexName, shader.fragmentName);
    }
    const std::string geometrySource =
        shader.geometryName.empty() ? std::string() : LoadShaderSourceFromFile(shader.geometryName);
    // Only the geometry file is checked here; empty vertex or fragment sources are reported by the
    // overload.
    if (!shader.geometryName.empty() && geometrySource.empty())
    {
        TriggerError(__FILE__, __LINE__, "Failed to load geometry shader: \"%s\"", shader.geometryName.c_str());
        return false;
    }
    return GenerateShaderFromOpenGL(shader, geometrySource, LoadShaderSourceFromFile(shader.vertexName),
                                    LoadShaderSourceFromFile(shader.fragmentName));
}

// Rebuilds each file shader that uses the file into a temporary record and swaps it in only on
// success. Handles, names and cached uniforms stay the same.
void TryReloadingShaderFromFile(std::string const& file)
{
    const ShaderHandle remembered = theBoundShader;
    // Binding the invalid handle first makes the final BindShader(remembered) differ from the
    // bound handle, so it calls UseProgram with the rebuilt program's new name. Otherwise the
    // equality check would skip the call and the deleted program would stay current.
    OrchidForge::theShaderManager.BindShader(OrchidForge::InvalidShader());

    theShaderCache.ForEachResource(
        [&file](ShaderData& shader, ShaderHandle const& handle)
        {
            // Data shaders have no file to reload from.
            if (shader.fromData ||
                (shader.geometryName != file && shader.vertexName != file && shader.fragmentName != file))
            {
                return;
            }
            ShaderData rebuilt;
            rebuilt.geometryName = shader.geometryName;
            rebuilt.vertexName = shader.vertexName;
            rebuilt.fragmentName = shader.fragmentName;
            // A half-edited file must not end the program: its reports throw here and the old program stays.
            const bool wasThrowing = MapleGrove::Core::Error::IsThrowingOnError();
            MapleGrove::Core::Error::EnableThrowOnError();
            bool built = false;
            try
            {
                built = GenerateShaderFromOpenGL(rebuilt);
            }
            catch (std::exception const& error)
            {
                Log("ofe info: Shader reload of \"%s\" failed, keeping the old program: %s\n", file.c_str(),
                    error.what());
                // A throw can leave stage objects that were made before it; they are released
                // here.
                DestroyShaderFromOpenGL(rebuilt);
            }
            if (!wasThrowing)
            {
                MapleGrove::Core::Error::DisableThrowOnError();
            }
            if (!built)
            {
                return;
            }
            // The old GL objects go only once the new ones exist. The record keeps its own uniform
            // table, since the temporary one has none.
            DestroyShaderFromOpenGL(shader);
            shader.program = rebuilt.program;
            shader.geometryShader = rebuilt.geometryShader;
            shader.vertexShader = rebuilt.vertexShader;
            shader.fragmentShader = rebuilt.fragmentShader;
            OrchidForge::theShaderManager.BindShader(handle);
            // Points the cached values at the new program's locations and queues them all again.
            RefreshUniforms(shader);
        });

    Renderer::ClearErrors("TryReloadingShader");
    OrchidForge::theShaderManager.BindShader(remembered);
}
} // namespace ofeImplementation

namespace OrchidForge
{
using namespace ofeImplementation;
using MapleGrove::Core::TriggerError;
using MapleGrove::Core::Debug::Log;

namespace
{
ShaderManager theShaderManagerCreator;
} // namespace

// The manager other code reaches, bound to the object above.
ShaderManager& theShaderManager = theShaderManagerCreator;

ShaderHandle InvalidShader()
{
    return ShaderHandle();
}

// The same three paths give the cached handle with one more reference. A failed build returns the
// invalid handle and caches nothing.
ShaderHandle ShaderManager::CreateShaderFromFile(std::string const& vertexFile, std::string const& fragmentFile,
                                                 std::string const& geometryFile)
{
    const std::string name = ShaderFileResourceName(geometryFile, vertexFile, fragmentFile);
    const ShaderHandle cached = theShaderCache.GetResourceHandle(name);
    if (cached.IsValid())
    {
        theShaderCache.IncrementReference(cached);
        return cached;
    }

    theShaderDirectoryWatcher.AddWatchedFile(geometryFile);
    theShaderDirectoryWatcher.AddWatchedFile(vertexFile);
    theShaderDirectoryWatcher.AddWatchedFile(fragmentFile);

    ShaderData shader;
    shader.geometryName = geometryFile;
    shader.vertexName = vertexFile;
    shader.fragmentName = fragmentFile;
    // Every record gets a table before it is built, because SetUniform and RefreshUniforms use it
    // unchecked.
    shader.uniforms = std::make_shared<ShaderUniformTable>();
    if (!GenerateShaderFromOpenGL(shader))
    {
        return InvalidShader();
    }
    const ShaderHandle handle = theShaderCache.CreateResource(shader, name);
    Log("ofe info: Loaded Shader Program:\n\tGeometry: \"%s\"\n\tVertex: \"%s\"\n\tFragment: \"%s\".\n",
        geometryFile.c_str(), vertexFile.c_str(), fragmentFile.c_str());
    return handle;
}

// Each call makes a new record under a new name, even for identical sources; nothing is watched or
// shared.
ShaderHandle ShaderManager::CreateShaderFromData(std::string const& vertexSource, std::string const& fragmentSource,
                                                 std::string const& geometrySource)
{
    ShaderData shader;
    shader.geometryName = geometrySource;
    shader.vertexName = vertexSource;
    shader.fragmentName = fragmentSource;
    shader.fromData = true;
    shader.uniforms = std::make_shared<ShaderUniformTable>();
    if (!GenerateShaderFromOpenGL(shader))
    {
        return InvalidShader();
    }
    ++theDataShaderCount;
    return theShaderCache.CreateResource(shader, "ShaderFromData" + std::to_string(theDataShaderCount));
}

// Without a renderer this does nothing and the record stays. Otherwise only the release of the
// last reference deletes anything.
void ShaderManager::DestroyShader(ShaderHandle const& shader)
{
    if (!mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        return;
    }
    if (!theShaderCache.IsValidHandle(shader))
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Expected a valid shader handle, this one is out of range.");
        return;
    }
    if (!theShaderCache.DecrementReference(shader))
    {
        return;
    }
    // The default program becomes current before this one is deleted.
    if (shader == theBoundShader)
    {
        BindShader(InvalidShader());
    }
    ShaderData& data = theShaderCache.GetResource(shader);
    // Dropping the table before the record goes lets ApplyUniformsForDraw skip it through its null
    // check.
    data.uniforms.reset();
    DestroyShaderFromOpenGL(data);
    theShaderCache.DestroyResource(shader);
}

// Does nothing while no renderer is available.
void ShaderManager::BindShader(ShaderHandle const& shader)
{
    if (!mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        // No context to bind in; programs exist only with one.
        return;
    }
    // A new renderer start leaves a different 2D program current, so the old default and the bound
    // handle no longer hold.
    if (theRendererStart != Renderer::GetRendererStartCount())
    {
        theRendererStart = Renderer::GetRendererStartCount();
        theDefaultProgramKnown = false;
        theBoundShader = InvalidShader();
    }
    if (!theDefaultProgramKnown)
    {
        theDefaultProgram = static_cast<GLint>(mgImplementation::Renderer::GetCurrentProgram());
        theDefaultProgramKnown = true;
    }
    // Rebinding the current handle makes no GL call.
    if (shader == theBoundShader)
    {
        return;
    }
    theBoundShader = shader;
    if (!shader.IsValid())
    {
        mgImplementation::Renderer::UseProgram(static_cast<GLuint>(theDefaultProgram));
        return;
    }
    if (!theShaderCache.IsValidHandle(shader))
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Invalid handle, access out of range.");
        return;
    }
    const uint32 program = theShaderCache.GetResource(shader).program;
    if (program == 0)
    {
        TriggerError(__FILE__, __LINE__, "Error: Shader is being bound to invalid shader!?");
    }
    mgImplementation::Renderer::UseProgram(program);
}

// Saves the current handle, even the invalid one, so PopShader can restore it.
void ShaderManager::PushAndBindShader(ShaderHandle const& shader)
{
    theShaderStack.push_back(theBoundShader);
    BindShader(shader);
    // The newly bound program has not seen the current matrices yet.
    SetObjectToWorld(GetObjectToWorld());
}

// An unmatched pop is reported and changes nothing.
void ShaderManager::PopShader()
{
    if (theShaderStack.empty())
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: PopShader without a matching PushAndBindShader.");
        return;
    }
    const ShaderHandle top = theShaderStack.back();
    theShaderStack.pop_back();
    BindShader(top);
}

ShaderHandle const& ShaderManager::GetCurrentShader() const
{
    return theBoundShader;
}

// Call after binding and before each draw. Only the bound record's queued values are sent; the
// default program and destroyed records send nothing.
void ShaderManager::ApplyUniformsForDraw()
{
    if (theShaderCache.IsValidHandle(theBoundShader))
    {
        ShaderData& data = theShaderCache.GetResource(theBoundShader);
        if (data.uniforms)
        {
            data.uniforms->CleanDirtyUniforms();
        }
    }
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name, int value)
{
    SetUniform(shader, name, UniformObject::kIntegerComponents,
               [value](UniformObject& uniform) { uniform.SetInteger(value); });
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name, float value)
{
    SetFloats(shader, name, 1, &value);
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name,
                                     MapleGrove::Math::Vector2 const& value)
{
    SetFloats(shader, name, 2, value);
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name,
                                     MapleGrove::Math::Vector3 const& value)
{
    SetFloats(shader, name, 3, value);
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name,
                                     MapleGrove::Math::Vector4 const& value)
{
    SetFloats(shader, name, 4, value);
}

// Only the transposed form is accepted; the matrix is then passed on as 9 floats.
void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name,
                                     MapleGrove::Math::Matrix3 const& value, bool transpose)
{
    if (!transpose)
    {
        TriggerError(__FILE__, __LINE__, "This is not longer supported, so, whoops.");
        return;
    }
    SetFloats(shader, name, 9, value);
}

void ShaderManager::SetShaderUniform(ShaderHandle const& shader, std::string const& name,
                                     MapleGrove::Math::Matrix4 const& value, bool transpose)
{
    if (!transpose)
    {
        TriggerError(__FILE__, __LINE__, "This is not longer supported, so, whoops.");
        return;
    }
    SetFloats(shader, name, 16, value);
}

void ShaderManager::SetShaderAttribute(ShaderHandle const& shader, std::string const& name, float value)
{
    SetAttribute(shader, name, [&](GLuint location) { glVertexAttrib1f(location, value); });
}

void ShaderManager::SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                                       MapleGrove::Math::Vector2 const& value)
{
    SetAttribute(shader, name, [&](GLuint location) { glVertexAttrib2f(location, value.x, value.y); });
}

void ShaderManager::SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                                       MapleGrove::Math::Vector3 const& value)
{
    SetAttribute(shader, name, [&](GLuint location) { glVertexAttrib3f(location, value.x, value.y, value.z); });
}

void ShaderManager::SetShaderAttribute(ShaderHandle const& shader, std::string const& name,
                                       MapleGrove::Math::Vector4 const& value)
{
    SetAttribute(shader, name,
                 [&](GLuint location) { glVertexAttrib4f(location, value.x, value.y, value.z, value.w); });
}

// Each modified file is handled on its own, so a program using two changed files is rebuilt twice.
void ShaderManager::CheckAndReloadShaders()
{
    for (std::string const& file : theShaderDirectoryWatcher.CheckForModifiedFiles())
    {
        TryReloadingShaderFromFile(file);
    }
}

// Call once the new context exists. A record that fails to build keeps program 0, and its uniforms
// get location -1 until a reload succeeds.
void ShaderManager::CreateGraphicsContext()
{
    theShaderCache.ForEachResource(
        [](ShaderData& shader, ShaderHandle const&)
        {
            if (shader.fromData)
            {
                Log("ofe info: Reloading Shader Program:\n\t\"Data Shader\"\n");
            }
            else
            {
                Log("ofe info: Reloading Shader Program:\n\t\"%s\"\n\t\"%s\"\n\t\"%s\"\n", shader.geometryName.c_str(),
                    shader.vertexName.c_str(), shader.fragmentName.c_str());
            }
            // The old names belonged to the lost context, so they are dropped without being
            // deleted.
            shader.program = shader.geometryShader = shader.vertexShader = shader.fragmentShader = 0;
            GenerateShaderFromOpenGL(shader);
            // The new program has new locations and has seen none of the cached values.
            RefreshUniforms(shader);
        });
}

void ShaderManager::DestroyGraphicsContext()
{
    // Runs while the old context still lives. Records, handles and uniform tables survive, so
    // CreateGraphicsContext can rebuild from them.
    theShaderCache.ForEachResource([](ShaderData& shader, ShaderHandle const&) { DestroyShaderFromOpenGL(shader); });
    // The next context has its own programs: nothing is bound in it yet and its default program is found anew.
    theBoundShader = InvalidShader();
    theShaderStack.clear();
    theDefaultProgramKnown = false;
}
} // namespace OrchidForge
