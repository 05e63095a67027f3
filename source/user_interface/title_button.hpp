#pragma once
// The title scene's large buttons: a face per state from "interface_sheet" and a label that lights up while
// the button is focused or active.

#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <string>

class TitleButton : public MapleGroveExpress::Interface::Unstable::Button
{
public:
    explicit TitleButton(std::string const& label);
    ~TitleButton() override;

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGroveExpress::Graphics::ShadowedText mLabel;
    MapleGroveExpress::Graphics::ShadowedText mHighlightedLabel;
};
