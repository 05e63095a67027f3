#pragma once
// A sprite sheet ties one texture to the frames cut from it, each under a name, and to named animation
// sequences. A sequence is either global (any sprite of the sheet may use it) or owned by a single sprite.
// A plain value; the sprite manager keeps its own copy.
//
// Lookups of missing names are reported and give an empty frame or sequence, which draws nothing.

#include "maple_grove/graphics/mg_animated_sprite.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <map>
#include <string>
#include <vector>

namespace MapleGrove::Graphics
{
using AnimationSequences = std::map<std::string, AnimationSequence>;

// Handed out for sprites without sequences of their own.
extern AnimationSequences const& kEmptyAnimationSequences;

class SpriteSheet
{
public:
    explicit SpriteSheet(TextureHandle const& texture);

    void AddSpriteFrame(std::string const& name, SpriteFrame const& frame);
    SpriteFrame const& GetSpriteFrame(std::string const& name) const;
    std::map<std::string, SpriteFrame> const& GetSpriteFrames() const { return mSpriteFrames; }

    // To the sprite's own sequences, or to the global ones for an empty sprite name; a name already taken keeps
    // its sequence.
    void AddAnimationSequence(std::string const& spriteName, std::string const& animationName,
                              AnimationSequence const& sequence);
    AnimationSequence const& GetAnimationSequence(std::string const& animationName) const;
    AnimationSequence const& GetAnimationSequence(std::string const& spriteName,
                                                  std::string const& animationName) const;
    // Copies the named global sequences to the sprite; true when every name was found.
    bool AddGlobalAnimationSequencesToSprite(std::string const& spriteName,
                                             std::vector<std::string> const& animationNames);
    AnimationSequences const& GetAnimationSequencesForSprite(std::string const& spriteName) const;

    void SetTextureHandle(TextureHandle const& texture) { mTexture = texture; }
    TextureHandle const& GetTextureHandle() const { return mTexture; }
    // The name quoted in the sheet's messages; the sprite manager gives it the name it registers the sheet under.
    void SetName(std::string const& name) { mName = name; }
    std::string const& GetName() const { return mName; }

private:
    std::map<std::string, SpriteFrame> mSpriteFrames;
    AnimationSequences mGlobalSequences;
    std::map<std::string, AnimationSequences> mSpriteSequences;
    std::string mName;
    TextureHandle mTexture;
};
} // namespace MapleGrove::Graphics
