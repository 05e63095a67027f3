// The car as constructed, and how it reaches the race it runs in.

#include "support/race_fixtures.hpp"

#include "entities/flying_debris_entity.hpp"
#include "entities/race_scene_access.hpp"
#include "ofe/ofe_material.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <stdexcept>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using RaceFixtures::RaceTest;

// Constructing a second car on the race's body must leave the shared material table as it was and
// give a fresh car's values: three lives, full shell, not racing, every timer at zero.
TEST_F(RaceTest, ANewCarHasThreeLivesFullShellAndStillTimers)
{
    // Counted before the second car is built, so the comparison below shows that its constructor
    // registered nothing new.
    const size_t materials = ofeImplementation::theMaterials.size();
    // A second car in the same process registers its wheel materials no second time.
    RacecarEntity second(race.GetPhysicalWorld(), Body());
    // The body reports its contacts to the race's car again.
    Body().SetPhysicalEntity(&Car());
    EXPECT_EQ(materials, ofeImplementation::theMaterials.size());
    EXPECT_TRUE(second.IsEntityOfType("RacecarEntity"));
    EXPECT_TRUE(second.IsCollidable());
    EXPECT_EQ(3, second.GetLives());
    EXPECT_FLOAT_EQ(1.0f, second.GetShellScale());
    EXPECT_FALSE(second.IsRacing());
    // The braced list holds copies of the seven timers, which is enough because each one is only
    // read.
    for (const MapleGrove::Game::GameTimer& timer :
         {second.GetRaceTimer(), second.GetPenaltyTimer(), second.GetUpsideDownTimer(), second.GetOilTimer(),
          second.GetInvulnerableTimer(), second.GetLaunchTimer(), second.GetThrottleCutTimer()})
    {
        EXPECT_TRUE(timer.IsZero());
    }
    ASSERT_EQ(18u, second.GetCarParts().size());
    EXPECT_EQ("debris_hood", second.GetCarParts().front().name);
    // The last two parts share one name and sit mirrored across the car's centre line, their x
    // offsets differing only in sign.
    EXPECT_EQ(second.GetCarParts()[16].name, second.GetCarParts()[17].name);
    EXPECT_EQ(-second.GetCarParts()[16].offset.x, second.GetCarParts()[17].offset.x);
    // Only the rear wheels leave tyre marks; all leave oil.
    for (int wheel = 0; wheel < RacecarEntity::kWheelCount; ++wheel)
    {
        EXPECT_EQ(wheel >= 2, second.GetWheel(wheel).leavesSkidMarks);
        EXPECT_TRUE(second.GetWheel(wheel).leavesOilMarks);
    }
    // Looking the name up with at also fails the test, by throwing, if the drift material was
    // never registered.
    EXPECT_NE(OrchidForge::InvalidMaterial(), ofeImplementation::theMaterialsByName.at("WheelDrift"));
}

TEST_F(RaceTest, RaceObjectsReachTheRaceThroughTheRegisteredScene)
{
    // The scene is registered globally, so it is cleared again before the test ends and nothing
    // keeps a pointer to this fixture's race.
    SetRaceScene(&race);
    RaceSceneInterface* scene = GetRaceScene();
    ASSERT_EQ(&race, scene);
    EXPECT_EQ(&race.GetBulletWorld(), &scene->GetPhysicalWorld());
    EXPECT_EQ(&Car(), &scene->GetRacecar());
    EXPECT_EQ(1u, scene->GetEntityManager().GetEntitiesByType("RacecarEntity").size());
    SetRaceScene(nullptr);

    EXPECT_EQ(nullptr, GetRaceScene());
    // With no scene registered, asking a standalone simulation for its car records two messages in
    // order and then throws.
    RaceSimulation closed;
    EXPECT_THROW(closed.GetRacecar(), std::logic_error);
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("Error: No race scene is open.", errors.messages[0]);
    EXPECT_EQ("Racecar access is invalid.", errors.messages[1]);
    // Emptied because these messages were expected, which leaves the recorder as it was at the
    // start.
    errors.messages.clear();
}

TEST_F(RaceTest, TheCarFollowsItsBodyInTheUpdatePass)
{
    controller->throttle = 1.0f;
    race.Step();
    Run(50);
    // The check is exact equality, so the update pass must hand over the body's transform
    // unchanged; the z check shows the car really moved forward along -z.
    EXPECT_EQ(Body().GetTransform(), Car().GetObjectToWorldTransform());
    EXPECT_LT(Car().GetObjectToWorldTransform().GetPosition().z, -0.5f);
}

