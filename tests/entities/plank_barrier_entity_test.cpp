// Plank barriers breaking into debris of the listed sizes, thrown the same way however the barrier is turned,
// and standing again after a reset.

#include "entities/flying_debris_entity.hpp"
#include "entities/plank_barrier_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class PlankBarrierTest : public ObstacleFixtures::ObstacleTest
{
protected:
    // Every barrier here gets the same 2 x 1 x 0.3 box collider with mass 5, so the kinds differ
    // only in the debris they produce.
    PlankBarrierEntity& Put(Matrix4 const& placement, PlankBarrierType kind)
    {
        return Place(std::make_unique<PlankBarrierEntity>(placement, Vector3(), kind),
                     Collider(kColliderBox, Vector3(2, 1, 0.3f), 5.0f));
    }

    // Pieces come back in the entity manager's order, and the tests index them by it: the wide
    // plank or planks first, then the footings.
    std::vector<FlyingDebrisEntity*> Debris()
    {
        std::vector<FlyingDebrisEntity*> pieces;
        for (ArenaForm::Game::Entity* entity : race.GetEntityManager().GetEntitiesByType("FlyingDebrisEntity"))
        {
            pieces.push_back(dynamic_cast<FlyingDebrisEntity*>(entity));
        }
        return pieces;
    }
};

Vector3 HalfExtents(FlyingDebrisEntity const& debris)
{
    // The static_cast relies on each piece having a box collision shape; the half extents include
    // the margin, so a listed full size of 2.0 is checked as 1.0.
    auto const* box = static_cast<btBoxShape const*>(debris.GetBody().GetBody()->getCollisionShape());
    const btVector3 half = box->getHalfExtentsWithMargin();
    return Vector3(half.x(), half.y(), half.z());
}
} // namespace

TEST_F(PlankBarrierTest, BarriersYieldTheirListedPieces)
{
    struct Case
    {
        PlankBarrierType kind;
        std::vector<Vector3> sizes;
        std::vector<std::string> meshes;
    };
    // Sizes and meshes are full extents, in the same order as Debris() returns the pieces.
    const Case cases[] = {
        {kPlankBarrierSingle,
         {Vector3(2.0f, 0.23f, 0.11f), Vector3(0.09f, 1.0f, 0.8f), Vector3(0.09f, 1.0f, 0.8f)},
         {"data/meshes/debris/plank_wide.msh", "data/meshes/debris/plank_footing.msh",
          "data/meshes/debris/plank_footing.msh"}},
        {kPlankBarrierDouble,
         {Vector3(2.0f, 0.23f, 0.15f), Vector3(2.0f, 0.23f, 0.15f), Vector3(0.15f, 1.0f, 0.8f),
          Vector3(0.15f, 1.0f, 0.8f)},
         {"data/meshes/debris/plank.msh", "data/meshes/debris/plank.msh", "data/meshes/debris/plank_footing.msh",
          "data/meshes/debris/plank_footing.msh"}},
    };
    // Each case removes its own debris and barrier at the end, so the next case's Debris() counts
    // only its own pieces.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        PlankBarrierEntity& barrier = Put(CreateTranslation(0, 0.5f, -15), c.kind);
        RaceFixtures::Obstacle rock("TrackObject");
        // A contact with an entity of type "TrackObject" is enough to break the barrier at once,
        // with no simulation step.
        barrier.OnCollide(rock);
        EXPECT_TRUE(barrier.IsBroken());
        EXPECT_FALSE(barrier.IsCollidable());
        EXPECT_FALSE(barrier.GetGraphic().IsVisible());
        const std::vector<FlyingDebrisEntity*> pieces = Debris();
        ASSERT_EQ(c.sizes.size(), pieces.size());
        for (std::size_t piece = 0; piece < pieces.size(); ++piece)
        {
            EXPECT_EQ(c.meshes[piece], pieces[piece]->GetMeshFile());
            // The reciprocal of the inverse mass gives each piece's mass, expected to be 1
            // whatever its size.
            EXPECT_FLOAT_EQ(1.0f, 1.0f / pieces[piece]->GetBody().GetBody()->getInvMass());
            const Vector3 half = HalfExtents(*pieces[piece]);
            EXPECT_NEAR(c.sizes[piece].x / 2, half.x, 0.0001f);
            EXPECT_NEAR(c.sizes[piece].y / 2, half.y, 0.0001f);
            EXPECT_NEAR(c.sizes[piece].z / 2, half.z, 0.0001f);
        }
        // A second break does nothing.
        barrier.BreakApart();
        // Still 3 or 4 pieces after the second break, not twice as many.
        EXPECT_EQ(c.sizes.size(), Debris().size());
        race.GetEntityManager().RemoveEntities("FlyingDebrisEntity");
        race.GetEntityManager().RemoveEntity(&barrier);
    }
}

