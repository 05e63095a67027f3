// The racing kit's two development tracks, made by the kit's own track builder in tools/development_tracks.

#include "content_data.hpp"
#include "content_output.hpp"
#include "development_tracks.hpp"

namespace Content
{
void WriteDevelopmentTracks(Output& output)
{
    output.WriteJson("data/development/unit_test/simple_track_data.json", DevelopmentTracks::SimpleTrackData());
    output.WriteJson("data/development/unit_test/mgss_track.json", DevelopmentTracks::MgssTrack());
}
} // namespace Content
