/*
 * Tests loading, playing and unloading JSON audio event tables through theAudioManager, and checks
 * what each step leaves in the manager's internals: registered tables, sound cache reference
 * counts and live players. Before each test the fixture writes a short and a long wave file into a
 * temporary directory. Each test writes a table as JSON text, usually with a root_path built from
 * that directory, and loads it under the name "t". Failures are observed through ErrorRecorder,
 * captured stdout, or caught exceptions under ThrowOnErrorScope. Tables still registered are
 * unloaded in TearDown so that no test inherits another's table.
 */
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/mg_audio_event_table.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/math/mg_random.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Audio::AudioController;
using MapleGrove::Audio::AudioHandle;
using MapleGrove::Audio::theAudioManager;
using mgImplementation::AudioEvent;

class AudioEventTableTest : public AudioFixtures::AudioDeviceTest
{
protected:
    // The base SetUp runs first. The effects directory must exist before WriteWave can put files
    // into it. One layout is reused and only its frame count changes, so the two files differ only
    // in length: hit.wav has 441 frames and jump.wav has 100 times as many.
    void SetUp() override
    {
        AudioFixtures::AudioDeviceTest::SetUp();
        std::filesystem::create_directories(mDirectory.File("sounds/effects"));
        AudioFixtures::WaveLayout layout;
        layout.frames = 441;
        mHit = AudioFixtures::WriteWave(mDirectory, "sounds/effects/hit.wav", layout);
        layout.frames = 44100;
        mJump = AudioFixtures::WriteWave(mDirectory, "sounds/effects/jump.wav", layout);
    }

    // Each name is checked in eventTables before unloading, because unloading a name that is not
    // loaded reports an error (see TableNamesAreLoadedOnceAndUnloadedOnce). Tables are unloaded
    // before the base TearDown; closing the device with a table still loaded prints a warning
    // instead.
    void TearDown() override
    {
        for (const char* table : {"t", "second"})
        {
            if (mgImplementation::theManagerData->eventTables.count(table) != 0)
            {
                theAudioManager.UnloadEventTable(table);
            }
        }
        AudioFixtures::AudioDeviceTest::TearDown();
    }

    // Every call with the default name overwrites the same events.json.
    // BrokenTablesAreRefusedWithTheirReason relies on this to rewrite one path per case.
    std::string WriteTable(const std::string& json, const std::string& name = "events.json")
    {
        const std::string path = mDirectory.File(name);
        TestSupport::WriteFile(path, json);
        return path;
    }

    // A table whose sources are named relative to a root written with backslashes.
    std::string Root() const { return "\"root_path\": \"" + mDirectory.Path() + "\\\\sounds\\\\effects\""; }

    // Looks the file up by path in the shared sound cache. The tests expect 0 once no loaded
    // source holds the file any more.
    static int References(const std::string& path)
    {
        auto& cache = mgImplementation::theManagerData->soundCache;
        return cache.GetReferenceCount(cache.GetResourceHandle(path));
    }

    // Uses at() on both lookups, so a table or event that is not there throws and fails the test
    // instead of reading a missing entry.
    static std::vector<AudioEvent>& Sources(const std::string& table, const std::string& event)
    {
        return mgImplementation::theManagerData->eventTables.at(table)->GetEvents().at(event);
    }

    static AudioHandle HandleOf(const std::string& path)
    {
        return mgImplementation::theManagerData->soundCache.GetResourceHandle(path);
    }

