#pragma once
// Ghost files as the leaderboard tests need them: a made-up recording and its upload or download form.

#include <zlib.h>

#include <cstdint>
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
} // namespace GameTestSupport
