#include "progress_fixture.hpp"
#include "support/unprivileged_check.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace std::string_literals;

constexpr size_t kHeaderSize = 65;
constexpr size_t kRecordSize = 1488;
const std::string kIdentifier = "0123456789abcdef0123456789abcdef";

template <typename T> void Put(std::string& bytes, size_t offset, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[offset + i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
    }
}

template <typename T> T Get(const std::string& bytes, size_t offset)
{
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return static_cast<T>(value);
}

struct RecordFields
{
    std::string path;
    uint32_t version = 1;
    uint8_t status = TrackManager::kUnlocked;
    uint32_t best = 0;
    uint32_t last = 0;
    int64_t lastUpdate = 0;
    int32_t rank = 0;
};

// A record as the layout puts it, written independently of the game's own writer.
std::string Record(const RecordFields& fields)
{
    std::string record(kRecordSize, '\0');
    record.replace(0, fields.path.size(), fields.path);
    Put(record, 320, fields.version);
    Put(record, 336, fields.best);
    Put(record, 340, fields.last);
    Put(record, 344, fields.status);
    Put(record, 352, fields.lastUpdate);
    record.replace(360, 5, "Rival");
    Put(record, 360 + 104, uint64_t{1});
    Put(record, 1480, fields.rank);
    return record;
}

std::string Profile(const std::string& name, const std::string& identifier, uint64_t count, const std::string& records,
                    uint64_t version = 3)
{
    std::string header(kHeaderSize, '\0');
    Put(header, 0, version);
    header.replace(8, std::min<size_t>(name.size(), 16), name.substr(0, 16));
    header.replace(24, std::min<size_t>(identifier.size(), 33), identifier.substr(0, 33));
    Put(header, 57, count);
    return header + records;
}

using TestSupport::CountOf;

std::string Path(int trackNumber)
{
    return TrackManager::theTrackInformation[trackNumber - 1].mFilepath;
}

class ProfileTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        TrackManager::LoadTrackInformation();
    }

    std::string ProfilePath() const { return SaveFolder() + "user.dat"; }

    // The box that tells the player where an unreadable profile went, and its ghosts when it had any.
    std::string KeptBox(std::string const& kept, std::string const& ghosts = std::string()) const
    {
        return "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot read your progress\nYour "
               "progress could not be read from:\n" +
               ProfilePath() + "\nThe file is kept, as it was, as:\n" + kept + "\n" +
               (ghosts.empty() ? "" : "Its ghosts are kept with it, as they were, in:\n" + ghosts + "\n") +
               "The game starts afresh";
    }

    // Loads the profile into a fresh table, as the next run would; gives what the log printed.
    std::string LoadAsNextRun()
    {
        TrackManager::theTrackInformation.clear();
        TrackManager::SetUsername("");
        std::memset(TrackManager::theMachineIdentifier, 0, sizeof(TrackManager::theMachineIdentifier));
        testing::internal::CaptureStdout();
        TrackManager::LoadTrackInformation();
        return testing::internal::GetCapturedStdout();
    }

    TrackManager::TrackInformation& Track(int number) { return TrackManager::theTrackInformation[number - 1]; }
};

TEST_F(ProfileTest, SavedFileFollowsTheLayoutByteForByte)
{
    TrackManager::SetUsername("Racer");
    std::memcpy(TrackManager::theMachineIdentifier, kIdentifier.c_str(), 33);
    TrackManager::CompleteTrack(1, 3900, "");
    Track(1).mBestTimes.mRank = 12;
    TrackManager::SaveTrackInformation();

    const std::string bytes = TestSupport::ReadFile(ProfilePath());
    ASSERT_EQ(bytes.size(), kHeaderSize + 62 * kRecordSize);
    EXPECT_EQ(Get<uint64_t>(bytes, 0), 3u);
    EXPECT_EQ(bytes.substr(8, 16), std::string("Racer") + std::string(11, '\0'));
    EXPECT_EQ(bytes.substr(24, 33), kIdentifier + '\0');
    EXPECT_EQ(Get<uint64_t>(bytes, 57), 62u);

    const size_t track1 = kHeaderSize;
    EXPECT_EQ(bytes.substr(track1, 29), "data/tracks/easy_does_it.trk\0"s);
    EXPECT_EQ(bytes.substr(track1 + 256, 13), "Easy Does It\0"s);
    EXPECT_EQ(Get<uint32_t>(bytes, track1 + 320), 2u);
    EXPECT_EQ(Get<uint32_t>(bytes, track1 + 324), 4000u);
    EXPECT_EQ(Get<uint32_t>(bytes, track1 + 336), 3900u);
    EXPECT_EQ(Get<uint32_t>(bytes, track1 + 340), 3900u);
    EXPECT_EQ(Get<uint8_t>(bytes, track1 + 344), TrackManager::kGolden);
    EXPECT_EQ(bytes.substr(track1 + 345, 7), std::string(7, '\0'));
    EXPECT_EQ(Get<int32_t>(bytes, track1 + 1480), 12);
    EXPECT_EQ(Get<uint8_t>(bytes, kHeaderSize + kRecordSize + 344), TrackManager::kUnlocked);

    // The same progress gives the same file.
    TrackManager::SaveTrackInformation();
    EXPECT_EQ(TestSupport::ReadFile(ProfilePath()), bytes);
}

TEST_F(ProfileTest, SaveThenLoadGivesBackTheProgress)
{
    TrackManager::SetUsername("Racer");
    TrackManager::CompleteTrack(1, 3900, "");
    TrackManager::CompleteTrack(2, 12000, "");
    TrackManager::TrackTime& row = Track(2).mBestTimes.mTimes[0];
    std::strcpy(row.mName, "Rival");
    std::strcpy(row.mGhost, "ghost_42");
    row.mTime = 11000;
    row.mPosition = 1;
    Track(2).mBestTimes.mRank = 3;
    const std::string identifier = TrackManager::GetMachineIdentifier();
    const MapleGrove::int64 age = Track(2).mBestTimes.mLastUpdate;
    TrackManager::SaveTrackInformation();

    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetUsername(), "Racer");
    EXPECT_EQ(TrackManager::GetMachineIdentifier(), identifier);
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kGolden);
    EXPECT_EQ(TrackManager::GetTrackStatus(2), TrackManager::kSilver);
    EXPECT_EQ(TrackManager::GetTrackStatus(3), TrackManager::kUnlocked);
    EXPECT_EQ(TrackManager::GetTrackStatus(4), TrackManager::kLocked);
    EXPECT_EQ(TrackManager::GetTrackBestTime(2), 12000u);
    EXPECT_STREQ(Track(2).mBestTimes.mTimes[0].mName, "Rival");
    EXPECT_STREQ(Track(2).mBestTimes.mTimes[0].mGhost, "ghost_42");
    EXPECT_EQ(Track(2).mBestTimes.mTimes[0].mTime, 11000u);
    EXPECT_EQ(Track(2).mBestTimes.mRank, 3);
    EXPECT_EQ(Track(2).mBestTimes.mLastUpdate, age);
}

