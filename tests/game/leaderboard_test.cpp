// The leaderboard client against a server of our own on loopback: what each request sends, how replies fill the
// cache and reach the callbacks, and that nothing a hostile server sends ends the game, writes outside the
// online-ghost folder or grows memory without bound.

#include "game/leaderboard_address.hpp"
#include "game/leaderboard_replies.hpp"
#include "game/track_manager.hpp"
#include "game_support/leaderboard_fixtures.hpp"
#include "game_support/scripted_server.hpp"
#include "maple_grove/development/mg_config_object.hpp"
#include "progress_fixture.hpp"
#include "zingo_dash.hpp"

#include <zlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace
{
using GameTestSupport::Deflate;
using GameTestSupport::FilesUnder;
using GameTestSupport::FinishPendingRequests;
using GameTestSupport::GhostFile;
using GameTestSupport::Inflate;
using GameTestSupport::ScriptedReply;
using GameTestSupport::ScriptedServer;
using GameTestSupport::TimesReply;
using GameTestSupport::UpdateNetworkUntil;
using TrackManager::TrackTime;

// Drives the game's leaderboard client against one ScriptedServer that the whole suite shares.
// Each SetUp points the client at that server through the site environment variable, clears the
// server's queue and request log, and reloads the track table that holds the per-track cache. A
// test queues replies, then calls a TrackManager request and drains it with FinishPendingRequests;
// the Fetch helpers keep the callback's value in an optional, so an unset result means the
// callback never fired. Tests then check the server's request log, the cache behind Cache(), files
// on disk and captured output. TearDown requires that nothing is still pending, so no reply
// reaches a later test.
constexpr char kMachine[] = "0123456789abcdef0123456789abcdef";

// Builds a 200 reply with the given body, adding the "Content-Description: File Transfer" header
// unless told not to; the ghost test shows that a ghost reply without this header is neither saved
// nor passed to the callback.
ScriptedReply GhostReply(std::string const& body, bool withHeader = true)
{
    ScriptedReply reply;
    reply.body = body;
    if (withHeader)
    {
        reply.headers = {{"Content-Description", "File Transfer"}};
    }
    return reply;
}

// ProgressTest supplies the mWork and mHome folders used below; this fixture adds the shared
// server and helpers that turn asynchronous callbacks into return values.
class LeaderboardTest : public ProgressTest
{
protected:
    // One server object serves every test in the suite, so SetUp must call Reset to keep one
    // test's queued replies and request log out of the next.
    static void SetUpTestSuite() { theServer = new ScriptedServer(); }
    static void TearDownTestSuite()
    {
        delete theServer;
        theServer = nullptr;
    }

    void SetUp() override
    {
        ProgressTest::SetUp();
        // The last argument 1 overwrites any value a test left behind, for example the dead
        // address set by UnreachableServiceNeverCallsBack; the environment takes precedence over
        // the runtime configuration.
        setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, theServer->Site().c_str(), 1);
        // Reset every test because HostileServerIsLoggedAndDropped shortens the transfer limit to
        // 3000 ms for its stalled case.
        TrackManager::SetLeaderboardTimeLimits(GameTestSupport::kRequestConnectMilliseconds,
                                               GameTestSupport::kRequestTransferMilliseconds);
        theServer->Reset();
        // Reloads the track table whose entries carry mBestTimes, so cached rows, ranks and update
        // times from an earlier test cannot answer this one.
        TrackManager::LoadTrackInformation();
        // 32 hex characters plus the terminating NUL; the same string appears verbatim as machine=
        // in every query checked below.
        std::strcpy(TrackManager::theMachineIdentifier, kMachine);
        // The space, '&', '=', '/' and the two-byte "ü" test query escaping: the post query
        // carries them as Comet%20%26x%3D1%2F%C3%BC.
        TrackManager::SetUsername("Comet &x=1/\xc3\xbc");
    }

    void TearDown() override
    {
        // No reply may reach a later test.
        EXPECT_TRUE(FinishPendingRequests());
        unsetenv(TrackManager::Leaderboard::kSiteEnvironmentVariable);
        ProgressTest::TearDown();
    }

    static ScriptedServer& Server() { return *theServer; }

    // Track numbers are 1-based, so track 4 is theTrackInformation[3]; the reference lets tests
    // seed mRank, mLastUpdate or rows directly.
    TrackManager::TrackBestTimes& Cache(int track) { return TrackManager::theTrackInformation[track - 1].mBestTimes; }

    // Waits until the server has served this many requests and the game has handled every reply.
    static void AwaitRequests(size_t count)
    {
        // Waits first for the server to log the requests, then drains the game's side, because a
        // request can reach the server before its reply has been handled.
        EXPECT_TRUE(UpdateNetworkUntil([count] { return Server().Requests().size() >= count; }));
        EXPECT_TRUE(FinishPendingRequests());
    }

    // The times request's rows, or nothing when it did not call back.
    std::optional<std::vector<TrackTime>> FetchTimes(int track)
    {
        // The result lives in a shared_ptr captured by value, so the callback has somewhere to
        // write even if the client holds it after this call returns; a cache hit fills it before
        // RequestTrackTimes returns.
        auto result = std::make_shared<std::optional<std::vector<TrackTime>>>();
        TrackManager::RequestTrackTimes(track, [result](std::vector<TrackTime> const& rows) { *result = rows; });
        EXPECT_TRUE(FinishPendingRequests());
        return *result;
    }

    // An unset result means no rank was given: a rank of 0, a refused or malformed reply, an
    // unreachable site, or a cached -1.
    std::optional<unsigned int> FetchRank(int track)
    {
        auto result = std::make_shared<std::optional<unsigned int>>();
        TrackManager::RequestTrackRank(track, [result](unsigned int rank) { *result = rank; });
        EXPECT_TRUE(FinishPendingRequests());
        return *result;
    }

    // On success the callback receives the ghost's name, and the ghost has been saved as that name
    // plus ".rec" in the online-ghost folder.
    std::optional<std::string> FetchGhost(std::string const& name)
    {
        auto result = std::make_shared<std::optional<std::string>>();
        TrackManager::RequestOnlineGhost(name, [result](std::string const& ghost) { *result = ghost; });
        EXPECT_TRUE(FinishPendingRequests());
        return *result;
    }

    static ScriptedServer* theServer;
};

