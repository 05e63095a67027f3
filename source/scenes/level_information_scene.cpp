/*
 * Shows the chosen track's leaderboard screen and sends the leaderboard requests that fill it. The
 * constructor builds a fixed layout once. SetSelectedTrackNumber resets the rows, the spinner and
 * the wait, then sends three requests. Each reply goes through a weak copy of mSelf and is dropped
 * unless the scene still exists and mSelectedTrack still equals the track it was asked for.
 * OnUpdate spins the spinner until a reply or the timeout replaces it, hit-tests the race button
 * and the rows, and drains controller events. OnSimulate runs the opening fade and the Escape
 * action, and OnOpen restarts both and forces a fresh request.
 */
#include "scenes/level_information_scene.hpp"

#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_fade.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/interface_functions.hpp"
#include "user_interface/interface_palette.hpp"

namespace
{
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector2;
using MapleGroveExpress::Interface::Unstable::UserEvent;
using MapleGroveExpress::Interface::Unstable::UserEventType;

constexpr float kWidth = 1920.0f;
constexpr float kHeight = 1080.0f;
constexpr float kTitleY = 50.0f;
constexpr float kPanelTop = 422.0f;
// Sits 20 pixels below kPanelTop, so the heading starts just inside the panel's top edge.
constexpr float kLeaderboardTextY = 442.0f;
constexpr float kSpinnerY = 656.0f;
// The panel is 948 wide and centred, so its left edge is at 960 - 474 = 486; text starting at 960
// - 454 = 506 is inset 20 pixels from it.
constexpr float kTextLeft = kWidth * 0.5f - 454.0f;
const Vector2 kNoOffset(0.0f, 0.0f);
const MapleGrove::Game::GameTimer kOpenFadeTime(10);
// Delay between the appearance of one leaderboard row and the next.
constexpr int kRowPopMilliseconds = 200;

// Sets the origin with no offset before the position, so (x, y) is where the chosen anchor point
// of the graphic lands.
void Place(MapleGrove::Graphics::Graphic& graphic, MapleGrove::Graphics::AnchorLocation anchor, float x, float y)
{
    graphic.SetOrigin(anchor, kNoOffset);
    graphic.SetPosition(x, y);
}

// Looks the race scene up on every call, so callers always reach whichever scene the manager holds
// at that moment.
GameplayScene& Race()
{
    return SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
}

void PlayRaceEvent()
{
    MapleGrove::Audio::theAudioManager.PlayEvent("audio_events", "interface_race");
}
} // namespace

