#pragma once
// A wooden fence across the track, built either as one wide plank or as two planks, on two footings. It breaks
// when it collides with any entity other than the track, or when its speed exceeds 0.5 m/s: the barrier is
// withdrawn and each piece is thrown off as debris with its own body (removed by the car's reset). A reset stands
// it up again.

#include "entities/flying_debris_entity.hpp"
#include "entities/track_object_entity.hpp"

#include <vector>

enum PlankBarrierType
{
    kPlankBarrierSingle = 0,
    kPlankBarrierDouble = 1,
};

class PlankBarrierEntity : public PhysicalTrackObjectEntity
{
public:
    static constexpr float kBreakingSpeed = 0.5f;

    PlankBarrierEntity(MapleGrove::Math::Matrix4 const& transform, MapleGrove::Math::Vector3 const& centerOfMassOffset,
                       PlankBarrierType kind);

    void OnSimulate() override;
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    // Throws the pieces of the kind; does nothing once broken.
    void BreakApart();
    bool IsBroken() const { return mBroken; }
    PlankBarrierType GetKind() const { return mKind; }

    // The pieces of a barrier in the barrier's own frame.
    static std::vector<DebrisInformation> const& GetPieces(PlankBarrierType kind);

protected:
    void OnReset() override;

private:
    PlankBarrierType mKind;
    bool mBroken = false;
};
