/*
 * Runs every content writer in a fixed order, times each one and prints its name with the seconds
 * it took. All writers share one Output, so a writer that fails only marks it as failed, and the
 * writers after it still run.
 */
#include "content_writers.hpp"

#include "content_data.hpp"
#include "content_images.hpp"
#include "content_meshes.hpp"
#include "content_output.hpp"
#include "content_sounds.hpp"
#include "track_layout.hpp"
#include "track_objects_list.hpp"
#include "track_segments.hpp"

#include <chrono>
#include <cstdio>

namespace Content
{
namespace
{
struct Writer
{
    const char* name;
    void (*write)(Output&);
};

// The order of this table is the order in which files are written and in which the timing lines
// are printed.
const Writer kWriters[] = {
    {"car meshes", WriteCarMeshes},
    {"scene meshes", WriteSceneMeshes},
    {"track object meshes", WriteTrackObjectMeshes},
    {"sprite sheets", WriteSpriteSheets},
    {"pictures", WritePictures},
    {"sound effects", WriteEffects},
    {"music", WriteMusic},
    {"audio events", WriteAudioEvents},
    {"particle sheet", WriteParticleSheet},
    {"materials", WriteMaterials},
    {"runtime configuration", WriteRuntimeConfiguration},
    {"shaders", WriteGameShaders},
    {"development tracks", WriteDevelopmentTracks},
    {"track segments", WriteTrackSegments},
    {"track object list", WriteTrackObjectList},
    {"tracks", WriteTracks},
};
} // namespace

// Earlier failures do not stop the loop; the caller checks Output::Succeeded once every writer has
// run.
void WriteAllContent(Output& output)
{
    for (const Writer& writer : kWriters)
    {
        const auto start = std::chrono::steady_clock::now();
        writer.write(output);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        printf("  %-22s %6.2f s\n", writer.name, seconds);
    }
}
} // namespace Content
