/*
 * Checks the template entity on a coloured cube in a folder of its own. Each Simulate turns it in
 * place about its y axis, and only Update copies the entity's transform to its graphic.
 */
#include "entities/template_entity.hpp"
#include "template_entity_fixture.hpp"

#include <cmath>

namespace
{
using MapleGrove::Math::Matrix4;

void ExpectNear(Matrix4 const& actual, Matrix4 const& expected, float tolerance)
{
    for (size_t index = 0; index < 16; ++index)
    {
        // Compares element by element, naming the index of any element that fails.
        EXPECT_NEAR(actual[index], expected[index], tolerance) << "element " << index;
    }
}

TEST(TemplateEntityTest, TurnsAboutItsOwnAxisAtAHalfTurnASecond)
{
    TemplateEntityFixture::CubeFolder folder;
    TemplateEntity entity;
    EXPECT_TRUE(entity.IsEntityOfType("TemplateEntity"));
    EXPECT_TRUE(entity.GetGraphic().GetMesh().IsValid());

    Matrix4 start;
    start.SetPosition(MapleGrove::Math::Vector3(4.0f, 1.0f, -2.0f));
    entity.SetObjectToWorldTransform(start);

    entity.Simulate();
    Matrix4 const& once = entity.GetObjectToWorldTransform();
    // 0.9995065 and 0.0314108 are the cosine and sine of π / 100, a half turn split over 100
    // steps.
    EXPECT_NEAR(once[0], 0.9995065f, 1e-6f);
    EXPECT_NEAR(once[2], 0.0314108f, 1e-6f);
    EXPECT_NEAR(once[8], -0.0314108f, 1e-6f);
    EXPECT_NEAR(once[10], 0.9995065f, 1e-6f);
    // In place: the position does not move.
    EXPECT_EQ(once.GetPosition(), start.GetPosition());

    // A half turn a second: after 100 steps x points along -x.
    for (int step = 1; step < 100; ++step)
    {
        entity.Simulate();
    }
    // 100 steps make π, whose cosine is -1.
    EXPECT_NEAR(entity.GetObjectToWorldTransform()[0], -1.0f, 1e-4f);
    EXPECT_NEAR(entity.GetObjectToWorldTransform()[10], -1.0f, 1e-4f);

    // A full turn after 200 steps, within float precision.
    for (int step = 100; step < 200; ++step)
    {
        entity.Simulate();
    }
    ExpectNear(entity.GetObjectToWorldTransform(), start, 1e-4f);
}

TEST(TemplateEntityTest, TheGraphicFollowsAtTheFrameUpdate)
{
    TemplateEntityFixture::CubeFolder folder;
    TemplateEntity entity;
    for (int step = 0; step < 25; ++step)
    {
        entity.Simulate();
    }
    // 25 steps turn the entity by π / 4, yet after Simulate alone the graphic's transform still
    // differs from the entity's.
    EXPECT_NE(entity.GetGraphic().GetObjectToWorldTransform()[0], entity.GetObjectToWorldTransform()[0]);
    entity.Update(0.016f);
    // Tolerance 0: the update copies the transform exactly.
    ExpectNear(entity.GetGraphic().GetObjectToWorldTransform(), entity.GetObjectToWorldTransform(), 0.0f);
}
} // namespace
