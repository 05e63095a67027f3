// Trails laid headless: the points, and the strips of the mesh built from them.

#include "lap_craft/graphics/skidmark_graphic.hpp"

#include "ofe/implementation/ofe_mesh_implementation.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using LapCraft::Graphics::SkidmarkGraphic;
using LapCraft::Graphics::SkidmarkPoint;
using MapleGrove::uint32;
using MapleGrove::Math::Vector3;

namespace
{
// With ahead along -z and up along +y, the side vector expected below is (1, 0, 0), ahead crossed
// with up.
const Vector3 kAhead(0, 0, -1);
const Vector3 kUp(0, 1, 0);

// Reads back positions only; the null pointers skip the mesh's other arrays.
std::vector<Vector3> Positions(SkidmarkGraphic const& graphic)
{
    std::vector<Vector3> positions;
    graphic.GetMesh()->CopyDataFromMesh(&positions, nullptr, nullptr, nullptr, nullptr);
    return positions;
}

std::vector<uint32> Indices(SkidmarkGraphic const& graphic)
{
    return graphic.GetMesh()->GetIndices();
}
} // namespace

// With no points, UpdateMesh leaves no mesh at all rather than an empty one.
TEST(SkidmarkGraphic, ANewGraphicHasNoMesh)
{
    SkidmarkGraphic graphic(0.1f);
    graphic.UpdateMesh();
    EXPECT_EQ(nullptr, graphic.GetMesh());
    EXPECT_TRUE(graphic.IsVisible());
}

TEST(SkidmarkGraphic, AStartIsTwoPointsAndOneQuad)
{
    struct Case
    {
        const char* name;
        bool start;
    };
    // A lone AddSkidmark on an empty graphic starts a strip.
    for (const Case& c : {Case{"start", true}, Case{"add", false}})
    {
        // Both ways of beginning must give the same points and mesh, so one body of checks serves
        // both cases.
        SCOPED_TRACE(c.name);
        SkidmarkGraphic graphic(0.1f);
        if (c.start)
        {
            graphic.StartSkidmark(Vector3(), kAhead, kUp);
        }
        else
        {
            graphic.AddSkidmark(Vector3(), kAhead, kUp);
        }
        ASSERT_EQ(2u, graphic.GetPoints().size());
        const SkidmarkPoint& first = graphic.GetPoints().front();
        const SkidmarkPoint& second = graphic.GetPoints().back();
        // The first point lies one width (0.1) along the direction from the given position and is
        // marked as the start; the second is the given position itself.
        EXPECT_EQ(Vector3(0, 0, -0.1f), first.position);
        EXPECT_TRUE(first.isStart);
        EXPECT_EQ(Vector3(), second.position);
        EXPECT_FALSE(second.isStart);
        EXPECT_EQ(Vector3(1, 0, 0), second.side);
        EXPECT_FLOAT_EQ(0.1f, second.width);

        graphic.UpdateMesh();
        ASSERT_NE(nullptr, graphic.GetMesh());
        // Each point becomes two vertices at plus and minus half the width along its side, here x
        // = 0.05 and -0.05, the plus side first.
        const std::vector<Vector3> expected = {Vector3(0.05f, 0, -0.1f), Vector3(-0.05f, 0, -0.1f),
                                               Vector3(0.05f, 0, 0), Vector3(-0.05f, 0, 0)};
        EXPECT_EQ(expected, Positions(graphic));
        // Point 0 owns vertices 0 and 1 and point 1 owns 2 and 3; the quad between them is the
        // triangles 0,1,3 and 0,3,2.
        EXPECT_EQ((std::vector<uint32>{0, 1, 3, 0, 3, 2}), Indices(graphic));
        // Every vertex dark grey, with the oldest point's normal.
        for (const OrchidForge::MeshVertex& vertex : graphic.GetMesh()->GetVertices())
        {
            EXPECT_EQ(kUp, vertex.normal);
            EXPECT_EQ(ofeImplementation::ColorARGBToVertexColor(0xFF404040), vertex.color);
        }
    }
}

TEST(SkidmarkGraphic, SeparateStartsAreNeverJoined)
{
    // Two starts give two separate quads: the second uses vertices 4 to 7, and no triangle joins
    // vertices 2 and 3 to 4 and 5.
    SkidmarkGraphic graphic(0.1f);
    graphic.StartSkidmark(Vector3(), kAhead, kUp);
    graphic.StartSkidmark(Vector3(2, 0, 0), kAhead, kUp);
    graphic.UpdateMesh();
    EXPECT_EQ(4u, graphic.GetPoints().size());
    EXPECT_EQ(8u, Positions(graphic).size());
    EXPECT_EQ((std::vector<uint32>{0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6}), Indices(graphic));
}