TEST_F(ProfileTest, RecordsMergeByPathWhateverTheirOrder)
{
    const std::string records = Record({"data/tracks/no_such_track.trk", 1, TrackManager::kGolden}) +
                                Record({Path(3), 1, TrackManager::kBronze, 17000, 17000}) +
                                Record({Path(1), 2, TrackManager::kSilver, 4500, 4600}) +
                                Record({Path(2), 1, TrackManager::kFinished, 21000, 21000});
    TestSupport::WriteFile(ProfilePath(), Profile("Racer", kIdentifier, 4, records));

    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kSilver);
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 4500u);
    EXPECT_EQ(TrackManager::GetTrackStatus(2), TrackManager::kFinished);
    EXPECT_EQ(TrackManager::GetTrackStatus(3), TrackManager::kBronze);
    EXPECT_EQ(TrackManager::GetTrackBestTime(3), 17000u);
    EXPECT_EQ(TrackManager::GetTrackStatus(4), TrackManager::kUnlocked);
    EXPECT_EQ(TrackManager::GetTrackStatus(5), TrackManager::kLocked);
}

TEST_F(ProfileTest, AnotherLayoutVersionKeepsTheStatusButDropsTheTimes)
{
    // Track 1's layout is at version 2; times driven on version 1 no longer compare.
    TestSupport::WriteFile(
        ProfilePath(), Profile("Racer", kIdentifier, 1, Record({Path(1), 1, TrackManager::kGolden, 3000, 3000, 5, 9})));
    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kGolden);
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 0u);
    EXPECT_EQ(Track(1).mProgress.mLastTime, 0u);
    EXPECT_EQ(Track(1).mBestTimes.mRank, 0);
    EXPECT_EQ(Track(1).mBestTimes.mTimes[0].mPosition, 0u);
    EXPECT_GT(Track(1).mBestTimes.mLastUpdate, 5);
}

TEST_F(ProfileTest, UnlocksReachTheTrackAfterTheHighestFinished)
{
    TestSupport::WriteFile(ProfilePath(),
                           Profile("Racer", kIdentifier, 1, Record({Path(10), 1, TrackManager::kGolden, 5000, 5000})));
    const std::string log = LoadAsNextRun();
    EXPECT_NE(log.find("best completion: 9"), std::string::npos) << log;
    for (int number = 1; number <= 11; ++number)
    {
        EXPECT_NE(TrackManager::GetTrackStatus(number), TrackManager::kLocked) << number;
    }
    EXPECT_EQ(TrackManager::GetTrackStatus(10), TrackManager::kGolden);
    EXPECT_EQ(TrackManager::GetTrackStatus(12), TrackManager::kLocked);

    TestSupport::WriteFile(ProfilePath(),
                           Profile("Racer", kIdentifier, 1, Record({Path(62), 1, TrackManager::kFinished, 1, 1})));
    LoadAsNextRun();
    for (int number = 1; number <= 62; ++number)
    {
        EXPECT_NE(TrackManager::GetTrackStatus(number), TrackManager::kLocked) << number;
    }
}

