/*
 * Reads and writes the binary track layout. ReadTrackFile moves one ByteReader through the bytes
 * in file order: the "STRK" marker, the segment count and records through ReadSegments, the "TOBJ"
 * marker, then the object count and records through ReadObjects. Any refusal goes through Refuse,
 * which empties the track and sets the reason, so a caller never sees a partly read track.
 * LoadTrackFile reads a whole regular file into memory and hands it to ReadTrackFile.
 * WriteTrackFile writes the same layout back without checking it.
 */
#include "entities/track_file.hpp"

#include "lap_craft/little_endian.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

using MapleGrove::uint16;
using MapleGrove::uint32;
using MapleGrove::Math::Matrix4;

namespace
{
// Markers are four ASCII bytes and record counts are two bytes, matching the reads below.
constexpr std::size_t kMarkerSize = 4;
constexpr std::size_t kCountSize = 2;
// Track files are a few kilobytes; this keeps a wrong path to some huge file from being read into memory.
constexpr long long kLargestTrackFile = 16ll * 1024 * 1024;

// Reads forward through the bytes; every read first checks that the bytes are there.
class ByteReader
{
public:
    // The reader does not own the bytes, so the buffer must outlive it; LoadTrackFile's string
    // outlives the ReadTrackFile call.
    ByteReader(unsigned char const* data, std::size_t size) : mData(data), mSize(size) {}

    // mOffset stays at or below mSize because every multi-byte read is preceded by a Remaining
    // check in Marker or ReadCount.
    std::size_t Remaining() const { return mSize - mOffset; }

    // A marker that is missing or different leaves the offset where it was and returns false.
    bool Marker(char const* expected)
    {
        if (Remaining() < kMarkerSize || std::memcmp(mData + mOffset, expected, kMarkerSize) != 0)
        {
            return false;
        }
        mOffset += kMarkerSize;
        return true;
    }

    // Does no bounds check of its own; ReadCount has already made sure the count and every record
    // it announces fit in the remaining bytes.
    uint32 Integer(std::size_t byteCount)
    {
        const uint32 value = LapCraft::LittleEndian::Read(mData + mOffset, static_cast<int>(byteCount));
        mOffset += byteCount;
        return value;
    }

    // False when an element is not a finite number.
    bool Transform(Matrix4& transform)
    {
        // All 16 floats are read even after a non-finite one, so the offset always moves a full 64
        // bytes.
        bool finite = true;
        for (std::size_t element = 0; element < 16; ++element)
        {
            transform[element] = LapCraft::LittleEndian::ReadFloat(mData + mOffset);
            mOffset += 4;
            finite = finite && std::isfinite(transform[element]);
        }
        return finite;
    }

private:
    unsigned char const* mData;
    std::size_t mSize;
    std::size_t mOffset = 0;
};

// Writes the 16 elements in the order Transform reads them back.
void AppendTransform(std::string& bytes, Matrix4 const& transform)
{
    for (std::size_t element = 0; element < 16; ++element)
    {
        LapCraft::LittleEndian::AppendFloat(bytes, transform[element]);
    }
}

// Returns false so callers can write "return Refuse(...)"; the track is reset so records read
// before the failure are dropped.
bool Refuse(TrackFile& track, std::string& reason, std::string const& why)
{
    track = TrackFile();
    reason = why;
    return false;
}

// A record count, refused unless the count and all its records are there.
bool ReadCount(ByteReader& reader, std::size_t recordSize, std::string const& records, std::size_t& count,
               TrackFile& track, std::string& reason)
{
    // An empty remainder, or a single byte, cannot hold the two-byte count.
    if (reader.Remaining() < kCountSize)
    {
        return Refuse(track, reason, "The file ends before its " + records + " count.");
    }
    count = reader.Integer(kCountSize);
    // The count is at most 65535, so with 67-byte records the product is at most 4,390,845 and
    // cannot overflow; for example, 3 segments need 201 bytes, and 200 remaining are refused
    // before anything is resized.
    if (count * recordSize > reader.Remaining())
    {
        return Refuse(track, reason, "The file ends before its last " + records + " record.");
    }
    return true;
}

bool ReadSegments(ByteReader& reader, std::size_t definitionCount, TrackFile& track, std::string& reason)
{
    std::size_t count = 0;
    if (!ReadCount(reader, TrackFile::kSegmentRecordSize, "segment", count, track, reason))
    {
        return false;
    }
    // With no definitions, every segment's definition number would have nothing to refer to.
    if (count > 0 && definitionCount == 0)
    {
        return Refuse(track, reason, "There are no segment definitions for the track's segments.");
    }
    // Resizing is safe here because ReadCount has tied the count to bytes that are actually
    // present.
    track.segments.resize(count);
    bool hasFinal = false;
    for (std::size_t index = 0; index < count; ++index)
    {
        TrackFile::SegmentRecord& segment = track.segments[index];
        // The 2 + 64 + 1 bytes of one record are read in file order before any check, so the
        // reader always lands on the next record.
        segment.definition = static_cast<uint16>(reader.Integer(2));
        const bool finite = reader.Transform(segment.transform);
        segment.flag = static_cast<MapleGrove::uint8>(reader.Integer(1));
        if (!finite)
        {
            return Refuse(track, reason, "Segment " + std::to_string(index) + " has a transform that is not finite.");
        }
        // True exactly when the start-tile test and the first-index test disagree: index 0 with
        // definition 5 is refused, and so is index 3 with definition 0.
        if ((segment.definition == TrackFile::kStartTile) != (index == 0))
        {
            return Refuse(track, reason, "This track has more than one start tile, or not starting with a start tile.");
        }
        // A second final tile is refused at once; a missing one is only known after the loop.
        if (segment.definition == TrackFile::kFinalTile)
        {
            if (hasFinal)
            {
                return Refuse(track, reason, "This track has more than one final tile.");
            }
            hasFinal = true;
        }
    }
    // This also refuses a track with zero segments, since hasFinal never becomes true.
    if (!hasFinal)
    {
        return Refuse(track, reason, "This track has no final tile.");
    }
    return true;
}

bool ReadObjects(ByteReader& reader, std::size_t definitionCount, TrackFile& track, std::string& reason)
{
    std::size_t count = 0;
    if (!ReadCount(reader, TrackFile::kObjectRecordSize, "object", count, track, reason))
    {
        return false;
    }
    // Object records are 66 bytes: the definition and the transform, with no flag.
    track.objects.resize(count);
    for (std::size_t index = 0; index < count; ++index)
    {
        TrackFile::ObjectRecord& object = track.objects[index];
        object.definition = static_cast<uint16>(reader.Integer(2));
        if (!reader.Transform(object.transform))
        {
            return Refuse(track, reason, "Object " + std::to_string(index) + " has a transform that is not finite.");
        }
        // The definition is an index into the object definition list, so it must be below its
        // size; with an empty list any object is refused, but zero objects pass.
        if (object.definition >= definitionCount)
        {
            return Refuse(track, reason,
                          "Object " + std::to_string(index) + " uses object definition " +
                              std::to_string(object.definition) + " of " + std::to_string(definitionCount) + ".");
        }
    }
    return true;
}
} // namespace

