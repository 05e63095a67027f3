// The level information in a real window against a leaderboard of our own on loopback: the rows popping in one
// after another, the player's place, the choice of online ghost, late and hostile replies, the wait giving way
// to the message, and the ways out of the scene.

#include "scenes/level_information_scene.hpp"

#include "game/leaderboard_address.hpp"
#include "game_main.hpp"
#include "game_support/leaderboard_fixtures.hpp"
#include "game_support/scripted_server.hpp"
#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_steps.hpp"
#include "support/test_support.hpp"
#include "user_interface/interface_palette.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace
{
using GameTestSupport::FinishPendingRequests;
using GameTestSupport::ScriptedReply;
using GameTestSupport::ScriptedServer;
using GameTestSupport::TimesReply;
using GameTestSupport::UpdateNetworkUntil;
using MapleGrove::Math::Vector2;
using namespace SceneTestSupport;

constexpr char kTimesRoute[] = "track=[^&]*&track_version=1$";
constexpr char kRankRoute[] = "rank=true";
constexpr char kGhostRoute[] = "ghost=";

ScriptedReply Routed(std::string const& body, char const* route)
{
    ScriptedReply reply;
    reply.body = body;
    reply.route = route;
    return reply;
}

ScriptedReply Reply(int status, std::string const& body, std::string const& mode = "reply", size_t size = 0)
{
    ScriptedReply reply;
    reply.status = status;
    reply.body = body;
    reply.mode = mode;
    reply.size = size;
    return reply;
}

// The window, the scenes and the server are made once for all the tests: each test selects its own track.
class LevelInformationSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        theServer = new ScriptedServer();
        // The window and its drawing context: the scene draws its interface image every frame.
        theApplication =
            new MapleGrove::Game::GameApplication(MapleGrove::Application::kWindowed, 1920, 1080, false, false);
        UseGameData();
        MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json");
        SceneManager::CreateSceneManager();
    }
    static void TearDownTestSuite()
    {
        SceneManager::DestroySceneManager();
        MapleGrove::Audio::theAudioManager.UnloadEventTable("audio_events");
        delete theApplication;
        theApplication = nullptr;
        delete theServer;
        theServer = nullptr;
    }

    void SetUp() override
    {
        setenv("XDG_DATA_HOME", mHome.Path().c_str(), 1);
        mgImplementation::ResetInputState();
        mgImplementation::mgiNextScene = nullptr;
        setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, theServer->Site().c_str(), 1);
        TrackManager::SetLeaderboardTimeLimits(GameTestSupport::kRequestConnectMilliseconds,
                                               GameTestSupport::kRequestTransferMilliseconds);
        theServer->Reset();
        for (TrackManager::TrackInformation& track : TrackManager::theTrackInformation)
        {
            track.mBestTimes = TrackManager::TrackBestTimes{};
        }
        std::strcpy(TrackManager::theMachineIdentifier, "0123456789abcdef0123456789abcdef");
        TrackManager::SetUsername("Ace");
        mgImplementation::StartNewFrame();
        scene = &SceneManager::GetSceneAs<LevelInformationScene>(kLevelInformationScene);
        race = &SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
        race->InvalidateOnlineGhost();
    }

    void TearDown() override
    {
        // No reply may reach a later test.
        EXPECT_TRUE(FinishPendingRequests());
        unsetenv(TrackManager::Leaderboard::kSiteEnvironmentVariable);
        mgImplementation::mgiNextScene = nullptr;
        mgImplementation::ResetInputState();
        unsetenv("XDG_DATA_HOME");
    }

    // One frame with the pointer at (x, y) of the interface, the left button going down in it when pressed.
    void Frame(Vector2 const& pointer, bool pressed = false, float deltaTime = 0.016f)
    {
        const Vector2 window = scene->TargetToScreen(pointer);
        mgImplementation::UpdateMousePosition(int(std::lround(window.x)), int(std::lround(window.y)));
        if (pressed)
        {
            mgImplementation::OnPressKey(MapleGrove::Application::kLeftMouse);
        }
        scene->OnUpdate(deltaTime);
        mgImplementation::OnReleaseKey(MapleGrove::Application::kLeftMouse);
        mgImplementation::StartNewFrame();
    }

    // The middle of a row, where a click lands on it.
    Vector2 RowMiddle(int row) const
    {
        const Vector2 top = scene->GetRow(row).GetPosition();
        return Vector2(top.x, top.y + LevelInformationRankEntity::kHeight * 0.5f);
    }

    // Selects the track with the service answering the times and the place.
    void SelectWithReplies(int track, std::string const& times, std::string const& rank)
    {
        theServer->Queue(Routed(times, kTimesRoute));
        theServer->Queue(Routed(rank, kRankRoute));
        scene->SetSelectedTrackNumber(track, true);
        ASSERT_TRUE(FinishPendingRequests());
    }

    // Selects the track with its answers queued but not yet fetched: no network update runs until the test asks.
    void SelectWithoutAnswerYet(int track)
    {
        theServer->Reset();
        theServer->Queue(Routed(TimesReply(1, 50000), kTimesRoute));
        theServer->Queue(Routed(R"({"rank": 3})", kRankRoute));
        scene->SetSelectedTrackNumber(track, true);
    }

    static std::vector<GameTestSupport::ServedRequest> RequestsMatching(char const* part)
    {
        std::vector<GameTestSupport::ServedRequest> matching;
        for (auto const& request : theServer->Requests())
        {
            if (request.target.find(part) != std::string::npos)
            {
                matching.push_back(request);
            }
        }
        return matching;
    }

    static ScriptedServer* theServer;
    static MapleGrove::Game::GameApplication* theApplication;
    TestSupport::TemporaryDirectory mHome;
    LevelInformationScene* scene = nullptr;
    GameplayScene* race = nullptr;
};