    // Five events cover the play paths. "fixed" sets volume and also a narrow min/max range, and
    // the tests expect the plain volume 0.7 to be used. "coin" mixes an object source that has its
    // own volume with a bare string source, which takes the event's 0.8. "theme" is the only music
    // event. The path separators come from Root().
    void LoadPlayTable()
    {
        const std::string path = WriteTable("{ \"version\": 2, " + Root() + R"(, "audio_events": [
            { "name": "blip", "source": "hit.wav" },
            { "name": "fixed", "volume": 0.7, "min_volume": 0.5, "max_volume": 0.505, "looping": true,
              "source": "jump.wav" },
            { "name": "ranged", "min_volume": 0.5, "max_volume": 1.0, "min_pitch": 0.5, "max_pitch": 1.5,
              "looping": true, "source": "jump.wav" },
            { "name": "coin", "volume": 0.8, "looping": true,
              "source": [ { "file": "jump.wav", "volume": 0.2 }, "hit.wav" ] },
            { "name": "theme", "music": true, "looping": true, "volume": 0.5, "source": "jump.wav" } ] })");
        ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    }

    std::string mHit;
    std::string mJump;
};

// The limit shows up as a refused play: the 33rd play gets channel 0, an invalid handle and a
// warning on stdout, not an error report.
TEST_F(AudioEventTableTest, ThirtyThreePlaysInOneStepRefuseOne)
{
    LoadPlayTable();
    // A set of channel numbers: size 32 shows that every accepted play had its own channel, and
    // channel 0 is what a refused play reports.
    std::set<uint32_t> channels;
    // Stdout is captured across the whole loop so that the limit warning is in the log, whichever
    // play triggers it.
    testing::internal::CaptureStdout();
    for (int play = 0; play < 32; ++play)
    {
        const AudioController controller = theAudioManager.PlayEvent("t", "blip");
        EXPECT_EQ(HandleOf(mHit), controller.GetAudioHandle());
        channels.insert(controller.GetChannel());
    }
    const AudioController refused = theAudioManager.PlayEvent("t", "blip");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(32u, channels.size());
    EXPECT_EQ(0u, channels.count(0));
    EXPECT_FALSE(refused.GetAudioHandle().IsValid());
    EXPECT_EQ(0u, refused.GetChannel());
    EXPECT_NE(std::string::npos,
              log.find("mgExternalWarning: Attempting to play more than maximum of 32 sounds simultaneously.\n"));

    // Finished sounds hold their channels until the next device update retires them.
    ASSERT_TRUE(AudioFixtures::StepUntil([] { return mgImplementation::theManagerData->players.empty(); }));
    // Once StepUntil has seen the player list empty, a channel is free again, so this play must
    // succeed.
    const AudioController again = theAudioManager.PlayEvent("t", "blip");
    EXPECT_TRUE(again.GetAudioHandle().IsValid());
    EXPECT_NE(0u, again.GetChannel());
}

// The seed makes the random choices the same on every run, so 24 rounds reliably pick both coin
// sources and more than one ranged volume. Each round stops its three plays and updates the device
// to retire them; otherwise 24 × 3 = 72 plays would run into the 32-sound limit.
TEST_F(AudioEventTableTest, EventsPlayAtTheirVolumeAndPitch)
{
    LoadPlayTable();
    MapleGrove::Math::SeedRandomGenerator(12345u);
    std::set<float> rangedVolumes;
    // Index 0 records a jump.wav pick and index 1 a hit.wav pick.
    bool coinPlayedEach[2] = {false, false};
    for (int play = 0; play < 24; ++play)
    {
        AudioController fixed = theAudioManager.PlayEvent("t", "fixed");
        EXPECT_FLOAT_EQ(0.7f, fixed.GetVolume());
        // The fixed event sets no pitch, so the default 1.0 is expected.
        EXPECT_FLOAT_EQ(1.0f, fixed.GetPitch());

        AudioController ranged = theAudioManager.PlayEvent("t", "ranged");
        EXPECT_GE(ranged.GetVolume(), 0.5f);
        EXPECT_LE(ranged.GetVolume(), 1.0f);
        EXPECT_GE(ranged.GetPitch(), 0.5f);
        EXPECT_LE(ranged.GetPitch(), 1.5f);
        // Floats are collected in a set, so more than one entry means the volume really varied
        // between plays rather than staying at one end of its range.
        rangedVolumes.insert(ranged.GetVolume());

        // Each play picks one of the two sources; the object source keeps its own volume.
        AudioController coin = theAudioManager.PlayEvent("t", "coin");
        // The picked source is told apart by its cache handle, since both coin sources play
        // through the same event.
        const bool isJump = coin.GetAudioHandle() == HandleOf(mJump);
        EXPECT_TRUE(isJump || coin.GetAudioHandle() == HandleOf(mHit));
        EXPECT_FLOAT_EQ(isJump ? 0.2f : 0.8f, coin.GetVolume());
        coinPlayedEach[isJump ? 0 : 1] = true;

        for (AudioController* controller : {&fixed, &ranged, &coin})
        {
            controller->Stop();
        }
        // The update retires the stopped players and frees their channels before the next round.
        MapleGrove::Audio::UpdateAudioDevice();
    }
    EXPECT_GT(rangedVolumes.size(), 1u);
    EXPECT_TRUE(coinPlayedEach[0] && coinPlayedEach[1]);
}

