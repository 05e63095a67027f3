// The car's engine graphics headless: which meshes the body and wheels take, showing and hiding all five in the
// render queue, and their transforms following a car; and the track's debug lines.

#include "lap_craft/graphics/racecar_graphic.hpp"
#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "game_support/standing_racecar.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "ofe/ofe_visualization.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

namespace
{
using LapCraft::Graphics::RacecarGraphic;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using OrchidForge::Graphic;

// A one-triangle binary mesh file; the tag moves its vertex so that every file is a different mesh.
std::string WriteMesh(TestSupport::TemporaryDirectory const& folder, std::string const& name, float tag)
{
    // Only the first vertex takes the tag, so files written with different tags never hold the
    // same data.
    std::vector<ofeImplementation::MeshVertex> vertices(3);
    vertices[0].position = Vector3(tag, 0, 0);
    vertices[1].position = Vector3(0, 1, 0);
    vertices[2].position = Vector3(0, 0, 1);
    const std::string path = folder.File(name);
    // The stream is closed and flushed when it goes out of scope on return, before the caller
    // opens the file by its path.
    std::ofstream output(path, std::ios::binary);
    // Only positions are written, with the single triangle's indices 0, 1, 2.
    ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, {0, 1, 2});
    return path;
}

// Visibility is observed by looking for the graphic's address in the global render queue, with no
// rendering needed.
bool IsQueued(Graphic const& graphic)
{
    auto const& queued = OrchidForge::TheRenderQueue().GetGraphics();
    return std::find(queued.begin(), queued.end(), &graphic) != queued.end();
}

// Wheels are read in enum order by casting each index from zero to kWheelCount - 1 to Wheel, so
// meshes[i] belongs to wheel i.
std::array<OrchidForge::MeshHandle, LapCraft::kWheelCount> WheelMeshes(RacecarGraphic const& graphic)
{
    std::array<OrchidForge::MeshHandle, LapCraft::kWheelCount> meshes;
    for (int wheel = 0; wheel < LapCraft::kWheelCount; ++wheel)
    {
        meshes[wheel] = graphic.GetWheelGraphic(static_cast<LapCraft::Wheel>(wheel)).GetMesh();
    }
    return meshes;
}

TEST(RacecarGraphicTest, WheelsTakeTheFrontMeshUnlessARearOneIsGiven)
{
    TestSupport::TemporaryDirectory folder;
    const std::string body = WriteMesh(folder, "body.msh", 1.0f);
    const std::string front = WriteMesh(folder, "front.msh", 2.0f);
    const std::string rear = WriteMesh(folder, "rear.msh", 3.0f);

    // An empty wheel name gives no wheel mesh: the body's handle is valid while all four wheel
    // handles are not.
    RacecarGraphic graphic(body, "");
    EXPECT_TRUE(graphic.GetBodyGraphic().GetMesh().IsValid());
    for (OrchidForge::MeshHandle const& mesh : WheelMeshes(graphic))
    {
        EXPECT_FALSE(mesh.IsValid());
    }

    // A front mesh with an empty rear name puts one shared mesh on all four wheels, and it is not
    // the body's mesh.
    graphic.SetWheelMesh(front, "");
    auto meshes = WheelMeshes(graphic);
    EXPECT_TRUE(meshes[0].IsValid());
    EXPECT_TRUE(std::all_of(meshes.begin(), meshes.end(), [&](auto const& mesh) { return mesh == meshes[0]; }));
    EXPECT_NE(graphic.GetBodyGraphic().GetMesh(), meshes[0]);

    // With both names, each axle shares a mesh and the front and rear meshes differ.
    graphic.SetWheelMesh(front, rear);
    meshes = WheelMeshes(graphic);
    EXPECT_EQ(meshes[LapCraft::kFrontLeftWheel], meshes[LapCraft::kFrontRightWheel]);
    EXPECT_EQ(meshes[LapCraft::kRearLeftWheel], meshes[LapCraft::kRearRightWheel]);
    EXPECT_NE(meshes[LapCraft::kFrontLeftWheel], meshes[LapCraft::kRearLeftWheel]);

    // An empty body path is not an error; the body is simply left without a valid mesh.
    const RacecarGraphic bare("", "");
    EXPECT_FALSE(bare.GetBodyGraphic().GetMesh().IsValid());
}

TEST(RacecarGraphicTest, VisibilityCoversAllFiveGraphics)
{
    // A new graphic is visible and queued even without any mesh.
    RacecarGraphic graphic("", "");
    EXPECT_TRUE(graphic.IsVisible());
    EXPECT_TRUE(IsQueued(graphic.GetBodyGraphic()));
    // Hiding takes the body and all four wheels out of the queue; showing again puts them back,
    // checked here through the rear right wheel.
    graphic.SetVisible(false);
    EXPECT_FALSE(graphic.IsVisible());
    EXPECT_FALSE(IsQueued(graphic.GetBodyGraphic()));
    for (int wheel = 0; wheel < LapCraft::kWheelCount; ++wheel)
    {
        EXPECT_FALSE(IsQueued(graphic.GetWheelGraphic(static_cast<LapCraft::Wheel>(wheel)))) << wheel;
    }
    graphic.SetVisible(true);
    EXPECT_TRUE(IsQueued(graphic.GetWheelGraphic(LapCraft::kRearRightWheel)));
}

