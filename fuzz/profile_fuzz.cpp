// The profile file "user.dat" as the game loads it at start-up: any bytes must load what is sound, never read
// past the file or the table, and never allocate by a count the file cannot back.
#include "game/track_manager.hpp"
#include "progress_fuzz_support.hpp"
#include "zingo_dash.hpp"

#include <cstdint>
#include <cstdio>

namespace
{
std::string theProfilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeFuzzHome();
    theProfilePath = ZingoDash::GetSaveDirectory() + "user.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(theProfilePath.c_str(), "wb");
    if (file == nullptr)
    {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TrackManager::LoadTrackInformation();
    for (int number = 1; number <= TrackManager::GetNumberOfTracks(); ++number)
    {
        TrackManager::GetTrackDisplayName(number);
        TrackManager::GetTrackStatus(number);
    }
    TrackManager::GetUsername();
    TrackManager::GetMachineIdentifier();
    return 0;
}
