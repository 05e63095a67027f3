#pragma once
// Scene 4 lets the player pick a track from pages of 15 numbered tiles, 5 columns by 3 rows; only unlocked
// tracks can be selected. The interface actions or the mouse move the selection; activating opens the level
// information for the selected track, cancelling returns to the title. The selection and the page survive
// closing, so the player comes back to the last track chosen.

#include "entities_2d/back_button_entity.hpp"
#include "entities_2d/level_select_entities.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/express/interface/mgx_interface.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "scenes/base_interface_scene.hpp"

#include <functional>
#include <optional>

class LevelSelectScene : public BaseInterfaceScene
{
public:
    static constexpr int kTilesPerPage = 15;
    static constexpr int kTilesPerRow = 5;

    // Where a move of the selection leads: the track and the first track of its page.
    struct Selection
    {
        int track;
        int pageStart;
    };
    // The selection after a move in the direction from track selected on the page starting at pageStart, among
    // trackCount tracks of which unlocked tells which can be chosen; none when the move goes nowhere.
    static std::optional<Selection> Navigate(MapleGroveExpress::Interface::Unstable::NavigationDirection direction,
                                             int selected, int pageStart, int trackCount,
                                             std::function<bool(int)> const& unlocked);
    // The first track of the page holding the track.
    static int PageStartOf(int trackNumber) { return trackNumber - (trackNumber - 1) % kTilesPerPage; }

    LevelSelectScene();
    ~LevelSelectScene() override;

    void OnSimulate() override;
    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnOpen() override;
    void OnClose() override;

    // Moves the marker to the track; unless forced, selecting the selected track again changes nothing else.
    void SetSelectedTrackNumber(int trackNumber, bool force);
    int GetSelectedTrackNumber() const { return mSelectedTrack; }
    int GetPageStart() const { return mPageStart; }
    // Logs the tile's column and row.
    MapleGrove::Math::Vector2 PositionOfTile(int tileIndex) const;

    // Rebuilds the tiles and page buttons of the shown page.
    void DisplayPage();
    void GotoNextPage();
    void GotoPreviousPage();
    // Plays the select sound, names the track to the race and opens the level information.
    void OpenTrack(int trackNumber, bool force);
    // Takes one interface event, as the frame update does with every queued one.
    void HandleUserEvent(MapleGroveExpress::Interface::Unstable::UserEvent const& event);

    LevelSelectTargetEntity const& GetMarker() const { return mMarker; }
    LevelSelectTrackEntity const& GetTrackPanel() const { return mTrackPanel; }
    std::string const& GetTitleText() const { return mTitle.GetText().GetText(); }
    bool IsPageDirty() const { return mPageDirty; }

private:
    int mPageStart;
    int mSelectedTrack;
    MapleGroveExpress::Graphics::ShadowedText mTitle;
    BackButtonEntity mBackButton;
    LevelSelectTargetEntity mMarker;
    LevelSelectTrackEntity mTrackPanel;
    MapleGrove::Game::GameTimer mOpenFade;
    bool mPageDirty;
    MapleGrove::Graphics::BoxShape mBackground;
    MapleGrove::Graphics::BoxShape mLeftBand;
    MapleGrove::Graphics::BoxShape mRightBand;
    MapleGrove::Graphics::BoxShape mTitleBand;
};
