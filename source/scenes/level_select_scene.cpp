/*
 * Lets the player page through a grid of track tiles and pick one, which opens the track's
 * information scene. Navigate is a static, pure function. Given a direction, the selected track,
 * the page's first track, the track count and an unlock test, it returns the new track and page
 * start, or nothing when the move is blocked. The scene keeps mSelectedTrack and mPageStart.
 * Anything that changes the page sets mPageDirty, and the next OnUpdate rebuilds the page's
 * entities in DisplayPage before it handles new controller events. Track numbers start at 1, while
 * tile indices within a page start at 0.
 */
#include "scenes/level_select_scene.hpp"

#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/scene_fade.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector2;
using MapleGroveExpress::Interface::Unstable::NavigationDirection;
using MapleGroveExpress::Interface::Unstable::UserEvent;
using MapleGroveExpress::Interface::Unstable::UserEventType;

constexpr float kWidth = 1920.0f;
constexpr float kHeight = 1080.0f;
constexpr float kTitleY = 748.0f;
constexpr float kGridCentreX = kWidth * 0.5f;
constexpr float kColumnSpacing = 230.0f;
const MapleGrove::Game::GameTimer kOpenFadeTime(10);

// Zero-based row of a 1-based track number: tracks 1 to kTilesPerRow are row 0, the next
// kTilesPerRow tracks are row 1, and so on.
int RowOf(int trackNumber)
{
    return (trackNumber - 1) / LevelSelectScene::kTilesPerRow;
}

// The origin is set with no offset before the position, so (x, y) is where the anchor lands.
void PlaceBox(MapleGrove::Graphics::BoxShape& box, MapleGrove::Graphics::AnchorLocation anchor, float x, float y)
{
    box.SetOrigin(anchor, Vector2(0.0f, 0.0f));
    box.SetPosition(x, y);
}
} // namespace

std::optional<LevelSelectScene::Selection> LevelSelectScene::Navigate(NavigationDirection direction, int selected,
                                                                      int pageStart, int trackCount,
                                                                      std::function<bool(int)> const& unlocked)
{
    int s = selected;
    int p = pageStart;
    switch (direction)
    {
    case NavigationDirection::Up:
        // Tracks 1 to kTilesPerRow have no row above them; a locked track above also blocks the
        // move.
        if (s < kTilesPerRow + 1 || !unlocked(s - kTilesPerRow))
        {
            return std::nullopt;
        }
        // Going up past the page's first track steps back one whole page.
        if (s - kTilesPerRow < p)
        {
            p -= kTilesPerPage;
        }
        return Selection{s - kTilesPerRow, p};
    case NavigationDirection::Down:
    {
        // There is no track a full row below, so the move down is refused.
        if (s + kTilesPerRow > trackCount)
        {
            return std::nullopt;
        }
        if (unlocked(s + kTilesPerRow))
        {
            // The page turns once the selected track lies two or more rows after the page's first
            // track.
            if (s >= p + 2 * kTilesPerRow)
            {
                p += kTilesPerPage;
            }
            return Selection{s + kTilesPerRow, p};
        }
        // The furthest unlocked track of a lower row, the player's progress ending part-way along it.
        bool moved = false;
        // When the track straight below is locked, the loop looks for an unlocked track that is
        // fewer than a full row ahead but still in a lower row.
        for (int k = kTilesPerRow; k >= 1; --k)
        {
            if (s + k <= trackCount && unlocked(s + k) && RowOf(s + k) > RowOf(s))
            {
                // The page turns when the chosen track is at or past the first track of the next
                // page.
                if (s + k >= p + kTilesPerPage)
                {
                    p += kTilesPerPage;
                }
                s += k;
                moved = true;
            }
        }
        return moved ? std::optional<Selection>(Selection{s, p}) : std::nullopt;
    }
    case NavigationDirection::Left:
        // Track 1 has nothing to its left; a locked track to the left blocks the move.
        if (s < 2 || !unlocked(s - 1))
        {
            return std::nullopt;
        }
        // When the selected track is the page's first track, stepping left lands on the previous
        // page's last track.
        if (s <= p)
        {
            p -= kTilesPerPage;
        }
        return Selection{s - 1, p};
    case NavigationDirection::Right:
        if (s >= trackCount || !unlocked(s + 1))
        {
            return std::nullopt;
        }
        // p + kTilesPerPage - 1 is the page's last track, so stepping right from it moves to the
        // next page's first track.
        if (s >= p + kTilesPerPage - 1)
        {
            p += kTilesPerPage;
        }
        return Selection{s + 1, p};
    }
    // Reached only for a direction value outside the four cases above.
    return std::nullopt;
}

