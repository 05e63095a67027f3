// The cost of one physics step of a race: the car body on a 4,000-triangle track with 50 loose boxes, against a
// plain Bullet raycast vehicle on the same scene written here. The wrapper adds a second vehicle update per step,
// six wheels instead of four, and the contact recording and dispatch; the ratio says what that costs.
//
// Both scenes start alike and evolve alike: the car is driven as the race drives it, by setting its velocity every
// step (here a steady 8 m/s while turning at 0.8 rad/s), in circles through boxes dropped on the track around it.
// Each benchmark iteration is one step.
#include "physics/bullet_conversions.hpp"
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_racecar_parameters.hpp"

#include "support/physics_fixtures.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btDefaultMotionState.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
constexpr int kBoxes = 50;
// Both run the same 20,000 steps (200 s of racing), so both average over the same history: the boxes' fall, the
// car's laps through them and the boxes coming to rest.
constexpr int kSteps = 20000;
constexpr float kSpeed = 8.0f;
constexpr float kTurnRate = 0.8f;
const Vector3 kCarStart(0, 0.6f, 20);

// 50 by 40 quads of two triangles: 4,000 triangles over 100 by 80 metres.
Core::MeshCollider TrackMesh()
{
    return PhysicsFixtures::Ground(100, 80, 50, 40, 0.0f, PhysicsFixtures::Bumps);
}

// The race's way of driving: forward along the car's -z axis at the steady speed, keeping the vertical speed.
btVector3 DrivingVelocity(btRigidBody const& chassis)
{
    const btVector3 forward = -chassis.getWorldTransform().getBasis().getColumn(2);
    return btVector3(forward.x() * kSpeed, chassis.getLinearVelocity().y(), forward.z() * kSpeed);
}

// A 10 by 5 grid of boxes around the car's circle, dropped from 1 m.
Vector3 BoxPlace(int index)
{
    return Vector3(-12.0f + 3.0f * (index % 10), 1.0f, 8.0f + 5.0f * (index / 10));
}

// What a race's entities do with most contacts: look at them and move on.
class CountingEntity : public Physics::PhysicalEntity
{
public:
    explicit CountingEntity(std::string const& type) : PhysicalEntity(type) { SetCollidable(true); }
    void OnCollide(ArenaForm::Game::Entity const&) override { ++contacts; }

    long contacts = 0;
};

