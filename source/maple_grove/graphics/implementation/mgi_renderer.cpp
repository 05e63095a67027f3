#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include "maple_grove/graphics/implementation/mgi_render_batch.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace mgImplementation
{
MapleGrove::uint32 mgiBasicVertexShader = 0;
MapleGrove::uint32 mgiBasicFragmentShader = 0;
MapleGrove::uint32 mgiBasicShaderProgram = 0;

MapleGrove::Math::Matrix4 mgiViewToProjection;
MapleGrove::Math::Matrix4 mgiWorldToView;
MapleGrove::Math::Matrix4 mgiObjectToWorld;
MapleGrove::Math::Matrix4 mgiObjectToView;
MapleGrove::Math::Matrix4 mgiObjectToProjection;
std::deque<MapleGrove::Math::Matrix4> mgiObjectToWorldTransformStack;
} // namespace mgImplementation

namespace mgImplementation::Renderer
{
bool mgiIsRendererAvailable = false;

namespace
{
using MapleGrove::Core::Debug::LogIf;

// Vertices drawn with the renderer's own calls arrive floored and already in clip space (the quad batch does
// that on the CPU), and uObjectToProjection is then the identity; 3D vertices drawn with this program get the
// object-to-projection matrix here instead. The row vector times the matrix matches the framework's
// point-times-matrix convention (the matrix is uploaded transposed). The vertex colour is premultiplied here.
constexpr char kBasicVertexSource[] = R"(#version 150
in vec4 vertexPosition;
in vec4 vertexColor;
in vec2 vertexTextureUV;
in float vertexUntextured;
out vec4 fragmentColor;
out vec2 fragmentTextureUV;
out float fragmentUntextured;
uniform mat4 uObjectToProjection;
void main()
{
    gl_Position = vertexPosition * uObjectToProjection;
    fragmentColor = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    fragmentTextureUV = vertexTextureUV;
    fragmentUntextured = vertexUntextured;
}
)";

// Textures hold premultiplied colour, but the colour matrix and tint (identity for sprites, red-as-coverage for
// text) work on plain colour: the texel is unpremultiplied, turned into the drawn colour, and that colour is
// premultiplied by its own alpha exactly once before the (already premultiplied) vertex colour applies. A fully
// transparent texel has no colour to recover and stays transparent. Untextured vertices (shapes) read white. Nearly
// transparent fragments are dropped so they leave no depth. Textures are sampled at the level the pixel's
// footprint asks for: the pictures and sheets keep their images apart, so no neighbour shows through a smaller level.
constexpr char kBasicFragmentSource[] = R"(#version 150
precision highp float;
in vec2 fragmentTextureUV;
in vec4 fragmentColor;
in float fragmentUntextured;
out vec4 finalFragColor;
uniform sampler2D diffuseTexture;
uniform mat4 colorMatrix;
uniform vec4 colorTint;
void main()
{
    vec4 texel = mix(texture(diffuseTexture, fragmentTextureUV), vec4(1.0), fragmentUntextured);
    vec4 plain = vec4(texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0), texel.a);
    vec4 result = clamp(colorTint + colorMatrix * plain, 0.0, 1.0);
    result = vec4(result.rgb * result.a, result.a) * fragmentColor;
    if (result.a < 0.01)
    {
        discard;
    }
    finalFragColor = result;
}
)";

constexpr int kMaximumClearedErrors = 100;
constexpr float kZeroAxisLength = 0.00001f;

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector4;

// What UseProgram, BindVertexArray and BindArrayBuffer last set.
struct BoundObjects
{
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint arrayBuffer = 0;
};
BoundObjects mgiBound;

// Binds the name unless it is the one bound already.
template <typename Bind> void BindIfChanged(GLuint& bound, GLuint name, Bind bind)
{
    if (name != bound)
    {
        bind(name);
        bound = name;
    }
}

GLuint CurrentProgram()
{
    return mgiBound.program;
}

// The program's uniform, or -1 when it has none or there is no program.
GLint UniformOf(GLuint program, char const* name)
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}