TEST(RacecarGraphicTest, GraphicsFollowTheCarAndItsWheels)
{
    // The axles get different offsets and radii, so front and rear wheel transforms cannot match
    // by accident.
    GameTestSupport::StandingRacecar car(Vector3(3, 1, -4));
    car.SetWheelOffset(Vector3(0.8f, -0.2f, -1.3f), Vector3(0.8f, -0.2f, 1.2f));
    car.SetWheelRadius(0.4f, 0.5f);
    // The x basis set to -z and the z basis to +x make a quarter turn about y, so both the car's
    // position and its heading differ from the start, and the wheel transforms must carry both.
    Matrix4 turned = MapleGrove::Math::CreateTranslation(Vector3(10, 2, -7));
    turned.SetBasis(0, Vector3(0, 0, -1));
    turned.SetBasis(2, Vector3(1, 0, 0));
    car.SetTransform(turned);
    // Steering and wheel spin give each wheel a rotation of its own on top of the car's.
    car.SetSteeringAngle(MapleGrove::Math::Degrees(20.0f));
    car.RotateWheels(MapleGrove::Math::Degrees(35.0f));

    RacecarGraphic graphic("", "");
    // One update copies the car's transform to the body and each wheel's computed transform to its
    // graphic. The position check also ties each wheel transform's translation to the car's
    // reported wheel position.
    graphic.UpdateGraphic(car);
    EXPECT_EQ(car.GetTransform(), graphic.GetBodyGraphic().GetObjectToWorldTransform());
    for (int wheel = 0; wheel < LapCraft::kWheelCount; ++wheel)
    {
        const LapCraft::Wheel which = static_cast<LapCraft::Wheel>(wheel);
        EXPECT_EQ(car.ComputeWheelTransform(which), graphic.GetWheelGraphic(which).GetObjectToWorldTransform())
            << wheel;
        EXPECT_EQ(car.GetWheelPosition(which), graphic.GetWheelGraphic(which).GetObjectToWorldTransform().GetPosition())
            << wheel;
    }
}

TEST(RacetrackDebugVisualsTest, EachEdgeGetsFourLinesFromTheEdgeBefore)
{
    LapCraft::Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    OrchidForge::Visualization visualization;
    // One permanent and one temporary line are added first. After CreateDebugVisuals the first
    // permanent entries are the track's, so the earlier permanent line is gone, while the
    // temporary line's two entries remain.
    visualization.PermanentLine(Vector3(), Vector3(1, 1, 1), 0xFFFFFFFF);
    visualization.VisualizeLine(Vector3(), Vector3(1, 1, 1), 0xFFFFFFFF);

    track.CreateDebugVisuals(visualization);
    EXPECT_EQ(2u, visualization.GetLines().size());
    auto const& lines = visualization.GetPermanentLines();
    // Entries are line endpoints, two per line: 16 entries are eight lines, four for each of the
    // track's two edges.
    ASSERT_EQ(16u, lines.size());

    struct Line
    {
        Vector3 from;
        Vector3 to;
        std::array<int, 3> rgb;
    };
    // Edge 0 joins the last edge (edge 1) as well, on an end-to-end track too.
    const Line expected[] = {
        {{-10, 0, 10}, {10, 0, 10}, {0, 0, 0}},   {{-10, 0, -10}, {-10, 0, 10}, {0, 0, 255}},
        {{10, 0, -10}, {10, 0, 10}, {0, 255, 0}}, {{0, 0, -10}, {0, 0, 10}, {255, 0, 0}},
        {{-10, 0, -10}, {10, 0, -10}, {0, 0, 0}}, {{-10, 0, 10}, {-10, 0, -10}, {0, 0, 255}},
        {{10, 0, 10}, {10, 0, -10}, {0, 255, 0}}, {{0, 0, 10}, {0, 0, -10}, {255, 0, 0}},
    };
    // Entry 2*line is the start and carries the colour checked; 2*line+1 is the end. In each group
    // of four, the black line spans the previous edge from left to right, and the blue, green and
    // red lines run from this edge's left, right and centre points to the previous edge's.
    for (size_t line = 0; line < 8; ++line)
    {
        auto const& from = lines[2 * line];
        auto const& to = lines[2 * line + 1];
        EXPECT_EQ(expected[line].from, Vector3(from.x, from.y, from.z)) << line;
        EXPECT_EQ(expected[line].to, Vector3(to.x, to.y, to.z)) << line;
        EXPECT_EQ(expected[line].rgb, (std::array<int, 3>{from.red, from.green, from.blue})) << line;
        EXPECT_EQ(255, from.alpha) << line;
    }
}
} // namespace