LevelSelectScene::LevelSelectScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mPageStart(1), mSelectedTrack(1),
      mTitle("The Selected Track Name", 48.0f, "", Color(0xFFFFFFFFu)), mBackButton(kTitleScene),
      mMarker(PositionOfTile(0), 1), mTrackPanel(1), mOpenFade(kOpenFadeTime), mPageDirty(true),
      mBackground(kWidth, kHeight, Color(0xFFC5C4B2u), Vector2(0.0f, 0.0f)),
      mLeftBand(396.0f, kHeight, Color(0xFFDBDACAu), Vector2(0.0f, 0.0f)),
      mRightBand(396.0f, kHeight, Color(0xFFDBDACAu), Vector2(0.0f, 0.0f)),
      mTitleBand(1128.0f, 100.0f, Color(0xFFEFEFF4u), Vector2(0.0f, 0.0f))
{
    mInterfaceColor = ZingoDash::Interface::kTransparentWhite;
    PlaceBox(mBackground, MapleGrove::Graphics::kAnchorCenter, kWidth * 0.5f, kHeight * 0.5f);
    PlaceBox(mLeftBand, MapleGrove::Graphics::kAnchorTopLeft, 0.0f, 0.0f);
    PlaceBox(mRightBand, MapleGrove::Graphics::kAnchorTopRight, kWidth, 0.0f);
    PlaceBox(mTitleBand, MapleGrove::Graphics::kAnchorTopCenter, kWidth * 0.5f, 698.0f);
    for (MapleGrove::Graphics::BoxShape* box : {&mBackground, &mLeftBand, &mRightBand, &mTitleBand})
    {
        AddGraphic(*box);
    }

    mTrackPanel.SetPosition(kWidth * 0.5f - 1128.0f * 0.5f, kHeight - 282.0f);
    AddEntity(mTrackPanel);
    mTitle.SetColor(Color(0xFF000000u));
    mTitle.SetOrigin(MapleGrove::Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    mTitle.SetPosition(kWidth * 0.5f, kTitleY);
    AddGraphic(mTitle);
    mBackButton.SetPosition(kWidth - 396.0f - 30.0f - 88.0f, 30.0f);
    AddEntity(mBackButton);
    // Forced, so the panel and title are filled even though mSelectedTrack already starts at 1.
    SetSelectedTrackNumber(1, true);
}

LevelSelectScene::~LevelSelectScene()
{
    // The members leave the entity manager before they are freed; the owned tiles go with it.
    ClearEntities();
}

MapleGrove::Math::Vector2 LevelSelectScene::PositionOfTile(int tileIndex) const
{
    // Turns a tile index within the page into a grid cell: column = index mod kTilesPerRow, row =
    // index div kTilesPerRow, with rows 200 pixels apart starting at y 224.
    const int column = tileIndex % kTilesPerRow;
    const int row = tileIndex / kTilesPerRow;
    MapleGrove::Core::Debug::Log("tileIndex(%d) = %d,%d\n", tileIndex, column, row);
    // Columns 250 apart from x 460 would put the outer tiles' faces against the side bands and their badges and
    // the marker over them: 230 apart about the same centre line keeps every tile clear of the bands.
    return Vector2(kGridCentreX + kColumnSpacing * float(column - kTilesPerRow / 2), 224.0f + 200.0f * float(row));
}

void LevelSelectScene::SetSelectedTrackNumber(int trackNumber, bool force)
{
    // The marker moves before the early return, so it is placed even when the same track is
    // selected again. (trackNumber - 1) % kTilesPerPage is the track's tile index within its page.
    mMarker.SetPosition(PositionOfTile((trackNumber - 1) % kTilesPerPage));
    mMarker.SetTrackNumber(trackNumber);
    if (trackNumber == mSelectedTrack && !force)
    {
        return;
    }
    mSelectedTrack = trackNumber;
    // Not while the scenes are being built: the race does not exist yet.
    if (ZingoDash::theSceneManager != nullptr)
    {
        SceneManager::GetSceneAs<GameplayScene>(kGameplayScene).InvalidateOnlineGhost();
    }
    mTrackPanel.SetSelectedTrack(trackNumber);
    // Selecting a track on another page switches pages here as well, so the tiles are rebuilt on
    // the next update.
    if (PageStartOf(trackNumber) != mPageStart)
    {
        mPageStart = PageStartOf(trackNumber);
        mPageDirty = true;
    }
    mTrackPanel.SetPositionText("Best Time: " +
                                LapCraft::Core::TimeToString(TrackManager::GetTrackBestTime(trackNumber)));
    mTitle.SetText(TrackManager::GetTrackDisplayName(trackNumber));
    mTitle.SetOrigin(MapleGrove::Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    mTitle.SetPosition(kWidth * 0.5f, kTitleY);
}

void LevelSelectScene::DisplayPage()
{
    // Clearing drops every entity, so the marker, panel and back button are added back before the
    // new page's tiles.
    ClearEntities();
    AddEntity(mMarker);
    AddEntity(mTrackPanel);
    AddEntity(mBackButton);
    const int trackCount = TrackManager::GetNumberOfTracks();
    // The last page stops at the final track, so it may hold fewer than kTilesPerPage tiles.
    for (int i = 0; i < kTilesPerPage && mPageStart + i <= trackCount; ++i)
    {
        AddEntity(new LevelSelectEntity(PositionOfTile(i), mPageStart + i));
    }
    auto* previous = new LevelSelectPageEntity(Vector2(524.0f, kTitleY), true);
    auto* next = new LevelSelectPageEntity(Vector2(kWidth - 396.0f - 128.0f, kTitleY), false);
    previous->SetEnabled(mPageStart != 1);
    const int following = mPageStart + kTilesPerPage;
    // The next-page button works only if the next page exists and its first track is unlocked.
    next->SetEnabled(following <= trackCount && TrackManager::IsTrackUnlocked(following));
    AddEntity(previous);
    AddEntity(next);
}

void LevelSelectScene::GotoNextPage()
{
    if (mPageStart + kTilesPerPage <= TrackManager::GetNumberOfTracks())
    {
        mPageStart += kTilesPerPage;
        // Forced, so the first track of the new page becomes selected even if it is already
        // mSelectedTrack.
        SetSelectedTrackNumber(mPageStart, true);
        mPageDirty = true;
    }
}

void LevelSelectScene::GotoPreviousPage()
{
    // Page starts are 1 plus a multiple of kTilesPerPage, so any start of 2 or more has a page
    // before it.
    if (mPageStart >= 2)
    {
        mPageStart -= kTilesPerPage;
        SetSelectedTrackNumber(mPageStart, true);
        mPageDirty = true;
    }
}

void LevelSelectScene::OpenTrack(int trackNumber, bool force)
{
    ZingoDash::Interface::PlaySelectEvent();
    // The race gets its track first; after that, the information scene's selection drops the
    // race's online ghost and asks for the new track's leaderboard.
    SceneManager::GetSceneAs<GameplayScene>(kGameplayScene).SetTrackNumber(trackNumber);
    SceneManager::GetSceneAs<LevelInformationScene>(kLevelInformationScene).SetSelectedTrackNumber(trackNumber, force);
    SceneManager::ChangeToScene(kLevelInformationScene);
}

void LevelSelectScene::HandleUserEvent(UserEvent const& event)
{
    switch (event.mType)
    {
    case UserEventType::Up:
    case UserEventType::Down:
    case UserEventType::Left:
    case UserEventType::Right:
    {
        const std::optional<Selection> move =
            Navigate(static_cast<NavigationDirection>(event.mType), mSelectedTrack, mPageStart,
                     TrackManager::GetNumberOfTracks(), [](int track) { return TrackManager::IsTrackUnlocked(track); });
        if (move)
        {
            // Navigate may turn the page, so the new start is stored and the page is marked for
            // rebuilding before the selection moves.
            if (move->pageStart != mPageStart)
            {
                mPageStart = move->pageStart;
                mPageDirty = true;
            }
            ZingoDash::Interface::PlayFocusChangeEvent();
            SetSelectedTrackNumber(move->track, false);
        }
        break;
    }
    case UserEventType::Activate:
        // Forced, so the information scene asks for the leaderboard again even if it already shows
        // this track.
        OpenTrack(mSelectedTrack, true);
        break;
    case UserEventType::Cancel:
        ZingoDash::Interface::PlaySelectBackEvent();
        SceneManager::ChangeToScene(kTitleScene);
        break;
    default:
        break;
    }
}

void LevelSelectScene::OnUpdate(float deltaTime)
{
    BaseInterfaceScene::OnUpdate(deltaTime);
    // The page is rebuilt before this frame's events are handled; a page change caused by those
    // events shows on the next update.
    if (mPageDirty)
    {
        DisplayPage();
        mPageDirty = false;
    }
    MapleGroveExpress::Interface::Unstable::Controller& controller = ZingoDash::GetInterfaceController();
    controller.PollControls();
    UserEvent event;
    while (controller.PopEvent(event))
    {
        HandleUserEvent(event);
    }
}

void LevelSelectScene::OnSimulate()
{
    // Holding T slides the grid up out of the way, to look at the panel's picture.
    SetPosition(0.0f, MapleGrove::Application::Input::IsKeyDown(MapleGrove::Application::kT) ? -718.0f : 0.0f);
    ZingoDash::Interface::StepFade(mOpenFade, kOpenFadeTime, ZingoDash::Interface::kTransparentWhite,
                                   ZingoDash::Interface::kOpaqueWhite, mInterfaceColor);
    BaseInterfaceScene::OnSimulate();
}

void LevelSelectScene::OnRender() const
{
    BaseInterfaceScene::OnRender();
}

void LevelSelectScene::OnOpen()
{
    BaseInterfaceScene::OnOpen();
    mOpenFade = kOpenFadeTime;
    mInterfaceColor = ZingoDash::Interface::kTransparentWhite;
    SetSelectedTrackNumber(mSelectedTrack, true);
    // The page is built at once and the dirty flag cleared, so the first frame after opening
    // already shows the tiles.
    DisplayPage();
    mPageDirty = false;
    // The race's shadow atlas, its largest target, is made here, where the title's picture has been given back,
    // and not in the first race's opening frame: made behind the splash it would sit beside the title's picture
    // and raise the game's peak memory; every race keeps using it. (The scene target has been there since the
    // start-up drew the first race out of sight; it is made again here if the window's size has changed.)
    SceneManager::GetSceneAs<GameplayScene>(kGameplayScene).PrepareRenderTargets();
}

void LevelSelectScene::OnClose()
{
    // The panel's picture is set aside before the base close runs.
    mTrackPanel.SetPictureAside();
    BaseInterfaceScene::OnClose();
}
