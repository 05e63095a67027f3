#pragma once
// A launcher's rocket: a 500 kg cylinder that speeds up to 8 m/s over its first second while sinking 0.35 m and
// turning its y axis along its level flight, then flies straight on, weightless, until it touches something
// (not its launcher, an oil spill or a spike strip) or 50 s have passed. Then it explodes, costing a car within
// 1.25 m a life, and is removed two steps later. The track's reset removes every "RocketEntity" still flying.

#include "entities/track_object_entity.hpp"

class RacecarEntity;

class RocketEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr float kCruiseSpeed = 8.0f;
    static constexpr float kMinimumSpeed = 0.25f;
    static constexpr float kSink = 0.35f;
    static constexpr unsigned int kLaunchTime = 1000;
    static constexpr unsigned int kLifeTime = 50000;
    static constexpr float kDamageRadius = 1.25f;

    // The body joins the race's physics world at the spawn, flying at 8 m/s along the spawn's y axis.
    explicit RocketEntity(MapleGrove::Math::Matrix4 const& spawn);

    void OnSimulate() override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // Does nothing once exploded.
    void Explode();
    RacecarEntity* GetRacecar() const;

    // The speed at launch progress p (flight time / 1 s): max(0.25, (1 - (1 - p)^2) x 8).
    static float ComputeLaunchSpeed(float progress);
    bool HasExploded() const { return mExploded; }
    MapleGrove::Game::GameTimer const& GetFlightTimer() const { return mFlightTimer; }

private:
    void Accelerate();

    MapleGrove::Game::GameTimer mFlightTimer;
    MapleGrove::Math::Vector3 mLaunchDirection;
    float mLaunchHeight;
    bool mExploded = false;
    bool mRemovalDue = false;
};

// The vector scaled to length maximum when longer, to minimum when shorter, else unchanged.
MapleGrove::Math::Vector3 ClampMagnitude(MapleGrove::Math::Vector3 const& vector, float minimum, float maximum);
