// The developer-live badge: how a status reply reads, and the badge polling a status document on a server of
// our own, sliding in and out and blinking its dot, without a window.

#include "entities_2d/developer_is_live_entity.hpp"
#include "game_support/scripted_server.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using GameTestSupport::FinishPendingRequests;
using GameTestSupport::ScriptedServer;
using MapleGrove::Network::Unstable::HTTP::Response;

// The badge reads its site from this variable. SetUp points it at the scripted server, and the
// last test unsets it.
constexpr char kSiteVariable[] = "ZINGO_DASH_DEVELOPER_SITE_URL";

// Builds a reply. A non-empty body gets a trailing NUL byte; an empty one stays empty.
Response Reply(int status, std::string const& body)
{
    std::vector<char> data(body.begin(), body.end());
    if (!data.empty())
    {
        data.push_back('\0');
    }
    return Response(status, data, {});
}

TEST(DeveloperStatus, RepliesReadAsLiveNotLiveOrNothing)
{
    struct Case
    {
        int status;
        std::string body;
        std::optional<bool> expected;
    };
    // true and false are answers; nullopt is none. Only the first data entry counts, so offline
    // then live reads false. A 200 object with other members reads false. A non-200 status, a
    // top-level array, an empty object, text that is no JSON, or nesting nine arrays deep reads as
    // none.
    const Case cases[] = {
        {200, R"({"data": [{"type": "live", "title": "racing"}]})", true},
        {200, R"({"data": [{"type": "offline"}, {"type": "live"}]})", false},
        {200, R"({"data": []})", false},
        {200, R"({"data": "live"})", false},
        {200, R"({"data": ["live"]})", false},
        {200, R"({"data": [{"type": 1}]})", false},
        {200, R"({"other": 1})", false},
        {500, R"({"data": [{"type": "live"}]})", std::nullopt},
        {0, "", std::nullopt},
        {200, R"([{"type": "live"}])", std::nullopt},
        {200, "{}", std::nullopt},
        {200, "not json", std::nullopt},
        {200, R"({"data": [[[[[[[[[{"type": "live"}]]]]]]]]]})", std::nullopt},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(DeveloperIsLiveEntity::ReadStatus(Reply(c.status, c.body)), c.expected) << c.body;
    }
}

class DeveloperIsLiveEntityTest : public ::testing::Test
{
protected:
    // Built once for the whole suite: one server, one folder and a sheet with a 96×32 badge
    // sprite. The dot sprite gives no size, so it takes the sheet's 32-pixel default.
    static void SetUpTestSuite()
    {
        theServer = new ScriptedServer();
        theFolder = new TestSupport::TemporaryDirectory();
        TestSupport::WriteCellTexture(theFolder->File("notice.png"), 128, 64, 32);
        const std::string sheet = theFolder->File("alpha_notice_sheet.json");
        TestSupport::WriteFile(sheet, R"({
            "version": 2, "texture": ")" + theFolder->File("notice.png") +
                                          R"(",
            "sprite_width": 32, "sprite_height": 32,
            "sprites": [
                { "name": "developer_live", "x": 0, "y": 0, "width": 96, "height": 32 },
                { "name": "developer_live_dot", "x": 96, "y": 0 }
            ]
        })");
        ASSERT_TRUE(MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile("alpha_notice_sheet", sheet));
    }
    static void TearDownTestSuite()
    {
        delete theServer;
        delete theFolder;
    }

    void SetUp() override
    {
        // Points the badge at the server and resets the server before each test.
        setenv(kSiteVariable, theServer->Site().c_str(), 1);
        theServer->Reset();
    }
    void TearDown() override
    {
        // Every request must finish before the variable is removed.
        EXPECT_TRUE(FinishPendingRequests());
        unsetenv(kSiteVariable);
    }

    // One frame of the given length, its reply handled, and the fixed steps of that time.
    static void Frame(DeveloperIsLiveEntity& badge, float seconds)
    {
        // Frame runs Simulate 100 times per simulated second, truncating the count: 3.0 s runs 300
        // steps.
        badge.OnUpdate(seconds);
        EXPECT_TRUE(FinishPendingRequests());
        for (int step = 0; step < static_cast<int>(seconds * 100.0f); ++step)
        {
            badge.Simulate();
        }
    }

    static ScriptedServer* theServer;
    static TestSupport::TemporaryDirectory* theFolder;
};

ScriptedServer* DeveloperIsLiveEntityTest::theServer = nullptr;
TestSupport::TemporaryDirectory* DeveloperIsLiveEntityTest::theFolder = nullptr;

