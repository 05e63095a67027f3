#pragma once
// The sight and sound of something blowing up at a point: a sound played once, a burst of fire and a cloud of
// dark smoke from the particle sheet "particles". It touches nothing (the exploding object deals the damage) and
// removes itself once both emitters have finished and at least one second has passed.

#include "arena_form/game_entity.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_particle_emitter.hpp"

// The kind only chooses the sound.
enum ExplosionType
{
    kExplosionBarrel = 0,
    kExplosionProximityMine = 1,
};

class ExplosionEntity : public ArenaForm::Game::Entity
{
public:
    static constexpr unsigned int kMinimumLife = 1000;

    // Placed at the position with its local -z pointing up. The creator hands it to its entity manager by pointer.
    ExplosionEntity(MapleGrove::Math::Vector3 const& position, ExplosionType kind);
    // Looking along the direction instead.
    ExplosionEntity(MapleGrove::Math::Vector3 const& position, MapleGrove::Math::Vector3 const& direction,
                    ExplosionType kind);

    // Plays the sound and starts both emitters.
    void OnAdd() override;
    // Counts the life down and removes the explosion when it is over.
    void OnSimulate() override;
    // Moves the emitters to the explosion and updates them.
    void OnUpdate(float deltaTime) override;

    ExplosionType GetKind() const { return mKind; }
    OrchidForge::ParticleEmitter const& GetFireEmitter() const { return mFireEmitter; }
    OrchidForge::ParticleEmitter const& GetSmokeEmitter() const { return mSmokeEmitter; }
    MapleGrove::Game::GameTimer const& GetLifeTimer() const { return mLifeTimer; }

private:
    OrchidForge::ParticleEmitter mFireEmitter;
    OrchidForge::ParticleEmitter mSmokeEmitter;
    ExplosionType mKind;
    MapleGrove::Game::GameTimer mLifeTimer;
};

// x = forward x up, y = x x forward, z = -forward, none normalised, at the position.
MapleGrove::Math::Matrix4 CreateTransform(MapleGrove::Math::Vector3 const& forward,
                                          MapleGrove::Math::Vector3 const& position,
                                          MapleGrove::Math::Vector3 const& up);
