// The abstract car: construction, wheel layout, wheel spin and steering, wheel transforms and the owned
// controller.

#include "lap_craft/racecar_interface.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using LapCraft::RacecarControllerInterface;
using LapCraft::RacecarInterface;
using LapCraft::Wheel;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Radians;
using MapleGrove::Math::Vector3;

class TestRacecar : public RacecarInterface
{
public:
    explicit TestRacecar(Vector3 const& position = Vector3()) : RacecarInterface(position) {}
    // The override adds nothing to the base step, so the tests see RacecarInterface's own wheel
    // spin and steering.
    void OnSimulate() override { RacecarInterface::OnSimulate(); }
};

// Counts its own destruction, so that ownership shows.
class CountedController : public RacecarControllerInterface
{
public:
    explicit CountedController(int& destroyed) : mDestroyed(destroyed) {}
    // Destruction is counted through the referenced int, which each test keeps alive beyond the
    // controller.
    ~CountedController() override { ++mDestroyed; }

protected:
    // This controller sets no controls, so steering and pedals stay as the test sets them
    // directly.
    void OnUpdateControls() override {}

private:
    int& mDestroyed;
};

// The order matches wheel index 0..3 as used with kWheelCount below.
constexpr Wheel kWheels[] = {LapCraft::kFrontLeftWheel, LapCraft::kFrontRightWheel, LapCraft::kRearLeftWheel,
                             LapCraft::kRearRightWheel};

void ExpectNear(Vector3 const& expected, Vector3 const& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}

TEST(RacecarInterfaceTest, NewCarStandsUnturnedAtItsPosition)
{
    const TestRacecar car(Vector3(1.0f, 2.0f, 3.0f));
    Matrix4 expected;
    expected.SetPosition(1.0f, 2.0f, 3.0f);
    // The transform has an identity rotation, with only the position set.
    EXPECT_EQ(expected, car.GetTransform());
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), car.GetPosition());
    EXPECT_EQ(Vector3(), car.GetLinearVelocity());
    EXPECT_EQ(Vector3(), car.GetAngularVelocity());
    for (Wheel wheel : kWheels)
    {
        EXPECT_FLOAT_EQ(1.0f, car.GetWheelRadius(wheel));
        EXPECT_FLOAT_EQ(0.0f, car.GetWheelSpinAngle(wheel).AsRadians());
        EXPECT_FLOAT_EQ(0.0f, car.GetWheelSteeringAngle(wheel).AsRadians());
    }
    EXPECT_NEAR(0.7853982f, car.GetMaximumSteeringAngle().AsRadians(), 1e-7f);
}

TEST(RacecarInterfaceTest, CarWithoutControllerReadsOneThatNeverMoves)
{
    TestRacecar car;
    const TestRacecar& readOnly = car;
    // With no controller set, the car still hands out a controller reference, which reads centred
    // steering and zero throttle like NullRacecarController.
    EXPECT_NE(nullptr, &car.GetController());
    EXPECT_NE(nullptr, &readOnly.GetController());
    EXPECT_NEAR(-0.0000153f, car.GetController().GetSteeringPercentage(), 1e-7f);
    EXPECT_FLOAT_EQ(0.0f, readOnly.GetController().GetThrottlePercentage());
}

TEST(RacecarInterfaceTest, SetControllerHandsBackThePreviousOne)
{
    int destroyedFirst = 0;
    int destroyedSecond = 0;
    {
        TestRacecar car;
        std::unique_ptr<RacecarControllerInterface> first = std::make_unique<CountedController>(destroyedFirst);
        RacecarControllerInterface* firstAddress = first.get();
        // SetController swaps: the car takes ownership, and the argument receives the previous
        // controller, which is null the first time.
        car.SetController(first);
        EXPECT_EQ(nullptr, first) << "there was no controller before";
        EXPECT_EQ(firstAddress, &car.GetController());

        std::unique_ptr<RacecarControllerInterface> second = std::make_unique<CountedController>(destroyedSecond);
        car.SetController(second);
        // The second swap hands back the first controller without destroying it.
        EXPECT_EQ(firstAddress, second.get());
        EXPECT_EQ(0, destroyedFirst);
        // Destroying the returned controller is the caller's job; the car keeps the second one.
        second.reset();
        EXPECT_EQ(1, destroyedFirst);
        EXPECT_EQ(0, destroyedSecond);
    }
    EXPECT_EQ(1, destroyedSecond) << "the car deletes the controller it owns";
}

