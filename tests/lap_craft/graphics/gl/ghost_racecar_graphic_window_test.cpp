// The ghost drawn by the engine in a real window with cascaded shadows, over a lit floor beside a solid car of the
// same size: drawn with the scene's lit program as its own it casts no shadow, while the car casts its full one.

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "scene_window.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using SceneTestSupport::Brightness;
using SceneTestSupport::Rgba;

class GhostRacecarGraphicWindowTest : public SceneTestSupport::SceneWindowTest
{
};

TEST_F(GhostRacecarGraphicWindowTest, DrawnWithTheLitProgramTheGhostCastsNoShadowWhereTheCarCastsItsOwn)
{
    TestSupport::TemporaryDirectory folder;
    const std::string meshFile = folder.File("ghost.msh");
    {
        const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, Rgba(255, 0, 0));
        std::ofstream output(meshFile, std::ios::binary);
        ofeImplementation::WriteBinaryMeshData(output, cube.flags, cube.vertices, cube.indices);
    }
    const OrchidForge::MeshHandle ground = SceneTestSupport::CreatePlaneMesh(Rgba(180, 180, 180));
    const OrchidForge::MeshHandle car = SceneTestSupport::CreateCubeMesh(Rgba(180, 180, 180));
    scene->Add(ground, Vector3(0.0f, 0.0f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    scene->Add(car, Vector3(-3.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    OrchidForge::theMeshManager.DestroyMesh(ground);
    OrchidForge::theMeshManager.DestroyMesh(car);

    LapCraft::Graphics::GhostRacecarGraphic ghost(meshFile, 3);
    Matrix4 standing;
    standing.SetPosition(3.0f, 1.0f, 0.0f);
    ghost.RecordStep(standing);
    ghost.PlayRecording();
    ghost.Simulate();
    ASSERT_TRUE(ghost.GetGraphic().IsVisible());

    // The sun stands high behind the camera: each box's shadow falls towards -z, beside a lit stretch between them.
    scene->Look(Vector3(0.0f, 12.0f, 4.0f), Vector3(0.0f, 0.0f, -1.0f));
    const Vector3 lit(0.0f, 0.0f, -2.3f);
    const Vector3 behindTheCar(-3.0f, 0.0f, -2.3f);
    const Vector3 behindTheGhost(3.0f, 0.0f, -2.3f);
    const Vector3 ghostsTop(3.0f, 2.0f, 0.0f);
    const struct
    {
        const char* name;
        OrchidForge::ShaderHandle program;
        bool castsShadow;
    } cases[] = {
        // The tint's alpha lies above the shadow program's cut-away: with the pass's program it casts as the car.
        {"the pass's program", OrchidForge::InvalidShader(), true},
        {"the lit program as its own", ofeShaders::theHighDetailShader, false},
    };
    for (auto const& drawing : cases)
    {
        SCOPED_TRACE(drawing.name);
        ghost.SetShader(drawing.program);
        Frame();
        const SceneTestSupport::Image image = SceneImage();
        const int bright = Brightness(AtWorld(image, lit));
        const int car = Brightness(AtWorld(image, behindTheCar));
        const int ghosts = Brightness(AtWorld(image, behindTheGhost));
        EXPECT_LT(car * 10, bright * 7) << car << " against " << bright;
        if (drawing.castsShadow)
        {
            EXPECT_LT(ghosts * 10, bright * 7) << ghosts << " against " << bright;
        }
        else
        {
            EXPECT_GT(ghosts * 10, bright * 9) << ghosts << " against " << bright;
        }
        // Drawn all the same: its red shows over the floor.
        const EngineTestSupport::Pixel top = AtWorld(image, ghostsTop);
        EXPECT_GT(top[0], top[1] + 15) << int(top[0]) << ", " << int(top[1]) << ", " << int(top[2]);
    }
}
} // namespace
