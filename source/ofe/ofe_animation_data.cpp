/*
 * Builds AnimationData from three lists or from "ANMa" text and answers bounds-checked queries on
 * it. All construction goes through the static Create functions. They return a heap object, which
 * the caller hands back to DestroyAnimation, or null on failure. The stream reader fills a local
 * object and moves it to the heap only after every count has been matched by data, so a broken
 * file leaves nothing allocated. Transforms are stored flat, frame by frame, and GetTransformOf
 * rebuilds the index from the frame and section.
 */
#include "ofe/ofe_animation_data.hpp"

#include "maple_grove/core/mg_defines.hpp"

#include <fstream>

namespace OrchidForge
{
namespace
{
using MapleGrove::uint64;
using MapleGrove::Core::TriggerError;
using MapleGrove::Math::Matrix4;

// Reports the problem and returns null, so each failing read in the stream reader ends in a single
// return.
AnimationData* ReportBroken(std::string const& name, char const* reason)
{
    TriggerError(__FILE__, __LINE__, "ofeDataError: Animation file \"%s\" is broken: %s.", name.c_str(), reason);
    return nullptr;
}
} // namespace

AnimationData* AnimationData::CreateAnimationFromData(std::vector<float> const* times,
                                                      std::vector<std::string> const* sectionNames,
                                                      std::vector<Matrix4> const* transforms)
{
    if (times == nullptr || sectionNames == nullptr || transforms == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Expected key-frame times, section names and transforms.");
        return nullptr;
    }
    // Example: 3 key-frame times and 2 section names need exactly 6 transforms. Empty lists give 0
    // = 0 x 0 and are accepted as an animation with no frames.
    if (transforms->size() != times->size() * sectionNames->size())
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeExternalError: Expected %zu transforms for %zu key frames of %zu sections, not %zu.",
                     times->size() * sectionNames->size(), times->size(), sectionNames->size(), transforms->size());
        return nullptr;
    }
    AnimationData* animation = new AnimationData();
    animation->mKeyframeTimes = *times;
    animation->mSectionNames = *sectionNames;
    animation->mTransforms = *transforms;
    return animation;
}

AnimationData* AnimationData::CreateAnimationFromFile(std::string const& file)
{
    std::ifstream input(file);
    // A file that cannot be opened gives null with no report.
    if (!input)
    {
        return nullptr;
    }
    return CreateAnimationFromStream(input, file);
}

AnimationData* AnimationData::CreateAnimationFromStream(std::istream& input, std::string const& name)
{
    std::string word;
    uint64 version = 0;
    // The header must read as a word and then an unsigned number. A missing or non-numeric version
    // fails the extraction and also returns null without a report.
    if (!(input >> word >> version) || word != "ANMa" || version == 0)
    {
        return nullptr;
    }

    // Counts are believed only as far as the text really holds the items: nothing is reserved from them.
    AnimationData animation;
    uint64 sectionCount = 0;
    if (!(input >> sectionCount))
    {
        return ReportBroken(name, "it has no section count");
    }
    // Names are whitespace-separated tokens, so each is one word. A stream that ends early stops
    // the loop at the first failed read, whatever the count claims.
    for (uint64 section = 0; section < sectionCount; ++section)
    {
        std::string sectionName;
        if (!(input >> sectionName))
        {
            return ReportBroken(name, "it names fewer sections than it counts");
        }
        animation.mSectionNames.push_back(sectionName);
    }
    uint64 frameCount = 0;
    if (!(input >> frameCount))
    {
        return ReportBroken(name, "it has no frame count");
    }
    // Zero frames is accepted, and this loop and the transform loop below then read nothing.
    for (uint64 frame = 0; frame < frameCount; ++frame)
    {
        float time = 0.0f;
        if (!(input >> time))
        {
            return ReportBroken(name, "it has fewer key-frame times than it counts");
        }
        animation.mKeyframeTimes.push_back(time);
    }
    for (uint64 frame = 0; frame < frameCount; ++frame)
    {
        for (uint64 section = 0; section < sectionCount; ++section)
        {
            Matrix4 transform;
            // The sixteen elements are read without a check for each one. The stream's fail state
            // stays set after the first bad or missing value, so the single check below catches
            // any of them.
            for (size_t element = 0; element < 16; ++element)
            {
                input >> transform[element];
            }
            if (input.fail())
            {
                return ReportBroken(name, "it has fewer transforms than its frames and sections need");
            }
            animation.mTransforms.push_back(transform);
        }
    }
    // Only now, with every count matched, is the heap object made, by moving the local one into
    // it.
    return new AnimationData(std::move(animation));
}

void AnimationData::DestroyAnimation(AnimationData* animation)
{
    delete animation;
}

float AnimationData::GetKeyframeTime(size_t const& frame) const
{
    if (frame >= mKeyframeTimes.size())
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Key frame %zu is past the %zu frames.", frame,
                     mKeyframeTimes.size());
        // The out-of-range answer 0 is also a valid key time, so a caller that must tell them
        // apart checks GetFrameCount first.
        return 0.0f;
    }
    return mKeyframeTimes[frame];
}

std::string AnimationData::GetMeshSectionName(size_t const& section) const
{
    if (section >= mSectionNames.size())
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Section %zu is past the %zu sections.", section,
                     mSectionNames.size());
        return std::string();
    }
    return mSectionNames[section];
}

Matrix4 AnimationData::GetTransformOf(size_t const& frame, size_t const& section) const
{
    if (frame >= mKeyframeTimes.size() || section >= mSectionNames.size())
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeExternalError: Transform of frame %zu and section %zu is past the %zu frames of %zu "
                     "sections.",
                     frame, section, mKeyframeTimes.size(), mSectionNames.size());
        return Matrix4();
    }
    // Example: with 2 sections, frame 1 section 0 is element 1 * 2 + 0 = 2. The checks above keep
    // the index below frames x sections, which both Create functions make equal to the list's
    // size.
    return mTransforms[frame * mSectionNames.size() + section];
}
} // namespace OrchidForge