TEST(RacecarInterfaceTest, WheelRadiusRules)
{
    struct Case
    {
        float front;
        float rear;
        float frontRadius;
        float rearRadius;
    };
    // A rear radius of 0 or below takes the front radius without any error; a positive rear radius
    // is kept.
    const Case cases[] = {
        {0.3f, 0.0f, 0.3f, 0.3f},
        {0.3f, -1.0f, 0.3f, 0.3f},
        {0.3f, 0.2f, 0.3f, 0.2f},
    };
    for (const Case& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        TestRacecar car;
        car.SetWheelRadius(entry.front, entry.rear);
        EXPECT_TRUE(errors.messages.empty());
        EXPECT_FLOAT_EQ(entry.frontRadius, car.GetWheelRadius(LapCraft::kFrontLeftWheel));
        EXPECT_FLOAT_EQ(entry.frontRadius, car.GetWheelRadius(LapCraft::kFrontRightWheel));
        EXPECT_FLOAT_EQ(entry.rearRadius, car.GetWheelRadius(LapCraft::kRearLeftWheel));
        EXPECT_FLOAT_EQ(entry.rearRadius, car.GetWheelRadius(LapCraft::kRearRightWheel));
    }

    TestSupport::ErrorRecorder errors;
    TestRacecar car;
    // A front radius of 0 is reported at once.
    car.SetWheelRadius(0.0f, 0.5f);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("Error: Expected frontWheelRadius to be greater than 0.0f", errors.messages[0]);
}

TEST(RacecarInterfaceTest, TinyWheelRadiusIsReportedAtTheNextStep)
{
    TestSupport::ErrorRecorder errors;
    TestRacecar car;
    // 0.0005 passes the greater-than-zero check when set, but is reported by the next Simulate.
    car.SetWheelRadius(0.0005f, 0.5f);
    EXPECT_TRUE(errors.messages.empty());
    car.Simulate();
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("Error: The wheel radius is not set. Call SetWheelRadius().", errors.messages[0]);
}

TEST(RacecarInterfaceTest, LeftWheelsMirrorTheRightOnes)
{
    TestRacecar car(Vector3(10.0f, 0.0f, 0.0f));
    // The offsets are given for the right wheels (positive x); the left wheels mirror x.
    car.SetWheelOffset(Vector3(0.5f, 0.0f, -1.0f), Vector3(0.5f, 0.0f, 1.0f));
    // A rear radius of 0 makes the rear wheels use 0.25 as well, so every patch sits 0.25 below
    // its wheel centre.
    car.SetWheelRadius(0.25f, 0.0f);
    struct Case
    {
        Wheel wheel;
        Vector3 offset;
    };
    const Case cases[] = {
        {LapCraft::kFrontLeftWheel, Vector3(-0.5f, 0.0f, -1.0f)},
        {LapCraft::kFrontRightWheel, Vector3(0.5f, 0.0f, -1.0f)},
        {LapCraft::kRearLeftWheel, Vector3(-0.5f, 0.0f, 1.0f)},
        {LapCraft::kRearRightWheel, Vector3(0.5f, 0.0f, 1.0f)},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.offset, car.GetWheelOffset(entry.wheel));
        ExpectNear(entry.offset + Vector3(10.0f, 0.0f, 0.0f), car.GetWheelPosition(entry.wheel), "position");
        ExpectNear(entry.offset + Vector3(10.0f, -0.25f, 0.0f), car.GetWheelPatchPosition(entry.wheel), "patch");
    }
}

