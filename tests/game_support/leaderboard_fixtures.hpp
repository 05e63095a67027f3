#pragma once
// What the leaderboard tests make and read: replies of the service, made-up ghost files and their upload or
// download form, and the files a run left behind.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace GameTestSupport
{
// A ghost file: the count, then 18-byte frames of a pattern.
inline std::string GhostFile(uint32_t count, uint32_t frames)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes += static_cast<char>((count >> shift) & 0xFF);
    }
    for (uint32_t at = 0; at < frames * 18; ++at)
    {
        bytes += static_cast<char>((at * 7 + 3) & 0xFF);
    }
    return bytes;
}

inline std::string Deflate(std::string const& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<Bytef const*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    compressed.resize(size);
    return compressed;
}
// The bytes a zlib stream inflates to, when they fit in capacity bytes.
inline std::optional<std::string> Inflate(std::string const& compressed, size_t capacity)
{
    std::string bytes(capacity, '\0');
    uLongf size = static_cast<uLongf>(capacity);
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<Bytef const*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK)
    {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

// A times reply of rows "p1".."pN" with times firstTime, firstTime + 1, ... and ghosts "g1".."gN".
inline std::string TimesReply(int rows, unsigned int firstTime = 1000)
{
    std::string text = R"({"error": false, "times": [)";
    for (int row = 1; row <= rows; ++row)
    {
        text += (row > 1 ? "," : "") + std::string(R"({"name": "p)") + std::to_string(row) + R"(", "ghost": "g)" +
                std::to_string(row) + R"(", "time": )" + std::to_string(firstTime + unsigned(row) - 1) + "}";
    }
    return text + "]}";
}

// Every file under the folder, as paths relative to it.
inline std::set<std::string> FilesUnder(std::string const& folder)
{
    std::set<std::string> files;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_directory())
        {
            files.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return files;
}
} // namespace GameTestSupport