TEST_F(ProfileTest, HeaderOnlyOrWrongVersionFiles)
{
    TestSupport::WriteFile(ProfilePath(), Profile("Racer", kIdentifier, 0, ""));
    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetUsername(), "Racer");
    EXPECT_EQ(TrackManager::GetMachineIdentifier(), kIdentifier);
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kUnlocked);

    TestSupport::WriteFile(ProfilePath(),
                           Profile("Racer", kIdentifier, 1, Record({Path(5), 1, TrackManager::kGolden}), 2));
    const std::string log = LoadAsNextRun();
    EXPECT_NE(log.find("Error: Unable to load the user profile information, wrong file version: 2 expected 3.\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kUnlocked);
    EXPECT_EQ(TrackManager::GetTrackStatus(5), TrackManager::kLocked);
}

// A profile the game cannot read is someone's progress all the same: it is kept under a name of its own before
// the new player's profile is saved where it was, and never overwritten later.
TEST_F(ProfileTest, AnUnreadableProfileIsKeptBesideTheNewOne)
{
    std::string noise(5000, '\0');
    uint32_t state = 12345;
    for (char& byte : noise)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    // What may already hold a kept profile's name: each is skipped, whatever it is, and stays as it was.
    const auto file = [](std::string const& path) { TestSupport::WriteFile(path, "older"); };
    const auto readOnly = [](std::string const& path)
    {
        TestSupport::WriteFile(path, "older");
        chmod(path.c_str(), 0444);
    };
    const auto folder = [](std::string const& path) { std::filesystem::create_directory(path); };
    const auto link = [](std::string const& path) { std::filesystem::create_symlink("nowhere", path); };
    // The player's ghosts of the kept profile: a file on the first track, a link to a file elsewhere on the second
    // and, on the third, a link that leads to a file of the player's beside it in the ghost folder, which the link
    // renamed as it is would not find from the kept profile's folder.
    TestSupport::TemporaryDirectory elsewhere;
    const std::string linkedGhost = elsewhere.File("second.rec");
    TestSupport::WriteFile(linkedGhost, "ghost of track 2");
    struct Case
    {
        const char* what;
        std::string file;
        int alreadyKept;
        std::function<void(std::string const&)> occupy;
        bool withGhosts = false;
    };
    const Case cases[] = {
        {"random bytes", noise, 0, file},
        {"a later version", Profile("Racer", kIdentifier, 1, Record({Path(5), 1, TrackManager::kGolden}), 4), 0, file},
        {"three bytes", "abc", 0, file},
        {"random bytes with two kept before", noise, 2, file},
        {"random bytes with 99 kept before", noise, 99, file},
        {"a read-only file in the first name", noise, 1, readOnly},
        {"a folder in the first two names", noise, 2, folder},
        {"a link to nothing in the first name", noise, 1, link},
        {"random bytes with ghosts, one kept before", noise, 1, file, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        for (int kept = 1; kept <= c.alreadyKept; ++kept)
        {
            c.occupy(SaveFolder() + "user_unreadable_" + std::to_string(kept) + ".dat");
        }
        const std::string firstGhost = TrackManager::GetTrackGhostFilepath(1);
        const std::string secondGhost = TrackManager::GetTrackGhostFilepath(2);
        const std::string thirdGhost = TrackManager::GetTrackGhostFilepath(3);
        const std::string thirdName = std::filesystem::path(thirdGhost).filename().string();
        if (c.withGhosts)
        {
            TestSupport::WriteFile(firstGhost, "ghost of track 1");
            std::filesystem::create_symlink(linkedGhost, secondGhost);
            TestSupport::WriteFile(ZingoDash::GetGhostDirectory() + "my_third.rec", "ghost of track 3");
            std::filesystem::create_symlink("my_third.rec", thirdGhost);
        }
        TestSupport::WriteFile(ProfilePath(), c.file);
        const std::string log = LoadAsNextRun();
        const std::string number = std::to_string(c.alreadyKept + 1);
        const std::string kept = SaveFolder() + "user_unreadable_" + number + ".dat";
        const std::string keptGhosts = SaveFolder() + "user_unreadable_" + number + "_ghosts/";
        EXPECT_NE(log.find("The unreadable profile is kept as \"" + kept + "\"; a new one is made.\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(CountOf(log, KeptBox(kept, c.withGhosts ? keptGhosts : "")), 1u) << log;
        EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
        if (c.withGhosts)
        {
            // The new profile's first finish on the first track saves its own ghost with the quit's save.
            Core::Utilities::StagedFile ghost;
            ASSERT_TRUE(ghost.Stage(firstGhost, "the new profile's run"));
            TrackManager::CompleteTrack(1, 3780, ghost.TemporaryPath());
            TrackManager::SaveWithTheProfile(std::move(ghost));
        }

        // The quit's save writes the new profile; the kept one and those before it stay as they were.
        TrackManager::SaveTrackInformation();
        EXPECT_EQ(TestSupport::ReadFile(kept), c.file);
        if (c.withGhosts)
        {
            // The kept profile's ghosts are beside it as they were, and none is the new profile's.
            std::vector<std::string> names = {"conefusing.rec", "easy_does_it.rec", thirdName};
            std::sort(names.begin(), names.end());
            EXPECT_EQ(TestSupport::NamesIn(keptGhosts), names);
            EXPECT_EQ(TestSupport::ReadFile(keptGhosts + "easy_does_it.rec"), "ghost of track 1");
            EXPECT_EQ(std::filesystem::read_symlink(keptGhosts + "conefusing.rec"), linkedGhost);
            EXPECT_EQ(TestSupport::ReadFile(linkedGhost), "ghost of track 2");
            // The moved link still leads to the player's file.
            EXPECT_TRUE(std::filesystem::is_symlink(keptGhosts + thirdName));
            EXPECT_EQ(TestSupport::ReadFile(keptGhosts + thirdName), "ghost of track 3");
            EXPECT_EQ(TestSupport::ReadFile(firstGhost), "the new profile's run");
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(secondGhost)));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(thirdGhost)));
        }
        for (int before = 1; before <= c.alreadyKept; ++before)
        {
            const std::string name = SaveFolder() + "user_unreadable_" + std::to_string(before) + ".dat";
            if (std::filesystem::is_symlink(name))
            {
                EXPECT_EQ(std::filesystem::read_symlink(name), "nowhere");
            }
            else if (std::filesystem::is_directory(name))
            {
                EXPECT_TRUE(std::filesystem::is_empty(name));
            }
            else
            {
                EXPECT_EQ(TestSupport::ReadFile(name), "older");
            }
        }
        EXPECT_EQ(Get<uint64_t>(TestSupport::ReadFile(ProfilePath()), 0), 3u);
        EXPECT_EQ(LoadAsNextRun().find("unreadable"), std::string::npos);
    }
}

TEST_F(ProfileTest, PastAHundredKeptProfilesTheUnreadableOneIsReplaced)
{
    std::filesystem::create_directories(SaveFolder());
    for (int kept = 1; kept <= 100; ++kept)
    {
        TestSupport::WriteFile(SaveFolder() + "user_unreadable_" + std::to_string(kept) + ".dat", "older");
    }
    TestSupport::WriteFile(ProfilePath(), "not a profile");
    ZingoDash::ForgetThatSavesFailed();
    const std::string log = LoadAsNextRun();
    EXPECT_NE(log.find("is not kept: 100 unreadable profiles are kept already.\n"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "user_unreadable_101.dat"));
    // The player hears of it before the profile is lost, once, as of a save that failed.
    const std::string box = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot save\n"
                            "Your progress or settings could not be saved to:\n" +
                            ProfilePath() + "\nThe profile found there cannot be read";
    EXPECT_NE(log.find(box), std::string::npos) << log;
    EXPECT_EQ(TestSupport::ReadFile(ProfilePath()), "not a profile") << "not before the game saves";
    testing::internal::CaptureStdout();
    TrackManager::SaveTrackInformation();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Zingo Dash cannot save"), std::string::npos);
    EXPECT_EQ(LoadAsNextRun().find("Zingo Dash cannot save"), std::string::npos);
    ZingoDash::ForgetThatSavesFailed();
}

