// The segment and object definition lists of the track.

#include "entities/racetrack_entity.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"

#include <limits>

using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector3;

namespace
{
// Every "file", "collision_mesh" and "material" path in the lists is relative to one of these
// folders.
constexpr char kSegmentFolder[] = "data/track_segments/";
constexpr char kObjectFolder[] = "data/track_objects/";
constexpr char kMaterialFolder[] = "data/materials/";

bool IsNumber(DynamicStructure const& value)
{
    // Both kinds are read back through AsFloat.
    return value.IsInteger() || value.IsFloat();
}

// An array of three numbers; anything else gives false.
bool ReadVector(DynamicStructure const& value, Vector3& vector)
{
    // For example, [1, 2.5, 0] gives (1, 2.5, 0), but [1, 2] or [1, "a", 0] give false and leave
    // the vector untouched.
    if (!value.IsArray() || value.ArraySize() != 3 || !IsNumber(value[0]) || !IsNumber(value[1]) || !IsNumber(value[2]))
    {
        return false;
    }
    vector = Vector3(value[0].AsFloat(), value[1].AsFloat(), value[2].AsFloat());
    return true;
}

// A missing member gives the default; one of another kind than text gives false.
bool ReadText(DynamicStructure const& entry, char const* name, std::string& text)
{
    DynamicStructure const& member = entry[name];
    if (member.IsNil())
    {
        // A missing member leaves the text as it was, so the field keeps its default.
        return true;
    }
    if (!member.IsString())
    {
        return false;
    }
    text = member.AsString();
    return true;
}

bool ReadTags(DynamicStructure const& value, std::vector<std::string>& tags)
{
    if (!value.IsArray())
    {
        // A missing tags list, or one that is not an array, counts as no tags.
        return true;
    }
    for (DynamicStructure const& tag : value.AsArray())
    {
        // Nested values and nil are refused; any other element is read as text.
        if (tag.IsArray() || tag.IsStructure() || tag.IsNil())
        {
            return false;
        }
        // Tags are appended, so on a failure the ones already read stay in the vector.
        tags.push_back(tag.AsString());
    }
    return true;
}

// One report for the first problem of an entry: the message, then which entry of which list.
class EntryRefusal
{
public:
    // The kind is kept only as a pointer, and every caller passes a string literal.
    EntryRefusal(char const* kind, std::size_t position, std::string const& listPath)
        : mKind(kind), mPosition(position), mListPath(listPath)
    {
    }
    // Until ReadEntryFile calls this, reports show an empty name.
    void SetName(std::string const& name) { mName = name; }

    // Always returns false, so callers can write "return refusal.Refuse(...)". The report reads
    // like: message [object 2 "data/track_objects/x" in the file: "list path"].
    bool Refuse(std::string const& message) const
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "%s [%s %zu \"%s\" in the file: \"%s\"]",
                                              message.c_str(), mKind, mPosition, mName.c_str(), mListPath.c_str());
        return false;
    }

private:
    char const* mKind;
    std::size_t mPosition;
    std::string mListPath;
    std::string mName;
};

// "penalty" and "throttle_cut": an integer of 0..10000, 0 when missing.
bool ReadLimit(DynamicStructure const& entry, char const* name, MapleGrove::uint32& limit, EntryRefusal const& refusal)
{
    DynamicStructure const& member = entry[name];
    if (member.IsNil())
    {
        limit = 0;
        return true;
    }
    // This prefix starts every report about the limit.
    const std::string context = std::string(name) + " out-of-range";
    if (!member.IsInteger())
    {
        return refusal.Refuse(context + " (Expected an integer.");
    }
    const long long value = member.AsInteger();
    if (value < 0)
    {
        return refusal.Refuse(context + " (Expected _value(" + std::to_string(value) +
                              ") to be greater than 0 for unsigned ranges.");
    }
    if (value > RacetrackEntity::kMaximumPenalty)
    {
        return refusal.Refuse(context + " (Expected: 0 <= _value(" + std::to_string(value) +
                              ")_ <= " + std::to_string(RacetrackEntity::kMaximumPenalty));
    }
    // For example, a value of 250 is stored as 250; -1 and anything above kMaximumPenalty are
    // reported instead.
    limit = static_cast<MapleGrove::uint32>(value);
    return true;
}

