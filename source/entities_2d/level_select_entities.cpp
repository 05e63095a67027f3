/*
 * Provides the level select's entities: numbered track tiles with a trophy badge, page buttons, a
 * focus box, and the information panel with the track picture and three target times. The tile and
 * page entities poll the pointer themselves each frame through the level select scene's interface
 * mapping. They call back into that scene to select, open or turn the page. The panel is filled
 * only by the scene, through SetSelectedTrack and SetPositionText. Hit tests use strict bounds, so
 * a point exactly on an edge counts as outside.
 */
#include "entities_2d/level_select_entities.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_select_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/interface_functions.hpp"
#include "user_interface/interface_palette.hpp"

namespace
{
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector2;

constexpr char kIconSheet[] = "game_icons_sheet";
const Vector2 kNoOffset(0.0f, 0.0f);

void Centre(MapleGrove::Graphics::Graphic& graphic, float x, float y)
{
    graphic.SetOrigin(MapleGrove::Graphics::kAnchorCenter, kNoOffset);
    graphic.SetPosition(x, y);
}

// Strict bounds around a centre: with centre (100, 100) and half sizes of 64, x = 36 is outside
// and x = 37 is inside.
bool IsInsideBox(Vector2 const& point, Vector2 const& centre, float halfWidth, float halfHeight)
{
    return centre.x - halfWidth < point.x && point.x < centre.x + halfWidth && centre.y - halfHeight < point.y &&
           point.y < centre.y + halfHeight;
}

// The panel's picture: the first track's image, scaled to the frame less its margins.
constexpr float kPictureScale = (948.0f - 40.0f) / 1024.0f;
// With a scale of 908 / 1024, about 0.887, the 228-pixel-high picture is drawn about 202 pixels
// high.
constexpr float kPictureHeight = 228.0f * kPictureScale;
const Color kPanelText(0xFF0D1526u);

// A page button's box and text, usable and not. Black on the dark box of a disabled button could not be read: its
// text turns pale grey instead.
const Color kPageBoxColor(0xFF99EFD5u);
const Color kPageBoxDisabledColor(0xFF1E2432u);
const Color kPageTextColor(0xFF000000u);
const Color& kPageTextDisabledColor = InterfacePalette::kPaleGrayColor;
} // namespace

std::string BadgeSpriteName(TrackManager::TrackStatus status)
{
    // Any status not listed, including the locked one, maps to the locked badge.
    switch (status)
    {
    case TrackManager::kUnlocked:
        return "score_unlocked";
    case TrackManager::kFinished:
        return "score_finished";
    case TrackManager::kBronze:
        return "score_bronze";
    case TrackManager::kSilver:
        return "score_silver";
    case TrackManager::kGolden:
        return "score_golden";
    default:
        return "score_locked";
    }
}

LevelSelectEntity::LevelSelectEntity(Vector2 const& position, int trackNumber)
    : Entity(kEntityType), mTrackNumber(trackNumber),
      mFace(kFaceSize, kFaceSize, InterfacePalette::kRowColor, kNoOffset),
      mNumberText(std::to_string(trackNumber), 50.0f, ""), mBadge(kIconSheet, "score_locked")
{
    SetPosition(position);
    // The face and number are centred on the position, which is why the hit test uses half the
    // face size around it.
    Centre(mFace, 0.0f, 0.0f);
    mNumberText.SetColor(InterfacePalette::kTileTextColor);
    Centre(mNumberText, 0.0f, 0.0f);
    AddGraphic(mFace);
    AddGraphic(mNumberText);
    AddGraphic(mBadge);
    // A placeholder until OnAdd reads the real status, so the badge shows the track's status as of
    // when the tile joins a scene.
    SetScoreSprite("score_locked");
}

LevelSelectEntity::~LevelSelectEntity() = default;

void LevelSelectEntity::SetScoreSprite()
{
    SetScoreSprite(BadgeSpriteName(TrackManager::GetTrackStatus(mTrackNumber)));
}

