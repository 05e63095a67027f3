#pragma once
// The buttons of the race's pause and result menus: a face per state from "interface_sheet", an icon of
// "game_icons_sheet" at the left and a label beside it that lights up while the button is focused or active.

#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <string>

class IconTextButton : public MapleGroveExpress::Interface::Unstable::Button
{
public:
    IconTextButton(std::string const& iconSpriteName, std::string const& label);
    ~IconTextButton() override;

    std::string const& GetLabel() const { return mLabel.GetText().GetText(); }

private:
    MapleGrove::Graphics::Sprite mIcon;
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGroveExpress::Graphics::ShadowedText mLabel;
    MapleGroveExpress::Graphics::ShadowedText mHighlightedLabel;
};
