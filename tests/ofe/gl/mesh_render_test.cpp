// Meshes drawn for real: a cube read from a file lands on the expected pixels, a rotated cube under the lit
// programs is lit on the side that faces the sun, sections draw vertex ranges, and the mesh manager's meshes
// live on the GPU exactly as long as their handles.

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <cmath>

using EngineTestSupport::EngineWindowTest;
using EngineTestSupport::Pixel;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Math::Vector4;
using namespace OrchidForge;

namespace
{
constexpr int kSize = 64;

class MeshRenderTest : public EngineWindowTest
{
protected:
    void SetUp() override
    {
        // An opaque grey cube: the lit programs then have room to be brighter and darker.
        const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFF808080u);
        cubeFile = folder.File("cube.msh");
        TestSupport::WriteFile(cubeFile, MeshFixtures::ReadableText(cube));
    }

    // Draws the mesh with the program into a fresh target, seen from (0, 0, 5) towards the origin.
    std::vector<MapleGrove::uint8> Draw(MeshHandle const& mesh, ShaderHandle const& shader, Matrix4 const& placement)
    {
        RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        target.BindRenderTarget();
        mgImplementation::Renderer::BeginDraw();
        ClearBuffers(0xFF000000u);
        SetViewToProjection(MapleGrove::Math::CreatePerspectiveRH(0.9f, 1.0f, 0.1f, 100.0f));
        Matrix4 view;
        const Vector3 eye(0.0f, 0.0f, 5.0f);
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        const Vector3 up(0.0f, 1.0f, 0.0f);
        MapleGrove::Math::MatrixCreateLookAt(&view, &eye, &origin, &up);
        SetWorldToView(view);

        theShaderManager.BindShader(shader);
        theShaderManager.SetShaderUniform(shader, "sunLightDirection", Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        MaterialManager::GetMaterial(InvalidMaterial()).ApplyMaterial(0);
        SetObjectToWorld(placement);
        theMeshManager.RenderMesh(mesh);
        theShaderManager.BindShader(InvalidShader());
        target.UnbindRenderTarget();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return ReadTarget(target);
    }

    static int Brightness(Pixel const& pixel) { return pixel[0] + pixel[1] + pixel[2]; }

    TestSupport::TemporaryDirectory folder;
    std::string cubeFile;
};
} // namespace

TEST_F(MeshRenderTest, ACubeFromAFileCoversTheMiddleOfTheTarget)
{
    const MeshHandle cube = theMeshManager.CreateMeshFromFile(cubeFile);
    ASSERT_TRUE(cube.IsValid());
    const auto image = Draw(cube, ofeShaders::theVisualizationShader, Matrix4());
    // The cube's front face spans about a third of the view around the centre; the corners stay clear.
    EXPECT_EQ(At(image, kSize, kSize / 2, kSize / 2), (Pixel{128, 128, 128, 255}));
    EXPECT_EQ(At(image, kSize, kSize / 2 + 8, kSize / 2 - 8), (Pixel{128, 128, 128, 255}));
    EXPECT_EQ(At(image, kSize, 2, 2), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(image, kSize, kSize - 3, kSize / 2), (Pixel{0, 0, 0, 255}));
    theMeshManager.DestroyMesh(cube);
}

TEST_F(MeshRenderTest, ARotatedCubeIsLitOnTheSideFacingTheSun)
{
    const MeshHandle cube = theMeshManager.CreateMeshFromFile(cubeFile);
    // Turned and stretched, so normals must go through the inverse transpose to stay right.
    const Matrix4 placement =
        MapleGrove::Math::CreateScale(1.0f, 1.5f, 0.8f) * MapleGrove::Math::CreateRotationY(0.7853982f);
    for (ShaderHandle const* shader :
         {&ofeShaders::theNoDetailShader, &ofeShaders::theLowDetailShader, &ofeShaders::theHighDetailShader})
    {
        const auto image = Draw(cube, *shader, placement);
        // The sun shines from +x: the visible face on the right faces it, the one on the left faces away.
        const Pixel right = At(image, kSize, kSize / 2 + 9, kSize / 2);
        const Pixel left = At(image, kSize, kSize / 2 - 9, kSize / 2);
        EXPECT_EQ(right[3], 255);
        EXPECT_EQ(left[3], 255);
        EXPECT_GT(Brightness(right), Brightness(left) + 30)
            << "right " << Brightness(right) << ", left " << Brightness(left);
    }
    theMeshManager.DestroyMesh(cube);
}