TEST(RacecarInterfaceTest, WheelsFollowATurnedCar)
{
    // Turned a quarter about y: the car faces world +x and its right side (+x) points along world +z.
    TestRacecar car;
    Matrix4 transform = MapleGrove::Math::CreateRotationY(MapleGrove::Math::kPiOverTwo);
    transform.SetPosition(1.0f, 2.0f, 3.0f);
    car.SetTransform(transform);
    car.SetWheelOffset(Vector3(0.5f, 0.0f, -1.0f), Vector3(0.5f, 0.0f, 1.0f));
    car.SetWheelRadius(0.3f, 0.4f);

    // Worked example: the front-right offset (0.5, 0, -1) turns to (1, 0, 0.5) in world space, and
    // adding the position (1, 2, 3) gives (2, 2, 3.5).
    ExpectNear(Vector3(1.0f + 1.0f, 2.0f, 3.0f + 0.5f), car.GetWheelPosition(LapCraft::kFrontRightWheel),
               "front right");
    // The rear-left offset (-0.5, 0, 1) turns to (-1, 0, -0.5), giving (0, 2, 2.5).
    ExpectNear(Vector3(1.0f - 1.0f, 2.0f, 3.0f - 0.5f), car.GetWheelPosition(LapCraft::kRearLeftWheel), "rear left");
    // The patch sits the rear radius of 0.4 below the wheel centre along world y, which is still
    // the car's up after a turn about y.
    ExpectNear(Vector3(0.0f, 2.0f - 0.4f, 2.5f), car.GetWheelPatchPosition(LapCraft::kRearLeftWheel), "patch");

    // Moving the car keeps its rotation; only the position part changes.
    car.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    ExpectNear(Vector3(1.0f, 0.0f, 0.5f), car.GetWheelPosition(LapCraft::kFrontRightWheel), "moved");
}

TEST(RacecarInterfaceTest, StepSpinsTheWheelsByTheForwardSpeed)
{
    struct Case
    {
        Matrix4 transform;
        Vector3 velocity;
        float frontSpin;
        float rearSpin;
    };
    // Worked example: 10 units forward with front radius 0.5 gives 0.2 radians, matching 10 * 0.01
    // / 0.5 for a 0.01 step. Rear radius 1 halves this to 0.1, and backward motion spins negative.
    const Case cases[] = {
        {Matrix4(), Vector3(0.0f, 0.0f, -10.0f), 0.2f, 0.1f},
        {Matrix4(), Vector3(0.0f, 0.0f, 10.0f), -0.2f, -0.1f},
        // Sideways and vertical motion does not turn the wheels.
        {Matrix4(), Vector3(7.0f, -3.0f, 0.0f), 0.0f, 0.0f},
        // A car turned to face world +x drives forward along +x.
        {MapleGrove::Math::CreateRotationY(MapleGrove::Math::kPiOverTwo), Vector3(10.0f, 0.0f, 0.0f), 0.2f, 0.1f},
    };
    for (const Case& entry : cases)
    {
        TestRacecar car;
        car.SetTransform(entry.transform);
        car.SetWheelRadius(0.5f, 1.0f);
        car.SetLinearVelocity(entry.velocity);
        car.Simulate();
        EXPECT_NEAR(entry.frontSpin, car.GetWheelSpinAngle(LapCraft::kFrontLeftWheel).AsRadians(), 1e-6f);
        EXPECT_NEAR(entry.frontSpin, car.GetWheelSpinAngle(LapCraft::kFrontRightWheel).AsRadians(), 1e-6f);
        EXPECT_NEAR(entry.rearSpin, car.GetWheelSpinAngle(LapCraft::kRearLeftWheel).AsRadians(), 1e-6f);
        EXPECT_NEAR(entry.rearSpin, car.GetWheelSpinAngle(LapCraft::kRearRightWheel).AsRadians(), 1e-6f);
        // Spin adds up, it is never wrapped.
        for (int step = 0; step < 99; ++step)
        {
            car.Simulate();
        }
        // 100 steps of 0.2 sum to 20 radians, well past 2 pi; the tolerance widens to 1e-3 for the
        // summed float error.
        EXPECT_NEAR(100.0f * entry.frontSpin, car.GetWheelSpinAngle(LapCraft::kFrontLeftWheel).AsRadians(), 1e-3f);
    }
}

