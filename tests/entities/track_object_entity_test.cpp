// The track object bases in a headless race with the car: the contact sound's cooldown, the penalty's sound and
// throttle cut, bodies and triggers built from the physics block, and the reset that puts a knocked object back.

#include "entities/track_object_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"
#include "physics/physical_trigger.hpp"

#include <algorithm>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
// Fixture over ObstacleTest. Plain places a physical track object at a position, with a zero
// second vector and the given physics block, and returns the placed entity.
class TrackObjectTest : public ObstacleFixtures::ObstacleTest
{
protected:
    PhysicalTrackObjectEntity& Plain(Vector3 const& position, PhysicsDefinition const& physics)
    {
        return Place(std::make_unique<PhysicalTrackObjectEntity>(CreateTranslation(position), Vector3()), physics);
    }

    // Counts how often a sound name occurs in a list of played sounds.
    static int Count(std::vector<std::string> const& sounds, std::string const& name)
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};
} // namespace

TEST_F(TrackObjectTest, ContactSoundWaitsFourHundredMilliseconds)
{
    PhysicalTrackObjectEntity& object = Plain(Vector3(10, 1, 0), Collider(kColliderBox, Vector3(1, 1, 1)));
    object.SetContactEvent("contact_test");
    // One second of contact, one report per step.
    for (int step = 0; step < 100; ++step)
    {
        // Contact is reported at each of 100 steps, one second in all, so a step is 10 ms. Sounds
        // at 0, 400 and 800 ms give 3.
        object.OnCollide(Car());
        Hold(1);
    }
    EXPECT_EQ(3, Count(TakeSounds(), "contact_test"));
    // Other entities make no sound.
    RaceFixtures::Obstacle other("TrackObject");
    // 500 ms pass, past the cooldown, so the silence that follows comes from the other entity's
    // type alone.
    Hold(50);
    object.OnCollide(other);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(TrackObjectTest, PenaltySoundOncePerRunAndThrottleCutAfterTheLastTouch)
{
    PhysicalTrackObjectEntity& free = Plain(Vector3(10, 1, 0), Collider(kColliderBox, Vector3(1, 1, 1)));
    free.OnCollide(Car());
    // Without a penalty, a touch plays no penalty sound.
    EXPECT_EQ(0, Count(TakeSounds(), "apply_penalty"));

    PhysicalTrackObjectEntity& fined = Plain(Vector3(-10, 1, 0), Collider(kColliderBox, Vector3(1, 1, 1)));
    fined.GetPenalty().penalty = 500;
    for (int touch = 0; touch < 5; ++touch)
    {
        fined.OnCollide(Car());
    }
    // Five touches play the penalty sound once and leave the throttle cut at zero, as none is set.
    EXPECT_EQ(1, Count(TakeSounds(), "apply_penalty"));
    EXPECT_TRUE(Car().GetThrottleCutTimer().IsZero());
    fined.Reset();
    // After Reset, the next touch plays the penalty sound again.
    fined.OnCollide(Car());
    EXPECT_EQ(1, Count(TakeSounds(), "apply_penalty"));

    PhysicalTrackObjectEntity& slow = Plain(Vector3(0, 1, 10), Collider(kColliderBox, Vector3(1, 1, 1)));
    slow.GetPenalty().throttle_cut = 1500;
    slow.OnCollide(Car());
    Hold(10);
    slow.OnCollide(Car());
    // The cut is still the full 1500 ms after a second touch 100 ms later, so each touch restarts
    // it.
    EXPECT_EQ(1500u, Car().GetThrottleCutTimer().GetRemainingTime());
}

TEST_F(TrackObjectTest, ShapesMakeBodiesAndTriggers)
{
    struct Case
    {
        ColliderShape shape;
        bool body;
    };
    const Case cases[] = {{kColliderBox, true},  {kColliderSphere, true},   {kColliderCylinder, true},
                          {kColliderCone, true}, {kColliderCapsule, false}, {kColliderNone, false}};
    // Incremented before each use, x places the six cases at −15 to 10; the capsule, fifth, lands
    // at x = 5.
    float x = -20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        PhysicalTrackObjectEntity& object = Plain(Vector3(x += 5, 3, -20), Collider(c.shape, Vector3(1, 1, 1)));
        EXPECT_EQ(c.body, object.GetBody() != nullptr);
        EXPECT_EQ(c.body, object.IsCollidable());
    }
    // A hundred steps give anything with a body time to move.
    Hold(100);
    // A capsule has no body and stays where it was placed.
    EXPECT_EQ(Vector3(5, 3, -20), objects[4]->GetObjectToWorldTransform().GetPosition());

    auto& trigger = Place(
        std::make_unique<TriggerTrackObjectEntity>("OilSpillEntity", CreateTranslation(0, 0, 20), Vector3(0, 0.5f, 0)),
        Collider(kColliderBox, Vector3(2, 1, 2)));
    ASSERT_NE(nullptr, trigger.GetTrigger());
    // The trigger sits at the placed translation plus the entity's offset vector: (0, 0, 20) + (0,
    // 0.5, 0).
    EXPECT_EQ(Vector3(0, 0.5f, 20), trigger.GetTrigger()->GetObjectToWorldTransform().GetPosition());

    auto& sphere =
        Place(std::make_unique<TriggerTrackObjectEntity>("OilSpillEntity", CreateTranslation(0, 0, 25), Vector3()),
              Collider(kColliderSphere, Vector3(1, 1, 1)));
    // A sphere trigger is not built; the one error it reports is cleared after the check.
    EXPECT_EQ(nullptr, sphere.GetTrigger());
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_NE(std::string::npos, errors.messages[0].find("Not yet implemented.")) << errors.messages[0];
    errors.messages.clear();
}

TEST_F(TrackObjectTest, ResetPutsAKnockedObjectBackAsleep)
{
    PhysicalTrackObjectEntity& object = Plain(Vector3(8, 0.5f, 0), Collider(kColliderBox, Vector3(1, 1, 1)));
    // The body is woken and thrown, so 30 steps carry it more than half a metre away.
    object.GetBody()->SetSleeping(false);
    object.GetBody()->SetLinearVelocity(Vector3(3, 4, 0));
    object.GetBody()->SetAngularVelocity(Vector3(0, 5, 0));
    Hold(30);
    ASSERT_GT((object.GetObjectToWorldTransform().GetPosition() - Vector3(8, 0.5f, 0)).Magnitude(), 0.5f);

    object.Reset();
    // One step after Reset the object is back within a millimetre and nearly still; 20 more steps
    // leave it there.
    Hold(1);
    EXPECT_LT((object.GetObjectToWorldTransform().GetPosition() - Vector3(8, 0.5f, 0)).Magnitude(), 0.001f);
    EXPECT_LT(object.GetVelocity().Magnitude(), 0.001f);
    Hold(20);
    EXPECT_LT((object.GetObjectToWorldTransform().GetPosition() - Vector3(8, 0.5f, 0)).Magnitude(), 0.001f);
}
