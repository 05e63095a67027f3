#pragma once
// The notice laid over the title when the game starts. The player dismisses it once per run (Enter, Space,
// controller buttons 4 and 10, or a click on its button); until then the title's buttons neither show nor
// respond. Nothing shows it again.

#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

class AlphaNoticeEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "AlphaNoticeEntity";
    // The sprite sheet of the notice; only the title shows it.
    static constexpr const char* kSheetName = "alpha_notice_sheet";

    AlphaNoticeEntity();
    ~AlphaNoticeEntity() override;

    void OnUpdate(float deltaTime) override;

    MapleGrove::Graphics::Sprite const& GetSprite() const { return mSprite; }

private:
    void Dismiss();

    MapleGrove::Graphics::Sprite mSprite;
    MapleGrove::Game::InputAction mDismissAction;
};
