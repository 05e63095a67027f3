// The road kit and the tracks laid out from their descriptions, read back from the generated data folder: each
// piece's collision slab is closed, joins its neighbours exactly and climbs no steeper than a car can drive;
// every track file holds what its description lays out; and a description that cannot make a drivable track is
// refused with a reason.

#include "track_layout.hpp"
#include "track_objects_list.hpp"
#include "track_segments.hpp"

#include "entities/track_file.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using MapleGrove::Math::Vector3;

std::string Data(std::string const& relative)
{
    return std::string(ZINGO_CONTENT_ROOT) + "/" + relative;
}

ofeImplementation::MeshFileData ReadCollision(Content::SegmentPiece const& piece)
{
    ofeImplementation::MeshFileData data;
    const std::string path = Data("data/track_segments/" + piece.name + "_collision.msh");
    EXPECT_EQ(ofeImplementation::ReadMeshFile(path, data), ofeImplementation::MeshFileResult::kLoaded) << path;
    return data;
}

// The point in the local frame of `frame` (x right, y up, z backwards).
Vector3 ToLocal(Content::TrackFrame const& frame, Vector3 const& point)
{
    const double dx = point.x - frame.x;
    const double dz = point.z - frame.z;
    const double c = std::cos(frame.heading);
    const double s = std::sin(frame.heading);
    return Vector3(static_cast<float>(dx * c + dz * s), static_cast<float>(point.y - frame.y),
                   static_cast<float>(-dx * s + dz * c));
}

// The corners of a joint's cross-section: the road's edges and the slab's bottom below them, left to right.
std::vector<Vector3> JointCorners(Content::TrackFrame const& joint, double halfWidth,
                                  std::vector<ofeImplementation::MeshVertex> const& vertices)
{
    std::vector<Vector3> corners;
    for (const auto& vertex : vertices)
    {
        const Vector3 local = ToLocal(joint, vertex.position);
        if (std::fabs(local.z) < 1e-3f)
        {
            corners.push_back(local);
        }
    }
    EXPECT_EQ(4u, corners.size());
    for (const Vector3& corner : corners)
    {
        EXPECT_NEAR(halfWidth, std::fabs(corner.x), 1e-3);
        const bool top = std::fabs(corner.y) < 1e-3f;
        const bool bottom = std::fabs(corner.y + Content::kSlabDepth) < 1e-3f;
        EXPECT_TRUE(top || bottom) << corner.y;
    }
    return corners;
}

TEST(TrackKit, EveryPieceIsAClosedSlabThatMeetsItsJointsExactly)
{
    // Where two pieces meet, the exit of one is the entry of the next: each joint must be the plain cross-section
    // of the road's width, level, at the joint's own height, or a wheel or the chassis catches on a step.
    const float steepest = std::cos(25.0f * 3.14159265f / 180.0f);
    for (const Content::SegmentPiece& piece : Content::SegmentKit())
    {
        SCOPED_TRACE(piece.name);
        const ofeImplementation::MeshFileData data = ReadCollision(piece);
        ASSERT_FALSE(data.indices.empty());
        JointCorners(Content::TrackFrame(), piece.halfWidthIn, data.vertices);
        if (piece.HasRoadAt(piece.length))
        {
            JointCorners(piece.Exit(), piece.halfWidthOut, data.vertices);
        }

        // Closed and consistently wound: every edge is used once in each direction.
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        int upward = 0;
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3)
        {
            const uint32_t corner[3] = {data.indices[i], data.indices[i + 1], data.indices[i + 2]};
            for (int k = 0; k < 3; ++k)
            {
                ++edges[{corner[k], corner[(k + 1) % 3]}];
            }
            const Vector3 a = data.vertices[corner[0]].position;
            Vector3 normal = (data.vertices[corner[1]].position - a) ^ (data.vertices[corner[2]].position - a);
            normal = normal / normal.Magnitude();
            // The driving surface: every face that looks up is no steeper than 25 degrees.
            if (normal.y > 0.3f)
            {
                ++upward;
                EXPECT_GE(normal.y, steepest);
            }
        }
        EXPECT_GT(upward, 0);
        for (const auto& [edge, uses] : edges)
        {
            ASSERT_EQ(1, uses);
            ASSERT_EQ(1, edges.count({edge.second, edge.first})) << edge.first << "-" << edge.second;
        }
    }
}

