#pragma once
// The smallest complete 3D entity of the game-object kit, kept as the starting point for a new one: a type name,
// a graphic, a fixed step that moves the entity and a frame update that places the graphic. It is a cube turning
// about its own y axis at 180 degrees per second of simulated time. Nothing in the game creates one.

#include "arena_form/game_entity.hpp"
#include "ofe/ofe_graphic.hpp"

class TemplateEntity : public ArenaForm::Game::Entity
{
public:
    static constexpr const char* kEntityType = "TemplateEntity";
    static constexpr const char* kMeshFile = "data/meshes/cube.msh";

    TemplateEntity();

    void OnSimulate() override;
    void OnUpdate(float deltaTime) override;

    OrchidForge::Graphic const& GetGraphic() const { return mGraphic; }

private:
    OrchidForge::Graphic mGraphic;
};