// The controller reports the event's own 0.5, while the player's gain includes the global music
// volume: 0.5 × 0.25 = 0.125. Changing the effect volume afterwards must leave a music event's
// gain alone.
TEST_F(AudioEventTableTest, MusicEventPlaysAtTheMusicVolume)
{
    LoadPlayTable();
    theAudioManager.SetGlobalMusicVolume(0.25f);
    const AudioController theme = theAudioManager.PlayEvent("t", "theme");
    EXPECT_FLOAT_EQ(0.5f, theme.GetVolume());
    EXPECT_FLOAT_EQ(0.125f, AudioFixtures::PlayerOf(theme)->GetGain());
    theAudioManager.SetGlobalEffectVolume(0.1f);
    EXPECT_FLOAT_EQ(0.125f, AudioFixtures::PlayerOf(theme)->GetGain());
}

TEST_F(AudioEventTableTest, PlayingWhatIsNotThereIsReported)
{
    LoadPlayTable();
    TestSupport::ErrorRecorder errors;
    // With no such table, only one report is made and nothing is played.
    const AudioController noTable = theAudioManager.PlayEvent("missing", "blip");
    // A missing event in an existing table is reported, and the call then goes on to try an
    // invalid handle. This adds the third report, which is why three messages are expected and not
    // two.
    const AudioController noEvent = theAudioManager.PlayEvent("t", "missing");
    EXPECT_EQ(0u, noTable.GetChannel());
    EXPECT_EQ(0u, noEvent.GetChannel());
    ASSERT_EQ(3u, errors.messages.size());
    EXPECT_EQ("mgExternalError: No audio table with name \"missing\" exists, was it loaded or misspelled?",
              errors.messages[0]);
    EXPECT_EQ("mgExternalError: AudioEvent with name \"missing\" does not exist in table.", errors.messages[1]);
    EXPECT_EQ("mgExternalError: Attempting to play an invalid audio handle.", errors.messages[2]);
    // Neither call created a player.
    EXPECT_TRUE(mgImplementation::theManagerData->players.empty());
}

// Loop points reach the player before its first blocks are decoded: the very first block stops at the loop end.
TEST_F(AudioEventTableTest, StreamedEventLoopsFromItsFirstBlock)
{
    // The Ogg file is written under the root, so the table can name it by its bare file name.
    ASSERT_FALSE(AudioFixtures::WriteOgg(mDirectory, "sounds/effects/music.ogg", 132300).empty());
    const std::string path = WriteTable("{ \"version\": 2, " + Root() + R"(, "audio_events": [
        { "name": "music", "music": true, "streaming": true, "looping": true, "start_loop": 10000,
          "end_loop": 20000, "source": "music.ogg" } ] })");
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    const AudioController music = theAudioManager.PlayEvent("t", "music");
    ASSERT_NE(nullptr, AudioFixtures::PlayerOf(music));
    // Right after PlayEvent the stream position is already start_loop (10000), not the start of
    // the file.
    EXPECT_EQ(10000u, AudioFixtures::PlayerOf(music)->GetStreamPosition());
}

