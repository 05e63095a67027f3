#pragma once
// Puts an interface screen into a scene's graphics: the menu scenes add one of these to their entities, and it
// draws its screen in their render pass.

#include "maple_grove/game/mg_entity.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
class Element;
} // namespace MapleGroveExpress::Interface::Unstable

namespace ZingoDash::Interface
{
class InterfaceRendererEntity : public MapleGrove::Game::Entity
{
public:
    // The element is borrowed and must outlive the entity (or be cleared first); null draws nothing.
    explicit InterfaceRendererEntity(MapleGroveExpress::Interface::Unstable::Element* element = nullptr);
    ~InterfaceRendererEntity() override;

    void SetElement(MapleGroveExpress::Interface::Unstable::Element* element) { mElement = element; }

    void OnRender() const override;

private:
    MapleGroveExpress::Interface::Unstable::Element* mElement;
};
} // namespace ZingoDash::Interface