bool ReadTrackFile(unsigned char const* data, std::size_t size, std::size_t segmentDefinitionCount,
                   std::size_t objectDefinitionCount, TrackFile& track, std::string& reason)
{
    // Cleared first, so a track passed in with old records holds only this file's records
    // afterwards.
    track = TrackFile();
    ByteReader reader(data, size);
    if (!reader.Marker("STRK"))
    {
        return Refuse(track, reason, "Expected inputFile to have STRK marker.");
    }
    if (!ReadSegments(reader, segmentDefinitionCount, track, reason))
    {
        return false;
    }
    // "TOBJ" must come directly after the last segment record; nothing between them is skipped.
    if (!reader.Marker("TOBJ"))
    {
        return Refuse(track, reason, "Expected inputFile to have TOBJ marker.");
    }
    // Anything after the last object record is never read.
    return ReadObjects(reader, objectDefinitionCount, track, reason);
}

bool LoadTrackFile(std::string const& path, std::size_t segmentDefinitionCount, std::size_t objectDefinitionCount,
                   TrackFile& track, std::string& reason)
{
    track = TrackFile();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        // errno still holds fopen's failure here, so the reason is the system's text.
        reason = std::strerror(errno);
        return false;
    }
    struct stat status = {};
    // Directories, devices and files over 16 MiB are refused before any buffer is made; the file
    // is closed on this path as well.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestTrackFile)
    {
        std::fclose(file);
        reason = "The path is not a track file.";
        return false;
    }
    // An empty file gives an empty buffer; the zero-byte read counts as complete, and
    // ReadTrackFile then refuses it at the "STRK" marker.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    // A short read counts as failure, since records at the end would be missing.
    const bool read = std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read)
    {
        reason = "The file could not be read whole.";
        return false;
    }
    return ReadTrackFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), segmentDefinitionCount,
                         objectDefinitionCount, track, reason);
}

// Writes whatever records it is given, without the reader's checks; the output reads back only if
// it keeps the reader's rules.
std::string WriteTrackFile(TrackFile const& track)
{
    std::string bytes = "STRK";
    // Counts are written as two little-endian bytes, matching kCountSize on the read side.
    LapCraft::LittleEndian::Append(bytes, static_cast<uint32>(track.segments.size()), 2);
    for (TrackFile::SegmentRecord const& segment : track.segments)
    {
        LapCraft::LittleEndian::Append(bytes, segment.definition, 2);
        AppendTransform(bytes, segment.transform);
        LapCraft::LittleEndian::Append(bytes, segment.flag, 1);
    }
    bytes += "TOBJ";
    LapCraft::LittleEndian::Append(bytes, static_cast<uint32>(track.objects.size()), 2);
    for (TrackFile::ObjectRecord const& object : track.objects)
    {
        LapCraft::LittleEndian::Append(bytes, object.definition, 2);
        AppendTransform(bytes, object.transform);
    }
    return bytes;
}