void CarBodyStep(benchmark::State& state)
{
    PhysicsFixtures::TrackScene scene(TrackMesh());
    Physics::BulletPhysicalRacecar& car = scene.world.GetBulletRacecar();
    CountingEntity carEntity("RacecarEntity");
    CountingEntity boxEntity("Crate");
    car.SetPhysicalEntity(&carEntity);
    Matrix4 start;
    start.SetPosition(kCarStart);
    car.SetTransform(start);
    car.SetActive(true);
    for (int index = 0; index < kBoxes; ++index)
    {
        auto* box = new Physics::DynamicBox(20, 0.5f, 0.5f, 0.5f);
        Matrix4 place;
        place.SetPosition(BoxPlace(index));
        box->SetObjectToWorldTransform(place);
        box->SetPhysicalEntity(&boxEntity);
        scene.world.AddPhysicalObject(box);
    }

    for (auto _ : state)
    {
        car.SetLinearVelocity(Physics::FromBullet(DrivingVelocity(*car.GetChassis())));
        car.SetAngularVelocity(Vector3(0, kTurnRate, 0));
        scene.world.Simulate();
        // The track's entity records what it hears; a race's track keeps nothing.
        scene.trackEntity.contacts.clear();
    }
    state.counters["contacts per step"] = double(carEntity.contacts + boxEntity.contacts) / kSteps;
}
BENCHMARK(CarBodyStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();

// The same scene in plain Bullet: a chassis of one box raised as the car body's, four wheels, one vehicle update
// per step, no contact reports.
class PlainScene
{
public:
    PlainScene() : mDispatcher(&mConfiguration), mWorld(&mDispatcher, &mBroadphase, &mSolver, &mConfiguration)
    {
        mWorld.setGravity(btVector3(0, -15, 0));
        const Core::MeshCollider mesh = TrackMesh();
        for (const Vector3& vertex : mesh.mVertices)
        {
            mPositions.insert(mPositions.end(), {vertex.x, vertex.y, vertex.z});
        }
        mIndices.assign(mesh.mIndices.begin(), mesh.mIndices.end());
        mTriangles = std::make_unique<btTriangleIndexVertexArray>(int(mIndices.size() / 3), mIndices.data(),
                                                                  int(3 * sizeof(int)), int(mesh.mVertices.size()),
                                                                  mPositions.data(), int(3 * sizeof(float)));
        mTrackShape = std::make_unique<btBvhTriangleMeshShape>(mTriangles.get(), true, true);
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
        btBoxShape(btVector3(1.4f, 0.684f, 2.065f)).calculateLocalInertia(parameters.mass, inertia);
        btRigidBody* chassis =
            AddBody(parameters.mass, &mChassisShape, btVector3(kCarStart.x, kCarStart.y, kCarStart.z), inertia);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        chassis->setDamping(parameters.linearDamping, parameters.angularDamping);
        mVehicle = std::make_unique<btRaycastVehicle>(parameters.frontTuning, chassis, &mRaycaster);
        mVehicle->setCoordinateSystem(0, 1, 2);
        const float h = parameters.trackWidth / 2;
        const float axle = parameters.wheelbase / 2;
        for (int wheel = 0; wheel < 4; ++wheel)
        {
            const btVector3 connection(wheel % 2 ? -h : h, 0, wheel < 2 ? -axle : axle);
            mVehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.15805f,
                               parameters.frontTuning, wheel < 2);
        }
        mWorld.addVehicle(mVehicle.get());
    }

    ~PlainScene()
    {
        mWorld.removeVehicle(mVehicle.get());
        for (const std::unique_ptr<btRigidBody>& body : mBodies)
        {
            mWorld.removeRigidBody(body.get());
        }
    }

    void Step()
    {
        btRigidBody& chassis = *mVehicle->getRigidBody();
        chassis.setLinearVelocity(DrivingVelocity(chassis));
        chassis.setAngularVelocity(btVector3(0, kTurnRate, 0));
        mWorld.stepSimulation(0.01f, 1, 0.01f);
    }

private:
    btRigidBody* AddBody(float mass, btCollisionShape* shape, btVector3 const& position, btVector3 const& inertia)
    {
        mMotionStates.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btMatrix3x3::getIdentity(), position)));
        mBodies.push_back(std::make_unique<btRigidBody>(mass, mMotionStates.back().get(), shape, inertia));
        mWorld.addRigidBody(mBodies.back().get());
        return mBodies.back().get();
    }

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

void PlainBulletStep(benchmark::State& state)
{
    PlainScene scene;
    for (auto _ : state)
    {
        scene.Step();
    }
}
BENCHMARK(PlainBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();

// Prints the usual table, then the car body's median time per step over plain Bullet's, in processor time (which
// other programs on a shared machine disturb less) and in wall-clock time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                mTimes[run.run_name.function_name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (mTimes.count("CarBodyStep") && mTimes.count("PlainBulletStep"))
        {
            const Times& car = mTimes["CarBodyStep"];
            const Times& plain = mTimes["PlainBulletStep"];
            std::printf("Car body step / plain Bullet step: %.2fx processor time, %.2fx wall-clock (target at most "
                        "1.5x)\n",
                        car.processor / plain.processor, car.wall / plain.wall);
        }
    }

private:
    struct Times
    {
        double processor = 0;
        double wall = 0;
    };
    std::map<std::string, Times> mTimes;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
