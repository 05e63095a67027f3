// The moving blocker's sine slide along its placement's x axis, the same rest point at reset and in motion, and
// its random quarter-turn orientation.

#include "entities/moving_blocker_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "maple_grove/math/mg_random.hpp"
#include "physics/physical_object.hpp"

#include <cmath>
#include <set>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class MovingBlockerTest : public ObstacleFixtures::ObstacleTest
{
protected:
    MovingBlockerEntity& Put(Matrix4 const& placement, Vector3 const& offset)
    {
        return Place(std::make_unique<MovingBlockerEntity>(placement, offset),
                     Collider(kColliderBox, Vector3(1, 1, 1), 100.0f));
    }

    static Vector3 Position(MovingBlockerEntity const& blocker)
    {
        return blocker.GetBody()->GetObjectToWorldTransform().GetPosition();
    }
};

void ExpectNear(Vector3 const& expected, Vector3 const& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(MovingBlockerTest, SlidesByFiveTimesTheSineOfItsPhaseAlongItsAxis)
{
    // Scaled along x by 1.5: the slide lengthens by the same factor.
    Matrix4 placement = MapleGrove::Math::CreateScale(1.5f, 1, 1);
    placement.SetPosition(Vector3(0, 3, -25));
    MovingBlockerEntity& blocker = Put(placement, Vector3());
    const Vector3 start(0, 3, -25);
    ExpectNear(start, Position(blocker), 0.0001f);
    const int checks[] = {1, 50, 157, 314, 471, 600};
    int done = 0;
    for (int n : checks)
    {
        Hold(n - done);
        done = n;
        SCOPED_TRACE(n);
        ExpectNear(start + Vector3(1.5f, 0, 0) * (5.0f * std::sin(0.01f * n)), Position(blocker), 0.01f);
    }
}

TEST_F(MovingBlockerTest, TheOffsetIsAppliedAlikeAtResetAndInMotion)
{
    // Turned a quarter about y, so that an offset applied unturned would put the block elsewhere.
    Matrix4 placement = MapleGrove::Math::CreateRotationY(static_cast<float>(M_PI) / 2);
    placement.SetPosition(Vector3(12, 3, -20));
    MovingBlockerEntity& blocker = Put(placement, Vector3(0.5f, 0.25f, 0));
    const Vector3 rest = Position(blocker);
    ExpectNear(blocker.GetRestPosition(), rest, 0.0001f);
    Hold(1);
    // One step moves it by 5 x sin(0.01) along the axis, no more.
    EXPECT_NEAR(5.0f * std::sin(0.01f), (Position(blocker) - rest).Magnitude(), 0.001f);
    Hold(120);
    blocker.Reset();
    EXPECT_FLOAT_EQ(0.0f, blocker.GetPhase());
    ExpectNear(rest, Position(blocker), 0.0001f);
    Hold(1);
    EXPECT_NEAR(5.0f * std::sin(0.01f), (Position(blocker) - rest).Magnitude(), 0.001f);
}

TEST_F(MovingBlockerTest, OrientationsAreQuarterTurnsKeptThroughResets)
{
    MapleGrove::Math::SeedRandomGenerator(7u);
    std::set<std::string> seen;
    for (int draw = 0; draw < 200; ++draw)
    {
        const Matrix4 rotation = RandomRotate();
        std::string key;
        for (int element = 0; element < 16; ++element)
        {
            const float value = rotation[element];
            // Every element of a product of quarter turns is -1, 0 or 1.
            EXPECT_NEAR(std::round(value), value, 0.0001f);
            key += std::to_string(static_cast<int>(std::round(value)));
        }
        seen.insert(key);
    }
    // 64 draws of (a, b, c) give the 24 orientations of a cube.
    EXPECT_EQ(24u, seen.size());

    MovingBlockerEntity& blocker = Put(CreateTranslation(-12, 3, -20), Vector3());
    const Matrix4 before = blocker.GetInitialTransform();
    Hold(30);
    blocker.Reset();
    Hold(1);
    for (int axis = 0; axis < 3; ++axis)
    {
        ExpectNear(before.GetBasis(axis), blocker.GetBody()->GetObjectToWorldTransform().GetBasis(axis), 0.0001f);
    }
}
