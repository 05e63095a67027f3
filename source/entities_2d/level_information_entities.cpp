/*
 * Builds two interface entities from shapes, texts and sprites laid out around the entity's
 * position. A rank row stays hidden until SetRank fills its texts, re-places them and scales the
 * row up from zero through a delay followed by a tween. Its ghost box and spinner are swapped by
 * ShowGhostBox and SetGhostDownloaded, and the spinner turns in OnUpdate. The race button only
 * reports and shows whether the pointer is over it; acting on that is up to its caller.
 */
#include "entities_2d/level_information_entities.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/express/behaviors/mgx_basic_behaviors.hpp"
#include "maple_grove/express/behaviors/mgx_scale_behaviors.hpp"
#include "user_interface/interface_functions.hpp"
#include "user_interface/interface_palette.hpp"

namespace
{
using MapleGrove::Graphics::AnchorLocation;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Math::Vector2;

const Vector2 kNoOffset(0.0f, 0.0f);
// Row coordinates are relative to the top centre: x runs from -474 to 474, and the texts sit on y
// = 25, halfway down.
constexpr float kHalfWidth = LevelInformationRankEntity::kWidth * 0.5f;
constexpr float kTextY = LevelInformationRankEntity::kHeight * 0.5f;
constexpr float kPlaceX = -444.0f;
// The right end of the time text: 474 - 48 - 20 = 406, which leaves room for the ghost box at the
// far right.
constexpr float kTimeX = kHalfWidth - 48.0f - 20.0f;
constexpr float kNameGap = 20.0f;
const MapleGrove::Game::GameTimer kPopTime(300);

constexpr float kRaceButtonWidth = 480.0f;
constexpr float kRaceButtonHeight = 110.0f;

void Place(Graphic& graphic, AnchorLocation anchor, float x, float y)
{
    graphic.SetOrigin(anchor, kNoOffset);
    graphic.SetPosition(x, y);
}
} // namespace

LevelInformationRankEntity::LevelInformationRankEntity()
    : Entity(kEntityType), mBackground(kWidth, kHeight, InterfacePalette::kRowColor, kNoOffset),
      mPlaceText("--.", 30.0f, ""), mTimeText("--:--", 30.0f, ""), mNameText("_____", 25.0f, ""),
      mGhostBox(48.0f, 48.0f, InterfacePalette::kGhostMarkerColor, kNoOffset), mSpinner("interface_sheet", "spinner"),
      mTimerIcon("game_icons_sheet", "icon_timer"), mTime(0), mIsGhostSelected(false), mIsMouseOver(false)
{
    Place(mBackground, MapleGrove::Graphics::kAnchorTopCenter, 0.0f, 0.0f);
    for (MapleGrove::Graphics::Text* text : {&mPlaceText, &mTimeText, &mNameText})
    {
        text->SetColor(InterfacePalette::kDarkTextColor);
    }
    PlaceTexts();
    // The name starts where the placeholder place ends and stays there, whatever the place's width later.
    Place(mNameText, MapleGrove::Graphics::kAnchorCenterLeft,
          kPlaceX + static_cast<float>(mPlaceText.GetPixelWidth()) + 20.0f, kTextY);

    // The ghost box and the spinner share one centre, placed half the spinner's width plus 10
    // pixels in from the right end, so switching between them keeps the same spot.
    const float ghostX = kHalfWidth - static_cast<float>(mSpinner.GetPixelWidth()) * 0.5f - 10.0f;
    Place(mGhostBox, MapleGrove::Graphics::kAnchorCenter, ghostX, kTextY);
    Place(mSpinner, MapleGrove::Graphics::kAnchorCenter, ghostX, kTextY);
    mTimerIcon.SetScale(0.125f);
    // The icon is centred half its scaled width to the left of kTimeX - 170, so its right edge
    // lies 170 pixels left of the time's right end.
    Place(mTimerIcon, MapleGrove::Graphics::kAnchorCenter,
          kTimeX - 170.0f - static_cast<float>(mTimerIcon.GetPixelWidth()) * 0.125f * 0.5f, kTextY);

    AddGraphic(mBackground);
    AddGraphic(mPlaceText);
    AddGraphic(mTimeText);
    AddGraphic(mNameText);
    AddGraphic(mGhostBox);
    AddGraphic(mSpinner);
    AddGraphic(mTimerIcon);
    // Rows start empty and hidden until SetRank.
    ClearRank();
}

LevelInformationRankEntity::~LevelInformationRankEntity() = default;

void LevelInformationRankEntity::PlaceTexts()
{
    Place(mPlaceText, MapleGrove::Graphics::kAnchorCenterLeft, kPlaceX, kTextY);
    Place(mTimeText, MapleGrove::Graphics::kAnchorCenterRight, kTimeX, kTextY);
    // Only the anchor is re-applied to the name. Its position was fixed in the constructor, and
    // SetRank's width limit is measured from it.
    mNameText.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, kNoOffset);
}

