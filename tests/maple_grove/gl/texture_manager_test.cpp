// Textures in a real GL context: premultiplied uploads, sharing, the bound-unit record and context rebuilds.

#include "graphics_window.hpp"

#include "maple_grove/application/mg_window_properties.hpp"
#include "support/test_support.hpp"

#include <stb_image_write.h>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
// This reads the 2D binding of the active unit only, so callers select a unit with glActiveTexture
// first.
GLint BoundTexture()
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

// The result is a GL_TEXTUREn enum, not a unit index, so it compares against GL_TEXTURE0.
GLint ActiveUnit()
{
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    return unit;
}

class TextureManagerGlTest : public GraphicsWindowTest
{
protected:
    // This writes a 2 by 1 PNG: red at alpha 128, then (10, 20, 30) at alpha 0. The stride is 2
    // pixels * 4 bytes. No vertical flip is applied, so the row lies as written.
    void WriteHalfRedPng(std::string const& path)
    {
        stbi_flip_vertically_on_write(0);
        const uint8 pixels[] = {255, 0, 0, 128, 10, 20, 30, 0};
        ASSERT_NE(stbi_write_png(path.c_str(), 2, 1, 4, pixels, 8), 0);
    }

    TestSupport::TemporaryDirectory folder;
};

TEST_F(TextureManagerGlTest, ImagesArePremultipliedAndSharedByFile)
{
    WriteHalfRedPng(folder.File("half.png"));
    // Loading the same file twice gives back the same handle.
    const TextureHandle first = theTextureManager.CreateTextureFromFile(folder.File("half.png"));
    const TextureHandle second = theTextureManager.CreateTextureFromFile(folder.File("half.png"));
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    EXPECT_NE(mgImplementation::TextureHandleToID(first), 0u);
    // Premultiplied: red 255 * 128 / 255 = 128. The second pixel's alpha 0 zeroes its colour.
    EXPECT_EQ(ReadTexture(first), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));

    const std::string file = TestSupport::ReadFile(folder.File("half.png"));
    // The same bytes loaded from memory get their own handle, not the file's.
    const TextureHandle fromMemory =
        theTextureManager.CreateTextureFromFileData(reinterpret_cast<uint8 const*>(file.data()), file.size());
    EXPECT_NE(fromMemory, first);
    EXPECT_EQ(ReadTexture(fromMemory), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));

    // 0x80FF0000 as it lies in memory, little-endian.
    const uint8 argb[] = {0x00, 0x00, 0xFF, 0x80};
    // Bytes B, G, R, A give red 255 at alpha 128, which uploads premultiplied as 128, 0, 0, 128.
    const TextureHandle fromPixels = theTextureManager.CreateTextureFromPixelData(argb, 1, 1);
    EXPECT_EQ(ReadTexture(fromPixels), (std::vector<uint8>{128, 0, 0, 128}));
    EXPECT_EQ(argb[2], 0xFF) << "the caller's pixels are not changed";

    for (TextureHandle const& texture : {first, second, fromMemory, fromPixels})
    {
        theTextureManager.DestroyTexture(texture);
    }
}

TEST_F(TextureManagerGlTest, RepeatedBindsReachGlOnce)
{
    const TextureHandle texture = theTextureManager.CreateTextureEmpty(4, 4, MapleGrove::Graphics::kColorTexture);
    const GLint name = static_cast<GLint>(mgImplementation::TextureHandleToID(texture));

    // The bind lands on unit 3 and is recorded against that unit.
    theTextureManager.BindTexture(texture, 3);
    glActiveTexture(GL_TEXTURE3);
    EXPECT_EQ(BoundTexture(), name);
    // Unbound behind the manager's back: a repeated bind is skipped, so GL keeps 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // The record still says unit 3 holds this texture, so the call never reaches GL.
    theTextureManager.BindTexture(texture, 3);
    glActiveTexture(GL_TEXTURE3);
    EXPECT_EQ(BoundTexture(), 0);
    glActiveTexture(GL_TEXTURE0);
    // Binding the invalid texture clears unit 3's record, so the next bind reaches GL again.
    theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture(), 3);
    theTextureManager.BindTexture(texture, 3);
    glActiveTexture(GL_TEXTURE3);
    EXPECT_EQ(BoundTexture(), name);
    glActiveTexture(GL_TEXTURE0);

    theTextureManager.BindTexture(texture, 5);
    // Binding on another unit leaves GL's active unit at unit 0 afterwards.
    EXPECT_EQ(ActiveUnit(), GL_TEXTURE0);

    // Creating another texture binds it on unit 0 in GL; the record of unit 0 must still be true afterwards.
    theTextureManager.BindTexture(texture);
    const TextureHandle other = theTextureManager.CreateTextureEmpty(2, 2, MapleGrove::Graphics::kColorTexture);
    EXPECT_EQ(BoundTexture(), name);

    theTextureManager.DestroyTexture(texture);
    // Destroying a texture clears it from every unit that held it, both unit 0 and unit 5.
    EXPECT_EQ(BoundTexture(), 0);
    glActiveTexture(GL_TEXTURE5);
    EXPECT_EQ(BoundTexture(), 0);
    glActiveTexture(GL_TEXTURE0);
    theTextureManager.DestroyTexture(other);
}