// A start killed at any moment of keeping a profile aside: the next start loses neither the profile nor its
// ghosts, tells the player once, and leaves nothing of the keep-aside behind but the kept profile with its ghosts.
TEST_F(ProfileTest, AKeepAsideKilledAtAnyMomentIsFinishedAndToldAtTheNextStart)
{
    const std::string unreadable = "not a profile of this game";
    struct Case
    {
        const char* what;
        // The moment the start is killed at: before the rename onto the file named, or before the box about it.
        const char* variable;
        const char* file;
    };
    const Case cases[] = {
        {"just before the kept name is claimed", "ZINGO_TEST_KILL_BEFORE_CLAIM_OF", "user_unreadable_1.dat"},
        {"just after the kept name is claimed", "ZINGO_TEST_KILL_BEFORE_RENAME_OF", "user_unreadable_1.dat"},
        {"after the profile's rename, before its ghosts", "ZINGO_TEST_KILL_BEFORE_RENAME_OF", "easy_does_it.rec"},
        {"between its two ghosts", "ZINGO_TEST_KILL_BEFORE_RENAME_OF", "conefusing.rec"},
        {"before the box", "ZINGO_TEST_KILL_BEFORE_TELLING_OF", "user_unreadable_1.dat"},
    };
    const std::string kept = SaveFolder() + "user_unreadable_1.dat";
    const std::string keptGhosts = SaveFolder() + "user_unreadable_1_ghosts/";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        TestSupport::WriteFile(ProfilePath(), unreadable);
        TestSupport::WriteFile(TrackManager::GetTrackGhostFilepath(1), "ghost of track 1");
        TestSupport::WriteFile(TrackManager::GetTrackGhostFilepath(2), "ghost of track 2");
        EXPECT_EXIT(
            {
                setenv(c.variable, c.file, 1);
                LoadAsNextRun();
            },
            testing::KilledBySignal(SIGKILL), "");

        const std::string log = LoadAsNextRun();
        EXPECT_EQ(CountOf(log, KeptBox(kept, keptGhosts)), 1u) << log;
        EXPECT_EQ(CountOf(log, "Zingo Dash cannot"), 1u) << log;
        EXPECT_EQ(TestSupport::ReadFile(kept), unreadable);
        EXPECT_EQ(TestSupport::NamesIn(keptGhosts), (std::vector<std::string>{"conefusing.rec", "easy_does_it.rec"}));
        EXPECT_EQ(TestSupport::ReadFile(keptGhosts + "easy_does_it.rec"), "ghost of track 1");
        EXPECT_EQ(TestSupport::ReadFile(keptGhosts + "conefusing.rec"), "ghost of track 2");
        EXPECT_EQ(TestSupport::NamesIn(SaveFolder()),
                  (std::vector<std::string>{"ghosts", "user_unreadable_1.dat", "user_unreadable_1_ghosts"}));
        EXPECT_TRUE(std::filesystem::is_empty(ZingoDash::GetGhostDirectory()));

        // Told once: the quit's save writes the new profile, and the start after it has nothing to tell.
        TrackManager::SaveTrackInformation();
        const std::string next = LoadAsNextRun();
        EXPECT_EQ(next.find("Zingo Dash cannot"), std::string::npos) << next;
        EXPECT_EQ(TestSupport::NamesIn(keptGhosts), (std::vector<std::string>{"conefusing.rec", "easy_does_it.rec"}));
    }
}

// A kill just after a kept name was claimed leaves an empty file under it, marked as a keep-aside not done. The
// next start removes such files with their marks, the settings' as the profile's, and a mark whose file never
// reached its name or that a kill left before its claim; and nothing else: no kept file, an empty one included, no
// name the game never claims, nothing without a mark, nothing beside a mark made before its claim, and nothing a
// keep-aside running meanwhile holds.
TEST_F(ProfileTest, AnEmptyKeptNameThatAKillLeftIsRemovedAtTheNextStart)
{
    enum Kind
    {
        // An empty file with a mark that says its claim was being made, as a kill before the mark names it leaves.
        kClaim,
        // An empty file with a mark that names it, as a kill just before the rename leaves.
        kNamedClaim,
        kEmptyKeptAndTold,
        kWithContent,
        kLinkToAnEmptyFile,
        kEmptyFolder,
        kClaimAndHeld,
        kMarkAlone,
        kMarkAloneAndHeld,
        // A mark without a word of a claim, as a kill before the claim leaves, beside a file kept and told long ago.
        kMarkBeforeTheClaimBesideAnEmptyToldFile,
        kMarkBeforeTheClaimBesideAToldFile,
    };
    struct Case
    {
        const char* what;
        std::string path;
        Kind kind;
        bool removed;
    };
    std::filesystem::create_directories(SaveFolder());
    const std::string here = std::filesystem::current_path().string() + "/";
    const Case cases[] = {
        {"the profile's first name", SaveFolder() + "user_unreadable_1.dat", kClaim, true},
        {"the profile's last name", SaveFolder() + "user_unreadable_100.dat", kClaim, true},
        {"a claim its mark names", SaveFolder() + "user_unreadable_8.dat", kNamedClaim, true},
        {"the settings' first name", SaveFolder() + "user_settings_unreadable_1.cfg", kClaim, true},
        {"the settings' name in the folder the game starts from", here + "user_settings_unreadable_2.cfg", kClaim,
         true},
        {"a mark whose file never reached its name", SaveFolder() + "user_unreadable_6.dat", kMarkAlone, true},
        {"an empty profile kept and told", SaveFolder() + "user_unreadable_7.dat", kEmptyKeptAndTold, false},
        {"a kept profile", SaveFolder() + "user_unreadable_2.dat", kWithContent, false},
        {"kept settings", here + "user_settings_unreadable_1.cfg", kWithContent, false},
        {"a name past the last", SaveFolder() + "user_unreadable_101.dat", kClaim, false},
        {"a name without a number", SaveFolder() + "user_unreadable_x.dat", kClaim, false},
        {"a link to an empty file", SaveFolder() + "user_unreadable_3.dat", kLinkToAnEmptyFile, false},
        {"an empty folder", SaveFolder() + "user_unreadable_4.dat", kEmptyFolder, false},
        {"a claim a running keep-aside holds", SaveFolder() + "user_unreadable_5.dat", kClaimAndHeld, false},
        {"a mark a running keep-aside holds before its claim", SaveFolder() + "user_unreadable_9.dat",
         kMarkAloneAndHeld, false},
        {"a mark without its claim beside an empty profile kept and told", SaveFolder() + "user_unreadable_10.dat",
         kMarkBeforeTheClaimBesideAnEmptyToldFile, false},
        {"a mark without its claim beside a profile kept and told", SaveFolder() + "user_unreadable_11.dat",
         kMarkBeforeTheClaimBesideAToldFile, false},
    };
    TestSupport::TemporaryDirectory elsewhere;
    std::vector<int> held;
    for (const Case& c : cases)
    {
        const std::string mark = c.path + ".untold";
        switch (c.kind)
        {
        case kClaim:
        case kClaimAndHeld:
            TestSupport::WriteFile(c.path, "");
            TestSupport::WriteFile(mark, "claim\n");
            break;
        case kNamedClaim:
        {
            TestSupport::WriteFile(c.path, "");
            struct stat claim = {};
            ASSERT_EQ(0, stat(c.path.c_str(), &claim));
            TestSupport::WriteFile(mark, "claim\n" + std::to_string(claim.st_dev) + " " + std::to_string(claim.st_ino) +
                                             "\n");
            break;
        }
        case kMarkAlone:
        case kMarkAloneAndHeld:
            TestSupport::WriteFile(mark, "claim\n");
            break;
        case kEmptyKeptAndTold:
            TestSupport::WriteFile(c.path, "");
            break;
        case kWithContent:
            TestSupport::WriteFile(c.path, "kept");
            break;
        case kLinkToAnEmptyFile:
            TestSupport::WriteFile(elsewhere.File("empty"), "");
            std::filesystem::create_symlink(elsewhere.File("empty"), c.path);
            break;
        case kEmptyFolder:
            std::filesystem::create_directory(c.path);
            break;
        case kMarkBeforeTheClaimBesideAnEmptyToldFile:
        case kMarkBeforeTheClaimBesideAToldFile:
            TestSupport::WriteFile(c.path, c.kind == kMarkBeforeTheClaimBesideAToldFile ? "kept" : "");
            TestSupport::WriteFile(mark, "");
            break;
        }
        if (c.kind == kClaimAndHeld || c.kind == kMarkAloneAndHeld)
        {
            // A keep-aside holds its mark and its claim until its file is in place.
            for (std::string const& name : {c.path, mark})
            {
                if (std::filesystem::exists(name))
                {
                    held.push_back(open(name.c_str(), O_RDWR));
                    ASSERT_EQ(0, flock(held.back(), LOCK_EX));
                }
            }
        }
    }

    // As the start does: the settings, then the profile.
    testing::internal::CaptureStdout();
    GameSettings::LoadSettings();
    std::string log = testing::internal::GetCapturedStdout();
    log += LoadAsNextRun();
    for (int file : held)
    {
        close(file);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string mark = c.path + ".untold";
        const bool heldOn = c.kind == kClaimAndHeld || c.kind == kMarkAloneAndHeld;
        const bool marked = heldOn || (c.kind == kClaim && !c.removed);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(mark)), marked);
        if (c.kind == kMarkAlone || c.kind == kMarkAloneAndHeld)
        {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(c.path)));
            continue;
        }
        EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(c.path)), c.removed);
        EXPECT_EQ(CountOf(log, "Removed \"" + c.path +
                                   "\", which a start cut short had claimed to keep a file aside "
                                   "under and left empty.\n"),
                  c.removed ? 1u : 0u)
            << log;
        if (c.kind == kWithContent || c.kind == kMarkBeforeTheClaimBesideAToldFile)
        {
            EXPECT_EQ(TestSupport::ReadFile(c.path), "kept");
        }
    }
    EXPECT_TRUE(std::filesystem::exists(elsewhere.File("empty")));
    EXPECT_EQ(log.find("Zingo Dash cannot"), std::string::npos) << "nothing untold is told" << log;
}

