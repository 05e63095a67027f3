// The water plane: where it snaps under the camera's line of sight, that its height stays, that a camera
// looking level or up leaves it quietly, and what its frame update hands the water program.

#include "entities/water_entity.hpp"

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_camera.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using MapleGrove::Math::Vector3;

namespace
{
// The water's mesh and material in a folder of the test's own, made the working directory.
class WaterFolder
{
public:
    WaterFolder() : mPrevious(std::filesystem::current_path())
    {
        std::filesystem::create_directories(mFolder.Path() + "/data/meshes");
        std::filesystem::create_directories(mFolder.Path() + "/data/materials");
        const ofeImplementation::MeshFileData plane = MeshFixtures::MakeCube(1.0f, 0xFFFF8040u);
        std::ofstream mesh(mFolder.Path() + "/data/meshes/water_plane.msh", std::ios::binary);
        EXPECT_TRUE(ofeImplementation::WriteBinaryMeshData(mesh, plane.flags, plane.vertices, plane.indices));
        std::ofstream(mFolder.Path() + "/data/materials/water_plane.json") << "{\"roughness\": 0.1}";
        std::filesystem::current_path(mFolder.Path());
    }
    ~WaterFolder() { std::filesystem::current_path(mPrevious); }

private:
    TestSupport::TemporaryDirectory mFolder;
    std::filesystem::path mPrevious;
};

OrchidForge::Camera Looking(Vector3 const& position, Vector3 const& target)
{
    OrchidForge::Camera camera;
    camera.LookAt(target, position, Vector3(0, 1, 0));
    return camera;
}
} // namespace

TEST(WaterEntity, StartsScaledBelowTheTrack)
{
    WaterFolder folder;
    TestSupport::ErrorRecorder errors;
    WaterEntity water(OrchidForge::InvalidShader());
    EXPECT_TRUE(water.IsEntityOfType("WaterEntity"));
    EXPECT_TRUE(water.GetGraphic().GetMesh().IsValid());
    EXPECT_EQ(Vector3(0, -4, 0), water.GetObjectToWorldTransform().GetPosition());
    EXPECT_EQ(125.0f, water.GetObjectToWorldTransform()[0]);
    EXPECT_EQ(125.0f, water.GetObjectToWorldTransform()[10]);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(WaterEntity, SnapsUnderTheLineOfSightInStepsOfAThirtySecond)
{
    WaterFolder folder;
    TestSupport::ErrorRecorder errors;
    struct Case
    {
        const char* name;
        float hitX;
        float hitZ;
        float snappedX;
        float snappedZ;
    };
    // Steps of 125 / 32 = 3.90625; halfway cases round away from zero.
    const Case cases[] = {
        {"5 snaps down", 5, 0, 3.90625f, 0},
        {"6 snaps up", 6, 0, 7.8125f, 0},
        {"negative sides", -5, -6, -3.90625f, -7.8125f},
        {"halfway goes away from zero", 1.953125f, -1.953125f, 3.90625f, -3.90625f},
        {"far out", 1000, -1000, 1000.0f, -1000.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        WaterEntity water(OrchidForge::InvalidShader());
        // Straight down from 20 m above the hit point, and the same hit seen at a slant.
        water.SetCamera(Looking(Vector3(c.hitX, 20, c.hitZ), Vector3(c.hitX, 0, c.hitZ)));
        EXPECT_FLOAT_EQ(c.snappedX, water.GetObjectToWorldTransform()[12]);
        EXPECT_FLOAT_EQ(c.snappedZ, water.GetObjectToWorldTransform()[14]);
        EXPECT_FLOAT_EQ(-12.533f, water.GetObjectToWorldTransform()[13]);
    }

    // A slanted look meets the water level (y = -12.533 once placed) further along the line of sight.
    WaterEntity water(OrchidForge::InvalidShader());
    water.SetCamera(Looking(Vector3(0, 10, 0), Vector3(0, 0, 0)));
    water.SetCamera(Looking(Vector3(0, 10, 0), Vector3(0, 0, -10)));
    // 45 degrees down from 10 m: the hit lies 22.533 m ahead, which snaps to 6 steps.
    EXPECT_FLOAT_EQ(-23.4375f, water.GetObjectToWorldTransform()[14]);
    EXPECT_FLOAT_EQ(-12.533f, water.GetObjectToWorldTransform()[13]);
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST(WaterEntity, ACameraLookingLevelOrUpLeavesThePlaneQuietly)
{
    WaterFolder folder;
    TestSupport::ErrorRecorder errors;
    WaterEntity water(OrchidForge::InvalidShader());
    water.SetCamera(Looking(Vector3(9, 10, 9), Vector3(9, 0, 9)));
    const MapleGrove::Math::Matrix4 placed = water.GetObjectToWorldTransform();
    for (Vector3 const& target : {Vector3(50, 10, 9), Vector3(50, 30, 9), Vector3(9, 40, 9)})
    {
        water.SetCamera(Looking(Vector3(9, 10, 9), target));
        EXPECT_EQ(placed, water.GetObjectToWorldTransform());
    }
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST(WaterEntity, TheFrameUpdateAdvancesTimeAndPlacesTheGraphic)
{
    WaterFolder folder;
    WaterEntity water(OrchidForge::InvalidShader());
    water.SetCamera(Looking(Vector3(30, 10, 0), Vector3(30, 0, 0)));
    EXPECT_NE(water.GetObjectToWorldTransform(), water.GetGraphic().GetObjectToWorldTransform());
    water.Update(0.25f);
    water.Update(0.5f);
    EXPECT_FLOAT_EQ(0.75f, water.GetTime());
    EXPECT_EQ(water.GetObjectToWorldTransform(), water.GetGraphic().GetObjectToWorldTransform());
}
