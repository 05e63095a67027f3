/*
 * Provides frame sequences and sprites that play them. An AnimationSequence is a list of frames
 * that must all share one texture. It is built frame by frame, from a list of grid indices, or
 * from a run of grid cells. AnimatedSprite stores named sequences and points mCurrentSequence at
 * one stored entry. PlayAnimation chooses the entry and shows its first frame, and each OnUpdate
 * counts down mFrameTimer and steps to the next frame when it expires. A sequence must be added
 * before it can be played. The mutable global default frame time is read whenever a sprite resets
 * its state or plays without an explicit time.
 */
#include "maple_grove/graphics/mg_animated_sprite.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
// Shared by all sprites. SetAnimationFrameRate changes it, and the change only affects sprites
// constructed or played by name afterwards.
float mgiDefaultTimePerFrame = MapleGrove::Graphics::AnimatedSprite::kDefaultTimePerFrame;
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

namespace
{
// AddSequence checks each added sequence against this limit.
constexpr size_t kLargestSequence = 256;
constexpr char kFrameIndexMessage[] = "mgExternalError: Expected frameIndex to be within range: (0 <= frameIndex < "
                                      "frameCount";
// GetFrame returns this by reference for a bad index, so it needs static lifetime.
const SpriteFrame kEmptyFrame;
} // namespace

// The name of the looping sequence that the texture-file constructor creates and starts.
const std::string AnimatedSprite::kAutomaticSequence = "automatic";

AnimationSequence::AnimationSequence(TextureHandle const& texture) : mTexture(texture)
{
    TriggerErrorIf(!texture.IsValid(), __FILE__, __LINE__,
                   "mgExternalError: Expected parameter texture to be a valid texture.");
}

// Stops at the first index whose cell is off the map, dropping the rest. For example, {0, 99, 1}
// with 99 off the map gives only frame 0.
AnimationSequence::AnimationSequence(SpriteMap const& spriteMap, std::vector<size_t> const& indices)
    : AnimationSequence(spriteMap.GetTextureHandle())
{
    for (size_t index : indices)
    {
        if (!AddMapFrame(spriteMap, index))
        {
            break;
        }
    }
}

// Adds cells start, start+1, … up to count of them. Start 4 with count 3 gives cells 4, 5 and 6,
// stopping early at the first cell off the map.
AnimationSequence::AnimationSequence(SpriteMap const& spriteMap, size_t const& start, size_t const& count)
    : AnimationSequence(spriteMap.GetTextureHandle())
{
    for (size_t i = 0; i < count; ++i)
    {
        if (!AddMapFrame(spriteMap, start + i))
        {
            break;
        }
    }
}

bool AnimationSequence::AddMapFrame(SpriteMap const& spriteMap, size_t index)
{
    // A cell off the map has been reported and gives the empty frame; the cells after it would be off too, so
    // one report is enough.
    const SpriteFrame frame = spriteMap.GetSpriteFrameAtIndex(index);
    if (!frame.GetTextureHandle().IsValid())
    {
        return false;
    }
    AddFrame(frame);
    return true;
}

void AnimationSequence::AddFrame(SpriteFrame const& frame)
{
    if (!mTexture.IsValid())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected texture handle to be valid before a frame is added.");
        return;
    }
    // One sequence draws from one texture, so frames from another texture are refused rather than
    // added.
    if (!(frame.GetTextureHandle() == mTexture))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalErro: Expected frame texture to be the same as the texture of sequence.");
        return;
    }
    mFrames.push_back(frame);
}

void AnimationSequence::AddFrame(PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
                                 PixelSpace const& height)
{
    if (!mTexture.IsValid())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected texture handle to be valid before a frame is added.");
        return;
    }
    // The frame is built on the sequence's own texture, so no texture check is needed here.
    mFrames.push_back(SpriteFrame::CreateWith(mTexture, x, y, width, height));
}

SpriteFrame const& AnimationSequence::GetFrame(size_t const& index) const
{
    if (index >= mFrames.size())
    {
        TriggerError(__FILE__, __LINE__, kFrameIndexMessage);
        return kEmptyFrame;
    }
    return mFrames[index];
}

AnimatedSprite::AnimatedSprite(SpriteFrame const& frame) : Sprite(frame)
{
    SetDefaultAnimationState();
}

