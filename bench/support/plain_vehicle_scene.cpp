/*
 * Builds a plain Bullet world of a bumpy ground mesh, a grid of loose boxes and a four-wheeled
 * raycast vehicle, then steps it with the chassis's velocities forced each step, either toward a
 * constant drive or from a recorded path. PlainBulletStep and PlainBulletStepAlong time those
 * steps under Google Benchmark. RunInterleaved runs the registered benchmarks in random
 * interleaved order, and RatioReporter keeps each function's median times to print one function's
 * cost relative to another's.
 */
#include "support/plain_vehicle_scene.hpp"

#include "physics/physical_racecar_parameters.hpp"

#include "support/physics_fixtures.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <algorithm>
#include <cstdio>

using MapleGrove::Math::Vector3;

namespace PlainVehicleScene
{
Core::MeshCollider TrackMesh()
{
    return PhysicsFixtures::Ground(100, 80, 50, 40, 0.0f, PhysicsFixtures::Bumps);
}

Vector3 BoxPlace(int index)
{
    // Rows of ten, 3 apart in x from -12 and 5 apart in z from 8: index 23 sits at x = -12 + 3 * 3
    // = -3, z = 8 + 5 * 2 = 18.
    return Vector3(-12.0f + 3.0f * (index % 10), 1.0f, 8.0f + 5.0f * (index / 10));
}

btVector3 DrivingVelocity(btRigidBody const& chassis)
{
    // Forward is the basis's negative z column. Only the horizontal velocity is replaced, so
    // gravity and ground contact still set the vertical part.
    const btVector3 forward = -chassis.getWorldTransform().getBasis().getColumn(2);
    return btVector3(forward.x() * kSpeed, chassis.getLinearVelocity().y(), forward.z() * kSpeed);
}

PlainScene::PlainScene() : mDispatcher(&mConfiguration), mWorld(&mDispatcher, &mBroadphase, &mSolver, &mConfiguration)
{
    mWorld.setGravity(btVector3(0, -15, 0));
    const Core::MeshCollider mesh = TrackMesh();
    for (const Vector3& vertex : mesh.mVertices)
    {
        // Bullet's btTriangleIndexVertexArray keeps pointers into mPositions and mIndices rather
        // than copies, so both must stay unchanged while mTriangles lives.
        mPositions.insert(mPositions.end(), {vertex.x, vertex.y, vertex.z});
    }
    mIndices.assign(mesh.mIndices.begin(), mesh.mIndices.end());
    mTriangles = std::make_unique<btTriangleIndexVertexArray>(int(mIndices.size() / 3), mIndices.data(),
                                                              int(3 * sizeof(int)), int(mesh.mVertices.size()),
                                                              mPositions.data(), int(3 * sizeof(float)));
    mTrackShape = std::make_unique<btBvhTriangleMeshShape>(mTriangles.get(), true, true);
    // Mass zero makes the ground static in Bullet, so its inertia is zero too.
    AddBody(0, mTrackShape.get(), btVector3(0, 0, 0), btVector3(0, 0, 0))->setFriction(0.2f);

    for (int index = 0; index < kBoxes; ++index)
    {
        const Vector3 place = BoxPlace(index);
        btVector3 inertia;
        mBoxShape.calculateLocalInertia(20, inertia);
        AddBody(20, &mBoxShape, btVector3(place.x, place.y, place.z), inertia);
    }

    const Physics::PhysicalRacecarParameters parameters;
    mChassisShape.addChildShape(btTransform(btMatrix3x3::getIdentity(), btVector3(0, 0.11f, 0)), &mChassisBox);
    btVector3 inertia;
    // The inertia is taken from a temporary box, not from the compound chassis shape.
    btBoxShape(btVector3(1.4f, 0.684f, 2.065f)).calculateLocalInertia(parameters.mass, inertia);
    btRigidBody* chassis =
        AddBody(parameters.mass, &mChassisShape, btVector3(kCarStart.x, kCarStart.y, kCarStart.z), inertia);
    // Without this the chassis could fall asleep, and the velocities written each step would then
    // move nothing.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    chassis->setDamping(parameters.linearDamping, parameters.angularDamping);
    mVehicle = std::make_unique<btRaycastVehicle>(parameters.frontTuning, chassis, &mRaycaster);
    mVehicle->setCoordinateSystem(0, 1, 2);
    const float h = parameters.trackWidth / 2;
    const float axle = parameters.wheelbase / 2;
    for (int wheel = 0; wheel < 4; ++wheel)
    {
        // Wheel 0 is at (h, 0, -axle), 1 at (-h, 0, -axle), 2 at (h, 0, axle) and 3 at (-h, 0,
        // axle). The first two are flagged as front wheels.
        const btVector3 connection(wheel % 2 ? -h : h, 0, wheel < 2 ? -axle : axle);
        mVehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.15805f, parameters.frontTuning,
                           wheel < 2);
    }
    mWorld.addVehicle(mVehicle.get());
}

