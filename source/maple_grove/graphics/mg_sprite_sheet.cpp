/*
 * Holds a sheet's named sprite frames, its global animation sequences, and a map of sequences
 * owned by each sprite. Every add checks for a duplicate name and reports it. Lookups that miss
 * report the miss and return a reference to one of the file-local empty constants, so a caller
 * always receives a reference that stays valid. Sprite-owned sequences are added directly, or
 * copied from the global map by AddGlobalAnimationSequencesToSprite.
 */
#include "maple_grove/graphics/mg_sprite_sheet.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace MapleGrove::Graphics
{
using MapleGrove::Core::Error::TriggerError;

namespace
{
// Namespace-scope objects that live for the whole program, so a reference returned for a missing
// name never dangles.
const SpriteFrame kMissingFrame;
const AnimationSequence kMissingSequence;
const AnimationSequences kNoSequences;
} // namespace

// Binds the exported reference to the local empty map; GetAnimationSequencesForSprite returns it
// without reporting anything.
AnimationSequences const& kEmptyAnimationSequences = kNoSequences;

SpriteSheet::SpriteSheet(TextureHandle const& texture) : mTexture(texture) {}

void SpriteSheet::AddSpriteFrame(std::string const& name, SpriteFrame const& frame)
{
    // A std::map holds a name at most once, so count is either 0 or 1.
    if (mSpriteFrames.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Attempting to add sprite frame %s which already exists on sprite sheet.",
                     name.c_str());
    }
    // The texture comparison runs only when the sheet has a valid texture, so a sheet without one
    // gives a single report per frame.
    if (!mTexture.IsValid())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Cannot add sprite %s without setting a texture first.",
                     name.c_str());
    }
    else if (!(frame.GetTextureHandle() == mTexture))
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Cannot add sprite %s with different texture than sheet.",
                     name.c_str());
    }
    // operator[] creates the entry for a new name, or assigns over the frame already stored under
    // that name.
    mSpriteFrames[name] = frame;
}

SpriteFrame const& SpriteSheet::GetSpriteFrame(std::string const& name) const
{
    const auto found = mSpriteFrames.find(name);
    if (found == mSpriteFrames.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Sprite with name %s does not exist on sprite sheet.",
                     name.c_str());
        return kMissingFrame;
    }
    return found->second;
}

void SpriteSheet::AddAnimationSequence(std::string const& spriteName, std::string const& animationName,
                                       AnimationSequence const& sequence)
{
    if (!spriteName.empty())
    {
        // operator[] creates an empty map the first time a sprite name is seen.
        AnimationSequences& sequences = mSpriteSequences[spriteName];
        // emplace leaves an existing entry untouched, and its .second is false when the name was
        // already present.
        if (!sequences.emplace(animationName, sequence).second)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgExternalError: Attempting to add animation \"%s\" which already exists in sprite \"%s\" on "
                         "SpriteSheet: \"%s\".",
                         animationName.c_str(), spriteName.c_str(), mName.c_str());
        }
        // A sequence given with a sprite name is never also placed in the global map.
        return;
    }
    if (!mGlobalSequences.emplace(animationName, sequence).second)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Attempting to add animation \"%s\" which already exists on SpriteSheet: \"%s\".",
                     animationName.c_str(), mName.c_str());
    }
}

AnimationSequence const& SpriteSheet::GetAnimationSequence(std::string const& animationName) const
{
    // Searches only the global sequences; sprite-owned ones need the two-argument overload.
    const auto found = mGlobalSequences.find(animationName);
    if (found == mGlobalSequences.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Animation with name \"%s\" does not exist in SpriteSheet: \"%s\".",
                     animationName.c_str(), mName.c_str());
        return kMissingSequence;
    }
    return found->second;
}

AnimationSequence const& SpriteSheet::GetAnimationSequence(std::string const& spriteName,
                                                           std::string const& animationName) const
{
    const auto sprite = mSpriteSequences.find(spriteName);
    if (sprite == mSpriteSequences.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Sprite with name \"%s\" does not exist in SpriteSheet: \"%s\"",
                     spriteName.c_str(), mName.c_str());
        return kMissingSequence;
    }
    // Checked after the sprite lookup, so a missing sprite and a missing animation give different
    // messages.
    const auto found = sprite->second.find(animationName);
    if (found == sprite->second.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Animation with name \"%s\" does not exist on the sprite with name: \"%s\" in "
                     "SpriteSheet: \"%s\".",
                     animationName.c_str(), spriteName.c_str(), mName.c_str());
        return kMissingSequence;
    }
    return found->second;
}

bool SpriteSheet::AddGlobalAnimationSequencesToSprite(std::string const& spriteName,
                                                      std::vector<std::string> const& animationNames)
{
    size_t added = 0;
    std::string missing;
    // Missing names are gathered into one report instead of one report each. For example, with
    // ["walk","jump","swim"] where only walk exists, missing becomes "\"jump\" \"swim\"", added
    // becomes 1, and the method returns false.
    for (std::string const& name : animationNames)
    {
        const auto found = mGlobalSequences.find(name);
        if (found == mGlobalSequences.end())
        {
            missing += (missing.empty() ? "\"" : " \"") + name + "\"";
            continue;
        }
        // A name the sprite already has is reported by AddAnimationSequence but still counted
        // here, so the result reflects only names missing from the global map.
        AddAnimationSequence(spriteName, name, found->second);
        ++added;
    }
    if (!missing.empty())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Could not add animations to sprite with name \"%s\" because the animation(s) "
                     "with name(s): %s do not exist on SpriteSheet: \"%s\"",
                     spriteName.c_str(), missing.c_str(), mName.c_str());
    }
    return added == animationNames.size();
}

AnimationSequences const& SpriteSheet::GetAnimationSequencesForSprite(std::string const& spriteName) const
{
    const auto found = mSpriteSequences.find(spriteName);
    // A sprite with no sequences of its own is not reported; it gets the shared empty map.
    return found != mSpriteSequences.end() ? found->second : kEmptyAnimationSequences;
}
} // namespace MapleGrove::Graphics
