#pragma once
// The ".trk" track file, read and checked before anything is built from it. Binary, little-endian, no padding:
// "STRK", a u16 segment count, 67-byte segment records (u16 segment definition, 16 f32 transform in the
// framework's element order, u8 flag), "TOBJ", a u16 object count and 66-byte object records (u16 object
// definition, 16 f32 transform). Bytes after the last object record are ignored.
//
// Track files are outside input: every count is held against the bytes that remain before anything is reserved
// for it, the first segment must be the start tile (definition 0) and no other may be, exactly one segment must be
// the final tile (definition 1), object definitions must exist, and transforms must be finite numbers. A refused
// file gives the reason; nothing here ends the program.
//
// Segment definitions are taken modulo the number of definitions, so that list must not be empty; the start and
// final tests look at the number as read.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"

#include <cstddef>
#include <string>
#include <vector>

struct TrackFile
{
    static constexpr std::size_t kSegmentRecordSize = 67;
    static constexpr std::size_t kObjectRecordSize = 66;
    static constexpr MapleGrove::uint16 kStartTile = 0;
    static constexpr MapleGrove::uint16 kFinalTile = 1;

    struct SegmentRecord
    {
        MapleGrove::uint16 definition = 0;
        MapleGrove::Math::Matrix4 transform;
        MapleGrove::uint8 flag = 0;
    };

    struct ObjectRecord
    {
        MapleGrove::uint16 definition = 0;
        MapleGrove::Math::Matrix4 transform;
    };

    std::vector<SegmentRecord> segments;
    std::vector<ObjectRecord> objects;
};

// Reads a whole track from bytes against the sizes of the two definition lists. On refusal the track is empty
// and reason says why.
bool ReadTrackFile(unsigned char const* data, std::size_t size, std::size_t segmentDefinitionCount,
                   std::size_t objectDefinitionCount, TrackFile& track, std::string& reason);
// The same from a file on disk; a file that cannot be read is refused with the system's reason.
bool LoadTrackFile(std::string const& path, std::size_t segmentDefinitionCount, std::size_t objectDefinitionCount,
                   TrackFile& track, std::string& reason);
// The bytes of a track, for tools and tests.
std::string WriteTrackFile(TrackFile const& track);
