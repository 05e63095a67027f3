// The shader manager against a real GL context: sharing, releasing, the uniform cache as GL sees it, failures
// that must not be cached, the shader stack, reloads and the context rebuild.

#include "engine_window.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/implementation/ofe_shader_uniform_object.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "support/test_support.hpp"

#include <cmath>
#include <limits>

using EngineTestSupport::EngineWindowTest;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector4;
using namespace OrchidForge;
using ofeImplementation::ShaderHandleToProgramID;
using ofeImplementation::theShaderCache;

namespace
{
constexpr char kVertexSource[] = R"(#version 150
in vec3 vsPosition;
uniform mat4 uObjectToProjection;
uniform mat4 uObjectToWorld;
uniform float uScale;
void main()
{
    gl_Position = vec4(vsPosition * uScale, 1.0) * uObjectToWorld * uObjectToProjection;
}
)";

constexpr char kFragmentSource[] = R"(#version 150
out vec4 finalFragColor;
uniform vec4 uTint;
uniform int uMode;
void main()
{
    finalFragColor = uTint * float(uMode);
}
)";

// Each test gets its own temporary folder, and SetUp writes both sources into it, so tests that
// rewrite a file or add broken ones never affect the next test.
class ShaderManagerGlTest : public EngineWindowTest
{
protected:
    void SetUp() override
    {
        vertexFile = folder.File("test.vert");
        fragmentFile = folder.File("test.frag");
        TestSupport::WriteFile(vertexFile, kVertexSource);
        TestSupport::WriteFile(fragmentFile, kFragmentSource);
    }

    // A value of the bound program as GL holds it.
    static std::vector<float> UniformFloats(ShaderHandle const& shader, char const* name, size_t count)
    {
        // Sized by the caller: 1 for uScale, 4 for uTint and 16 for a mat4, since glGetUniformfv
        // writes the uniform's whole value into the buffer.
        std::vector<float> values(count);
        // Reads from the handle's own program, not from whichever program is current, so a test
        // can check a program after binding another.
        const GLuint program = ShaderHandleToProgramID(shader);
        glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
        return values;
    }

    TestSupport::TemporaryDirectory folder;
    std::string vertexFile;
    std::string fragmentFile;
};
} // namespace

TEST_F(ShaderManagerGlTest, TheSameFilesGiveTheSameProgramUntilTheLastRelease)
{
    // Two loads of the same file pair with the same empty third argument must come back as one
    // handle with a reference count of 2.
    const ShaderHandle first = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    const ShaderHandle second = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    ASSERT_TRUE(theShaderCache.IsValidHandle(first));
    EXPECT_EQ(first, second);
    EXPECT_EQ(theShaderCache.GetReferenceCount(first), 2);
    const GLuint program = ShaderHandleToProgramID(first);
    EXPECT_TRUE(glIsProgram(program));

    // The first release only lowers the count, so the GL program must still exist; the second
    // release deletes it and drops the cache entry under its file resource name.
    theShaderManager.DestroyShader(first);
    EXPECT_TRUE(glIsProgram(program));
    theShaderManager.DestroyShader(second);
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(
        theShaderCache.GetResourceHandle(ofeImplementation::ShaderFileResourceName("", vertexFile, fragmentFile))
            .IsValid());

    // The handle now points at a released slot, so a third release must report the out-of-range
    // error rather than free anything.
    TestSupport::ErrorRecorder errors;
    theShaderManager.DestroyShader(first);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"ofeExternalError: Expected a valid shader handle, this one is out of range."});
}

TEST_F(ShaderManagerGlTest, DataProgramsAreNeverShared)
{
    const ShaderHandle first = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, "");
    const ShaderHandle second = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, "");
    EXPECT_NE(first, second);
    // Each data creation registers under a name built from the running counter, so after the
    // second creation the counter's current value names the second shader; identical sources still
    // give distinct handles.
    const std::string name = "ShaderFromData" + std::to_string(ofeImplementation::theDataShaderCount);
    EXPECT_EQ(theShaderCache.GetResourceHandle(name), second);
    theShaderManager.DestroyShader(first);
    theShaderManager.DestroyShader(second);
}

