/*
 * Builds the sliding blocker and drives it. The constructor gives it a random quarter-turn
 * orientation and keeps the placement's unrotated x axis as the slide direction. On each step
 * OnSimulate advances the phase by 0.01. When a body exists, it moves the body to the rest point
 * plus the axis times 5·sin(phase), keeping the body's rotation. OnReset sets the phase back to 0.
 */
#include "entities/moving_blocker_entity.hpp"

#include "maple_grove/math/mg_random.hpp"
#include "physics/physical_object.hpp"

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
Matrix4 Rotation(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis)
{
    Matrix4 rotation;
    rotation.SetBasis(0, xAxis);
    rotation.SetBasis(1, yAxis);
    rotation.SetBasis(2, zAxis);
    return rotation;
}

float RandomQuarterTurn()
{
    // Returns k·π/2 for the drawn k, so one of four quarter turns.
    return static_cast<float>(MapleGrove::Math::RandomInt(0, 3)) * static_cast<float>(M_PI) / 2.0f;
}
} // namespace

Matrix4 RandomRotate()
{
    const float a = RandomQuarterTurn();
    const float b = RandomQuarterTurn();
    const float c = RandomQuarterTurn();
    const Matrix4 ry =
        Rotation(Vector3(std::cos(a), 0, std::sin(a)), Vector3(0, 1, 0), Vector3(-std::sin(a), 0, std::cos(a)));
    const Matrix4 rx =
        Rotation(Vector3(1, 0, 0), Vector3(0, std::cos(b), -std::sin(b)), Vector3(0, std::sin(b), std::cos(b)));
    const Matrix4 rz =
        Rotation(Vector3(std::cos(c), -std::sin(c), 0), Vector3(std::sin(c), std::cos(c), 0), Vector3(0, 0, 1));
    // The three angles are drawn in the order a, b, c, and the matrices are multiplied y, x, z.
    return ry * rx * rz;
}

MovingBlockerEntity::MovingBlockerEntity(Matrix4 const& transform, Vector3 const& centerOfMassOffset)
    : PhysicalTrackObjectEntity("MovingBlockerEntity", RandomRotate() * transform, centerOfMassOffset),
      mAxis(transform.GetBasis(0))
{
}

Vector3 MovingBlockerEntity::GetRestPosition() const
{
    // The offset is placed on the left, so it is taken in the object's own frame, which is turned
    // by the start transform.
    return (MapleGrove::Math::CreateTranslation(mCenterOfMassOffset) * mInitialTransform).GetPosition();
}

void MovingBlockerEntity::OnSimulate()
{
    PhysicalTrackObjectEntity::OnSimulate();
    // The phase advances even without a body.
    mPhase += kPhasePerStep;
    if (!mBody)
    {
        return;
    }
    // The same rest point as the reset's, so the first step after a reset does not jump.
    Matrix4 transform = mBody->GetObjectToWorldTransform();
    // Example: after about 157 steps the phase is near π/2, and the body sits a full 5 axis
    // lengths from rest.
    transform.SetPosition(GetRestPosition() + mAxis * (kAmplitude * std::sin(mPhase)));
    mBody->SetObjectToWorldTransform(transform);
}

void MovingBlockerEntity::OnReset()
{
    PhysicalTrackObjectEntity::OnReset();
    mPhase = 0.0f;
}
