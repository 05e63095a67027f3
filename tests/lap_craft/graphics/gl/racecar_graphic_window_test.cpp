// A car drawn by the engine in a real window: the body and the four wheels land where the car and its wheels
// are, and the track's debug lines draw, all without a reported error.

#include "lap_craft/graphics/racecar_graphic.hpp"
#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "game_support/standing_racecar.hpp"
#include "scene_window.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using EngineTestSupport::Pixel;
using MapleGrove::Math::Vector3;
using SceneTestSupport::Rgba;

bool IsRed(Pixel const& pixel)
{
    // A pixel counts as red only when its red channel passes 60 and beats both other channels by
    // more than 40, so a grey or shaded pixel is not red.
    return pixel[0] > 60 && pixel[0] > pixel[1] + 40 && pixel[0] > pixel[2] + 40;
}

bool IsGreen(Pixel const& pixel)
{
    return pixel[1] > 60 && pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 40;
}

// Writes a cube of the given half size and colour as a binary mesh file in the folder and returns
// its path, for the graphic to load.
std::string WriteCube(TestSupport::TemporaryDirectory const& folder, std::string const& name, float halfSize,
                      MapleGrove::uint32 rgba)
{
    const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(halfSize, rgba);
    const std::string path = folder.File(name);
    // The stream closes when the function returns, so the file is complete before the caller loads
    // the path.
    std::ofstream output(path, std::ios::binary);
    ofeImplementation::WriteBinaryMeshData(output, cube.flags, cube.vertices, cube.indices);
    return path;
}

class RacecarGraphicWindowTest : public SceneTestSupport::SceneWindowTest
{
};

TEST_F(RacecarGraphicWindowTest, BodyAndWheelsDrawWhereTheCarIs)
{
    TestSupport::TemporaryDirectory folder;
    const std::string body = WriteCube(folder, "body.msh", 1.0f, Rgba(255, 0, 0));
    const std::string wheel = WriteCube(folder, "wheel.msh", 0.5f, Rgba(0, 255, 0));

    GameTestSupport::StandingRacecar car(Vector3(0, 1, 0));
    car.SetWheelOffset(Vector3(3, -0.5f, -2.5f), Vector3(3, -0.5f, 2.5f));
    LapCraft::Graphics::RacecarGraphic graphic(body, wheel);
    graphic.UpdateGraphic(car);

    LapCraft::Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    track.CreateDebugVisuals(scene->Lines());

    // Made before the frame, so any error reported while drawing lands in its messages.
    TestSupport::ErrorRecorder errors;
    scene->Look(Vector3(0, 14, 10), Vector3(0, 0, 0));
    Frame();
    const SceneTestSupport::Image image = SceneImage();
    EXPECT_TRUE(errors.messages.empty());

    // The body cube has half size 1 around the car, so one unit up samples its top face as seen
    // from the raised camera.
    EXPECT_TRUE(IsRed(AtWorld(image, car.GetPosition() + Vector3(0, 1, 0))));
    for (int index = 0; index < LapCraft::kWheelCount; ++index)
    {
        const LapCraft::Wheel which = static_cast<LapCraft::Wheel>(index);
        // Wheel cubes have half size 0.5, so half a unit up is each wheel's top face.
        EXPECT_TRUE(IsGreen(AtWorld(image, car.GetWheelPosition(which) + Vector3(0, 0.5f, 0)))) << index;
    }

    // Hidden, the car leaves the frame.
    graphic.SetVisible(false);
    // A new frame must be drawn and captured; the earlier image still shows the body.
    Frame();
    EXPECT_FALSE(IsRed(AtWorld(SceneImage(), car.GetPosition() + Vector3(0, 1, 0))));
}
} // namespace
