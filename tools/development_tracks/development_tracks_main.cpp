// Writes the racing kit's two development tracks below a root folder.
// Usage: development_tracks <root>   (the root receives "data/development/unit_test/...")

#include "development_tracks.hpp"

#include <cstdio>

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 2)
    {
        std::fprintf(stderr, "usage: development_tracks <root>\n");
        return 2;
    }
    if (!DevelopmentTracks::WriteDevelopmentTracks(argumentValues[1]))
    {
        std::fprintf(stderr, "development_tracks: the tracks could not be written below %s\n", argumentValues[1]);
        return 1;
    }
    return 0;
}
