// Track files as the race reads them: a good file round-trips, and every kind of damage is refused with its
// reason and an empty track, whatever bytes follow.

#include "entities/track_file.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

using MapleGrove::Math::Matrix4;

namespace
{
// The reader is told three segment and two object definitions exist. The good track's segment
// definition 3 still reads, while an object definition of 2 is refused as "2 of 2".
constexpr std::size_t kSegmentDefinitions = 3;
constexpr std::size_t kObjectDefinitions = 2;

// Segments differ only by a translation along z, so records are told apart by their transforms.
// The flag defaults to 0.
TrackFile::SegmentRecord Segment(MapleGrove::uint16 definition, float z, MapleGrove::uint8 flag = 0)
{
    return TrackFile::SegmentRecord{definition, MapleGrove::Math::CreateTranslation(0, 0, z), flag};
}

TrackFile::ObjectRecord Object(MapleGrove::uint16 definition, float x)
{
    return TrackFile::ObjectRecord{definition, MapleGrove::Math::CreateTranslation(x, 0, -5)};
}

// Start, two roads and the final tile, with two objects.
TrackFile GoodTrack()
{
    TrackFile track;
    // As the refusal cases show, definition 0 is the start tile and must come first, and
    // definition 1 is the final tile and may appear once. The second segment carries flag 7 so its
    // round trip is checked.
    track.segments = {Segment(0, 0), Segment(2, -10, 7), Segment(3, -20), Segment(1, -30)};
    track.objects = {Object(0, 1), Object(1, -1)};
    return track;
}

// Passes the string's bytes as unsigned chars, with the fixed definition counts; track and reason
// are outputs.
bool Read(std::string const& bytes, TrackFile& track, std::string& reason)
{
    return ReadTrackFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), kSegmentDefinitions,
                         kObjectDefinitions, track, reason);
}
} // namespace

TEST(TrackFile, AWrittenTrackReadsBack)
{
    const std::string bytes = WriteTrackFile(GoodTrack());
    // Four bytes of STRK, a 2-byte segment count, four 67-byte segment records, four bytes of TOBJ
    // and a 2-byte object count, then two 66-byte object records: 412 bytes. A segment record is
    // one byte longer than an object record, the size of its flag.
    EXPECT_EQ(4u + 2 + 4 * 67 + 4 + 2 + 2 * 66, bytes.size());
    TrackFile track;
    std::string reason;
    // ASSERT stops the test before the index checks below if the read failed, and prints the
    // reason.
    ASSERT_TRUE(Read(bytes, track, reason)) << reason;
    ASSERT_EQ(4u, track.segments.size());
    ASSERT_EQ(2u, track.objects.size());
    // Definition 3 of 3 is kept as read; the builder takes it modulo the list.
    EXPECT_EQ(3, track.segments[2].definition);
    EXPECT_EQ(7, track.segments[1].flag);
    // Transforms are compared exactly, so the float values must pass through unchanged.
    EXPECT_EQ(MapleGrove::Math::CreateTranslation(0, 0, -30), track.segments[3].transform);
    EXPECT_EQ(MapleGrove::Math::CreateTranslation(-1, 0, -5), track.objects[1].transform);

    // Bytes after the last object record are not read.
    EXPECT_TRUE(Read(bytes + "trailing", track, reason));
    // A track without objects.
    TrackFile bare = GoodTrack();
    // The reader must accept a track with no objects at all.
    bare.objects.clear();
    EXPECT_TRUE(Read(WriteTrackFile(bare), track, reason));
    EXPECT_TRUE(track.objects.empty());
}