ScriptedServer* LevelInformationSceneTest::theServer = nullptr;
MapleGrove::Game::GameApplication* LevelInformationSceneTest::theApplication = nullptr;

TEST_F(LevelInformationSceneTest, RowsPopInTwoHundredMillisecondsApartAndTheRankFillsThePanel)
{
    SelectWithReplies(3, TimesReply(5, 61000), R"({"rank": 17})");
    EXPECT_EQ(scene->GetSelectedTrackNumber(), 3);
    EXPECT_EQ(scene->GetTitleText(), TrackManager::GetTrackDisplayName(3));
    EXPECT_FALSE(scene->IsWaitingForLeaderboard());
    EXPECT_EQ(scene->GetTrackTile().GetPositionText(),
              "17. " + LapCraft::Core::TimeToString(TrackManager::GetTrackBestTime(3)) + " - Ace");
    for (int row = 0; row < LevelInformationScene::kShownRows; ++row)
    {
        LevelInformationRankEntity const& rank = scene->GetRow(row);
        EXPECT_TRUE(rank.IsVisible()) << row;
        EXPECT_EQ(rank.GetPlaceText(), std::to_string(row + 1) + ".") << row;
        EXPECT_EQ(rank.GetNameText(), "p" + std::to_string(row + 1)) << row;
        EXPECT_EQ(rank.GetTimeText(), LapCraft::Core::TimeToString(61000u + unsigned(row))) << row;
        EXPECT_EQ(rank.GetGhostName(), "g" + std::to_string(row + 1)) << row;
    }

    // Row k waits 200 k ms, then grows over 300 ms: the first step after the wait is the first that shows it.
    std::vector<int> firstGrowingStep(LevelInformationScene::kShownRows, -1);
    std::vector<int> fullStep(LevelInformationScene::kShownRows, -1);
    for (int step = 1; step <= 150; ++step)
    {
        Step(*scene);
        for (int row = 0; row < LevelInformationScene::kShownRows; ++row)
        {
            const float scale = scene->GetRow(row).GetScale().x;
            if (firstGrowingStep[row] < 0 && scale > 0.0f)
            {
                firstGrowingStep[row] = step;
            }
            if (fullStep[row] < 0 && scale == 1.0f)
            {
                fullStep[row] = step;
            }
        }
    }
    for (int row = 0; row < LevelInformationScene::kShownRows; ++row)
    {
        // A wait ends on its step 20 k (the first step for no wait); the row grows from the next step on.
        EXPECT_EQ(firstGrowingStep[row], std::max(1, 20 * row) + 1) << row;
        EXPECT_EQ(fullStep[row] - firstGrowingStep[row], 29) << "300 ms of growing, row " << row;
    }
}

