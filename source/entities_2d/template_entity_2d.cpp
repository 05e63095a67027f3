/*
 * Builds the placeholder entity with its type name and the "solid_square" sprite of "concept_art",
 * registered as its one graphic in the constructor; every hook only calls the framework's entity.
 */
#include "entities_2d/template_entity_2d.hpp"

TemplateEntity2d::TemplateEntity2d() : Entity(kEntityType), mSprite("concept_art", "solid_square")
{
    AddGraphic(mSprite);
}

TemplateEntity2d::~TemplateEntity2d() = default;

void TemplateEntity2d::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
}

void TemplateEntity2d::OnRender() const
{
    Entity::OnRender();
}

void TemplateEntity2d::OnSimulate()
{
    Entity::OnSimulate();
}

void TemplateEntity2d::OnCollide(MapleGrove::Game::Entity const& other)
{
    Entity::OnCollide(other);
}

void TemplateEntity2d::OnAdd()
{
    Entity::OnAdd();
}

void TemplateEntity2d::OnRemove()
{
    Entity::OnRemove();
}