void LevelSelectEntity::SetScoreSprite(std::string const& spriteName)
{
    mBadgeName = spriteName;
    mBadge.SetSpriteFrame(MapleGrove::Graphics::theSpriteManager.GetSpriteFrame(kIconSheet, spriteName));
    // Re-placed with each frame change: centred 48 pixels right of and 48 above the tile's centre,
    // at half scale.
    Centre(mBadge, 48.0f, -48.0f);
    mBadge.SetScale(0.5f);
}

void LevelSelectEntity::SetSelected(bool selected)
{
    mFace.SetColor(selected ? InterfacePalette::kRowFocusColor : InterfacePalette::kRowColor);
}

void LevelSelectEntity::OnAdd()
{
    Entity::OnAdd();
    SetScoreSprite();
}

void LevelSelectEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    LevelSelectScene& scene = SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene);
    const Vector2 mouse = scene.GetMousePositionOnInterface();
    // A locked tile can neither be selected nor show the selection highlight; it only keeps the
    // locked colour.
    if (!TrackManager::IsTrackUnlocked(mTrackNumber))
    {
        mFace.SetColor(InterfacePalette::kLockedTileColor);
        return;
    }
    if (IsInsideBox(mouse, GetPosition(), kFaceSize * 0.5f, kFaceSize * 0.5f))
    {
        int dx = 0;
        int dy = 0;
        const bool clicked = MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse);
        // Hovering alone does not select; the pointer must move or click. A resting pointer
        // therefore does not take back a selection moved by other means.
        if (clicked || MapleGrove::Game::Input::GetMouseMovement(&dx, &dy))
        {
            scene.SetSelectedTrackNumber(mTrackNumber, false);
        }
        if (clicked)
        {
            scene.OpenTrack(mTrackNumber, false);
        }
    }
    // The highlight follows the scene's selection, whichever input set it.
    SetSelected(mTrackNumber == scene.GetSelectedTrackNumber());
}

LevelSelectTargetEntity::LevelSelectTargetEntity(Vector2 const& position, int trackNumber)
    : Entity(kEntityType), mBox(150.0f, 150.0f, InterfacePalette::kButtonFocusColor, kNoOffset),
      mTrackNumber(trackNumber)
{
    SetPosition(position);
    Centre(mBox, 0.0f, 0.0f);
    AddGraphic(mBox);
}

LevelSelectTargetEntity::~LevelSelectTargetEntity() = default;

LevelSelectPageEntity::LevelSelectPageEntity(Vector2 const& position, bool previous)
    : Entity(kEntityType), mIsPrevious(previous), mIsEnabled(true),
      mText(previous ? "<< Prev LT" : "RT Next >>", 20.0f, ""), mBox(256.0f, 64.0f, kPageBoxColor, kNoOffset)
{
    SetPosition(position);
    mText.SetColor(kPageTextColor);
    Centre(mText, 0.0f, 0.0f);
    Centre(mBox, 0.0f, 0.0f);
    AddGraphic(mBox);
    AddGraphic(mText);
}

LevelSelectPageEntity::~LevelSelectPageEntity() = default;

void LevelSelectPageEntity::SetEnabled(bool enabled)
{
    mIsEnabled = enabled;
    // Disabling also calls SetActive(false) on the entity, in addition to recolouring it.
    SetActive(enabled);
    mBox.SetColor(enabled ? kPageBoxColor : kPageBoxDisabledColor);
    mText.SetColor(enabled ? kPageTextColor : kPageTextDisabledColor);
}

void LevelSelectPageEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    LevelSelectScene& scene = SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene);
    // The hit area uses the half sizes of the 256 x 64 box. Only the box grows under the pointer,
    // not the text.
    if (!IsInsideBox(scene.GetMousePositionOnInterface(), GetPosition(), 128.0f, 32.0f))
    {
        mBox.SetScale(1.0f);
        return;
    }
    mBox.SetScale(1.25f);
    if (MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse))
    {
        MapleGrove::Core::Debug::Log("%s Page Button Pressed.\n", mIsPrevious ? "Previous" : "Next");
        if (mIsPrevious)
        {
            scene.GotoPreviousPage();
        }
        else
        {
            scene.GotoNextPage();
        }
    }
}

LevelSelectTrackEntity::TimeTarget::TimeTarget(char const* iconName)
    : icon(kIconSheet, iconName), text("--:--", MapleGrove::Graphics::Text::kDefaultFontSize, "")
{
}

