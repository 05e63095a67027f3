// Track descriptions are text that anyone editing the game's content writes. Any text must give either a laid
// out track that keeps the layout's promises (the start first, the final last, road above the water, finite
// places for every object) or a refusal with a reason, without hanging on a long or repetitive road.
#include "track_layout.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
bool Finite(Content::TrackFrame const& frame)
{
    return std::isfinite(frame.x) && std::isfinite(frame.y) && std::isfinite(frame.z) && std::isfinite(frame.heading);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Content::TrackLayout layout;
    std::string error;
    if (!Content::LayOutTrack(text, layout, error))
    {
        if (error.empty())
        {
            std::abort();
        }
        return 0;
    }
    if (layout.segments.size() < 2 || layout.segments.front().definition != 0 ||
        layout.segments.back().definition != 1 || layout.line.empty())
    {
        std::abort();
    }
    for (const Content::CentrePoint& point : layout.line)
    {
        if (!Finite(point.frame) || point.frame.y < -1e-6)
        {
            std::abort();
        }
    }
    for (const Content::PlacedObject& object : layout.objects)
    {
        if (!Finite(object.frame))
        {
            std::abort();
        }
    }
    return 0;
}
