/*
 * Reads, writes and checks ghost files: a 4-byte key-frame count followed by fixed-size key frames
 * of three float positions and three 16-bit angles. Every reader checks the count against the byte
 * length and rejects sizes above kLargestGhostFileSize before allocating. LoadGhostFile accepts
 * any well-formed ghost, while LoadGhostFileOfRun also demands a count that a run of the given
 * time produces. Both open through OpenGhostFile and finish in ReadGhostFile, which hands the
 * bytes to DecodeGhost, so files and in-memory ghosts pass the same checks.
 */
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
// Fails the build if the header's cap changes from this value.
static_assert(kLargestGhostFileSize == 1932735298ull, "the size the header gives");

constexpr char kLargerThanAnyRace[] = "The file is larger than the ghost of the longest race.";
constexpr char kSizeNotOfCount[] = "The file's size does not match its key-frame count.";

// The count is widened before multiplying, so no 32-bit count can overflow the product.
unsigned long long ExpectedGhostSize(MapleGrove::uint32 count)
{
    return kGhostHeaderSize + static_cast<unsigned long long>(count) * kGhostKeyFrameSize;
}

// Opens a plain ghost file and reads its count, held against the file's size (never larger than the longest
// race's ghost) before anything is allocated for it. Null with the reason otherwise.
std::FILE* OpenGhostFile(std::string const& path, MapleGrove::uint32& count, unsigned long long& size,
                         std::string& reason)
{
    // Only a plain file, or a link to one: a named pipe in place of a ghost would otherwise hold the race's
    // opening for ever, waiting for a writer, and a device is never opened at all.
    MapleGrove::System::FileReading outcome = MapleGrove::System::FileReading::kRead;
    // OpenPlainFile reports through outcome when the path is not a plain file, and that case gets
    // its own reason below.
    std::FILE* file = MapleGrove::System::OpenPlainFile(path, outcome, reason);
    if (outcome == MapleGrove::System::FileReading::kNotPlainFile)
    {
        reason = "The path is not a ghost file.";
    }
    if (file == nullptr)
    {
        return nullptr;
    }
    struct stat status = {};
    if (fstat(fileno(file), &status) != 0)
    {
        reason = std::strerror(errno);
        std::fclose(file);
        return nullptr;
    }
    // The cap is checked before the header is read, so an oversized file is turned away without
    // reading it.
    size = static_cast<unsigned long long>(status.st_size);
    if (size > kLargestGhostFileSize)
    {
        std::fclose(file);
        reason = kLargerThanAnyRace;
        return nullptr;
    }
    unsigned char header[kGhostHeaderSize] = {};
    // A file shorter than the header reads count 0 and fails the size test below.
    const bool headed = std::fread(header, 1, kGhostHeaderSize, file) == kGhostHeaderSize;
    count = headed ? LittleEndian::Read(header, 4) : 0;
    if (!headed || ExpectedGhostSize(count) != size)
    {
        std::fclose(file);
        reason = kSizeNotOfCount;
        return nullptr;
    }
    return file;
}

// The key frames after the count of a file OpenGhostFile accepted; the file is closed.
bool ReadGhostFile(std::FILE* file, MapleGrove::uint32 count, unsigned long long size,
                   std::vector<GhostKeyFrame>& keyFrames, std::string& reason)
{
    // The count is written back in front, so the buffer is a whole file image for DecodeGhost,
    // which repeats the checks.
    std::string bytes;
    LittleEndian::Append(bytes, count, 4);
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t body = bytes.size() - kGhostHeaderSize;
    // The size came from fstat, so a file that shrank between fstat and this read shows up here as
    // short.
    const bool complete = std::fread(&bytes[kGhostHeaderSize], 1, body, file) == body;
    std::fclose(file);
    if (!complete)
    {
        reason = "The file ended before its last key frame.";
        return false;
    }
    return DecodeGhost(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), keyFrames, reason);
}
} // namespace

bool IsGhostOfRunTime(unsigned long long keyFrames, unsigned long long timeMs)
{
    // Needs at least two key frames and a count within the range the run time allows.
    return keyFrames >= 2 && keyFrames >= FewestGhostKeyFramesOfRun(timeMs) &&
           keyFrames <= MostGhostKeyFramesOfRun(timeMs);
}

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
        // Angles are stored as their 16-bit two's-complement pattern and read back below as int16.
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
    // The same cap as for files, so bytes from anywhere meet the same limits.
    if (size > kLargestGhostFileSize)
    {
        reason = kLargerThanAnyRace;
        return false;
    }
    if (size < kGhostHeaderSize)
    {
        reason = "The file is too short to hold a key-frame count.";
        return false;
    }
    const MapleGrove::uint32 count = LittleEndian::Read(data, 4);
    if (ExpectedGhostSize(count) != size)
    {
        reason = kSizeNotOfCount;
        return false;
    }
    // Decoded into a local vector, so keyFrames stays empty unless every key frame has a finite
    // position.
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
        // A single NaN or infinite coordinate rejects the whole ghost.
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
    MapleGrove::uint32 count = 0;
    unsigned long long size = 0;
    std::FILE* file = OpenGhostFile(path, count, size, reason);
    return file != nullptr && ReadGhostFile(file, count, size, keyFrames, reason);
}

bool LoadGhostFileOfRun(std::string const& path, unsigned long long timeMs, std::vector<GhostKeyFrame>& keyFrames,
                        std::string& reason)
{
    keyFrames.clear();
    MapleGrove::uint32 count = 0;
    unsigned long long size = 0;
    std::FILE* file = OpenGhostFile(path, count, size, reason);
    if (file == nullptr)
    {
        return false;
    }
    // Either outside the run's range or fewer than two key frames; the reason below tells which.
    if (!IsGhostOfRunTime(count, timeMs))
    {
        std::fclose(file);
        const unsigned long long fewest = FewestGhostKeyFramesOfRun(timeMs);
        const unsigned long long most = MostGhostKeyFramesOfRun(timeMs);
        // A count inside [fewest, most] that is still rejected can only have failed the two-frame
        // minimum. E.g. a run allowing 5 to 7 frames, with 3 in the file, gives "makes 5 to 7 key
        // frames; the file holds 3."
        reason = count >= fewest && count <= most
                     ? "No run to a finish makes fewer than two key frames."
                     : "A run of " + std::to_string(timeMs) + " ms makes " + std::to_string(fewest) +
                           (most > fewest ? " to " + std::to_string(most) : std::string()) +
                           " key frames; the file holds " + std::to_string(count) + ".";
        return false;
    }
    // ReadGhostFile closes the file on both outcomes.
    return ReadGhostFile(file, count, size, keyFrames, reason);
}
} // namespace LapCraft
