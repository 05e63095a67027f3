// The whole game against a leaderboard of our own on loopback: from the title through the level select to the
// level information, whose rows fill from the service (the longest name cut short of the time), whose chosen
// row's ghost is downloaded for the race, and which reopened within the cache's life asks the service nothing;
// the same walk with the service unreachable or hostile; and a finish posting its time and ghost, or failing to,
// with the profile saved either way.

#include "game/leaderboard_address.hpp"
#include "game/track_manager.hpp"
#include "game_program.hpp"
#include "game_support/leaderboard_fixtures.hpp"
#include "game_support/scripted_server.hpp"
#include "window_picture.hpp"

#include <cstring>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::FilesUnder;
using GameTestSupport::PicturePath;
using GameTestSupport::Press;
using GameTestSupport::ScriptedReply;
using GameTestSupport::ScriptedServer;

constexpr char kMachine[] = "0123456789abcdef0123456789abcdef";
constexpr char kTimesRoute[] = "track=[^&]*&track_version=1$";
constexpr char kRankRoute[] = "rank=true";
const std::string kLongName(63, 'W');

// Row k of the level information spans y = 516 + 70 k to 566 + 70 k of the interface (the "Leaderboards"
// heading's height decides 516); x from 486 to 1434.
std::string ClickRow(int row)
{
    return "click 960 " + std::to_string(541 + 70 * row) + "\n";
}

// Title (its notice dismissed), Race, the level select's first track: the level information opens.
const std::string kToLevelInformation = "wait_log scene 0 open\nwait_frames 5\n" + Press("Space") +
                                        "wait_log scene 1 open\nwait_frames 5\n" + Press("Enter", 60) + Press("Enter") +
                                        "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") +
                                        "wait_log scene 5 open\n";
// From the race through the pause menu's "Level Select" back to the title, and out.
const std::string kQuitFromRace = "wait_log scene 6 open\nwait_frames 10\n" + Press("Escape") + Press("DownArrow") +
                                  Press("DownArrow") + Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" +
                                  Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape");

ScriptedReply Routed(std::string const& body, std::string const& route,
                     std::vector<std::pair<std::string, std::string>> headers = {})
{
    ScriptedReply reply;
    reply.body = body;
    reply.route = route;
    reply.headers = std::move(headers);
    return reply;
}

class LevelInformationProgramTest : public GameTestSupport::GameProgramTest
{
protected:
    static void SetUpTestSuite() { theServer = new ScriptedServer(); }
    static void TearDownTestSuite()
    {
        delete theServer;
        theServer = nullptr;
    }

    void SetUp() override
    {
        GameProgramTest::SetUp();
        theServer->Reset();
        std::strcpy(TrackManager::theMachineIdentifier, kMachine);
        GameTestSupport::WriteLightSettings(home.Path());
        WriteProfile("Tester", 0);
    }

    void UseServer()
    {
        environment.push_back({TrackManager::Leaderboard::kSiteEnvironmentVariable, theServer->Site()});
    }

    std::vector<GameTestSupport::ServedRequest> RequestsMatching(std::string const& part)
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

    void ExpectCleanRun()
    {
        const std::string log = Log();
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
        EXPECT_EQ(GameTestSupport::kProfileSize, TestSupport::ReadFile(UserFolder() + "saves/user.dat").size());
    }

    static ScriptedServer* theServer;
};

ScriptedServer* LevelInformationProgramTest::theServer = nullptr;

