// Matrix behaviour beyond the self-test suites: inverses of this system's own rigid transforms, the order of
// products on points, projections at their planes, and the pointer checks of the free functions.

#include "maple_grove/math/mg_matrix.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Math;

namespace
{
// Checks Matrix4 and the free Matrix functions beyond the basic suites: rigid inverses against a
// transpose form built by hand, the left-first order of products on row-vector points, the
// singular inverse, aliased and null pointers, look-at and projection matrices, axis rotations,
// and the element order of the float view. Junk, RotationTranslation and TransposeForm build the
// inputs and expectations. ErrorRecorder captures the reports of the pointer checks, which are
// compared word for word.
Matrix4 Junk()
{
    // Every element is 32, so any element a function leaves unwritten shows in the result.
    return Matrix4(32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32);
}

// A rigid transform in this system's layout: rotation block in rows 0 to 2, position in elements 12 to 14.
Matrix4 RotationTranslation()
{
    Matrix4 transform = CreateRotationY(0.7f) * CreateRotationX(-1.1f) * CreateRotationZ(2.3f);
    transform.SetPosition(3.0f, -2.0f, 5.0f);
    return transform;
}

// The inverse written out: the transposed block and the position taken back through it.
Matrix4 TransposeForm(const Matrix4& transform)
{
    // Starts from the default identity, so elements 3, 7, 11 and 15 stay 0, 0, 0 and 1.
    Matrix4 inverse;
    for (size_t row = 0; row < 3; ++row)
    {
        for (size_t column = 0; column < 3; ++column)
        {
            // Swapping the indices transposes the rotation block, which for a pure rotation is its
            // inverse.
            inverse(column, row) = transform(row, column);
        }
    }
    const Vector3 position = transform.GetPosition();
    // Each new position element is minus the dot product of the old position with basis i, so the
    // old position maps back to the origin.
    inverse.SetPosition(-(position * transform.GetBasis(0)), -(position * transform.GetBasis(1)),
                        -(position * transform.GetBasis(2)));
    return inverse;
}
} // namespace

TEST(MatrixTest, InverseOfARotationTranslationIsItsTransposeForm)
{
    const Matrix4 transform = RotationTranslation();
    const Matrix4 expected = TransposeForm(transform);

    EXPECT_EQ(transform.ComputeInverse(), expected);
    // Starting from Junk shows that MatrixFastInverse writes all sixteen elements.
    Matrix4 fast = Junk();
    MatrixFastInverse(&fast, &transform);
    EXPECT_EQ(fast, expected);
    // The inverse must undo the transform from either side.
    EXPECT_EQ(fast * transform, Matrix4());
    EXPECT_EQ(transform * fast, Matrix4());

    const Vector3 point(1.5f, -4.0f, 0.25f);
    EXPECT_EQ(fast.TransformCoordinate(transform.TransformCoordinate(point)), point);
}

TEST(MatrixTest, FastInverseStillInvertsATranslationColumn)
{
    // Elements 3, 7 and 11 hold the translation of a matrix written for column vectors.
    Matrix4 transform = CreateRotationZ(0.4f);
    transform[3] = 2.0f;
    transform[7] = -1.0f;
    transform[11] = 4.0f;
    Matrix4 fast;
    MatrixFastInverse(&fast, &transform);
    // A translation in elements 3, 7 and 11 is not the rigid layout of RotationTranslation, yet
    // the fast inverse still matches the general one.
    EXPECT_EQ(fast, transform.ComputeInverse());
    EXPECT_EQ(fast * transform, Matrix4());
}