TEST_F(MeshRenderTest, SectionsDrawTheirVertexRangesAndLeaveClockwiseFronts)
{
    ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFF0000FFu);
    // Only the +z face (vertices 16 to 19) as a root section, moved to the right by its transform. The file
    // holds the transform row by row, so the offset sits in the last column. Sections draw counter-clockwise
    // fronts.
    cube.vertices = {cube.vertices[16], cube.vertices[17], cube.vertices[18],
                     cube.vertices[16], cube.vertices[18], cube.vertices[19]};
    cube.indices = {0, 1, 2, 3, 4, 5};
    ofeImplementation::MeshSection front;
    front.name = "front";
    front.vertexCount = 6;
    front.transform = Matrix4(1, 0, 0, 1.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    cube.sections = {front};
    TestSupport::WriteFile(folder.File("section.msh"), MeshFixtures::ReadableText(cube));

    const MeshHandle mesh = theMeshManager.CreateMeshFromFile(folder.File("section.msh"));
    const auto image = Draw(mesh, ofeShaders::theVisualizationShader, Matrix4());
    GLint frontFace = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(frontFace, GL_CW);
    EXPECT_EQ(At(image, kSize, kSize / 2, kSize / 2), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(image, kSize, kSize / 2 + 14, kSize / 2), (Pixel{255, 0, 0, 255}));
    theMeshManager.DestroyMesh(mesh);
}

TEST_F(MeshRenderTest, MeshesKeepTheirGpuObjectsWhileHeldAndAcrossARebuild)
{
    const MeshHandle first = theMeshManager.CreateMeshFromFile(cubeFile);
    const MeshHandle second = theMeshManager.CreateMeshFromFile(cubeFile);
    EXPECT_EQ(first, second);
    ofeImplementation::MeshImplementation* mesh = ofeImplementation::GetMeshData(first);
    EXPECT_TRUE(mesh->AreBuffersCreated());

    theMeshManager.DestroyGraphicsContext();
    EXPECT_FALSE(mesh->AreBuffersCreated());
    theMeshManager.CreateGraphicsContext();
    EXPECT_TRUE(mesh->AreBuffersCreated());

    theMeshManager.DestroyMesh(first);
    EXPECT_TRUE(ofeImplementation::theMeshCache.IsValidHandle(second));
    theMeshManager.DestroyMesh(second);
    EXPECT_FALSE(ofeImplementation::theMeshCache.IsValidHandle(second));
    EXPECT_TRUE(std::find(ofeImplementation::theRegisteredMeshes.begin(), ofeImplementation::theRegisteredMeshes.end(),
                          mesh) == ofeImplementation::theRegisteredMeshes.end());
}

TEST_F(MeshRenderTest, NamesOfAContextThatWentAwayAreForgottenNotDeleted)
{
    const MeshHandle cube = theMeshManager.CreateMeshFromFile(cubeFile);
    ofeImplementation::MeshImplementation* mesh = ofeImplementation::GetMeshData(cube);

    // As after the context went without the mesh manager being told: the old names belong to no context now,
    // so the next upload must not delete them (in the new context they may name somebody else's buffers).
    mgImplementation::Renderer::mgiIsRendererAvailable = false;
    mesh->CleanupBuffers();
    mgImplementation::Renderer::mgiIsRendererAvailable = true;
    EXPECT_FALSE(mesh->AreBuffersCreated());
    mesh->InitializeBuffers();
    EXPECT_TRUE(mesh->AreBuffersCreated());
    theMeshManager.DestroyMesh(cube);
}