TEST_F(LevelInformationProgramTest, RowsFromTheServiceAChosenGhostAndNoSecondAskWithinTheCachesLife)
{
    UseServer();
    const std::string ghost = GameTestSupport::GhostFile(3, 3);
    // The level select's choice asks, and the opening asks again before the first answer is in: the requests on
    // their way answer both, so one of each is sent.
    // The first name is as long as the service keeps.
    theServer->Queue(Routed(R"({"error": false, "times": [{"name": ")" + kLongName + R"(", "ghost": "", "time": 41000},)"
                            R"({"name": "Bo", "ghost": "Bo_ghost-1", "time": 42000},)"
                            R"({"name": "Cy", "ghost": "", "time": 43000}]})",
                            kTimesRoute));
    theServer->Queue(Routed(R"({"rank": 12})", kRankRoute));
    theServer->Queue(
        Routed(GameTestSupport::Deflate(ghost), "ghost=Bo_ghost-1", {{"Content-Description", "File Transfer"}}));

    // The rows come, the second row's ghost is chosen and downloaded, the race starts; then once more to the
    // level information, answered from the cache.
    const std::string rows = PicturePath("level_information_rows.png");
    ASSERT_EQ(0,
              RunGame(kToLevelInformation + "wait_log Score Request Got: 3 scores.\nwait_frames 80\nscreenshot " + rows +
                      "\n" + ClickRow(1) +
                      "wait_log Downloaded and saved ghost file\nwait_frames 5\n" + "click 960 1000\n" +
                      "wait_log scene 6 open\nwait_frames 10\n" + Press("Escape") + Press("DownArrow") +
                      Press("DownArrow") + Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") +
                      "wait_log scene 5 open\nwait_frames 30\n" + "click 960 1000\n" + kQuitFromRace));
    ExpectCleanRun();
    EXPECT_EQ(ghost, TestSupport::ReadFile(UserFolder() + "saves/ghosts/online/Bo_ghost-1.rec"));
    // The first race raced against the downloaded ghost; the second, opened anew, against none.
    EXPECT_NE(std::string::npos,
              Log().find("Loaded Ghost: \"" + UserFolder() + "saves/ghosts/online/Bo_ghost-1.rec\""));
    EXPECT_EQ(RequestsMatching("&track_version=1").size(), 3u) << "one times, one rank and the ghost; no more";
    EXPECT_EQ(RequestsMatching("ghost=Bo_ghost-1&").size(), 1u);
    EXPECT_EQ(RequestsMatching("machine=" + std::string(kMachine)).size(), 3u);

    // The long name ends short of the first row's timer icon (its left edge at x 1180): between them the row's
    // own colour, top to bottom of its text.
    const GameTestSupport::WindowPicture picture(rows);
    ASSERT_TRUE(picture.IsLoaded());
    const GameTestSupport::Rgb row{0xB5, 0xD0, 0xFF};
    for (int y = picture.ToWindow(526); y < picture.ToWindow(556); ++y)
    {
        for (int x = picture.ToWindow(1162); x < picture.ToWindow(1178); ++x)
        {
            ASSERT_LE(GameTestSupport::Difference(picture.At(x, y), row), 16)
                << GameTestSupport::ToString(picture.At(x, y)) << " at " << x << ", " << y;
        }
    }
}

TEST_F(LevelInformationProgramTest, WithTheServiceUnreachableTheGameGoesOn)
{
    environment.push_back({TrackManager::Leaderboard::kSiteEnvironmentVariable, "http://127.0.0.1:9/"});
    ASSERT_EQ(0, RunGame(kToLevelInformation + "wait_log Score Request Error\nclick 960 1000\n" + kQuitFromRace));
    ExpectCleanRun();
}

