#pragma once
// A wooden fence across the track, one wide plank or two planks on two footings. Anything but the track that
// touches it, or anything that sets it moving faster than 0.5 m/s, breaks it: the barrier disappears and its
// pieces fly off as debris with bodies of their own (removed by the car's reset). A reset stands it up again.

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