TEST(TrackFile, MalformedTracksAreRefused)
{
    const std::string good = WriteTrackFile(GoodTrack());
    // Offset of TOBJ: 6 header bytes plus four 67-byte segment records, 274.
    const std::size_t objectsAt = 6 + 4 * 67;
    // Each helper rewrites the good track with one change, so a case is refused for that change
    // alone. withObject appends, leaving the bad object third after two valid ones.
    auto withSegments = [](std::vector<TrackFile::SegmentRecord> segments)
    {
        TrackFile track = GoodTrack();
        track.segments = std::move(segments);
        return WriteTrackFile(track);
    };
    auto withObject = [](TrackFile::ObjectRecord object)
    {
        TrackFile track = GoodTrack();
        track.objects.push_back(object);
        return WriteTrackFile(track);
    };
    // One non-finite element anywhere in a transform is enough to refuse its record.
    Matrix4 notFinite;
    notFinite[5] = std::numeric_limits<float>::quiet_NaN();
    Matrix4 infinite;
    infinite[13] = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Reasons are matched as substrings. "segment count beyond the file" claims 0xFFFF segments
    // over the good body, so the records run out. "truncated segment record" stops 30 bytes into
    // the fourth record, at 6 + 3·67 + 30.
    const Case cases[] = {
        {"empty file", "", "STRK"},
        {"bad magic", "STRT" + good.substr(4), "STRK"},
        {"magic cut short", "STR", "STRK"},
        {"no segment count", "STRK", "segment count"},
        {"missing TOBJ", good.substr(0, objectsAt), "TOBJ"},
        {"wrong TOBJ", good.substr(0, objectsAt) + "TOBX" + good.substr(objectsAt + 4), "TOBJ"},
        {"no object count", good.substr(0, objectsAt + 4), "object count"},
        {"truncated segment record", good.substr(0, 6 + 3 * 67 + 30), "segment record"},
        {"segment count beyond the file", "STRK\xff\xff" + good.substr(6), "segment record"},
        {"truncated object record", good.substr(0, good.size() - 1), "object record"},
        {"object count beyond the file", good.substr(0, objectsAt + 4) + "\xff\xff" + good.substr(objectsAt + 6),
         "object record"},
        {"no segments", withSegments({}), "no final tile"},
        {"no final tile", withSegments({Segment(0, 0), Segment(2, -10)}), "no final tile"},
        {"first tile not the start", withSegments({Segment(2, 0), Segment(0, -10), Segment(1, -20)}), "start tile"},
        {"start tile missing", withSegments({Segment(2, 0), Segment(1, -10)}), "start tile"},
        {"second start tile", withSegments({Segment(0, 0), Segment(0, -10), Segment(1, -20)}), "start tile"},
        {"second final tile", withSegments({Segment(0, 0), Segment(1, -10), Segment(1, -20)}), "final tile"},
        {"object index out of range", withObject(Object(2, 0)), "object definition 2 of 2"},
        {"object index far out of range", withObject(Object(65535, 0)), "object definition 65535"},
        {"segment transform not a number", withSegments({{0, notFinite, 0}, Segment(1, -10)}), "not finite"},
        {"object transform infinite", withObject({0, infinite}), "not finite"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The track starts full, so the empty checks show that a refusal clears what was there,
        // not just that a new track stays empty.
        TrackFile track = GoodTrack();
        std::string reason;
        EXPECT_FALSE(Read(c.bytes, track, reason));
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << reason;
        EXPECT_TRUE(track.segments.empty());
        EXPECT_TRUE(track.objects.empty());
    }
}

TEST(TrackFile, SegmentsNeedDefinitionsToIndex)
{
    const std::string bytes = WriteTrackFile(GoodTrack());
    TrackFile track;
    std::string reason;
    // Zero segment definitions are refused outright with their own reason. The second call shows
    // zero object definitions are refused too, its reason unchecked.
    EXPECT_FALSE(ReadTrackFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), 0,
                               kObjectDefinitions, track, reason));
    EXPECT_NE(std::string::npos, reason.find("no segment definitions")) << reason;
    EXPECT_FALSE(ReadTrackFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), kSegmentDefinitions,
                               0, track, reason));
}

TEST(TrackFile, LoadsFromDiskOrSaysWhyNot)
{
    TestSupport::TemporaryDirectory folder;
    const std::string path = folder.File("track.trk");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(path, std::ios::binary) << WriteTrackFile(GoodTrack());
    TrackFile track;
    std::string reason;
    EXPECT_TRUE(LoadTrackFile(path, kSegmentDefinitions, kObjectDefinitions, track, reason)) << reason;
    EXPECT_EQ(4u, track.segments.size());

    EXPECT_FALSE(LoadTrackFile(folder.File("missing.trk"), kSegmentDefinitions, kObjectDefinitions, track, reason));
    // A missing file's reason is exactly the system's error text.
    EXPECT_EQ("No such file or directory", reason);
    // A directory cannot load, and the track filled by the first load is emptied.
    EXPECT_FALSE(LoadTrackFile(folder.Path(), kSegmentDefinitions, kObjectDefinitions, track, reason));
    EXPECT_TRUE(track.segments.empty());
}
