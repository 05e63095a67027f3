// Track building: reading a track file, its segments drawn and merged into one static body, its objects built by
// the factory, the start and the finish line, and the reset and release of what was built.

#include "entities/racetrack_entity.hpp"

#include "entities/track_file.hpp"
#include "entities/track_object_entity.hpp"
#include "entities/track_object_factory.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "core/collision.hpp"
#include "core/mesh_collider.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "ofe/ofe_material.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_world.hpp"

#include <map>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// AddTrackObjectToRacetrack joins this prefix with only the file name of a definition, so any
// subfolder in the definition's path is dropped.
constexpr char kTrackObjectFolder[] = "data/track_objects/";
// DefinitionIndexFromFilename looks this name up among the object definitions. CanBuildObjects
// refuses a track that has a triple stack when no definition's file contains it.
constexpr char kSingleTire[] = "tire_stack_single.msh";
// Set on the one static body that merges the collision of every segment.
constexpr float kTrackFriction = 0.2f;
// The finish line lies 5 m ahead of the final tile's origin and half a metre down; it is 8.5 m wide.
constexpr float kFinishHalfWidth = 4.25f;
// The radius over the ground (x and z only) around the line's centre. It is compared squared: 10 m
// gives 100, so a car exactly 10 m away is out.
constexpr float kFinishReach = 10.0f;

// Returns false so callers can write "return RefuseTrack(...)". By then ClearTrack has run, so a
// refused file leaves no segments or objects, though a body from an earlier load stays in its
// world.
bool RefuseTrack(std::string const& path, std::string const& reason)
{
    MapleGrove::Core::Debug::Log("Failed to load the track: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason.c_str());
    return false;
}

// The part of the path after its last "/".
std::string FileName(std::string const& path)
{
    // npos means there is no folder, so the whole path is the name. For example,
    // "data/track_objects/cones/cone.msh" gives "cone.msh", while a path ending in "/" gives an
    // empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

bool RacetrackEntity::LoadTrackFromFile(std::string const& path, Physics::PhysicalWorldInterface& world)
{
    // Runs before every check, so even a failed load ends with no objects or segments. The objects
    // leave the manager here, if there is one.
    ClearTrack();
    // AddTrackObjectToRacetrack dereferences GetEntityManager() without checking it, so a missing
    // manager must be refused before anything is built.
    if (GetEntityManager() == nullptr)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "Error: Racetrack must be added to EntityManager before LoadTrack is called.");
        return false;
    }
    TrackFile track;
    std::string reason;
    // The reader gets both definition counts along with the file, and on failure the reason it
    // fills in is what gets logged.
    if (!LoadTrackFile(path, mSegmentDefinitions.size(), mObjectDefinitions.size(), track, reason))
    {
        return RefuseTrack(path, reason);
    }
    // Checked before any segment is built, so a refused triple stack leaves nothing half built.
    // LoadObjectsIntoTrack relies on this check when it indexes the single-tire definition
    // unchecked.
    if (!CanBuildObjects(track, reason))
    {
        return RefuseTrack(path, reason);
    }

    // Every segment's collision mesh is appended into this one collider, which then becomes a
    // single static body.
    Core::MeshCollider collider;
    LoadSegmentsIntoTrack(track, collider);
    // Takes the previous body out of the world it was added to before the pointer is replaced and
    // that body destroyed.
    ReleaseTrackCollision();
    mTrackCollision = std::make_unique<Physics::StaticMesh>(collider);
    mTrackCollision->SetFriction(kTrackFriction);
    // Links the body back to this entity, the track.
    mTrackCollision->SetPhysicalEntity(this);
    SetCollidable(true);
    world.AddPhysicalObject(*mTrackCollision);
    // Remembered so ReleaseTrackCollision can later remove the body from this same world.
    mWorld = &world;
    // Objects come last, once the segments and the body are in place.
    LoadObjectsIntoTrack(track, world);
    return true;
}

bool RacetrackEntity::CanBuildObjects(TrackFile const& track, std::string& reason) const
{
    for (TrackFile::ObjectRecord const& object : track.objects)
    {
        // The object's definition index is used directly, with no modulo as segments have, so it
        // must already lie within the list.
        if (mObjectDefinitions[object.definition].type == kTireStackTriple &&
            DefinitionIndexFromFilename(kSingleTire) == kNoDefinition)
        {
            reason = std::string("A triple tire stack needs an object definition of \"") + kSingleTire + "\".";
            return false;
        }
    }
    return true;
}

