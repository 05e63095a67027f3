#pragma once
// Little-endian integers and floats of the kit's binary files (recordings, ghosts, tracks), independent of the
// machine's own byte order. Readers check that the bytes are there before they call these.

#include "maple_grove/core/mg_defines.hpp"

#include <cstring>
#include <string>

namespace LapCraft::LittleEndian
{
inline void Append(std::string& bytes, MapleGrove::uint32 value, int byteCount)
{
    for (int byte = 0; byte < byteCount; ++byte)
    {
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFFu));
    }
}

inline MapleGrove::uint32 Read(unsigned char const* bytes, int byteCount)
{
    MapleGrove::uint32 value = 0;
    for (int byte = byteCount - 1; byte >= 0; --byte)
    {
        value = (value << 8) | bytes[byte];
    }
    return value;
}

inline void AppendFloat(std::string& bytes, float value)
{
    MapleGrove::uint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Append(bytes, bits, 4);
}

inline float ReadFloat(unsigned char const* bytes)
{
    const MapleGrove::uint32 bits = Read(bytes, 4);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace LapCraft::LittleEndian
