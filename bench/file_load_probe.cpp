// A timed tool: loads each file given the way the game would (sounds whole and streamed, images as textures,
// JSON files) and prints the time the load took and how far the process's memory peak rose above where it
// stood before the load, so that hostile files can be shown to cost little in any build.
//
// Usage: file_load_probe <file>...   (the kind is taken from the name: .ogg, .wav, .png/.tga, .json)
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
bool EndsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

long ResidentKilobytes()
{
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm != nullptr)
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Load(const std::string& path)
{
    if (EndsWith(path, ".ogg"))
    {
        const mgImplementation::AudioData whole(path, false);
        const mgImplementation::AudioData streamed(path, true);
    }
    else if (EndsWith(path, ".wav"))
    {
        std::ifstream file(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        const mgImplementation::AudioData fromFile(path, false);
        const mgImplementation::AudioData fromMemory(bytes.data(), bytes.size());
    }
    else if (EndsWith(path, ".png") || EndsWith(path, ".tga"))
    {
        using MapleGrove::Graphics::theTextureManager;
        const MapleGrove::Graphics::TextureHandle texture = theTextureManager.CreateTextureFromFile(path);
        if (texture.IsValid())
        {
            theTextureManager.DestroyTexture(texture);
        }
    }
    else
    {
        MapleGrove::Core::LoadJsonFile(path);
    }
}
} // namespace

int main(int argumentCount, char** arguments)
{
    MapleGrove::Audio::OpenAudioDevice();
    std::vector<std::string> lines;
    for (int index = 1; index < argumentCount; ++index)
    {
        const std::string path = arguments[index];
        const long residentBefore = ResidentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        Load(path);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        const long rise = PeakKilobytes() - residentBefore;
        char line[512];
        std::snprintf(line, sizeof(line), "%9.2f ms %9.1f MB  %s\n", elapsed.count(), (rise > 0 ? rise : 0) / 1024.0,
                      path.c_str());
        lines.push_back(line);
    }
    MapleGrove::Audio::CloseAudioDevice();
    // After the loads' own reports and logs, so the figures stand together.
    std::printf("     time   peak rise  file\n");
    for (const std::string& line : lines)
    {
        std::fputs(line.c_str(), stdout);
    }
    return 0;
}
