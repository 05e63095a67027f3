#include "centre_line.hpp"

#include "entities/racetrack_entity.hpp"
#include "ofe/ofe_graphic.hpp"

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Turns smaller than this (radians) are straight road.
constexpr float kStraight = 0.01f;

// Where the road crosses a joint and which way it heads there, over the ground.
struct Crossing
{
    Vector3 centre;
    Vector3 heading;
};

Vector3 Flat(Vector3 const& vector)
{
    return Vector3(vector.x, 0.0f, vector.z);
}

float FlatDistance(Vector3 const& a, Vector3 const& b)
{
    return Flat(a - b).Magnitude();
}

Vector3 JointCentre(RacetrackEntity::AttachmentPoint const& joint, Matrix4 const& transform)
{
    return transform.TransformCoordinate((joint.left + joint.right) * 0.5f);
}

// The joint whose centre lies nearest the point, or farthest with order -1.
std::size_t JointNearest(std::vector<RacetrackEntity::AttachmentPoint> const& joints, Matrix4 const& transform,
                         Vector3 const& point, float order)
{
    std::size_t best = 0;
    for (std::size_t joint = 1; joint < joints.size(); ++joint)
    {
        if (order * (JointCentre(joints[joint], transform) - point).Magnitude() <
            order * (JointCentre(joints[best], transform) - point).Magnitude())
        {
            best = joint;
        }
    }
    return best;
}

// The road heads to the driver's front with the joint's left edge on the driver's left; sign turns that round
// for a segment driven from its last joint to its first, or placed mirrored.
Crossing CrossingOf(RacetrackEntity::AttachmentPoint const& joint, Matrix4 const& transform, float sign)
{
    const Vector3 across = transform.TransformNormal(joint.right - joint.left);
    Vector3 heading = Flat(Vector3(0.0f, 1.0f, 0.0f) ^ across);
    heading.Normalize();
    return Crossing{JointCentre(joint, transform), heading * sign};
}

// The turn from one heading to the other about the vertical, radians in -π..π.
float TurnBetween(Vector3 const& from, Vector3 const& to)
{
    return std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z);
}

// A cubic from entry to exit along their headings. With tangents of 4·tan(θ/4)·R, where θ is the turn and R the
// radius of the arc through both ends, the cubic lies on that arc within a few parts in ten thousand.
void AppendSegment(Crossing const& entry, Crossing const& exit, float spacing, std::vector<CentreLinePoint>& line)
{
    const float turn = std::fabs(TurnBetween(entry.heading, exit.heading));
    const float chord = (exit.centre - entry.centre).Magnitude();
    const float flatChord = FlatDistance(exit.centre, entry.centre);
    float radius = 0.0f;
    float tangent = chord;
    float length = chord;
    if (turn > kStraight)
    {
        radius = flatChord / (2.0f * std::sin(turn / 2.0f));
        tangent = 4.0f * std::tan(turn / 4.0f) * chord / (2.0f * std::sin(turn / 2.0f));
        length = turn * chord / (2.0f * std::sin(turn / 2.0f));
    }
    const Vector3 startTangent = entry.heading * tangent;
    const Vector3 endTangent = exit.heading * tangent;
    const int samples = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    // The entry is the last point of the segment before, unless a gap lies between them.
    const bool joined = !line.empty() && (line.back().position - entry.centre).Magnitude() < 1e-3f;
    for (int sample = joined ? 1 : 0; sample <= samples; ++sample)
    {
        const float t = static_cast<float>(sample) / samples;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const Vector3 position = entry.centre * (2 * t3 - 3 * t2 + 1) + startTangent * (t3 - 2 * t2 + t) +
                                 exit.centre * (-2 * t3 + 3 * t2) + endTangent * (t3 - t2);
        line.push_back(CentreLinePoint{position, radius});
    }
}
} // namespace

std::vector<CentreLinePoint> CentreLineOfTrack(RacetrackEntity const& track, float spacing)
{
    std::vector<CentreLinePoint> line;
    for (RacetrackEntity::TrackSegment const& segment : track.GetTrackSegments())
    {
        std::vector<RacetrackEntity::AttachmentPoint> const& joints = segment.definition.attachment_points;
        if (joints.size() < 2 || !segment.graphic)
        {
            continue;
        }
        const Matrix4& transform = segment.graphic->GetObjectToWorldTransform();
        // The road enters by the joint nearest the end of the line so far (the first joint at the start), and
        // leaves by the joint farthest from there.
        const std::size_t entry = line.empty() ? 0 : JointNearest(joints, transform, line.back().position, 1.0f);
        const std::size_t exit = JointNearest(joints, transform, JointCentre(joints[entry], transform), -1.0f);
        const bool reversed = exit < entry;
        const bool mirrored = transform.ComputeDeterminant() < 0.0f;
        const float sign = reversed != mirrored ? -1.0f : 1.0f;
        AppendSegment(CrossingOf(joints[entry], transform, sign), CrossingOf(joints[exit], transform, sign), spacing,
                      line);
    }
    return line;
}
