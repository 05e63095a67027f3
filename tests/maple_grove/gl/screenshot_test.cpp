// A screenshot of the window is a PNG of the window's size.

#include "graphics_window.hpp"

#include "maple_grove/graphics/mg_screenshot.hpp"
#include "support/test_support.hpp"

#include <stb_image.h>

#include <filesystem>

using GraphicsTestSupport::GraphicsWindowTest;

namespace
{
// Adds nothing to GraphicsWindowTest; it only gives these tests their own suite name.
class ScreenshotGlTest : public GraphicsWindowTest
{
};

TEST_F(ScreenshotGlTest, WindowIsSavedAsAPngOfItsSize)
{
    TestSupport::TemporaryDirectory folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory is switched to the empty temporary folder for the call, so the folder
    // listing below finds the new shot, and it is restored straight after so later tests run where
    // they started.
    std::filesystem::current_path(folder.Path());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    MapleGrove::Graphics::Unstable::TakeScreenshot();
    std::filesystem::current_path(previous);

    std::vector<std::filesystem::path> shots;
    for (auto const& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        shots.push_back(entry.path());
    }
    // The folder started empty, so exactly one entry means the call wrote one file.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_NE(shots[0].filename().string().find("_screenshot"), std::string::npos);

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the returned buffer RGBA, while channels reports the file's own
    // count, so the check below confirms the PNG itself stores alpha.
    unsigned char* pixels = stbi_load(shots[0].c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, MapleGrove::Graphics::ScreenWidth());
    EXPECT_EQ(height, MapleGrove::Graphics::ScreenHeight());
    EXPECT_EQ(channels, 4);
    // Byte 2 is the blue of the first pixel; the window was cleared to opaque blue, so it must be
    // 255.
    EXPECT_EQ(pixels[2], 255);
    stbi_image_free(pixels);
}
// Taken while a render target is bound, the shot still shows the window, and the target stays bound for
// reading as well as for drawing.
TEST_F(ScreenshotGlTest, ReadsTheWindowAndLeavesTheBoundTargetBound)
{
    TestSupport::TemporaryDirectory folder;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    MapleGrove::Graphics::RenderTarget target(8, 8, MapleGrove::Graphics::kColorTarget);
    target.BindRenderTarget();
    GLint drawBefore = 0;
    // The target's framebuffer must be nonzero, or the equality checks below could pass against
    // the default framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBefore);

    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    MapleGrove::Graphics::Unstable::TakeScreenshot();
    std::filesystem::current_path(previous);

    GLint read = 0;
    GLint draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // Unbound only after both bindings are read, so the checks see the state the screenshot left.
    target.UnbindRenderTarget();
    EXPECT_NE(drawBefore, 0);
    EXPECT_EQ(read, drawBefore);
    EXPECT_EQ(draw, drawBefore);

    std::vector<std::filesystem::path> shots;
    for (auto const& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shots[0].c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // Red 0 and green 255 match the window's green clear, not the new target's contents.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    stbi_image_free(pixels);
}
} // namespace