TEST_F(TextureManagerGlTest, ContextRebuildKeepsEveryHandleAndImage)
{
    WriteHalfRedPng(folder.File("half.png"));
    const TextureHandle fromFile = theTextureManager.CreateTextureFromFile(folder.File("half.png"));
    // The first pixel is opaque with red 0x10, green 0x20 and blue 0x30. The second is red at
    // alpha 128.
    const uint8 argb[] = {0x30, 0x20, 0x10, 0xFF, 0x00, 0x00, 0xFF, 0x80};
    const TextureHandle fromPixels = theTextureManager.CreateTextureFromPixelData(argb, 2, 1);
    const TextureHandle blank = MapleGrove::Graphics::kBlankTexture;
    ASSERT_TRUE(blank.IsValid());
    // This image is read before the rebuild and compared byte for byte afterwards.
    const std::vector<uint8> pixelImage = ReadTexture(fromPixels);
    // A binding recorded on unit 7 before the rebuild is checked once the new context exists.
    theTextureManager.BindTexture(fromFile, 7);

    const int contextsBefore = handler->contextsCreated;
    MapleGrove::Application::WindowProperties properties;
    properties.mVerticalSync = false;
    application->SetWindowProperties(properties);
    ASSERT_EQ(handler->contextsCreated, contextsBefore + 1) << "the window did not rebuild its context";

    // The blank texture's handle is the same value after the rebuild.
    EXPECT_EQ(MapleGrove::Graphics::kBlankTexture, blank);
    for (TextureHandle const& texture : {fromFile, fromPixels, blank})
    {
        ASSERT_TRUE(mgImplementation::theTextureCache.IsValidHandle(texture));
        const GLuint name = mgImplementation::TextureHandleToID(texture);
        EXPECT_NE(name, 0u);
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
    }
    EXPECT_EQ(ReadTexture(fromFile), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));
    EXPECT_EQ(ReadTexture(fromPixels), pixelImage);
    // The blank texture is 16 by 16 with every byte 255.
    EXPECT_EQ(ReadTexture(blank), std::vector<uint8>(16 * 16 * 4, 255));

    // The new context has nothing bound: a bind of the texture bound there before reaches GL.
    theTextureManager.BindTexture(fromFile, 7);
    glActiveTexture(GL_TEXTURE7);
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(mgImplementation::TextureHandleToID(fromFile)));
    glActiveTexture(GL_TEXTURE0);

    theTextureManager.DestroyTexture(fromFile);
    theTextureManager.DestroyTexture(fromPixels);
}
} // namespace

namespace
{
TEST_F(TextureManagerGlTest, ATextureSetAsideFreesItsStorageAndComesBackFromItsFileAtItsNextBind)
{
    WriteHalfRedPng(folder.File("half.png"));
    const TextureHandle fromFile = theTextureManager.CreateTextureFromFile(folder.File("half.png"));
    const uint8 argb[] = {0x00, 0x00, 0xFF, 0x80};
    const TextureHandle fromPixels = theTextureManager.CreateTextureFromPixelData(argb, 1, 1);
    const GLuint pixelsName = mgImplementation::TextureHandleToID(fromPixels);
    theTextureManager.BindTexture(fromFile, 4);
    const GLuint oldName = mgImplementation::TextureHandleToID(fromFile);

    // The pixel texture has no file behind it, so setting it aside leaves its GL name in place.
    theTextureManager.SetTextureAside(fromFile);
    theTextureManager.SetTextureAside(fromPixels);
    EXPECT_EQ(mgImplementation::TextureHandleToID(fromFile), 0u);
    EXPECT_EQ(glIsTexture(oldName), GL_FALSE);
    glActiveTexture(GL_TEXTURE4);
    EXPECT_EQ(BoundTexture(), 0) << "the unit it was bound on holds nothing";
    glActiveTexture(GL_TEXTURE0);
    // Width and height stay known while the texture's storage is gone.
    EXPECT_EQ(theTextureManager.GetTextureWidth(fromFile), 2);
    EXPECT_EQ(theTextureManager.GetTextureHeight(fromFile), 1);
    EXPECT_EQ(mgImplementation::TextureHandleToID(fromPixels), pixelsName) << "no file to load it from again";

    // A texture of the same file asked for meanwhile is the same handle, loaded again when drawn.
    EXPECT_EQ(theTextureManager.CreateTextureFromFile(folder.File("half.png")), fromFile);
    // The next bind loads the file again under a new GL name and binds it on the unit asked for.
    theTextureManager.BindTexture(fromFile, 4);
    const GLuint newName = mgImplementation::TextureHandleToID(fromFile);
    ASSERT_NE(newName, 0u);
    glActiveTexture(GL_TEXTURE4);
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(newName));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(ReadTexture(fromFile), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));

    // The file texture is destroyed twice, matching its two CreateTextureFromFile calls.
    theTextureManager.DestroyTexture(fromFile);
    theTextureManager.DestroyTexture(fromFile);
    theTextureManager.DestroyTexture(fromPixels);
}
} // namespace