// Covers the spellings a source may take (string, array of strings, array of objects) and the
// event fields that reach each source. It also covers a table with no version field that still
// loads without error reports.
TEST_F(AudioEventTableTest, FixtureTableLoadsEverySourceOnceAndUnloadReleasesEach)
{
    const std::string path = WriteTable("{ \"version\": 2, " + Root() + R"(, "audio_events": [
        { "name": "hit", "source": "hit.wav" },
        { "name": "jump", "source": [ "hit.wav", "jump.wav" ], "min_volume": 0.5, "max_volume": 1.0 },
        { "name": "coin", "volume": 0.8, "pitch": 1.5,
          "source": [ { "file": "jump.wav", "volume": 0.2 }, "hit.wav" ] },
        { "name": "theme", "music": "true", "looping": true, "source": "jump.wav" } ] })");

    TestSupport::ErrorRecorder errors;
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    EXPECT_TRUE(errors.messages.empty());
    for (const char* event : {"hit", "jump", "coin", "theme"})
    {
        EXPECT_TRUE(theAudioManager.HasEvent("t", event)) << event;
    }
    EXPECT_FALSE(theAudioManager.HasEvent("t", "missing"));
    // Asking about a table that was never loaded just answers false. The errors checked at the end
    // include this call.
    EXPECT_FALSE(theAudioManager.HasEvent("other", "hit"));

    // The two backslashes of the root became slashes; each file is loaded once with one reference per source.
    EXPECT_EQ(3, References(mHit));
    EXPECT_EQ(3, References(mJump));

    const std::vector<AudioEvent>& coin = Sources("t", "coin");
    ASSERT_EQ(2u, coin.size());
    // The object source keeps its own 0.2, and the string source takes the event's 0.8.
    EXPECT_FLOAT_EQ(0.2f, coin[0].volume);
    EXPECT_FLOAT_EQ(0.8f, coin[1].volume);
    // The event's pitch 1.5 reaches the object source, which sets no pitch of its own.
    EXPECT_FLOAT_EQ(1.5f, coin[0].pitch);
    // Index 1 is jump.wav inside "jump". It takes the event's min_volume.
    EXPECT_FLOAT_EQ(0.5f, Sources("t", "jump")[1].minimumVolume);
    EXPECT_TRUE(Sources("t", "theme")[0].music);
    EXPECT_TRUE(Sources("t", "theme")[0].looping);

    // Unloading drops one reference per source, 3 to 0 for each file, and reports nothing.
    theAudioManager.UnloadEventTable("t");
    EXPECT_EQ(0, References(mHit));
    EXPECT_EQ(0, References(mJump));
    EXPECT_FALSE(theAudioManager.HasEvent("t", "hit"));
    EXPECT_TRUE(errors.messages.empty());
}

// A plain test with no device. LoadRootFilepath turns backslashes into slashes and ends a
// non-empty string with one slash without doubling an existing one. Empty, null and non-string
// values all give an empty root.
TEST(AudioEventTableRoot, RootPathRules)
{
    using MapleGrove::Core::DynamicStructure;
    const std::pair<DynamicStructure, std::string> cases[] = {
        {DynamicStructure("data\\audio"), "data/audio/"},
        {DynamicStructure("data/audio/"), "data/audio/"},
        {DynamicStructure(""), ""},
        {DynamicStructure(), ""},
        {DynamicStructure(42), ""},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(item.second, mgImplementation::LoadRootFilepath(item.first));
    }
}

// With no root_path, the source string is used unchanged; here it is mHit's full path, so the file
// is found and cached once.
TEST_F(AudioEventTableTest, SourcesWithoutRootLoadAsWritten)
{
    const std::string path =
        WriteTable(R"({ "version": 2, "audio_events": [ { "name": "hit", "source": ")" + mHit + R"(" } ] })");
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    EXPECT_EQ(1, References(mHit));
}