// A name kept and told long ago is passed over before a mark is made beside it, so that a start killed in that
// moment leaves nothing the next start could take the told file for: it stays as it was, empty or not, and is told
// no more. The start is killed should it ever make the mark for the told file's name, or come to claim that name.
TEST_F(ProfileTest, ANameKeptAndToldIsPassedOverBeforeAnyMarkIsMadeBesideIt)
{
    struct Case
    {
        const char* what;
        std::string content;
        const char* variable;
        const char* file;
    };
    const Case cases[] = {
        {"an empty profile kept and told, should its mark be made", "", "ZINGO_TEST_KILL_AFTER_MARK_OF",
         "user_unreadable_1.dat.untold"},
        {"an empty profile kept and told, should its name be claimed", "", "ZINGO_TEST_KILL_BEFORE_CLAIM_OF",
         "user_unreadable_1.dat"},
        {"a profile kept and told, should its name be claimed", "kept and told before",
         "ZINGO_TEST_KILL_BEFORE_CLAIM_OF", "user_unreadable_1.dat"},
    };
    const std::string told = SaveFolder() + "user_unreadable_1.dat";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        TestSupport::WriteFile(told, c.content);
        TestSupport::WriteFile(ProfilePath(), "not a profile");
        const pid_t start = fork();
        ASSERT_NE(-1, start);
        if (start == 0)
        {
            setenv(c.variable, c.file, 1);
            LoadAsNextRun();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(start, waitpid(start, &status, 0));
        EXPECT_TRUE(WIFEXITED(status)) << "the start came to the name that was held";

        const std::string log = LoadAsNextRun();
        EXPECT_EQ(log.find("Zingo Dash cannot"), std::string::npos) << log;
        ASSERT_TRUE(std::filesystem::is_regular_file(told));
        EXPECT_EQ(TestSupport::ReadFile(told), c.content);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(told + ".untold")));
        EXPECT_EQ(TestSupport::ReadFile(SaveFolder() + "user_unreadable_2.dat"), "not a profile");
    }
}

