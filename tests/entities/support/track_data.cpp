/*
 * Builds test tracks from five tile kinds. ShapeOf gives a tile's centre line and exit transform
 * in its own frame, and WriteTileMesh widens a centre line into a road ribbon. WriteTrackData
 * writes the tile and object meshes with their JSON lists, and WriteTrack chains tiles by
 * composing exit transforms into a track file and a world centre line. StepTrackRace runs one race
 * step in a fixed order.
 */
#include "support/track_data.hpp"

#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racetrack_entity.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace RaceFixtures
{
namespace
{
constexpr float kHalfPi = 1.5707964f;

// A tile's centre line in its own frame, from its origin (heading -z) to its exit, and the transform of the exit
// (where the next tile's origin goes) in the tile's frame.
struct TileShape
{
    std::vector<Vector3> centre;
    Matrix4 exit;
    float radius = 0.0f;
};

TileShape ShapeOf(Tile tile)
{
    TileShape shape;
    if (tile != kLeftCurveTile && tile != kRightCurveTile)
    {
        // Start, final and straight tiles share this shape: 11 points from 0 to -10 m, one per
        // metre.
        for (int metre = 0; metre <= 10; ++metre)
        {
            shape.centre.push_back(Vector3(0, 0, -static_cast<float>(metre)));
        }
        shape.exit = MapleGrove::Math::CreateTranslation(0, 0, -kTileLength);
        return shape;
    }
    // A quarter circle about a centre beside the origin; the car's left is -x.
    const float side = tile == kLeftCurveTile ? -1.0f : 1.0f;
    const int samples = 32;
    for (int sample = 0; sample <= samples; ++sample)
    {
        // 33 points from angle 0 to a quarter turn about the centre (side * 20, 0, 0). The last
        // right-curve point is (20 * (1 - 0), 0, -20) = (20, 0, -20), and the arc of about 31.4 m
        // puts the points about 0.98 m apart.
        const float angle = kHalfPi * sample / samples;
        shape.centre.push_back(
            Vector3(side * kCurveRadius * (1 - std::cos(angle)), 0, -kCurveRadius * std::sin(angle)));
    }
    // A positive turn about +y turns the nose towards the car's right.
    shape.exit = MapleGrove::Math::CreateRotationY(side * kHalfPi) *
                 MapleGrove::Math::CreateTranslation(side * kCurveRadius, 0, -kCurveRadius);
    // Straight tiles keep radius 0; WriteTrack copies the radius into each of the tile's
    // centre-line points.
    shape.radius = kCurveRadius;
    return shape;
}

void WriteMesh(std::string const& path, std::vector<OrchidForge::MeshVertex> const& vertices,
               std::vector<MapleGrove::uint32> const& indices)
{
    std::ofstream file(path, std::ios::binary);
    ofeImplementation::WriteBinaryMeshData(file, ofeImplementation::kMeshHasPositions, vertices, indices);
}

// A flat ribbon of the road's width along the tile's centre line, every triangle facing up.
void WriteTileMesh(std::string const& path, TileShape const& shape)
{
    std::vector<OrchidForge::MeshVertex> vertices;
    std::vector<MapleGrove::uint32> indices;
    auto vertex = [&](Vector3 const& position)
    {
        OrchidForge::MeshVertex made;
        made.position = position;
        vertices.push_back(made);
        return static_cast<MapleGrove::uint32>(vertices.size() - 1);
    };
    auto triangle = [&](MapleGrove::uint32 a, MapleGrove::uint32 b, MapleGrove::uint32 c)
    {
        // Cross product of two edges. Swapping b and c when its y is not positive makes every
        // triangle face up, whichever way the road bends.
        const Vector3 normal =
            (vertices[b].position - vertices[a].position) ^ (vertices[c].position - vertices[a].position);
        indices.insert(indices.end(), {a, normal.y > 0 ? b : c, normal.y > 0 ? c : b});
    };
    std::vector<MapleGrove::uint32> left;
    std::vector<MapleGrove::uint32> right;
    for (size_t point = 0; point < shape.centre.size(); ++point)
    {
        // The last point has nothing ahead, so it reuses the segment behind it; this means a
        // centre line needs at least two points.
        const Vector3 ahead = point + 1 < shape.centre.size() ? shape.centre[point + 1] - shape.centre[point]
                                                              : shape.centre[point] - shape.centre[point - 1];
        // The heading turned a quarter in the ground plane and scaled to length 1: a heading of
        // (0, 0, -1) gives across (1, 0, 0), so the edges sit at x = -6 and x = 6.
        const Vector3 across = Vector3(-ahead.z, 0, ahead.x) / ahead.Magnitude();
        left.push_back(vertex(shape.centre[point] - across * kRoadHalfWidth));
        right.push_back(vertex(shape.centre[point] + across * kRoadHalfWidth));
    }
    // Two triangles per pair of neighbouring points: a straight tile's 10 pairs make 20.
    for (size_t point = 0; point + 1 < shape.centre.size(); ++point)
    {
        triangle(left[point], right[point], right[point + 1]);
        triangle(left[point], right[point + 1], left[point + 1]);
    }
    WriteMesh(path, vertices, indices);
}

// A box of the given full extents standing on y = 0, for the objects' meshes.
void WriteBoxMesh(std::string const& path, Vector3 const& size)
{
    std::vector<OrchidForge::MeshVertex> vertices;
    for (int corner = 0; corner < 8; ++corner)
    {
        OrchidForge::MeshVertex made;
        // Bit 0 of the corner picks x, bit 1 picks y and bit 2 picks z. x and z are centred, while
        // y runs from 0 up to size.y.
        made.position = Vector3((corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 1.0f : 0.0f) * size.y,
                                (corner & 4 ? 0.5f : -0.5f) * size.z);
        vertices.push_back(made);
    }
    // 36 indices: 12 triangles, two per face.
    WriteMesh(path, vertices, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}
} // namespace

void WriteTrackData(std::string const& folder)
{
    const std::string segments = folder + "/data/track_segments/";
    const std::string objects = folder + "/data/track_objects/";
    std::filesystem::create_directories(segments);
    std::filesystem::create_directories(objects + "props");
    std::filesystem::create_directories(folder + "/data/tracks");

    // Indexed by the Tile value, so this order must follow the enum from kStartTile to
    // kRightCurveTile.
    const char* names[] = {"start.msh", "final.msh", "straight.msh", "left.msh", "right.msh"};
    // Each tile joins the next at its exit: the road's edges there are its first joint's, carried by the exit.
    auto point = [](Vector3 const& p)
    { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]"; };
    std::string list = "{\"track_segments\": [";
    for (int tile = kStartTile; tile <= kRightCurveTile; ++tile)
    {
        const TileShape shape = ShapeOf(static_cast<Tile>(tile));
        WriteTileMesh(segments + names[tile], shape);
        // Edges at the tile's origin. The final edges are these carried by the exit, so a straight
        // tile's final_left is (-6, 0, -10).
        const Vector3 left(-kRoadHalfWidth, 0, 0);
        const Vector3 right(kRoadHalfWidth, 0, 0);
        list += std::string(tile == kStartTile ? "" : ", ") + "{\"file\": \"" + names[tile] + "\"" +
                (tile == kStraightTile ? ", \"material\": \"straight.json\"" : "") +
                ", \"start_left\": " + point(left) + ", \"start_right\": " + point(right) +
                ", \"final_left\": " + point(shape.exit.TransformCoordinate(left)) +
                ", \"final_right\": " + point(shape.exit.TransformCoordinate(right)) + "}";
    }
    // The temporary stream writes the closing brackets and is flushed and closed at the end of the
    // statement.
    std::ofstream(segments + "track_segments_list.json") << list << "]}";
    // The straight tiles alone have a material of their own.
    std::filesystem::create_directories(folder + "/data/materials");
    std::ofstream(folder + "/data/materials/straight.json") << R"({"roughness": 0.9})";

    // Every track object draws the engine's cube until the builder gives it its own mesh.
    std::filesystem::create_directories(folder + "/data/meshes");
    WriteBoxMesh(folder + "/data/meshes/cube.msh", Vector3(1, 1, 1));
    WriteBoxMesh(objects + "crate.msh", Vector3(1, 1, 1));
    // Drawn from the object folder itself: the builder drops the subfolder.
    WriteBoxMesh(objects + "tire_stack_single.msh", Vector3(0.6f, 0.4f, 0.6f));
    std::ofstream(objects + "track_objects_list.json") << R"({"track_objects": [
        {"file": "crate.msh", "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [1, 1, 1]}]}},
        {"file": "props/tire_stack_single.msh", "contact_event": "tire_contact", "penalty": 5,
         "physics": {"mass": 5, "colliders": [{"shape": "cylinder", "size": [0.6, 0.4, 0.6]}]}},
        {"file": "tire_stack_triple.msh", "type": "tire_stack_triple"}
    ]})";
}