TEST(RacecarInterfaceTest, StepSteersTheFrontWheelsByTheController)
{
    TestRacecar car;
    // The rear angle 0.2 is stored as -0.2 on the rear wheels, as the setters test also shows.
    car.SetSteeringAngle(Radians(0.3f), Radians(0.2f));
    car.Simulate();
    // The null controller's centre is a hair left of 0.
    const float centre = (32767.0f / 65535.0f * 2.0f - 1.0f) * 0.7853982f;
    EXPECT_NEAR(centre, car.GetWheelSteeringAngle(LapCraft::kFrontLeftWheel).AsRadians(), 1e-8f);
    // The right front wheel gets the same controller angle: -1/65535 * pi/4 is about -0.000012.
    EXPECT_NEAR(-0.000012f, car.GetWheelSteeringAngle(LapCraft::kFrontRightWheel).AsRadians(), 1e-6f);
    EXPECT_FLOAT_EQ(-0.2f, car.GetWheelSteeringAngle(LapCraft::kRearLeftWheel).AsRadians()) << "rear untouched";

    int destroyed = 0;
    std::unique_ptr<RacecarControllerInterface> controller = std::make_unique<CountedController>(destroyed);
    controller->SetSteeringPercentage(1.0f);
    car.SetController(controller);
    car.Simulate();
    // Full right steering maps to the maximum angle of pi/4 on both front wheels.
    EXPECT_NEAR(0.7853982f, car.GetWheelSteeringAngle(LapCraft::kFrontLeftWheel).AsRadians(), 1e-6f);
    EXPECT_NEAR(0.7853982f, car.GetWheelSteeringAngle(LapCraft::kFrontRightWheel).AsRadians(), 1e-6f);
}

TEST(RacecarInterfaceTest, SteeringAndSpinSetters)
{
    TestRacecar car;
    car.SetSteeringAngle(Radians(0.1f), Radians(0.2f));
    // Front wheels take the first angle; rear wheels take the second, negated.
    const float steering[] = {0.1f, 0.1f, -0.2f, -0.2f};
    // The one-angle form spins all four wheels, the two-angle form splits front and rear, and the
    // four-angle form goes wheel by wheel in kWheels order.
    car.RotateWheels(Radians(1.0f));
    car.RotateWheels(Radians(0.5f), Radians(-0.5f));
    car.RotateWheels(Radians(0.1f), Radians(0.2f), Radians(0.3f), Radians(0.4f));
    // Spins add up per wheel: 1 + 0.5 + 0.1 = 1.6, 1 + 0.5 + 0.2 = 1.7, 1 - 0.5 + 0.3 = 0.8, 1 -
    // 0.5 + 0.4 = 0.9.
    const float spin[] = {1.6f, 1.7f, 0.8f, 0.9f};
    for (int wheel = 0; wheel < LapCraft::kWheelCount; ++wheel)
    {
        EXPECT_FLOAT_EQ(steering[wheel], car.GetWheelSteeringAngle(kWheels[wheel]).AsRadians()) << wheel;
        EXPECT_NEAR(spin[wheel], car.GetWheelSpinAngle(kWheels[wheel]).AsRadians(), 1e-6f) << wheel;
    }
    // The one-angle form steers only the front wheels; the rear keeps -0.2.
    car.SetSteeringAngle(Radians(-0.4f));
    EXPECT_FLOAT_EQ(-0.4f, car.GetWheelSteeringAngle(LapCraft::kFrontRightWheel).AsRadians());
    EXPECT_FLOAT_EQ(-0.2f, car.GetWheelSteeringAngle(LapCraft::kRearRightWheel).AsRadians());
}