TEST_F(LevelInformationSceneTest, FewerRowsLeaveTheRestHiddenAndACachedAnswerSkipsTheWait)
{
    SelectWithReplies(4, TimesReply(2, 61000), R"({"rank": 0})");
    EXPECT_EQ(RequestsMatching(kRankRoute).size(), 1u);
    for (int row = 0; row < LevelInformationScene::kShownRows; ++row)
    {
        EXPECT_EQ(scene->GetRow(row).IsVisible(), row < 2) << row;
    }
    EXPECT_EQ(scene->GetTrackTile().GetPositionText().rfind("--. ", 0), 0u) << "no place, the placeholder stays";

    // Opening the scene again within the cache's life asks nothing and shows the rows at once.
    theServer->Reset();
    scene->OnOpen();
    EXPECT_FALSE(scene->IsWaitingForLeaderboard());
    EXPECT_TRUE(scene->GetRow(1).IsVisible());
    EXPECT_FALSE(scene->GetRow(2).IsVisible());
    ASSERT_TRUE(FinishPendingRequests());
    EXPECT_TRUE(theServer->Requests().empty());
}

TEST_F(LevelInformationSceneTest, ClickingARowChoosesItsGhostAndASecondClickDropsIt)
{
    SelectWithReplies(5, TimesReply(3, 61000), R"({"rank": 2})");
    const std::string ghostFile = ZingoDash::GetOnlineGhostDirectory() + "g2.rec";
    // g2 is on disk already: the answer comes at once. g3 has to be fetched, and its fetch fails.
    TestSupport::WriteFile(ghostFile, std::string("\0\0\0\0", 4));

    Frame(RowMiddle(1), true);
    EXPECT_TRUE(scene->GetRow(1).IsGhostSelected());
    EXPECT_TRUE(scene->GetRow(1).GetGhostBox().IsVisible()) << "on disk: no spinner";
    EXPECT_FALSE(scene->GetRow(1).GetSpinner().IsVisible());
    EXPECT_EQ(race->GetOnlineGhostName(), "g2");
    EXPECT_EQ(race->GetOnlineGhostTime(), 61001u);
    EXPECT_EQ(race->GetOnlineGhostTrack(), 5);

    // Another row moves the choice; its ghost downloads, so the spinner turns until the reply.
    theServer->Queue(Routed("", kGhostRoute)); // no file-transfer header: nothing is saved
    Frame(RowMiddle(2), true);
    EXPECT_FALSE(scene->GetRow(1).IsGhostSelected());
    EXPECT_TRUE(scene->GetRow(2).IsGhostSelected());
    EXPECT_TRUE(scene->GetRow(2).GetSpinner().IsVisible());
    EXPECT_EQ(race->GetOnlineGhostName(), "g3");
    ASSERT_TRUE(FinishPendingRequests());
    EXPECT_TRUE(scene->GetRow(2).GetSpinner().IsVisible()) << "a failed download leaves the row waiting";
    EXPECT_EQ(race->GetOnlineGhostName(), "g3") << "the race has the ghost all the same";

    // The same row again drops the choice.
    Frame(RowMiddle(2), true);
    EXPECT_FALSE(scene->GetRow(2).IsGhostSelected());
    EXPECT_EQ(race->GetOnlineGhostName(), "");

    // Where a fourth row would be, nothing is clicked; the right button forgets the ghost, the row keeps its look.
    Frame(RowMiddle(0), true);
    Frame(RowMiddle(3), true);
    EXPECT_TRUE(scene->GetRow(0).IsGhostSelected());
    EXPECT_EQ(race->GetOnlineGhostName(), "g1");
    mgImplementation::OnPressKey(MapleGrove::Application::kRightMouse);
    Frame(Vector2(10.0f, 10.0f));
    mgImplementation::OnReleaseKey(MapleGrove::Application::kRightMouse);
    EXPECT_EQ(race->GetOnlineGhostName(), "");
    EXPECT_TRUE(scene->GetRow(0).IsGhostSelected());

    // Opening the scene forgets the ghost.
    Frame(RowMiddle(1), true);
    EXPECT_EQ(race->GetOnlineGhostName(), "g2");
    scene->OnOpen();
    EXPECT_EQ(race->GetOnlineGhostName(), "");
    EXPECT_FALSE(scene->GetRow(1).IsGhostSelected());
}