LevelInformationScene::LevelInformationScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mSelectedTrack(1),
      mTitle("The Selected Track Name", 48.0f, "", Color(0xFFFFFFFFu)),
      mMessageLine1("It looks like the leaderboards are inaccessible", 30.0f, ""),
      mMessageLine2("at this time, please try again later.", 30.0f, ""), mSpinner("interface_sheet", "spinner"),
      mBackButton(kLevelSelectScene), mTrackTile(1), mSpinnerCountdown(kLeaderboardWaitSeconds),
      mOpenFade(kOpenFadeTime), mBackAction(MapleGrove::Application::kEscape),
      mBackground(kWidth, kHeight, Color(0xFFC5C4B2u), kNoOffset),
      mLeftBand(396.0f, kHeight, Color(0xFFDBDACAu), kNoOffset),
      mRightBand(396.0f, kHeight, Color(0xFFDBDACAu), kNoOffset),
      mTopBar(static_cast<float>(mTrackTile.GetPixelWidth()), 100.0f, Color(0xFFEFEFF4u), kNoOffset),
      mBottomBar(static_cast<float>(mTrackTile.GetPixelWidth()), 150.0f, Color(0xFFEFEFF4u), kNoOffset),
      mLeaderboardPanel(948.0f, 468.0f, Color(0xFFEEEED1u), kNoOffset), mLeaderboardText("Leaderboards", 45.0f, ""),
      mSelf(std::make_shared<LevelInformationScene*>(this))
{
    // Starts fully transparent; OnSimulate's fade brings it up to opaque.
    mInterfaceColor = ZingoDash::Interface::kTransparentWhite;
    const float tileWidth = static_cast<float>(mTrackTile.GetPixelWidth());

    Place(mBackground, MapleGrove::Graphics::kAnchorCenter, kWidth * 0.5f, kHeight * 0.5f);
    Place(mLeftBand, MapleGrove::Graphics::kAnchorTopLeft, 0.0f, 0.0f);
    Place(mRightBand, MapleGrove::Graphics::kAnchorTopRight, kWidth, 0.0f);
    Place(mTopBar, MapleGrove::Graphics::kAnchorTopCenter, kWidth * 0.5f, 0.0f);
    Place(mBottomBar, MapleGrove::Graphics::kAnchorBottomCenter, kWidth * 0.5f, kHeight);
    for (MapleGrove::Graphics::BoxShape* box : {&mBackground, &mLeftBand, &mRightBand, &mTopBar, &mBottomBar})
    {
        AddGraphic(*box);
    }
    mRaceButton.SetPosition(kWidth * 0.5f, kHeight - 20.0f);
    AddEntity(mRaceButton);
    Place(mLeaderboardPanel, MapleGrove::Graphics::kAnchorTopCenter, kWidth * 0.5f, kPanelTop);
    AddGraphic(mLeaderboardPanel);
    mLeaderboardText.SetColor(InterfacePalette::kDarkTextColor);
    Place(mLeaderboardText, MapleGrove::Graphics::kAnchorTopLeft, kTextLeft, kLeaderboardTextY);
    AddGraphic(mLeaderboardText);
    mTrackTile.SetPosition(kWidth * 0.5f - tileWidth * 0.5f, 100.0f);
    AddEntity(mTrackTile);
    mBackButton.SetPosition(kWidth - 514.0f, 30.0f);
    AddEntity(mBackButton);
    mTitle.SetColor(Color(0xFF000000u));
    Place(mTitle, MapleGrove::Graphics::kAnchorCenter, kWidth * 0.5f, kTitleY);
    AddGraphic(mTitle);
    mSpinner.SetScale(4.0f);
    Place(mSpinner, MapleGrove::Graphics::kAnchorCenter, kWidth * 0.5f, kSpinnerY);
    AddGraphic(mSpinner);
    for (MapleGrove::Graphics::Text* line : {&mMessageLine1, &mMessageLine2})
    {
        line->SetColor(InterfacePalette::kDarkTextColor);
        line->SetVisible(false);
        AddGraphic(*line);
    }
    Place(mMessageLine1, MapleGrove::Graphics::kAnchorCenterLeft, kTextLeft, kSpinnerY - 15.0f);
    Place(mMessageLine2, MapleGrove::Graphics::kAnchorCenterLeft, kTextLeft, kSpinnerY + 15.0f);

    // The rows hang below the "Leaderboards" heading at whatever height its text renders, then
    // step down 70 pixels each. With a 50-pixel heading, row 0 sits at 512 and row 4 at 792.
    const float firstRowY = kLeaderboardTextY + static_cast<float>(mLeaderboardText.GetPixelHeight()) + 20.0f;
    for (size_t row = 0; row < mRows.size(); ++row)
    {
        mRows[row].SetPosition(kWidth * 0.5f, firstRowY + 70.0f * static_cast<float>(row));
        AddEntity(mRows[row]);
    }
}

LevelInformationScene::~LevelInformationScene()
{
    // The members leave the entity manager before they are freed.
    ClearEntities();
}