// Stays null outside the suite; SetUpTestSuite creates it and TearDownTestSuite deletes it.
ScriptedServer* LeaderboardTest::theServer = nullptr;

TEST_F(LeaderboardTest, FourRequestsSendTheirExactQueries)
{
    const std::string ghostPath = mWork.File("mine.rec");
    const std::string ghost = GhostFile(3, 3);
    TestSupport::WriteFile(ghostPath, ghost);
    // The prefix every get_results request begins with after the '?'.
    const std::string query = "gamename=zingo_dash&machine=" + std::string(kMachine);

    // One at a time, so that the server sees them in this order.
    Server().Queue(R"({"error": false})");
    TrackManager::CompleteTrack(12, 61234, ghostPath);
    ASSERT_TRUE(FinishPendingRequests());
    Server().Queue(R"({"error": false})");
    TrackManager::CompleteTrack(12, 60000, "");
    ASSERT_TRUE(FinishPendingRequests());
    Server().Queue(TimesReply(1));
    FetchTimes(12);
    Server().Queue(R"({"rank": 3})");
    FetchRank(12);
    Server().Queue(GhostReply(Deflate(ghost)));
    FetchGhost("Ghost_07-b");
    // Five requests in all: two posts, times, rank and ghost.
    AwaitRequests(5);

    const auto requests = Server().Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method, "PUT");
    // Track 12 is named 0.0.0_track_12 with track_version=1, and the time goes out in milliseconds
    // as given to CompleteTrack.
    EXPECT_EQ(requests[0].target, "/api/1/leaderboard/post_result.php?gamename=zingo_dash&track=0.0.0_track_12"
                                  "&track_version=1&machine=0123456789abcdef0123456789abcdef"
                                  "&username=Comet%20%26x%3D1%2F%C3%BC&time=61234");
    EXPECT_EQ(Inflate(requests[0].body, 4096), ghost);
    // Without a ghost the post is a plain GET.
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_TRUE(requests[1].body.empty());
    EXPECT_NE(requests[1].target.find("&time=60000"), std::string::npos);
    EXPECT_EQ(requests[2].target,
              "/api/1/leaderboard/get_results.php?" + query + "&track=0.0.0_track_12&track_version=1");
    EXPECT_EQ(requests[3].target,
              "/api/1/leaderboard/get_results.php?" + query + "&track=0.0.0_track_12&track_version=1&rank=true");
    // The ghost request names the ghost instead of a track, yet still carries track_version.
    EXPECT_EQ(requests[4].target, "/api/1/leaderboard/get_results.php?" + query + "&ghost=Ghost_07-b&track_version=1");
    for (std::size_t at = 2; at < requests.size(); ++at)
    {
        EXPECT_EQ(requests[at].method, "GET");
    }
}

TEST_F(LeaderboardTest, ScorePostCountsOnlyAsStatus200WithAnObject)
{
    struct Case
    {
        int status;
        std::string body;
        std::string logged;
    };
    // Only status 200 with an object whose "error" is the boolean false counts as posted; "error":
    // true logs the server's message in quotes, and every other status, a top-level array, an
    // empty body or a non-boolean "error" logs the generic API message.
    const Case cases[] = {
        {200, R"({"error": false, "id": 4})",
         "Leaderboard score posted: Comet &x=1/\xc3\xbc with time 5000 on 0.0.0_track_1"},
        {200, R"({"error": true, "message": "too fast"})", "Score Post Error: \"too fast\""},
        {500, R"({"error": false})", "Score Post Error: Likely a problem with API."},
        {200, R"([{"error": false}])", "Score Post Error: Likely a problem with API."},
        {200, "", "Score Post Error: Likely a problem with API."},
        {200, R"({"error": "no"})", "Score Post Error: Likely a problem with API."},
    };
    for (Case const& c : cases)
    {
        // Each case reloads the table so that every CompleteTrack(1, 5000) starts from the same
        // state.
        TrackManager::LoadTrackInformation();
        Server().Queue(c.body, c.status);
        // The client logs to standard output, so each case captures it and searches for its
        // expected line.
        testing::internal::CaptureStdout();
        TrackManager::CompleteTrack(1, 5000, "");
        EXPECT_TRUE(FinishPendingRequests());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.body << "\n" << log;
    }
}

