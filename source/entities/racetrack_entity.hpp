#pragma once
// The track of a race. It holds what the track's numbers stand for: the segment definitions (road pieces, by
// number in a track file) and the object definitions (obstacles and props), read once from two JSON lists when
// the track is constructed and kept for its whole life. From a track file it builds the race's track: every
// segment drawn with a graphic of its own, all segment collision merged into one static body, and every object
// built by the object factory from its definition's type; then it answers where the car starts and whether the
// car crossed the finish line, and puts its objects back at every restart.
//
// The track owns its objects and the entity manager borrows them. They and the track's body leave the physics
// world when the track leaves its entity manager, so a race that clears its entities before it destroys its world
// releases everything in order.
//
// The lists are content that others can edit, so everything the obstacles would trip over later is refused when
// a list loads, with a message naming the list and the entry: a broken list, two colliders, a collider without a
// "size", a segment with one attachment point, a penalty or throttle cut outside 0..10000, a trigger obstacle
// whose shape makes no trigger, an obstacle that needs a body defined without one, and an empty segment list
// (track files index it modulo its size). A refused list leaves the definitions as they were.

#include "entities/physics_definition.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_object.hpp"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class BaseTrackObjectEntity;
struct TrackFile;

namespace Core
{
class MeshCollider;
} // namespace Core

namespace OrchidForge
{
class Graphic;
} // namespace OrchidForge

namespace Physics
{
class PhysicalWorldInterface;
} // namespace Physics

class RacetrackEntity : public Physics::PhysicalEntity
{
public:
    static constexpr char const* kSegmentListPath = "data/track_segments/track_segments_list.json";
    static constexpr char const* kObjectListPath = "data/track_objects/track_objects_list.json";
    static constexpr MapleGrove::uint32 kMaximumPenalty = 10000;
    // What DefinitionIndexFromFilename gives when no definition matches.
    static constexpr std::size_t kNoDefinition = std::numeric_limits<std::size_t>::max();
    // Built as three single tires ("tire_stack_single.msh") stacked along the record's up axis.
    static constexpr char const* kTireStackTriple = "tire_stack_triple";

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
        // "data/materials/" and the entry's "material"; empty without one (the engine's plain material).
        std::string material;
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

    // One placed segment of the loaded track.
    struct TrackSegment
    {
        std::shared_ptr<OrchidForge::Graphic> graphic;
        TrackSegmentDefinition definition;
        MapleGrove::uint8 flag = 0;
    };

    // Clears the track, then reads the file and builds it in the world. The track must be in an entity manager.
    // A file that cannot be used (see TrackFile, and a triple tire stack without a single-tire definition) is
    // logged with its name and the reason and gives false, with nothing built.
    bool LoadTrackFromFile(std::string const& path, Physics::PhysicalWorldInterface& world);
    // 4 m ahead of the start tile's origin along its forward axis, with the tile's orientation.
    MapleGrove::Math::Matrix4 GetStartingTransform() const;
    // True when the car went from before the finish line to on or past it in this step, within 4.25 m of the
    // line's centre, at most 10 m from it over the ground and not below it. The line lies 5 m ahead of the final
    // tile's origin and half a metre down.
    bool DidCrossFinish(MapleGrove::Math::Vector3 const& previousPosition,
                        MapleGrove::Math::Vector3 const& currentPosition) const;
    // Takes the objects out of the entity manager and releases them and the segments; the body, the start and
    // finish and the definitions stay.
    void ClearTrack();
    // Removes the cannon balls and rockets and puts every object back at its start.
    void ResetTrack();
    // Leaving the race releases the objects and the body while the race's world still exists.
    void OnRemove() override;

    std::vector<TrackSegment> const& GetTrackSegments() const { return mTrackSegments; }
    std::vector<std::shared_ptr<BaseTrackObjectEntity>> const& GetTrackObjects() const { return mTrackObjects; }
    Physics::PhysicalObject const* GetTrackCollision() const { return mTrackCollision.get(); }

private:
    bool CanBuildObjects(TrackFile const& track, std::string& reason) const;
    void LoadSegmentsIntoTrack(TrackFile const& track, Core::MeshCollider& collider);
    void LoadObjectsIntoTrack(TrackFile const& track, Physics::PhysicalWorldInterface& world);
    void AddTrackObjectToRacetrack(Physics::PhysicalWorldInterface& world,
                                   std::shared_ptr<BaseTrackObjectEntity>& object,
                                   MapleGrove::Math::Matrix4 const& transform, TrackObjectDefinition const& definition);
    void ReleaseTrackCollision();

    std::unique_ptr<Physics::PhysicalObject> mTrackCollision;
    // The world the body is in.
    Physics::PhysicalWorldInterface* mWorld = nullptr;
    MapleGrove::Math::Matrix4 mStartTransform;
    MapleGrove::Math::Matrix4 mFinishTransform;
    std::vector<TrackSegment> mTrackSegments;
    std::vector<std::shared_ptr<BaseTrackObjectEntity>> mTrackObjects;
    std::vector<TrackSegmentDefinition> mSegmentDefinitions;
    std::vector<TrackObjectDefinition> mObjectDefinitions;
};