// The 2D program's uniforms, found once per context, and the values last sent to them: sending the same value
// again is skipped, and a change of colour first draws the quads that wait under the old one.
struct BasicProgramState
{
    GLint objectToProjection = -1;
    GLint colorMatrix = -1;
    GLint colorTint = -1;
    GLint diffuseTexture = -1;
    bool isMatrixKnown = false;
    Matrix4 matrix;
    bool isColorKnown = false;
    Matrix4 colorMatrixValue;
    Vector4 colorTintValue;
};

BasicProgramState mgiBasic;

// Other programs (the 3D engine's) get uObjectToProjection on every object-to-world change; the location of the
// last one asked for is kept, since the engine draws many objects with one program in a row.
GLuint mgiLastForeignProgram = 0;
GLint mgiLastForeignLocation = -1;

// The batch of 2D vertices drawn with the 2D program, and the streams of everything drawn directly.
QuadBatch mgiQuadBatch;
constexpr AttributeLayout kVertex2DLayout[] = {
    {0, 2, GL_FLOAT, false, offsetof(Vertex2D, x)},
    {1, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex2D, red)},
    {2, 2, GL_FLOAT, false, offsetof(Vertex2D, u)},
};
constexpr AttributeLayout kVertex3DLayout[] = {
    {0, 3, GL_FLOAT, false, offsetof(Vertex3D, x)},
    {1, 3, GL_FLOAT, false, offsetof(Vertex3D, normalX)},
    {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex3D, red)},
    {3, 2, GL_FLOAT, false, offsetof(Vertex3D, u)},
};
StreamingBuffer mgiStream2D(sizeof(Vertex2D), kVertex2DLayout, 3);
StreamingBuffer mgiStream3D(sizeof(Vertex3D), kVertex3DLayout, 4);
GLuint mgiWhiteTexture = 0;
size_t mgiDirectDrawCount = 0;
MapleGrove::uint32 mgiRendererStartCount = 0;

// Exact comparisons: a value sent once is not sent again.
bool AreSameBytes(Matrix4 const& a, Matrix4 const& b)
{
    return std::memcmp(static_cast<const float*>(a), static_cast<const float*>(b), sizeof(float) * 16) == 0;
}

