#pragma once
// The track of a race, and what a track file's numbers stand for: the segment definitions (road pieces, by number
// in a track file) and the object definitions (obstacles and props), read once from two JSON lists when the track
// is constructed and kept for its whole life.
//
// The lists are content that others can edit, so everything the obstacles would trip over later is refused when
// a list loads, with a message naming the list and the entry: a broken list, two colliders, a collider without a
// "size", a segment with one attachment point, a penalty or throttle cut outside 0..10000, a trigger obstacle
// whose shape makes no trigger, an obstacle that needs a body defined without one, and an empty segment list
// (track files index it modulo its size). A refused list leaves the definitions as they were.

#include "entities/physics_definition.hpp"

#include "maple_grove/math/mg_vector.hpp"
#include "physics/physical_entity.hpp"

#include <cstddef>
#include <string>
#include <vector>

class RacetrackEntity : public Physics::PhysicalEntity
{
public:
    static constexpr char const* kSegmentListPath = "data/track_segments/track_segments_list.json";
    static constexpr char const* kObjectListPath = "data/track_objects/track_objects_list.json";
    static constexpr MapleGrove::uint32 kMaximumPenalty = 10000;

    // The two edge points of the road where a piece joins its neighbour.
    struct AttachmentPoint
    {
        MapleGrove::Math::Vector3 left;
        MapleGrove::Math::Vector3 right;
    };

    struct TrackSegmentDefinition
    {
        std::vector<std::string> tags;
        // "data/track_segments/" and the entry's "file".
        std::string file;
        // "data/track_segments/" and the entry's "collision_mesh"; empty without one (the render mesh collides).
        std::string collision_mesh;
        // At least two.
        std::vector<AttachmentPoint> attachment_points;
        bool can_flip = true;
    };

    struct TrackObjectDefinition
    {
        PhysicsDefinition physics;
        // The obstacle class the track builds; empty or unknown is a plain physical object.
        std::string type;
        // "data/track_objects/" and the entry's "file".
        std::string file;
        std::string contact_event;
        MapleGrove::Math::Vector3 offset_com;
        // The definition's own place in the list.
        MapleGrove::uint64 index = 0;
        MapleGrove::uint32 penalty = 0;
        // Milliseconds.
        MapleGrove::uint32 throttle_cut = 0;
    };

    // What an obstacle type needs of its physics block.
    enum class PhysicsNeed
    {
        kAnything,
        kBody,
        kTrigger,
    };
    static PhysicsNeed GetPhysicsNeed(std::string const& type);

    // Loads the two lists of the data folder.
    RacetrackEntity();
    // Loads the two lists given, segments first.
    RacetrackEntity(std::string const& segmentListPath, std::string const& objectListPath);
    ~RacetrackEntity() override;

    // Each replaces (segments) or extends (objects) its list and gives true, or reports why the file is refused
    // and gives false with the list unchanged.
    bool LoadSegmentDefinitionsFromFile(std::string const& path);
    bool LoadObjectDefinitionsFromFile(std::string const& path);

    // The first object definition whose file contains the name (the empty name matches the first one); all bits
    // set when none does.
    std::size_t DefinitionIndexFromFilename(std::string const& name) const;

    std::vector<TrackSegmentDefinition> const& GetSegmentDefinitions() const { return mSegmentDefinitions; }
    std::vector<TrackObjectDefinition> const& GetObjectDefinitions() const { return mObjectDefinitions; }

private:
    std::vector<TrackSegmentDefinition> mSegmentDefinitions;
    std::vector<TrackObjectDefinition> mObjectDefinitions;
};