TEST_F(LevelInformationProgramTest, AHostileServiceEndsNothingAndWritesNothingOutsideTheOnlineGhosts)
{
    UseServer();
    // One times request is answered with four rows (the first with a ghost name leading out of the folder),
    // the other with a top-level array; the places with a negative time and with a body too large to read.
    theServer->Queue(Routed(R"({"times": [{"name": "a", "ghost": "../../../escaped", "time": 5},)"
                            R"({"name": "b", "ghost": "huge_ghost", "time": 6},)"
                            R"({"name": "c", "ghost": "headless_ghost", "time": 7},)"
                            R"({"name": "d", "ghost": "counted_ghost", "time": 8}]})",
                            kTimesRoute));
    theServer->Queue(Routed(R"([{"name": "a", "time": 5}])", kTimesRoute));
    theServer->Queue(Routed(R"({"rank": 1, "time": -1, "name": "x"})", kRankRoute));
    ScriptedReply huge = Routed("", kRankRoute);
    huge.mode = "huge";
    huge.size = 4 << 20;
    theServer->Queue(huge);
    const std::vector<std::pair<std::string, std::string>> transfer = {{"Content-Description", "File Transfer"}};
    // Inflating without end, a ghost without the file-transfer header, a count of 0xFFFFFFFF.
    theServer->Queue(Routed(GameTestSupport::Deflate(std::string(64 << 20, '\0')), "ghost=huge_ghost", transfer));
    theServer->Queue(Routed(GameTestSupport::Deflate(GameTestSupport::GhostFile(1, 1)), "ghost=headless_ghost"));
    theServer->Queue(
        Routed(GameTestSupport::Deflate(GameTestSupport::GhostFile(0xFFFFFFFFu, 2)), "ghost=counted_ghost", transfer));

    ASSERT_EQ(0, RunGame(kToLevelInformation + "wait_log Score Request Got: 4 scores.\nwait_frames 80\n" + ClickRow(0) +
                         "wait_frames 5\n" + ClickRow(1) + "wait_log Failed to decompress\n" + ClickRow(2) +
                         "wait_log no header\n" + ClickRow(3) + "wait_log Refusing the downloaded\n" +
                         "wait_frames 5\nclick 960 1000\n" + kQuitFromRace));
    ExpectCleanRun();
    EXPECT_EQ(RequestsMatching("ghost=").size(), 3u) << "no request for the name leading out";
    const std::set<std::string> expected = {"debug_log.txt", "saves/user.dat", "saves/user_settings.cfg",
                                            "zingo_dash.lock"};
    EXPECT_EQ(FilesUnder(UserFolder()), expected);
    EXPECT_EQ(FilesUnder(home.Path()).size(), expected.size());
}
// Races track 1 from the level information to the finish and, once the log says how the post went, leaves
// through the result menu.
std::string FinishTrackOne(std::string const& postLine)
{
    return kToLevelInformation + "wait_frames 20\n" + Press("Enter") +
           "wait_log scene 6 open\nkey_down UpArrow\nwait_log Finished track 1 in\nkey_up UpArrow\nwait_log " +
           postLine + "\nwait_frames 10\n" + Press("Escape") + "wait_log scene 4 open\nwait_frames 10\n" +
           Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape");
}

TEST_F(LevelInformationProgramTest, AFinishPostsItsTimeWithTheGhostAndSavesTheProfile)
{
    UseServer();
    theServer->Queue(Routed(R"({"error": false})", "post_result"));
    ASSERT_EQ(0, RunGame(FinishTrackOne("Leaderboard score posted")));
    ExpectCleanRun();
    const std::vector<unsigned int> times = GameTestSupport::NumbersAfter(Log(), "Finished track 1 in ");
    ASSERT_EQ(1u, times.size());
    const auto posts = RequestsMatching("post_result.php");
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("PUT", posts[0].method);
    EXPECT_EQ("/api/1/leaderboard/post_result.php?gamename=zingo_dash&track=" + TrackManager::Leaderboard::TrackKey(1) +
                  "&track_version=1&machine=" + kMachine + "&username=Tester&time=" + std::to_string(times[0]),
              posts[0].target);
    const std::string ghost = TestSupport::ReadFile(UserFolder() + "saves/ghosts/easy_does_it.rec");
    ASSERT_FALSE(ghost.empty());
    EXPECT_EQ(ghost, GameTestSupport::Inflate(posts[0].body, 1 << 20));
    EXPECT_NE(std::string::npos, Log().find("Leaderboard score posted: Tester with time " + std::to_string(times[0])));

    LoadProfile();
    EXPECT_EQ(times[0], TrackManager::GetTrackBestTime(1));
    EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
}

TEST_F(LevelInformationProgramTest, AFinishWithTheServiceDownLogsTheFailedPostAndSavesTheProfile)
{
    environment.push_back({TrackManager::Leaderboard::kSiteEnvironmentVariable, "http://127.0.0.1:9/"});
    ASSERT_EQ(0, RunGame(FinishTrackOne("Score Post Error")));
    ExpectCleanRun();
    EXPECT_NE(std::string::npos, Log().find("Score Post Error: Likely a problem with API.\n"));
    const std::vector<unsigned int> times = GameTestSupport::NumbersAfter(Log(), "Finished track 1 in ");
    ASSERT_EQ(1u, times.size());
    LoadProfile();
    EXPECT_EQ(times[0], TrackManager::GetTrackBestTime(1));
    EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
}
} // namespace