void WriteTrack(std::string const& path, std::vector<Tile> const& tiles,
                std::vector<TrackFile::ObjectRecord> const& objects, std::vector<CentreLinePoint>& line)
{
    TrackFile track;
    // place holds the current tile's transform in the world, starting from a default matrix.
    Matrix4 place;
    for (Tile tile : tiles)
    {
        const TileShape shape = ShapeOf(tile);
        track.segments.push_back(TrackFile::SegmentRecord{tile, place, 0});
        for (Vector3 const& point : shape.centre)
        {
            // line is appended to, not cleared. A tile's last point and the next tile's first
            // point land on the same spot, so each joint appears twice.
            line.push_back(CentreLinePoint{place.TransformCoordinate(point), shape.radius});
        }
        // The exit in the tile's frame, composed with the tile's placement, gives the next tile's
        // placement: straights follow at z = 0, -10, -20.
        place = shape.exit * place;
    }
    track.objects = objects;
    std::ofstream(path, std::ios::binary) << WriteTrackFile(track);
}

bool StepTrackRace(RaceSimulation& race, RacetrackEntity const& track, LapCraft::Graphics::GhostRacecarGraphic& ghost,
                   LapCraft::TopDownCamera& camera)
{
    RacecarEntity& car = race.GetRacecar();
    Physics::PhysicalRacecarInterface& body = race.GetBulletWorld().GetRacecar(0);
    // Taken before the step, so the finish test sees the segment the car travelled.
    const Vector3 previous = car.GetObjectToWorldTransform().GetPosition();
    race.GetEntityManager().Simulate();
    if (car.IsRacing() && !car.IsFinished())
    {
        // Records after the driving model and before physics, and only while the car is racing and
        // unfinished.
        ghost.RecordStep(body);
    }
    race.GetBulletWorld().Simulate();
    // The entity takes the body's new transform before the finish test reads it.
    car.MakeTransformMatchPhysics();
    // The IsFinished check limits OnFinish to one call.
    if (!car.IsFinished() && track.DidCrossFinish(previous, car.GetObjectToWorldTransform().GetPosition()))
    {
        car.OnFinish();
    }
    camera.Simulate(0.01f, body);
    return car.IsFinished();
}
} // namespace RaceFixtures