// A width or height of 0 takes the loaded frame's size. The grid starts at x,y, and the first
// frameCount cells become the "automatic" sequence, which then loops forward immediately at the
// default frame time.
AnimatedSprite::AnimatedSprite(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y,
                               PixelSpace const& width, PixelSpace const& height, size_t const& frameCount)
    : Sprite(textureFile, x, y, width, height)
{
    SetDefaultAnimationState();
    SpriteFrame const& frame = GetSpriteFrame();
    const PixelSpace cellWidth = width == 0 ? frame.GetPixelWidth() : width;
    const PixelSpace cellHeight = height == 0 ? frame.GetPixelHeight() : height;
    AddMappedSequence(kAutomaticSequence, SpriteMap(frame.GetTextureHandle(), cellWidth, cellHeight, 0, 0, x, y), 0,
                      frameCount);
    PlayAnimation(kAutomaticSequence, true, true, mgImplementation::mgiDefaultTimePerFrame);
}

// mSequences is copied first. The current entry is then looked up again by name in this copy,
// since other's pointer refers to an entry in other's container.
AnimatedSprite::AnimatedSprite(AnimatedSprite const& other)
    : Sprite(other), mSequences(other.mSequences), mCurrentSequence(nullptr), mFrameIndex(other.mFrameIndex),
      mTimePerFrame(other.mTimePerFrame), mFrameTimer(other.mFrameTimer), mIsPlaying(other.mIsPlaying),
      mIsLooping(other.mIsLooping), mIsForward(other.mIsForward)
{
    if (other.mCurrentSequence != nullptr)
    {
        SetCurrentSequenceTo(other.mCurrentSequence->first);
    }
}

AnimatedSprite& AnimatedSprite::operator=(AnimatedSprite const& other)
{
    if (this == &other)
    {
        return *this;
    }
    // The same order as the copy constructor applies: copy the sequences first, then re-point the
    // current one into this object's own container.
    Sprite::operator=(other);
    mSequences = other.mSequences;
    mCurrentSequence = nullptr;
    mFrameIndex = other.mFrameIndex;
    mTimePerFrame = other.mTimePerFrame;
    mFrameTimer = other.mFrameTimer;
    mIsPlaying = other.mIsPlaying;
    mIsLooping = other.mIsLooping;
    mIsForward = other.mIsForward;
    if (other.mCurrentSequence != nullptr)
    {
        SetCurrentSequenceTo(other.mCurrentSequence->first);
    }
    return *this;
}

// A timer of -1 counts as already expired, so the first OnUpdate after playing starts steps at
// once.
void AnimatedSprite::SetDefaultAnimationState()
{
    mSequences.clear();
    mCurrentSequence = nullptr;
    mFrameIndex = 0;
    mTimePerFrame = mgImplementation::mgiDefaultTimePerFrame;
    mFrameTimer = -1.0f;
    mIsPlaying = false;
    mIsLooping = false;
    mIsForward = true;
}

// Empty names, duplicates and oversized sequences are reported. emplace leaves an existing entry
// of the same name in place.
void AnimatedSprite::AddSequence(std::string const& sequenceName, AnimationSequence const& sequence)
{
    TriggerErrorIf(sequenceName.empty(), __FILE__, __LINE__,
                   "mgExternalError: Expected sequenceName to not be an empty string.");
    const bool taken = mSequences.count(sequenceName) != 0;
    TriggerErrorIf(taken, __FILE__, __LINE__,
                   "mgExternalError: A sequence with name \"%s\" already exists in this AnimatedSprite.",
                   sequenceName.c_str());
    TriggerErrorIf(sequence.GetFrameCount() > kLargestSequence, __FILE__, __LINE__,
                   "mgExternalError: Expected sequence to contain no more than 256 frames of animation.");
    // The map entry of the current sequence does not move, so nothing needs choosing again.
    mSequences.emplace(sequenceName, sequence);
}

void AnimatedSprite::AddMappedSequence(std::string const& sequenceName, SpriteMap const& spriteMap,
                                       size_t const& startIndex, size_t const& frameCount)
{
    // The texture is compared with the sprite's current frame, so the grid must come from the same
    // texture the sprite draws.
    TriggerErrorIf(!(spriteMap.GetTextureHandle() == GetSpriteFrame().GetTextureHandle()), __FILE__, __LINE__,
                   "mgExternalError: SpriteMap Texture is different from AnimatedSprite texture.");
    AddSequence(sequenceName, AnimationSequence(spriteMap, startIndex, frameCount));
}