bool AreSameBytes(Vector4 const& a, Vector4 const& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// With the 2D program current.
void SendBasicMatrix(Matrix4 const& matrix)
{
    if (mgiBasic.isMatrixKnown && AreSameBytes(mgiBasic.matrix, matrix))
    {
        return;
    }
    // Transposed, so the shader's row vector times the matrix is the framework's point times matrix.
    glUniformMatrix4fv(mgiBasic.objectToProjection, 1, GL_TRUE, static_cast<const float*>(matrix));
    mgiBasic.matrix = matrix;
    mgiBasic.isMatrixKnown = true;
}

void SendObjectToProjection(GLuint program)
{
    if (program != mgiLastForeignProgram)
    {
        mgiLastForeignProgram = program;
        mgiLastForeignLocation = UniformOf(program, "uObjectToProjection");
    }
    if (mgiLastForeignLocation >= 0)
    {
        glUniformMatrix4fv(mgiLastForeignLocation, 1, GL_TRUE, static_cast<const float*>(mgiObjectToProjection));
    }
}

void ForgetProgramState()
{
    mgiBasic = BasicProgramState();
    mgiLastForeignProgram = 0;
    mgiLastForeignLocation = -1;
}

// The axis scaled to length 1, or zero when it has (nearly) no length.
void NormalizeAxis(float& x, float& y, float& z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= kZeroAxisLength)
    {
        x = y = z = 0.0f;
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

// The vertex colour bytes of a packed 0xAABBGGRR value.
void SetVertexColor(Vertex2D& vertex, MapleGrove::uint32 color)
{
    vertex.red = static_cast<MapleGrove::uint8>(color & 0xFF);
    vertex.green = static_cast<MapleGrove::uint8>((color >> 8) & 0xFF);
    vertex.blue = static_cast<MapleGrove::uint8>((color >> 16) & 0xFF);
    vertex.alpha = static_cast<MapleGrove::uint8>((color >> 24) & 0xFF);
}

GLenum ToGLMode(PrimitiveType const& type)
{
    switch (type)
    {
    case kTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kTriangleFan:
        return GL_TRIANGLE_FAN;
    case kLines:
        return GL_LINES;
    case kLineStrip:
        return GL_LINE_STRIP;
    case kLineLoop:
        return GL_LINE_LOOP;
    case kTriangles:
    default:
        return GL_TRIANGLES;
    }
}

char const* ErrorName(GLenum error)
{
    switch (error)
    {
    case 1280:
        return "GL_INVALID_ENUM";
    case 1281:
        return "GL_INVALID_VALUE";
    case 1282:
        return "GL_INVALID_OPERATION";
    case 1283:
        return "GL_STACK_OVERFLOW";
    case 1284:
        return "GL_STACK_UNDERFLOW";
    case 1285:
        return "GL_OUT_OF_MEMORY";
    case 1286:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case 32817:
        return "GL_TABLE_TOO_LARGE";
    default:
        return "unknown";
    }
}

// A shader's compile or a program's link status; on failure its info log is logged with the format.
bool DidStepSucceed(GLuint name, GLenum status, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog,
                    char const* format)
{
    GLint succeeded = GL_FALSE;
    getValue(name, status, &succeeded);
    if (succeeded == GL_TRUE)
    {
        return true;
    }
    GLint length = 0;
    getValue(name, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    getLog(name, length, nullptr, text.data());
    LogIf(true, format, text.data());
    return false;
}

GLuint CompileShader(GLenum kind, char const* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    mg_error_if(!DidShaderCompile(static_cast<int>(shader)),
                "mgInternalError: Shader did not compile, what does log say?");
    return shader;
}

} // namespace

bool IsLegacyRenderer()
{
    return false;
}

void SetLegacyRenderer(bool legacy)
{
    LogIf(legacy, "mgWarning: The fixed-function renderer is not available on this platform.\n");
}

bool IsEmbeddedRenderer()
{
    return false;
}

void SetEmbeddedRenderer(bool embedded)
{
    LogIf(embedded, "mgWarning: The embedded renderer is not available on this platform.\n");
}

void InitializeBasicRenderer()
{
    ClearErrors("Initializing Basic Renderer");
    LogInformationReport();

    mgiBasicVertexShader = CompileShader(GL_VERTEX_SHADER, kBasicVertexSource);
    mgiBasicFragmentShader = CompileShader(GL_FRAGMENT_SHADER, kBasicFragmentSource);
    mgiBasicShaderProgram = glCreateProgram();
    glAttachShader(mgiBasicShaderProgram, mgiBasicVertexShader);
    glAttachShader(mgiBasicShaderProgram, mgiBasicFragmentShader);
    glBindAttribLocation(mgiBasicShaderProgram, 0, "vertexPosition");
    glBindAttribLocation(mgiBasicShaderProgram, 1, "vertexColor");
    glBindAttribLocation(mgiBasicShaderProgram, 2, "vertexTextureUV");
    glBindAttribLocation(mgiBasicShaderProgram, kUntexturedAttribute, "vertexUntextured");
    glLinkProgram(mgiBasicShaderProgram);
    mg_error_if(!DidProgramLink(static_cast<int>(mgiBasicShaderProgram)),
                "mgInternalError: Program did not link, what does log say?");

    // A context kept from before may still have anything bound: start from nothing, in GL as in the record.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mgiBound = BoundObjects();
    UseProgram(mgiBasicShaderProgram);
    ForgetProgramState();
    mgiBasic.objectToProjection = UniformOf(mgiBasicShaderProgram, "uObjectToProjection");
    mgiBasic.colorMatrix = UniformOf(mgiBasicShaderProgram, "colorMatrix");
    mgiBasic.colorTint = UniformOf(mgiBasicShaderProgram, "colorTint");
    mgiBasic.diffuseTexture = UniformOf(mgiBasicShaderProgram, "diffuseTexture");
    ++mgiRendererStartCount;
    mgiIsRendererAvailable = true;
}

MapleGrove::uint32 GetRendererStartCount()
{
    return mgiRendererStartCount;
}

void CleanupBasicRenderer()
{
    Flush();
    mgiIsRendererAvailable = false;
    mgiQuadBatch.Release(true);
    mgiStream2D.Release(true);
    mgiStream3D.Release(true);
    ForgetProgramState();
    mgiWhiteTexture = 0;
    UseProgram(0);
    glDeleteProgram(mgiBasicShaderProgram);
    mgiBasicShaderProgram = 0;
    glDeleteShader(mgiBasicFragmentShader);
    mgiBasicFragmentShader = 0;
    glDeleteShader(mgiBasicVertexShader);
    mgiBasicVertexShader = 0;
    glFlush();
    glFinish();
}

bool DidShaderCompile(int shaderName)
{
    return DidStepSucceed(static_cast<GLuint>(shaderName), GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                          "Shader Compiler Error: %s\n");
}

bool DidProgramLink(int programName)
{
    return DidStepSucceed(static_cast<GLuint>(programName), GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                          "Shader Linker Error: %s\n");
}

void ClearErrors(std::string const& reason)
{
    int count = 0;
    while (glGetError() != GL_NO_ERROR)
    {
        if (count == kMaximumClearedErrors)
        {
            break;
        }
        ++count;
    }
    LogIf(count > 0, "mgWarning: %d OpenGL errors cleared and ignored. Reason: \"%s\"\n", count, reason.c_str());
    LogIf(count == kMaximumClearedErrors, "mgWarning: Some OpenGL errors may exist still, maximum reached.\n");
}

void LogInformationReport()
{
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const auto text = [](GLenum name)
    {
        const GLubyte* value = glGetString(name);
        return value != nullptr ? reinterpret_cast<char const*>(value) : "";
    };
    LogIf(true, "\n-----------------------\nMapleGrove is using OpenGL %d.%d\n", major, minor);
    LogIf(true, "> Renderer: %s\n", text(GL_RENDERER));
    LogIf(true, "> Vendor: %s\n", text(GL_VENDOR));
    LogIf(true, "> Version: %s\n", text(GL_VERSION));
    LogIf(true, "> GLSL Version: %s\n\n", text(GL_SHADING_LANGUAGE_VERSION));
}

void CheckErrors(char const* file, int line, char const* calling)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        MapleGrove::Core::TriggerError(file, line, "mgInternalError: glError[%s] calling: %s on line %d of file: %s\n",
                                       ErrorName(error), calling, line, file);
    }
}