PlainScene::~PlainScene()
{
    // The vehicle and bodies are taken out of the world before the members they point into are
    // destroyed.
    mWorld.removeVehicle(mVehicle.get());
    for (const std::unique_ptr<btRigidBody>& body : mBodies)
    {
        mWorld.removeRigidBody(body.get());
    }
}

PathStep CurrentVelocities(btRigidBody const& chassis)
{
    return {chassis.getLinearVelocity(), chassis.getAngularVelocity()};
}

void PlainScene::Step()
{
    btRigidBody const& chassis = *mVehicle->getRigidBody();
    Step({DrivingVelocity(chassis), btVector3(0, kTurnRate, 0)});
}

void PlainScene::Step(PathStep const& velocities)
{
    btRigidBody& chassis = *mVehicle->getRigidBody();
    chassis.setLinearVelocity(velocities.linear);
    chassis.setAngularVelocity(velocities.angular);
    // One fixed 10 ms substep per call, so each benchmark iteration is exactly one physics step.
    mWorld.stepSimulation(0.01f, 1, 0.01f);
}

btRigidBody* PlainScene::AddBody(float mass, btCollisionShape* shape, btVector3 const& position,
                                 btVector3 const& inertia)
{
    mMotionStates.push_back(std::make_unique<btDefaultMotionState>(btTransform(btMatrix3x3::getIdentity(), position)));
    mBodies.push_back(std::make_unique<btRigidBody>(mass, mMotionStates.back().get(), shape, inertia));
    mWorld.addRigidBody(mBodies.back().get());
    return mBodies.back().get();
}

void PlainBulletStep(benchmark::State& state)
{
    PlainScene scene;
    for (auto _ : state)
    {
        scene.Step();
    }
}

void PlainBulletStepAlong(benchmark::State& state, Path const& path)
{
    PlainScene scene;
    size_t step = 0;
    for (auto _ : state)
    {
        // Once the iterations outrun the path, its last step is repeated.
        scene.Step(path[std::min(step++, path.size() - 1)]);
    }
}

void RunInterleaved(int argc, char** argv, RatioReporter& reporter)
{
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // The flag goes right after the program name, and the count is passed by pointer because
    // Initialize removes the flags it consumes.
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

RatioReporter::RatioReporter(std::string measured, std::string baseline, std::string label)
    : mMeasured(std::move(measured)), mBaseline(std::move(baseline)), mLabel(std::move(label))
{
}

void RatioReporter::ReportRuns(std::vector<Run> const& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        // Google Benchmark reports aggregates only when repetitions are run. The result is keyed
        // by function name, so runs that differ only in arguments overwrite one another.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        {
            mTimes[run.run_name.function_name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
        }
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // Nothing is printed unless both names produced a median. A measured 3 ms against a 2 ms
    // baseline prints 1.50x.
    if (mTimes.count(mMeasured) && mTimes.count(mBaseline))
    {
        const Times& measured = mTimes[mMeasured];
        const Times& baseline = mTimes[mBaseline];
        std::printf("%s: %.2fx processor time, %.2fx wall-clock\n", mLabel.c_str(),
                    measured.processor / baseline.processor, measured.wall / baseline.wall);
    }
}
} // namespace PlainVehicleScene