// The service keeps names of up to 63 characters: a name wider than its column is cut between two characters
// and ends with an ellipsis, short of the timer icon, so the row's texts never run into each other or out of it.
TEST_F(LevelInformationSceneTest, ALongNameIsCutToItsColumnWithAnEllipsis)
{
    std::string wide;
    std::string accented;
    for (int i = 0; i < 63; ++i)
    {
        wide += "W";
        accented += "\xC5\xB4"; // a two-byte character, as wide as a W
    }
    const std::string spaced = std::string(20, 'M') + std::string(20, ' ') + std::string(23, 'M');
    const struct
    {
        std::string name;
        bool cut;
    } cases[] = {{"Ann", false}, {wide, true}, {accented, true}, {std::string(63, 'i'), false}, {spaced, true}};
    std::string times = R"({"error": false, "times": [)";
    for (size_t row = 0; row < std::size(cases); ++row)
    {
        times += (row > 0 ? "," : "") + std::string(R"({"name": ")") + cases[row].name + R"(", "ghost": "", "time": )" +
                 std::to_string(61000 + row) + "}";
    }
    SelectWithReplies(11, times + "]}", R"({"rank": 1})");
    const std::string ellipsis = "\xE2\x80\xA6";
    for (size_t row = 0; row < std::size(cases); ++row)
    {
        LevelInformationRankEntity const& rank = scene->GetRow(int(row));
        std::string const& name = cases[row].name;
        std::string const& shown = rank.GetNameText();
        SCOPED_TRACE(shown);
        if (!cases[row].cut)
        {
            EXPECT_EQ(shown, name);
        }
        else
        {
            ASSERT_GT(shown.size(), ellipsis.size());
            ASSERT_EQ(shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis), 0);
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "the beginning of the name";
            EXPECT_GE(kept.size(), 10u) << "as much as fits";
            EXPECT_NE(kept.back(), ' ') << "no space before the ellipsis";
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut between characters";
        }
        // Within the row, left of the timer icon and the time.
        MapleGrove::Graphics::Text const& label = rank.GetNameLabel();
        MapleGrove::Graphics::Sprite const& icon = rank.GetTimerIcon();
        const float right = label.GetPosition().x + float(label.GetPixelWidth());
        const float iconLeft = icon.GetPosition().x - float(icon.GetPixelWidth()) * icon.GetScale().x * 0.5f;
        EXPECT_LE(right, iconLeft);
        EXPECT_LT(right, LevelInformationRankEntity::kWidth * 0.5f);
    }
}

TEST_F(LevelInformationSceneTest, TheMouseLightsRowsAndTheRaceButtonWithinStrictBounds)
{
    SelectWithReplies(6, TimesReply(1, 61000), R"({"rank": 1})");
    const Vector2 top = scene->GetRow(0).GetPosition();
    const struct
    {
        float x;
        float y;
        bool over;
    } rowCases[] = {
        {top.x - 474.0f, top.y + 25.0f, false},
        {top.x - 473.0f, top.y + 25.0f, true},
        {top.x + 474.0f, top.y + 25.0f, false},
        {top.x + 473.0f, top.y + 25.0f, true},
        {top.x, top.y, false},
        {top.x, top.y + 1.0f, true},
        {top.x, top.y + 50.0f, false},
        {top.x, top.y + 49.0f, true},
    };
    for (auto const& c : rowCases)
    {
        Frame(Vector2(c.x, c.y));
        EXPECT_EQ(scene->GetRow(0).IsMouseOver(), c.over) << c.x << ", " << c.y;
        EXPECT_EQ(scene->GetRow(0).GetBackground().GetColor().GetColorARGB(),
                  (c.over ? InterfacePalette::kRowFocusColor : InterfacePalette::kRowColor).GetColorARGB());
    }

    const Vector2 button = scene->GetRaceButton().GetPosition();
    EXPECT_EQ(button.x, 960.0f);
    EXPECT_EQ(button.y, 1060.0f);
    const struct
    {
        float x;
        float y;
        bool over;
    } buttonCases[] = {
        {720.0f, 1000.0f, false}, {721.0f, 1000.0f, true}, {1200.0f, 1000.0f, false}, {1199.0f, 1000.0f, true},
        {960.0f, 950.0f, false},  {960.0f, 951.0f, true},  {960.0f, 1060.0f, false},  {960.0f, 1059.0f, true},
    };
    for (auto const& c : buttonCases)
    {
        Frame(Vector2(c.x, c.y));
        EXPECT_EQ(scene->GetRaceButton().GetScale().x, c.over ? 1.1f : 1.0f) << c.x << ", " << c.y;
        EXPECT_EQ(mgImplementation::mgiNextScene, nullptr);
    }
    Frame(Vector2(960.0f, 1000.0f), true);
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kGameplayScene));
}

