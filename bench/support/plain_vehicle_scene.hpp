#pragma once
// The baseline of the race benchmarks: a car driven over a 4,000-triangle track through 50 loose boxes in plain
// Bullet, with a chassis of one box raised as the car body's, four wheels, one vehicle update per step and no
// contact reports. The car is driven as the race drives it, by setting its velocity every step: a steady 8 m/s
// while turning at 0.8 rad/s, or the velocities a measured car had step by step, so that both drive the same
// path. Also the reporter that prints a benchmark's median time over the baseline's, and the run that takes the
// benchmarks' repetitions in random order, so that the drift of a shared machine falls on both sides alike.

#include "core/mesh_collider.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class btDefaultMotionState;
class btRigidBody;

namespace PlainVehicleScene
{
constexpr int kBoxes = 50;
// Every benchmark runs the same 20,000 steps (200 s of racing), so all average over the same history: the boxes'
// fall, the car's laps through them and the boxes coming to rest.
constexpr int kSteps = 20000;
constexpr float kSpeed = 8.0f;
constexpr float kTurnRate = 0.8f;
const MapleGrove::Math::Vector3 kCarStart(0, 0.6f, 20);

// 50 by 40 quads of two triangles: 4,000 triangles over 100 by 80 metres.
Core::MeshCollider TrackMesh();
// A 10 by 5 grid of boxes around the car's circle, dropped from 1 m.
MapleGrove::Math::Vector3 BoxPlace(int index);
// The race's way of driving: forward along the car's -z axis at the steady speed, keeping the vertical speed.
btVector3 DrivingVelocity(btRigidBody const& chassis);

// A car's linear and angular velocity before each step of a run.
struct PathStep
{
    btVector3 linear;
    btVector3 angular;
};
using Path = std::vector<PathStep>;
// Before the step, as the velocities would be set then.
PathStep CurrentVelocities(btRigidBody const& chassis);

class PlainScene
{
public:
    PlainScene();
    ~PlainScene();

    void Step();
    // One step with the chassis at the given velocities.
    void Step(PathStep const& velocities);

private:
    btRigidBody* AddBody(float mass, btCollisionShape* shape, btVector3 const& position, btVector3 const& inertia);

    btDbvtBroadphase mBroadphase;
    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher;
    btSequentialImpulseConstraintSolver mSolver;
    btDiscreteDynamicsWorld mWorld;
    btDefaultVehicleRaycaster mRaycaster{&mWorld};
    std::vector<float> mPositions;
    std::vector<int> mIndices;
    std::unique_ptr<btTriangleIndexVertexArray> mTriangles;
    std::unique_ptr<btBvhTriangleMeshShape> mTrackShape;
    btBoxShape mBoxShape{btVector3(0.25f, 0.25f, 0.25f)};
    btBoxShape mChassisBox{btVector3(0.3625f, 0.15f, 0.6775f)};
    btCompoundShape mChassisShape{false, 1};
    std::vector<std::unique_ptr<btDefaultMotionState>> mMotionStates;
    std::vector<std::unique_ptr<btRigidBody>> mBodies;
    std::unique_ptr<btRaycastVehicle> mVehicle;
};

// The plain scene's step as a benchmark, steadily circling or along a recorded path (of at least kSteps steps).
void PlainBulletStep(benchmark::State& state);
void PlainBulletStepAlong(benchmark::State& state, Path const& path);


// Prints the usual table, then the named benchmark's median time per step over the baseline's, in processor time
// (which other programs on a shared machine disturb less) and in wall-clock time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string measured, std::string baseline, std::string label);
    void ReportRuns(std::vector<Run> const& runs) override;
    void Finalize() override;

private:
    struct Times
    {
        double processor = 0;
        double wall = 0;
    };
    std::string mMeasured;
    std::string mBaseline;
    std::string mLabel;
    std::map<std::string, Times> mTimes;
};

// Runs the registered benchmarks with their repetitions interleaved in random order and the reporter's ratio.
void RunInterleaved(int argc, char** argv, RatioReporter& reporter);
} // namespace PlainVehicleScene
