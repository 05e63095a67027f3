#include "physics/physical_racecar_interface.hpp"

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace Physics
{
PhysicalRacecarInterface::PhysicalRacecarInterface(Vector3 const& position)
{
    mTransform.SetPosition(position);
}

PhysicalRacecarInterface::~PhysicalRacecarInterface() = default;

void PhysicalRacecarInterface::SetWheelOffset(Vector3 const& front, Vector3 const& rear)
{
    mFrontWheelOffset = front;
    mRearWheelOffset = rear;
}

void PhysicalRacecarInterface::SetWheelRadius(float front, float rear)
{
    mFrontWheelRadius = front;
    mRearWheelRadius = rear > 0.0f ? rear : front;
}

void PhysicalRacecarInterface::SetTransform(Matrix4 const& transform)
{
    mTransform = transform;
}

void PhysicalRacecarInterface::SetPosition(Vector3 const& position)
{
    mTransform.SetPosition(position);
}

void PhysicalRacecarInterface::SetLinearVelocity(Vector3 const& velocity)
{
    mLinearVelocity = velocity;
}

void PhysicalRacecarInterface::SetAngularVelocity(Vector3 const& velocity)
{
    mAngularVelocity = velocity;
}
} // namespace Physics