void Render(PrimitiveType const& type, Vertex2D const* vertices, size_t const& count)
{
    if (count == 0 || !mgiIsRendererAvailable)
    {
        return;
    }
    const GLuint program = CurrentProgram();
    if (program == mgiBasicShaderProgram)
    {
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        const GLuint bound = static_cast<GLuint>(texture);
        const bool untextured = bound != 0 && bound == mgiWhiteTexture;
        if (!mgiQuadBatch.CanJoin(type, bound, untextured))
        {
            Flush();
        }
        mgiQuadBatch.Add(type, vertices, count, mgiObjectToProjection, bound, untextured);
        return;
    }
    // Another program reads the vertices as they are, with the matrix SetObjectToWorld sent it.
    Flush();
    mgiStream2D.Draw(ToGLMode(type), vertices, count);
    ++mgiDirectDrawCount;
}

void Render(PrimitiveType const& type, Vertex3D const* vertices, size_t const& count)
{
    if (count == 0 || !mgiIsRendererAvailable)
    {
        return;
    }
    Flush();
    if (CurrentProgram() == mgiBasicShaderProgram)
    {
        SendBasicMatrix(mgiObjectToProjection);
    }
    mgiStream3D.Draw(ToGLMode(type), vertices, count);
    ++mgiDirectDrawCount;
}

void Flush()
{
    if (!mgiIsRendererAvailable || mgiQuadBatch.IsEmpty())
    {
        return;
    }
    const GLuint program = CurrentProgram();
    UseProgram(mgiBasicShaderProgram);
    SendBasicMatrix(Matrix4());
    mgiQuadBatch.Flush();
    UseProgram(program);
}

void UseProgram(MapleGrove::uint32 program)
{
    BindIfChanged(mgiBound.program, program, [](GLuint name) { glUseProgram(name); });
}

MapleGrove::uint32 GetCurrentProgram()
{
    return mgiBound.program;
}

void BindVertexArray(MapleGrove::uint32 vertexArray)
{
    BindIfChanged(mgiBound.vertexArray, vertexArray, [](GLuint name) { glBindVertexArray(name); });
}