// Two starts at the same instant both find the profile, or the settings, unreadable: the one that keeps the file
// aside tells the player where it went; the other, whose rename finds it gone, has nothing to keep and says nothing
// false, and leaves no name claimed.
TEST_F(ProfileTest, OfTwoStartsAtOnceOnlyTheOneThatKeepsTheFileSpeaks)
{
    struct Case
    {
        const char* what;
        std::string path;
        std::string content;
        // The first two names the file is kept under.
        std::string first;
        std::string second;
        std::function<std::string()> start;
        std::string told;
    };
    const Case cases[] = {
        {"the profile", ProfilePath(), "not a profile", "user_unreadable_1.dat", "user_unreadable_2.dat",
         [&] { return LoadAsNextRun(); }, "Zingo Dash cannot read your progress"},
        {"the settings", SaveFolder() + "user_settings.cfg", "{ \"window_width\": 640, ",
         "user_settings_unreadable_1.cfg", "user_settings_unreadable_2.cfg",
         []
         {
             GameSettings::theLocalSettings = false;
             testing::internal::CaptureStdout();
             GameSettings::LoadSettings();
             return testing::internal::GetCapturedStdout();
         },
         "Zingo Dash cannot read the text of your settings"},
    };
    TestSupport::TemporaryDirectory output;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        TestSupport::WriteFile(c.path, c.content);
        // One start stops as its rename comes, with the first name claimed...
        const pid_t paused = fork();
        ASSERT_NE(-1, paused);
        if (paused == 0)
        {
            setenv("ZINGO_TEST_PAUSE_BEFORE_RENAME_OF", c.first.c_str(), 1);
            const std::string log = c.start();
            TestSupport::WriteFile(output.File("log"), log);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(paused, waitpid(paused, &status, WUNTRACED));
        ASSERT_TRUE(WIFSTOPPED(status));
        // ... the other keeps the file aside meanwhile, and then the first goes on.
        const std::string log = c.start();
        ASSERT_EQ(0, kill(paused, SIGCONT));
        ASSERT_EQ(paused, waitpid(paused, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        const std::string pausedLog = TestSupport::ReadFile(output.File("log"));

        EXPECT_EQ(CountOf(log, c.told), 1u) << log;
        EXPECT_EQ(CountOf(log, "The file is kept, as it was, as:\n" + SaveFolder() + c.second + "\n"), 1u) << log;
        EXPECT_EQ(pausedLog.find("Zingo Dash cannot"), std::string::npos) << pausedLog;
        EXPECT_EQ(TestSupport::ReadFile(SaveFolder() + c.second), c.content);
        for (std::string const& name :
             {SaveFolder() + c.first, SaveFolder() + c.first + ".untold", SaveFolder() + c.second + ".untold", c.path})
        {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(name))) << name;
        }
    }
}

// An empty profile is kept aside like any other it cannot read, and stays kept: at every later start, and after a
// start killed before its box, which the next start tells. A start killed before the rename leaves only its claim,
// which goes, and the profile is kept by the next start.
TEST_F(ProfileTest, AnEmptyProfileKeptAsideStaysKept)
{
    const std::string kept = SaveFolder() + "user_unreadable_1.dat";
    for (const char* killedBefore :
         {static_cast<const char*>(nullptr), "ZINGO_TEST_KILL_BEFORE_TELLING_OF", "ZINGO_TEST_KILL_BEFORE_RENAME_OF"})
    {
        SCOPED_TRACE(killedBefore != nullptr ? killedBefore : "no kill");
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        TestSupport::WriteFile(ProfilePath(), "");
        if (killedBefore != nullptr)
        {
            EXPECT_EXIT(
                {
                    setenv(killedBefore, "user_unreadable_1.dat", 1);
                    LoadAsNextRun();
                },
                testing::KilledBySignal(SIGKILL), "");
        }
        const std::string log = LoadAsNextRun();
        EXPECT_EQ(CountOf(log, KeptBox(kept)), 1u) << log;
        EXPECT_EQ(CountOf(log, "Zingo Dash cannot"), 1u) << log;
        TrackManager::SaveTrackInformation();
        for (int start = 0; start < 2; ++start)
        {
            const std::string later = LoadAsNextRun();
            EXPECT_EQ(later.find("Zingo Dash cannot"), std::string::npos) << later;
            EXPECT_EQ(later.find("Removed"), std::string::npos) << later;
            ASSERT_TRUE(std::filesystem::is_regular_file(kept));
            EXPECT_EQ(TestSupport::ReadFile(kept), "");
            EXPECT_EQ(TestSupport::NamesIn(SaveFolder()),
                      (std::vector<std::string>{"ghosts", "user.dat", "user_unreadable_1.dat"}));
        }
    }
}

// A number whose ghost folder's name holds anything at all is passed over: the kept profile's ghosts join it in a
// folder of its own, and what stood there stays as it was.
TEST_F(ProfileTest, ANumberWhoseGhostFolderIsTakenIsPassedOver)
{
    struct Case
    {
        const char* what;
        std::function<void(std::string const&)> occupy;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"an empty folder", [](std::string const& path) { std::filesystem::create_directory(path); },
         std::filesystem::file_type::directory},
        {"a file", [](std::string const& path) { TestSupport::WriteFile(path, "the player's"); },
         std::filesystem::file_type::regular},
        {"a link to nothing", [](std::string const& path) { std::filesystem::create_symlink("nowhere", path); },
         std::filesystem::file_type::symlink},
    };
    const std::string taken = SaveFolder() + "user_unreadable_1_ghosts";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        c.occupy(taken);
        TestSupport::WriteFile(ProfilePath(), "not a profile of this game");
        TestSupport::WriteFile(TrackManager::GetTrackGhostFilepath(1), "ghost of track 1");

        const std::string log = LoadAsNextRun();
        const std::string kept = SaveFolder() + "user_unreadable_2.dat";
        const std::string keptGhosts = SaveFolder() + "user_unreadable_2_ghosts/";
        EXPECT_EQ(CountOf(log, KeptBox(kept, keptGhosts)), 1u) << log;
        EXPECT_EQ(TestSupport::ReadFile(keptGhosts + "easy_does_it.rec"), "ghost of track 1");
        EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "user_unreadable_1.dat"));
        EXPECT_TRUE(std::filesystem::is_empty(ZingoDash::GetGhostDirectory()));
        EXPECT_EQ(std::filesystem::symlink_status(taken).type(), c.type);
        if (c.type == std::filesystem::file_type::regular)
        {
            EXPECT_EQ(TestSupport::ReadFile(taken), "the player's");
        }
    }
}

// A start killed after the profile went aside and before its ghosts joined it, and a new profile standing where it
// was by the next start: the ghosts left are the new profile's, and only the kept profile is told.
TEST_F(ProfileTest, AKeptProfilesGhostsStayWithANewProfileThatStandsAgain)
{
    std::filesystem::create_directories(SaveFolder());
    TestSupport::WriteFile(ProfilePath(), "not a profile of this game");
    TestSupport::WriteFile(TrackManager::GetTrackGhostFilepath(1), "ghost of track 1");
    EXPECT_EXIT(
        {
            setenv("ZINGO_TEST_KILL_BEFORE_RENAME_OF", "easy_does_it.rec", 1);
            LoadAsNextRun();
        },
        testing::KilledBySignal(SIGKILL), "");
    TestSupport::WriteFile(ProfilePath(),
                           Profile("Racer", kIdentifier, 1, Record({Path(1), 2, TrackManager::kGolden, 3900, 3900})));

    const std::string log = LoadAsNextRun();
    const std::string kept = SaveFolder() + "user_unreadable_1.dat";
    EXPECT_EQ(CountOf(log, KeptBox(kept)), 1u) << log;
    EXPECT_EQ(TrackManager::GetUsername(), "Racer");
    EXPECT_EQ(TestSupport::ReadFile(TrackManager::GetTrackGhostFilepath(1)), "ghost of track 1");
    const std::string keptGhosts = SaveFolder() + "user_unreadable_1_ghosts";
    EXPECT_TRUE(!std::filesystem::exists(keptGhosts) || std::filesystem::is_empty(keptGhosts));
}

