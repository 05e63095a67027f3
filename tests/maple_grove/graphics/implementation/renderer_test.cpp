// The renderer's matrix state without a GL context: composition order, the local transforms and the stack.

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector4;
namespace Renderer = mgImplementation::Renderer;

// Applies the current object-to-world matrix to a point as a row vector with w = 1, so
// translations count.
Vector4 Transform(float x, float y, float z)
{
    return Vector4(x, y, z, 1.0f) * Renderer::GetObjectToWorld();
}

void ExpectPoint(Vector4 const& expected, Vector4 const& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    EXPECT_NEAR(expected.w, actual.w, 1e-5f);
}

class RendererMatrixTest : public ::testing::Test
{
protected:
    // The stack and the three matrices are global, so each test starts from an empty stack and
    // identity everywhere.
    void SetUp() override
    {
        mgImplementation::mgiObjectToWorldTransformStack.clear();
        Renderer::SetViewToProjection(Matrix4());
        Renderer::SetWorldToView(Matrix4());
        Renderer::SetObjectToWorld(Matrix4());
    }
};

TEST_F(RendererMatrixTest, ObjectToProjectionAppliesObjectThenViewThenProjection)
{
    Matrix4 objectToWorld;
    objectToWorld.SetPosition(1.0f, 0.0f, 0.0f);
    const Matrix4 worldToView(2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                              1.0f);
    Matrix4 viewToProjection;
    viewToProjection.SetPosition(0.0f, 5.0f, 0.0f);

    Renderer::SetViewToProjection(viewToProjection);
    Renderer::SetWorldToView(worldToView);
    Renderer::SetObjectToWorld(objectToWorld);

    // (0,0,0) moved by 1 in x, doubled, then moved by 5 in y.
    const Vector4 projected = Vector4(0.0f, 0.0f, 0.0f, 1.0f) * mgImplementation::mgiObjectToProjection;
    ExpectPoint(Vector4(2.0f, 5.0f, 0.0f, 1.0f), projected);
    // Object-to-view is object-to-world times world-to-view in that order; with row vectors the
    // left factor acts first.
    EXPECT_EQ(objectToWorld * worldToView, mgImplementation::mgiObjectToView);
    EXPECT_EQ(viewToProjection, Renderer::GetViewToProjection());
    EXPECT_EQ(worldToView, Renderer::GetWorldToView());
}

TEST_F(RendererMatrixTest, RotationIsClockwiseOnTheScreen)
{
    // A 90 degree turn about z sends +x to +y and +y to -x; with y pointing down the screen that
    // is clockwise.
    Renderer::Rotate(90.0f, 0.0f, 0.0f, 1.0f);
    ExpectPoint(Vector4(0.0f, 1.0f, 0.0f, 1.0f), Transform(1.0f, 0.0f, 0.0f));
    ExpectPoint(Vector4(-1.0f, 0.0f, 0.0f, 1.0f), Transform(0.0f, 1.0f, 0.0f));

    // Any axis length: it is normalised.
    Renderer::SetObjectToWorld(Matrix4());
    Renderer::Rotate(90.0f, 0.0f, 0.0f, 7.0f);
    ExpectPoint(Vector4(0.0f, 1.0f, 0.0f, 1.0f), Transform(1.0f, 0.0f, 0.0f));
}

TEST_F(RendererMatrixTest, RotationAboutNoAxisScalesByTheCosine)
{
    // With a zero axis each component is only multiplied by cos 60 = 0.5: (1, 2, -3) becomes (0.5,
    // 1, -1.5).
    Renderer::Rotate(60.0f, 0.0f, 0.0f, 0.0f);
    ExpectPoint(Vector4(0.5f, 1.0f, -1.5f, 1.0f), Transform(1.0f, 2.0f, -3.0f));
}

TEST_F(RendererMatrixTest, TheLastTransformCalledActsFirst)
{
    Renderer::Translate(5.0f, 1.0f, 0.0f);
    Renderer::Scale(2.0f, 3.0f, 1.0f);
    // Scale, called last, acts first: (1, 1) becomes (2, 3), then the translation gives (7, 4).
    ExpectPoint(Vector4(7.0f, 4.0f, 0.0f, 1.0f), Transform(1.0f, 1.0f, 0.0f));

    Renderer::SetObjectToWorld(Matrix4());
    Matrix4 shift;
    shift.SetPosition(0.0f, 10.0f, 0.0f);
    Renderer::Scale(2.0f, 2.0f, 2.0f);
    Renderer::MultiplyMatrix(shift);
    // MultiplyMatrix follows the same rule: (1, 0) is shifted to (1, 10), then scaled to (2, 20).
    ExpectPoint(Vector4(2.0f, 20.0f, 0.0f, 1.0f), Transform(1.0f, 0.0f, 0.0f));
}

TEST_F(RendererMatrixTest, PopRestoresWhatWasPushed)
{
    Renderer::Translate(3.0f, 4.0f, 0.0f);
    const Matrix4 before = Renderer::GetObjectToWorld();
    // Kept to show that a pop also restores the derived object-to-projection matrix, not only
    // object-to-world.
    const Matrix4 projectedBefore = mgImplementation::mgiObjectToProjection;

    Renderer::PushMatrix();
    Renderer::Rotate(33.0f, 0.0f, 0.0f, 1.0f);
    Renderer::Scale(4.0f, 4.0f, 4.0f);
    Renderer::PushMatrix();
    Renderer::Translate(1.0f, 1.0f, 1.0f);
    Renderer::PopMatrix();
    Renderer::PopMatrix();

    EXPECT_EQ(before, Renderer::GetObjectToWorld());
    EXPECT_EQ(projectedBefore, mgImplementation::mgiObjectToProjection);
    // Two pushes and two pops leave nothing on the stack.
    EXPECT_TRUE(mgImplementation::mgiObjectToWorldTransformStack.empty());
}

TEST_F(RendererMatrixTest, PoppingAnEmptyStackIsReportedAndChangesNothing)
{
    TestSupport::ErrorRecorder errors;
    Renderer::Translate(3.0f, 4.0f, 0.0f);
    const Matrix4 before = Renderer::GetObjectToWorld();

    Renderer::PopMatrix();

    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Can't pop matrix, there is no matrix to pop.", errors.messages[0]);
    // The refused pop leaves the matrix as it was.
    EXPECT_EQ(before, Renderer::GetObjectToWorld());
}

TEST(RendererWithoutContextTest, DrawingWithoutAContextTouchesNothing)
{
    // Guards that no renderer is available; the draw calls below must then return, and both
    // renderer kind queries report false.
    ASSERT_FALSE(Renderer::mgiIsRendererAvailable);
    const Renderer::Vertex2D vertex = {1.0f, 2.0f, 255, 255, 255, 255, 0.0f, 0.0f};
    Renderer::Render(Renderer::kTriangles, &vertex, 1);
    Renderer::BeginDraw();
    Renderer::SetColorMatrix(true);
    Renderer::EndDraw();
    EXPECT_FALSE(Renderer::IsLegacyRenderer());
    EXPECT_FALSE(Renderer::IsEmbeddedRenderer());
}
} // namespace
