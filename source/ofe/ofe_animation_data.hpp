#pragma once
// Key-frame animation of the sections of a mesh: when each frame falls, which sections move, and a transform for
// every section in every frame. It comes from an "ANMa" text file or from three lists. Playing it on a mesh is
// OrchidForge::Animation's work; this part needs no GL, so tools can read and check animation files.
//
// "ANMa" file: whitespace-separated tokens: the word "ANMa", a version (anything but 0), the section count and
// that many one-word names, the frame count and that many key-frame times in seconds, then for each frame the
// transform of each section as sixteen floats, held exactly as read.

#include "maple_grove/math/mg_matrix.hpp"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace OrchidForge
{
class AnimationData
{
public:
    // Copies of the three lists; every list must be given and hold frame count x section count transforms.
    static AnimationData* CreateAnimationFromData(std::vector<float> const* times,
                                                  std::vector<std::string> const* sectionNames,
                                                  std::vector<MapleGrove::Math::Matrix4> const* transforms);
    // Null without a report when the file cannot be opened, does not start with "ANMa" or has version 0; null
    // with an ofeDataError when its counts run past its data.
    static AnimationData* CreateAnimationFromFile(std::string const& file);
    // The same from text already open; `name` is what reports call it.
    static AnimationData* CreateAnimationFromStream(std::istream& input, std::string const& name);
    // Null is ignored.
    static void DestroyAnimation(AnimationData* animation);

    size_t GetFrameCount() const { return mKeyframeTimes.size(); }
    size_t GetSectionCount() const { return mSectionNames.size(); }
    // An index past its count is reported and answered with 0, "" or the identity.
    float GetKeyframeTime(size_t const& frame) const;
    std::string GetMeshSectionName(size_t const& section) const;
    MapleGrove::Math::Matrix4 GetTransformOf(size_t const& frame, size_t const& section) const;

private:
    AnimationData() = default;

    std::vector<float> mKeyframeTimes;
    std::vector<std::string> mSectionNames;
    // Frame by frame, each frame's transforms in section order.
    std::vector<MapleGrove::Math::Matrix4> mTransforms;
};
} // namespace OrchidForge
