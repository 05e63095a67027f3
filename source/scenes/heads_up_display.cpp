/*
 * Keeps the race's on-screen graphics: the life icons, the clock with its timer icon, the penalty
 * time, the track name and the upside-down countdown. Each Update takes a snapshot of the race
 * state and the window's current size, then resets the text, placement and visibility of every
 * graphic. AddGraphicsTo hands the graphics to a drawing list, but leaves the track name out, so
 * that text is updated and never drawn. With the display turned off, Update only hides everything
 * and places nothing that frame.
 */
#include "scenes/heads_up_display.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "maple_grove/graphics/mg_text.hpp"

namespace Graphics = MapleGrove::Graphics;
using MapleGrove::Math::Vector2;

namespace
{
const Graphics::Color kShadowColor(0xFF202020u);
const Graphics::Color kPenaltyColor(0xFFE14949u);
const Graphics::Color kTrackNameColor(0xFF90B4D2u);

// The origin is set to the anchor with no offset, so x and y give the screen point where that
// anchor of the graphic lands.
void Place(Graphics::Graphic& graphic, Graphics::AnchorLocation anchor, float x, float y)
{
    graphic.SetOrigin(anchor, Vector2(0.0f, 0.0f));
    graphic.SetPosition(x, y);
}
} // namespace

// The life icons start as copies of the full image. The countdown stays hidden until Update finds
// the car has been upside down long enough.
HeadsUpDisplay::HeadsUpDisplay()
    : mFullLifeImage("data/interface/life_full_icon.png", 0, 0, 0, 0),
      mEmptyLifeImage("data/interface/life_empty_icon.png", 0, 0, 0, 0),
      mLifeIcons{mFullLifeImage, mFullLifeImage, mFullLifeImage}, mLifeIconFull{true, true, true},
      mTimerIcon(Graphics::theSpriteManager.GetSprite("game_icons_sheet", "icon_timer")),
      mCountdownText("", 60.0f, Graphics::Text::kDefaultFontFile, kShadowColor),
      mRaceTimeText("", Graphics::Text::kDefaultFontSize, Graphics::Text::kDefaultFontFile, kShadowColor),
      mPenaltyTimeText("", Graphics::Text::kDefaultFontSize, Graphics::Text::kDefaultFontFile, kShadowColor),
      mTrackNameText("", Graphics::Text::kDefaultFontSize, Graphics::Text::kDefaultFontFile, kShadowColor)
{
    mCountdownText.SetVisible(false);
}

HeadsUpDisplay::~HeadsUpDisplay() = default;

void HeadsUpDisplay::AddGraphicsTo(Graphics::GraphicList& graphics)
{
    graphics.AddGraphic(mTimerIcon);
    graphics.AddGraphic(mCountdownText);
    graphics.AddGraphic(mRaceTimeText);
    graphics.AddGraphic(mPenaltyTimeText);
    for (Graphics::Sprite& icon : mLifeIcons)
    {
        graphics.AddGraphic(icon);
    }
}

// The life in use is not counted. With 3 lives, icons 0 and 1 are full and icon 2 is empty; with 1
// life, or none, no icon is full.
bool HeadsUpDisplay::IsLifeIconFull(int icon, int lives)
{
    return icon < lives - 1;
}

// The test above keeps the unsigned subtraction from wrapping. Example: upsideDownTime =
// kCountdownStart + 1500 gives 1500 / 1000 = 1, so "2"; reaching kCountdownStart shows "3".
std::string HeadsUpDisplay::CountdownText(unsigned int upsideDownTime)
{
    if (upsideDownTime < kCountdownStart)
    {
        return "";
    }
    return std::to_string(3 - int((upsideDownTime - kCountdownStart) / 1000));
}

void HeadsUpDisplay::ClearTimes()
{
    mRaceTimeText.SetText("");
    mPenaltyTimeText.SetText("");
}