TEST_F(ShaderManagerGlTest, CachedUniformsReachGLBeforeTheDrawOnlyWhenChanged)
{
    const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    theShaderManager.BindShader(shader);
    // The raw uniform table is kept so the test can read its dirty count and cached locations
    // directly, without going through GL.
    auto* table = theShaderCache.GetResource(shader).uniforms.get();

    theShaderManager.SetShaderUniform(shader, "uScale", 2.5f);
    theShaderManager.SetShaderUniform(shader, "uTint", Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    theShaderManager.SetShaderUniform(shader, "uMode", 3);
    // Nothing is sent until the draw.
    EXPECT_FLOAT_EQ(UniformFloats(shader, "uScale", 1)[0], 0.0f);
    // Sends the queued uniforms of the bound program: float, vec4 and int each take their own path
    // into GL here.
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_FLOAT_EQ(UniformFloats(shader, "uScale", 1)[0], 2.5f);
    EXPECT_EQ(UniformFloats(shader, "uTint", 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    GLint mode = 0;
    glGetUniformiv(ShaderHandleToProgramID(shader), glGetUniformLocation(ShaderHandleToProgramID(shader), "uMode"),
                   &mode);
    EXPECT_EQ(mode, 3);

    // The same value again queues nothing; several sets before a draw queue the uniform once, with the last value.
    theShaderManager.SetShaderUniform(shader, "uScale", 2.5f);
    // A set with the value already cached leaves the dirty count at 0.
    EXPECT_EQ(table->GetDirtyCount(), 0u);
    theShaderManager.SetShaderUniform(shader, "uScale", 1.0f);
    theShaderManager.SetShaderUniform(shader, "uScale", 4.0f);
    // Two differing sets in a row still count as one dirty uniform, and the draw below must send
    // the later value, 4.0.
    EXPECT_EQ(table->GetDirtyCount(), 1u);
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_FLOAT_EQ(UniformFloats(shader, "uScale", 1)[0], 4.0f);

    // NaN never compares equal, so it is always sent.
    theShaderManager.SetShaderUniform(shader, "uScale", std::numeric_limits<float>::quiet_NaN());
    // The first NaN is flushed here, so the next NaN set is compared against a cached NaN.
    theShaderManager.ApplyUniformsForDraw();
    theShaderManager.SetShaderUniform(shader, "uScale", std::numeric_limits<float>::quiet_NaN());
    // Because NaN != NaN, the comparison fails and the uniform is queued again, giving a dirty
    // count of 1.
    EXPECT_EQ(table->GetDirtyCount(), 1u);
    theShaderManager.ApplyUniformsForDraw();

    // A name the program does not use is cached with location -1 and never sent.
    theShaderManager.SetShaderUniform(shader, "uNotThere", 1.0f);
    // An unknown name still gets an entry in the table, so later sets of it find the entry instead
    // of querying GL again.
    EXPECT_EQ(table->Find("uNotThere")->GetLocation(), -1);
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    theShaderManager.DestroyShader(shader);
}

TEST_F(ShaderManagerGlTest, UniformMisuseIsReported)
{
    const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    TestSupport::ErrorRecorder errors;
    // The first set caches uTint as four floats; the second set passes one float under the same
    // name, which is the size mismatch that is reported.
    theShaderManager.SetShaderUniform(shader, "uTint", Vector4(1, 1, 1, 1));
    theShaderManager.SetShaderUniform(shader, "uTint", 1.0f);
    theShaderManager.SetShaderUniform(InvalidShader(), "uWorld", Matrix4(), false);
    theShaderManager.SetShaderUniform(InvalidShader(), "uTint", 1.0f);
    // Four misuse calls produce exactly these three messages, in this order.
    EXPECT_EQ(errors.messages, (std::vector<std::string>{
                                   "ofeInternalError: Expected size match with uniform values.",
                                   "This is not longer supported, so, whoops.",
                                   "mgExternalError: Attempting to access a resource with an invalid handle.",
                               }));
    theShaderManager.DestroyShader(shader);
}

TEST_F(ShaderManagerGlTest, DestroyingTheBoundProgramMakesTheDefaultOneCurrent)
{
    // Binding the invalid handle falls back to the renderer's basic program, which the test then
    // uses as its default.
    theShaderManager.BindShader(InvalidShader());
    GLint defaultProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &defaultProgram);
    EXPECT_EQ(static_cast<MapleGrove::uint32>(defaultProgram), mgImplementation::mgiBasicShaderProgram);

    const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    theShaderManager.BindShader(shader);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<MapleGrove::uint32>(current), ShaderHandleToProgramID(shader));

    // Destroying the bound shader has to switch GL to the default program and clear the manager's
    // current shader, so nothing is left pointing at the deleted program.
    theShaderManager.DestroyShader(shader);
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, defaultProgram);
    EXPECT_FALSE(theShaderManager.GetCurrentShader().IsValid());
}