TEST(TrackKit, TheListNamesEveryPieceWithItsJoints)
{
    MapleGrove::Core::DynamicStructure list =
        MapleGrove::Core::LoadJsonFile(Data("data/track_segments/track_segments_list.json"));
    const auto& entries = list["track_segments"];
    ASSERT_EQ(Content::SegmentKit().size(), entries.ArraySize());
    EXPECT_EQ("start.msh", entries[0]["file"].AsString());
    EXPECT_EQ("final.msh", entries[1]["file"].AsString());
    for (size_t i = 0; i < entries.ArraySize(); ++i)
    {
        EXPECT_EQ(Content::SegmentKit()[i].name + "_collision.msh", entries[i]["collision_mesh"].AsString());
        EXPECT_EQ("track_surface.json", entries[i]["material"].AsString());
        EXPECT_EQ(2u, entries[i]["attachment_points"].ArraySize());
    }
}

TEST(TrackDescriptions, EveryTrackFileHoldsWhatItsDescriptionLaysOut)
{
    std::map<std::string, int> tracksWith;
    for (const Content::TrackDescription& description : Content::TrackDescriptions())
    {
        SCOPED_TRACE(description.name);
        Content::TrackLayout layout;
        std::string error;
        ASSERT_TRUE(Content::LayOutTrack(description.text, layout, error)) << error;
        EXPECT_FALSE(layout.summary.empty());
        TrackFile track;
        ASSERT_TRUE(LoadTrackFile(Data("data/tracks/" + description.name + ".trk"), Content::SegmentKit().size(),
                                  Content::TrackObjectKinds().size(), track, error))
            << error;
        ASSERT_EQ(layout.segments.size(), track.segments.size());
        ASSERT_EQ(layout.objects.size(), track.objects.size());
        for (size_t i = 0; i < track.segments.size(); ++i)
        {
            EXPECT_EQ(layout.segments[i].definition, track.segments[i].definition);
            EXPECT_NEAR(layout.segments[i].frame.x, track.segments[i].transform[12], 1e-3);
            // The road never dips into the water.
            EXPECT_GE(track.segments[i].transform[13], 0.0f);
        }
        std::set<std::string> kinds;
        for (const Content::PlacedObject& object : layout.objects)
        {
            kinds.insert(object.kind);
        }
        for (const std::string& kind : kinds)
        {
            ++tracksWith[kind];
        }
    }
    // Every obstacle is met on more than one track.
    for (const char* type : {"cannon", "exploding_barrel", "stick_of_tnt", "nuclear_bomb", "plank_barrier_single",
                             "plank_barrier_double", "blocker", "oil_spill", "spike_strip", "timed_spike_strip",
                             "proximity_mine", "rocket_base", "tire_stack_triple"})
    {
        EXPECT_GE(tracksWith[type], 2) << type;
    }
}

// What the chase camera shows of a track before the car moves: the kinds of object on either side of the centre
// line from beside the car to the top of the picture, and how the road leaves the start tile.
std::string OpeningOf(Content::TrackLayout const& layout)
{
    // The car starts 4 m into the start tile, which runs straight to 20 m; its first view reaches from 2 m behind it
    // to 13 m ahead.
    constexpr double kNearest = 2.0;
    constexpr double kFarthest = 17.0;
    std::map<std::string, int> seen;
    for (const Content::PlacedObject& object : layout.objects)
    {
        const double along = -object.frame.z;
        if (along >= kNearest && along <= kFarthest)
        {
            ++seen[object.kind + (object.frame.x < -0.5 ? " left" : object.frame.x > 0.5 ? " right" : " middle")];
        }
    }
    if (seen.empty())
    {
        return "";
    }
    std::string opening = Content::SegmentKit()[static_cast<size_t>(layout.segments.at(1).definition)].name;
    for (const auto& [kind, count] : seen)
    {
        opening += ", " + std::to_string(count) + " " + kind;
    }
    return opening;
}

