/*
 * Checks the conversions between the engine's matrices and vectors and Bullet's types, and the
 * packing of Bullet's float colours into ARGB words. It also checks the debug drawer, which
 * forwards Bullet's lines to an engine line interface. Transforms must survive a round trip in
 * both directions. The engine matrix keeps its translation in elements 12 to 14 and its bottom row
 * in elements 3, 7, 11 and 15. The drawer drops every line until a visualization is set, then
 * passes each line and its packed colour on.
 */
#include "physics/bullet_conversions.hpp"
#include "physics/bullet_visualizer.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using Physics::FromBullet;
using Physics::ToBullet;

namespace
{
// Compares the 3 x 3 basis and the origin element by element within 1e-6, because the rotation in
// a Bullet transform round trip need not come back bit for bit.
void ExpectSameTransform(btTransform const& actual, btTransform const& expected)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            EXPECT_NEAR(actual.getBasis()[row][column], expected.getBasis()[row][column], 1e-6f);
        }
        EXPECT_NEAR(actual.getOrigin()[row], expected.getOrigin()[row], 1e-6f);
    }
}

TEST(BulletConversions, TransformsRoundTrip)
{
    const btTransform transforms[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(1, 2, 3)),
        btTransform(btQuaternion(btVector3(1, 2, -0.5f).normalized(), 2.9f), btVector3(-40, 0.25f, 1e3f)),
    };
    for (const btTransform& transform : transforms)
    {
        // Bullet to engine and back is compared within tolerance, while engine to Bullet and back
        // must match exactly. The engine matrix's bottom row must always be 0, 0, 0, 1.
        ExpectSameTransform(ToBullet(FromBullet(transform)), transform);
        const Matrix4 matrix = FromBullet(transform);
        EXPECT_EQ(FromBullet(ToBullet(matrix)), matrix);
        EXPECT_EQ(matrix[3], 0.0f);
        EXPECT_EQ(matrix[7], 0.0f);
        EXPECT_EQ(matrix[11], 0.0f);
        EXPECT_EQ(matrix[15], 1.0f);
    }
}

TEST(BulletConversions, ElementLayout)
{
    Matrix4 translation;
    translation.SetPosition(1, 2, 3);
    ExpectSameTransform(ToBullet(translation), btTransform(btMatrix3x3::getIdentity(), btVector3(1, 2, 3)));

    // Element 4c + r is basis row r, column c.
    const btMatrix3x3 basis(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix4 matrix = FromBullet(btTransform(basis, btVector3(10, 11, 12)));
    // Basis row 0, (1, 2, 3), lands in elements 0, 4 and 8, and the origin (10, 11, 12) fills
    // elements 12 to 14.
    const float expected[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 10, 11, 12, 1};
    for (int element = 0; element < 16; ++element)
    {
        EXPECT_EQ(matrix[element], expected[element]) << element;
    }
    // The last row of a matrix is ignored.
    Matrix4 projective = matrix;
    // Elements 3 and 15 belong to the bottom row, so changing them must leave the Bullet transform
    // unchanged.
    projective[3] = 5.0f;
    projective[15] = 2.0f;
    ExpectSameTransform(ToBullet(projective), ToBullet(matrix));

    EXPECT_EQ(FromBullet(btVector3(1, -2, 3)), Vector3(1, -2, 3));
    const btVector3 vector = ToBullet(Vector3(4, 5, 6));
    EXPECT_EQ(vector.x(), 4.0f);
    EXPECT_EQ(vector.z(), 6.0f);
    // Converting a vector to Bullet leaves its fourth component at 0.
    EXPECT_EQ(vector.w(), 0.0f);
}

TEST(BulletConversions, PackedColours)
{
    // Each channel is scaled by 255 and truncated, then packed in the order alpha, red, green,
    // blue. For example, 0.5 gives 127.5, stored as 0x7F. Blue 0.1 gives 25.5, stored as 0x19.
    // Alpha 0 gives 0x00.
    EXPECT_EQ(Physics::ToColorARGB(btVector3(1, 1, 1), 0.5f), 0x7FFFFFFFu);
    EXPECT_EQ(Physics::ToColorARGB(btVector3(1, 0.5f, 0), 1.0f), 0xFFFF7F00u);
    EXPECT_EQ(Physics::ToColorARGB(btVector3(0, 0, 0.1f), 0.0f), 0x00000019u);
}

// Keeps every forwarded line so the test can read back its ends and packed colour. The render
// count is mutable because Render is const.
class RecordedLines : public Physics::DebugLinesInterface
{
public:
    struct Line
    {
        Vector3 from;
        Vector3 to;
        MapleGrove::uint32 argb;
    };
    void VisualizeLine(Vector3 const& from, Vector3 const& to, MapleGrove::uint32 const& argb) override
    {
        lines.push_back(Line{from, to, argb});
    }
    void ClearVisuals(bool includePermanent) override
    {
        lines.clear();
        clearedPermanent = includePermanent;
    }
    void Render() const override { ++renders; }

    std::vector<Line> lines;
    bool clearedPermanent = false;
    mutable int renders = 0;
};

TEST(BulletVisualizer, ForwardsLinesWithPackedColours)
{
    Physics::BulletVisualizer visualizer;
    // The debug mode starts at 0.
    EXPECT_EQ(visualizer.getDebugMode(), 0);
    visualizer.drawLine(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(1, 1, 1)); // no visualization: dropped

    RecordedLines lines;
    visualizer.SetVisualization(&lines);
    visualizer.drawLine(btVector3(1, 2, 3), btVector3(4, 5, 6), btVector3(1, 0.5f, 0));
    // Bullet's own shapes end in drawLine too.
    visualizer.drawBox(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(0, 0, 1));
    // Thirteen lines: the one direct line and Bullet's twelve box edges.
    ASSERT_EQ(lines.lines.size(), 13u);
    EXPECT_EQ(lines.lines[0].from, Vector3(1, 2, 3));
    EXPECT_EQ(lines.lines[0].to, Vector3(4, 5, 6));
    EXPECT_EQ(lines.lines[0].argb, 0xFFFF7F00u);
    // The box's blue (0, 0, 1) packs with full alpha to 0xFF0000FF.
    EXPECT_EQ(lines.lines[1].argb, 0xFF0000FFu);

    visualizer.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    // The mode is stored and returned unchanged; Bullet's wireframe flag is 1.
    EXPECT_EQ(visualizer.getDebugMode(), 1);
    visualizer.Render();
    EXPECT_EQ(lines.renders, 1);
    // Clear forwards ClearVisuals with true, so permanent lines go as well.
    visualizer.Clear();
    EXPECT_TRUE(lines.lines.empty());
    EXPECT_TRUE(lines.clearedPermanent);
}

TEST(BulletVisualizer, WarningsGoToTheLog)
{
    testing::internal::CaptureStdout();
    // A warning is written to standard output as "Bullet: " followed by the text and a line break.
    Physics::BulletVisualizer().reportErrorWarning("too many pairs");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bullet: too many pairs\n");
}
} // namespace
