/*
 * Builds a title button from three faces and two copies of its label: a plain one over the idle
 * and disabled faces, and a lit one with its own text and shadow colours over the face shared by
 * focused and active.
 */
#include "user_interface/title_button.hpp"

#include "user_interface/interface_palette.hpp"

TitleButton::TitleButton(std::string const& label)
    : mNormal("interface_sheet", "main_button_normal"), mActive("interface_sheet", "main_button_active"),
      mDisabled("interface_sheet", "main_button_disabled"),
      mLabel(label, 46.0f, "", MapleGrove::Graphics::Color(0xFF202020u)),
      mHighlightedLabel(label, 46.0f, "", MapleGrove::Graphics::Color(0xFF202020u))
{
    mLabel.SetColor(InterfacePalette::kLabelTextColor);
    mLabel.SetShadowColor(InterfacePalette::kLabelShadowColor);
    mHighlightedLabel.SetColor(InterfacePalette::kLabelTextFocusColor);
    mHighlightedLabel.SetShadowColor(InterfacePalette::kTextShadowColor);
    for (MapleGroveExpress::Graphics::ShadowedText* text : {&mLabel, &mHighlightedLabel})
    {
        text->SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
        // Both labels are centred on the idle face's unscaled size, e.g. a 400 by 120 face puts
        // them at 200, 60.
        text->SetPosition(mNormal.GetPixelWidth() * 0.5f, mNormal.GetPixelHeight() * 0.5f);
    }
    AddGraphic(Idle, mNormal);
    AddGraphic(Idle, mLabel);
    AddGraphic(Disabled, mDisabled);
    AddGraphic(Disabled, mLabel);
    for (State state : {Focused, Active})
    {
        AddGraphic(state, mActive);
        AddGraphic(state, mHighlightedLabel);
    }
    // The element takes the idle face's unscaled size, matching the unscaled sprites above.
    SetPixelSize(mNormal.GetPixelWidth(), mNormal.GetPixelHeight());
}

TitleButton::~TitleButton() = default;
