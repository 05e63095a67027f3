// Animated sprites: playback forward, backward and looping, one frame step per update, the start checks, the
// sequence limit, copies, and the texture-file constructor's automatic sequence.

#include "maple_grove/graphics/mg_animated_sprite.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Graphics::AnimatedSprite;
using MapleGrove::Graphics::AnimationSequence;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::SpriteMap;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
class AnimatedSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is a 256 by 64 texture of one colour. Its 64-pixel cells give four across the first
        // row.
        const std::vector<MapleGrove::uint32> pixels(256 * 64, 0xFF336699u);
        texture = theTextureManager.CreateTextureFromPixelData(
            reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 256, 64);
    }
    // Each test's texture is destroyed after the test.
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    // A sprite with "walk": four 64-pixel cells of the first row.
    AnimatedSprite MakeWalker() const
    {
        // The sprite starts on cell 0, so Play's first entry is 0 before any animation starts.
        AnimatedSprite sprite(SpriteFrame::CreateWith(texture, 0, 0, 64, 64));
        // The "walk" sequence is 4 frames starting at index 0 of a 64 by 64 map.
        sprite.AddMappedSequence("walk", SpriteMap(texture, 64, 64, 0, 0, 0, 0), 0, 4);
        return sprite;
    }

    // The shown cell (left edge / 64) after each update.
    static std::vector<int> Play(AnimatedSprite& sprite, int updates, float deltaTime)
    {
        // The first entry is the cell before any update, so the result has updates + 1 entries.
        std::vector<int> cells{sprite.GetSpriteFrame().GetPixelLeft() / 64};
        for (int i = 0; i < updates; ++i)
        {
            sprite.Update(deltaTime);
            cells.push_back(sprite.GetSpriteFrame().GetPixelLeft() / 64);
        }
        return cells;
    }

    TextureHandle texture;
};

TEST_F(AnimatedSpriteTest, PlaybackTables)
{
    const struct
    {
        char const* name;
        bool looping, forward;
        float timePerFrame, deltaTime;
        int updates;
        std::vector<int> cells;
        bool playingAfter;
    } cases[] = {
        {"forward once: stops on the last frame", false, true, 0.05f, 0.06f, 5, {0, 1, 2, 3, 3, 3}, false},
        {"backward once: stops on the first frame", false, false, 0.05f, 0.06f, 4, {3, 2, 1, 0, 0}, false},
        {"forward looping", true, true, 0.05f, 0.06f, 6, {0, 1, 2, 3, 0, 1, 2}, true},
        {"backward looping", true, false, 0.05f, 0.06f, 6, {3, 2, 1, 0, 3, 2, 1}, true},
        // The first update after a start steps at once; after that one step per 0.1 s, never more per update.
        {"long updates step one frame each", true, true, 0.1f, 0.25f, 4, {0, 1, 2, 3, 0}, true},
        {"short updates wait out the frame time", true, true, 0.1f, 0.04f, 6, {0, 1, 1, 1, 2, 2, 2}, true},
    };
    // Trace of "short updates": the first 0.04 s update steps at once to 1. After that, 0.04 s and
    // then 0.08 s fall short of 0.1 s, and at 0.12 s the sprite steps to 2.
    for (auto const& test : cases)
    {
        AnimatedSprite sprite = MakeWalker();
        // Arguments are the sequence name, looping, forward, and time per frame.
        sprite.PlayAnimation("walk", test.looping, test.forward, test.timePerFrame);
        EXPECT_TRUE(sprite.IsAnimationPlaying("walk")) << test.name;
        EXPECT_EQ(Play(sprite, test.updates, test.deltaTime), test.cells) << test.name;
        EXPECT_EQ(sprite.IsAnimationPlaying(), test.playingAfter) << test.name;
    }
}

// timePerFrame must lie in (0, 1]. The value 1.0 itself is accepted, and an unknown name is
// reported.
TEST_F(AnimatedSpriteTest, StartChecksTimePerFrameAndName)
{
    const struct
    {
        char const* name;
        char const* sequence;
        float timePerFrame;
        char const* message;
    } cases[] = {
        {"time 0", "walk", 0.0f,
         "mgExternalError: Expected timePerFrame to be within range: (0.0f < timePerFrame <= 1.0)"},
        {"time 1.5", "walk", 1.5f,
         "mgExternalError: Expected timePerFrame to be within range: (0.0f < timePerFrame <= 1.0)"},
        {"time 1.0", "walk", 1.0f, nullptr},
        {"missing name", "run", 0.1f, "mgExternalError: Expected to find an animation named run to play."},
    };
    for (auto const& test : cases)
    {
        // The recorder collects error messages while it lives. A fresh one per case keeps each
        // case's count separate.
        TestSupport::ErrorRecorder errors;
        AnimatedSprite sprite = MakeWalker();
        sprite.PlayAnimation(test.sequence, false, true, test.timePerFrame);
        if (test.message == nullptr)
        {
            EXPECT_TRUE(errors.messages.empty()) << test.name;
            continue;
        }
        // A refused start reports exactly one message.
        ASSERT_EQ(errors.messages.size(), 1u) << test.name;
        EXPECT_EQ(errors.messages[0], test.message) << test.name;
    }
}

