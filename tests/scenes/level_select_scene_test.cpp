// The level select: moving the selection through the pages with the interface actions, the tile grid, the
// page buttons, the badges and the track panel.

#include "scenes/level_select_scene.hpp"

#include "game/track_manager.hpp"
#include "scene_steps.hpp"

namespace
{
using namespace SceneTestSupport;
using MapleGroveExpress::Interface::Unstable::NavigationDirection;

TEST(LevelSelectNavigation, MovesAmongUnlockedTracksAndTurnsPages)
{
    // Each case gives the direction, the selected track and the highest unlocked track, then the
    // expected track and page start. Track 0 means no move is expected.
    const struct
    {
        NavigationDirection direction;
        int selected;
        int unlockedUpTo;
        int track; // 0: no move
        int pageStart;
    } cases[] = {
        {NavigationDirection::Down, 3, 7, 7, 1},  // 8 is locked: the furthest unlocked track of the next row
        {NavigationDirection::Down, 7, 10, 0, 0}, // the next row is all locked
        {NavigationDirection::Down, 2, 62, 7, 1},
        {NavigationDirection::Down, 12, 62, 17, 16}, // from the last row onto the next page
        {NavigationDirection::Right, 15, 62, 16, 16},
        {NavigationDirection::Right, 15, 15, 0, 0},
        {NavigationDirection::Right, 62, 62, 0, 0},
        {NavigationDirection::Left, 16, 62, 15, 1},
        {NavigationDirection::Left, 1, 62, 0, 0},
        {NavigationDirection::Up, 17, 62, 12, 1},
        {NavigationDirection::Up, 5, 62, 0, 0},
        {NavigationDirection::Up, 9, 62, 4, 1},
        {NavigationDirection::Down, 58, 62, 0, 0},
        {NavigationDirection::Down, 59, 62, 0, 0},
        {NavigationDirection::Down, 60, 62, 0, 0},
        {NavigationDirection::Down, 57, 62, 62, 61},
    };
    for (auto const& c : cases)
    {
        // The page passed in is the one holding the selection, as PageStartOf gives it: pages
        // start at 1, 16, 31, 46 and 61, fifteen tracks each.
        const int page = LevelSelectScene::PageStartOf(c.selected);
        // Tracks 1 through unlockedUpTo count as unlocked, so locked cases need no real progress.
        const auto unlocked = [&c](int track) { return track >= 1 && track <= c.unlockedUpTo; };
        // Navigate is static: it gets the direction, position, total of 62 tracks and the unlock
        // test, and returns no value when the move is refused.
        const std::optional<LevelSelectScene::Selection> move =
            LevelSelectScene::Navigate(c.direction, c.selected, page, 62, unlocked);
        const std::string what = "from " + std::to_string(c.selected) + " direction " +
                                 std::to_string(int(c.direction)) + " with 1-" + std::to_string(c.unlockedUpTo);
        if (c.track == 0)
        {
            EXPECT_FALSE(move.has_value()) << what;
            continue;
        }
        ASSERT_TRUE(move.has_value()) << what;
        EXPECT_EQ(move->track, c.track) << what;
        EXPECT_EQ(move->pageStart, c.pageStart) << what;
    }
}

class LevelSelectSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The scene is looked up only after the base setup has run, since the lookup goes through
        // SceneManager.
        scene = &SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene);
    }

    // Collects the scene's tiles by their entity type tag. The static_cast holds only while that
    // tag belongs to LevelSelectEntity alone.
    std::vector<LevelSelectEntity*> Tiles() const
    {
        std::vector<LevelSelectEntity*> tiles;
        for (MapleGrove::Game::Entity* entity : scene->GetEntitiesByType(LevelSelectEntity::kEntityType))
        {
            tiles.push_back(static_cast<LevelSelectEntity*>(entity));
        }
        return tiles;
    }
    // Same as Tiles, for the previous/next page buttons.
    std::vector<LevelSelectPageEntity*> PageButtons() const
    {
        std::vector<LevelSelectPageEntity*> buttons;
        for (MapleGrove::Game::Entity* entity : scene->GetEntitiesByType(LevelSelectPageEntity::kEntityType))
        {
            buttons.push_back(static_cast<LevelSelectPageEntity*>(entity));
        }
        return buttons;
    }

    LevelSelectScene* scene = nullptr;
};