TEST_F(LevelInformationSceneTest, LateRepliesForAnotherTrackAreDropped)
{
    // Track 8's leaderboard is in the cache.
    TrackManager::TrackBestTimes& cached = TrackManager::theTrackInformation[7].mBestTimes;
    std::strcpy(cached.mTimes[0].mName, "cached");
    std::strcpy(cached.mTimes[0].mGhost, "c1");
    cached.mTimes[0].mTime = 50000;
    cached.mTimes[0].mPosition = 1;
    cached.mRank = 4;
    cached.mLastUpdate =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();

    // Track 7's times and place are on their way when the player moves on to track 8.
    theServer->Queue(Routed(TimesReply(5, 61000), kTimesRoute));
    theServer->Queue(Routed(R"({"rank": 99})", kRankRoute));
    scene->SetSelectedTrackNumber(7, true);
    scene->SetSelectedTrackNumber(8, false);
    EXPECT_EQ(scene->GetRow(0).GetNameText(), "cached");
    EXPECT_EQ(scene->GetTrackTile().GetPositionText().rfind("4. ", 0), 0u);
    ASSERT_TRUE(FinishPendingRequests());
    EXPECT_EQ(RequestsMatching("track=").size(), 2u) << "both of track 7's requests were answered";
    EXPECT_EQ(scene->GetRow(0).GetNameText(), "cached");
    EXPECT_FALSE(scene->GetRow(1).IsVisible());
    EXPECT_EQ(scene->GetTrackTile().GetPositionText().rfind("4. ", 0), 0u);

    // Track 7's first ghost is chosen and on its way when the player moves to track 8 and chooses its ghost,
    // whose download fails: the late ghost does not mark track 8's row as ready.
    scene->SetSelectedTrackNumber(7, false); // answered from the cache that the late replies filled
    EXPECT_EQ(scene->GetRow(0).GetGhostName(), "g1");
    ScriptedReply ghost = Routed(GameTestSupport::Deflate(GameTestSupport::GhostFile(2, 2)), "ghost=g1");
    ghost.headers = {{"Content-Description", "File Transfer"}};
    theServer->Queue(ghost);
    Frame(RowMiddle(0), true);
    scene->SetSelectedTrackNumber(8, false);
    Frame(RowMiddle(0), true);
    EXPECT_EQ(race->GetOnlineGhostName(), "c1");
    EXPECT_EQ(race->GetOnlineGhostTrack(), 8);
    ASSERT_TRUE(FinishPendingRequests());
    EXPECT_TRUE(std::filesystem::exists(ZingoDash::GetOnlineGhostDirectory() + "g1.rec"));
    EXPECT_TRUE(scene->GetRow(0).GetSpinner().IsVisible());
    EXPECT_FALSE(scene->GetRow(0).GetGhostBox().IsVisible());
}

// A request that has failed brings nothing: the message shows as soon as the failure is known, with no wait.
TEST_F(LevelInformationSceneTest, AFailedRequestShowsTheMessageAtOnce)
{
    const std::string site = theServer->Site();
    const struct
    {
        char const* what;
        ScriptedReply reply;
        // The leaderboard site for this case: the server's, a port nobody listens on, or none (offline).
        std::string address;
    } cases[] = {
        {"refused", Reply(503, "busy"), site},
        {"negative time", Reply(200, R"({"times": [{"name": "a", "time": -1}]})"), site},
        {"top-level array", Reply(200, R"([{"name": "a", "time": 5}])"), site},
        {"huge", Reply(200, "", "huge", 1 << 20), site},
        {"connection refused", Reply(200, ""), "http://127.0.0.1:9/"},
        {"offline", Reply(200, ""), ""},
    };
    int track = 20;
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        theServer->Reset();
        ScriptedReply times = c.reply;
        times.route = kTimesRoute;
        theServer->Queue(times);
        theServer->Queue(Routed(R"({"rank": -5})", kRankRoute));
        setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, c.address.c_str(), 1);
        scene->SetSelectedTrackNumber(++track, true);
        if (c.address.empty())
        {
            // Nothing is sent, so nothing is waited for.
            EXPECT_TRUE(scene->IsShowingNoLeaderboardMessage());
        }
        ASSERT_TRUE(FinishPendingRequests());
        Frame(Vector2(10.0f, 10.0f), false, 0.016f);
        EXPECT_FALSE(scene->IsWaitingForLeaderboard());
        EXPECT_TRUE(scene->IsShowingNoLeaderboardMessage());
        for (int row = 0; row < LevelInformationScene::kShownRows; ++row)
        {
            EXPECT_FALSE(scene->GetRow(row).IsVisible()) << row;
        }
        EXPECT_EQ(scene->GetTrackTile().GetPositionText().rfind("--. ", 0), 0u);
    }
    setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, site.c_str(), 1);
}