TEST(SkidmarkGraphic, CloseStraightPointsMergeTurnsAndDistanceAppend)
{
    struct Case
    {
        const char* name;
        Vector3 position;
        Vector3 direction;
        size_t points;
    };
    // After a start at the origin the last segment is 0.1 m long: while it is shorter than twice the width the
    // newest point moves along instead of a new one being added.
    const Case cases[] = {
        {"straight", Vector3(0, 0, -0.5f), kAhead, 2},
        // Turned by about 25 degrees.
        {"turned", Vector3(0, 0, -0.5f), Vector3(0.42f, 0, -0.9f).GetNormalized(), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SkidmarkGraphic graphic(0.1f);
        graphic.StartSkidmark(Vector3(), kAhead, kUp);
        // For "straight" the newest point is moved, so the count stays 2. For "turned" the change
        // of direction appends a point even though the segment is short.
        graphic.AddSkidmark(c.position, c.direction, kUp);
        EXPECT_EQ(c.points, graphic.GetPoints().size());
        // Either way the last point ends with the position and direction given, whether it was
        // moved or newly added.
        EXPECT_EQ(c.position, graphic.GetPoints().back().position);
        EXPECT_EQ(c.direction, graphic.GetPoints().back().direction);
    }
    // The moved point made the last segment 0.4 m long: the next one is added.
    SkidmarkGraphic graphic(0.1f);
    graphic.StartSkidmark(Vector3(), kAhead, kUp);
    graphic.AddSkidmark(Vector3(0, 0, -0.5f), kAhead, kUp);
    graphic.AddSkidmark(Vector3(0, 0, -0.6f), kAhead, kUp);
    EXPECT_EQ(3u, graphic.GetPoints().size());
    EXPECT_TRUE(graphic.GetPoints().front().isStart);
}

TEST(SkidmarkGraphic, AppendingKeepsAtMostAThousandPoints)
{
    SkidmarkGraphic graphic(0.1f);
    graphic.StartSkidmark(Vector3(), kAhead, kUp);
    // Step 1 moves the newest point because the segment is only 0.1 long. Each later step is 0.5
    // from the last, so it appends, reaching 2 + 1199 = 1201 points without a cap.
    for (int step = 1; step <= 1200; ++step)
    {
        graphic.AddSkidmark(Vector3(0, 0, -0.5f * step), kAhead, kUp);
        // Checked after every add, so the cap holds all the time and not only at the end.
        ASSERT_LE(graphic.GetPoints().size(), SkidmarkGraphic::kMaximumPoints);
    }
    ASSERT_EQ(1000u, graphic.GetPoints().size());
    // The oldest went first.
    EXPECT_EQ(Vector3(0, 0, -0.5f * 201), graphic.GetPoints().front().position);
    EXPECT_EQ(Vector3(0, 0, -0.5f * 1200), graphic.GetPoints().back().position);
    graphic.UpdateMesh();
    // One strip from vertex 0 once its start point is gone.
    EXPECT_EQ(2000u, Positions(graphic).size());
    // 1000 points make 2000 vertices and 999 quads of six indices each.
    EXPECT_EQ(999u * 6u, Indices(graphic).size());
}

TEST(SkidmarkGraphic, ClearLeavesNoMeshAndWidthsApplyToNewPoints)
{
    SkidmarkGraphic graphic(0.1f);
    graphic.StartSkidmark(Vector3(), kAhead, kUp);
    graphic.UpdateMesh();
    ASSERT_NE(nullptr, graphic.GetMesh());
    // Clear drops every point, so the next UpdateMesh leaves no mesh, as on a new graphic.
    graphic.Clear();
    graphic.UpdateMesh();
    EXPECT_EQ(nullptr, graphic.GetMesh());

    // The new width applies to points added after it, so the first point's two vertices end up
    // 0.064 apart.
    graphic.SetWidth(0.064f);
    graphic.StartSkidmark(Vector3(), kAhead, kUp);
    graphic.UpdateMesh();
    EXPECT_NEAR(0.064f, (Positions(graphic)[0] - Positions(graphic)[1]).Magnitude(), 0.00001f);
}

TEST(SkidmarkGraphic, HidingIsReported)
{
    // The recorder collects the error messages reported while it exists.
    TestSupport::ErrorRecorder errors;
    SkidmarkGraphic graphic(0.1f);
    graphic.SetVisible(true);
    EXPECT_TRUE(errors.messages.empty());
    // Only hiding reports an error, exactly one, and its exact text is pinned.
    graphic.SetVisible(false);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("Error: Not yet implmenented", errors.messages[0]);
}