void BindArrayBuffer(MapleGrove::uint32 buffer)
{
    BindIfChanged(mgiBound.arrayBuffer, buffer, [](GLuint name) { glBindBuffer(GL_ARRAY_BUFFER, name); });
}

void ForgetDeleted(MapleGrove::uint32 vertexArray, MapleGrove::uint32 buffer)
{
    if (vertexArray != 0 && vertexArray == mgiBound.vertexArray)
    {
        mgiBound.vertexArray = 0;
    }
    if (buffer != 0 && buffer == mgiBound.arrayBuffer)
    {
        mgiBound.arrayBuffer = 0;
    }
}

void SetWhiteTexture(MapleGrove::uint32 textureName)
{
    mgiWhiteTexture = textureName;
}

size_t GetDrawCount()
{
    return mgiQuadBatch.GetDrawCount() + mgiDirectDrawCount;
}

void SetColorMatrix(bool forText)
{
    if (!forText)
    {
        SetColorMatrix(Matrix4(), Vector4(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    // Uploaded as it is, elements 0 to 3 form the first column: every output takes the texel's red.
    Matrix4 redEverywhere(1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                          0.0f);
    SetColorMatrix(redEverywhere, Vector4(1.0f, 1.0f, 1.0f, 0.0f));
}

void SetColorMatrix(Matrix4 const& colorMatrix, Vector4 const& colorTint)
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    const GLuint program = CurrentProgram();
    const bool isBasic = program == mgiBasicShaderProgram;
    if (isBasic && mgiBasic.isColorKnown && AreSameBytes(mgiBasic.colorMatrixValue, colorMatrix) &&
        AreSameBytes(mgiBasic.colorTintValue, colorTint))
    {
        return;
    }
    // The quads waiting were drawn under the colour they had.
    Flush();
    const GLint matrixLocation = isBasic ? mgiBasic.colorMatrix : UniformOf(program, "colorMatrix");
    const GLint tintLocation = isBasic ? mgiBasic.colorTint : UniformOf(program, "colorTint");
    mg_error_if(matrixLocation < 0, "mgInternalError: GLSL Uniform \"colorMatrix\" was not found in shader program.");
    mg_error_if(tintLocation < 0, "mgInternalError: GLSL Uniform \"colorTint\" was not found in shader program.");
    if (matrixLocation >= 0)
    {
        glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, static_cast<const float*>(colorMatrix));
    }
    if (tintLocation >= 0)
    {
        glUniform4f(tintLocation, colorTint.x, colorTint.y, colorTint.z, colorTint.w);
    }
    if (isBasic)
    {
        mgiBasic.colorMatrixValue = colorMatrix;
        mgiBasic.colorTintValue = colorTint;
        mgiBasic.isColorKnown = true;
    }
}

void SetViewToProjection(Matrix4 const& viewToProjection)
{
    mgiViewToProjection = viewToProjection;
    SetObjectToWorld(mgiObjectToWorld);
}

void SetWorldToView(Matrix4 const& worldToView)
{
    mgiWorldToView = worldToView;
    SetObjectToWorld(mgiObjectToWorld);
}

void SetObjectToWorld(Matrix4 const& objectToWorld)
{
    mgiObjectToWorld = objectToWorld;
    MapleGrove::Math::MatrixMultiply(&mgiObjectToView, &mgiObjectToWorld, &mgiWorldToView);
    MapleGrove::Math::MatrixMultiply(&mgiObjectToProjection, &mgiObjectToView, &mgiViewToProjection);
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    // The 2D program needs nothing: its vertices are transformed as they are drawn. Any other program gets the
    // matrix now, and since it is about to draw, the 2D quads that wait are drawn first.
    const GLuint program = CurrentProgram();
    if (program != 0 && program != mgiBasicShaderProgram)
    {
        Flush();
        SendObjectToProjection(program);
    }
}

Matrix4 const& GetViewToProjection()
{
    return mgiViewToProjection;
}

Matrix4 const& GetWorldToView()
{
    return mgiWorldToView;
}

Matrix4 const& GetObjectToWorld()
{
    return mgiObjectToWorld;
}

void PushMatrix()
{
    mgiObjectToWorldTransformStack.push_back(mgiObjectToWorld);
}

void PopMatrix()
{
    if (mgiObjectToWorldTransformStack.empty())
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "mgExternalError: Can't pop matrix, there is no matrix to pop.");
        return;
    }
    const Matrix4 top = mgiObjectToWorldTransformStack.back();
    mgiObjectToWorldTransformStack.pop_back();
    SetObjectToWorld(top);
    // The outermost pop ends a top-level graphic (a scene is one): its drawing is complete when Render returns.
    if (mgiObjectToWorldTransformStack.empty())
    {
        Flush();
    }
}