TEST_F(ShaderManagerGlTest, WithoutARendererDestroyChangesNothing)
{
    const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    // With the renderer marked unavailable, the release must be skipped and the count must stay at
    // 1; the flag is set back before the second release so that release really frees the shader.
    mgImplementation::Renderer::mgiIsRendererAvailable = false;
    theShaderManager.DestroyShader(shader);
    mgImplementation::Renderer::mgiIsRendererAvailable = true;
    EXPECT_EQ(theShaderCache.GetReferenceCount(shader), 1);
    theShaderManager.DestroyShader(shader);
}

TEST_F(ShaderManagerGlTest, ProgramsThatDoNotBuildAreReportedAndNotCached)
{
    // Three fragment variants: one that fails to compile, one whose trailing comment holds bytes
    // above 127, and one with no main, so it compiles but cannot link; missing.frag is never
    // written, so its load fails.
    TestSupport::WriteFile(folder.File("broken.frag"), "#version 150\nvoid main() { this is not glsl }\n");
    TestSupport::WriteFile(folder.File("accent.frag"), std::string(kFragmentSource) + "// caf\xc3\xa9\n");
    TestSupport::WriteFile(folder.File("unlinked.frag"), "#version 150\nvoid helper() {}\n");
    struct Case
    {
        std::string fragmentFile;
        std::string firstMessage;
    };
    const Case cases[] = {
        {folder.File("broken.frag"),
         "ShaderManager: Failed to compile shader \"" + folder.File("broken.frag") + "\" of type(1).\n"},
        {folder.File("accent.frag"), "mgCastingError: Value is outside the range of the following cast."},
        {folder.File("missing.frag"), "Failed to load fragment shader: \"" + folder.File("missing.frag") + "\""},
        {folder.File("unlinked.frag"), "ofeError: ShaderManager Failed to link shader program \"\" + \"" + vertexFile +
                                           "\" + \"" + folder.File("unlinked.frag") + "\""},
    };
    for (const Case& broken : cases)
    {
        TestSupport::ErrorRecorder errors;
        ::testing::internal::CaptureStdout();
        // Build output goes to stdout; it is captured and thrown away so only the error recorder
        // is checked.
        const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, broken.fragmentFile, "");
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(shader.IsValid()) << broken.fragmentFile;
        ASSERT_FALSE(errors.messages.empty()) << broken.fragmentFile;
        EXPECT_EQ(errors.messages.front(), broken.firstMessage);
        // A failed build must leave no cache entry under the file pair's resource name, so the
        // next request builds again instead of getting a broken handle.
        EXPECT_FALSE(
            theShaderCache
                .GetResourceHandle(ofeImplementation::ShaderFileResourceName("", vertexFile, broken.fragmentFile))
                .IsValid());
    }
}

