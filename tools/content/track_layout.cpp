// Reading a track description, laying its pieces end to end, placing its objects along the centre line and
// writing the track file the game reads.

#include "track_layout.hpp"

#include "content_output.hpp"
#include "track_objects_list.hpp"

#include "entities/track_file.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Content
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Two stretches of road closer than their half widths and this margin must pass one over the other.
constexpr double kRoadMargin = 1.0;
constexpr double kHeadroom = 3.5;
// Far longer than any track of the game; it bounds the checks of a road against itself.
constexpr double kLongestRoad = 6000.0;

// The frame of a point given in `local` coordinates of `frame`.
TrackFrame Compose(TrackFrame const& frame, TrackFrame const& local)
{
    // Only position and heading are carried into the result: the local point is mapped through
    // `frame`, and the headings add. Any other member of the returned frame keeps its default.
    TrackFrame placed;
    frame.Place(local.x, local.y, local.z, placed.x, placed.y, placed.z);
    placed.heading = frame.heading + local.heading;
    return placed;
}

// Strips spaces, tabs and carriage returns from both ends, so "  fast bend \r" gives "fast bend".
// A text made only of these characters gives an empty string.
std::string Trim(std::string const& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The word must be read whole and be finite: "12" passes, while "12m" fails because the stream
// stops before its end.
bool ToNumber(std::string const& word, double& value)
{
    std::istringstream stream(word);
    stream >> value;
    return !stream.fail() && stream.eof() && std::isfinite(value);
}

// Lays pieces end to end into the caller's layout. mFrame is the frame at the current end of the
// road. mPieces holds kit indices and mStarts the distance where each piece begins, in step with
// mLayout.segments. Place depends on these, so it must run only after the road is laid.
class Layout
{
public:
    explicit Layout(TrackLayout& layout) : mLayout(layout) {}

    // words[0] is the statement name. Each later word names a piece, with an optional "*n" suffix.
    // The count is read as a number from 1 to 50 and truncated, so "straight_40*2.5" adds two
    // pieces.
    bool Road(std::vector<std::string> const& words, std::string& error)
    {
        for (size_t i = 1; i < words.size(); ++i)
        {
            std::string name = words[i];
            int repeat = 1;
            const size_t star = name.find('*');
            if (star != std::string::npos)
            {
                double count = 0;
                if (!ToNumber(name.substr(star + 1), count) || count < 1 || count > 50)
                {
                    error = "bad repeat in \"" + name + "\"";
                    return false;
                }
                repeat = static_cast<int>(count);
                name = name.substr(0, star);
            }
            const int index = SegmentIndex(name);
            if (index < 0)
            {
                error = "no piece \"" + name + "\" in the kit";
                return false;
            }
            for (int r = 0; r < repeat; ++r)
            {
                // The length is checked before each piece is added, so a road can pass
                // kLongestRoad by one piece before the next piece is refused.
                if (mLayout.length > kLongestRoad)
                {
                    error = "the road is longer than " + std::to_string(static_cast<int>(kLongestRoad)) + " m";
                    return false;
                }
                AddPiece(index);
            }
        }
        return true;
    }

    // After the object name and the distance, the words are offsets mixed with "yaw <degrees>" and
    // "lift <metres>" pairs; a later pair overwrites an earlier one. Lift is added to the kind's
    // own lift: "lift 0.5" on a kind lifted 0.2 gives 0.7. A "yaw" with no number after it is read
    // as an offset and fails.
    bool Place(std::vector<std::string> const& words, std::string& error)
    {
        if (words.size() < 4)
        {
            error = "place needs an object, a distance and at least one offset";
            return false;
        }
        TrackObjectKind const* kind = FindTrackObjectKind(words[1]);
        if (kind == nullptr)
        {
            error = "no object \"" + words[1] + "\"";
            return false;
        }
        double distance = 0;
        if (!ToNumber(words[2], distance))
        {
            error = "bad distance \"" + words[2] + "\"";
            return false;
        }
        std::vector<double> offsets;
        double yaw = 0.0;
        double lift = kind->lift;
        for (size_t i = 3; i < words.size(); ++i)
        {
            double value = 0;
            if ((words[i] == "yaw" || words[i] == "lift") && i + 1 < words.size() && ToNumber(words[i + 1], value))
            {
                (words[i] == "yaw" ? yaw : lift) = words[i] == "yaw" ? value * kPi / 180.0 : kind->lift + value;
                ++i;
            }
            else if (ToNumber(words[i], value))
            {
                offsets.push_back(value);
            }
            else
            {
                error = "bad offset \"" + words[i] + "\"";
                return false;
            }
        }
        if (offsets.empty())
        {
            error = "place needs at least one offset";
            return false;
        }
        // Every offset yields its own object at the same distance, yaw and lift.
        for (const double offset : offsets)
        {
            PlacedObject object;
            object.definition = kind->definition;
            object.kind = kind->name;
            if (!FrameAt(distance, offset, lift, yaw, object.frame, error))
            {
                return false;
            }
            mLayout.objects.push_back(object);
        }
        return true;
    }

    // Kit indices 0 and 1 are the start and final pieces. Widths must match exactly at every joint
    // between neighbouring pieces. A closing centre point is added because AddPiece never samples
    // a piece's exit.
    bool Finish(std::string& error)
    {
        if (mPieces.size() < 2 || mPieces.front() != 0 || mPieces.back() != 1)
        {
            error = "the road must begin with \"start\" and end with \"final\"";
            return false;
        }
        std::vector<SegmentPiece> const& kit = SegmentKit();
        for (size_t i = 1; i < mPieces.size(); ++i)
        {
            // The loop starts at 1 and skips the last index, so only the first and last pieces may
            // be start or final.
            if (i + 1 < mPieces.size() && (mPieces[i] == 0 || mPieces[i] == 1))
            {
                error = "\"start\" and \"final\" may only begin and end the road";
                return false;
            }
            const SegmentPiece& before = kit[static_cast<size_t>(mPieces[i - 1])];
            const SegmentPiece& after = kit[static_cast<size_t>(mPieces[i])];
            if (before.halfWidthOut != after.halfWidthIn)
            {
                error = "\"" + after.name + "\" is not as wide as the end of \"" + before.name + "\"";
                return false;
            }
        }
        // The end of the line.
        CentrePoint last;
        last.frame = mFrame;
        last.distance = mLayout.length;
        // The closing point takes its width from piece 1, the final piece, which the checks above
        // have put last.
        last.halfWidth = SegmentKit()[1].halfWidthOut;
        mLayout.line.push_back(last);
        return CheckRoad(error);
    }

private:
    // The centre line is sampled every metre from s = 0 while s < length. A 40 m piece gives s = 0
    // to 39, and its 40th metre comes from the next piece. The epsilon keeps floating error from
    // adding a point at the exit. The segment records the frame where the piece begins.
    void AddPiece(int index)
    {
        const SegmentPiece& piece = SegmentKit()[static_cast<size_t>(index)];
        mPieces.push_back(index);
        mStarts.push_back(mLayout.length);
        mLayout.segments.push_back({index, mFrame});
        for (double s = 0.0; s < piece.length - 1e-9; s += 1.0)
        {
            CentrePoint point;
            point.frame = Compose(mFrame, piece.CentreAt(s));
            point.distance = mLayout.length + s;
            point.halfWidth = piece.HalfWidthAt(s);
            point.radius = piece.Radius();
            point.road = piece.HasRoadAt(s);
            mLayout.line.push_back(point);
        }
        mFrame = Compose(mFrame, piece.Exit());
        mLayout.length += piece.length;
    }

    // The scan finds the last piece starting at or before `distance`; a distance equal to the road
    // length falls in the last piece. An object must stand over road and keep 0.2 m inside the
    // edge: with a half width of 4, offsets up to 3.8 pass. The object's frame is the centre frame
    // moved by the offset across, raised by the lift and turned by the yaw.
    bool FrameAt(double distance, double offset, double lift, double yaw, TrackFrame& frame, std::string& error) const
    {
        if (mPieces.empty() || distance < 0.0 || distance > mLayout.length)
        {
            error = "distance " + std::to_string(distance) + " is off the road";
            return false;
        }
        size_t piece = 0;
        while (piece + 1 < mPieces.size() && mStarts[piece + 1] <= distance)
        {
            ++piece;
        }
        const SegmentPiece& kit = SegmentKit()[static_cast<size_t>(mPieces[piece])];
        const double s = distance - mStarts[piece];
        if (!kit.HasRoadAt(s) || std::fabs(offset) > kit.HalfWidthAt(s) - 0.2)
        {
            error = "an object at " + std::to_string(distance) + " m, " + std::to_string(offset) +
                    " m across, does not stand on the road";
            return false;
        }
        const TrackFrame centre = Compose(mLayout.segments[piece].frame, kit.CentreAt(s));
        TrackFrame local;
        local.x = offset;
        local.y = lift;
        local.heading = yaw;
        frame = Compose(centre, local);
        return true;
    }

    // Every centre point must be at height zero or above, with a tolerance of 1e-6. Then every
    // pair of points is compared, skipping pairs less than 25 m apart along the line, since
    // neighbouring points always overlap. For two half widths of 4, reach is 9: points 8 m apart
    // across that differ by 2 m in height collide, while a 4 m difference clears kHeadroom.
    bool CheckRoad(std::string& error) const
    {
        std::vector<CentrePoint> const& line = mLayout.line;
        for (const CentrePoint& point : line)
        {
            if (point.frame.y < -1e-6)
            {
                error = "the road dips below the water at " + std::to_string(point.distance) + " m";
                return false;
            }
        }
        for (size_t i = 0; i < line.size(); ++i)
        {
            for (size_t j = i + 1; j < line.size(); ++j)
            {
                if (line[j].distance - line[i].distance < 25.0)
                {
                    continue;
                }
                const double reach = line[i].halfWidth + line[j].halfWidth + kRoadMargin;
                const double dx = line[i].frame.x - line[j].frame.x;
                const double dz = line[i].frame.z - line[j].frame.z;
                if (dx * dx + dz * dz < reach * reach && std::fabs(line[i].frame.y - line[j].frame.y) < kHeadroom)
                {
                    error = "the road runs into itself at " + std::to_string(line[i].distance) + " m and " +
                            std::to_string(line[j].distance) + " m";
                    return false;
                }
            }
        }
        return true;
    }

    TrackLayout& mLayout;
    TrackFrame mFrame;
    std::vector<int> mPieces;
    std::vector<double> mStarts;
};

// Exactly four words are required, and the span may be a single point when from equals to.
bool ReadHint(std::vector<std::string> const& words, std::vector<DriverHint>& hints, std::string& error)
{
    DriverHint hint;
    if (words.size() != 4 || !ToNumber(words[1], hint.from) || !ToNumber(words[2], hint.to) ||
        !ToNumber(words[3], hint.value) || hint.to < hint.from)
    {
        error = words[0] + " needs a first and a last distance and a value";
        return false;
    }
    hints.push_back(hint);
    return true;
}

// Bounds are inclusive, and the first hint in statement order that covers the distance wins. The
// result is 0 where no hint applies.
double HintAt(std::vector<DriverHint> const& hints, double distance)
{
    for (const DriverHint& hint : hints)
    {
        if (distance >= hint.from && distance <= hint.to)
        {
            return hint.value;
        }
    }
    return 0.0;
}
} // namespace