// A profile that is there but cannot be opened (a file its owner may not read, a link that leads to itself) would
// be saved over like a missing one: it is kept aside instead, and the player, who meets a fresh game, is told
// once where the progress went. Run as a player who owns the files, since root reads a file of any mode.
TEST_F(ProfileTest, AProfileThatCannotBeOpenedIsKeptAsideAndThePlayerTold)
{
    std::filesystem::create_directories(SaveFolder());
    const std::string written = Profile("Racer", kIdentifier, 1, Record({Path(5), 1, TrackManager::kGolden}));
    for (const bool isLink : {false, true})
    {
        SCOPED_TRACE(isLink ? "a link that leads to itself" : "a file of mode 000");
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        if (isLink)
        {
            std::filesystem::create_symlink("user.dat", ProfilePath());
        }
        else
        {
            TestSupport::WriteFile(ProfilePath(), written);
            ASSERT_EQ(0, chmod(ProfilePath().c_str(), 0000));
        }
        TestSupport::GiveToTheUnprivilegedUser(mHome.Path());
        const std::string kept = SaveFolder() + "user_unreadable_1.dat";
        const auto asThePlayer = [&]
        {
            const std::string log = LoadAsNextRun();
            EXPECT_NE(log.find("Error: Unable to read the user profile information from \"" + ProfilePath() + "\": "),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("The unreadable profile is kept as \"" + kept + "\""), std::string::npos) << log;
            EXPECT_EQ(CountOf(log, KeptBox(kept)), 1u) << log;
            EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
            TrackManager::SaveTrackInformation();
            EXPECT_EQ(Get<uint64_t>(TestSupport::ReadFile(ProfilePath()), 0), 3u);
            // Told once: the next start finds the new profile and nothing to tell.
            const std::string next = LoadAsNextRun();
            EXPECT_EQ(next.find("Zingo Dash cannot"), std::string::npos) << next;
        };
        EXPECT_TRUE(TestSupport::RunWithoutPrivileges(asThePlayer));
        if (isLink)
        {
            EXPECT_EQ(std::filesystem::read_symlink(kept), "user.dat");
        }
        else
        {
            EXPECT_EQ(TestSupport::ReadFileOfAnyMode(kept), written);
        }
    }
}

// A named pipe, a folder or a link to a pipe where the profile belongs: start-up neither waits on it nor reads
// it, the progress starts afresh, and no save replaces it; the player is told that saves fail.
TEST_F(ProfileTest, SomethingOtherThanAFileWhereTheProfileBelongsIsLeftWhereItIs)
{
    TestSupport::TemporaryDirectory elsewhere;
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    for (const TestSupport::OddFile& c : TestSupport::kOddFiles)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        ASSERT_TRUE(TestSupport::MakeOddFile(c.kind, ProfilePath(), pipe));
        ZingoDash::ForgetThatSavesFailed();
        const std::string log = LoadAsNextRun();
        EXPECT_NE(log.find("Error: Unable to load the user profile information from \"" + ProfilePath() +
                           "\": " + c.reason + ". It is left where it is, and the progress starts afresh.\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
        EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kUnlocked);

        testing::internal::CaptureStdout();
        TrackManager::SaveTrackInformation();
        const std::string saved = testing::internal::GetCapturedStdout();
        EXPECT_NE(saved.find("Zingo Dash cannot save"), std::string::npos) << saved;
        EXPECT_EQ(std::filesystem::symlink_status(ProfilePath()).type(), c.type);
        EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "user_unreadable_1.dat"));
    }
    ZingoDash::ForgetThatSavesFailed();
}

// The disk filling between a new best's ghost and the profile: the ghost waits, staged, for a profile save that
// succeeds, so that the best on disk and the ghost beside it are always of one run.
TEST_F(ProfileTest, AStagedGhostLandsOnlyWithTheProfile)
{
    const std::string ghostPath = ZingoDash::GetGhostDirectory() + "easy_does_it.rec";
    TestSupport::WriteFile(ghostPath, "ghost of 3900 ms");
    Track(1).mProgress.mBestTime = 3900;
    TrackManager::SaveTrackInformation();

    // The profile cannot be saved: a folder stands in its way, as a full disk would stop it.
    std::filesystem::rename(ProfilePath(), SaveFolder() + "aside");
    std::filesystem::create_directory(ProfilePath());
    ZingoDash::ForgetThatSavesFailed();
    int landed = 0;
    {
        Core::Utilities::StagedFile ghost;
        ASSERT_TRUE(ghost.Stage(ghostPath, "ghost of 3780 ms"));
        TrackManager::CompleteTrack(1, 3780, ghost.TemporaryPath());
        TrackManager::SaveWithTheProfile(std::move(ghost), [&landed] { ++landed; });
    }
    testing::internal::CaptureStdout();
    TrackManager::SaveTrackInformation();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(TestSupport::ReadFile(ghostPath), "ghost of 3900 ms");
    EXPECT_EQ(landed, 0);

    // A later save that succeeds (the quit's, once there is room again) brings both.
    std::filesystem::remove(ProfilePath());
    std::filesystem::rename(SaveFolder() + "aside", ProfilePath());
    TrackManager::SaveTrackInformation();
    EXPECT_EQ(TestSupport::ReadFile(ghostPath), "ghost of 3780 ms");
    EXPECT_EQ(landed, 1);
    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 3780u);
    std::vector<std::string> ghostFolder;
    for (auto const& entry : std::filesystem::directory_iterator(ZingoDash::GetGhostDirectory()))
    {
        ghostFolder.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(std::vector<std::string>{"easy_does_it.rec"}, ghostFolder) << "no temporary file left";
    ZingoDash::ForgetThatSavesFailed();
}

