// A scripted 20 s drive over a bumpy, walled slab gives the same state, to the last bit, on every run: the
// driving model, the contacts, the lost lives and the debris they throw all repeat exactly.

#include "support/race_fixtures.hpp"

#include "physics/physical_racecar_interface.hpp"

#include <cmath>
#include <cstring>

using MapleGrove::uint64;
using MapleGrove::Math::Vector3;

namespace
{
// FNV-1a over the exact bits of every value.
class StateHash
{
public:
    void Add(float value)
    {
        unsigned char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        for (unsigned char byte : bytes)
        {
            mHash = (mHash ^ byte) * 1099511628211ull;
        }
    }
    void Add(Vector3 const& vector)
    {
        Add(vector.x);
        Add(vector.y);
        Add(vector.z);
    }
    uint64 Value() const { return mHash; }

private:
    uint64 mHash = 14695981039346656037ull;
};

class DeterminismTest : public RaceFixtures::RaceTest
{
protected:
    void SetUp() override {}

    // Launch, weave, a long right-hand drift, brake and reverse, then full throttle into the wall.
    uint64 DriveAndHash()
    {
        RaceFixtures::SlabShape shape;
        shape.bump = RaceFixtures::Bumps;
        shape.walled = true;
        shape.wallZ = -35.0f;
        Start(shape);
        StateHash hash;
        for (int step = 0; step < 2000; ++step)
        {
            const float seconds = step * 0.01f;
            controller->throttle = seconds < 12.0f || seconds > 15.0f ? 1.0f : 0.0f;
            controller->brake = seconds >= 12.0f && seconds <= 15.0f ? 1.0f : 0.0f;
            controller->steering = seconds < 4.0f ? 0.6f * std::sin(seconds * 3.0f) : seconds < 9.0f ? 1.0f : 0.0f;
            Run(1);
            if (step % 100 == 99)
            {
                hash.Add(Body().GetPosition());
                hash.Add(Car().GetVelocity());
                hash.Add(static_cast<float>(Car().GetLives()));
            }
        }
        for (size_t axis = 0; axis < 3; ++axis)
        {
            hash.Add(Body().GetTransform().GetBasis(axis));
        }
        hash.Add(static_cast<float>(CountEntities("FlyingDebrisEntity")));
        hash.Add(static_cast<float>(Car().GetRaceTimer().GetElapsedTime()));
        for (ArenaForm::Game::Entity* debris : race.GetEntityManager().GetEntitiesByType("FlyingDebrisEntity"))
        {
            hash.Add(debris->GetObjectToWorldTransform().GetPosition());
        }
        lives = Car().GetLives();
        race.Close();
        track.reset();
        return hash.Value();
    }

    int lives = 0;
};
} // namespace

TEST_F(DeterminismTest, ATwentySecondDriveRepeatsExactly)
{
    const uint64 first = DriveAndHash();
    const int firstLives = lives;
    const uint64 second = DriveAndHash();
    EXPECT_EQ(first, second);
    // The drive is rough enough to cost lives, so the debris is part of what repeats.
    EXPECT_LT(firstLives, 3);
}