void LevelInformationRankEntity::ShowGhostBox(bool selected)
{
    mGhostBox.SetColor(selected ? InterfacePalette::kGhostMarkerSelectedColor : InterfacePalette::kGhostMarkerColor);
    // The selected colour is set while the box is hidden. It is the colour that shows once
    // SetGhostDownloaded brings the box back, and IsGhostSelected stays true after that.
    mGhostBox.SetVisible(!selected);
    mSpinner.SetVisible(selected);
    mIsGhostSelected = selected;
}

void LevelInformationRankEntity::ClearRank()
{
    mGhostName.clear();
    ShowGhostBox(false);
    SetVisible(false);
}

void LevelInformationRankEntity::SetRank(std::string const& name, unsigned int time, int place,
                                         std::string const& ghostName, MapleGrove::Game::GameTimer const& delay)
{
    mPlaceText.SetText(std::to_string(place) + ".");
    mTimeText.SetText(LapCraft::Core::TimeToString(time));
    // The name's column ends a gap before the timer icon.
    const float iconLeft =
        mTimerIcon.GetPosition().x - static_cast<float>(mTimerIcon.GetPixelWidth()) * mTimerIcon.GetScale().x * 0.5f;
    // The width left for the name runs from its left edge to 20 pixels before the icon's scaled
    // left edge.
    ZingoDash::Interface::SetTextWithin(mNameText, name, iconLeft - kNameGap - mNameText.GetPosition().x);
    PlaceTexts();
    mGhostName = ghostName;
    mTime = time;
    ShowGhostBox(false);

    // Cleared first: a tween still running from an earlier fill would snap the row to full size on removal.
    ClearBehaviors();
    SetVisible(true);
    SetScale(0.0f);
    // The delay runs first and pops; the tween below it then grows the row.
    PushBehavior(new MapleGroveExpress::Behaviors::ScaleTweenBehavior(*this, 1.0f, kPopTime,
                                                                      MapleGrove::Math::Interpolation::InCubic));
    PushBehavior(new MapleGroveExpress::Behaviors::DelayBehavior(*this, delay));
}

void LevelInformationRankEntity::SetGhostSelected(bool selected)
{
    ShowGhostBox(selected);
}

void LevelInformationRankEntity::SetGhostDownloaded()
{
    mGhostBox.SetVisible(true);
    mSpinner.SetVisible(false);
}

void LevelInformationRankEntity::SetMouseOver(bool over)
{
    mIsMouseOver = over;
    mBackground.SetColor(over ? InterfacePalette::kRowFocusColor : InterfacePalette::kRowColor);
}

bool LevelInformationRankEntity::IsUnder(Vector2 const& point) const
{
    const Vector2 position = GetPosition();
    // The horizontal bounds are centred on the position and the vertical bounds run down from it,
    // matching the background's top-centre anchor.
    return position.x - kHalfWidth < point.x && point.x < position.x + kHalfWidth && position.y < point.y &&
           point.y < position.y + kHeight;
}

void LevelInformationRankEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    // One full turn per second, whether or not the spinner is visible.
    mSpinner.SetRotation(mSpinner.GetRotation() + 360.0f * deltaTime);
}

LevelInformationRaceButtonEntity::LevelInformationRaceButtonEntity()
    : Entity(kEntityType), mBox(kRaceButtonWidth, kRaceButtonHeight, InterfacePalette::kRaceButtonColor, kNoOffset),
      mText("Go Race!", 45.0f, "")
{
    // Box and text are both centred half the box's height above the position, so the position is
    // the middle of the box's bottom edge.
    Place(mBox, MapleGrove::Graphics::kAnchorCenter, 0.0f, -kRaceButtonHeight * 0.5f);
    Place(mText, MapleGrove::Graphics::kAnchorCenter, 0.0f, -kRaceButtonHeight * 0.5f);
    mText.SetColor(InterfacePalette::kLabelTextColor);
    AddGraphic(mBox);
    AddGraphic(mText);
}

LevelInformationRaceButtonEntity::~LevelInformationRaceButtonEntity() = default;

bool LevelInformationRaceButtonEntity::CheckMouse(Vector2 const& mouse)
{
    const Vector2 position = GetPosition();
    const bool inside = position.x - kRaceButtonWidth * 0.5f < mouse.x &&
                        mouse.x < position.x + kRaceButtonWidth * 0.5f && position.y - kRaceButtonHeight < mouse.y &&
                        mouse.y < position.y;
    // Under the pointer the whole entity grows by a tenth and the box takes the focus colour;
    // outside it, size and box colour return to normal.
    SetScale(inside ? 1.1f : 1.0f);
    mBox.SetColor(inside ? InterfacePalette::kButtonFocusColor : InterfacePalette::kRaceButtonColor);
    mText.SetColor(InterfacePalette::kLabelTextFocusColor);
    return inside;
}