// A table that cannot be loaded is reported, not registered, and keeps no sound it loaded on the way.
TEST_F(AudioEventTableTest, BrokenTablesAreRefusedWithTheirReason)
{
    // Every case writes to this one path, so the expected messages can name it up front.
    const std::string path = mDirectory.File("events.json");
    const std::string hitEvent = R"({ "name": "hit", "source": "hit.wav" })";
    struct Case
    {
        const char* what;
        std::string json;
        std::string message;
    };
    // Malformed text and a non-object top level give the same message. The name and source cases
    // put a valid hit event first, so they also check that its already-loaded sound is released.
    // Only the source message adds the event name.
    const std::vector<Case> cases = {
        {"malformed", "{ \"audio_events\": [ ",
         "mgDataError: Expected event table data to be a structure of information. Table: \"" + path + "\""},
        {"not a structure", "[ 1, 2 ]",
         "mgDataError: Expected event table data to be a structure of information. Table: \"" + path + "\""},
        {"no events", "{ \"version\": 2 }",
         "mgDataError: Expected event table to have an array named: audio_events. Table: \"" + path + "\""},
        {"event without a name", "{ " + Root() + ", \"audio_events\": [ " + hitEvent + ", { \"source\": \"a\" } ] }",
         "mgDataError: Expected each audio_event object to have a \"name\". Table: \"" + path + "\""},
        {"event without a source", "{ " + Root() + ", \"audio_events\": [ " + hitEvent + ", { \"name\": \"e\" } ] }",
         "mgDataError: Expected each audio_event object to have a \"source\". Table: \"" + path +
             "\" for event: \"e\""},
    };
    for (const Case& item : cases)
    {
        // The default name overwrites events.json, the path being loaded.
        WriteTable(item.json);
        TestSupport::ErrorRecorder errors;
        EXPECT_FALSE(theAudioManager.LoadEventTable("t", path)) << item.what;
        ASSERT_FALSE(errors.messages.empty()) << item.what;
        // Only the last report is compared; earlier reports from the same load are not checked.
        EXPECT_EQ(item.message, errors.messages.back()) << item.what;
        EXPECT_FALSE(theAudioManager.HasEvent("t", "hit")) << item.what;
        // The hit event loaded before the failure must have given its reference back.
        EXPECT_EQ(0, References(mHit)) << item.what;
    }

    TestSupport::ErrorRecorder errors;
    // Two reports are expected for a file that does not exist; only the last is checked, and it is
    // the same message as for malformed text.
    EXPECT_FALSE(theAudioManager.LoadEventTable("t", mDirectory.File("missing.json")));
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgDataError: Expected event table data to be a structure of information. Table: \"" +
                  mDirectory.File("missing.json") + "\"",
              errors.messages.back());
}