void RacetrackEntity::LoadSegmentsIntoTrack(TrackFile const& track, Core::MeshCollider& collider)
{
    // Most segments share a handful of definitions: each collision mesh and material file is read once per load.
    std::map<std::string, Core::MeshCollider> collisionMeshes;
    std::map<std::string, MapleGrove::uint32> materials;
    mTrackSegments.reserve(track.segments.size());
    for (TrackFile::SegmentRecord const& record : track.segments)
    {
        // The start and final tiles only record their transforms here. They are then built like
        // any other segment.
        if (record.definition == TrackFile::kStartTile)
        {
            mStartTransform = record.transform;
        }
        else if (record.definition == TrackFile::kFinalTile)
        {
            mFinishTransform = record.transform;
        }
        // The modulo keeps every index inside the list, which the loader never lets be empty. For
        // example, with 12 definitions an index of 14 draws definition 2.
        TrackSegmentDefinition const& definition = mSegmentDefinitions[record.definition % mSegmentDefinitions.size()];
        TrackSegment segment;
        segment.definition = definition;
        segment.flag = record.flag;
        // Each segment gets its own graphic, so each can carry its own transform.
        segment.graphic = std::make_shared<OrchidForge::Graphic>();
        segment.graphic->SetMesh(definition.file);
        // Without a material the graphic keeps the engine's plain material.
        if (!definition.material.empty())
        {
            auto material = materials.find(definition.material);
            if (material == materials.end())
            {
                // The first segment that uses a material file creates it, and later segments reuse
                // the stored handle.
                material = materials
                               .emplace(definition.material,
                                        OrchidForge::MaterialManager::CreateMaterialFromFile(definition.material))
                               .first;
            }
            segment.graphic->SetMaterial(material->second);
        }
        segment.graphic->SetObjectToWorldTransform(record.transform);
        mTrackSegments.push_back(std::move(segment));

        // Without a collision mesh the render mesh collides.
        const std::string& meshFile = definition.collision_mesh.empty() ? definition.file : definition.collision_mesh;
        auto cached = collisionMeshes.find(meshFile);
        if (cached == collisionMeshes.end())
        {
            // Each distinct mesh file is read once per load, however many segments use it.
            cached = collisionMeshes.emplace(meshFile, Core::MeshCollider(meshFile)).first;
        }
        // The cached collider is added in world space at this segment's transform.
        collider.AppendCollider(cached->second, record.transform);
    }
}

void RacetrackEntity::LoadObjectsIntoTrack(TrackFile const& track, Physics::PhysicalWorldInterface& world)
{
    // Only a lower bound, since each triple stack adds three objects.
    mTrackObjects.reserve(track.objects.size());
    for (TrackFile::ObjectRecord const& record : track.objects)
    {
        TrackObjectDefinition const& definition = mObjectDefinitions[record.definition];
        if (definition.type != kTireStackTriple)
        {
            // The factory picks the object's class from the definition's type.
            std::shared_ptr<BaseTrackObjectEntity> object = CreateTrackObject(definition, record.transform);
            AddTrackObjectToRacetrack(world, object, record.transform, definition);
            continue;
        }
        // Three single tires stacked along the record's up axis, each a collider's height above the last.
        TrackObjectDefinition const& tire = mObjectDefinitions[DefinitionIndexFromFilename(kSingleTire)];
        // The first collider's height is the step between levels. For example, a height of 0.4
        // places the tires 0, 0.4 and 0.8 m up the record's y axis.
        const float height = tire.physics.colliders[0].size.y;
        for (int level = 0; level < 3; ++level)
        {
            Matrix4 stacked = record.transform;
            stacked.SetPosition(record.transform.GetPosition() + record.transform.GetBasis(1) * (level * height));
            std::shared_ptr<BaseTrackObjectEntity> object =
                std::make_shared<PhysicalTrackObjectEntity>(stacked, tire.offset_com);
            // The single tire's definition supplies the physics, mesh, penalty and contact event,
            // not the triple stack's.
            AddTrackObjectToRacetrack(world, object, stacked, tire);
        }
    }
}