void LevelInformationScene::SetSelectedTrackNumber(int trackNumber, bool force)
{
    // Without force, re-selecting the same track keeps the rows already shown and sends no new
    // request.
    if (trackNumber == mSelectedTrack && !force)
    {
        return;
    }
    // Any ghost chosen for the previous track is dropped before the new track is shown.
    Race().InvalidateOnlineGhost();

    mSelectedTrack = trackNumber;
    const unsigned int best = TrackManager::GetTrackBestTime(trackNumber);
    const std::string bestAndName = LapCraft::Core::TimeToString(best) + " - " + TrackManager::GetUsername();
    // "--." stands in for the player's place until the rank reply rewrites this text with the
    // number.
    mTrackTile.SetPositionText("--. " + bestAndName);
    mTrackTile.SetSelectedTrack(trackNumber);
    mTitle.SetText(TrackManager::GetTrackDisplayName(trackNumber));
    Place(mTitle, MapleGrove::Graphics::kAnchorCenter, kWidth * 0.5f, kTitleY);

    // Rows from the previous track are emptied now, so only a reply for this track can fill them
    // again.
    for (LevelInformationRankEntity& row : mRows)
    {
        row.ClearRank();
    }
    mSpinner.SetVisible(true);
    mMessageLine1.SetVisible(false);
    mMessageLine2.SetVisible(false);
    // Restarts the timeout for this track, so a slow request for an earlier track does not shorten
    // the new wait.
    mSpinnerCountdown = kLeaderboardWaitSeconds;

    // A reply is for the track asked about: once the player has moved to another track it must not fill that
    // track's rows or place.
    const std::weak_ptr<LevelInformationScene*> self = mSelf;
    // A request that has failed (an offline game fails it at once) will bring nothing: the message shows at
    // once instead of after the wait, which is left for a service that is slow to answer.
    TrackManager::RequestTrackTimes(
        trackNumber,
        [self, trackNumber](std::vector<TrackManager::TrackTime> const& times)
        {
            // The scene may already be destroyed; if so, lock returns an empty pointer and the
            // reply is ignored.
            const auto scene = self.lock();
            if (scene && (*scene)->mSelectedTrack == trackNumber)
            {
                (*scene)->OnTimesArrived(times);
            }
        },
        [self, trackNumber]
        {
            const auto scene = self.lock();
            if (scene && (*scene)->mSelectedTrack == trackNumber)
            {
                (*scene)->ShowNoLeaderboardMessage();
            }
        });
    // bestAndName is copied into the callback so the tile text can be rebuilt with the place in
    // front of the same best time and name.
    TrackManager::RequestTrackRank(trackNumber,
                                   [self, trackNumber, bestAndName](unsigned int place)
                                   {
                                       const auto scene = self.lock();
                                       if (scene && (*scene)->mSelectedTrack == trackNumber)
                                       {
                                           (*scene)->mTrackTile.SetPositionText(std::to_string(place) + ". " +
                                                                                bestAndName);
                                       }
                                   });
}

void LevelInformationScene::OnTimesArrived(std::vector<TrackManager::TrackTime> const& times)
{
    // Fills only as many rows as both sides have; if fewer times arrive than rows, the rest stay
    // cleared from SetSelectedTrackNumber.
    for (size_t row = 0; row < mRows.size() && row < times.size(); ++row)
    {
        TrackManager::TrackTime const& time = times[row];
        // Each row waits row × 200 ms before it pops in, so row 0 shows at once and row 4 shows
        // after 800 ms.
        mRows[row].SetRank(time.mName, time.mTime, static_cast<int>(time.mPosition), time.mGhost,
                           MapleGrove::Game::GameTimer(kRowPopMilliseconds * static_cast<int>(row)));
    }
    // The message lines are hidden too, so a reply that arrives after the timeout message replaces
    // that message with the rows.
    mSpinner.SetVisible(false);
    mMessageLine1.SetVisible(false);
    mMessageLine2.SetVisible(false);
}

// Called either by the failure callback or when the spinner's countdown runs out in OnUpdate.
void LevelInformationScene::ShowNoLeaderboardMessage()
{
    mSpinner.SetVisible(false);
    mMessageLine1.SetVisible(true);
    mMessageLine2.SetVisible(true);
}

void LevelInformationScene::ClickRow(size_t clicked)
{
    // Only one row can hold the ghost choice: every row except the clicked one is deselected.
    for (size_t index = 0; index < mRows.size(); ++index)
    {
        LevelInformationRankEntity& row = mRows[index];
        if (index != clicked)
        {
            row.SetGhostSelected(false);
            continue;
        }
        // A second click on the row that is already selected drops the choice, both on the row and
        // in the race.
        if (row.IsGhostSelected())
        {
            row.SetGhostSelected(false);
            Race().InvalidateOnlineGhost();
            continue;
        }
        // The race is given the ghost's name, time and track before the download starts, so the
        // choice takes effect even while the download is pending.
        Race().SetOnlineGhost(row.GetGhostName(), row.GetTime(), mSelectedTrack);
        row.SetGhostSelected(true);
        // A row with no ghost name has nothing to download, but it still counts as selected.
        if (row.GetGhostName().empty())
        {
            continue;
        }
        const std::weak_ptr<LevelInformationScene*> self = mSelf;
        TrackManager::RequestOnlineGhost(row.GetGhostName(),
                                         [self, index](std::string const& ghostName)
                                         {
                                             const auto scene = self.lock();
                                             if (!scene)
                                             {
                                                 return;
                                             }
                                             // The reply is matched by ghost name, not by track:
                                             // the row at this index may since have been refilled
                                             // with another entry, and then it must not be marked
                                             // downloaded.
                                             LevelInformationRankEntity& answered = (*scene)->mRows[index];
                                             if (answered.GetGhostName() == ghostName)
                                             {
                                                 answered.SetGhostDownloaded();
                                             }
                                         });
    }
}

