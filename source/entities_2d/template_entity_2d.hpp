#pragma once
// The starting point for a new 2D entity of the game: a type name, one placeholder sprite ("solid_square" of
// the sheet "concept_art", drawn at the entity's position) and every hook passed on to the framework's entity.
// Nothing in the game creates one.

#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

class TemplateEntity2d : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "TemplateEntity2d";

    TemplateEntity2d();
    ~TemplateEntity2d() override;

    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnSimulate() override;
    void OnCollide(MapleGrove::Game::Entity const& other) override;
    void OnAdd() override;
    void OnRemove() override;

    MapleGrove::Graphics::Sprite const& GetSprite() const { return mSprite; }

private:
    MapleGrove::Graphics::Sprite mSprite;
};