TEST_F(LeaderboardTest, TimesAreCachedFor300SecondsAndANewBestAgesThem)
{
    Server().Queue(TimesReply(2));
    // TimesReply(n) numbers its rows from 1: the row at index k has name p(k+1), ghost g(k+1) and
    // time 1000+k, so index 1 holds p2, g2 and 1001, and index 9 holds 1009.
    const auto first = FetchTimes(4);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 2u);
    EXPECT_STREQ((*first)[1].mName, "p2");
    EXPECT_STREQ((*first)[1].mGhost, "g2");
    EXPECT_EQ((*first)[1].mTime, 1001u);
    EXPECT_EQ((*first)[1].mPosition, 2u);

    // The second answer comes from the cache before the call returns.
    bool answered = false;
    TrackManager::RequestTrackTimes(4,
                                    [&answered](std::vector<TrackTime> const& rows) { answered = rows.size() == 2; });
    EXPECT_TRUE(answered);
    // The cache answered, so the server still has only the first request.
    EXPECT_EQ(Server().Requests().size(), 1u);

    // Index 3 is track 4; it is marked unlocked before the completion so that 90000 is handled as
    // a new best.
    TrackManager::theTrackInformation[3].mProgress.mStatus = TrackManager::kUnlocked;
    Server().Queue(R"({"error": false})");
    TrackManager::CompleteTrack(4, 90000, "");
    ASSERT_TRUE(FinishPendingRequests());
    // A new best resets the cached rank to 0, meaning unknown, and ages the cached rows.
    EXPECT_EQ(Cache(4).mRank, 0);
    Server().Queue(TimesReply(1));
    const auto afterBest = FetchTimes(4);
    // Three requests: the first times, the post and a fresh times request, since the aged cache no
    // longer answers.
    EXPECT_EQ(Server().Requests().size(), 3u);
    ASSERT_TRUE(afterBest.has_value());
    EXPECT_EQ(afterBest->size(), 1u);
}

TEST_F(LeaderboardTest, CacheTimeInTheFutureIsStale)
{
    // mLastUpdate is in microseconds: 60,000,000 puts it 60 seconds in the future, and such a time
    // counts as stale instead of fresh.
    Cache(2).mLastUpdate = TrackManager::WallClockMicroseconds() + 60000000;
    Cache(2).mRank = 6;
    Server().Queue(TimesReply(1));
    ASSERT_TRUE(FetchTimes(2).has_value());
    EXPECT_EQ(Server().Requests().size(), 1u);
    // A stale times request asks for the rank again.
    EXPECT_EQ(Cache(2).mRank, 0);
}

TEST_F(LeaderboardTest, ShorterReplyClearsTheRowsBeyondIt)
{
    Server().Queue(TimesReply(5));
    ASSERT_EQ(FetchTimes(3)->size(), 5u);
    // 400,000,000 µs moves the update 400 seconds back, past the 300-second lifetime, so the next
    // FetchTimes goes to the server.
    Cache(3).mLastUpdate -= 400000000;
    Server().Queue(TimesReply(3));
    ASSERT_EQ(FetchTimes(3)->size(), 3u);
    // Every row from index 3 up to kLeaderboardRows must be blank, or the cache would go on
    // answering with five rows.
    for (int row = 3; row < TrackManager::kLeaderboardRows; ++row)
    {
        EXPECT_EQ(Cache(3).mTimes[row].mPosition, 0u) << row;
        EXPECT_STREQ(Cache(3).mTimes[row].mName, "") << row;
    }
    // And the cache answers with those three.
    EXPECT_EQ(FetchTimes(3)->size(), 3u);
    EXPECT_EQ(Server().Requests().size(), 2u);
}

TEST_F(LeaderboardTest, TwelveRowsGiveTenAndLongTextIsCut)
{
    std::string reply = TimesReply(12);
    const std::string longName(80, 'n');
    // The first row's name becomes 80 'n's; the stored name keeps its first 63 bytes.
    reply.replace(reply.find("\"p1\""), 4, "\"" + longName + "\"");
    // A euro sign, three bytes, from the 62nd byte on: the name ends before it rather than with a part of it.
    const std::string euroAcrossTheEnd = std::string(61, 'e') + "\xe2\x82\xac!";
    reply.replace(reply.find("\"p2\""), 4, "\"" + euroAcrossTheEnd + "\"");
    Server().Queue(reply);
    const auto rows = FetchTimes(7);
    ASSERT_TRUE(rows.has_value());
    // Twelve rows in the reply, but at most ten are kept, numbered 1 to 10.
    ASSERT_EQ(rows->size(), 10u);
    EXPECT_EQ(std::string((*rows)[0].mName), longName.substr(0, 63));
    EXPECT_EQ(std::string((*rows)[1].mName), std::string(61, 'e'));
    // The callback receives the same cut name that the cache stores.
    EXPECT_STREQ(Cache(7).mTimes[1].mName, (*rows)[1].mName);
    EXPECT_EQ((*rows)[9].mPosition, 10u);
    EXPECT_EQ(Cache(7).mTimes[9].mTime, 1009u);
}

