// The template 2D entity: it shows the placeholder frame of its sheet and changes nothing when its scene runs it.

#include "entities_2d/template_entity_2d.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A scene that adds nothing to GameScene, used only to host the entity.
class EmptyScene : public MapleGrove::Game::GameScene
{
};

TEST(TemplateEntity2d, ShowsTheSolidSquareAndOtherwiseOnlyPassesItsHooksOn)
{
    TestSupport::TemporaryDirectory folder;
    // A 64 × 64 sheet of 32-pixel cells. solid_square is its lower right cell at (32, 32), the
    // frame the entity is expected to show.
    TestSupport::WriteCellTexture(folder.File("concept.png"), 64, 64, 32);
    const std::string sheet = folder.File("concept_art.json");
    TestSupport::WriteFile(sheet, R"({
        "version": 2, "texture": ")" + folder.File("concept.png") +
                                      R"(",
        "sprite_width": 32, "sprite_height": 32,
        "sprites": [ { "name": "other", "x": 0, "y": 0 }, { "name": "solid_square", "x": 32, "y": 32 } ]
    })");
    ASSERT_TRUE(MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile("concept_art", sheet));

    EmptyScene scene;
    TemplateEntity2d entity;
    entity.SetPosition(100.0f, 50.0f);
    scene.AddEntity(entity);

    EXPECT_EQ(entity.GetEntityType(), "TemplateEntity2d");
    const MapleGrove::Graphics::SpriteFrame& frame = entity.GetSprite().GetSpriteFrame();
    EXPECT_EQ(frame.GetPixelLeft(), 32);
    EXPECT_EQ(frame.GetPixelTop(), 32);
    EXPECT_EQ(frame.GetPixelWidth(), 32);
    const auto& graphics = entity.GetGraphics();
    // The sprite is the entity's only graphic.
    EXPECT_EQ(graphics.size(), 1u);
    EXPECT_NE(std::find(graphics.begin(), graphics.end(), &entity.GetSprite()), graphics.end());

    for (int step = 0; step < 10; ++step)
    {
        scene.Simulate();
    }
    // Ten fixed steps and one update leave the entity at (100, 50), and the sprite's own position
    // stays 0. SetPosition moved the entity, not the sprite.
    scene.OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(entity.GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(entity.GetPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(entity.GetSprite().GetPosition().x, 0.0f);
    // The entity, declared after the scene, is destroyed first, so it is removed from the scene
    // before then.
    scene.RemoveEntity(&entity);
}
} // namespace
