/*
 * Holds a borrowed interface element and renders it after the base entity's own graphics during
 * the scene's render pass; with no element, only the base renders.
 */
#include "entities_2d/interface_renderer_entity.hpp"

#include "maple_grove/express/interface/mgx_interface_element.hpp"

namespace ZingoDash::Interface
{
InterfaceRendererEntity::InterfaceRendererEntity(MapleGroveExpress::Interface::Unstable::Element* element)
    : Entity("InterfaceRendererEntity"), mElement(element)
{
}

InterfaceRendererEntity::~InterfaceRendererEntity() = default;

void InterfaceRendererEntity::OnRender() const
{
    Entity::OnRender();
    if (mElement != nullptr)
    {
        mElement->Render();
    }
}
} // namespace ZingoDash::Interface