TEST_F(ShaderManagerGlTest, PushSendsTheCurrentMatricesAndPopRestores)
{
    const ShaderHandle outer = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, "");
    const ShaderHandle inner = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, "");
    theShaderManager.BindShader(outer);
    const Matrix4 placed = MapleGrove::Math::CreateTranslation(1.0f, 2.0f, 3.0f);
    // Sets the shared object-to-world matrix while outer is bound; inner has never seen this
    // value.
    SetObjectToWorld(placed);

    // Pushing binds inner and sends the current matrices to it, so inner's uObjectToWorld must
    // already hold the translation.
    theShaderManager.PushAndBindShader(inner);
    EXPECT_EQ(theShaderManager.GetCurrentShader(), inner);
    // GL hands matrices back column by column: the transpose of the engine's element order.
    EXPECT_EQ(Matrix4(UniformFloats(inner, "uObjectToWorld", 16).data()), placed.GetTransposed());
    theShaderManager.PopShader();
    EXPECT_EQ(theShaderManager.GetCurrentShader(), outer);

    TestSupport::ErrorRecorder errors;
    // The stack is back to its base after one pop, so a second pop must report exactly one error.
    theShaderManager.PopShader();
    EXPECT_EQ(errors.messages.size(), 1u);
    // The object-to-world matrix is shared state, so it is reset to a default Matrix4 before the
    // shaders are released.
    SetObjectToWorld(Matrix4());
    theShaderManager.DestroyShader(outer);
    theShaderManager.DestroyShader(inner);
}

TEST_F(ShaderManagerGlTest, AReloadedFileGetsANewProgramWithTheCachedUniforms)
{
    const ShaderHandle shader = theShaderManager.CreateShaderFromFile(vertexFile, fragmentFile, "");
    // The tint is cached without binding, so it is only in the table; it must survive into the
    // program that the reload builds.
    theShaderManager.SetShaderUniform(shader, "uTint", Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    const GLuint oldProgram = ShaderHandleToProgramID(shader);

    // A file broken mid-edit keeps the old program, without ending anything.
    TestSupport::WriteFile(fragmentFile, "#version 150\nbroken");
    ::testing::internal::CaptureStdout();
    // A fragment file that fails to build leaves the handle on its old program, and the error mode
    // must not stay switched to throwing.
    ofeImplementation::TryReloadingShaderFromFile(fragmentFile);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ShaderHandleToProgramID(shader), oldProgram);
    EXPECT_FALSE(MapleGrove::Core::Error::IsThrowingOnError());

    TestSupport::WriteFile(fragmentFile, std::string(kFragmentSource) + "\n// edited\n");
    // A valid edit builds a new program under the same handle and deletes the old program.
    ofeImplementation::TryReloadingShaderFromFile(fragmentFile);
    EXPECT_NE(ShaderHandleToProgramID(shader), oldProgram);
    EXPECT_FALSE(glIsProgram(oldProgram));
    theShaderManager.BindShader(shader);
    // Binding and applying sends the cached tint to the new program, which has never received it.
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(UniformFloats(shader, "uTint", 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    theShaderManager.DestroyShader(shader);
}

TEST_F(ShaderManagerGlTest, AContextRebuildKeepsHandlesAndResendsUniforms)
{
    const ShaderHandle shader = theShaderManager.CreateShaderFromData(kVertexSource, kFragmentSource, "");
    theShaderManager.SetShaderUniform(shader, "uScale", 7.0f);
    theShaderManager.BindShader(shader);
    theShaderManager.ApplyUniformsForDraw();

    ::testing::internal::CaptureStdout();
    // Tearing down the context zeroes the handle's program ID but keeps the handle itself valid.
    theShaderManager.DestroyGraphicsContext();
    EXPECT_EQ(ShaderHandleToProgramID(shader), 0u);
    // Rebuilding the context gives the handle a new, non-zero program and clears the current
    // shader, so the test must bind again before its draw.
    theShaderManager.CreateGraphicsContext();
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(ShaderHandleToProgramID(shader), 0u);
    EXPECT_FALSE(theShaderManager.GetCurrentShader().IsValid());

    theShaderManager.BindShader(shader);
    // The cached uScale of 7 is sent again to the rebuilt program with no new set call.
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_FLOAT_EQ(UniformFloats(shader, "uScale", 1)[0], 7.0f);
    theShaderManager.DestroyShader(shader);
}