TEST(MatrixTest, ProductAppliesTheLeftSideFirst)
{
    // Points are row vectors multiplied on the left, so the left factor of a product acts first.
    const Matrix4 moveThenTurn = CreateTranslation(5, 0, 0) * CreateRotationY(Degrees(90.0f).AsRadians());
    const Matrix4 turnThenMove = CreateRotationY(Degrees(90.0f).AsRadians()) * CreateTranslation(5, 0, 0);
    const Vector3 origin;
    // (5, 0, 0) turned by CreateRotationY's basis 0 = (c, 0, s) lands on (0, 0, 5).
    EXPECT_EQ(moveThenTurn.TransformCoordinate(origin), Vector3(0, 0, 5));
    // Turning first leaves the origin where it is, and the move then puts it at (5, 0, 0).
    EXPECT_EQ(turnThenMove.TransformCoordinate(origin), Vector3(5, 0, 0));

    Matrix4 rotated = CreateRotationY(Degrees(90.0f).AsRadians());
    // Translate moves along the matrix's already rotated axes, so the same (5, 0, 0) ends at (0,
    // 0, 5).
    rotated.Translate(5, 0, 0);
    EXPECT_EQ(rotated.GetPosition(), Vector3(0, 0, 5));
}

TEST(MatrixTest, SingularMatrixInvertsToAnUnchangedCopy)
{
    // Each row is the one before plus 4, so the rows are dependent and the determinant is 0.
    const Matrix4 singular(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_FLOAT_EQ(singular.ComputeDeterminant(), 0.0f);
    Matrix4 result = Junk();
    MatrixComputeInverse(&result, &singular);
    // With no inverse to compute, the input is copied to the result unchanged, replacing all the
    // Junk.
    EXPECT_EQ(result, singular);
}

TEST(MatrixTest, AliasedResultsAreReportedAndStillComputed)
{
    TestSupport::ErrorRecorder errors;
    Matrix4 matrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1);
    // Computed before the aliased call, which overwrites its own inputs.
    const Matrix4 expected = matrix * matrix;
    MatrixMultiply(&matrix, &matrix, &matrix);
    EXPECT_EQ(matrix, expected);

    Matrix4 transposeInPlace(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    MatrixTranspose(&transposeInPlace, &transposeInPlace);
    EXPECT_EQ(transposeInPlace, Matrix4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));

    Matrix4 invertInPlace = CreateScale(2, 4, 8);
    MatrixComputeInverse(&invertInPlace, &invertInPlace);
    EXPECT_EQ(invertInPlace, CreateScale(0.5f, 0.25f, 0.125f));

    Vector3 point(1, 2, 3);
    Vector3TransformCoordinate(&point, &point, &expected);
    // Worked: expected is diag(4, 9, 16) with last row (3, 4, 5, 1), so (1, 2, 3) maps to (4 + 3,
    // 18 + 4, 48 + 5) = (7, 22, 53).
    EXPECT_EQ(point, Vector3(7, 22, 53));
    Vector4 vector(1, 1, 1, 1);
    // Only this call's report is checked, not its result.
    Vector4MatrixMultiply(&vector, &vector, &expected);

    const std::vector<std::string> messages = {
        "mgExternalError: Invalid parameter; expected result to be different than leftSide and rightSide",
        "mgExternalError: Invalid parameter; expected result to be different than input",
        "mgExternalError: Invalid parameter, expected result to be different than input.",
        "mgExternalError: Invalid parameter; expected result to be different than inputVector",
        "mgExternalError: Invalid parameter; expected result to be different than inputVector.",
    };
    // The five reports come in call order, and their punctuation differs between functions, so
    // each string is compared whole.
    EXPECT_EQ(errors.messages, messages);
}