// Self-tests and tools throw on the first report: the load stops there, releases every sound it had loaded and
// lets exactly that report out (a second one from the table's destructor would end the process).
TEST_F(AudioEventTableTest, FailedLoadInThrowOnErrorModeReleasesWhatItLoadedAndReportsOnce)
{
    const std::string path = mDirectory.File("events.json");
    // A valid event with two sources, followed by a comma. Each case appends one failing event
    // after it, so both files are already cached when the failure happens, and both counts must
    // come back to 0.
    const std::string loaded = R"({ "name": "hit", "source": [ "hit.wav", "jump.wav" ] }, )";
    struct Case
    {
        const char* what;
        std::string events;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"event without a name", loaded + R"({ "source": "hit.wav" })",
         "mgDataError: Expected each audio_event object to have a \"name\". Table: \"" + path + "\""},
        {"event without a source", loaded + R"({ "name": "e" })",
         "mgDataError: Expected each audio_event object to have a \"source\". Table: \"" + path +
             "\" for event: \"e\""},
        {"source that does not load", loaded + R"({ "name": "e", "source": "missing.wav" })",
         "mgExternalError: Failed to load audio file, \"" + mDirectory.File("sounds/effects/missing.wav") + "\"."},
        {"loop point out of range", loaded + R"({ "name": "e", "end_loop": -5, "source": "hit.wav" })",
         "mgDataError: \"end_loop\" Out of Range on Table: \"t\" for event: \"e\" (Expected _value(-5) to be "
         "greater than 0 for unsigned ranges."},
    };
    for (const Case& item : cases)
    {
        WriteTable("{ " + Root() + ", \"version\": 2, \"audio_events\": [ " + item.events + " ] }");
        std::vector<std::string> reports;
        {
            // The scope ends before the assertions, so a failing ASSERT here does not run in
            // throwing mode.
            TestSupport::ThrowOnErrorScope throwing;
            try
            {
                theAudioManager.LoadEventTable("t", path);
            }
            catch (const mgImplementation::ExceptionalErrorHandler::ErroredException& report)
            {
                reports.push_back(report.what());
            }
        }
        // Exactly one exception leaves the load, and it carries the first report.
        ASSERT_EQ(1u, reports.size()) << item.what;
        EXPECT_EQ(item.message, reports.front()) << item.what;
        EXPECT_FALSE(theAudioManager.HasEvent("t", "hit")) << item.what;
        EXPECT_EQ(0, References(mHit)) << item.what;
        EXPECT_EQ(0, References(mJump)) << item.what;
    }
    // Nothing was left registered: the name loads normally afterwards.
    LoadPlayTable();
    EXPECT_TRUE(theAudioManager.HasEvent("t", "blip"));
}

// These tables load and register their events. What they do wrong goes to stdout as warnings, and
// nothing reaches the error recorder. A missing version gets the same warning as version 1.
TEST_F(AudioEventTableTest, QuestionableTablesLoadWithWarnings)
{
    struct Case
    {
        const char* what;
        std::string eventsAndVersion;
        std::string warning;
    };
    const std::string path = mDirectory.File("events.json");
    const std::vector<Case> cases = {
        {"version 1", "\"version\": 1, \"audio_events\": [ { \"name\": \"e\", \"source\": \"hit.wav\" } ]",
         "mgDataWarning: EventTable file: \"" + path + "\" is older or newer than version: 2\n"},
        {"no version", "\"audio_events\": [ { \"name\": \"e\", \"source\": \"hit.wav\" } ]",
         "mgDataWarning: EventTable file: \"" + path + "\" is older or newer than version: 2\n"},
        {"loop points without streaming",
         "\"version\": 2, \"audio_events\": [ { \"name\": \"e\", \"start_loop\": 100, \"source\": \"hit.wav\" } ]",
         "mgDataWarning: Loop points are only available on streaming audio. Table: \"t\" for event: \"e\"\n"},
        {"per-file looping",
         "\"version\": 2, \"audio_events\": [ { \"name\": \"e\", \"looping\": true, \"source\": [ "
         "{ \"file\": \"hit.wav\", \"looping\": false } ] } ]",
         "mgDataWarning: EventTable \"t\" for Event \"e\" has unsupported usage. \"looping\" is not supported as a "
         "per file option.\n"},
    };
    for (const Case& item : cases)
    {
        // Each case adds the root and supplies its own version and events.
        WriteTable("{ " + Root() + ", " + item.eventsAndVersion + " }");
        TestSupport::ErrorRecorder errors;
        testing::internal::CaptureStdout();
        const bool loaded = theAudioManager.LoadEventTable("t", path);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(loaded) << item.what;
        EXPECT_TRUE(errors.messages.empty()) << item.what;
        EXPECT_NE(std::string::npos, log.find(item.warning)) << item.what << "\n" << log;
        EXPECT_TRUE(theAudioManager.HasEvent("t", "e")) << item.what;
        // Unloading at the end of each case lets the next case load under "t" again, since a
        // second load of a loaded name is refused.
        theAudioManager.UnloadEventTable("t");
    }
}