bool ReadAttachmentPoints(DynamicStructure const& entry, std::vector<RacetrackEntity::AttachmentPoint>& points,
                          EntryRefusal const& refusal)
{
    DynamicStructure const& list = entry["attachment_points"];
    // Two forms are accepted: an array of points, each with "left" and "right", or the four
    // start/final keys, which give exactly two points.
    if (list.IsArray())
    {
        for (DynamicStructure const& element : list.AsArray())
        {
            RacetrackEntity::AttachmentPoint point;
            // The first bad point fails the whole segment; points read before it stay in the
            // vector.
            if (!ReadVector(element["left"], point.left) || !ReadVector(element["right"], point.right))
            {
                return refusal.Refuse("Expected every attachment point to hold \"left\" and \"right\" as arrays of "
                                      "three numbers.");
            }
            points.push_back(point);
        }
        // A segment needs at least a start and an end to attach its neighbours to.
        if (points.size() < 2)
        {
            return refusal.Refuse("Did not contain at least 2 attachment points.");
        }
        return true;
    }
    RacetrackEntity::AttachmentPoint start;
    RacetrackEntity::AttachmentPoint final;
    // If any one of the four keys is missing or malformed, the segment fails with the same message
    // as a short array.
    if (!ReadVector(entry["start_left"], start.left) || !ReadVector(entry["start_right"], start.right) ||
        !ReadVector(entry["final_left"], final.left) || !ReadVector(entry["final_right"], final.right))
    {
        return refusal.Refuse("Did not contain at least 2 attachment points.");
    }
    // Replaces whatever the vector held with exactly the start and the final point.
    points = {start, final};
    return true;
}

// Every entry is a structure with a "file", which then names the entry in any report about it.
bool ReadEntryFile(DynamicStructure const& entry, char const* kind, char const* folder, std::string& file,
                   EntryRefusal& refusal)
{
    if (!entry.IsStructure())
    {
        // No name has been set yet, so this report and the next name no file.
        return refusal.Refuse(std::string("Expected every track ") + kind + " to be a structure.");
    }
    if (!entry["file"].IsString())
    {
        return refusal.Refuse("Expected \"file\" to be a string.");
    }
    // For example, a segment file "ramp.msh" becomes "data/track_segments/ramp.msh".
    file = folder + entry["file"].AsString();
    refusal.SetName(file);
    return true;
}

bool ReadSegment(DynamicStructure const& entry, RacetrackEntity::TrackSegmentDefinition& segment, EntryRefusal& refusal)
{
    if (!ReadEntryFile(entry, "segment", kSegmentFolder, segment.file, refusal))
    {
        return false;
    }
    // Optional; a value that is not text is ignored and the default is kept.
    DynamicStructure const& collision = entry["collision_mesh"];
    if (collision.IsString())
    {
        segment.collision_mesh = kSegmentFolder + collision.AsString();
    }
    if (!ReadText(entry, "material", segment.material))
    {
        return refusal.Refuse("Expected \"material\" to be a string.");
    }
    // An empty or missing material stays empty and gets no folder prefix.
    if (!segment.material.empty())
    {
        segment.material = kMaterialFolder + segment.material;
    }
    DynamicStructure const& canFlip = entry["can_flip"];
    if (!canFlip.IsNil() && !canFlip.IsBoolean())
    {
        return refusal.Refuse("Expected \"can_flip\" to be true or false.");
    }
    // A missing can_flip means true.
    segment.can_flip = canFlip.IsNil() || canFlip.AsBoolean();
    if (!ReadTags(entry["tags"], segment.tags))
    {
        return refusal.Refuse("Expected every tag to be text.");
    }
    // The attachment points are read last, so all earlier fields are already filled in when they
    // fail.
    return ReadAttachmentPoints(entry, segment.attachment_points, refusal);
}