TEST(MatrixTest, NullPointersAreReportedAndNeverWritten)
{
    TestSupport::ErrorRecorder errors;
    const Matrix4 identity;
    // A null result is reported and null is returned.
    EXPECT_EQ(MatrixMultiply(nullptr, &identity, &identity), nullptr);
    Matrix4 result = Junk();
    MatrixComputeInverse(&result, nullptr);
    // A null input leaves the result untouched.
    EXPECT_EQ(result, Junk());
    EXPECT_EQ(MatrixCreateLookAt(nullptr, nullptr, nullptr, nullptr), nullptr);

    // Six reports: one each from the first two calls and four from MatrixCreateLookAt, from result
    // through up.
    ASSERT_EQ(errors.messages.size(), 6u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Invalid parameter for result, expected valid pointer.");
    EXPECT_EQ(errors.messages[1], "mgExternalError: Invalid parameter for input, expected valid pointer.");
    EXPECT_EQ(errors.messages[2], "mgExternalError: Invalid parameter; Expected result to be valid pointer.");
    EXPECT_EQ(errors.messages[5], "mgExternalError: Invalid parameter for up, expected valid pointer.");
}

TEST(MatrixTest, LookAtWritesTheWholeMatrix)
{
    const Vector3 eye(5, 0, 0);
    const Vector3 target(10, 0, 0);
    const Vector3 up(0, 1, 0);
    // Starting from Junk shows that the zeros and the final 1 are written too.
    Matrix4 view = Junk();
    MatrixCreateLookAt(&view, &eye, &target, &up);
    // Looking along +x: the first three rows hold the view axes and the last row holds (0, 0, 5,
    // 1).
    Matrix4 expected(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1);
    EXPECT_EQ(view, expected);
    // The eye lands on the origin of view space and the target on its -z axis.
    EXPECT_EQ(view.TransformCoordinate(eye), Vector3());
    // Worked for z: the target gives 10 * -1 + 5 = -5, and the eye gives 5 * -1 + 5 = 0.
    EXPECT_EQ(view.TransformCoordinate(target), Vector3(0, 0, -5));
}

TEST(MatrixTest, ProjectionsMapTheirPlanesToTheClipRange)
{
    // The 2D renderer's projection: y grows downwards, the top left corner is (-1, 1).
    const Matrix4 screen = CreateOrthoRH(0, 1280, 0, 720, -1, 1);
    EXPECT_EQ(screen.TransformCoordinate(Vector3(0, 0, 0)), Vector3(-1, 1, 0));
    EXPECT_EQ(screen.TransformCoordinate(Vector3(1280, 720, 0)), Vector3(1, -1, 0));

    const float nearPlane = 0.5f;
    const float farPlane = 100.0f;
    const Matrix4 perspective = CreatePerspectiveRH(Degrees(60.0f).AsRadians(), 1.5f, nearPlane, farPlane);
    // Points on the near and far planes along -z, the direction a right-handed camera looks.
    const Vector4 atNear = Vector4(0, 0, -nearPlane, 1) * perspective;
    const Vector4 atFar = Vector4(0, 0, -farPlane, 1) * perspective;
    // After dividing by w, the near plane maps to -1 and the far plane to 1.
    EXPECT_NEAR(atNear.z / atNear.w, -1.0f, 0.0001f);
    EXPECT_NEAR(atFar.z / atFar.w, 1.0f, 0.0001f);
}

TEST(MatrixTest, AxisRotationMatchesTheAxisCreators)
{
    const float angle = 0.83f;
    const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    const Matrix4 expected[] = {CreateRotationX(angle), CreateRotationY(angle), CreateRotationZ(angle)};
    for (size_t index = 0; index < 3; ++index)
    {
        Matrix4 rotation;
        MatrixCreateRotationA(&rotation, &axes[index], angle);
        EXPECT_EQ(rotation, expected[index]) << index;
        Matrix4 rotated;
        // The axis is scaled by 7 and still gives the creator's matrix, so Rotate does not depend
        // on the axis length.
        rotated.Rotate(axes[index] * 7.0f, angle);
        EXPECT_EQ(rotated, expected[index]) << index;
    }
    // A zero axis leaves only the cosine on the diagonal.
    const Vector3 zero;
    Matrix4 degenerate;
    MatrixCreateRotationA(&degenerate, &zero, angle);
    EXPECT_EQ(degenerate, CreateScale(std::cos(angle), std::cos(angle), std::cos(angle)));
}

TEST(MatrixTest, FloatViewIsTheElementOrder)
{
    Matrix4 translation = CreateTranslation(4, 25, 7);
    const float* elements = translation;
    // Elements 12 and 14 hold the x and z translation.
    EXPECT_FLOAT_EQ(elements[12], 4.0f);
    EXPECT_FLOAT_EQ(elements[14], 7.0f);
    // operator()(a, b) reads element b * 4 + a here, so (0, 3) is element 12; for Matrix3, (2, 1)
    // is element 1 * 3 + 2 = 5, which holds 6.
    EXPECT_FLOAT_EQ(translation(0, 3), 4.0f);
    const Matrix3 basis(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_FLOAT_EQ(basis(2, 1), 6.0f);
}