TEST_F(LeaderboardTest, RankIsCachedAndNoPlaceStopsAsking)
{
    Server().Queue(R"({"rank": 7, "time": 4321, "name": "Speedy"})");
    // Rank 7 is cached in mRank, so the second FetchRank is answered without a request; the extra
    // "time" and "name" fields are accepted.
    EXPECT_EQ(FetchRank(5), 7u);
    EXPECT_EQ(Cache(5).mRank, 7);
    EXPECT_EQ(FetchRank(5), 7u);
    EXPECT_EQ(Server().Requests().size(), 1u);

    Server().Queue(R"({"rank": 0})");
    // Rank 0 means no place: no callback, and mRank becomes -1, which stops any further rank
    // request for track 6.
    EXPECT_EQ(FetchRank(6), std::nullopt);
    EXPECT_EQ(Cache(6).mRank, -1);
    EXPECT_EQ(FetchRank(6), std::nullopt);
    EXPECT_EQ(Server().Requests().size(), 2u);
}

TEST_F(LeaderboardTest, UnreachableServiceNeverCallsBack)
{
    // A port that was free a moment ago: nothing answers there.
    std::string site;
    {
        // The server is destroyed at the end of this block, so its port is closed by the time the
        // client tries it.
        ScriptedServer gone;
        site = gone.Site();
    }
    setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, site.c_str(), 1);
    EXPECT_EQ(FetchTimes(8), std::nullopt);
    EXPECT_EQ(FetchRank(8), std::nullopt);
    // A failed rank request also marks the track with -1, so it is not asked again.
    EXPECT_EQ(Cache(8).mRank, -1);
    EXPECT_EQ(FetchGhost("someone"), std::nullopt);
}

TEST_F(LeaderboardTest, SiteAddressComesFromEnvironmentThenConfigurationElseOffline)
{
    unsetenv(TrackManager::Leaderboard::kSiteEnvironmentVariable);
    // With neither environment nor configuration there is no base address; every request then
    // fails without a callback and without reaching the server.
    EXPECT_EQ(TrackManager::Leaderboard::BaseAddress(), "");
    EXPECT_EQ(FetchTimes(9), std::nullopt);
    EXPECT_EQ(FetchRank(9), std::nullopt);
    EXPECT_EQ(Cache(9).mRank, -1);
    EXPECT_EQ(FetchGhost("someone"), std::nullopt);
    TrackManager::CompleteTrack(1, 5000, "");
    // Offline, a completed track leaves no request pending.
    EXPECT_FALSE(GameTestSupport::AreRequestsPending());

    // The runtime configuration names the site without a final slash, which is added.
    std::string site = Server().Site();
    // Site() ends in '/'; dropping it checks that the client adds the slash before
    // "api/1/leaderboard/".
    site.pop_back();
    const std::string configuration = mWork.File("runtime_configuration.json");
    TestSupport::WriteFile(configuration, R"({"leaderboard_url": ")" + site + "\"}");
    MapleGrove::Development::ConfigObject::AddConfigurationFile(configuration);
    EXPECT_EQ(TrackManager::Leaderboard::BaseAddress(), site + "/api/1/leaderboard/");
    // Undoes the -1 that the offline rank request stored, so track 9 is asked again.
    Cache(9).mRank = 0;
    Server().Queue(R"({"rank": 2})");
    EXPECT_EQ(FetchRank(9), 2u);

    // The environment wins; an address of another scheme is no address.
    setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, "file:///etc/", 1);
    EXPECT_EQ(TrackManager::Leaderboard::BaseAddress(), "");
    // The path after the host is kept and the API path is appended to it.
    setenv(TrackManager::Leaderboard::kSiteEnvironmentVariable, "https://example.invalid/x/", 1);
    EXPECT_EQ(TrackManager::Leaderboard::BaseAddress(), "https://example.invalid/x/api/1/leaderboard/");

    // Empties the configuration file and its cached value so that later tests are not sent to this
    // server through the configuration.
    TestSupport::WriteFile(configuration, "{}");
    mgImplementation::mgiConfigValues().erase("leaderboard_url");
    // Only the rank request reached the server; the offline requests and the address checks sent
    // nothing.
    EXPECT_EQ(Server().Requests().size(), 1u);
}

