#pragma once
// The progress readers find their files in the user folder and the working directory: each fuzz program gets
// a fresh folder for both, so that no run touches the player's own files.

#include <cstdlib>
#include <string>
#include <unistd.h>

inline std::string MakeFuzzHome()
{
    char folder[] = "/tmp/zingo_fuzz_XXXXXX";
    if (mkdtemp(folder) == nullptr || setenv("XDG_DATA_HOME", folder, 1) != 0 || chdir(folder) != 0)
    {
        std::abort();
    }
    return folder;
}