void HeadsUpDisplay::Update(HeadsUpDisplayState const& state, bool showHud, std::string const& trackFilepath)
{
    if (!showHud)
    {
        SetVisible(false);
        return;
    }
    // The size is read every frame, so the layout follows the window when it is resized.
    const float width = float(Graphics::ScreenWidth());
    const float height = float(Graphics::ScreenHeight());

    UpdateLifeIcons(state.lives);

    // Taken before this frame's scale is set, so the clock sits by the icon as it was last drawn.
    const float clockY = float(mTimerIcon.GetPixelHeight()) * mTimerIcon.GetScale().y * 0.5f + 20.0f;
    mRaceTimeText.SetText(LapCraft::Core::TimeToString(state.raceTime));
    // The clock's left edge sits 60 px left of the centre and the icon's right edge 80 px left of
    // it, which leaves a 20 px gap between them.
    Place(mRaceTimeText, Graphics::kAnchorCenterLeft, width * 0.5f - 60.0f, clockY);
    mRaceTimeText.SetVisible(true);

    mTimerIcon.SetScale(0.25f);
    Place(mTimerIcon, Graphics::kAnchorCenterRight, width * 0.5f - 80.0f, clockY);
    mTimerIcon.SetVisible(true);

    mPenaltyTimeText.SetText(LapCraft::Core::TimeToString(state.penaltyTime));
    Place(mPenaltyTimeText, Graphics::kAnchorTopLeft, 20.0f, 50.0f);
    mPenaltyTimeText.SetColor(kPenaltyColor);
    // The penalty line appears only once some penalty has been taken.
    mPenaltyTimeText.SetVisible(state.penaltyTime != 0);

    // A path without a '/' is used whole as the name.
    const size_t slash = trackFilepath.find_last_of('/');
    mTrackNameText.SetText(slash == std::string::npos ? trackFilepath : trackFilepath.substr(slash), 24.0f,
                           Graphics::Text::kDefaultFontFile);
    Place(mTrackNameText, Graphics::kAnchorBottomRight, width - 20.0f, height - 20.0f);
    mTrackNameText.SetColor(kTrackNameColor);
    mTrackNameText.SetVisible(true);

    const std::string countdown = CountdownText(state.upsideDownTime);
    mCountdownText.SetVisible(!countdown.empty());
    if (!countdown.empty())
    {
        mCountdownText.SetText(countdown);
        // The window's centre, whatever its size.
        Place(mCountdownText, Graphics::kAnchorCenter, width * 0.5f, height * 0.5f);
    }
}

void HeadsUpDisplay::UpdateLifeIcons(int lives)
{
    for (int icon = 0; icon < kLifeIconCount; ++icon)
    {
        Graphics::Sprite& sprite = mLifeIcons[icon];
        mLifeIconFull[icon] = IsLifeIconFull(icon, lives);
        // A whole copy rather than a new frame: the two images are different textures, which a sprite's frame
        // must not change.
        sprite = mLifeIconFull[icon] ? mFullLifeImage : mEmptyLifeImage;
        sprite.SetOrigin(Graphics::kAnchorTopLeft, Vector2(0.0f, 0.0f));
        sprite.SetScale(0.5f);
        // Example: a 64 px wide image at scale 0.5 gives a step of 32 + 20 = 52, which places the
        // icons at x 20, 72 and 124.
        const float step = float(sprite.GetPixelWidth()) * sprite.GetScale().x + 20.0f;
        sprite.SetPosition(20.0f + float(icon) * step, 20.0f);
        // Only spare lives are shown, and there are at most two.
        sprite.SetVisible(icon < kLifeIconCount - 1);
    }
}

// Sets the countdown along with the rest. Update decides each graphic's own visibility again on
// the next frame.
void HeadsUpDisplay::SetVisible(bool visible)
{
    for (Graphics::Sprite& icon : mLifeIcons)
    {
        icon.SetVisible(visible);
    }
    mRaceTimeText.SetVisible(visible);
    mTimerIcon.SetVisible(visible);
    mPenaltyTimeText.SetVisible(visible);
    mTrackNameText.SetVisible(visible);
    mCountdownText.SetVisible(visible);
}
