// Track files come from outside the program. Any bytes must give either a track that keeps the reader's promises
// (the start tile first and only there, exactly one final tile, objects naming existing definitions, finite
// transforms) or a refusal with a reason and an empty track, without reading past the data or reserving by a
// count the data cannot back.
#include "entities/track_file.hpp"
#include "fuzz_support.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr size_t kSegmentDefinitions = 4;
constexpr size_t kObjectDefinitions = 12;

bool Finite(MapleGrove::Math::Matrix4 const& transform)
{
    for (size_t element = 0; element < 16; ++element)
    {
        if (!std::isfinite(transform[element]))
        {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TrackFile track;
    std::string reason;
    if (!ReadTrackFile(data, size, kSegmentDefinitions, kObjectDefinitions, track, reason))
    {
        if (reason.empty() || !track.segments.empty() || !track.objects.empty())
        {
            std::abort();
        }
        return 0;
    }
    if (size < 12 + track.segments.size() * TrackFile::kSegmentRecordSize +
                   track.objects.size() * TrackFile::kObjectRecordSize)
    {
        std::abort();
    }
    int finals = 0;
    for (size_t index = 0; index < track.segments.size(); ++index)
    {
        TrackFile::SegmentRecord const& segment = track.segments[index];
        finals += segment.definition == TrackFile::kFinalTile ? 1 : 0;
        if ((segment.definition == TrackFile::kStartTile) != (index == 0) || !Finite(segment.transform))
        {
            std::abort();
        }
    }
    for (TrackFile::ObjectRecord const& object : track.objects)
    {
        if (object.definition >= kObjectDefinitions || !Finite(object.transform))
        {
            std::abort();
        }
    }
    if (finals != 1)
    {
        std::abort();
    }
    // What was read writes back as the same leading bytes.
    const std::string written = WriteTrackFile(track);
    if (written.compare(0, written.size(), reinterpret_cast<const char*>(data), written.size()) != 0)
    {
        std::abort();
    }
    return 0;
}