TEST_F(LevelInformationSceneTest, ASlowServiceGivesWayToTheMessageAfterTenSeconds)
{
    SelectWithoutAnswerYet(9);
    // 9.9 s of frames keep the spinner; the frame that reaches 10 s shows the message.
    Frame(Vector2(10.0f, 10.0f), false, 5.0f);
    Frame(Vector2(10.0f, 10.0f), false, 4.9f);
    EXPECT_TRUE(scene->IsWaitingForLeaderboard());
    EXPECT_FALSE(scene->IsShowingNoLeaderboardMessage());
    Frame(Vector2(10.0f, 10.0f), false, 0.1f);
    EXPECT_FALSE(scene->IsWaitingForLeaderboard());
    EXPECT_TRUE(scene->IsShowingNoLeaderboardMessage());
    ASSERT_TRUE(FinishPendingRequests());

    // A new selection waits again.
    SelectWithoutAnswerYet(10);
    EXPECT_TRUE(scene->IsWaitingForLeaderboard());
    EXPECT_FALSE(scene->IsShowingNoLeaderboardMessage());
    ASSERT_TRUE(FinishPendingRequests());
}

// Selecting a track twice while its requests are on their way (the level select's choice, then the scene's
// opening) sends each request once, and both selections are answered.
TEST_F(LevelInformationSceneTest, ASecondSelectionWhileTheAnswerIsOnItsWayAsksNothingMore)
{
    theServer->Reset();
    theServer->Queue(Routed(TimesReply(2, 52000), kTimesRoute));
    theServer->Queue(Routed(R"({"rank": 7})", kRankRoute));
    scene->SetSelectedTrackNumber(14, true);
    scene->SetSelectedTrackNumber(14, true);
    ASSERT_TRUE(FinishPendingRequests());
    EXPECT_EQ(RequestsMatching("rank=true").size(), 1u);
    EXPECT_EQ(theServer->Requests().size(), 2u);
    EXPECT_FALSE(scene->IsWaitingForLeaderboard());
    EXPECT_TRUE(scene->GetRow(1).IsVisible());
    EXPECT_FALSE(scene->GetRow(2).IsVisible());
    EXPECT_EQ(scene->GetTrackTile().GetPositionText().rfind("7. ", 0), 0u);
}

TEST_F(LevelInformationSceneTest, EscapeAndCancelReturnToTheLevelSelectAndSpaceDoesNothing)
{
    scene->OnOpen();
    Tap(*scene, MapleGrove::Application::kSpace);
    EXPECT_EQ(mgImplementation::mgiNextScene, nullptr);
    Tap(*scene, MapleGrove::Application::kEscape);
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kLevelSelectScene));
    // Escape's release is past, for the interface controller too.
    Step(*scene);
    mgImplementation::UpdateInputActions(0.016f);

    using MapleGroveExpress::Interface::Unstable::Point;
    using MapleGroveExpress::Interface::Unstable::UserEventType;
    const struct
    {
        UserEventType event;
        SceneId scene;
    } cases[] = {{UserEventType::Activate, kGameplayScene}, {UserEventType::Cancel, kLevelSelectScene}};
    for (auto const& c : cases)
    {
        mgImplementation::mgiNextScene = nullptr;
        ZingoDash::GetInterfaceController().PushEvent(c.event, Point(0, 0), "");
        Frame(Vector2(10.0f, 10.0f));
        EXPECT_EQ(SceneManager::FindSceneId(*mgImplementation::mgiNextScene), c.scene) << int(c.event);
    }
}
} // namespace