// Per-file looping and music are ignored. The source keeps the event's looping true, and music
// stays false because the event does not set it.
TEST_F(AudioEventTableTest, PerFileFlagsGiveWayToTheEvent)
{
    const std::string path = WriteTable("{ " + Root() + R"(, "version": 2, "audio_events": [
        { "name": "e", "looping": true, "source": [ { "file": "hit.wav", "looping": false, "music": true } ] } ] })");
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    EXPECT_TRUE(Sources("t", "e")[0].looping);
    EXPECT_FALSE(Sources("t", "e")[0].music);
}

// Both loop points fail their unsigned range check: -5 is negative, and 4294967296 is one past the
// largest value the message allows. The load still returns true, and the later event "f" is
// registered.
TEST_F(AudioEventTableTest, LoopPointsOutOfRangeAreReportedAndLoadingGoesOn)
{
    const std::string path = WriteTable("{ " + Root() + R"(, "version": 2, "audio_events": [
        { "name": "e", "streaming": true, "start_loop": 10, "end_loop": -5, "source": "hit.wav" },
        { "name": "f", "source": [ { "file": "jump.wav", "start_loop": 4294967296 } ] } ] })");
    TestSupport::ErrorRecorder errors;
    // Stdout is captured and then dropped so that warnings printed during the load stay out of the
    // test output.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(theAudioManager.LoadEventTable("t", path));
    testing::internal::GetCapturedStdout();
    // Reports come in table order: e's end_loop first, f's start_loop last.
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ("mgDataError: \"end_loop\" Out of Range on Table: \"t\" for event: \"e\" (Expected _value(-5) to be "
              "greater than 0 for unsigned ranges.",
              errors.messages.front());
    EXPECT_EQ("mgDataError: \"start_loop\" Out of Range on Table: \"t\" for event: \"f\" (Expected: 0 <= "
              "_value(4294967296)_ <= 4294967295",
              errors.messages.back());
    EXPECT_TRUE(theAudioManager.HasEvent("t", "f"));
}

TEST_F(AudioEventTableTest, TableNamesAreLoadedOnceAndUnloadedOnce)
{
    const std::string first = WriteTable(
        "{ " + Root() + R"(, "version": 2, "audio_events": [ { "name": "a", "source": "hit.wav" } ] })", "first.json");
    const std::string second = WriteTable(
        "{ " + Root() + R"(, "version": 2, "audio_events": [ { "name": "b", "source": "hit.wav" } ] })", "second.json");
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", first));

    TestSupport::ErrorRecorder errors;
    // The second load is refused and leaves table "a" in place; nothing from second.json is
    // registered.
    EXPECT_FALSE(theAudioManager.LoadEventTable("t", second));
    EXPECT_TRUE(theAudioManager.HasEvent("t", "a"));
    EXPECT_FALSE(theAudioManager.HasEvent("t", "b"));
    theAudioManager.UnloadEventTable("t");
    // The second unload is the one that reports "not loaded".
    theAudioManager.UnloadEventTable("t");
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("EventTable \"t\" has already been loaded.", errors.messages[0]);
    EXPECT_EQ("mgExternalError: EventTable \"t\" is not loaded.", errors.messages[1]);
}

// Closing the device unloads any tables still registered and prints a warning for each, without an
// error report. TearDown then finds no "t" and skips its own unload.
TEST_F(AudioEventTableTest, ClosingTheDeviceUnloadsTablesLeftBehind)
{
    const std::string path =
        WriteTable("{ " + Root() + R"(, "version": 2, "audio_events": [ { "name": "a", "source": "hit.wav" } ] })");
    ASSERT_TRUE(theAudioManager.LoadEventTable("t", path));
    TestSupport::ErrorRecorder errors;
    testing::internal::CaptureStdout();
    MapleGrove::Audio::CloseAudioDevice();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("mgWarning: EventTable \"t\" was not unloaded before shutdown.\n"));
    EXPECT_FALSE(theAudioManager.HasEvent("t", "a"));
    EXPECT_TRUE(errors.messages.empty());
}
} // namespace