void AnimatedSprite::AddMappedSequence(std::string const& sequenceName, SpriteMap const& spriteMap,
                                       std::vector<size_t> const& frames)
{
    TriggerErrorIf(!(spriteMap.GetTextureHandle() == GetSpriteFrame().GetTextureHandle()), __FILE__, __LINE__,
                   "mgExternalError: SpriteMap Texture is different from AnimatedSprite texture.");
    AddSequence(sequenceName, AnimationSequence(spriteMap, frames));
}

// Selects the named sequence and shows its first frame. For a backward play, the first frame is
// the last one: 5 frames played backward start at index 4. A time outside (0, 1] is reported but
// still stored.
void AnimatedSprite::PlayAnimation(std::string const& sequenceName, bool looping, bool forward, float timePerFrame)
{
    const auto found = mSequences.find(sequenceName);
    if (found == mSequences.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Expected to find an animation named %s to play.",
                     sequenceName.c_str());
        return;
    }
    TriggerErrorIf(!(timePerFrame > 0.0f && timePerFrame <= 1.0f), __FILE__, __LINE__,
                   "mgExternalError: Expected timePerFrame to be within range: (0.0f < timePerFrame <= 1.0)");
    mTimePerFrame = timePerFrame;
    mIsLooping = looping;
    mIsForward = forward;
    mCurrentSequence = &*found;
    const size_t frameCount = found->second.GetFrameCount();
    mFrameIndex = forward || frameCount == 0 ? 0 : frameCount - 1;
    // An empty sequence has nothing to show, so it does not start.
    mIsPlaying = ShowFrame();
}

void AnimatedSprite::PlayAnimation(std::string const& sequenceName)
{
    PlayAnimation(sequenceName, false, true, mgImplementation::mgiDefaultTimePerFrame);
}

// Keeps the current sequence and frame index. The next play restarts from the sequence's start
// frame.
void AnimatedSprite::StopAnimation()
{
    mIsPlaying = false;
    mFrameTimer = -1.0f;
}

bool AnimatedSprite::IsAnimationPlaying(std::string const& sequenceName) const
{
    return mIsPlaying && mCurrentSequence != nullptr && mCurrentSequence->first == sequenceName;
}

std::string AnimatedSprite::GetNameOfCurrentSequence() const
{
    return mCurrentSequence != nullptr ? mCurrentSequence->first : std::string();
}

void AnimatedSprite::SetCurrentSequenceTo(std::string const& sequenceName)
{
    const auto found = mSequences.find(sequenceName);
    if (found == mSequences.end())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected to find the sequence by name to reset current.");
        return;
    }
    mCurrentSequence = &*found;
}

// Callers must have set mCurrentSequence. PlayAnimation sets it just before calling, and OnUpdate
// checks for null first.
bool AnimatedSprite::ShowFrame()
{
    if (mFrameIndex >= mCurrentSequence->second.GetFrameCount())
    {
        TriggerError(__FILE__, __LINE__, kFrameIndexMessage);
        return false;
    }
    SetSpriteFrame(mCurrentSequence->second.GetFrame(mFrameIndex));
    return true;
}

void AnimatedSprite::OnUpdate(float deltaTime)
{
    if (!mIsPlaying)
    {
        return;
    }
    if (mCurrentSequence == nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Expected mCurrentSequence to be a valid sequence when playing.");
        mIsPlaying = false;
        return;
    }
    mFrameTimer -= deltaTime;
    if (mFrameTimer >= 0.0f)
    {
        return;
    }

    const size_t frameCount = mCurrentSequence->second.GetFrameCount();
    if (mIsForward)
    {
        if (mFrameIndex + 1 < frameCount)
        {
            ++mFrameIndex;
        }
        else if (mIsLooping)
        {
            mFrameIndex = 0;
        }
        else
        {
            mIsPlaying = false;
        }
    }
    else
    {
        if (mFrameIndex > 0)
        {
            --mFrameIndex;
        }
        else if (mIsLooping)
        {
            // A looping backward run wraps from the first frame to the last.
            mFrameIndex = frameCount == 0 ? 0 : frameCount - 1;
        }
        else
        {
            mIsPlaying = false;
        }
    }
    if (!ShowFrame())
    {
        mIsPlaying = false;
        return;
    }
    mFrameTimer = mTimePerFrame;
}

// Changes only the shared default, for example 12 gives about 0.0833 seconds per frame. Sprites
// already playing keep their own mTimePerFrame.
void AnimatedSprite::SetAnimationFrameRate(int framesPerSecond)
{
    mgImplementation::mgiDefaultTimePerFrame = 1.0f / static_cast<float>(framesPerSecond);
}
} // namespace MapleGrove::Graphics
