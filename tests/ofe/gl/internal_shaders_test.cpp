// The seven built-in programs build and link, expose the interface the engine fills, and the sky looks like a sky.
// This suite also runs on a context limited to OpenGL 3.2 and GLSL 1.50 (see CMakeLists.txt).

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <string>

using EngineTestSupport::EngineWindowTest;
using namespace OrchidForge;
using ofeImplementation::ShaderHandleToProgramID;

namespace
{
// Pairs a readable label with a pointer to one of the engine's shader handles, so each failure
// message names the program it concerns.
struct Program
{
    const char* name;
    ShaderHandle const* handle;
};

// The order matters: the cache-name test expects these programs to have been made one after
// another in exactly this order.
const Program kPrograms[] = {
    {"sky", &ofeShaders::theSkyShader},
    {"no detail", &ofeShaders::theNoDetailShader},
    {"low detail", &ofeShaders::theLowDetailShader},
    {"high detail", &ofeShaders::theHighDetailShader},
    {"shadow pass", &ofeShaders::theShadowPassShader},
    {"particle", &ofeShaders::theParticleShader},
    {"visualization", &ofeShaders::theVisualizationShader},
};

class InternalShadersTest : public EngineWindowTest
{
protected:
    // Returns the byte size of the named uniform block, or -1 when the program has no active block
    // by that name. The -1 makes a missing block fail the size check, and the size query is never
    // made with GL_INVALID_INDEX.
    static GLint BlockSize(ShaderHandle const& shader, char const* block)
    {
        const GLuint program = ShaderHandleToProgramID(shader);
        const GLuint index = glGetUniformBlockIndex(program, block);
        GLint size = -1;
        if (index != GL_INVALID_INDEX)
        {
            glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        }
        return size;
    }

    // Reads the current integer value of a uniform, here a sampler's texture unit. If the name has
    // no location, the query raises a GL error and leaves -1, which fails the comparison.
    static GLint UniformInteger(ShaderHandle const& shader, char const* name)
    {
        const GLuint program = ShaderHandleToProgramID(shader);
        GLint value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    }
};
} // namespace

// Each program must have a nonzero id, be linked, be reported as internal, and differ from every
// program checked before it. The vector seen holds the ids collected so far.
TEST_F(InternalShadersTest, AllSevenBuildAndLinkAsDistinctPrograms)
{
    ASSERT_TRUE(ofeShaders::theShadersCreated);
    std::vector<GLuint> seen;
    for (const Program& program : kPrograms)
    {
        const GLuint name = ShaderHandleToProgramID(*program.handle);
        ASSERT_NE(name, 0u) << program.name;
        GLint linked = GL_FALSE;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << program.name;
        EXPECT_TRUE(ofeShaders::IsInternalShader(*program.handle)) << program.name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << program.name;
        seen.push_back(name);
        // Every program takes its vertices at the engine's attribute locations.
        EXPECT_EQ(glGetAttribLocation(name, "vsPosition"), 0) << program.name;
    }
    // Only some programs declare these inputs, so the normal and color locations, 1 and 2, are
    // each checked on one program that uses them.
    EXPECT_EQ(glGetAttribLocation(ShaderHandleToProgramID(ofeShaders::theHighDetailShader), "vsNormal"), 1);
    EXPECT_EQ(glGetAttribLocation(ShaderHandleToProgramID(ofeShaders::theNoDetailShader), "vsColor"), 2);
    // The check must reject the invalid handle as well as accept the seven.
    EXPECT_FALSE(ofeShaders::IsInternalShader(InvalidShader()));
}

// Data programs are named by the order they were made in: the seven keep their names, one after another in the
// order of the list, and the depth program without the cut-away test comes after them.
TEST_F(InternalShadersTest, TheSevenKeepTheirCacheNamesAheadOfTheDepthProgram)
{
    // Looks up the names ShaderFromData1 through theDataShaderCount for the one whose cache handle
    // equals the given shader. Returns "none" when no cache entry matches.
    const auto nameOf = [](ShaderHandle const& shader)
    {
        for (MapleGrove::uint32 number = 1; number <= ofeImplementation::theDataShaderCount; ++number)
        {
            const std::string name = "ShaderFromData" + std::to_string(number);
            if (ofeImplementation::theShaderCache.GetResourceHandle(name) == shader)
            {
                return name;
            }
        }
        return std::string("none");
    };
    const std::string sky = nameOf(ofeShaders::theSkyShader);
    ASSERT_NE(sky, "none");
    // Strips the prefix to get the sky's number. For example, "ShaderFromData5" gives 5, so the
    // seven should be numbered 5 to 11 and the solid shadow-pass program 12.
    const int first = std::stoi(sky.substr(std::string("ShaderFromData").size()));
    int number = first;
    for (const Program& program : kPrograms)
    {
        EXPECT_EQ(nameOf(*program.handle), "ShaderFromData" + std::to_string(number++)) << program.name;
    }
    EXPECT_EQ(nameOf(ofeShaders::theSolidShadowPassShader), "ShaderFromData" + std::to_string(first + 7));
}