TEST_F(DeveloperIsLiveEntityTest, PollsEvery300SecondsAndSlidesWithTheAnswer)
{
    DeveloperIsLiveEntity badge;
    badge.SetEnabled(true);
    EXPECT_EQ(badge.GetPosition(), DeveloperIsLiveEntity::kHiddenPosition);

    // Nothing is asked in the first two seconds.
    Frame(badge, 1.9f);
    EXPECT_TRUE(theServer->Requests().empty());
    EXPECT_FALSE(badge.GetBadge().IsVisible());

    theServer->Queue(R"({"data": [{"type": "live"}]})");
    // Crossing 2 s sends the first request, a GET of the status document, and its handled reply
    // makes the badge live.
    Frame(badge, 0.2f);
    ASSERT_EQ(theServer->Requests().size(), 1u);
    EXPECT_EQ(theServer->Requests()[0].method, "GET");
    EXPECT_EQ(theServer->Requests()[0].target, "/server/is_dev_live.json");
    EXPECT_TRUE(badge.IsLive());
    // Three seconds let the badge slide fully in, to y = 0.
    Frame(badge, 3.0f);
    EXPECT_TRUE(badge.IsShown());
    EXPECT_TRUE(badge.GetBadge().IsVisible());
    EXPECT_TRUE(badge.GetDot().IsVisible());
    EXPECT_NEAR(badge.GetPosition().y, 0.0f, 0.01f);

    // A failing status page changes nothing; the next answer is 300 s later.
    theServer->Queue(R"({"data": []})", 503);
    Frame(badge, 296.0f);
    // The first poll went out between 1.9 and 2.1 s. By 301.1 s no second poll has gone out; by
    // 302.6 s it has, 300 s on. Its 503 reply leaves the badge live and shown.
    EXPECT_EQ(theServer->Requests().size(), 1u);
    Frame(badge, 1.5f);
    EXPECT_EQ(theServer->Requests().size(), 2u);
    EXPECT_TRUE(badge.IsLive());
    EXPECT_TRUE(badge.IsShown());

    theServer->Queue(R"({"data": []})");
    // An empty data list reads as not live, and the badge slides back to the hidden position
    // within 3 s.
    Frame(badge, 300.5f);
    EXPECT_FALSE(badge.IsLive());
    Frame(badge, 3.0f);
    EXPECT_FALSE(badge.IsShown());
    EXPECT_FALSE(badge.GetBadge().IsVisible());
    EXPECT_NEAR(badge.GetPosition().y, DeveloperIsLiveEntity::kHiddenPosition.y, 0.01f);
}

TEST_F(DeveloperIsLiveEntityTest, StaysHiddenWhileDisabledAndBlinksEveryHalfSecond)
{
    DeveloperIsLiveEntity badge;
    // Never enabled, the badge still polls and turns live but stays hidden. Its dot alternates
    // between alpha 0 and 255 on each 0.51 s frame, so it blinks even while hidden.
    theServer->Queue(R"({"data": [{"type": "live"}]})");
    std::vector<int> alphas;
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame(badge, 0.51f);
        alphas.push_back(badge.GetDot().GetColor().GetAlphaByte());
    }
    EXPECT_TRUE(badge.IsLive());
    EXPECT_FALSE(badge.IsShown());
    EXPECT_EQ(badge.GetPosition(), DeveloperIsLiveEntity::kHiddenPosition);
    EXPECT_EQ(alphas, (std::vector<int>{0, 255, 0, 255, 0}));
}

TEST_F(DeveloperIsLiveEntityTest, ReplyAfterTheBadgeIsGoneIsDropped)
{
    theServer->Queue(R"({"data": [{"type": "live"}]})");
    auto badge = std::make_unique<DeveloperIsLiveEntity>();
    // 2.5 s sends the request, and the badge is destroyed before its reply, which must then finish
    // without it.
    badge->OnUpdate(2.5f);
    badge.reset();
    EXPECT_TRUE(FinishPendingRequests());
    EXPECT_EQ(theServer->Requests().size(), 1u);
}

TEST_F(DeveloperIsLiveEntityTest, WithoutASiteNothingIsAsked)
{
    unsetenv(kSiteVariable);
    DeveloperIsLiveEntity badge;
    badge.SetEnabled(true);
    Frame(badge, 2.5f);
    // Without a site, no request is even pending, let alone unanswered.
    EXPECT_FALSE(GameTestSupport::AreRequestsPending());
    EXPECT_TRUE(theServer->Requests().empty());
    EXPECT_FALSE(badge.IsShown());
}
} // namespace
