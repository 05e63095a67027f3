#pragma once
// A mine on the track that arms itself when the car comes within 8 m, beeps a second later and explodes two
// seconds after arming, costing the car a life if it is closer than 2 m. Driving onto it sets it off at once.
// Once armed it explodes whether or not the car stays near; only a reset makes it idle again.

#include "entities/track_object_entity.hpp"

class ProximityMineEntity : public TriggerTrackObjectEntity
{
public:
    static constexpr float kArmingDistance = 8.0f;
    static constexpr unsigned int kFuse = 2000;
    static constexpr unsigned int kBeepTime = 1000;
    static constexpr float kDamageRadius = 2.0f;

    ProximityMineEntity(MapleGrove::Math::Matrix4 const& transform,
                        MapleGrove::Math::Vector3 const& centerOfMassOffset);

    void OnSimulate() override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // Does nothing once exploded.
    void Explode();
    bool IsArmed() const { return !mFuse.IsZero(); }
    bool HasExploded() const { return mExploded; }
    MapleGrove::Game::GameTimer const& GetFuse() const { return mFuse; }

protected:
    void OnReset() override;

private:
    MapleGrove::Game::GameTimer mFuse;
    bool mExploded = false;
};