TEST(RacecarInterfaceTest, WheelTransformSpinsAboutTheAxleAndSteersAboutUp)
{
    TestRacecar car(Vector3(5.0f, 1.0f, 0.0f));
    car.SetWheelOffset(Vector3(0.8f, -0.2f, -1.2f), Vector3(0.8f, -0.2f, 1.2f));

    const Matrix4 still = car.ComputeWheelTransform(LapCraft::kFrontRightWheel);
    // The centre of the wheel transform is the wheel's world position.
    ExpectNear(car.GetWheelPosition(LapCraft::kFrontRightWheel), still.GetPosition(), "centre");
    // Basis 0 is the axle, along the car's +x when the wheel is neither spun nor steered.
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), still.GetBasis(0), "axle");

    // A quarter turn of spin rolls the wheel's top forward (towards -z) about the unchanged axle.
    car.RotateWheels(Radians(MapleGrove::Math::kPiOverTwo));
    const Matrix4 spun = car.ComputeWheelTransform(LapCraft::kFrontRightWheel);
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), spun.GetBasis(0), "spun axle");
    ExpectNear(Vector3(0.0f, 0.0f, -1.0f), spun.GetBasis(1), "spun top");
    ExpectNear(still.GetPosition(), spun.GetPosition(), "spun centre");

    // Steered a quarter to the left, the axle points along the car's length; the wheel stays in its place.
    car.SetSteeringAngle(Radians(MapleGrove::Math::kPiOverTwo));
    const Matrix4 steered = car.ComputeWheelTransform(LapCraft::kFrontRightWheel);
    // Only the axle's alignment with z is checked, not its sign.
    EXPECT_NEAR(1.0f, std::fabs(steered.GetBasis(0).z), 1e-5f);
    ExpectNear(still.GetPosition(), steered.GetPosition(), "steered centre");
}

TEST(RacecarInterfaceTest, CarOnItsSideSteersAboutItsOwnUpAxis)
{
    // Rolled a quarter about z: the car's up axis is world +x (a car on its side in a half pipe).
    TestRacecar car;
    car.SetTransform(MapleGrove::Math::CreateRotationZ(MapleGrove::Math::kPiOverTwo));
    car.SetWheelOffset(Vector3(0.8f, 0.0f, -1.2f), Vector3(0.8f, 0.0f, 1.2f));
    // Both axes are read from the car's transform, so the checks follow the car's own orientation
    // whatever the rotation puts them at.
    const Vector3 carUp = car.GetTransform().GetBasis(1);
    const Vector3 carForward = -car.GetTransform().GetBasis(2);

    car.SetSteeringAngle(Radians(MapleGrove::Math::kPiOverTwo));
    const Matrix4 wheel = car.ComputeWheelTransform(LapCraft::kFrontLeftWheel);
    // The steered axle lies along the car's length and stays square to its up axis.
    EXPECT_NEAR(0.0f, wheel.GetBasis(0) * carUp, 1e-5f);
    // A dot of magnitude 1 with the forward axis means the axle lies along the car's length,
    // pointing either way.
    EXPECT_NEAR(1.0f, std::fabs(wheel.GetBasis(0) * carForward), 1e-5f);
    ExpectNear(carUp, wheel.GetBasis(1), "the wheel's up stays the car's up");
    ExpectNear(car.GetWheelPosition(LapCraft::kFrontLeftWheel), wheel.GetPosition(), "centre");
}
} // namespace
