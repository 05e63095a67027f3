/*
 * Breaks a track barrier into flying debris once it moves faster than kBreakingSpeed or touches
 * anything other than the track. GetPieces keeps one static list of pieces per kind, placed in the
 * barrier's own frame. BreakApart copies each piece, moves it into the world by the barrier's
 * transform, spawns a FlyingDebrisEntity with an outward throw and a random spin, and then
 * withdraws the barrier and marks it broken. OnReset clears that mark and restores the barrier, so
 * it can break again.
 */
#include "entities/plank_barrier_entity.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/math/mg_random.hpp"
#include "physics/physical_object.hpp"

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kTolerance = 0.00001f;
constexpr float kThrowSpeed = 4.0f;
constexpr float kThrowLift = 2.0f;
constexpr float kSpin = 15.0f;

// Each piece is its mesh, a pure translation to its place in the barrier's frame, its offset and
// its size, with the last field fixed at 1.
DebrisInformation Piece(char const* mesh, Vector3 const& position, Vector3 const& offset, Vector3 const& size)
{
    return DebrisInformation{mesh, CreateTranslation(position), offset, size, 1.0f};
}

// Both footings of either kind share this offset.
const Vector3 kFootingOffset(0, 0.295605f, 0);
} // namespace

std::vector<DebrisInformation> const& PlankBarrierEntity::GetPieces(PlankBarrierType kind)
{
    // Function-local statics are built on the first call and kept for the program's life, so the
    // returned reference stays valid.
    static const std::vector<DebrisInformation> kSingle = {
        Piece("data/meshes/debris/plank_wide.msh", Vector3(0, 0.780742f, -0.125f), Vector3(),
              Vector3(2.0f, 0.23f, 0.11f)),
        Piece("data/meshes/debris/plank_footing.msh", Vector3(0.710622f, 0, 0), kFootingOffset,
              Vector3(0.09f, 1.0f, 0.8f)),
        Piece("data/meshes/debris/plank_footing.msh", Vector3(-0.710622f, 0, 0), kFootingOffset,
              Vector3(0.09f, 1.0f, 0.8f)),
    };
    static const std::vector<DebrisInformation> kDouble = {
        Piece("data/meshes/debris/plank.msh", Vector3(0, 0.780742f, -0.125f), Vector3(), Vector3(2.0f, 0.23f, 0.15f)),
        Piece("data/meshes/debris/plank.msh", Vector3(0, 0.422556f, -0.125f), Vector3(), Vector3(2.0f, 0.23f, 0.15f)),
        Piece("data/meshes/debris/plank_footing.msh", Vector3(0.710622f, 0, 0), kFootingOffset,
              Vector3(0.15f, 1.0f, 0.8f)),
        Piece("data/meshes/debris/plank_footing.msh", Vector3(-0.710622f, 0, 0), kFootingOffset,
              Vector3(0.15f, 1.0f, 0.8f)),
    };
    // Any kind other than kPlankBarrierDouble gets the single-plank set.
    return kind == kPlankBarrierDouble ? kDouble : kSingle;
}

PlankBarrierEntity::PlankBarrierEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset,
                                       PlankBarrierType kind)
    : PhysicalTrackObjectEntity("PlankBarrierEntity", transform, centerOfMassOffset), mKind(kind)
{
}

void PlankBarrierEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    // A barrier pushed faster than 0.5 breaks even if no contact is reported.
    if (GetVelocity().Magnitude() > kBreakingSpeed)
    {
        BreakApart();
    }
}

void PlankBarrierEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    PhysicalTrackObjectEntity::OnCollide(other);
    // Resting on the track never breaks it; contact with any other entity does.
    if (!other.IsEntityOfType("RacetrackEntity"))
    {
        BreakApart();
    }
}

void PlankBarrierEntity::BreakApart()
{
    ArenaForm::Game::EntityManager* manager = GetEntityManager();
    // mBroken makes repeated calls do nothing, for example when speed and contact both trigger.
    // Without a world or a manager nothing can be spawned, and the barrier stays whole and
    // unflagged.
    if (mBroken || mWorld == nullptr || manager == nullptr)
    {
        return;
    }
    // The loop works on copies, so the shared static list keeps its local transforms.
    for (DebrisInformation piece : GetPieces(mKind))
    {
        // The local position as a world direction: the pieces fly the same way however the barrier is turned.
        const Vector3 local = piece.transform.GetPosition();
        const float length = local.Magnitude();
        // A piece at the barrier's origin gets no outward push. The footing at (0.710622, 0, 0)
        // goes straight along +x. The wide plank at (0, 0.780742, -0.125) has length about 0.7907
        // and direction about (0, 0.987, -0.158).
        const Vector3 outward = length > kTolerance ? local / length : Vector3();
        // The local placement comes first and the barrier's object-to-world transform second, so
        // the piece starts where it sat on the barrier.
        piece.transform = piece.transform * GetObjectToWorldTransform();
        auto* debris = new FlyingDebrisEntity(*mWorld, piece);
        manager->AddEntity(debris);
        // For the wide plank this gives about (0, 0.987 x 4 + 2, -0.158 x 4) = (0, 5.95, -0.63).
        debris->SetLinearVelocity(outward * kThrowSpeed + Vector3(0, kThrowLift, 0));
        const float x = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
        const float y = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
        const float z = MapleGrove::Math::RandomFloat(-1.0f, 1.0f);
        debris->SetAngularVelocity(Vector3(x, y, z) * kSpin);
    }
    // The barrier is withdrawn only after every piece is out, and is then flagged so that later
    // calls return early.
    Withdraw();
    mBroken = true;
}

void PlankBarrierEntity::OnReset()
{
    PhysicalTrackObjectEntity::OnReset();
    mBroken = false;
    Restore();
}