// What stands where the ghost belongs may change between the finish and the save (a folder made meanwhile): the
// profile keeps the new best, the ghost cannot land, and the player is told as of any failed save.
TEST_F(ProfileTest, AStagedGhostThatCannotLandIsToldAsAFailedSave)
{
    const std::string ghostPath = ZingoDash::GetGhostDirectory() + "easy_does_it.rec";
    ZingoDash::ForgetThatSavesFailed();
    {
        Core::Utilities::StagedFile ghost;
        ASSERT_TRUE(ghost.Stage(ghostPath, "ghost of 3780 ms"));
        TrackManager::CompleteTrack(1, 3780, ghost.TemporaryPath());
        TrackManager::SaveWithTheProfile(std::move(ghost));
    }
    std::filesystem::create_directory(ghostPath);
    testing::internal::CaptureStdout();
    TrackManager::SaveTrackInformation();
    TrackManager::SaveTrackInformation();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        CountOf(log, "Zingo Dash cannot save\nYour progress or settings could not be saved to:\n" + ghostPath + "\n"),
        1u)
        << log;
    EXPECT_TRUE(std::filesystem::is_empty(ghostPath));
    LoadAsNextRun();
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 3780u);
    ZingoDash::ForgetThatSavesFailed();
}

// Two files waiting on the profile, the first of which cannot land (a folder made where it belongs meanwhile): the
// second is in place before the box tells of the first, as the box waits for an answer and the game may be killed
// meanwhile. Not killed, the box names the first, once, and only the second's own step follows its landing.
TEST_F(ProfileTest, EveryFileWaitingOnTheProfileIsTriedBeforeTheBoxTellsOfOneThatCannotLand)
{
    const std::string first = TrackManager::GetTrackGhostFilepath(1);
    const std::string second = TrackManager::GetTrackGhostFilepath(2);
    std::vector<std::string> landed;
    const auto saveBoth = [&]
    {
        for (std::string const& path : {first, second})
        {
            Core::Utilities::StagedFile file;
            ASSERT_TRUE(file.Stage(path, "staged for " + path));
            TrackManager::SaveWithTheProfile(std::move(file), [&landed, path] { landed.push_back(path); });
        }
        std::filesystem::create_directory(first);
        TrackManager::SaveTrackInformation();
    };
    ZingoDash::ForgetThatSavesFailed();
    EXPECT_EXIT(
        {
            setenv("ZINGO_TEST_KILL_BEFORE_TELLING_OF", std::filesystem::path(first).filename().c_str(), 1);
            saveBoth();
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(TestSupport::ReadFile(second), "staged for " + second) << "killed at the box about the first";
    EXPECT_TRUE(std::filesystem::is_empty(first));

    std::filesystem::remove(first);
    std::filesystem::remove(second);
    testing::internal::CaptureStdout();
    saveBoth();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CountOf(log, "Zingo Dash cannot save"), 1u) << log;
    EXPECT_EQ(CountOf(log, "Zingo Dash cannot save\nYour progress or settings could not be saved to:\n" + first + "\n"),
              1u)
        << log;
    EXPECT_EQ(landed, std::vector<std::string>{second});
    EXPECT_EQ(TestSupport::ReadFile(second), "staged for " + second);
    EXPECT_TRUE(std::filesystem::is_empty(first));
    ZingoDash::ForgetThatSavesFailed();
}

TEST_F(ProfileTest, HostileProfilesLoadWhatIsSound)
{
    const MapleGrove::int64 now = TrackManager::WallClockMicroseconds();
    const std::string unterminatedPath(256, 'p');
    const std::string records = Record({Path(1), 2, 200, 4100, 4100}) +
                                Record({Path(2), 1, TrackManager::kFinished, 9000, 9000, now + 3600000000LL, 4}) +
                                Record({unterminatedPath, 1, TrackManager::kGolden});

    struct Case
    {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a record count of 2^60", Profile("Racer", kIdentifier, uint64_t{1} << 60, records)},
        {"a name without a terminator", Profile(std::string(16, 'N'), kIdentifier, 3, records)},
        {"an identifier that is not hexadecimal", Profile("Racer", std::string(33, 'z'), 3, records)},
        {"a file cut inside a record", Profile("Racer", kIdentifier, 3, records).substr(0, kHeaderSize + 1600)},
        {"a file cut inside the header", Profile("Racer", kIdentifier, 3, records).substr(0, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFile(ProfilePath(), c.file);
        LoadAsNextRun();
        ASSERT_EQ(TrackManager::GetNumberOfTracks(), 62);
        EXPECT_LE(TrackManager::GetUsername().size(), 15u);
        const std::string identifier = TrackManager::GetMachineIdentifier();
        EXPECT_EQ(identifier.size(), 32u);
        EXPECT_EQ(identifier.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
        // A status past golden counts as locked, and track 1 is unlocked whatever the file says.
        EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kUnlocked);
        // A cache dated in the future is stale, so the service is asked again.
        EXPECT_LT(Track(2).mBestTimes.mLastUpdate, TrackManager::WallClockMicroseconds());
    }
}

TEST_F(ProfileTest, ANewNameIsSavedAtOnce)
{
    TrackManager::CompleteTrack(1, 5000, "");
    TrackManager::SetUsername("Newcomer");
    const std::string bytes = TestSupport::ReadFile(ProfilePath());
    ASSERT_EQ(bytes.size(), kHeaderSize + 62 * kRecordSize);
    EXPECT_EQ(bytes.substr(8, 9), "Newcomer\0"s);
    EXPECT_EQ(Get<uint32_t>(bytes, kHeaderSize + 336), 5000u);

    // Before the table is loaded nothing is written: there would be no progress to save with the name.
    TrackManager::theTrackInformation.clear();
    TrackManager::SetUsername("Later");
    EXPECT_EQ(TestSupport::ReadFile(ProfilePath()), bytes);
}

TEST_F(ProfileTest, SaveKilledBeforeTheRenameLeavesTheOldFileWhole)
{
    TrackManager::CompleteTrack(1, 5000, "");
    TrackManager::SaveTrackInformation();
    const std::string before = TestSupport::ReadFile(ProfilePath());

    EXPECT_EXIT(
        {
            setenv("ZINGO_TEST_KILL_BEFORE_RENAME", "1", 1);
            TrackManager::CompleteTrack(1, 3000, "");
            TrackManager::SaveTrackInformation();
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(TestSupport::ReadFile(ProfilePath()), before);
}
} // namespace