TEST_F(InternalShadersTest, UniformBlocksHoldTheirFullArrays)
{
    for (ShaderHandle const* shader : {&ofeShaders::theNoDetailShader, &ofeShaders::theLowDetailShader,
                                       &ofeShaders::theHighDetailShader, &ofeShaders::theShadowPassShader})
    {
        // Every program that draws instanced objects, the shadow pass included, must report this
        // same block size.
        EXPECT_EQ(BlockSize(*shader, "ubInstancedObjectTransforms"), 8192);
    }
    EXPECT_EQ(BlockSize(ofeShaders::theParticleShader, "Particle"), 6144);
}

TEST_F(InternalShadersTest, SamplersStartOnTheirOwnTextureUnits)
{
    // Samplers of different types on one unit make a draw fail, so each starts on the unit the engine binds.
    const ShaderHandle high = ofeShaders::theHighDetailShader;
    // The units are read only after the shader is bound and the draw's uniforms are applied, which
    // is when the engine is expected to have set them.
    theShaderManager.BindShader(high);
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(UniformInteger(high, "sAlbedoTexture"), 0);
    EXPECT_EQ(UniformInteger(high, "sMetalnessTexture"), 1);
    EXPECT_EQ(UniformInteger(high, "sRoughnessTexture"), 2);
    EXPECT_EQ(UniformInteger(high, "shadowTexture"), 3);
    EXPECT_EQ(UniformInteger(high, "sEnvironmentCubeTexture"), 7);
    EXPECT_EQ(UniformInteger(high, "poissonSamples"), 8);
}

TEST_F(InternalShadersTest, TheSkyIsBlueAboveTheHorizonWithTheSunUp)
{
    // A small 32 by 32 colour target is enough, because only its centre pixel is inspected.
    MapleGrove::Graphics::RenderTarget target(32, 32, MapleGrove::Graphics::kColorTarget);
    target.BindRenderTarget();
    mgImplementation::Renderer::BeginDraw();
    ClearBuffers(0.0f, 0.0f, 0.0f, 1.0f);
    SetViewToProjection(MapleGrove::Math::CreatePerspectiveRH(1.0f, 1.0f, 0.1f, 100.0f));
    // Looking a little upwards, towards the north.
    MapleGrove::Math::Matrix4 view;
    const MapleGrove::Math::Vector3 eye(0.0f, 0.0f, 0.0f);
    // The target at (0, 0.5, -1) tilts the view about 27 degrees up from the -z direction, since
    // atan(0.5) is roughly 26.6 degrees.
    const MapleGrove::Math::Vector3 target3(0.0f, 0.5f, -1.0f);
    const MapleGrove::Math::Vector3 up(0.0f, 1.0f, 0.0f);
    MapleGrove::Math::MatrixCreateLookAt(&view, &eye, &target3, &up);
    SetWorldToView(view);
    theShaderManager.BindShader(ofeShaders::theSkyShader);
    SetObjectToWorld(MapleGrove::Math::Matrix4());

    // The four corners at x and y of ±1 are listed in strip order, so the two triangles cover the
    // whole square.
    const mgImplementation::Renderer::Vertex3D quad[4] = {
        {-1, -1, 0, 0, 0, 1, 255, 255, 255, 255, 0, 0},
        {-1, 1, 0, 0, 0, 1, 255, 255, 255, 255, 0, 1},
        {1, -1, 0, 0, 0, 1, 255, 255, 255, 255, 1, 0},
        {1, 1, 0, 0, 0, 1, 255, 255, 255, 255, 1, 1},
    };
    // Culling is turned off so the strip's winding cannot discard it, then turned back on for the
    // tests that follow.
    glDisable(GL_CULL_FACE);
    mgImplementation::Renderer::Render(mgImplementation::Renderer::kTriangleStrip, quad, 4);
    glEnable(GL_CULL_FACE);
    // The shader and the target are released before the pixels are read back.
    theShaderManager.BindShader(InvalidShader());
    target.UnbindRenderTarget();

    const auto image = ReadTarget(target);
    // Reads the pixel at x 16, y 16 of the 32-wide image. Channels 0, 2 and 3 are then compared as
    // red, blue and alpha.
    const EngineTestSupport::Pixel centre = At(image, 32, 16, 16);
    EXPECT_GT(centre[2], centre[0]) << "blue above red";
    // Requiring blue above 60 rules out a nearly black result that still happens to have more blue
    // than red.
    EXPECT_GT(centre[2], 60);
    EXPECT_EQ(centre[3], 255);
}
