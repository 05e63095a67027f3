// Sprite sheets as values: named frames, global and per-sprite sequences, and what missing names give.

#include "maple_grove/graphics/mg_sprite_sheet.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Graphics::AnimationSequence;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::SpriteMap;
using MapleGrove::Graphics::SpriteSheet;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
// Each test starts from a sheet named "icons" on a 128 x 32 white texture. The sheet holds one
// frame "coin" and one global sequence "spin" of 4 frames, and the error messages checked below
// quote these names.
class SpriteSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 128 * 32 pixels of 32 bits each, handed over as bytes; the texture's size comes from the
        // 128 and 32 arguments, not from the vector.
        const std::vector<MapleGrove::uint32> pixels(128 * 32, 0xFFFFFFFFu);
        texture = theTextureManager.CreateTextureFromPixelData(
            reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 128, 32);
        sheet.SetTextureHandle(texture);
        sheet.SetName("icons");
        sheet.AddSpriteFrame("coin", SpriteFrame::CreateWith(texture, 0, 0, 32, 32));
        // An empty sprite name adds "spin" as a global sequence; the trailing 0, 4 give the frame
        // count of 4 that later tests read back.
        sheet.AddAnimationSequence("", "spin", AnimationSequence(SpriteMap(texture, 32, 32, 0, 0, 0, 0), 0, 4));
    }
    // Only the fixture's own texture is destroyed here, so a test that makes another texture
    // destroys that one itself.
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    TextureHandle texture;
    // The sheet starts on the invalid texture, and SetUp gives it the real handle before any frame
    // is added, because frames on another texture are refused.
    SpriteSheet sheet{MapleGrove::Graphics::InvalidTexture()};
};

TEST_F(SpriteSheetTest, SpriteTakesOverTheGlobalSequencesThatExist)
{
    TestSupport::ErrorRecorder errors;
    // Only "spin" exists globally: the call returns false, and a single message lists both missing
    // names in the order given, but "spin" is still copied onto "coin".
    EXPECT_FALSE(sheet.AddGlobalAnimationSequencesToSprite("coin", {"spin", "bounce", "fade"}));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Could not add animations to sprite with name \"coin\" because the "
                                  "animation(s) with name(s): \"bounce\" \"fade\" do not exist on SpriteSheet: "
                                  "\"icons\"");
    EXPECT_EQ(sheet.GetAnimationSequence("coin", "spin").GetFrameCount(), 4u);
    // An empty list succeeds even for "gem", which has no frame on the sheet.
    EXPECT_TRUE(sheet.AddGlobalAnimationSequencesToSprite("gem", {}));
}

TEST_F(SpriteSheetTest, SpriteWithoutSequencesGetsTheSharedEmptyMap)
{
    // The address comparison shows that a sprite with no sequences gets the one shared empty
    // container, not a copy of its own.
    EXPECT_EQ(&sheet.GetAnimationSequencesForSprite("coin"), &MapleGrove::Graphics::kEmptyAnimationSequences);
}

TEST_F(SpriteSheetTest, DuplicatesKeepTheFirstSequence)
{
    TestSupport::ErrorRecorder errors;
    // A second global "spin" and a second "shine" on "coin" are each refused with one message, and
    // each name keeps its first sequence (4 and 2 frames).
    sheet.AddAnimationSequence("", "spin", AnimationSequence(texture));
    sheet.AddAnimationSequence("coin", "shine", AnimationSequence(SpriteMap(texture, 32, 32, 0, 0, 0, 0), 0, 2));
    sheet.AddAnimationSequence("coin", "shine", AnimationSequence(texture));
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(sheet.GetAnimationSequence("spin").GetFrameCount(), 4u);
    EXPECT_EQ(sheet.GetAnimationSequence("coin", "shine").GetFrameCount(), 2u);
}

TEST_F(SpriteSheetTest, MissingNamesAreReportedAndGiveEmptyResults)
{
    // Each case pairs a lookup that turns its result into a count with the one message it must
    // report; every missing name must yield 0.
    const struct
    {
        char const* name;
        size_t (*lookUp)(SpriteSheet const&);
        char const* message;
    } cases[] = {
        {"sprite", [](SpriteSheet const& s) { return size_t(s.GetSpriteFrame("gem").GetPixelWidth()); },
         "mgExternalError: Sprite with name gem does not exist on sprite sheet."},
        {"global animation", [](SpriteSheet const& s) { return s.GetAnimationSequence("roll").GetFrameCount(); },
         "mgExternalError: Animation with name \"roll\" does not exist in SpriteSheet: \"icons\"."},
        {"sprite without sequences",
         [](SpriteSheet const& s) { return s.GetAnimationSequence("coin", "spin").GetFrameCount(); },
         "mgExternalError: Sprite with name \"coin\" does not exist in SpriteSheet: \"icons\""},
    };
    for (auto const& test : cases)
    {
        TestSupport::ErrorRecorder errors;
        EXPECT_EQ(test.lookUp(sheet), 0u) << test.name;
        ASSERT_EQ(errors.messages.size(), 1u) << test.name;
        EXPECT_EQ(errors.messages[0], test.message) << test.name;
    }
}

TEST_F(SpriteSheetTest, FramesMustUseTheSheetsTexture)
{
    const std::vector<MapleGrove::uint32> pixels(16 * 16, 0xFFFFFFFFu);
    const TextureHandle other =
        theTextureManager.CreateTextureFromPixelData(reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 16, 16);
    TestSupport::ErrorRecorder errors;
    // A frame on a foreign texture is refused, and so is a second "coin" even though its rectangle
    // fits the sheet's texture.
    sheet.AddSpriteFrame("stranger", SpriteFrame::CreateWith(other));
    sheet.AddSpriteFrame("coin", SpriteFrame::CreateWith(texture, 32, 0, 32, 32));
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Cannot add sprite stranger with different texture than sheet.");
    EXPECT_EQ(errors.messages[1],
              "mgExternalError: Attempting to add sprite frame coin which already exists on sprite sheet.");
    // The fixture only knows its own texture, so this one is destroyed here.
    theTextureManager.DestroyTexture(other);
}
} // namespace