// Whether the obstacle's class can be built from the physics block: triggers need a trigger shape, some
// obstacles a body.
bool CheckPhysicsNeed(RacetrackEntity::TrackObjectDefinition const& object, EntryRefusal const& refusal)
{
    // Only the first collider's shape decides the check.
    const ColliderShape shape = object.physics.colliders[0].shape;
    switch (RacetrackEntity::GetPhysicsNeed(object.type))
    {
    case RacetrackEntity::PhysicsNeed::kTrigger:
        // Triggers accept boxes, cylinders, cones and meshes, but not spheres.
        if (shape != kColliderBox && shape != kColliderCylinder && shape != kColliderCone && shape != kColliderMesh)
        {
            return refusal.Refuse("Not yet implemented.");
        }
        return true;
    case RacetrackEntity::PhysicsNeed::kBody:
        // Bodies accept the trigger shapes plus spheres.
        if (shape != kColliderBox && shape != kColliderSphere && shape != kColliderCylinder && shape != kColliderCone &&
            shape != kColliderMesh)
        {
            return refusal.Refuse("Expected an object of type \"" + object.type + "\" to have a body.");
        }
        return true;
    case RacetrackEntity::PhysicsNeed::kAnything:
        return true;
    }
    // Reached only for a value outside the three enumerators, which is accepted.
    return true;
}

bool ReadObject(DynamicStructure const& entry, RacetrackEntity::TrackObjectDefinition& object,
                std::string const& listPath, EntryRefusal& refusal)
{
    // The file is read first, so every later report names the entry.
    if (!ReadEntryFile(entry, "object", kObjectFolder, object.file, refusal))
    {
        return false;
    }
    if (!ReadText(entry, "type", object.type) || !ReadText(entry, "contact_event", object.contact_event))
    {
        return refusal.Refuse("Expected \"type\" and \"contact_event\" to be strings.");
    }
    if (!ReadLimit(entry, "penalty", object.penalty, refusal) ||
        !ReadLimit(entry, "throttle_cut", object.throttle_cut, refusal))
    {
        // ReadLimit has already reported the problem, so nothing more is reported here.
        return false;
    }
    DynamicStructure const& offset = entry["offset_com"];
    // Optional; only an array is checked, and it must hold three numbers.
    if (offset.IsArray() && !ReadVector(offset, object.offset_com))
    {
        return refusal.Refuse("Expected \"offset_com\" to be an array of three numbers.");
    }
    std::string problem;
    // The loader's own problem text is appended to the report.
    if (!LoadPhysicsDefinition(object.physics, entry["physics"], problem))
    {
        return refusal.Refuse("Expected to load physics definition for object \"" + object.file + "\" in the file: \"" +
                              listPath + "\". " + problem);
    }
    // Runs last because it reads the colliders that the physics block has just filled in.
    return CheckPhysicsNeed(object, refusal);
}
// The file as data with an array (perhaps empty) under the key, or a report and false.
bool LoadList(std::string const& path, char const* key, char const* what, DynamicStructure& data)
{
    using MapleGrove::Core::Error::TriggerError;
    data = MapleGrove::Core::LoadJsonFile(path);
    // A nil result means the file could not be loaded or parsed.
    if (data.IsNil())
    {
        TriggerError(__FILE__, __LINE__, "Failed to load %s from file: \"%s\".", what, path.c_str());
        return false;
    }
    // Besides a real array, a member that IsEmptyListMember accepts also passes.
    if (!data[key].IsArray() && !IsEmptyListMember(data, key))
    {
        TriggerError(__FILE__, __LINE__, "Expected to find an array named \"%s\" in the file: \"%s\"", key,
                     path.c_str());
        return false;
    }
    return true;
}
} // namespace

