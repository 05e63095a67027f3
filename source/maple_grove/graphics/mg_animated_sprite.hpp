#pragma once
// Animation sequences and animated sprites.
//
// A sequence is an ordered list of frames on one texture. An animated sprite is a sprite holding named sequences
// and stepping through one of them in time, forward or backward, once or looping, at most one frame per update.
// Lookups past the end of a sequence are reported and give an empty frame or leave the shown frame as it is;
// nothing reads outside a sequence.

#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_sprite_map.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace MapleGrove::Graphics
{
class AnimationSequence
{
public:
    // Empty, on the invalid texture; what lookups of missing sequences hand out.
    AnimationSequence() = default;
    explicit AnimationSequence(TextureHandle const& texture);
    // The map's frames at the indices, in the order given.
    AnimationSequence(SpriteMap const& spriteMap, std::vector<size_t> const& indices);
    // The map's frames at start, start + 1, ..., start + count - 1.
    AnimationSequence(SpriteMap const& spriteMap, size_t const& start, size_t const& count);

    // A frame of another texture (or any frame while the sequence has no texture) is reported and not added.
    void AddFrame(SpriteFrame const& frame);
    void AddFrame(PixelSpace const& x, PixelSpace const& y, PixelSpace const& width, PixelSpace const& height);

    size_t GetFrameCount() const { return mFrames.size(); }
    // An index past the end is reported and gives an empty frame.
    SpriteFrame const& GetFrame(size_t const& index) const;
    TextureHandle const& GetTextureHandle() const { return mTexture; }

private:
    // Adds the map's frame at the index; false (reported) when the map has no such frame.
    bool AddMapFrame(SpriteMap const& spriteMap, size_t index);

    TextureHandle mTexture;
    std::vector<SpriteFrame> mFrames;
};

class AnimatedSprite : public Sprite
{
public:
    // The time per frame that new sprites start with, 1/30 s.
    static constexpr float kDefaultTimePerFrame = 1.0f / 30.0f;
    // The sequence that the texture-file constructor builds and starts.
    static const std::string kAutomaticSequence;

    explicit AnimatedSprite(SpriteFrame const& frame);
    // The rectangle of the texture file and the looping sequence "automatic" of frameCount cells of its size
    // (running right, then on the following rows), playing at once.
    AnimatedSprite(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
                   PixelSpace const& height, size_t const& frameCount);
    // The sprite of a registered sprite sheet with its own sequences (see the sprite manager); nothing plays.
    AnimatedSprite(std::string const& sheetName, std::string const& spriteName);
    AnimatedSprite(AnimatedSprite const& other);
    AnimatedSprite& operator=(AnimatedSprite const& other);

    void AddSequence(std::string const& sequenceName, AnimationSequence const& sequence);
    void AddMappedSequence(std::string const& sequenceName, SpriteMap const& spriteMap, size_t const& startIndex,
                           size_t const& frameCount);
    void AddMappedSequence(std::string const& sequenceName, SpriteMap const& spriteMap,
                           std::vector<size_t> const& frames);

    // timePerFrame must lie in (0, 1]. The frame timer is left as it is: after construction or a stop the
    // first update steps at once, while a sequence started during another continues that one's countdown.
    void PlayAnimation(std::string const& sequenceName, bool looping, bool forward, float timePerFrame);
    // Once, forward, at the default time per frame as it is now.
    void PlayAnimation(std::string const& sequenceName);
    void StopAnimation();

    bool IsAnimationPlaying() const { return mIsPlaying; }
    bool IsAnimationPlaying(std::string const& sequenceName) const;
    // Empty when there is no current sequence.
    std::string GetNameOfCurrentSequence() const;
    void SetCurrentSequenceTo(std::string const& sequenceName);
    size_t GetCurrentFrameIndex() const { return mFrameIndex; }
    std::map<std::string, AnimationSequence> const& GetSequences() const { return mSequences; }

    void OnUpdate(float deltaTime) override;

    // The default time per frame becomes 1 / framesPerSecond for sprites made and one-argument plays started
    // afterwards.
    static void SetAnimationFrameRate(int framesPerSecond);

private:
    using Sequences = std::map<std::string, AnimationSequence>;

    void SetDefaultAnimationState();
    // Shows the current sequence's frame at the index, or reports an index past its end.
    bool ShowFrame();

    Sequences mSequences;
    Sequences::value_type* mCurrentSequence;
    size_t mFrameIndex;
    float mTimePerFrame;
    float mFrameTimer;
    bool mIsPlaying;
    bool mIsLooping;
    bool mIsForward;
};
} // namespace MapleGrove::Graphics

namespace mgImplementation
{
// Read whenever an animated sprite is made and by the one-argument PlayAnimation.
extern float mgiDefaultTimePerFrame;
} // namespace mgImplementation
