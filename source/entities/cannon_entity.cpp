/*
 * Each simulation step checks whether the car is ahead of the cannon, within range and close in
 * height, and fires one cannon ball the first time all three hold. OnSimulate finds the car and
 * runs the distance, cone and height tests, then calls FireCannon. FireCannon logs, plays a sound,
 * sets mFired and hands a new ball entity to the entity manager. mFired is the only state that
 * firing and OnReset share, and a reset clears it to re-arm the cannon.
 */
#include "entities/cannon_entity.hpp"

#include "entities/cannon_ball_entity.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racecar_lookup.hpp"
#include "renderer/racecar_audio.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kTolerance = 0.00001f;
constexpr float kMuzzleOffset = 1.0f;
} // namespace

// Worked out at static initialisation because std::cos is not constexpr. A car 30° off the axis
// gives a dot product near 0.87, which is above this value of about 0.82, so the cannon fires.
const float CannonEntity::kFireConeCosine = std::cos(35.0f * static_cast<float>(M_PI) / 180.0f);

CannonEntity::CannonEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : PhysicalTrackObjectEntity("Cannon", transform, centerOfMassOffset)
{
}

RacecarEntity* CannonEntity::GetRacecar() const
{
    return FindRacecar(*this, __FILE__, __LINE__);
}

void CannonEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    RacecarEntity* racecar = GetRacecar();
    if (racecar == nullptr)
    {
        return;
    }
    const Matrix4& transform = GetObjectToWorldTransform();
    const Vector3 cannon = transform.GetPosition();
    // Used as stored: a scaled cannon widens its cone.
    const Vector3 forward = transform.GetBasis(2);
    const Vector3 car = racecar->GetObjectToWorldTransform().GetPosition();
    const Vector3 toCar = car - cannon;
    const float distance = toCar.Magnitude();
    // When the car is within 0.00001 of the cannon, the raw offset is kept so there is no division
    // by a near-zero length. Its dot product with forward is then close to 0, so the cone test
    // fails.
    const Vector3 direction = distance > kTolerance ? toCar / distance : toCar;
    // Example: a car 20 m out on the axis and 1 m higher fires; a car exactly 25 m out or exactly
    // 2 m higher does not.
    if (distance < kRange && forward * direction > kFireConeCosine && std::fabs(cannon.y - car.y) < kHeightTolerance)
    {
        FireCannon();
    }
}

void CannonEntity::FireCannon()
{
    if (mFired)
    {
        return;
    }
    const Matrix4& transform = GetObjectToWorldTransform();
    MapleGrove::Core::Debug::Log("Cannon Has Fired: BOOOOOOOOOM!\n");
    RacecarAudio::PlayOneOff("contact_explosive_barrel", transform.GetPosition());
    mFired = true;
    // mFired is already set at this point, so a cannon without a manager still counts as fired
    // even though no ball is spawned.
    if (ArenaForm::Game::EntityManager* manager = GetEntityManager())
    {
        // The ball starts 1 m ahead along the cannon's z axis, which is the same axis its velocity
        // takes.
        const Matrix4 spawn = MapleGrove::Math::CreateTranslation(0, 0, kMuzzleOffset) * transform;
        // The velocity is the stored z axis times 5, so a scaled cannon also throws the ball
        // faster.
        manager->AddEntity(new CannonBallEntity(spawn, transform.GetBasis(2) * kBallSpeed));
    }
}

void CannonEntity::OnReset()
{
    PhysicalTrackObjectEntity::OnReset();
    mFired = false;
}