TEST_F(LeaderboardTest, GhostIsSavedOnlyWithItsHeaderAndThenServedFromDisk)
{
    const std::string ghost = GhostFile(2, 2);
    // A downloaded ghost is stored as its name plus ".rec" in the online-ghost folder.
    const std::string path = ZingoDash::GetOnlineGhostDirectory() + "rival.rec";

    Server().Queue(GhostReply(Deflate(ghost), false));
    EXPECT_EQ(FetchGhost("rival"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path));

    Server().Queue(GhostReply(Deflate(ghost)));
    // With the header the ghost is inflated, saved and its name is passed to the callback.
    EXPECT_EQ(FetchGhost("rival"), "rival");
    EXPECT_EQ(TestSupport::ReadFile(path), ghost);

    bool answered = false;
    // The file now on disk answers before the call returns, without a third request.
    TrackManager::RequestOnlineGhost("rival", [&answered](std::string const& name) { answered = name == "rival"; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(Server().Requests().size(), 2u);
    EXPECT_EQ(FilesUnder(ZingoDash::GetOnlineGhostDirectory()), std::set<std::string>{"rival.rec"});
}

// A named pipe where a downloaded ghost belongs is no ghost on disk: it is downloaded, and the download is not
// saved over the pipe; a pipe as the player's own ghost is posted without it. Nothing waits on either.
TEST_F(LeaderboardTest, GhostsThatAreNoPlainFilesAreNeitherServedNorReplacedNorPosted)
{
    const std::string ghost = GhostFile(2, 2);
    const std::string path = ZingoDash::GetOnlineGhostDirectory() + "rival.rec";
    // The pipe is created where the ghost would be saved; the client must not block on opening it.
    ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    Server().Queue(GhostReply(Deflate(ghost)));
    testing::internal::CaptureStdout();
    EXPECT_EQ(FetchGhost("rival"), std::nullopt);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Failed to save the downloaded ghost file: \"" + path + "\"."), std::string::npos) << log;
    // symlink_status checks the path itself, proving the pipe was left in place rather than
    // replaced.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(FilesUnder(ZingoDash::GetOnlineGhostDirectory()), std::set<std::string>{"rival.rec"});

    const std::string mine = mWork.File("mine.rec");
    ASSERT_EQ(0, mkfifo(mine.c_str(), 0600));
    Server().Queue(R"({"error": false})");
    // The player's own ghost path is a pipe, so the post must go out as a plain GET without a
    // body.
    TrackManager::CompleteTrack(12, 61234, mine);
    ASSERT_TRUE(FinishPendingRequests());
    // Two requests: the ghost download above and this post.
    AwaitRequests(2);
    const auto requests = Server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET") << "posted without a ghost";
}

TEST_F(LeaderboardTest, EmptyGhostNameIsReported)
{
    // Records reported errors instead of letting them end the test.
    TestSupport::ErrorRecorder errors;
    bool called = false;
    TrackManager::RequestOnlineGhost("", [&called](std::string const&) { called = true; });
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "There is no onlineGhost to be requested.");
    EXPECT_FALSE(called);
    // An empty name is reported before anything is sent.
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(LeaderboardTest, TrackNumberOutsideTheTableIsReported)
{
    TestSupport::ErrorRecorder errors;
    // Seeds track 1's cached rank, so the fallback to track 1 answers at once from the cache with
    // 4.
    Cache(1).mRank = 4;
    unsigned int rank = 0;
    TrackManager::RequestTrackRank(63, [&rank](unsigned int place) { rank = place; });
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Invalid trackNumber found... This would create an invalid trackIndex.");
    // As everywhere in the track manager, a report that returns falls back to track 1.
    EXPECT_EQ(rank, 4u);
}

