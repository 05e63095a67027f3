#pragma once
// A cannon's ball: a 50 kg sphere that flies weightless for 5 s, then gains gravity over the next second, or at
// once when it first touches anything but an oil spill or a spike strip. Its first contact with the car costs a
// life; later ones only when the contact's impulse is at least 350. Balls stay until the track's reset removes
// every "CannonBall".

#include "entities/track_object_entity.hpp"

class CannonBallEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr unsigned int kWeightlessTime = 5000;
    static constexpr float kHardImpulse = 350.0f;

    // The body joins the race's physics world at the spawn with the velocity.
    CannonBallEntity(MapleGrove::Math::Matrix4 const& spawn, MapleGrove::Math::Vector3 const& velocity);

    void OnSimulate() override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // The gravity scale for a flight time: 0, then rising linearly to 1 between 5 s and 6 s.
    static float ComputeGravityScale(unsigned int flightTime, bool touched);
    MapleGrove::Game::GameTimer const& GetFlightTimer() const { return mFlightTimer; }
    bool HasTouched() const { return mTouched; }

private:
    MapleGrove::Game::GameTimer mFlightTimer;
    bool mTouched = false;
};