// The picture starts as the first track's image. The position line starts as placeholder text,
// which SetPositionText replaces.
LevelSelectTrackEntity::LevelSelectTrackEntity(int)
    : Entity(kEntityType), mFrame(948.0f, 242.0f, Color(0xFF141415u), Vector2(90.0f, 20.0f)),
      mPicture("data/tracks/images/track_01.png", 0, 0, 1024, 228),
      mVeil(1024.0f * kPictureScale, kPictureHeight, Color(0xA0FFFFFFu), kNoOffset),
      mPositionText("42. " + LapCraft::Core::TimeToString(32750) + " - " + TrackManager::GetUsername(), 28.0f, "")
{
    mPicture.SetPosition(110.0f, 40.0f);
    mPicture.SetScale(kPictureScale);
    mVeil.SetOrigin(MapleGrove::Graphics::kAnchorBottomCenter, kNoOffset);
    // x = 564 is the picture's middle: its left edge at 110 plus half of its 908-pixel drawn
    // width. The veil's bottom edge meets the picture's bottom edge.
    mVeil.SetPosition(564.0f, 40.0f + kPictureHeight);
    mPositionText.SetColor(kPanelText);
    AddGraphic(mFrame);
    AddGraphic(mPicture);
    AddGraphic(mVeil);
    // Goes through SetPositionText so the placeholder gets the same centring as later texts.
    SetPositionText(mPositionText.GetText());
    AddGraphic(mPositionText);

    // Golden, silver, bronze: the same order as the trophies in SetSelectedTrack, which fills each
    // row's time by index.
    const char* icons[] = {"score_golden", "score_silver", "score_bronze"};
    for (size_t row = 0; row < mTargets.size(); ++row)
    {
        mTargets[row] = std::make_unique<TimeTarget>(icons[row]);
        TimeTarget& target = *mTargets[row];
        target.icon.SetScale(0.15f);
        target.icon.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, kNoOffset);
        // Rows are 30 pixels apart starting at y = 50. The added 0.075 × height is half the icon's
        // height at scale 0.15.
        target.icon.SetPosition(120.0f, 50.0f + 30.0f * float(row) + 0.075f * target.icon.GetPixelHeight());
        target.text.SetColor(kPanelText);
        PlaceTargetText(target);
        AddGraphic(target.icon);
        AddGraphic(target.text);
    }
}

LevelSelectTrackEntity::~LevelSelectTrackEntity() = default;

void LevelSelectTrackEntity::SetPictureAside()
{
    // Hands the picture's texture handle to the texture manager's SetTextureAside.
    MapleGrove::Graphics::theTextureManager.SetTextureAside(mPicture.GetSpriteFrame().GetTextureHandle());
}

void LevelSelectTrackEntity::SetSelectedTrack(int trackNumber)
{
    const TrackManager::TrackStatus trophies[] = {TrackManager::kGolden, TrackManager::kSilver, TrackManager::kBronze};
    for (size_t row = 0; row < mTargets.size(); ++row)
    {
        mTargets[row]->text.SetText(
            LapCraft::Core::TimeToString(TrackManager::GetTrackTargetTime(trackNumber, trophies[row])));
        // Re-placed after each new time is set.
        PlaceTargetText(*mTargets[row]);
    }
}

void LevelSelectTrackEntity::SetPositionText(std::string const& text)
{
    mPositionText.SetText(text);
    // Centred on the picture's middle, 20 pixels above its bottom edge, so the text sits over the
    // veil.
    Centre(mPositionText, 564.0f, 40.0f + kPictureHeight - 20.0f);
}

void LevelSelectTrackEntity::PlaceTargetText(TimeTarget& target)
{
    // The icon's right edge is its left-anchored position plus its scaled width. The text starts
    // 10 pixels past that edge, on the icon's line.
    const float iconRight = target.icon.GetPosition().x + target.icon.GetPixelWidth() * target.icon.GetScale().x;
    target.text.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, kNoOffset);
    target.text.SetPosition(iconRight + 10.0f, target.icon.GetPosition().y);
}