TEST(TrackDescriptions, EveryTrackShowsItsOwnOpeningInTheFirstView)
{
    std::map<std::string, std::string> trackWithOpening;
    for (const Content::TrackDescription& description : Content::TrackDescriptions())
    {
        SCOPED_TRACE(description.name);
        Content::TrackLayout layout;
        std::string error;
        ASSERT_TRUE(Content::LayOutTrack(description.text, layout, error)) << error;
        const std::string opening = OpeningOf(layout);
        EXPECT_FALSE(opening.empty()) << "nothing to see from the start";
        const auto [other, added] = trackWithOpening.emplace(opening, description.name);
        EXPECT_TRUE(opening.empty() || added) << "opens as " << other->second << " does: " << opening;
    }
}

TEST(TrackDescriptions, ADescriptionThatCannotBeDrivenIsRefusedWithItsReason)
{
    struct Case
    {
        const char* description;
        const char* reason;
    };
    const Case cases[] = {
        {"road start straight_10 final\nturn left", "line 2: unknown statement \"turn\""},
        {"road start straight_11 final", "line 1: no piece \"straight_11\" in the kit"},
        {"road straight_10 final", "must begin with \"start\" and end with \"final\""},
        {"road start final straight_10", "must begin with \"start\" and end with \"final\""},
        {"road start final final", "may only begin and end the road"},
        {"road start narrow_10 final", "\"narrow_10\" is not as wide as the end of \"start\""},
        {"road start ramp_down_2 final", "dips below the water"},
        {"road start curve_right_r20_90*4 straight_10 final", "runs into itself"},
        {"road start final\nplace cone 10 5", "line 2: an object at 10"},
        {"road start jump final\nplace cone 34 0", "does not stand on the road"},
        {"road start final\nplace unicorn 10 0", "line 2: no object \"unicorn\""},
        {"road start final\nkeep 10 5 2", "keep needs a first and a last distance"},
        {"road start final\nlives 4", "lives needs a number of 0 to 3"},
        {"road start straight_40*99 final", "bad repeat"},
        {"road start straight_40*50 straight_40*50 straight_40*50 straight_40*50 final", "longer than 6000 m"},
        {"road start final\nplace cone nan 0", "bad distance \"nan\""},
    };
    for (const Case& refused : cases)
    {
        SCOPED_TRACE(refused.description);
        Content::TrackLayout layout;
        std::string error;
        EXPECT_FALSE(Content::LayOutTrack(refused.description, layout, error));
        EXPECT_NE(std::string::npos, error.find(refused.reason)) << error;
    }

    // Objects stand on the centre line's frame at their distance, moved across it and turned with it.
    Content::TrackLayout layout;
    std::string error;
    ASSERT_TRUE(Content::LayOutTrack("# a bend\n"
                                     "road start curve_right_r20_90 final\n"
                                     "place cone 20 2 yaw 90\nlives 1",
                                     layout, error))
        << error;
    EXPECT_EQ("a bend", layout.summary);
    EXPECT_EQ(1, layout.livesLost);
    ASSERT_EQ(1u, layout.objects.size());
    EXPECT_NEAR(2.0, layout.objects[0].frame.x, 1e-9);
    EXPECT_NEAR(-20.0, layout.objects[0].frame.z, 1e-9);
    EXPECT_NEAR(3.14159265 / 2, layout.objects[0].frame.heading, 1e-6);
}
} // namespace