TEST_F(AnimatedSpriteTest, SequencesHoldAtMost256Frames)
{
    // A 1 by 1 map lets 257 frames index into the 256-pixel-wide texture.
    const SpriteMap map(texture, 1, 1, 0, 0, 0, 0);
    for (size_t frames : {size_t(256), size_t(257)})
    {
        TestSupport::ErrorRecorder errors;
        AnimatedSprite sprite(SpriteFrame::CreateWith(texture, 0, 0, 1, 1));
        sprite.AddMappedSequence("dots", map, 0, frames);
        // 256 frames are accepted silently, and 257 produce one error.
        EXPECT_EQ(errors.messages.size(), frames > 256 ? 1u : 0u) << frames;
    }
}

TEST_F(AnimatedSpriteTest, EmptySequenceIsReportedAndDoesNotPlay)
{
    AnimatedSprite sprite = MakeWalker();
    sprite.AddSequence("nothing", AnimationSequence(texture));
    TestSupport::ErrorRecorder errors;
    // Starting an empty sequence is reported once and leaves nothing playing. The following update
    // does not move the frame.
    sprite.PlayAnimation("nothing", true, false, 0.1f);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_FALSE(sprite.IsAnimationPlaying());
    sprite.Update(1.0f);
    EXPECT_EQ(sprite.GetSpriteFrame().GetPixelLeft(), 0);
}

TEST_F(AnimatedSpriteTest, NamesOfWhatPlays)
{
    AnimatedSprite sprite = MakeWalker();
    sprite.AddMappedSequence("jump", SpriteMap(texture, 64, 64, 0, 0, 0, 0), 2, 2);
    EXPECT_FALSE(sprite.IsAnimationPlaying("walk"));
    EXPECT_FALSE(sprite.IsAnimationPlaying("jump"));
    EXPECT_EQ(sprite.GetNameOfCurrentSequence(), "");
    sprite.PlayAnimation("jump");
    EXPECT_TRUE(sprite.IsAnimationPlaying("jump"));
    EXPECT_FALSE(sprite.IsAnimationPlaying("walk"));
    // Stopping ends playback but keeps the last sequence's name.
    sprite.StopAnimation();
    EXPECT_FALSE(sprite.IsAnimationPlaying("jump"));
    EXPECT_EQ(sprite.GetNameOfCurrentSequence(), "jump");
}

TEST_F(AnimatedSpriteTest, CopyContinuesFromTheSameFrameWithItsOwnSequence)
{
    AnimatedSprite sprite = MakeWalker();
    sprite.PlayAnimation("walk", true, true, 0.1f);
    // The first update steps at once to frame 1. The 0.05 s after it is part of the 0.1 s frame
    // time.
    sprite.Update(0.2f);
    sprite.Update(0.05f);
    AnimatedSprite copy(sprite);
    AnimatedSprite assigned = MakeWalker();
    // The assigned sprite starts at frame 0 of its own "walk", and assignment must replace that.
    assigned = sprite;
    for (AnimatedSprite* other : {&copy, &assigned})
    {
        EXPECT_EQ(other->GetNameOfCurrentSequence(), "walk");
        EXPECT_EQ(other->GetCurrentFrameIndex(), 1u);
        // The remaining 0.05 s of the frame carries over: the next 0.06 s step moves both alike.
        other->Update(0.06f);
        EXPECT_EQ(other->GetCurrentFrameIndex(), 2u);
    }
    // Updating the copies leaves the original at frame 1.
    EXPECT_EQ(sprite.GetCurrentFrameIndex(), 1u);
}

TEST_F(AnimatedSpriteTest, TextureFileConstructorPlaysCellsAcrossRows)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteCellTexture(folder.File("cells.png"), 256, 64, 32);
    // The 256 by 64 texture in 32-pixel cells has 8 columns. Ten frames run through all 8 of row 0
    // and the first 2 of row 1.
    AnimatedSprite sprite(folder.File("cells.png"), 0, 0, 32, 32, 10);
    EXPECT_TRUE(sprite.IsAnimationPlaying(AnimatedSprite::kAutomaticSequence));
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 11; ++i)
    {
        cells.emplace_back(sprite.GetSpriteFrame().GetPixelLeft() / 32, sprite.GetSpriteFrame().GetPixelTop() / 32);
        sprite.Update(1.0f);
    }
    // After the tenth frame, playback wraps back to cell (0, 0).
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                                       {6, 0}, {7, 0}, {0, 1}, {1, 1}, {0, 0}};
    EXPECT_EQ(cells, expected);
    // The sprite loaded its texture from the file, so the test destroys it through the frame's
    // handle.
    theTextureManager.DestroyTexture(sprite.GetSpriteFrame().GetTextureHandle());
}
} // namespace
