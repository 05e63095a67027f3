// The engine's matrix functions: every object-to-world change reaches the bound program's four matrices, a
// change of the view alone waits for the next one, and the clear takes packed colours.

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_matrix_functions.hpp"

using EngineTestSupport::EngineWindowTest;
using EngineTestSupport::Pixel;
using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using namespace OrchidForge;
using ofeImplementation::ShaderHandleToProgramID;

namespace
{
// The vertex is a row vector on the left, so the matrices apply left to right: object to world,
// world to view, then projection.
constexpr char kVertexSource[] = R"(#version 150
in vec3 vsPosition;
uniform mat4 uObjectToView;
uniform mat4 uViewToProjection;
uniform mat4 uWorldToView;
uniform mat4 uObjectToWorld;
out vec4 fsViewPosition;
void main()
{
    gl_Position = vec4(vsPosition, 1.0) * uObjectToWorld * uWorldToView * uViewToProjection;
    fsViewPosition = vec4(vsPosition, 1.0) * uObjectToView;
}
)";

// Uses every matrix, so that none is optimised away.
constexpr char kFragmentSource[] = R"(#version 150
in vec4 fsViewPosition;
out vec4 finalFragColor;
void main()
{
    finalFragColor = fsViewPosition;
}
)";

class MatrixFunctionsTest : public EngineWindowTest
{
protected:
    // Each test gets its own program, compiled from the two sources above.
    void SetUp() override { shader = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, ""); }
    // View and object matrices go back to identity so later tests start from a known state; the
    // program is destroyed last.
    void TearDown() override
    {
        SetWorldToView(Matrix4());
        SetObjectToWorld(Matrix4());
        EngineWindowTest::TearDown();
        theShaderManager.DestroyShader(shader);
    }

    // The matrix as the program holds it, in the engine's element order.
    Matrix4 ProgramMatrix(char const* name) const
    {
        const GLuint program = ShaderHandleToProgramID(shader);
        float values[16] = {};
        glGetUniformfv(program, glGetUniformLocation(program, name), values);
        // glGetUniformfv returns the matrix in the order GL stores it; transposing turns it back
        // into the engine's order for comparison.
        return Matrix4(values).GetTransposed();
    }

    ShaderHandle shader;
};
} // namespace

TEST_F(MatrixFunctionsTest, ObjectToWorldChangesSendAllFourMatrices)
{
    theShaderManager.BindShader(shader);
    SetViewToProjection(MapleGrove::Math::CreatePerspectiveRH(1.0f, 1.5f, 0.5f, 50.0f));
    SetWorldToView(CreateTranslation(0.0f, 0.0f, -5.0f));
    const Matrix4 placed = CreateTranslation(1.0f, 2.0f, 3.0f);
    // Setting the object-to-world is the step that sends all four matrices to the bound program.
    SetObjectToWorld(placed);

    EXPECT_EQ(ProgramMatrix("uObjectToWorld"), placed);
    EXPECT_EQ(ProgramMatrix("uWorldToView"), CreateTranslation(0.0f, 0.0f, -5.0f));
    // The two translations add: (1, 2, 3) plus (0, 0, -5) gives (1, 2, -2).
    EXPECT_EQ(ProgramMatrix("uObjectToView"), CreateTranslation(1.0f, 2.0f, -2.0f));
    EXPECT_EQ(ProgramMatrix("uViewToProjection"), MapleGrove::Math::CreatePerspectiveRH(1.0f, 1.5f, 0.5f, 50.0f));

    // The view alone waits for the next object change.
    SetWorldToView(CreateTranslation(0.0f, 0.0f, -9.0f));
    // The program still holds the old view, since only an object-to-world change sends matrices.
    EXPECT_EQ(ProgramMatrix("uWorldToView"), CreateTranslation(0.0f, 0.0f, -5.0f));
    PushMatrix();
    // Translate composes with the current object-to-world, (1, 2, 3) plus (1, 0, 0) giving (2, 2,
    // 3), and being an object change it also sends the pending view.
    Translate(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(ProgramMatrix("uWorldToView"), CreateTranslation(0.0f, 0.0f, -9.0f));
    EXPECT_EQ(ProgramMatrix("uObjectToWorld"), CreateTranslation(2.0f, 2.0f, 3.0f));
    // Popping restores the earlier matrix and sends it to the program too.
    PopMatrix();
    EXPECT_EQ(ProgramMatrix("uObjectToWorld"), placed);
    EXPECT_EQ(GetObjectToWorld(), placed);
}

TEST_F(MatrixFunctionsTest, WithNoEngineProgramBoundOnlyTheRendererChanges)
{
    theShaderManager.BindShader(shader);
    // Done while the program is bound, so its uniform is known to be identity before it is
    // unbound.
    SetObjectToWorld(Matrix4());
    theShaderManager.BindShader(InvalidShader());
    SetObjectToWorld(CreateTranslation(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetObjectToWorld(), CreateTranslation(4.0f, 0.0f, 0.0f));
    // glGetUniformfv reads any linked program by its ID, so the unbound program can still be
    // checked, and it must still hold identity.
    EXPECT_EQ(ProgramMatrix("uObjectToWorld"), Matrix4());
}

TEST_F(MatrixFunctionsTest, ClearBuffersTakesPackedColours)
{
    MapleGrove::Graphics::RenderTarget target(4, 4, MapleGrove::Graphics::kColorTarget);
    target.BindRenderTarget();
    ClearBuffers(0xFF336699u);
    target.UnbindRenderTarget();
    // The word is read as ARGB: 0x33, 0x66 and 0x99 give 51, 102 and 153, and 0xFF gives alpha
    // 255.
    EXPECT_EQ(At(ReadTarget(target), 4, 1, 1), (Pixel{51, 102, 153, 255}));
}
