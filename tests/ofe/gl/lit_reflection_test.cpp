// The lit programs' reflections leave view space by the inverse view: a mirror that faces the camera reflects
// what lies behind the camera, whichever way the camera is turned.

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"

using EngineTestSupport::EngineWindowTest;
using EngineTestSupport::Pixel;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;

namespace
{
// Side of the square render target; only its centre pixel, (16, 16), is read, and the camera looks
// straight at the mirror there.
constexpr int kSize = 32;

// The mirror mesh and the cube map are made in SetUp and released in TearDown, so each test body
// starts with both ready.
class LitReflectionTest : public EngineWindowTest
{
protected:
    void SetUp() override
    {
        // A mirror at x = -3 facing +x, where the camera at the origin looks.
        std::vector<MeshVertex> vertices(4);
        // Each pair gives the y and z of one corner, so with x fixed at -3 the quad is 2 by 2
        // units, centred on the camera's line of sight.
        const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        for (size_t index = 0; index < 4; ++index)
        {
            vertices[index].position = {-3.0f, corners[index][0], corners[index][1]};
            // The normal points back at the camera, so a view ray going along -x reflects straight
            // back along +x.
            vertices[index].normal = {1.0f, 0.0f, 0.0f};
            vertices[index].color = 0xFFFFFFFFu;
        }
        mirror = theMeshManager.CreateMeshFromData(vertices, {0, 1, 2, 0, 2, 3}, 15);

        // An environment of one pixel per face: red towards +x (behind the camera), green towards -x.
        glGenTextures(1, &environment);
        glBindTexture(GL_TEXTURE_CUBE_MAP, environment);
        // The cube map face targets are consecutive, from +X, -X, +Y, -Y, +Z to -Z, so face 0 to 5
        // visits all six; only the two x faces get a colour.
        for (GLenum face = 0; face < 6; ++face)
        {
            const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
            const Pixel color = target == GL_TEXTURE_CUBE_MAP_POSITIVE_X   ? Pixel{255, 0, 0, 255}
                                : target == GL_TEXTURE_CUBE_MAP_NEGATIVE_X ? Pixel{0, 255, 0, 255}
                                                                           : Pixel{0, 0, 0, 255};
            glTexImage2D(target, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, color.data());
        }
        // The default minification filter uses mipmaps, which this one-level texture lacks, so
        // without this the cube map would be incomplete.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    void TearDown() override
    {
        // The test's own texture and mesh go first, while the base fixture's state is still in
        // place.
        glDeleteTextures(1, &environment);
        theMeshManager.DestroyMesh(mirror);
        EngineWindowTest::TearDown();
    }

    MeshHandle mirror;
    GLuint environment = 0;
};
} // namespace

TEST_F(LitReflectionTest, AMirrorFacingATurnedCameraReflectsWhatIsBehindIt)
{
    for (ShaderHandle const* shader : {&ofeShaders::theLowDetailShader, &ofeShaders::theHighDetailShader})
    {
        MapleGrove::Graphics::RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        target.BindRenderTarget();
        mgImplementation::Renderer::BeginDraw();
        ClearBuffers(0xFF000000u);
        // Culling is off so the quad draws whatever its winding looks like from the camera; it is
        // turned back on after the draw.
        glDisable(GL_CULL_FACE);
        SetViewToProjection(MapleGrove::Math::CreatePerspectiveRH(1.0f, 1.0f, 0.1f, 100.0f));
        Matrix4 view;
        const Vector3 eye(0.0f, 0.0f, 0.0f);
        // Turned to -x, the view's right is world -z, so a view-space reflection carried back by
        // the view instead of its inverse would land on the green face; an unturned camera could
        // not tell the two apart.
        const Vector3 ahead(-1.0f, 0.0f, 0.0f);
        const Vector3 up(0.0f, 1.0f, 0.0f);
        MapleGrove::Math::MatrixCreateLookAt(&view, &eye, &ahead, &up);
        SetWorldToView(view);

        // The environment sits on unit 7 and unit 0 is made active again, so textures bound from
        // unit 0 onwards do not replace it.
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_CUBE_MAP, environment);
        glActiveTexture(GL_TEXTURE0);
        theShaderManager.BindShader(*shader);
        // A polished metal lit only by its surroundings: the sun is overhead, grazing the mirror.
        Material metal(MapleGrove::Graphics::Color(), MapleGrove::Graphics::InvalidTexture());
        metal.SetMetalness(1.0f);
        metal.SetRoughness(0.0f);
        // Binds the material's maps from unit 0 onwards, clear of the environment on unit 7.
        metal.ApplyMaterial(0);
        theShaderManager.SetShaderUniform(*shader, "sunLightDirection", MapleGrove::Math::Vector4(0, 1, 0, 0));
        SetObjectToWorld(Matrix4());
        theMeshManager.RenderMesh(mirror);
        // Program, unit 7 and culling are restored before the target is unbound, so the next
        // program in the loop starts from the same state.
        theShaderManager.BindShader(InvalidShader());
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        target.UnbindRenderTarget();

        const Pixel centre = At(ReadTarget(target), kSize, kSize / 2, kSize / 2);
        // Red must beat green by more than 20; a black face would leave both near 0 and fail as
        // well.
        EXPECT_GT(centre[0], centre[1] + 20) << "red " << int(centre[0]) << ", green " << int(centre[1]);
    }
}
