// The renderer drawing into a real window's back buffer, checked by reading pixels back.

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector4;
namespace Renderer = mgImplementation::Renderer;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Colour bytes may differ from the exact value by rounding in the rasteriser and the blender.
constexpr int kTolerance = 2;

struct Rgba
{
    float red;
    float green;
    float blue;
    float alpha;
};

class SmallWindowHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override
    {
        properties.mWindowWidth = kWidth;
        properties.mWindowHeight = kHeight;
        properties.mVerticalSync = false;
    }
};

// One window and context for every test of the suite.
class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sApplication = new MapleGrove::Application::RealtimeApplication(sHandler);
        sApplication->Open();
    }

    static void TearDownTestSuite()
    {
        sApplication->Close();
        delete sApplication;
        sApplication = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(Renderer::mgiIsRendererAvailable);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BindTexture(255, 255, 255, 255);
        Renderer::BeginDraw();
    }

    void TearDown() override
    {
        Renderer::EndDraw();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &mTexture);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }

    // A one-texel texture, so untextured shapes draw their vertex colours.
    void BindTexture(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
    {
        if (mTexture == 0)
        {
            glGenTextures(1, &mTexture);
        }
        const GLubyte texel[4] = {red, green, blue, alpha};
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // The pixel at window position (x, y), top-left origin. The window has no alpha channel (a compositor
    // would show it through the desktop), so alpha shows only in the premultiplied colour.
    static void ExpectPixel(int x, int y, Rgba const& expected)
    {
        Renderer::Flush();
        GLubyte pixel[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const float channels[3] = {expected.red, expected.green, expected.blue};
        for (int channel = 0; channel < 3; ++channel)
        {
            const int wanted = static_cast<int>(std::lround(channels[channel] * 255.0f));
            EXPECT_NEAR(wanted, pixel[channel], kTolerance) << "pixel (" << x << ", " << y << ") channel " << channel;
        }
    }

    static MapleGrove::Application::RealtimeApplication* sApplication;
    static SmallWindowHandler sHandler;
    GLuint mTexture = 0;
};

MapleGrove::Application::RealtimeApplication* RendererTest::sApplication = nullptr;
SmallWindowHandler RendererTest::sHandler;

Rgba Premultiplied(Rgba const& colour)
{
    return {colour.red * colour.alpha, colour.green * colour.alpha, colour.blue * colour.alpha, colour.alpha};
}

Rgba Mix(Rgba const& a, float fa, Rgba const& b, float fb, Rgba const& c, float fc)
{
    return {a.red * fa + b.red * fb + c.red * fc, a.green * fa + b.green * fb + c.green * fc,
            a.blue * fa + b.blue * fb + c.blue * fc, a.alpha * fa + b.alpha * fb + c.alpha * fc};
}

TEST_F(RendererTest, ProjectionMapsTheViewportToPixelsFromTheTopLeft)
{
    glViewport(0, 0, 1280, 720);
    Renderer::BeginDraw();
    const Matrix4& projection = Renderer::GetViewToProjection();
    EXPECT_NEAR(0.0015625f, projection[0], 1e-6f);
    EXPECT_NEAR(-0.0027778f, projection[5], 1e-6f);
    EXPECT_NEAR(-1.0f, projection[12], 1e-6f);
    EXPECT_NEAR(1.0f, projection[13], 1e-6f);
    const Vector4 topLeft = Vector4(0.0f, 0.0f, 0.0f, 1.0f) * projection;
    const Vector4 bottomRight = Vector4(1280.0f, 720.0f, 0.0f, 1.0f) * projection;
    EXPECT_NEAR(-1.0f, topLeft.x, 1e-6f);
    EXPECT_NEAR(1.0f, topLeft.y, 1e-6f);
    EXPECT_NEAR(1.0f, bottomRight.x, 1e-6f);
    EXPECT_NEAR(-1.0f, bottomRight.y, 1e-6f);
}

// Corners red, green, half-transparent blue and white, with a yellow marker turned a quarter clockwise.
TEST_F(RendererTest, QuadWithCornerColoursAndARotatedMarker)
{
    const Rgba topLeft = {1.0f, 0.0f, 0.0f, 1.0f};
    const Rgba topRight = {0.0f, 1.0f, 0.0f, 1.0f};
    const Rgba bottomLeft = {0.0f, 0.0f, 1.0f, 128.0f / 255.0f};
    const Rgba bottomRight = {1.0f, 1.0f, 1.0f, 1.0f};
    Renderer::RenderQuad(Vector2(40.0f, 40.0f), Vector2(240.0f, 200.0f), 0xFF0000FF, 0xFF00FF00, 0x80FF0000, 0xFFFFFFFF,
                         0.0f, 0.0f, 1.0f, 1.0f);

    Renderer::PushMatrix();
    Renderer::Translate(140.0f, 120.0f, 0.0f);
    Renderer::Rotate(90.0f, 0.0f, 0.0f, 1.0f);
    Renderer::RenderSprite(Vector2(10.0f, -4.0f), Vector2(50.0f, 4.0f), 0xFF00FFFF, 0.0f, 0.0f, 1.0f, 1.0f);
    Renderer::PopMatrix();

    // The quad splits along its top-left to bottom-right diagonal; colours are linear within each triangle.
    const auto expectedQuad = [&](int x, int y)
    {
        const float u = (static_cast<float>(x) + 0.5f - 40.0f) / 200.0f;
        const float v = (static_cast<float>(y) + 0.5f - 40.0f) / 160.0f;
        const Rgba tl = Premultiplied(topLeft);
        const Rgba tr = Premultiplied(topRight);
        const Rgba bl = Premultiplied(bottomLeft);
        const Rgba br = Premultiplied(bottomRight);
        return u >= v ? Mix(tl, 1.0f - u, tr, u - v, br, v) : Mix(tl, 1.0f - v, bl, v - u, br, u);
    };
    const int samples[][2] = {{41, 41}, {238, 41}, {41, 198}, {238, 198}, {200, 60}, {60, 180}, {100, 150}};
    for (const auto& sample : samples)
    {
        ExpectPixel(sample[0], sample[1], expectedQuad(sample[0], sample[1]));
    }

    // The half-transparent corner is premultiplied once: blue about one half, not one quarter.
    ExpectPixel(40, 199, Premultiplied(bottomLeft));

    const Rgba yellow = {1.0f, 1.0f, 0.0f, 1.0f};
    ExpectPixel(140, 150, yellow);
    ExpectPixel(137, 168, yellow);
    // Where the marker would lie unturned, the quad shows.
    ExpectPixel(170, 120, expectedQuad(170, 120));
    // Outside the quad nothing was drawn.
    ExpectPixel(20, 20, {0.0f, 0.0f, 0.0f, 0.0f});
    ExpectPixel(300, 220, {0.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(RendererTest, PositionsAreFlooredToWholePixels)
{
    Renderer::RenderSprite(Vector2(10.7f, 10.0f), Vector2(12.7f, 20.0f), 0xFFFFFFFF, 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPixel(10, 15, {1.0f, 1.0f, 1.0f, 1.0f});
    ExpectPixel(11, 15, {1.0f, 1.0f, 1.0f, 1.0f});
    ExpectPixel(12, 15, {0.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(RendererTest, TextColourMatrixReadsRedAsCoverage)
{
    BindTexture(128, 7, 200, 255);
    Renderer::SetColorMatrix(true);
    Renderer::RenderSprite(Vector2(0.0f, 0.0f), Vector2(20.0f, 20.0f), 0xFFFFFFFF, 0.0f, 0.0f, 1.0f, 1.0f);
    const float coverage = 128.0f / 255.0f;
    ExpectPixel(10, 10, {coverage, coverage, coverage, coverage});

    // A tinted glyph: the vertex colour applies to the white coverage.
    Renderer::RenderSprite(Vector2(40.0f, 0.0f), Vector2(60.0f, 20.0f), 0xFF0000FF, 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPixel(50, 10, {coverage, 0.0f, 0.0f, coverage});

    // Back to plain sprites: the texture's own colours.
    Renderer::SetColorMatrix(false);
    Renderer::RenderSprite(Vector2(80.0f, 0.0f), Vector2(100.0f, 20.0f), 0xFFFFFFFF, 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPixel(90, 10, {128.0f / 255.0f, 7.0f / 255.0f, 200.0f / 255.0f, 1.0f});
}

// Textures hold premultiplied colour and vertex colours plain: each is multiplied by its alpha exactly once.
struct TranslucentCase
{
    char const* name;
    GLubyte texel[4];        // as stored: premultiplied
    MapleGrove::uint32 tint; // vertex colour 0xAABBGGRR, plain
    bool forText;
    float background; // grey level of the opaque background
    Rgba expected;
};

TEST_F(RendererTest, TranslucentTexelsArePremultipliedOnce)
{
    const float half = 128.0f / 255.0f;
    const TranslucentCase cases[] = {
        {"translucent texel over black", {128, 0, 0, 128}, 0xFFFFFFFF, false, 0.0f, {half, 0.0f, 0.0f, 1.0f}},
        {"translucent texel over white", {128, 0, 0, 128}, 0xFFFFFFFF, false, 1.0f, {1.0f, 0.5f, 0.5f, 1.0f}},
        // Plain texel (1, 0.5, 0, 0.5) under the plain tint (1, 0.5, 1, 0.5): (1, 0.25, 0) at alpha 0.25.
        {"under a translucent tint, over black",
         {128, 64, 0, 128},
         0x80FF80FF,
         false,
         0.0f,
         {0.25f, 0.0625f, 0.0f, 1.0f}},
        {"under a translucent tint, over white",
         {128, 64, 0, 128},
         0x80FF80FF,
         false,
         1.0f,
         {1.0f, 0.8125f, 0.75f, 1.0f}},
        // Coverage 0.5 of a glyph tinted red at alpha 0.5.
        {"text coverage under a translucent tint", {128, 0, 0, 255}, 0x800000FF, true, 0.0f, {0.25f, 0.0f, 0.0f, 1.0f}},
    };
    for (TranslucentCase const& test : cases)
    {
        SCOPED_TRACE(test.name);
        glClearColor(test.background, test.background, test.background, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BindTexture(test.texel[0], test.texel[1], test.texel[2], test.texel[3]);
        Renderer::SetColorMatrix(test.forText);
        Renderer::RenderSprite(Vector2(0.0f, 0.0f), Vector2(20.0f, 20.0f), test.tint, 0.0f, 0.0f, 1.0f, 1.0f);
        ExpectPixel(10, 10, test.expected);
        Renderer::SetColorMatrix(false);
    }
}

TEST_F(RendererTest, NearlyTransparentFragmentsAreDiscarded)
{
    // Alpha 1/255 leaves no colour and, discarded, no depth: a later draw behind it still shows.
    Renderer::RenderSprite(Vector2(0.0f, 0.0f), Vector2(20.0f, 20.0f), 0x01FFFFFF, 0.0f, 0.0f, 1.0f, 1.0f);
    glDepthFunc(GL_LESS);
    Renderer::RenderSprite(Vector2(0.0f, 0.0f), Vector2(20.0f, 20.0f), 0xFF00FF00, 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPixel(10, 10, {0.0f, 1.0f, 0.0f, 1.0f});
}

TEST_F(RendererTest, PopRestoresTheUploadedMatrix)
{
    GLfloat before[16] = {};
    GLfloat after[16] = {};
    const GLint location = glGetUniformLocation(mgImplementation::mgiBasicShaderProgram, "uObjectToProjection");
    ASSERT_GE(location, 0);
    Renderer::Translate(3.0f, 4.0f, 0.0f);
    glGetUniformfv(mgImplementation::mgiBasicShaderProgram, location, before);

    Renderer::PushMatrix();
    Renderer::Rotate(45.0f, 0.0f, 0.0f, 1.0f);
    Renderer::Scale(2.0f, 2.0f, 1.0f);
    Renderer::PopMatrix();
    glGetUniformfv(mgImplementation::mgiBasicShaderProgram, location, after);

    for (int element = 0; element < 16; ++element)
    {
        EXPECT_FLOAT_EQ(before[element], after[element]) << element;
    }
}

TEST_F(RendererTest, ThreeDimensionalVerticesDrawWithTheBoundProgram)
{
    // The 2D program reads attribute 1 as colour; for 3D vertices that is the normal, which is what shows.
    const Renderer::Vertex3D triangle[3] = {
        {10.0f, 10.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255, 0, 0, 255, 0.0f, 0.0f},
        {60.0f, 10.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255, 0, 0, 255, 0.0f, 0.0f},
        {10.0f, 60.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255, 0, 0, 255, 0.0f, 0.0f},
    };
    Renderer::Render(Renderer::kTriangles, triangle, 3);
    ExpectPixel(20, 20, {0.0f, 1.0f, 0.0f, 0.0f});
}

// A program with a vertex stage whose source fails to compile, and so fails to link.
TEST_F(RendererTest, FailedCompileAndLinkLogTheirInfoLogs)
{
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    char const* source = "#version 150\nvoid main() { undeclared = 1.0; }\n";
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);

    testing::internal::CaptureStdout();
    const bool compiled = Renderer::DidShaderCompile(static_cast<int>(shader));
    const bool linked = Renderer::DidProgramLink(static_cast<int>(program));
    const std::string log = testing::internal::GetCapturedStdout();
    glDeleteProgram(program);
    glDeleteShader(shader);

    EXPECT_FALSE(compiled);
    EXPECT_FALSE(linked);
    const size_t compileReport = log.find("Shader Compiler Error: ");
    const size_t linkReport = log.find("Shader Linker Error: ");
    ASSERT_NE(std::string::npos, compileReport) << log;
    ASSERT_NE(std::string::npos, linkReport) << log;
    EXPECT_NE(std::string::npos, log.find("undeclared", compileReport)) << "the compiler's own words: " << log;
    EXPECT_TRUE(Renderer::DidShaderCompile(static_cast<int>(mgImplementation::mgiBasicVertexShader)));
    EXPECT_TRUE(Renderer::DidProgramLink(static_cast<int>(mgImplementation::mgiBasicShaderProgram)));
}
} // namespace
