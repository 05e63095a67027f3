/*
 * Loads a level from a JSON document into the three lists of Level and offers standalone vector
 * and matrix readers. Level::LoadFromFile checks that the file opens, parses it with LoadJsonFile,
 * and hands the result to a LevelReader. The reader reads the column-major flag first, then the
 * objects, paths and trigger areas lists in that order, passing each entry to its own member
 * function. Each helper reports a mismatch through mg_error_if and returns false, and the first
 * false stops the whole read. In that case LoadFromFile returns a fresh empty Level instead of the
 * partly filled one. Bezier path sampling and the trigger-to-bounding-volume conversion are also
 * defined here.
 */
#include "arena_form/game_importer.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"

#include <fstream>

using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace ArenaForm::GameImporter
{
namespace
{
constexpr char const* kVector3StructureError = "Expected vector3 data to be a structure.";
constexpr char const* kVector3ArrayError = "Expected vector3 data to be an array with 3 elements.";
constexpr char const* kMatrix4Error = "Expected matrix4 data to be an array with 16 float elements.";

// Integers count as numbers too; strings and other kinds do not.
bool IsNumber(DynamicStructure const& value)
{
    return value.IsInteger() || value.IsFloat();
}

bool ReadVector3(DynamicStructure const& data, bool asStructure, Vector3& vector)
{
    if (asStructure)
    {
        // The && chain short-circuits, so the members are looked up only once the value is known
        // to be a structure.
        const bool valid = data.IsStructure() && IsNumber(data["x"]) && IsNumber(data["y"]) && IsNumber(data["z"]);
        mg_error_if(!valid, "%s", kVector3StructureError);
        if (valid)
        {
            vector = Vector3(data["x"].AsFloat(), data["y"].AsFloat(), data["z"].AsFloat());
        }
        return valid;
    }
    // Extra elements are ignored, so [1, 2, 3, 4] gives (1, 2, 3); the size check comes first so
    // indexing stays in range.
    const bool valid =
        data.IsArray() && data.size() >= 3 && IsNumber(data[0]) && IsNumber(data[1]) && IsNumber(data[2]);
    mg_error_if(!valid, "%s", kVector3ArrayError);
    if (valid)
    {
        vector = Vector3(data[0].AsFloat(), data[1].AsFloat(), data[2].AsFloat());
    }
    return valid;
}

bool ReadMatrix4(DynamicStructure const& data, Matrix4& matrix)
{
    // The size is checked before the loop, so indexing never passes the array's end, and the loop
    // stops at the first non-number.
    bool valid = data.IsArray() && data.size() >= 16;
    for (size_t index = 0; valid && index < 16; ++index)
    {
        valid = IsNumber(data[index]);
    }
    mg_error_if(!valid, "%s", kMatrix4Error);
    if (valid)
    {
        for (size_t index = 0; index < 16; ++index)
        {
            // Elements are copied in stored order; any transposition is left to the caller.
            matrix[index] = data[index].AsFloat();
        }
    }
    return valid;
}

// Missing text is empty text.
bool ReadText(DynamicStructure const& entry, char const* member, std::string& text)
{
    const DynamicStructure& value = entry[member];
    const bool valid = value.IsNil() || value.IsString();
    mg_error_if(!valid, "DataError: Expected \"%s\" to be a string.", member);
    // A nil member gives the empty default, and a mistyped one is also cleared, so the output
    // never keeps stale text.
    text = valid ? value.AsStringWithDefault("") : std::string();
    return valid;
}

bool ReadNumber(DynamicStructure const& entry, char const* member, float& number)
{
    const DynamicStructure& value = entry[member];
    const bool valid = IsNumber(value);
    mg_error_if(!valid, "DataError: Expected \"%s\" to be a number.", member);
    // A failed read zeroes the number instead of leaving the caller's value.
    number = valid ? value.AsFloat() : 0.0f;
    return valid;
}

// The entries of a top-level list: nil (missing, or an empty array) has none.
bool ReadList(DynamicStructure const& level, char const* member, DynamicStructure::Array const*& entries)
{
    const DynamicStructure& list = level[member];
    const bool valid = list.IsNil() || list.IsArray();
    mg_error_if(!valid, "DataError: Expected \"%s\" to be an array.", member);
    // The pointer is taken even when the check failed, but every caller walks the entries only
    // when true is returned.
    entries = &list.AsArray();
    return valid;
}

bool IsEntry(DynamicStructure const& entry, char const* member)
{
    // Reports using the list's member name, so the message tells which list held the bad entry.
    mg_error_if(!entry.IsStructure(), "DataError: Expected every entry of \"%s\" to be an object.", member);
    return entry.IsStructure();
}

Vector3 Lerp(Vector3 const& from, Vector3 const& to, float u)
{
    // u = 0 gives from and u = 1 gives to; from (0,0,0) to (2,0,0) at u = 0.25 gives (0.5,0,0).
    return from + (to - from) * u;
}

// De Casteljau's repeated interpolation over the four control points.
Vector3 BezierAt(BezierPoint const& from, BezierPoint const& to, float u)
{
    // At u = 0 the result is from.position and at u = 1 it is to.position, so neighbouring curves
    // meet at their shared point.
    const Vector3 a = Lerp(from.position, from.handleRight, u);
    const Vector3 b = Lerp(from.handleRight, to.handleLeft, u);
    const Vector3 c = Lerp(to.handleLeft, to.position, u);
    return Lerp(Lerp(a, b, u), Lerp(b, c, u), u);
}

// A linear scan that returns the first match, so a duplicated name hides its later entries.
template <typename Entry> Entry const* FindByName(std::vector<Entry> const& entries, std::string const& name)
{
    for (Entry const& entry : entries)
    {
        if (entry.name == name)
        {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace

// Fills a level from parsed JSON; every reader reports its own failure and returns false, which ends the reading.
class LevelReader
{
public:
    explicit LevelReader(Level& level) : mLevel(level) {}

    bool Read(DynamicStructure const& json)
    {
        // A nil document reads as an empty level without any report.
        if (json.IsNil())
        {
            return true;
        }
        mg_error_if(!json.IsStructure(), "DataError: Expected the level to be a JSON object.");
        if (!json.IsStructure())
        {
            return false;
        }
        const DynamicStructure& columnMajor = json["matrices_as_column_major"];
        const bool flagValid = columnMajor.IsNil() || columnMajor.IsBoolean();
        mg_error_if(!flagValid, "DataError: Expected \"matrices_as_column_major\" to be a boolean.");
        if (!flagValid)
        {
            return false;
        }
        // A missing flag means not column-major, so mRowMajor is true and every file matrix is
        // transposed.
        mRowMajor = !columnMajor.AsBooleanWithDefault(false, false);
        // The lists are read in this fixed order, and && stops at the first failing list, so later
        // lists are not read.
        return ReadEntries(json, "objects", &LevelReader::ReadObject) &&
               ReadEntries(json, "paths", &LevelReader::ReadPath) &&
               ReadEntries(json, "trigger_areas", &LevelReader::ReadTriggerArea);
    }

private:
    // read is a pointer to one of the entry readers below; the shared loop adds the list and
    // entry-kind checks in one place.
    bool ReadEntries(DynamicStructure const& json, char const* member,
                     bool (LevelReader::*read)(DynamicStructure const&))
    {
        DynamicStructure::Array const* entries = nullptr;
        if (!ReadList(json, member, entries))
        {
            return false;
        }
        for (DynamicStructure const& entry : *entries)
        {
            // IsEntry runs first, so every entry reader is only ever given a structure.
            if (!IsEntry(entry, member) || !(this->*read)(entry))
            {
                return false;
            }
        }
        return true;
    }

    // Only matrices read from the file follow its layout; those built here are in ours already.
    bool ReadFileMatrix(DynamicStructure const& data, Matrix4& matrix) const
    {
        if (!ReadMatrix4(data, matrix))
        {
            return false;
        }
        if (mRowMajor)
        {
            matrix = matrix.GetTransposed();
        }
        return true;
    }

    // Checks run as name, type, position, then transform, and the object is appended only when all
    // pass. Properties are copied as they stand, whatever their kind.
    bool ReadObject(DynamicStructure const& entry)
    {
        Object object;
        if (!ReadText(entry, "name", object.name) || !ReadText(entry, "type", object.type) ||
            !ReadVector3(entry["position"], false, object.position) ||
            !ReadFileMatrix(entry["transform"], object.transform))
        {
            return false;
        }
        object.properties = entry["properties"];
        mLevel.mObjects.push_back(std::move(object));
        return true;
    }

    bool ReadPath(DynamicStructure const& entry)
    {
        Path path;
        if (!ReadText(entry, "name", path.name))
        {
            return false;
        }
        // A non-string type becomes empty text, which then fails as an unknown type.
        const std::string type = entry["type"].IsString() ? entry["type"].AsString() : std::string();
        const bool known = type == "BEZIER" || type == "LINES";
        mg_error_if(!known, "DataError: Unexpected type found for path.");
        if (!known)
        {
            return false;
        }
        path.type = type == "BEZIER" ? Path::kBezier : Path::kLines;
        // LINES paths read no points at all.
        if (path.type == Path::kBezier && !ReadBezierPoints(entry, path))
        {
            return false;
        }
        path.properties = entry["properties"];
        mLevel.mPaths.push_back(std::move(path));
        return true;
    }

    // Every point a Bezier path lists must be whole: a path is never kept with fewer points than it lists.
    bool ReadBezierPoints(DynamicStructure const& entry, Path& path)
    {
        DynamicStructure::Array const* points = nullptr;
        if (!ReadList(entry, "points", points))
        {
            return false;
        }
        for (DynamicStructure const& point : *points)
        {
            BezierPoint bezier;
            // The order is handle_left, handle_right, then position; a point is appended only
            // after all three read.
            if (!IsEntry(point, "points") || !ReadVector3(point["handle_left"], false, bezier.handleLeft) ||
                !ReadVector3(point["handle_right"], false, bezier.handleRight) ||
                !ReadVector3(point["position"], false, bezier.position))
            {
                return false;
            }
            path.bezierPoints.push_back(bezier);
        }
        return true;
    }

    bool ReadTriggerArea(DynamicStructure const& entry)
    {
        TriggerArea area;
        // The type is resolved before anything else, because it decides which members are
        // required.
        const std::string type = entry["type"].IsString() ? entry["type"].AsString() : std::string();
        const bool known = type == "OOBB" || type == "AABB" || type == "SPHERE";
        mg_error_if(!known, "DataError: Unexpected type found for trigger area.");
        if (!known)
        {
            return false;
        }
        area.type = type == "OOBB" ? TriggerArea::kOrientedBox
                                   : (type == "AABB" ? TriggerArea::kAxisAlignedBox : TriggerArea::kSphere);
        // The position is read on its own and is not checked against any transform.
        if (!ReadText(entry, "name", area.name) || !ReadVector3(entry["position"], false, area.position))
        {
            return false;
        }
        if (area.type == TriggerArea::kOrientedBox)
        {
            // Only the oriented box takes its transform from the file, so only it is transposed
            // for row-major files.
            if (!ReadFileMatrix(entry["transform_without_scale"], area.transform))
            {
                return false;
            }
        }
        else
        {
            // Axis-aligned boxes and spheres have no transform in the file; theirs is built here
            // from the position.
            area.transform.SetPosition(area.position);
        }
        if (area.type == TriggerArea::kSphere)
        {
            if (!ReadNumber(entry, "radius", area.sizes[0]))
            {
                return false;
            }
            // A radius of 2 gives sizes {2, 2, 2}, so code reading all three sizes needs no sphere
            // case.
            area.sizes[1] = area.sizes[2] = area.sizes[0];
        }
        else if (!ReadNumber(entry, "width", area.sizes[0]) || !ReadNumber(entry, "height", area.sizes[1]) ||
                 !ReadNumber(entry, "depth", area.sizes[2]))
        {
            return false;
        }
        area.properties = entry["properties"];
        mLevel.mTriggerAreas.push_back(std::move(area));
        return true;
    }

    Level& mLevel;
    // Read overwrites this before any list is read, so its initial value only matters if Read
    // never runs.
    bool mRowMajor = true;
};

Level Level::LoadFromFile(std::string const& filepath)
{
    // The temporary stream only tests that the file opens and is closed at once, so a missing file
    // yields an empty level before parsing starts.
    if (!std::ifstream(filepath).is_open())
    {
        return Level();
    }
    Level level;
    LevelReader reader(level);
    // The filled level is returned only on success; on failure its partial contents are dropped.
    return reader.Read(MapleGrove::Core::LoadJsonFile(filepath)) ? level : Level();
}

Object const* Level::ObjectByName(std::string const& name) const
{
    return FindByName(mObjects, name);
}

Path const* Level::PathByName(std::string const& name) const
{
    return FindByName(mPaths, name);
}

TriggerArea const* Level::TriggerByName(std::string const& name) const
{
    return FindByName(mTriggerAreas, name);
}

std::vector<Vector3> Path::CurveToLineSegments(int segmentsPerCurve) const
{
    std::vector<Vector3> samples;
    const size_t count = bezierPoints.size();
    if (segmentsPerCurve <= 0 || count < 2)
    {
        return samples;
    }
    // Sampling has both ends of a curve included, so n segments need n + 1 samples; for example, 3
    // points and n = 4 give 3 curves of 5 samples, which is 15 in all, matching the reserve
    // exactly.
    const size_t perCurve = static_cast<size_t>(segmentsPerCurve) + 1;
    samples.reserve(count * perCurve);
    const auto sampleCurve = [&](BezierPoint const& from, BezierPoint const& to)
    {
        for (size_t step = 0; step < perCurve; ++step)
        {
            // With n = 4 the parameters are 0, 0.25, 0.5, 0.75 and 1.
            samples.push_back(BezierAt(from, to, static_cast<float>(step) / static_cast<float>(segmentsPerCurve)));
        }
    };
    // Closed: the curve back from the last point comes first.
    sampleCurve(bezierPoints[count - 1], bezierPoints[0]);
    // The remaining count - 1 curves then follow in point order.
    for (size_t index = 0; index + 1 < count; ++index)
    {
        sampleCurve(bezierPoints[index], bezierPoints[index + 1]);
    }
    return samples;
}

BoundingVolume TriggerArea::ToBoundingVolume() const
{
    // Only the type, sizes and position are used; the transform is ignored.
    BoundingVolume volume = type == kSphere ? BoundingVolume(sizes[0]) : BoundingVolume(sizes[0], sizes[1], sizes[2]);
    volume.SetCenter(position);
    return volume;
}

Vector3 LoadVector3(DynamicStructure const& data, bool asStructure)
{
    Vector3 vector;
    // ReadVector3 leaves the vector untouched on failure, so the default-constructed value is
    // returned after the report.
    ReadVector3(data, asStructure, vector);
    return vector;
}

Matrix4 LoadMatrix4(DynamicStructure const& data)
{
    Matrix4 matrix;
    // On failure the matrix keeps its default-constructed value, after the report.
    ReadMatrix4(data, matrix);
    return matrix;
}
} // namespace ArenaForm::GameImporter
