/*
 * Tests sprite frames and sprites against a 256 x 128 empty colour texture, which the fixture
 * creates before each test and destroys after it. SpriteFrame::CreateWith turns a pixel rectangle
 * into texel fractions of that texture; a zero width or height stands for the texture's full side,
 * and the invalid texture gives a 64 x 64 placeholder. Rectangles that leave the texture are
 * reported through the error channel, which the ErrorRecorder collects. Sprites take their size
 * from their frame, and copies keep their origin and flip flags.
 */
#include "maple_grove/graphics/mg_sprite.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::Graphics::kColorTexture;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
class SpriteFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { texture = theTextureManager.CreateTextureEmpty(256, 128, kColorTexture); }
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    TextureHandle texture;
};

TEST_F(SpriteFrameTest, RectanglesInPixelsAndTexels)
{
    // Zero width and height take the full 256 x 128, so the right and bottom texel edges are both
    // 1.0.
    const SpriteFrame whole = SpriteFrame::CreateWith(texture, 0, 0, 0, 0);
    EXPECT_EQ(whole.GetPixelWidth(), 256);
    EXPECT_EQ(whole.GetPixelHeight(), 128);
    EXPECT_FLOAT_EQ(whole.GetTexelRight(), 1.0f);
    EXPECT_FLOAT_EQ(whole.GetTexelBottom(), 1.0f);
    EXPECT_EQ(whole.GetTextureHandle(), texture);

    // Texels are pixels over the texture size: left 192/256 = 0.75, top 32/128 = 0.25, width
    // 64/256 = 0.25. Height 0 means the full 128, giving bottom 32 + 128 = 160 and texel height
    // 1.0.
    const SpriteFrame part = SpriteFrame::CreateWith(texture, 192, 32, 64, 0);
    EXPECT_EQ(part.GetPixelLeft(), 192);
    EXPECT_EQ(part.GetPixelTop(), 32);
    EXPECT_EQ(part.GetPixelRight(), 256);
    EXPECT_EQ(part.GetPixelBottom(), 160);
    EXPECT_FLOAT_EQ(part.GetTexelLeft(), 0.75f);
    EXPECT_FLOAT_EQ(part.GetTexelTop(), 0.25f);
    EXPECT_FLOAT_EQ(part.GetTexelWidth(), 0.25f);
    EXPECT_FLOAT_EQ(part.GetTexelHeight(), 1.0f);

    const SpriteFrame placeholder = SpriteFrame::CreateWith(MapleGrove::Graphics::InvalidTexture());
    EXPECT_EQ(placeholder.GetPixelWidth(), 64);
    EXPECT_EQ(placeholder.GetPixelHeight(), 64);
    EXPECT_FLOAT_EQ(placeholder.GetTexelRight(), 1.0f);
    EXPECT_FALSE(placeholder.GetTextureHandle().IsValid());
}

TEST_F(SpriteFrameTest, FramesOffTheTextureAreReported)
{
    struct Case
    {
        MapleGrove::uint16 x, y, width, height;
        const char* report;
    };
    // A null report means the frame must be accepted. 192 + 64 lands exactly on 256, while 193 +
    // 64 = 257 goes past it. Width 0 means 256, so x 10 overflows. With height 64, y 65 reaches
    // 129 > 128. The last two are larger than the texture itself.
    const Case cases[] = {
        {192, 0, 64, 64, nullptr},
        {193, 0, 64, 64, "mgExternalError: Expected frameX location to allow frame (width) to fit on texture."},
        {10, 0, 0, 0, "mgExternalError: Expected frameX location to allow frame (width) to fit on texture."},
        {0, 65, 0, 64, "mgExternalError: Expected frameY location to allow frame (height) to fit on texture."},
        {0, 0, 257, 1, "mgExternalError: Expected frameWidth to be less than or equal to textureWidth"},
        {0, 0, 1, 129, "mgExternalError: Expected frameHeight to be less than or equal to textureHeight"},
    };
    for (const Case& c : cases)
    {
        TestSupport::ErrorRecorder recorder;
        SpriteFrame::CreateWith(texture, c.x, c.y, c.width, c.height);
        if (c.report == nullptr)
        {
            // The x coordinate is streamed so that a failure shows which case was silently
            // accepted or refused.
            EXPECT_TRUE(recorder.messages.empty()) << c.x;
        }
        else
        {
            // ASSERT stops the test before messages[0] is read from an empty vector.
            ASSERT_FALSE(recorder.messages.empty()) << c.report;
            EXPECT_EQ(recorder.messages[0], c.report);
        }
    }
    TestSupport::ErrorRecorder recorder;
    // The invalid handle gives exactly one message, even though its placeholder frame would be 64
    // x 64.
    SpriteFrame::CreateWith(MapleGrove::Graphics::InvalidTexture(), 0, 0, 0, 0);
    EXPECT_EQ(
        recorder.messages,
        std::vector<std::string>{"mgExternalError: Expected texture handle to be valid when creating SpriteFrame."});
}

TEST_F(SpriteFrameTest, SizeCacheFollowsTheHandle)
{
    const TextureHandle other = theTextureManager.CreateTextureEmpty(32, 8, kColorTexture);
    // Alternating between two handles shows that each frame's size follows the handle it is given,
    // not the last size that was looked up.
    EXPECT_EQ(SpriteFrame::CreateWith(texture).GetPixelWidth(), 256);
    EXPECT_EQ(SpriteFrame::CreateWith(other).GetPixelWidth(), 32);
    EXPECT_EQ(SpriteFrame::CreateWith(texture).GetPixelHeight(), 128);
    theTextureManager.DestroyTexture(other);
}

TEST_F(SpriteFrameTest, SpritesTakeTheFrameSizeAndKeepTheirTexture)
{
    Sprite sprite(texture, 0, 0, 100, 40);
    EXPECT_EQ(sprite.GetPixelWidth(), 100);
    EXPECT_EQ(sprite.GetPixelHeight(), 40);
    // With a zero offset, the bottom-right anchor puts the origin at the frame's full width and
    // height, (100, 40).
    sprite.SetOrigin(MapleGrove::Graphics::kAnchorBottomRight, MapleGrove::Math::Vector2(0.0f, 0.0f));
    EXPECT_EQ(sprite.GetOrigin(), MapleGrove::Math::Vector2(100.0f, 40.0f));

    sprite.SetFlippedHorizontally(true);
    // The copy carries the horizontal flip and origin set before it was made, and no vertical
    // flip.
    Sprite copy(sprite);
    EXPECT_TRUE(copy.IsFlippedHorizontally());
    EXPECT_FALSE(copy.IsFlippedVertically());
    EXPECT_EQ(copy.GetOrigin(), sprite.GetOrigin());

    TestSupport::ErrorRecorder recorder;
    // A smaller frame on the same texture is taken without a message.
    sprite.SetSpriteFrame(SpriteFrame::CreateWith(texture, 10, 10, 5, 5));
    EXPECT_TRUE(recorder.messages.empty());
    const TextureHandle other = theTextureManager.CreateTextureEmpty(8, 8, kColorTexture);
    // A frame on another texture produces an mgError, yet the next check shows the sprite holds
    // that frame afterwards.
    sprite.SetSpriteFrame(SpriteFrame::CreateWith(other));
    EXPECT_EQ(recorder.messages,
              std::vector<std::string>{"mgError: Expected the new sprite frame to have the same texture handle."});
    EXPECT_EQ(sprite.GetSpriteFrame().GetTextureHandle(), other);
    theTextureManager.DestroyTexture(other);
}
} // namespace
