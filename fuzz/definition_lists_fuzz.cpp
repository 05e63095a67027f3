// The track's segment and object definition lists as the track reads them at construction: a list either loads
// whole, without a single report, into definitions the obstacles can be built from, or it is refused with a
// report and the definitions stay as they were. Never a crash, whatever the bytes.
#include "fuzz_support.hpp"

#include "entities/racetrack_entity.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
class ReportCounter : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    ReportCounter() { MapleGrove::Core::Error::AddErrorHandler(this); }
    ~ReportCounter() override { MapleGrove::Core::Error::RemoveErrorHandler(this); }
    void OnErrorFired(const std::string&) override { ++count; }

    int count = 0;
};

void Require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

bool HasTrigger(ColliderShape shape)
{
    return shape == kColliderBox || shape == kColliderCylinder || shape == kColliderCone || shape == kColliderMesh;
}

void CheckObjects(RacetrackEntity const& track)
{
    std::size_t index = 0;
    for (RacetrackEntity::TrackObjectDefinition const& object : track.GetObjectDefinitions())
    {
        Require(object.index == index++);
        Require(object.penalty <= RacetrackEntity::kMaximumPenalty);
        Require(object.throttle_cut <= RacetrackEntity::kMaximumPenalty);
        Require(object.physics.colliders[1].shape == kColliderNone &&
                object.physics.colliders[2].shape == kColliderNone);
        const ColliderShape shape = object.physics.colliders[0].shape;
        switch (RacetrackEntity::GetPhysicsNeed(object.type))
        {
        case RacetrackEntity::PhysicsNeed::kTrigger:
            Require(HasTrigger(shape));
            break;
        case RacetrackEntity::PhysicsNeed::kBody:
            Require(HasTrigger(shape) || shape == kColliderSphere);
            break;
        case RacetrackEntity::PhysicsNeed::kAnything:
            break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteFile("list.json", data, size);
    ReportCounter reports;
    RacetrackEntity track(path, path);

    const std::size_t segments = track.GetSegmentDefinitions().size();
    const std::size_t objects = track.GetObjectDefinitions().size();
    for (RacetrackEntity::TrackSegmentDefinition const& segment : track.GetSegmentDefinitions())
    {
        Require(segment.attachment_points.size() >= 2);
    }
    CheckObjects(track);

    // A second load appends the same objects again or refuses them, and a refusal reports and changes nothing.
    const int before = reports.count;
    const bool loaded = track.LoadObjectDefinitionsFromFile(path);
    Require(loaded == (reports.count == before));
    Require(track.GetObjectDefinitions().size() == (loaded ? 2 * objects : objects));
    CheckObjects(track);

    const int beforeSegments = reports.count;
    const bool segmentsLoaded = track.LoadSegmentDefinitionsFromFile(path);
    Require(segmentsLoaded == (reports.count == beforeSegments));
    Require(segmentsLoaded == (segments > 0));
    track.DefinitionIndexFromFilename("tire_stack_single.msh");
    return 0;
}