void MultiplyMatrix(Matrix4 const& matrix)
{
    SetObjectToWorld(matrix * mgiObjectToWorld);
}

void Translate(float x, float y, float z)
{
    Matrix4 translation;
    translation.SetPosition(x, y, z);
    MultiplyMatrix(translation);
}

void Rotate(float degrees, float axisX, float axisY, float axisZ)
{
    float x = axisX;
    float y = axisY;
    float z = axisZ;
    NormalizeAxis(x, y, z);
    const float angle = degrees * -3.1415927f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    NormalizeAxis(x, y, z);
    const Matrix4 rotation(c + t * x * x, t * x * y - s * z, t * x * z + s * y, 0.0f, //
                           t * x * y + s * z, c + t * y * y, t * y * z - s * x, 0.0f, //
                           t * x * z - s * y, t * y * z + s * x, c + t * z * z, 0.0f, //
                           0.0f, 0.0f, 0.0f, 1.0f);
    MultiplyMatrix(rotation);
}

void Scale(float x, float y, float z)
{
    const Matrix4 scale(x, 0.0f, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    MultiplyMatrix(scale);
}

void ClearScreen(float red, float green, float blue, float alpha)
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    Flush();
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginDraw()
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    Flush();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float x = static_cast<float>(viewport[0]);
    const float y = static_cast<float>(viewport[1]);
    const float width = static_cast<float>(viewport[2]);
    const float height = static_cast<float>(viewport[3]);
    mgiViewToProjection = Matrix4(2.0f / width, 0.0f, 0.0f, 0.0f,   //
                                  0.0f, -2.0f / height, 0.0f, 0.0f, //
                                  0.0f, 0.0f, -1.0f, 0.0f,          //
                                  -(2.0f * x + width) / width, (2.0f * y + height) / height, 0.0f, 1.0f);
    mgiWorldToView = Matrix4();
    SetObjectToWorld(Matrix4());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    glActiveTexture(GL_TEXTURE0);
    const GLuint program = CurrentProgram();
    const GLint sampler =
        program == mgiBasicShaderProgram ? mgiBasic.diffuseTexture : UniformOf(program, "diffuseTexture");
    if (sampler >= 0)
    {
        glUniform1i(sampler, 0);
    }
    SetColorMatrix(Matrix4(), Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void EndDraw()
{
    Flush();
}

void RenderSprite(Vector2 const& topLeft, Vector2 const& bottomRight, MapleGrove::uint32 const& color, float leftU,
                  float topV, float rightU, float bottomV)
{
    RenderQuad(topLeft, bottomRight, color, color, color, color, leftU, topV, rightU, bottomV);
}

void RenderQuad(Vector2 const& topLeft, Vector2 const& bottomRight, MapleGrove::uint32 const& colorTopLeft,
                MapleGrove::uint32 const& colorTopRight, MapleGrove::uint32 const& colorBottomLeft,
                MapleGrove::uint32 const& colorBottomRight, float leftU, float topV, float rightU, float bottomV)
{
    Vertex2D strip[4] = {
        {topLeft.x, bottomRight.y, 0, 0, 0, 0, leftU, bottomV},
        {topLeft.x, topLeft.y, 0, 0, 0, 0, leftU, topV},
        {bottomRight.x, bottomRight.y, 0, 0, 0, 0, rightU, bottomV},
        {bottomRight.x, topLeft.y, 0, 0, 0, 0, rightU, topV},
    };
    SetVertexColor(strip[0], colorBottomLeft);
    SetVertexColor(strip[1], colorTopLeft);
    SetVertexColor(strip[2], colorBottomRight);
    SetVertexColor(strip[3], colorTopRight);
    Render(kTriangleStrip, strip, 4);
}
} // namespace mgImplementation::Renderer
