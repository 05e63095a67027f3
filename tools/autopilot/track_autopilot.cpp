#include "track_autopilot.hpp"

#include "lap_craft/racecar_interface.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

using MapleGrove::Math::Vector3;

namespace
{
constexpr float kPi = 3.14159265f;
// The nearest point is looked for this far ahead of the last one; a car farther than kLost from the line (put
// back after a lost life, say) is looked for along the whole line.
constexpr float kSearchAhead = 40.0f;
constexpr float kLost = 12.0f;

float FlatDistance(Vector3 const& a, Vector3 const& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

TrackAutopilot::TrackAutopilot(LapCraft::RacecarInterface const& car, std::vector<CentreLinePoint> line)
    : TrackAutopilot(car, std::move(line), Settings())
{
}

TrackAutopilot::TrackAutopilot(LapCraft::RacecarInterface const& car, std::vector<CentreLinePoint> line,
                               Settings settings)
    : mCar(car), mLine(std::move(line)), mSettings(settings)
{
}

void TrackAutopilot::OnUpdateControls()
{
    if (mLine.empty())
    {
        return;
    }
    const Vector3 position = mCar.GetPosition();
    mNearest = FindNearestPoint(position);

    const Vector3 aim = mLine[PointAhead(mNearest, mSettings.aimAhead)].position;
    const Vector3 forward = mCar.GetTransform().GetBasis(2) * -1.0f;
    // Headings measured the way positive steering turns the nose: from -z towards +x.
    const float error =
        std::remainder(std::atan2(aim.x - position.x, position.z - aim.z) - std::atan2(forward.x, -forward.z), 2 * kPi);
    SetSteeringPercentage(std::clamp(mSettings.steeringGain * error, -1.0f, 1.0f));

    mSpeedLimit = mSettings.topSpeed;
    const std::size_t horizon = PointAhead(mNearest, mSettings.brakingDistance);
    for (std::size_t point = mNearest; point <= horizon; ++point)
    {
        if (mLine[point].radius > 0.0f)
        {
            mSpeedLimit = std::min(mSpeedLimit, std::sqrt(mSettings.lateralAcceleration * mLine[point].radius));
        }
    }
    const Vector3& velocity = mCar.GetLinearVelocity();
    const float speed = std::hypot(velocity.x, velocity.z);
    SetThrottlePercentage(speed < mSpeedLimit ? 1.0f : 0.0f);
    SetBrakePercentage(speed > mSpeedLimit + 1.0f ? mSettings.brake : 0.0f);
}

std::size_t TrackAutopilot::FindNearestPoint(Vector3 const& position) const
{
    // The line runs forwards: the car is looked for from where it was on.
    std::size_t nearest = mNearest;
    const std::size_t end = PointAhead(mNearest, kSearchAhead);
    for (std::size_t point = mNearest; point <= end; ++point)
    {
        if (FlatDistance(mLine[point].position, position) < FlatDistance(mLine[nearest].position, position))
        {
            nearest = point;
        }
    }
    if (FlatDistance(mLine[nearest].position, position) <= kLost)
    {
        return nearest;
    }
    for (std::size_t point = 0; point < mLine.size(); ++point)
    {
        if (FlatDistance(mLine[point].position, position) < FlatDistance(mLine[nearest].position, position))
        {
            nearest = point;
        }
    }
    return nearest;
}

std::size_t TrackAutopilot::PointAhead(std::size_t from, float distance) const
{
    float travelled = 0.0f;
    std::size_t point = from;
    while (point + 1 < mLine.size() && travelled < distance)
    {
        travelled += (mLine[point + 1].position - mLine[point].position).Magnitude();
        ++point;
    }
    return point;
}