RacetrackEntity::PhysicsNeed RacetrackEntity::GetPhysicsNeed(std::string const& type)
{
    // Type names not in either list need no particular physics and are not checked.
    for (char const* trigger : {"oil_spill", "spike_strip", "timed_spike_strip", "proximity_mine"})
    {
        if (type == trigger)
        {
            return PhysicsNeed::kTrigger;
        }
    }
    for (char const* bodied : {"exploding_barrel", "stick_of_tnt", "nuclear_bomb", "plank_barrier_single",
                               "plank_barrier_double", "blocker"})
    {
        if (type == bodied)
        {
            return PhysicsNeed::kBody;
        }
    }
    return PhysicsNeed::kAnything;
}

// Uses the default list paths.
RacetrackEntity::RacetrackEntity() : RacetrackEntity(kSegmentListPath, kObjectListPath) {}

RacetrackEntity::RacetrackEntity(std::string const& segmentListPath, std::string const& objectListPath)
    : PhysicalEntity("RacetrackEntity")
{
    // Segments load before objects; a failure in either is only reported, and the constructor
    // still completes.
    LoadSegmentDefinitionsFromFile(segmentListPath);
    LoadObjectDefinitionsFromFile(objectListPath);
}

RacetrackEntity::~RacetrackEntity()
{
    // The track is cleared before its collision is released.
    ClearTrack();
    ReleaseTrackCollision();
}

bool RacetrackEntity::LoadSegmentDefinitionsFromFile(std::string const& path)
{
    DynamicStructure data;
    if (!LoadList(path, "track_segments", "segments", data))
    {
        return false;
    }
    DynamicStructure const& list = data["track_segments"];
    // Track files take their segment numbers modulo the list's size.
    if (list.ArraySize() == 0)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Expected at least one track segment in the file: \"%s\".", path.c_str());
        return false;
    }
    MapleGrove::Core::Debug::Log("Loading Track Segments from: \"%s\"\n", path.c_str());
    // Entries are collected in a local vector, so any refused entry leaves the current definitions
    // unchanged.
    std::vector<TrackSegmentDefinition> segments;
    for (DynamicStructure const& entry : list.AsArray())
    {
        // The position counts entries within this file, starting at 0.
        EntryRefusal refusal("segment", segments.size(), path);
        TrackSegmentDefinition segment;
        if (!ReadSegment(entry, segment, refusal))
        {
            return false;
        }
        MapleGrove::Core::Debug::Log("\tadding segment: \"%s\"\n", segment.file.c_str());
        segments.push_back(std::move(segment));
    }
    // A successful load replaces all segment definitions, whereas object loads append.
    mSegmentDefinitions = std::move(segments);
    return true;
}

bool RacetrackEntity::LoadObjectDefinitionsFromFile(std::string const& path)
{
    DynamicStructure data;
    if (!LoadList(path, "track_objects", "track objects", data))
    {
        return false;
    }
    DynamicStructure const& list = data["track_objects"];
    MapleGrove::Core::Debug::Log("Loading Track Objects from: \"%s\"\n", path.c_str());
    std::vector<TrackObjectDefinition> objects;
    for (DynamicStructure const& entry : list.AsArray())
    {
        TrackObjectDefinition object;
        // Indices continue from earlier loads; with 5 definitions already held, this file's third
        // entry gets index 7.
        object.index = mObjectDefinitions.size() + objects.size();
        EntryRefusal refusal("object", objects.size(), path);
        if (!ReadObject(entry, object, path, refusal))
        {
            return false;
        }
        MapleGrove::Core::Debug::Log("\tadding object: \"%s\"\n", object.file.c_str());
        objects.push_back(std::move(object));
    }
    // Appended, so definitions from earlier loads keep their indices.
    mObjectDefinitions.insert(mObjectDefinitions.end(), objects.begin(), objects.end());
    return true;
}

std::size_t RacetrackEntity::DefinitionIndexFromFilename(std::string const& name) const
{
    for (std::size_t index = 0; index < mObjectDefinitions.size(); ++index)
    {
        // A substring match, and the first matching definition wins, so a short name can match a
        // file that was not meant; kNoDefinition is returned when nothing matches.
        if (mObjectDefinitions[index].file.find(name) != std::string::npos)
        {
            return index;
        }
    }
    return kNoDefinition;
}
