#include "lap_craft/ghost_file.hpp"

#include "lap_craft/little_endian.hpp"
#include "maple_grove/system/mg_system.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace LapCraft
{
namespace
{
unsigned long long ExpectedGhostSize(MapleGrove::uint32 count)
{
    return kGhostHeaderSize + static_cast<unsigned long long>(count) * kGhostKeyFrameSize;
}
} // namespace

bool HasFinitePosition(GhostKeyFrame const& keyFrame)
{
    return std::isfinite(keyFrame.x) && std::isfinite(keyFrame.y) && std::isfinite(keyFrame.z);
}

std::string EncodeGhost(std::vector<GhostKeyFrame> const& keyFrames)
{
    std::string bytes;
    bytes.reserve(kGhostHeaderSize + keyFrames.size() * kGhostKeyFrameSize);
    LittleEndian::Append(bytes, static_cast<MapleGrove::uint32>(keyFrames.size()), 4);
    for (GhostKeyFrame const& keyFrame : keyFrames)
    {
        LittleEndian::AppendFloat(bytes, keyFrame.x);
        LittleEndian::AppendFloat(bytes, keyFrame.y);
        LittleEndian::AppendFloat(bytes, keyFrame.z);
        LittleEndian::Append(bytes, static_cast<MapleGrove::uint16>(keyFrame.heading), 2);
        LittleEndian::Append(bytes, static_cast<MapleGrove::uint16>(keyFrame.attitude), 2);
        LittleEndian::Append(bytes, static_cast<MapleGrove::uint16>(keyFrame.bank), 2);
    }
    return bytes;
}

bool DecodeGhost(unsigned char const* data, std::size_t size, std::vector<GhostKeyFrame>& keyFrames,
                 std::string& reason)
{
    keyFrames.clear();
    if (size < kGhostHeaderSize)
    {
        reason = "The file is too short to hold a key-frame count.";
        return false;
    }
    const MapleGrove::uint32 count = LittleEndian::Read(data, 4);
    if (ExpectedGhostSize(count) != size)
    {
        reason = "The file's size does not match its key-frame count.";
        return false;
    }
    std::vector<GhostKeyFrame> read(count);
    unsigned char const* record = data + kGhostHeaderSize;
    for (GhostKeyFrame& keyFrame : read)
    {
        keyFrame.x = LittleEndian::ReadFloat(record);
        keyFrame.y = LittleEndian::ReadFloat(record + 4);
        keyFrame.z = LittleEndian::ReadFloat(record + 8);
        keyFrame.heading = static_cast<MapleGrove::int16>(LittleEndian::Read(record + 12, 2));
        keyFrame.attitude = static_cast<MapleGrove::int16>(LittleEndian::Read(record + 14, 2));
        keyFrame.bank = static_cast<MapleGrove::int16>(LittleEndian::Read(record + 16, 2));
        if (!HasFinitePosition(keyFrame))
        {
            reason = "A key frame's position is not a finite number.";
            return false;
        }
        record += kGhostKeyFrameSize;
    }
    keyFrames = std::move(read);
    return true;
}

bool LoadGhostFile(std::string const& path, std::vector<GhostKeyFrame>& keyFrames, std::string& reason)
{
    keyFrames.clear();
    // Only a plain file, or a link to one: a named pipe in place of a ghost would otherwise hold the race's
    // opening for ever, waiting for a writer, and a device is never opened at all.
    MapleGrove::System::FileReading outcome = MapleGrove::System::FileReading::kRead;
    std::FILE* file = MapleGrove::System::OpenPlainFile(path, outcome, reason);
    if (outcome == MapleGrove::System::FileReading::kNotPlainFile)
    {
        reason = "The path is not a ghost file.";
    }
    struct stat status = {};
    if (file != nullptr && fstat(fileno(file), &status) != 0)
    {
        reason = std::strerror(errno);
        std::fclose(file);
        file = nullptr;
    }
    if (file == nullptr)
    {
        return false;
    }
    // The count is held against the file's length before anything is allocated for it.
    unsigned char header[kGhostHeaderSize] = {};
    const bool headed = std::fread(header, 1, kGhostHeaderSize, file) == kGhostHeaderSize;
    if (!headed || ExpectedGhostSize(LittleEndian::Read(header, 4)) != static_cast<unsigned long long>(status.st_size))
    {
        std::fclose(file);
        reason = "The file's size does not match its key-frame count.";
        return false;
    }
    std::string bytes(header, header + kGhostHeaderSize);
    bytes.resize(static_cast<std::size_t>(status.st_size));
    const std::size_t body = bytes.size() - kGhostHeaderSize;
    const bool complete = std::fread(&bytes[kGhostHeaderSize], 1, body, file) == body;
    std::fclose(file);
    if (!complete)
    {
        reason = "The file ended before its last key frame.";
        return false;
    }
    return DecodeGhost(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), keyFrames, reason);
}
} // namespace LapCraft