TEST_F(LevelSelectSceneTest, TilesLieFiveByThreeAndTheMarkerFramesTheSelectedOne)
{
    ASSERT_EQ(TrackManager::GetNumberOfTracks(), 62);
    const struct
    {
        int tile;
        float x;
        float y;
    } cases[] = {{0, 500, 224}, {4, 1420, 224}, {5, 500, 424}, {14, 1420, 624}};
    for (auto const& c : cases)
    {
        EXPECT_EQ(scene->PositionOfTile(c.tile).x, c.x) << c.tile;
        EXPECT_EQ(scene->PositionOfTile(c.tile).y, c.y) << c.tile;
    }
    // Track 22 is index 6 on the page starting at 16, so column 1 and row 1 give the marker 730,
    // 424.
    scene->SetSelectedTrackNumber(22, true);
    EXPECT_EQ(scene->GetPageStart(), 16);
    EXPECT_EQ(scene->GetMarker().GetTrackNumber(), 22);
    EXPECT_EQ(scene->GetMarker().GetPosition().x, 730.0f);
    EXPECT_EQ(scene->GetMarker().GetPosition().y, 424.0f);
    EXPECT_EQ(scene->GetTitleText(), TrackManager::GetTrackDisplayName(22));
    // rfind with position 0 returning 0 checks that the text starts with the prefix.
    EXPECT_EQ(scene->GetTrackPanel().GetPositionText().rfind("Best Time: ", 0), 0u);
}

TEST_F(LevelSelectSceneTest, PagesHoldFifteenTilesAndTheirButtonsFollowTheProgress)
{
    scene->SetSelectedTrackNumber(1, true);
    scene->DisplayPage();
    EXPECT_EQ(Tiles().size(), 15u);
    for (LevelSelectPageEntity* button : PageButtons())
    {
        // The previous one on the first page; the next one while track 16 is locked.
        EXPECT_EQ(button->IsEnabled(), !button->IsPrevious() && TrackManager::IsTrackUnlocked(16));
    }
    for (LevelSelectEntity* tile : Tiles())
    {
        EXPECT_EQ(tile->GetBadgeName(), BadgeSpriteName(TrackManager::GetTrackStatus(tile->GetTrackNumber())));
    }

    scene->SetSelectedTrackNumber(61, true);
    scene->DisplayPage();
    const std::vector<LevelSelectEntity*> last = Tiles();
    ASSERT_EQ(last.size(), 2u);
    // Comparing the sum checks for 61 and 62 whatever order the entities come back in.
    EXPECT_EQ(last[0]->GetTrackNumber() + last[1]->GetTrackNumber(), 61 + 62);
    for (LevelSelectPageEntity* button : PageButtons())
    {
        // On the last page only the previous button is enabled.
        EXPECT_EQ(button->IsEnabled(), button->IsPrevious());
    }
    // Exactly one back button and one target entity are expected, besides the tiles.
    EXPECT_EQ(scene->GetEntitiesByType(BackButtonEntity::kEntityType).size(), 1u);
    EXPECT_EQ(scene->GetEntitiesByType(LevelSelectTargetEntity::kEntityType).size(), 1u);
}

TEST_F(LevelSelectSceneTest, PageButtonsTurnWholePagesAndSelectTheirFirstTrack)
{
    const struct
    {
        int selected;
        bool next;
        int pageStart;
        int track;
    } cases[] = {
        {1, true, 16, 16},   {22, true, 31, 31}, {46, true, 61, 61},
        {61, true, 61, 61},                                        // no track follows the last page
        {62, false, 46, 46}, {17, false, 1, 1},  {3, false, 1, 3}, // the first page has none before it
    };
    for (auto const& c : cases)
    {
        scene->SetSelectedTrackNumber(c.selected, true);
        if (c.next)
        {
            scene->GotoNextPage();
        }
        else
        {
            scene->GotoPreviousPage();
        }
        const std::string what = std::to_string(c.selected) + (c.next ? " next" : " previous");
        EXPECT_EQ(scene->GetPageStart(), c.pageStart) << what;
        EXPECT_EQ(scene->GetSelectedTrackNumber(), c.track) << what;
        EXPECT_EQ(scene->GetMarker().GetTrackNumber(), c.track) << what;
    }
}

TEST_F(LevelSelectSceneTest, BadgesFollowTheTrackStatus)
{
    const struct
    {
        TrackManager::TrackStatus status;
        char const* sprite;
    } cases[] = {{TrackManager::kLocked, "score_locked"},       {TrackManager::kUnlocked, "score_unlocked"},
                 {TrackManager::kFinished, "score_finished"},   {TrackManager::kBronze, "score_bronze"},
                 {TrackManager::kSilver, "score_silver"},       {TrackManager::kGolden, "score_golden"},
                 {TrackManager::TrackStatus(9), "score_locked"}};
    for (auto const& c : cases)
    {
        EXPECT_EQ(BadgeSpriteName(c.status), c.sprite);
    }
}

TEST_F(LevelSelectSceneTest, ActivatingOpensTheLevelInformationAndCancelReturnsToTheTitle)
{
    using MapleGroveExpress::Interface::Unstable::Point;
    using MapleGroveExpress::Interface::Unstable::UserEvent;
    using MapleGroveExpress::Interface::Unstable::UserEventType;
    scene->SetSelectedTrackNumber(1, true);
    // Activate only requests the scene change through mgiNextScene. The next event overwrites that
    // request, so each is checked right after its event.
    scene->HandleUserEvent(UserEvent(UserEventType::Activate, Point(0, 0), ""));
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kLevelInformationScene));
    scene->HandleUserEvent(UserEvent(UserEventType::Cancel, Point(0, 0), ""));
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kTitleScene));
}
} // namespace