void RacetrackEntity::AddTrackObjectToRacetrack(Physics::PhysicalWorldInterface& world,
                                                std::shared_ptr<BaseTrackObjectEntity>& object,
                                                Matrix4 const& transform, TrackObjectDefinition const& definition)
{
    // Physics is initialised before the object is registered with the manager.
    object->InitializePhysics(world, definition.physics);
    // The manager borrows the object, while mTrackObjects keeps it alive until ClearTrack removes
    // it from the manager.
    GetEntityManager()->AddEntity(*object);
    // Meshes of the object folder's subfolders are drawn from the object folder itself.
    object->GetGraphic().SetMesh(kTrackObjectFolder + FileName(definition.file));
    object->GetGraphic().SetObjectToWorldTransform(transform);
    object->GetPenalty() = Penalty{definition.penalty, definition.throttle_cut, false};
    object->SetContactEvent(definition.contact_event);
    // Kept here so ClearTrack and ResetTrack can reach every object, including each tire of a
    // stack.
    mTrackObjects.push_back(object);
}

Matrix4 RacetrackEntity::GetStartingTransform() const
{
    // The translation is applied in the tile's own frame, so -4 on z lies along its forward axis.
    // A tile at the origin with no rotation gives a start at (0, 0, -4).
    return MapleGrove::Math::CreateTranslation(0.0f, 0.0f, -4.0f) * mStartTransform;
}

bool RacetrackEntity::DidCrossFinish(Vector3 const& previousPosition, Vector3 const& currentPosition) const
{
    const Matrix4 finish = MapleGrove::Math::CreateTranslation(0.0f, -0.5f, -5.0f) * mFinishTransform;
    const Vector3 line = finish.GetPosition();
    // The line's x axis runs across the road, so the distance from the plane through the centre
    // with this normal is the sideways offset.
    const Vector3 across = finish.GetBasis(0);
    // Forward is the line frame's -z, the same direction as the start offset.
    const Vector3 ahead = finish.GetBasis(2) * -1.0f;
    // Refuses a car more than half a metre below the final tile's origin.
    if (currentPosition.y < line.y)
    {
        return false;
    }
    const float dx = currentPosition.x - line.x;
    const float dz = currentPosition.z - line.z;
    // Written as a negation, so a NaN position also fails.
    if (!(dx * dx + dz * dz < kFinishReach * kFinishReach))
    {
        return false;
    }
    if (!(Core::DistanceToPlane(currentPosition, line, across) < kFinishHalfWidth))
    {
        return false;
    }
    // A dot product of exactly 0, a car on the line, counts as past.
    if ((currentPosition - line) * ahead < 0)
    {
        return false;
    }
    // The previous position must be strictly before the line, so the same crossing cannot report
    // twice. On the next step the previous position is already past it.
    return (previousPosition - line) * ahead < 0;
}

void RacetrackEntity::ClearTrack()
{
    ArenaForm::Game::EntityManager* manager = GetEntityManager();
    for (std::shared_ptr<BaseTrackObjectEntity> const& object : mTrackObjects)
    {
        // Without a manager the objects are only released.
        if (manager != nullptr)
        {
            // Removed while the shared_ptr in the list still holds the object. After the clear
            // below, the pointer could be the last one.
            manager->RemoveEntity(object.get());
        }
    }
    // The body, the start and finish, and the definitions stay.
    mTrackSegments.clear();
    mTrackObjects.clear();
}

void RacetrackEntity::ResetTrack()
{
    ArenaForm::Game::EntityManager* manager = GetEntityManager();
    if (manager != nullptr)
    {
        // Projectiles are not in mTrackObjects, so they are found by type name.
        manager->RemoveEntities("CannonBall");
        manager->RemoveEntities("RocketEntity");
    }
    for (std::shared_ptr<BaseTrackObjectEntity> const& object : mTrackObjects)
    {
        // Every object of the track, including stacked tires, goes back to its start.
        object->Reset();
    }
}

void RacetrackEntity::OnRemove()
{
    // Leaving the race takes the obstacles and the track's body out of its world while that world still exists.
    ClearTrack();
    // Runs after ClearTrack and before the base class's removal.
    ReleaseTrackCollision();
    PhysicalEntity::OnRemove();
}

void RacetrackEntity::ReleaseTrackCollision()
{
    // With no world recorded, nothing was added, and the pointer is only released.
    if (mTrackCollision && mWorld != nullptr)
    {
        mWorld->RemovePhysicalObject(mTrackCollision.get());
    }
    mTrackCollision.reset();
    // Cleared so a second call removes nothing.
    mWorld = nullptr;
}
