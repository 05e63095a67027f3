#pragma once
// The base of the obstacles that blow up: the exploding barrel, the stick of TNT and the nuclear bomb. One
// explodes when the car touches it, when another obstacle body hits it at 0.5 m/s or more (barrels and the track
// excepted), or when its own body moves faster than 0.5 m/s. Exploding hides it, takes its body out of play and
// costs a car within 4 m a life; each kind adds its own effect in OnExplode. A reset makes it whole again.

#include "entities/track_object_entity.hpp"

class ExplodableEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr float kExplosionSpeed = 0.5f;
    static constexpr float kDamageRadius = 4.0f;

    ExplodableEntity(std::string const& typeName, MapleGrove::Math::Matrix4 const& transform,
                     MapleGrove::Math::Vector3 const& centerOfMassOffset);

    void OnSimulate() override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // Does nothing once exploded.
    void Explode();
    bool HasExploded() const { return mExploded; }

protected:
    void OnReset() override;
    // The kind's effect, once, before the object is hidden.
    virtual void OnExplode() {}

private:
    bool mExploded = false;
};

// A barrel also sets off, 500 ms after it exploded, every explodable object within 3.5 m: chains spread outward
// in half-second links through barrels.
class ExplodingBarrel : public ExplodableEntity
{
public:
    static constexpr unsigned int kChainDelay = 500;
    static constexpr float kChainRadius = 3.5f;

    ExplodingBarrel(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset);

    void OnSimulate() override;

    MapleGrove::Game::GameTimer const& GetChainTimer() const { return mChainTimer; }

protected:
    void OnReset() override;
    void OnExplode() override;

private:
    void SetOffChain();

    MapleGrove::Game::GameTimer mChainTimer;
};

class StickOfTntEntity : public ExplodableEntity
{
public:
    StickOfTntEntity(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset);

protected:
    void OnExplode() override;
};

// Takes every remaining life of a car within 4 m.
class NuclearBombEntity : public ExplodableEntity
{
public:
    NuclearBombEntity(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset);

protected:
    void OnExplode() override;
};