// Asking again for what is already on its way sends nothing more: the one reply answers every caller, with rows
// or with the failure. Different tracks are different requests.
TEST_F(LeaderboardTest, RequestsOnTheirWayAnswerEveryoneWhoAsksMeanwhile)
{
    enum Kind
    {
        kTimes,
        kRank,
    };
    struct Case
    {
        const char* what;
        Kind kind;
        std::vector<int> tracks;
        std::vector<std::string> replies;
        size_t sent;
        // Per call: the rows or the place it was given, or -1 for a failure, or 0 for no call at all.
        std::vector<int> answers;
    };
    // "Rank refused twice" shows that a negative rank calls neither caller back, while a times
    // error reaches each waiting failure callback.
    const Case cases[] = {
        {"times twice", kTimes, {3, 3}, {TimesReply(2)}, 1, {2, 2}},
        {"times three times", kTimes, {3, 3, 3}, {TimesReply(4)}, 1, {4, 4, 4}},
        {"times of two tracks", kTimes, {3, 4}, {TimesReply(2), TimesReply(2)}, 2, {2, 2}},
        {"times failing twice", kTimes, {3, 3}, {R"({"error": true, "message": "no"})"}, 1, {-1, -1}},
        {"rank twice", kRank, {3, 3}, {R"({"rank": 9})"}, 1, {9, 9}},
        {"rank of two tracks", kRank, {3, 4}, {R"({"rank": 9})", R"({"rank": 9})"}, 2, {9, 9}},
        {"rank refused twice", kRank, {3, 3}, {R"({"rank": -5})"}, 1, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Server().Reset();
        for (std::string const& reply : c.replies)
        {
            Server().Queue(reply);
        }
        for (int track : {3, 4})
        {
            // Clearing both tracks' caches makes every case start with a real request instead of a
            // cache hit.
            Cache(track) = TrackManager::TrackBestTimes{};
        }
        auto answers = std::make_shared<std::vector<int>>(c.tracks.size(), 0);
        for (size_t call = 0; call < c.tracks.size(); ++call)
        {
            if (c.kind == kTimes)
            {
                // The third argument is the failure callback; it receives the same single failure
                // as every other caller of that track.
                TrackManager::RequestTrackTimes(
                    c.tracks[call],
                    [answers, call](std::vector<TrackTime> const& rows)
                    { (*answers)[call] = static_cast<int>(rows.size()); },
                    [answers, call] { (*answers)[call] = -1; });
            }
            else
            {
                // The rank request takes no failure callback, so a refusal leaves the answer at 0.
                TrackManager::RequestTrackRank(c.tracks[call], [answers, call](unsigned int place)
                                               { (*answers)[call] = static_cast<int>(place); });
            }
        }
        ASSERT_TRUE(FinishPendingRequests());
        EXPECT_EQ(Server().Requests().size(), c.sent);
        EXPECT_EQ(*answers, c.answers);
    }
}

// Offline, the times request fails at once: a caller with a failure callback hears it before the call returns.
TEST_F(LeaderboardTest, OfflineTheTimesFailAtOnce)
{
    unsetenv(TrackManager::Leaderboard::kSiteEnvironmentVariable);
    bool failed = false;
    bool answered = false;
    TrackManager::RequestTrackTimes(
        5, [&answered](std::vector<TrackTime> const&) { answered = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(answered);
    // Nothing stays on its way: the next ask tries again and fails again.
    failed = false;
    TrackManager::RequestTrackTimes(
        5, [](std::vector<TrackTime> const&) {}, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(LeaderboardTest, EmptyCallbackThrowsWhenDue)
{
    Server().Queue(TimesReply(1));
    // Fills track 10's cache, so the next request is answered at once.
    FetchTimes(10);
    // The cache answers during the call, so invoking the empty std::function throws
    // std::bad_function_call from inside RequestTrackTimes.
    EXPECT_THROW(TrackManager::RequestTrackTimes(10, nullptr), std::bad_function_call);
}

TEST_F(LeaderboardTest, HostileServerIsLoggedAndDropped)
{
    enum RequestKind
    {
        kTimes,
        kRank,
        kGhost,
    };
    struct Case
    {
        char const* what;
        RequestKind request;
        ScriptedReply reply;
        char const* ghostName = "victim";
    };
    // A plain 200 reply whose body is sent in mode "reply"; the mode helper below sends no body of
    // its own and selects the server's "huge", "endless" or "stall" behaviour, with a size for
    // "huge".
    auto json = [](std::string body) { return ScriptedReply{200, std::move(body), {}, "reply", 0, ""}; };
    auto mode = [](char const* name, size_t size = 0) { return ScriptedReply{200, "", {}, name, size, ""}; };
    // 2000 nested arrays inside "times"; the client must reject this without deep recursion.
    std::string deep = R"({"times": )" + std::string(2000, '[') + std::string(2000, ']') + "}";
    // An object and nine nested arrays, one level past the nesting the client accepts.
    std::string justTooDeep = R"({"times": [[[[[[[[["x"]]]]]]]]]})";

    // Times values must be non-negative integers below 2^32 (4294967296 is refused), ranks must be
    // positive and below 2^31 (2147483648 is refused), and ghost names must be at most 31
    // characters. Ghost bodies are a 4-byte frame count followed by whole 18-byte frames: 4 + 18 +
    // 10 bytes leaves 10 bytes of a second frame, and offset 30 lies 8 bytes into the second
    // frame.
    const Case cases[] = {
        {"top-level array", kTimes, json(R"([{"name": "a", "time": 5}])")},
        {"not JSON", kTimes, json("<html>busy</html>")},
        {"times not a list", kTimes, json(R"({"times": "many"})")},
        {"row not an object", kTimes, json(R"({"times": [5]})")},
        {"time as text", kTimes, json(R"({"times": [{"name": "a", "time": "5"}]})")},
        {"time as float", kTimes, json(R"({"times": [{"name": "a", "time": 5.5}]})")},
        {"name as number", kTimes, json(R"({"times": [{"name": 7, "time": 5}]})")},
        {"negative time", kTimes, json(R"({"times": [{"name": "a", "time": -1}]})")},
        {"time past 32 bits", kTimes, json(R"({"times": [{"name": "a", "time": 4294967296}]})")},
        {"error of the wrong type", kTimes, json(R"({"error": "yes", "times": []})")},
        {"deep nesting", kTimes, json(deep)},
        {"nesting past the bound", kTimes, json(justTooDeep)},
        {"body past the reply limit", kTimes, mode("huge", 100000)},
        {"body past the transfer limit", kTimes, mode("huge", 3000000)},
        {"endless body", kTimes, mode("endless")},
        {"stalled reply", kTimes, mode("stall")},
        {"missing rank", kRank, json(R"({"time": 5, "name": "a"})")},
        {"negative rank", kRank, json(R"({"rank": -3})")},
        {"rank past 31 bits", kRank, json(R"({"rank": 2147483648})")},
        {"rank as text", kRank, json(R"({"rank": "1"})")},
        {"rank time out of range", kRank, json(R"({"rank": 1, "time": -5})")},
        {"rank reply an array", kRank, json(R"([1])")},
        {"rank refused", kRank, json(R"({"error": true, "message": "no"})")},
        {"traversal in a ghost name", kGhost, GhostReply(Deflate(GhostFile(1, 1))), "../../escaped"},
        {"slash in a ghost name", kGhost, GhostReply(Deflate(GhostFile(1, 1))), "a/b"},
        {"ghost name too long", kGhost, GhostReply(Deflate(GhostFile(1, 1))), "abcdefghijabcdefghijabcdefghij12"},
        {"count larger than the frames", kGhost, GhostReply(Deflate(GhostFile(3, 2)))},
        {"count near 2^32", kGhost, GhostReply(Deflate(GhostFile(0xFFFFFFFF, 1)))},
        {"frames beyond the count", kGhost, GhostReply(Deflate(GhostFile(1, 2)))},
        // Bodies that are no whole number of 18-byte frames: a last frame cut short, whichever count it claims.
        {"last frame cut short, counted", kGhost, GhostReply(Deflate(GhostFile(2, 2).substr(0, 4 + 18 + 10)))},
        {"last frame cut short, not counted", kGhost, GhostReply(Deflate(GhostFile(1, 1) + std::string(17, '\0')))},
        {"a count and part of a frame", kGhost, GhostReply(Deflate(GhostFile(0, 0) + std::string(1, '\0')))},
        // Whole ghosts, but with a position the race would place the car's ghost at as NaN.
        {"a position not a number", kGhost,
         GhostReply(Deflate(GhostFile(1, 1).replace(4, 4, std::string("\x00\x00\xc0\x7f", 4))))},
        {"an infinite position", kGhost,
         GhostReply(Deflate(GhostFile(2, 2).replace(30, 4, std::string("\x00\x00\x80\xff", 4))))},
        {"shorter than a count", kGhost, GhostReply(Deflate("ab"))},
        {"inflates past 512,000 bytes", kGhost, GhostReply(Deflate(std::string(512001, '\0')))},
        {"not compressed", kGhost, GhostReply(GhostFile(1, 1))},
        {"trailing bytes", kGhost, GhostReply(Deflate(GhostFile(1, 1)) + "junk")},
        {"ghost status 404", kGhost,
         ScriptedReply{404, Deflate(GhostFile(1, 1)), {{"Content-Description", "File Transfer"}}, "reply", 0, ""}},
        {"endless ghost", kGhost, ScriptedReply{200, "", {{"Content-Description", "File Transfer"}}, "endless", 0, ""}},
    };

    const std::string home = mHome.Path();
    // Called once before the loop so that anything it prepares under home already exists when each
    // case takes its file snapshot.
    ZingoDash::GetOnlineGhostDirectory();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A reload per case clears the -1 a failed rank case stores for track 1, which would
        // otherwise stop the next rank case from sending anything.
        TrackManager::LoadTrackInformation();
        const std::set<std::string> filesBefore = FilesUnder(home);
        Server().Reset();
        Server().Queue(c.reply);
        // The stalled reply never comes, so a short limit ends it, however busy the machine; every other case ends
        // on what the server sent, never on a limit.
        TrackManager::SetLeaderboardTimeLimits(GameTestSupport::kRequestConnectMilliseconds,
                                               c.reply.mode == "stall" ? 3000
                                                                       : GameTestSupport::kRequestTransferMilliseconds);
        bool called = false;
        // Measures peak heap growth during the request; the 8 MiB bound is checked only where the
        // watch works on this platform.
        TestSupport::HeapGrowthWatch heap;
        switch (c.request)
        {
        case kTimes:
            // A known first row that a rejected reply must leave untouched.
            Cache(1).mTimes[0].mPosition = 1;
            std::strcpy(Cache(1).mTimes[0].mName, "kept");
            TrackManager::RequestTrackTimes(1, [&called](std::vector<TrackTime> const&) { called = true; });
            break;
        case kRank:
            TrackManager::RequestTrackRank(1, [&called](unsigned int) { called = true; });
            break;
        case kGhost:
            TrackManager::RequestOnlineGhost(c.ghostName, [&called](std::string const&) { called = true; });
            break;
        }
        EXPECT_TRUE(FinishPendingRequests());
        EXPECT_FALSE(called);
        if (TestSupport::HeapGrowthWatch::IsAvailable())
        {
            EXPECT_LT(heap.PeakGrowth(), 8u * 1024 * 1024);
        }
        // No file is added or removed anywhere under home, which covers both path traversal out of
        // the ghost folder and partly written ghosts.
        EXPECT_EQ(FilesUnder(home), filesBefore);
        if (c.request == kTimes)
        {
            EXPECT_STREQ(Cache(1).mTimes[0].mName, "kept");
        }
        if (c.request == kRank)
        {
            // Every rejected rank reply marks track 1 with -1, like the explicit "no place" reply.
            EXPECT_EQ(Cache(1).mRank, -1);
        }
    }
    // A ghost name that is not one is never sent.
    for (auto const& served : Server().Requests())
    {
        // "escaped" comes only from the "../../escaped" case, so its absence shows that name was
        // refused before any request was sent.
        EXPECT_EQ(served.target.find("escaped"), std::string::npos);
    }
}

TEST_F(LeaderboardTest, RowGhostThatIsNoNameIsDropped)
{
    // The first row's ghost is no valid name, so it is blanked while the row is kept; the second
    // row has no ghost at all.
    Server().Queue(R"({"times": [{"name": "a", "ghost": "../up", "time": 5}, {"name": "b", "time": 6}]})");
    const auto rows = FetchTimes(1);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_STREQ((*rows)[0].mGhost, "");
    EXPECT_STREQ((*rows)[1].mGhost, "");
    EXPECT_EQ((*rows)[1].mTime, 6u);
}

TEST(LeaderboardNames, LongNamesAreCutBetweenCharactersNeverThroughOne)
{
    // The limit is 63 bytes; a multi-byte character that would end past byte 63 is dropped whole,
    // while stray continuation bytes and a lone lead byte count as one character each.
    const std::string a62(62, 'a');
    const std::string a61(61, 'a');
    const std::string a60(60, 'a');
    const struct
    {
        std::string name;
        std::string kept;
    } cases[] = {
        {std::string(63, 'a'), std::string(63, 'a')},       // fits exactly
        {std::string(64, 'a'), std::string(63, 'a')},       // plain text: 63 bytes
        {a62 + "\xc3\xa9", a62},                            // "é" would end at byte 64
        {a61 + "\xc3\xa9" + "b", a61 + "\xc3\xa9"},         // "é" ends at byte 63
        {a61 + "\xc3\xa9", a61 + "\xc3\xa9"},               // "é" ends the name at byte 63
        {a61 + "\xc3\xa9" + "\x80", a61 + "\xc3\xa9"},      // "é" ends at byte 63, a stray byte after it
        {a61 + "\xe2\x82\xac", a61},                        // "€" would end at byte 64
        {a60 + "\xe2\x82\xac" + "b", a60 + "\xe2\x82\xac"}, // "€" ends at byte 63
        {a60 + "\xf0\x9f\x8f\x81", a60},                    // a 4-byte flag from byte 61
        {a61 + "\xf0\x9f\x8f\x81", a61},                    // from byte 62
        {a62 + "\xf0\x9f\x8f\x81", a62},                    // from byte 63
        {a62 + "\xc3\xa9\xc3\xa9", a62},                    // "éé", the first across the end
        {std::string(70, '\x80'), std::string(63, '\x80')}, // stray continuation bytes
        {a62 + "\xc3" + "b", a62 + "\xc3"},                 // a lone lead byte is one byte
        {"\xc3\xa9", "\xc3\xa9"},                           // short names stay whole
        {"", ""},
    };
    for (auto const& c : cases)
    {
        // The limit is in bytes, not characters; the size is printed on failure to show which case
        // broke.
        EXPECT_EQ(TrackManager::Leaderboard::CutBetweenCharacters(c.name, 63), c.kept) << c.name.size();
    }
}

TEST(LeaderboardNames, GhostNamesAndQueryEscaping)
{
    // The accepted names here use only ASCII letters, digits, '_' and '-' and have at most 31
    // characters; an empty name, '.', "..", a dot, a space, a backslash, a UTF-8 character or 32
    // characters are refused.
    const std::pair<const char*, bool> names[] = {
        {"a", true},      {"Zed_09-x", true},  {"abcdefghijabcdefghijabcdefghij1", true},
        {"", false},      {".", false},        {"..", false},
        {"a.rec", false}, {"a b", false},      {"abcdefghijabcdefghijabcdefghij12", false},
        {"a\\b", false},  {"\xc3\xa9", false},
    };
    for (auto const& [name, valid] : names)
    {
        EXPECT_EQ(TrackManager::Leaderboard::IsValidGhostName(name), valid) << name;
    }
    // The length 17 keeps the embedded NUL; letters, digits and "-._~" pass unchanged, and every
    // other byte, the space included, becomes '%' with two uppercase hex digits, such as "\n" as
    // %0A and 0xFF as %FF.
    EXPECT_EQ(TrackManager::Leaderboard::EscapeQueryValue(std::string("a-Z.9_~ /?&=%+\n\0\xff", 17)),
              "a-Z.9_~%20%2F%3F%26%3D%25%2B%0A%00%FF");
}

} // namespace