void LevelInformationScene::StartRace()
{
    PlayRaceEvent();
    SceneManager::ChangeToScene(kGameplayScene);
}

void LevelInformationScene::OnUpdate(float deltaTime)
{
    BaseInterfaceScene::OnUpdate(deltaTime);

    // Both the spin and the timeout run only while the spinner shows; once a reply or the message
    // hides it, the countdown stops.
    if (mSpinner.IsVisible())
    {
        // 360 degrees times the frame's seconds gives one full turn per second, whatever the frame
        // rate.
        mSpinner.SetRotation(mSpinner.GetRotation() + 360.0f * deltaTime);
        mSpinnerCountdown -= deltaTime;
        if (mSpinnerCountdown <= 0.0f)
        {
            ShowNoLeaderboardMessage();
        }
    }

    const Vector2 mouse = GetMousePositionOnInterface();
    const bool leftClick = MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse);
    // When the mouse is over the race button, the rows are not hit-tested and right-click does
    // nothing this frame.
    if (mRaceButton.CheckMouse(mouse))
    {
        if (leftClick)
        {
            StartRace();
        }
    }
    else
    {
        // mRows.size() means no row is under the mouse; the first row found under the mouse keeps
        // the click.
        size_t clicked = mRows.size();
        for (size_t index = 0; index < mRows.size(); ++index)
        {
            // A row not filled is not shown, and the empty space where it would be is not a row to click.
            const bool over = mRows[index].IsVisible() && mRows[index].IsUnder(mouse);
            mRows[index].SetMouseOver(over);
            if (over && clicked == mRows.size())
            {
                clicked = index;
            }
        }
        if (leftClick && clicked < mRows.size())
        {
            ClickRow(clicked);
        }
        // Right-click anywhere outside the race button drops the race's online ghost.
        if (MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kRightMouse))
        {
            Race().InvalidateOnlineGhost();
        }
    }

    MapleGroveExpress::Interface::Unstable::Controller& controller = ZingoDash::GetInterfaceController();
    // Controls are polled before events are popped, so this frame's input is in the queue being
    // drained.
    controller.PollControls();
    UserEvent event;
    while (controller.PopEvent(event))
    {
        if (event.mType == UserEventType::Activate)
        {
            StartRace();
        }
        else if (event.mType == UserEventType::Cancel)
        {
            ZingoDash::Interface::PlaySelectBackEvent();
            SceneManager::ChangeToScene(kLevelSelectScene);
        }
    }
}

void LevelInformationScene::OnSimulate()
{
    // Steps the fade timer and writes the blended colour into mInterfaceColor, moving from
    // transparent to opaque white over kOpenFadeTime.
    ZingoDash::Interface::StepFade(mOpenFade, kOpenFadeTime, ZingoDash::Interface::kTransparentWhite,
                                   ZingoDash::Interface::kOpaqueWhite, mInterfaceColor);
    // Fires when the back key is released, not when it is pressed.
    if (mBackAction.IsReleased())
    {
        ZingoDash::Interface::PlaySelectBackEvent();
        SceneManager::ChangeToScene(kLevelSelectScene);
    }
    BaseInterfaceScene::OnSimulate();
}

void LevelInformationScene::OnOpen()
{
    BaseInterfaceScene::OnOpen();
    // Resetting the timer and colour makes every opening fade in again, not only the first.
    mOpenFade = kOpenFadeTime;
    mInterfaceColor = ZingoDash::Interface::kTransparentWhite;
    // Forced, so the leaderboard is asked again even when the same track is reopened.
    SetSelectedTrackNumber(mSelectedTrack, true);
}
