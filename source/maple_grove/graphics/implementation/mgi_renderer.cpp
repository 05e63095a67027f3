#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <GL/glew.h>

#include <vector>

namespace mgImplementation
{
MapleGrove::uint32 mgiBasicVertexShader = 0;
MapleGrove::uint32 mgiBasicFragmentShader = 0;
MapleGrove::uint32 mgiBasicShaderProgram = 0;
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
// text); the result is premultiplied and nearly transparent fragments are dropped so they leave no depth.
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
    result *= fragmentColor;
    result.rgb *= result.a;
    if (result.a < 0.01)
    {
        discard;
    }
    finalFragColor = result;
}
)";

constexpr int kMaximumClearedErrors = 100;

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

// One temporary vertex array and buffer per call: nothing outlives the draw.
void DrawArrays(PrimitiveType const& type, void const* vertices, size_t count, size_t stride,
                AttributeLayout const* layout, size_t attributeCount)
{
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), vertices, GL_STATIC_DRAW);
    for (size_t index = 0; index < attributeCount; ++index)
    {
        const AttributeLayout& attribute = layout[index];
        glVertexAttribPointer(attribute.index, attribute.size, attribute.type, attribute.normalized,
                              static_cast<GLsizei>(stride), reinterpret_cast<void const*>(attribute.offset));
        glEnableVertexAttribArray(attribute.index);
    }
    glDrawArrays(ToGLMode(type), 0, static_cast<GLsizei>(count));
    for (size_t index = 0; index < attributeCount; ++index)
    {
        glDisableVertexAttribArray(layout[index].index);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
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
    const GLuint shader = static_cast<GLuint>(shaderName);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
    {
        return true;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    LogIf(true, "Shader Compiler Error: %s\n", text.data());
    return false;
}

bool DidProgramLink(int programName)
{
    const GLuint program = static_cast<GLuint>(programName);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
    {
        return true;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    LogIf(true, "Shader Linker Error: %s\n", text.data());
    return false;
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
    DrawArrays(type, vertices, count, sizeof(Vertex2D), kLayout, 3);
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
    DrawArrays(type, vertices, count, sizeof(Vertex3D), kLayout, 4);
}

void EndDraw() {}
} // namespace mgImplementation::Renderer