TEST_F(RaceTest, TheGraphicsFollowTheBodyAtTheShellScale)
{
    Car().CannonBallCollision();
    Run(50);
    Car().CannonBallCollision();
    // Two hits take the shell from full size to 64 %.
    ASSERT_FLOAT_EQ(0.64f, Car().GetShellScale());
    Run(1);

    const Matrix4& body = Body().GetTransform();
    const Matrix4& shell = Car().GetShellGraphic().GetObjectToWorldTransform();
    // 0.2 x 0.64 below the body's origin along the car's up axis, drawn at 64 %.
    const Vector3 drop = body.GetPosition() - shell.GetPosition();
    EXPECT_NEAR(0.128f, drop * body.GetBasis(1), 0.0001f);
    // A basis vector's length is the scale it is drawn at, so these checks read 0.64 from the
    // shell and from the frame alike.
    EXPECT_NEAR(0.64f, shell.GetBasis(0).Magnitude(), 0.0001f);
    EXPECT_NEAR(0.64f, Car().GetFrameGraphic().GetObjectToWorldTransform().GetBasis(2).Magnitude(), 0.0001f);
    EXPECT_TRUE(Car().GetShellGraphic().IsVisible());
    EXPECT_FALSE(Car().GetFrameGraphic().IsVisible());
    for (int wheel = 0; wheel < RacecarEntity::kWheelCount; ++wheel)
    {
        const Matrix4 tire = Body().GetTireToWorldTransform(wheel);
        const Matrix4& drawn = Car().GetWheel(wheel).graphic.GetObjectToWorldTransform();
        EXPECT_NEAR(0.64f, drawn.GetBasis(1).Magnitude(), 0.0001f);
        // Wheels are scaled with the shell but stay centred exactly on the tyre positions the body
        // reports.
        EXPECT_EQ(tire.GetPosition(), drawn.GetPosition());
        // The smoke starts at the unscaled tyre.
        EXPECT_EQ(tire, Car().GetWheel(wheel).tireDrift.mObjectToWorld);
    }

    // Without lives only the frame is left; the reset brings the shell back.
    Run(50);
    // The third hit uses up the last of the three lives.
    Car().CannonBallCollision();
    EXPECT_FALSE(Car().GetShellGraphic().IsVisible());
    EXPECT_TRUE(Car().GetFrameGraphic().IsVisible());
    Car().ResetCar(Matrix4());
    EXPECT_TRUE(Car().GetShellGraphic().IsVisible());
    EXPECT_FALSE(Car().GetFrameGraphic().IsVisible());
}

TEST_F(RaceTest, DebrisIsDrawnWithItsPartsMeshAtItsScale)
{
    // A single hit at full shell scale leaves eighteen debris entities, as many as the car has
    // parts.
    Car().CannonBallCollision();
    Run(20);
    const auto parts = race.GetEntityManager().GetEntitiesByType("FlyingDebrisEntity");
    ASSERT_EQ(18u, parts.size());
    // The third entity in the returned list; the static cast relies on the type query returning
    // only debris.
    const auto* roof = static_cast<FlyingDebrisEntity const*>(*std::next(parts.begin(), 2));
    EXPECT_TRUE(roof->GetGraphic().GetMesh().IsValid());
    const Matrix4 drawn = roof->GetGraphic().GetObjectToWorldTransform();
    EXPECT_EQ(roof->GetBody().GetObjectToWorldTransform().GetPosition(), drawn.GetPosition());
    EXPECT_NEAR(1.0f, drawn.GetBasis(0).Magnitude(), 0.0001f);
}

TEST_F(RaceTest, DriftSmokeRunsAtTheRearWheelsWhileDrifting)
{
    DriveIntoADrift();
    ASSERT_TRUE(Car().IsDrifting());
    for (int wheel = 0; wheel < RacecarEntity::kWheelCount; ++wheel)
    {
        // Only the rear wheels, 2 and 3, emit drift smoke, and no wheel raises dust on this run.
        EXPECT_EQ(wheel >= 2, Car().GetWheel(wheel).tireDrift.IsEmitting()) << wheel;
        EXPECT_FALSE(Car().GetWheel(wheel).tireDust.IsEmitting()) << wheel;
    }
    controller->throttle = 0.0f;
    controller->steering = 0.0f;
    // With throttle and steering released, 200 steps let the drift end, and the rear smoke stops
    // with it.
    Run(200);
    ASSERT_FALSE(Car().IsDrifting());
    EXPECT_FALSE(Car().GetWheel(2).tireDrift.IsEmitting());
    EXPECT_FALSE(Car().GetWheel(3).tireDrift.IsEmitting());
}
