/*
 * Builds a menu button from sprites and two shadowed labels. The constructor scales every graphic,
 * places the icon and labels along the button's vertical middle, and registers which graphics the
 * base Button draws in each state. Idle and Disabled each show their own face with the plain
 * label. Active and Focused share the active face and the highlighted label, which differs from
 * the plain one only in its shadow colour.
 */
#include "user_interface/icon_text_button.hpp"

#include "user_interface/interface_functions.hpp"
#include "user_interface/interface_palette.hpp"

namespace
{
constexpr float kIconWidth = 60.0f;
const MapleGrove::Graphics::Color kShadowColor(0xFF202020u);
} // namespace

IconTextButton::IconTextButton(std::string const& iconSpriteName, std::string const& label)
    : mIcon("game_icons_sheet", iconSpriteName), mNormal("interface_sheet", "button_normal"),
      mActive("interface_sheet", "button_active"), mDisabled("interface_sheet", "button_disabled"),
      mLabel("", 25.0f, "", kShadowColor), mHighlightedLabel("", 25.0f, "", kShadowColor)
{
    using MapleGrove::Graphics::kAnchorCenterLeft;
    const MapleGrove::Math::Vector2 noOffset(0.0f, 0.0f);

    // Sizes the icon to kIconWidth pixels wide whatever its size on the sheet; for example, a
    // 120-pixel sprite gets scale 0.5.
    mIcon.SetScale(kIconWidth / static_cast<float>(mIcon.GetPixelWidth()));
    for (MapleGrove::Graphics::Graphic* graphic :
         {static_cast<MapleGrove::Graphics::Graphic*>(&mNormal), static_cast<MapleGrove::Graphics::Graphic*>(&mActive),
          static_cast<MapleGrove::Graphics::Graphic*>(&mDisabled), static_cast<MapleGrove::Graphics::Graphic*>(&mLabel),
          static_cast<MapleGrove::Graphics::Graphic*>(&mHighlightedLabel)})
    {
        graphic->SetScale(ZingoDash::kInterfaceScale);
    }
    ZingoDash::Interface::CreateLabelText(label, mLabel);
    ZingoDash::Interface::CreateLabelText(label, mHighlightedLabel);
    mHighlightedLabel.SetShadowColor(InterfacePalette::kTextShadowColor);

    // Read after the scaling loop so it uses the scaled height. Half of it is the button's
    // vertical middle, where the centre-left anchored icon and labels sit.
    const float middle = static_cast<float>(mNormal.GetPixelHeight()) * 0.5f * mNormal.GetScale().y;
    // Labels start 28 pixels right of the icon's scaled width: with the icon at 60 pixels wide,
    // that is x = 88.
    const float textX = static_cast<float>(mIcon.GetPixelWidth()) * mIcon.GetScale().x + 28.0f;
    for (MapleGroveExpress::Graphics::ShadowedText* text : {&mLabel, &mHighlightedLabel})
    {
        text->SetOrigin(kAnchorCenterLeft, noOffset);
        text->SetPosition(textX, middle);
    }
    mIcon.SetOrigin(kAnchorCenterLeft, noOffset);
    mIcon.SetPosition(14.0f, middle);
    mDisabled.SetColor(MapleGrove::Graphics::Color(0xFFFF0000u));

    // The icon is added to every state, so it shows whatever the button's state.
    AddGraphic(Idle, mNormal);
    AddGraphic(Idle, mIcon);
    AddGraphic(Idle, mLabel);
    AddGraphic(Disabled, mDisabled);
    AddGraphic(Disabled, mIcon);
    AddGraphic(Disabled, mLabel);
    for (State state : {Active, Focused})
    {
        AddGraphic(state, mActive);
        AddGraphic(state, mIcon);
        AddGraphic(state, mHighlightedLabel);
    }
    // The button's hit size is the normal face's scaled size, truncated to uint16.
    SetPixelSize(
        static_cast<MapleGrove::uint16>(static_cast<float>(mNormal.GetPixelWidth()) * ZingoDash::kInterfaceScale),
        static_cast<MapleGrove::uint16>(static_cast<float>(mNormal.GetPixelHeight()) * ZingoDash::kInterfaceScale));
}

IconTextButton::~IconTextButton() = default;