TEST_F(PlankBarrierTest, PiecesFlyAlongWorldAxesHoweverTheBarrierIsTurned)
{
    // A quarter turn about y would swap x and z if the throw velocities followed the barrier's
    // frame.
    Matrix4 turned = MapleGrove::Math::CreateRotationY(static_cast<float>(M_PI) / 2);
    turned.SetPosition(Vector3(10, 0.5f, -10));
    PlankBarrierEntity& barrier = Put(turned, kPlankBarrierSingle);
    barrier.BreakApart();
    const std::vector<FlyingDebrisEntity*> pieces = Debris();
    ASSERT_EQ(3u, pieces.size());
    const Vector3 plank = pieces[0]->GetBody().GetVelocity();
    EXPECT_NEAR(0.0f, plank.x, 0.001f);
    EXPECT_NEAR(5.9497f, plank.y, 0.001f);
    EXPECT_NEAR(-0.6324f, plank.z, 0.001f);
    // The footings still leave along world x, one at +4 and the other at -4, although the
    // barrier's own x now points along world z.
    EXPECT_NEAR(4.0f, pieces[1]->GetBody().GetVelocity().x, 0.001f);
    EXPECT_NEAR(-4.0f, pieces[2]->GetBody().GetVelocity().x, 0.001f);
    EXPECT_NEAR(2.0f, pieces[2]->GetBody().GetVelocity().y, 0.001f);
    // Placed in the barrier's frame: the wide plank sits 0.78 m up, 0.125 m along the barrier's -z.
    const Vector3 at = pieces[0]->GetObjectToWorldTransform().GetPosition();
    EXPECT_NEAR(0.5f + 0.780742f, at.y, 0.001f);
    // The dot product with the barrier's z basis measures the offset in the barrier's frame, so
    // positions do follow the turn while velocities do not.
    EXPECT_NEAR(-0.125f, (at - turned.GetPosition()) * turned.GetBasis(2), 0.001f);
}

TEST_F(PlankBarrierTest, MovingBreaksItTheTrackDoesNotAndResetStandsItUp)
{
    PlankBarrierEntity& barrier = Put(CreateTranslation(0, 0.5f, -12), kPlankBarrierDouble);
    RaceFixtures::Obstacle track("RacetrackEntity");
    // A contact with the racetrack alone must not break it, even after five steps.
    barrier.OnCollide(track);
    Hold(5);
    EXPECT_FALSE(barrier.IsBroken());
    // The body is woken first so that the new velocity carries through the next step; moving at 1
    // m/s then breaks it within one step.
    barrier.GetBody()->SetSleeping(false);
    barrier.GetBody()->SetLinearVelocity(Vector3(0, 0, -1));
    Hold(1);
    EXPECT_TRUE(barrier.IsBroken());
    EXPECT_EQ(4, CountEntities("FlyingDebrisEntity"));

    // One step after the reset the barrier stands within 1 mm of where it was placed, solid,
    // visible and active again.
    barrier.Reset();
    Hold(1);
    EXPECT_FALSE(barrier.IsBroken());
    EXPECT_TRUE(barrier.IsCollidable());
    EXPECT_TRUE(barrier.GetGraphic().IsVisible());
    EXPECT_TRUE(barrier.GetBody()->IsActive());
    EXPECT_LT((barrier.GetObjectToWorldTransform().GetPosition() - Vector3(0, 0.5f, -12)).Magnitude(), 0.001f);
    // The car's reset clears the debris.
    Car().ResetCar(Matrix4());
    EXPECT_EQ(0, CountEntities("FlyingDebrisEntity"));
    // After the car's reset the rebuilt barrier breaks again on a car contact, so a reset leaves
    // it ready to act.
    barrier.OnCollide(Car());
    EXPECT_TRUE(barrier.IsBroken());
    // Drains the sounds the breaks queued.
    TakeSounds();
}
