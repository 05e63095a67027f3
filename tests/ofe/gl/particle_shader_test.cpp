// The built-in particle program drawn for real: an unrotated particle keeps its mesh's axes (its rotations are
// proper rotations, the identity at angle 0), and nearly transparent particles are dropped.

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_matrix_functions.hpp"

#include <cstring>

using EngineTestSupport::EngineWindowTest;
using EngineTestSupport::Pixel;
using MapleGrove::Math::Matrix4;
using namespace OrchidForge;

namespace
{
constexpr int kSize = 64;
constexpr int kRecordFloats = 12;
// The buffer is sized for 128 records, all zero after the first, though only one particle is
// drawn.
constexpr int kInstances = 128;

class ParticleShaderTest : public EngineWindowTest
{
protected:
    void SetUp() override
    {
        // A bar from the origin towards +x, in clip space once the matrices are identities.
        std::vector<MeshVertex> vertices(4);
        // With identity matrices these are clip coordinates: x from 0 to 0.9 covers columns 32 to
        // about 60 of 64, and y of ±0.1 covers rows about 29 to 35.
        const float corners[4][2] = {{0.0f, -0.1f}, {0.9f, -0.1f}, {0.9f, 0.1f}, {0.0f, 0.1f}};
        for (size_t index = 0; index < 4; ++index)
        {
            vertices[index].position = {corners[index][0], corners[index][1], 0.0f};
            vertices[index].normal = {0.0f, 0.0f, 1.0f};
            vertices[index].color = 0xFFFFFFFFu;
        }
        bar = theMeshManager.CreateMeshFromData(vertices, {0, 1, 2, 0, 2, 3}, 15);
        // Only the buffer name is made here; each Draw gives it fresh contents.
        glGenBuffers(1, &instances);
    }
    void TearDown() override
    {
        glDeleteBuffers(1, &instances);
        theMeshManager.DestroyMesh(bar);
        EngineWindowTest::TearDown();
    }

    // One particle at the origin, scale 1, with the rotation angles and colour alpha given.
    std::vector<MapleGrove::uint8> Draw(float rotationZ, float alpha)
    {
        std::vector<float> records(kRecordFloats * kInstances, 0.0f);
        // Between calls only the seventh float, the angle, and the last, the alpha, change.
        const float record[kRecordFloats] = {0, 0, 0, 1, 0, 0, rotationZ, 0, 1, 1, 1, alpha};
        std::memcpy(records.data(), record, sizeof(record));
        glBindBuffer(GL_UNIFORM_BUFFER, instances);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(float)), records.data(),
                     GL_STREAM_DRAW);
        const GLuint program = ofeImplementation::ShaderHandleToProgramID(ofeShaders::theParticleShader);
        // The Particle block is tied to binding point 0 and the buffer bound there, so the program
        // reads this buffer at the draw.
        glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Particle"), 0);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, instances);

        MapleGrove::Graphics::RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        target.BindRenderTarget();
        mgImplementation::Renderer::BeginDraw();
        ClearBuffers(0xFF000000u);
        // Culling is off so the bar draws whichever way its winding faces after rotation; it is
        // re-enabled after the draw.
        glDisable(GL_CULL_FACE);
        // Identity projection and view leave the mesh coordinates as clip coordinates.
        SetViewToProjection(Matrix4());
        SetWorldToView(Matrix4());
        // The blank texture on unit 0 gives the program a valid texture to sample.
        MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::kBlankTexture, 0);
        theShaderManager.BindShader(ofeShaders::theParticleShader);
        SetObjectToWorld(Matrix4());
        // One instance, reading the first record only.
        theMeshManager.RenderInstancedMesh(bar, 1);
        theShaderManager.BindShader(InvalidShader());
        glEnable(GL_CULL_FACE);
        target.UnbindRenderTarget();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return ReadTarget(target);
    }

    MeshHandle bar;
    GLuint instances = 0;
};
} // namespace

TEST_F(ParticleShaderTest, AnUnrotatedParticleKeepsItsAxesAndAQuarterTurnTurnsIt)
{
    const auto unrotated = Draw(0.0f, 1.0f);
    // Column 48 is x = 0.5 and row 32 is y = 0, inside the bar; columns 32 with rows 16 or 48 lie
    // off its thin y range.
    EXPECT_GT(At(unrotated, kSize, 48, 32)[0], 200) << "the bar lies along +x";
    EXPECT_EQ(At(unrotated, kSize, 32, 16)[0], 0);
    EXPECT_EQ(At(unrotated, kSize, 32, 48)[0], 0);

    // A quarter turn stands the bar up along y, covering column 32 and missing column 48.
    const auto turned = Draw(1.5707963f, 1.0f);
    EXPECT_EQ(At(turned, kSize, 48, 32)[0], 0);
    // Only one of the two rows lies on the turned bar, depending on which way up the target is
    // read, so the larger is checked.
    EXPECT_GT(std::max(At(turned, kSize, 32, 16)[0], At(turned, kSize, 32, 48)[0]), 200) << "now along y";
}

TEST_F(ParticleShaderTest, ParticlesBelowTheAlphaThresholdAreDropped)
{
    // Alpha 0.04 leaves the pixel pure clear colour while 0.06 shows something, so the drop
    // threshold lies between the two.
    EXPECT_EQ(At(Draw(0.0f, 0.04f), kSize, 48, 32), (Pixel{0, 0, 0, 255}));
    EXPECT_GT(At(Draw(0.0f, 0.06f), kSize, 48, 32)[0], 0);
}
