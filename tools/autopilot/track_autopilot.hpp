#pragma once
// A scripted driver for headless races: it follows a track's centre line, steering towards a point a few metres
// ahead of the car along the line and holding its speed below √(a·R) wherever a curve of radius R lies within
// braking distance (a is the lateral acceleration the car can hold). Tests and tools put it at the wheel of the
// car's body (SetController) to prove a track can be driven to its finish.
//
// The line is a list of points in driving order, about a metre apart, each with the radius of the curve it lies
// on (0 on a straight). CentreLineOfTrack makes one from a built track; a track generator can give its own.

#include "centre_line.hpp"

#include "lap_craft/racecar_controller_interface.hpp"

#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>
#include <vector>

namespace LapCraft
{
class RacecarInterface;
} // namespace LapCraft

class TrackAutopilot : public LapCraft::RacecarControllerInterface
{
public:
    struct Settings
    {
        // Metres along the line from the car's nearest point to the point it steers at.
        float aimAhead = 6.0f;
        // Steering per radian between the car's heading and the aim point, clamped to full lock.
        float steeringGain = 2.5f;
        // m/s²: the speed limit before a curve of radius R is √(lateralAcceleration · R).
        float lateralAcceleration = 15.0f;
        // Metres ahead in which curves limit the speed.
        float brakingDistance = 25.0f;
        // m/s over the ground on straights.
        float topSpeed = 30.0f;
        // Brake pedal when more than 1 m/s over the limit.
        float brake = 0.5f;
    };

    // The car is read every update; the line must not be empty.
    TrackAutopilot(LapCraft::RacecarInterface const& car, std::vector<CentreLinePoint> line);
    TrackAutopilot(LapCraft::RacecarInterface const& car, std::vector<CentreLinePoint> line, Settings settings);

    // The index of the line point nearest the car at the latest update.
    std::size_t GetNearestPoint() const { return mNearest; }
    // The speed the latest update held the car below, m/s.
    float GetSpeedLimit() const { return mSpeedLimit; }

protected:
    void OnUpdateControls() override;

private:
    std::size_t FindNearestPoint(MapleGrove::Math::Vector3 const& position) const;
    // The first point at least the distance along the line from the point, or the last one.
    std::size_t PointAhead(std::size_t from, float distance) const;

    LapCraft::RacecarInterface const& mCar;
    std::vector<CentreLinePoint> mLine;
    Settings mSettings;
    std::size_t mNearest = 0;
    float mSpeedLimit = 0.0f;
};
