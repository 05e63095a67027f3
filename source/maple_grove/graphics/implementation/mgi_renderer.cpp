#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <GL/glew.h>

#include <cmath>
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

// Positions are floored to whole pixels before the transform so sprites and text do not shimmer as they move.
// The vertex colour is premultiplied here; the row vector times the matrix matches the framework's
// point-times-matrix convention (the matrix is uploaded transposed).
constexpr char kBasicVertexSource[] = R"(#version 150
in vec2 vertexPosition;
in vec4 vertexColor;
in vec2 vertexTextureUV;
out vec4 fragmentColor;
out vec2 fragmentTextureUV;
uniform mat4 uObjectToProjection;
void main()
{
    gl_Position = vec4(floor(vertexPosition), 0.0, 1.0) * uObjectToProjection;
    fragmentColor = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    fragmentTextureUV = vertexTextureUV;
}
)";

// The colour matrix and tint turn the texel into the drawn colour (identity for sprites, red-as-coverage for
// text). That colour is premultiplied by its own alpha before the (already premultiplied) vertex colour
// applies: multiplying by the final alpha instead would count the vertex alpha twice and darken every
// translucent tint. Nearly transparent fragments are dropped so they leave no depth.
constexpr char kBasicFragmentSource[] = R"(#version 150
precision highp float;
in vec2 fragmentTextureUV;
in vec4 fragmentColor;
out vec4 finalFragColor;
uniform sampler2D diffuseTexture;
uniform mat4 colorMatrix;
uniform vec4 colorTint;
void main()
{
    vec4 texel = texture(diffuseTexture, fragmentTextureUV);
    vec4 result = clamp(colorTint + colorMatrix * texel, 0.0, 1.0);
    result.rgb *= result.a;
    result *= fragmentColor;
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

// The current program's uniform, or -1; nothing is looked up while there is no GL context.
GLint CurrentProgramUniform(char const* name)
{
    if (!mgiIsRendererAvailable)
    {
        return -1;
    }
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program != 0 ? glGetUniformLocation(static_cast<GLuint>(program), name) : -1;
}

void UploadObjectToProjection()
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    const GLint location = CurrentProgramUniform("uObjectToProjection");
    if (location >= 0)
    {
        // Transposed, so the shader's row vector times the matrix is the framework's point times matrix.
        glUniformMatrix4fv(location, 1, GL_TRUE, static_cast<const float*>(mgiObjectToProjection));
    }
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

struct AttributeLayout
{
    GLuint index;
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

// One vertex array and buffer per vertex layout, kept for the life of the context: each draw streams its
// vertices into the buffer, so drawing allocates no GL objects per frame.
struct StreamingArray
{
    GLuint vertexArray = 0;
    GLuint buffer = 0;
};

StreamingArray mgiStreaming2D;
StreamingArray mgiStreaming3D;

void DrawArrays(StreamingArray& array, PrimitiveType const& type, void const* vertices, size_t count, size_t stride,
                AttributeLayout const* layout, size_t attributeCount)
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
    if (array.vertexArray == 0)
    {
        glGenVertexArrays(1, &array.vertexArray);
        glBindVertexArray(array.vertexArray);
        glGenBuffers(1, &array.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, array.buffer);
        for (size_t index = 0; index < attributeCount; ++index)
        {
            const AttributeLayout& attribute = layout[index];
            glVertexAttribPointer(attribute.index, attribute.size, attribute.type, attribute.normalized,
                                  static_cast<GLsizei>(stride), reinterpret_cast<void const*>(attribute.offset));
            glEnableVertexAttribArray(attribute.index);
        }
    }
    glBindVertexArray(array.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, array.buffer);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting on the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), vertices, GL_STREAM_DRAW);
    glDrawArrays(ToGLMode(type), 0, static_cast<GLsizei>(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void DeleteStreamingArray(StreamingArray& array)
{
    if (array.vertexArray != 0)
    {
        glDeleteBuffers(1, &array.buffer);
        glDeleteVertexArrays(1, &array.vertexArray);
    }
    array = StreamingArray();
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
    glLinkProgram(mgiBasicShaderProgram);
    mg_error_if(!DidProgramLink(static_cast<int>(mgiBasicShaderProgram)),
                "mgInternalError: Program did not link, what does log say?");

    glUseProgram(mgiBasicShaderProgram);
    mgiIsRendererAvailable = true;
}

void CleanupBasicRenderer()
{
    mgiIsRendererAvailable = false;
    DeleteStreamingArray(mgiStreaming2D);
    DeleteStreamingArray(mgiStreaming3D);
    glUseProgram(0);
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
    if (count == 0)
    {
        return;
    }
    static constexpr AttributeLayout kLayout[] = {
        {0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, x)},
        {1, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex2D, red)},
        {2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, u)},
    };
    DrawArrays(mgiStreaming2D, type, vertices, count, sizeof(Vertex2D), kLayout, 3);
}

void Render(PrimitiveType const& type, Vertex3D const* vertices, size_t const& count)
{
    if (count == 0)
    {
        return;
    }
    static constexpr AttributeLayout kLayout[] = {
        {0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex3D, x)},
        {1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex3D, normalX)},
        {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex3D, red)},
        {3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex3D, u)},
    };
    DrawArrays(mgiStreaming3D, type, vertices, count, sizeof(Vertex3D), kLayout, 4);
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
    const GLint matrixLocation = CurrentProgramUniform("colorMatrix");
    const GLint tintLocation = CurrentProgramUniform("colorTint");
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
    UploadObjectToProjection();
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
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginDraw()
{
    if (!mgiIsRendererAvailable)
    {
        return;
    }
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
    const GLint sampler = CurrentProgramUniform("diffuseTexture");
    if (sampler >= 0)
    {
        glUniform1i(sampler, 0);
    }
    SetColorMatrix(Matrix4(), Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void EndDraw() {}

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