double TrackLayout::KeepAt(double distance) const
{
    return HintAt(keeps, distance);
}

double TrackLayout::LimitAt(double distance) const
{
    return HintAt(limits, distance);
}

// The layout is reset first, so a failure leaves a partly filled one. The first comment with text
// after its "#", even one ending a statement, becomes the summary. Placements are kept with their
// line numbers and run after Finish, which gives its errors without a line number.
bool LayOutTrack(std::string const& description, TrackLayout& layout, std::string& error)
{
    layout = TrackLayout();
    Layout builder(layout);
    std::istringstream lines(description);
    std::string text;
    int number = 0;
    // Objects are placed once the whole road is laid.
    std::vector<std::pair<int, std::vector<std::string>>> placements;
    while (std::getline(lines, text))
    {
        ++number;
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
        {
            if (layout.summary.empty())
            {
                layout.summary = Trim(text.substr(hash + 1));
            }
            text = text.substr(0, hash);
        }
        std::istringstream stream(text);
        std::vector<std::string> words;
        for (std::string word; stream >> word;)
        {
            words.push_back(word);
        }
        if (words.empty())
        {
            continue;
        }
        std::string reason;
        bool good = true;
        if (words[0] == "road")
        {
            good = builder.Road(words, reason);
        }
        else if (words[0] == "place")
        {
            placements.push_back({number, words});
        }
        else if (words[0] == "keep")
        {
            good = ReadHint(words, layout.keeps, reason);
        }
        else if (words[0] == "limit")
        {
            good = ReadHint(words, layout.limits, reason);
        }
        else if (words[0] == "lives" && words.size() == 2)
        {
            double lives = 0;
            good = ToNumber(words[1], lives) && lives >= 0 && lives <= 3;
            layout.livesLost = static_cast<int>(lives);
            reason = "lives needs a number of 0 to 3";
        }
        else
        {
            good = false;
            reason = "unknown statement \"" + words[0] + "\"";
        }
        if (!good)
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    if (!builder.Finish(error))
    {
        return false;
    }
    for (const auto& [line, words] : placements)
    {
        std::string reason;
        if (!builder.Place(words, reason))
        {
            error = "line " + std::to_string(line) + ": " + reason;
            return false;
        }
    }
    return true;
}

std::vector<TrackDescription> const& TrackDescriptions()
{
    // The folder is read once per process. A directory error goes into `failure` instead of
    // throwing and leaves the list empty. Sorting by name keeps the output order fixed.
    static const std::vector<TrackDescription> descriptions = []
    {
        std::vector<TrackDescription> found;
        std::error_code failure;
        for (const auto& entry : std::filesystem::directory_iterator(ZINGO_TRACK_DESCRIPTIONS, failure))
        {
            if (entry.path().extension() != ".track")
            {
                continue;
            }
            std::ifstream file(entry.path());
            std::ostringstream text;
            text << file.rdbuf();
            found.push_back({entry.path().stem().string(), text.str()});
        }
        std::sort(found.begin(), found.end(),
                  [](TrackDescription const& a, TrackDescription const& b) { return a.name < b.name; });
        return found;
    }();
    return descriptions;
}

void WriteTracks(Output& output)
{
    if (TrackDescriptions().empty())
    {
        output.Fail(std::string("no track descriptions in ") + ZINGO_TRACK_DESCRIPTIONS);
    }
    for (const TrackDescription& description : TrackDescriptions())
    {
        TrackLayout layout;
        std::string error;
        // On a layout error the loop goes on to the next description, so every description is laid
        // out.
        if (!LayOutTrack(description.text, layout, error))
        {
            output.Fail("track \"" + description.name + "\", " + error);
            continue;
        }
        TrackFile track;
        for (const PlacedSegment& segment : layout.segments)
        {
            // The segment's definition is its kit index, as recorded by AddPiece.
            track.segments.push_back({static_cast<MapleGrove::uint16>(segment.definition),
                                      MapleGrove::Math::Matrix4(segment.frame.Transform().data()), 0});
        }
        for (const PlacedObject& object : layout.objects)
        {
            track.objects.push_back({static_cast<MapleGrove::uint16>(object.definition),
                                     MapleGrove::Math::Matrix4(object.frame.Transform().data())});
        }
        const std::string bytes = WriteTrackFile(track);
        output.WriteBytes("data/tracks/" + description.name + ".trk",
                          std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
}
} // namespace Content
