#pragma once
// What the fuzz targets of file readers share: a private folder for inputs that must reach the reader as files,
// and a small sound of our own for the targets that need one to refer to.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace FuzzSupport
{
// A folder made once per process, removed when the process ends normally. It lives in memory where the system
// offers a memory file system: rewriting a file on a disk can wait for the disk, hundreds of times a second.
inline const std::string& ScratchFolder()
{
    static const std::string folder = []
    {
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "zingo_fuzz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a scratch folder");
        }
        return pattern;
    }();
    static const bool removedAtExit = std::atexit(
                                          []
                                          {
                                              std::error_code ignored;
                                              std::filesystem::remove_all(folder, ignored);
                                          }) == 0;
    (void)removedAtExit;
    return folder;
}

inline std::string WriteFile(const std::string& name, const void* data, size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline void Append(std::string& bytes, uint32_t value, int byteCount)
{
    for (int byte = 0; byte < byteCount; ++byte)
    {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// A 16-bit mono WAVE of a short 440 Hz tone.
inline std::string MakeTone(uint32_t frames)
{
    std::string samples;
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        const double value = 0.25 * std::sin(2.0 * M_PI * 440.0 * frame / 22050.0);
        Append(samples, static_cast<uint16_t>(static_cast<int16_t>(value * 32767.0)), 2);
    }
    std::string file = "RIFF";
    Append(file, static_cast<uint32_t>(36 + samples.size()), 4);
    file += "WAVEfmt ";
    Append(file, 16, 4);
    Append(file, 1, 2);
    Append(file, 1, 2);
    Append(file, 22050, 4);
    Append(file, 44100, 4);
    Append(file, 2, 2);
    Append(file, 16, 2);
    file += "data";
    Append(file, static_cast<uint32_t>(samples.size()), 4);
    return file + samples;
}
} // namespace FuzzSupport
