// Random identifiers, file helpers on real files (a full disk and a folder the process may not write
// included) and the readers of definition values.

#include "core/utilities.hpp"

#include "maple_grove/core/mg_json.hpp"
#include "support/test_support.hpp"
#include "support/unprivileged_check.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace Core::Utilities;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector3;
using TestSupport::RunWithoutPrivileges;

bool IsLowercaseHex(std::string const& text)
{
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A folder others may enter, so that the unprivileged child reaches the files in it.
class SharedDirectory : public TestSupport::TemporaryDirectory
{
public:
    SharedDirectory() { chmod(Path().c_str(), 0755); }
};

std::vector<std::string> FilesIn(std::string const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RandomTextTest, HexHasTwoLowercaseDigitsPerByte)
{
    EXPECT_EQ("", GenerateHex(0));
    const std::string three = GenerateHex(3);
    EXPECT_EQ(6u, three.size());
    EXPECT_TRUE(IsLowercaseHex(three)) << three;

    // Enough bytes that every value shows up: small ones keep their leading zero ("0a"), so the pairs
    // decode back to all 256 byte values.
    const std::string many = GenerateHex(8192);
    ASSERT_EQ(16384u, many.size());
    ASSERT_TRUE(IsLowercaseHex(many));
    std::set<int> values;
    for (size_t index = 0; index < many.size(); index += 2)
    {
        values.insert(std::stoi(many.substr(index, 2), nullptr, 16));
    }
    EXPECT_EQ(256u, values.size());
    EXPECT_NE(std::string::npos, many.find("0a"));
}

TEST(RandomTextTest, IdentifiersAreThirtyTwoDigitsAndDiffer)
{
    const std::string first = GenerateUUID();
    const std::string second = GenerateUUID();
    EXPECT_EQ(32u, first.size());
    EXPECT_TRUE(IsLowercaseHex(first)) << first;
    EXPECT_NE(first, second);
}

TEST(RandomTextTest, MissingRandomDeviceFallsBackToTheClockAndSaysSoOnce)
{
    testing::internal::CaptureStdout();
    const MapleGrove::uint32 first = ReadRandomSeed("/nonexistent/random");
    const MapleGrove::uint32 second = ReadRandomSeed("/nonexistent/random");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(first, second);
    EXPECT_EQ("The random device \"/nonexistent/random\" could not be read; random identifiers are seeded from the "
              "clock instead.\n",
              log);
}

TEST(FileTest, FileExistsOnlyWhenItCanBeReadAndWritten)
{
    SharedDirectory folder;
    const std::string file = folder.File("settings.cfg");
    EXPECT_FALSE(DoesFileExist(file));
    TestSupport::WriteFile(file, "{}");
    EXPECT_TRUE(DoesFileExist(file));
    EXPECT_FALSE(DoesFileExist(folder.Path())) << "a folder is no file";
    chmod(file.c_str(), 0444);
    EXPECT_FALSE(RunWithoutPrivileges([&] { return DoesFileExist(file); })) << "read-only for that user";
    EXPECT_EQ("{}", TestSupport::ReadFile(file));
}

// What a player's folder may hold where a file is read or saved, each made for real: the readers must neither
// wait on it nor read it, and a save must leave it where it is.
struct OddFile
{
    const char* what;
    std::function<void(std::string const& path, TestSupport::TemporaryDirectory& elsewhere)> make;
};

const OddFile kOddFiles[] = {
    {"a named pipe", [](std::string const& path, auto&) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
    {"a folder", [](std::string const& path, auto&) { std::filesystem::create_directory(path); }},
    {"a link to a named pipe",
     [](std::string const& path, TestSupport::TemporaryDirectory& elsewhere)
     {
         ASSERT_EQ(0, mkfifo(elsewhere.File("pipe").c_str(), 0600));
         std::filesystem::create_symlink(elsewhere.File("pipe"), path);
     }},
    {"a link to a folder", [](std::string const& path, TestSupport::TemporaryDirectory& elsewhere)
     { std::filesystem::create_directory_symlink(elsewhere.Path(), path); }},
    {"a device", [](std::string const& path, auto&) { std::filesystem::create_symlink("/dev/null", path); }},
};

// A file's kind and, for a link, where it leads: what "left where it is" compares.
std::string KindOf(std::string const& path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    std::string kind = std::to_string(static_cast<int>(status.type()));
    if (std::filesystem::is_symlink(status))
    {
        kind += " -> " + std::filesystem::read_symlink(path, error).string();
    }
    return kind;
}

TEST(FileTest, OnlyPlainFilesAreReadAndNothingElseIsWaitedOnOrReplaced)
{
    for (OddFile const& odd : kOddFiles)
    {
        SCOPED_TRACE(odd.what);
        TestSupport::TemporaryDirectory folder;
        TestSupport::TemporaryDirectory elsewhere;
        const std::string path = folder.File("user.dat");
        odd.make(path, elsewhere);
        const std::string before = KindOf(path);

        std::string content = "stale";
        std::string reason;
        EXPECT_EQ(FileReading::kNotPlainFile, ReadPlainFile(path, content, reason));
        EXPECT_EQ("", content);
        EXPECT_NE(std::string::npos, reason.find("it is a ")) << reason;
        EXPECT_EQ("", LoadFileContentsToString(path, false));
        EXPECT_FALSE(DoesFileExist(path));

        testing::internal::CaptureStdout();
        EXPECT_FALSE(SaveStringContentToFile(path, "new profile"));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(0u, log.find("Failed to save file: \"" + path + "\"\n\tbecause: \"it is a ")) << log;
        EXPECT_EQ(before, KindOf(path)) << "left where it is";
        EXPECT_EQ(std::vector<std::string>{"user.dat"}, FilesIn(folder.Path())) << "no temporary file left";
    }
}

TEST(FileTest, ALinkToAPlainFileIsReadAndSavedThroughAndStaysALink)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::TemporaryDirectory elsewhere;
    const std::string target = elsewhere.File("real.dat");
    const std::string link = folder.File("user.dat");
    TestSupport::WriteFile(target, "old profile");
    std::filesystem::create_symlink(target, link);

    std::string content;
    std::string reason;
    EXPECT_EQ(FileReading::kRead, ReadPlainFile(link, content, reason));
    EXPECT_EQ("old profile", content);
    EXPECT_EQ(FileReading::kRead, ReadPlainFile(link, content, reason, 3)) << "the first bytes only";
    EXPECT_EQ("old", content);
    EXPECT_TRUE(DoesFileExist(link));

    EXPECT_TRUE(SaveStringContentToFile(link, "new profile"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ("new profile", TestSupport::ReadFile(target));
    EXPECT_EQ(std::vector<std::string>{"real.dat"}, FilesIn(elsewhere.Path()));

    // A link to nothing is nothing to read, and nothing to save through.
    std::filesystem::remove(target);
    EXPECT_EQ(FileReading::kMissing, ReadPlainFile(link, content, reason));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveStringContentToFile(link, "newer profile"));
    EXPECT_EQ("Failed to save file: \"" + link + "\"\n\tbecause: \"it is a link to nothing\"\n",
              testing::internal::GetCapturedStdout());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(FileTest, StagedContentLandsOnlyWhenCommittedAndIsRemovedOtherwise)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("easy_does_it.rec");
    TestSupport::WriteFile(file, "old ghost");
    {
        StagedFile staged;
        ASSERT_TRUE(staged.Stage(file, "new ghost"));
        EXPECT_EQ(file, staged.Path());
        EXPECT_EQ("new ghost", TestSupport::ReadFile(staged.TemporaryPath()));
        EXPECT_EQ("old ghost", TestSupport::ReadFile(file));
        // Handed on, the content stays staged under the same name.
        StagedFile moved = std::move(staged);
        EXPECT_FALSE(staged.IsStaged());
        EXPECT_TRUE(moved.IsStaged());
        EXPECT_EQ(2u, FilesIn(folder.Path()).size());
    }
    EXPECT_EQ(std::vector<std::string>{"easy_does_it.rec"}, FilesIn(folder.Path())) << "dropped, not committed";
    EXPECT_EQ("old ghost", TestSupport::ReadFile(file));

    StagedFile staged;
    ASSERT_TRUE(staged.Stage(file, "new ghost"));
    EXPECT_TRUE(staged.Commit());
    EXPECT_FALSE(staged.IsStaged());
    EXPECT_FALSE(staged.Commit()) << "nothing left to commit";
    EXPECT_EQ("new ghost", TestSupport::ReadFile(file));
    EXPECT_EQ(std::vector<std::string>{"easy_does_it.rec"}, FilesIn(folder.Path()));

    // What the name holds is looked at again when the content lands.
    ASSERT_TRUE(staged.Stage(file, "newer ghost"));
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(staged.Commit());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("because: \"it is a folder\""));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(std::vector<std::string>{"easy_does_it.rec"}, FilesIn(folder.Path()));
}

TEST(FileTest, LoadReadsTheWholeFileAndTrimsOnRequest)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("name.txt");
    std::string content("line one\n\0binary\xff tail \t\r\n\n", 27);
    TestSupport::WriteFile(file, content);
    EXPECT_EQ(content, LoadFileContentsToString(file, false));
    EXPECT_EQ(std::string("line one\n\0binary\xff tail", 22), LoadFileContentsToString(file, true));
    EXPECT_EQ("", LoadFileContentsToString(folder.File("missing.txt"), false));
    EXPECT_EQ("", LoadFileContentsToString(folder.Path(), false));
}

TEST(FileTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("user_settings.cfg");
    EXPECT_TRUE(SaveStringContentToFile(file, "first"));
    EXPECT_EQ("first", TestSupport::ReadFile(file));

    chmod(file.c_str(), 0640);
    EXPECT_TRUE(SaveStringContentToFile(file, "second, longer"));
    EXPECT_EQ("second, longer", TestSupport::ReadFile(file));
    struct stat status = {};
    ASSERT_EQ(0, stat(file.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
    EXPECT_TRUE(SaveStringContentToFile(file, ""));
    EXPECT_EQ("", TestSupport::ReadFile(file));
    EXPECT_EQ(std::vector<std::string>{"user_settings.cfg"}, FilesIn(folder.Path())) << "no temporary file left";
}

// A file the owner may not read or write (a player's chmod, a copy from elsewhere) is replaced by one they may:
// the save never copies a mode that would keep the next start from reading it. The other bits stay.
TEST(FileTest, ASavedFileCanAlwaysBeReadAndWrittenByItsOwner)
{
    SharedDirectory folder;
    const struct
    {
        mode_t before;
        mode_t after;
    } cases[] = {{0000, 0600}, {0200, 0600}, {0400, 0600}, {0444, 0644}, {0004, 0604}, {0750, 0750}};
    const std::string file = folder.File("ghost.rec");
    const std::string link = folder.File("link.rec");
    std::filesystem::create_symlink("ghost.rec", link);
    for (auto const& c : cases)
    {
        for (std::string const& saved : {file, link})
        {
            SCOPED_TRACE(std::to_string(c.before) + " through " + saved);
            TestSupport::WriteFile(file, "old");
            ASSERT_EQ(0, chmod(file.c_str(), c.before));
            ASSERT_TRUE(SaveStringContentToFile(saved, "new"));
            struct stat status = {};
            ASSERT_EQ(0, stat(file.c_str(), &status));
            EXPECT_EQ(c.after, status.st_mode & 07777);
            EXPECT_TRUE(std::filesystem::is_symlink(link));
        }
    }
    // Read back by a player who owns it, not by root, who reads anything.
    TestSupport::GiveToTheUnprivilegedUser(folder.Path());
    EXPECT_TRUE(RunWithoutPrivileges(
        [&]
        {
            chmod(file.c_str(), 0000);
            std::string content;
            std::string reason;
            return SaveStringContentToFile(file, "mine") &&
                   ReadPlainFile(file, content, reason) == FileReading::kRead && content == "mine";
        }));
}

TEST(FileTest, SaveIntoAMissingFolderFailsWithTheReason)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("missing/user.dat");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveStringContentToFile(file, "content"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ("Failed to save file: \"" + file + "\"\n\tbecause: \"No such file or directory\"\n", log);
}

TEST(FileTest, SaveIntoAFolderThatCannotBeWrittenLeavesTheOldFileWhole)
{
    SharedDirectory folder;
    const std::string file = folder.File("user.dat");
    TestSupport::WriteFile(file, "old profile");
    chmod(file.c_str(), 0666);
    chmod(folder.Path().c_str(), 0555);
    EXPECT_TRUE(RunWithoutPrivileges([&] { return !SaveStringContentToFile(file, "new profile"); }));
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ("old profile", TestSupport::ReadFile(file));
    EXPECT_EQ(std::vector<std::string>{"user.dat"}, FilesIn(folder.Path()));
}

TEST(FileTest, SaveOntoAFullDiskLeavesTheOldFileWhole)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("user.dat");
    TestSupport::WriteFile(file, "old profile");

    // A file size limit makes the disk "full" after 256 bytes, for this process only. (It limits the file that
    // captures the log as well, which the log line fits in.)
    rlimit original = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &original));
    rlimit small = original;
    small.rlim_cur = 256;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    testing::internal::CaptureStdout();
    const bool saved = SaveStringContentToFile(file, std::string(10000, 'x'));
    const std::string log = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ("Failed to save file: \"" + file + "\"\n\tbecause: \"File too large\"\n", log);
    EXPECT_EQ("old profile", TestSupport::ReadFile(file));
    EXPECT_EQ(std::vector<std::string>{"user.dat"}, FilesIn(folder.Path())) << "the partial file is removed";
}

// Two runs starting at once both find the profile unreadable and both claim a name to keep it under: the second
// finds it gone by its rename. It has kept nothing and lost nothing, and says so rather than that it failed; the
// name it claimed does not stay behind as an empty "kept" file, nor its mark beside the other run's.
TEST(FileTest, AKeepAsideWhoseFileIsGoneByItsRenameKeepsNothingAndClaimsNoName)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteFile(folder.File("user_unreadable_1.dat"), "kept by the other run");
    std::string kept = "left over";
    std::string reason = "left over";
    EXPECT_EQ(KeptAside::kGone,
              KeepAside(folder.File("user.dat"), folder.File("user_unreadable_"), ".dat", 100, kept, reason));
    EXPECT_EQ("", kept);
    EXPECT_EQ("", reason);
    EXPECT_EQ(std::vector<std::string>{"user_unreadable_1.dat"}, FilesIn(folder.Path()));
}

// A kept profile's ghosts move into its folder: a file, or a link that must go on leading to the same file from its
// new folder. What the folder already holds under the name is never replaced; a link's twin that a move cut short
// made before it removed the link is taken as made.
TEST(FileTest, MovingIntoAFolderReplacesNothingAndLinksLeadWhereTheyLed)
{
    enum Kind
    {
        kFile,
        kAbsoluteLink,
        kRelativeLink,
        // Relative too, to a file beside it: a link renamed as it is would lead to nothing from its new folder.
        kLinkToAFileBesideIt,
    };
    enum Waiting
    {
        kNothing,
        kAFile,
        kAnotherLink,
        kTheLinksTwin,
    };
    struct Case
    {
        const char* what;
        Kind kind;
        Waiting waiting;
        bool moved;
    };
    const Case cases[] = {
        {"a file", kFile, kNothing, true},
        {"a file onto a file of that name", kFile, kAFile, false},
        {"a link to a whole path", kAbsoluteLink, kNothing, true},
        {"a link to a whole path onto a file of that name", kAbsoluteLink, kAFile, false},
        {"a link relative to its folder", kRelativeLink, kNothing, true},
        {"a link relative to its folder onto a file of that name", kRelativeLink, kAFile, false},
        {"a link relative to its folder onto another link", kRelativeLink, kAnotherLink, false},
        {"a link relative to its folder whose twin a cut move made", kRelativeLink, kTheLinksTwin, true},
        {"a link to a file beside it in its folder", kLinkToAFileBesideIt, kNothing, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TemporaryDirectory root;
        const std::string ghosts = root.File("ghosts");
        const std::string kept = root.File("kept_ghosts");
        std::filesystem::create_directories(ghosts);
        std::filesystem::create_directories(root.File("mine"));
        TestSupport::WriteFile(root.File("mine/run.rec"), "the ghost");
        const std::string path = ghosts + "/track.rec";
        const std::string destination = kept + "/track.rec";
        const std::string relative = "../mine/run.rec";
        const std::string twin = ghosts + "/" + relative;
        switch (c.kind)
        {
        case kFile:
            TestSupport::WriteFile(path, "the ghost");
            break;
        case kAbsoluteLink:
            std::filesystem::create_symlink(root.File("mine/run.rec"), path);
            break;
        case kRelativeLink:
            std::filesystem::create_symlink(relative, path);
            break;
        case kLinkToAFileBesideIt:
            TestSupport::WriteFile(ghosts + "/run.rec", "the ghost");
            std::filesystem::create_symlink("run.rec", path);
            break;
        }
        if (c.waiting != kNothing)
        {
            std::filesystem::create_directories(kept);
        }
        if (c.waiting == kAFile)
        {
            TestSupport::WriteFile(destination, "already there");
        }
        else if (c.waiting == kAnotherLink)
        {
            std::filesystem::create_symlink("elsewhere.rec", destination);
        }
        else if (c.waiting == kTheLinksTwin)
        {
            std::filesystem::create_symlink(twin, destination);
        }
        const std::filesystem::file_type kind = std::filesystem::symlink_status(path).type();

        std::string reason;
        EXPECT_EQ(MoveIntoFolder(path, kept, reason), c.moved) << reason;
        EXPECT_EQ(TestSupport::ReadFile(root.File("mine/run.rec")), "the ghost");
        if (c.moved)
        {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
            EXPECT_EQ(std::filesystem::symlink_status(destination).type(), kind);
            EXPECT_EQ(TestSupport::ReadFile(destination), "the ghost");
            if (c.kind == kRelativeLink)
            {
                EXPECT_EQ(std::filesystem::read_symlink(destination), twin);
            }
            continue;
        }
        EXPECT_EQ(reason, "the folder holds a file of that name already");
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), kind);
        EXPECT_EQ(TestSupport::ReadFile(path), "the ghost");
        if (c.waiting == kAFile)
        {
            EXPECT_EQ(TestSupport::ReadFile(destination), "already there");
        }
        else
        {
            EXPECT_EQ(std::filesystem::read_symlink(destination), "elsewhere.rec");
        }
    }
}

// The names of the files in the folder other than the one given.
std::vector<std::string> OthersIn(std::string const& folder, std::string const& except)
{
    std::vector<std::string> names = FilesIn(folder);
    names.erase(std::remove(names.begin(), names.end(), except), names.end());
    return names;
}

TEST(UnfinishedSaveTest, ASaveKilledBeforeItsRenameLeavesATemporaryFileThatIsRemovedLater)
{
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("user.dat");
    TestSupport::WriteFile(file, "old profile");
    EXPECT_EXIT(
        {
            setenv("ZINGO_TEST_KILL_BEFORE_RENAME", "1", 1);
            SaveStringContentToFile(file, "new profile");
        },
        testing::KilledBySignal(SIGKILL), "");

    const std::vector<std::string> left = OthersIn(folder.Path(), "user.dat");
    ASSERT_EQ(1u, left.size());
    EXPECT_TRUE(std::regex_match(left[0], std::regex(R"(user\.dat\.saving-[A-Za-z0-9]{6})"))) << left[0];
    EXPECT_EQ("new profile", TestSupport::ReadFile(folder.File(left[0])));
    EXPECT_EQ("old profile", TestSupport::ReadFile(file));

    testing::internal::CaptureStdout();
    EXPECT_EQ(1u, RemoveUnfinishedSaves(folder.Path()));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<std::string>{"user.dat"}, FilesIn(folder.Path()));
    EXPECT_EQ("old profile", TestSupport::ReadFile(file));
}

TEST(UnfinishedSaveTest, OnlyPlainFilesNamedAsTheSaveNamesThemAreRemoved)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::TemporaryDirectory elsewhere;
    const std::vector<std::string> unfinished = {"user.dat.saving-q3ZxA9", "easy_does_it.rec.saving-000000",
                                                 "user_settings.cfg.saving-zzzzzz"};
    const std::vector<std::string> lookalikes = {
        "user.dat",
        // Names a player gives a copy, among them what mkstemp alone would have made.
        "user.dat.backup",
        "user.dat.q3ZxA9",
        "user.dat.saving",
        "user.dat.SAVING-q3ZxA9",
        "user.dat.saving-q3ZxA9.old",
        // Not six letters and digits after the mark, or nothing before it.
        "user.dat.saving-q3ZxA",
        "user.dat.saving-q3ZxA9b",
        "user.dat.saving-q3Z-A9",
        "user.dat.saving-q3Zx\xc3\x84",
        ".saving-q3ZxA9",
    };
    for (std::string const& name : unfinished)
    {
        TestSupport::WriteFile(folder.File(name), "progress");
    }
    for (std::string const& name : lookalikes)
    {
        TestSupport::WriteFile(folder.File(name), "kept");
    }
    // Well named but not a plain file: a folder (with a file of the same kind inside, which is below the
    // folder tidied), a link to a file outside, a link to nowhere and a pipe, which must not block the tidy.
    ASSERT_EQ(0, mkdir(folder.File("ghosts.saving-q3ZxA9").c_str(), 0700));
    TestSupport::WriteFile(folder.File("ghosts.saving-q3ZxA9/user.dat.saving-q3ZxA9"), "kept");
    TestSupport::WriteFile(elsewhere.File("outside.dat"), "kept");
    ASSERT_EQ(0, symlink(elsewhere.File("outside.dat").c_str(), folder.File("link.saving-q3ZxA9").c_str()));
    ASSERT_EQ(0, symlink(elsewhere.File("gone.dat").c_str(), folder.File("dangling.saving-q3ZxA9").c_str()));
    ASSERT_EQ(0, mkfifo(folder.File("pipe.saving-q3ZxA9").c_str(), 0600));
    // A save still writing holds its file locked.
    TestSupport::WriteFile(folder.File("held.rec.saving-AAAAAA"), "being written");
    const int held = open(folder.File("held.rec.saving-AAAAAA").c_str(), O_RDWR);
    ASSERT_EQ(0, flock(held, LOCK_EX));

    testing::internal::CaptureStdout();
    EXPECT_EQ(unfinished.size(), RemoveUnfinishedSaves(folder.Path()));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    close(held);

    std::vector<std::string> kept = lookalikes;
    kept.insert(kept.end(), {"ghosts.saving-q3ZxA9", "link.saving-q3ZxA9", "dangling.saving-q3ZxA9",
                             "pipe.saving-q3ZxA9", "held.rec.saving-AAAAAA"});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, FilesIn(folder.Path()));
    for (std::string const& name : lookalikes)
    {
        EXPECT_EQ("kept", TestSupport::ReadFile(folder.File(name))) << name;
    }
    EXPECT_EQ("kept", TestSupport::ReadFile(folder.File("ghosts.saving-q3ZxA9/user.dat.saving-q3ZxA9")));
    EXPECT_EQ("kept", TestSupport::ReadFile(elsewhere.File("outside.dat")));

    EXPECT_EQ(0u, RemoveUnfinishedSaves(folder.File("missing")));
}

TEST(UnfinishedSaveTest, OneThatCannotBeRemovedStaysAndIsLogged)
{
    SharedDirectory folder;
    const std::string name = "user.dat.saving-q3ZxA9";
    TestSupport::WriteFile(folder.File(name), "progress");
    chmod(folder.File(name).c_str(), 0666);
    chmod(folder.Path().c_str(), 0555);
    const std::string expected = "Could not remove the unfinished save \"" + name + "\" in \"" + folder.Path() +
                                 "\" because: \"Permission denied\"\n";
    EXPECT_TRUE(RunWithoutPrivileges(
        [&]
        {
            testing::internal::CaptureStdout();
            const size_t removed = RemoveUnfinishedSaves(folder.Path());
            return removed == 0 && testing::internal::GetCapturedStdout() == expected;
        }));
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ("progress", TestSupport::ReadFile(folder.File(name)));
}

TEST(UnfinishedSaveTest, AnotherRunStartingDuringASaveLeavesItAlone)
{
    // The other run's tidy goes through its own handles, as one from a second process would. A save is
    // caught in the act once its temporary file has content: the save has taken its lock before writing.
    TestSupport::TemporaryDirectory folder;
    const std::string file = folder.File("user.dat");
    const std::string content(8 << 20, 'p');
    int caught = 0;
    for (int attempt = 0; attempt < 10 && caught == 0; ++attempt)
    {
        std::atomic<bool> done(false);
        bool saved = false;
        std::thread saver(
            [&]
            {
                saved = SaveStringContentToFile(file, content);
                done = true;
            });
        while (!done && caught == 0)
        {
            for (std::string const& name : OthersIn(folder.Path(), "user.dat"))
            {
                struct stat status = {};
                if (stat(folder.File(name).c_str(), &status) == 0 && status.st_size > 0)
                {
                    EXPECT_EQ(0u, RemoveUnfinishedSaves(folder.Path()));
                    ++caught;
                    break;
                }
            }
        }
        saver.join();
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(content.size(), TestSupport::ReadFile(file).size());
    EXPECT_EQ(std::vector<std::string>{"user.dat"}, FilesIn(folder.Path()));
    if (caught == 0)
    {
        GTEST_SKIP() << "every save finished before it could be caught";
    }
}

// Starts a process that runs `hold` (false when it cannot hold what it is to), then `thenTell`, which writes to the
// pipe it is given what the test is to know, and waits to be killed. Gives the process once `size` bytes of what it
// told are read into `told`; -1 when it told nothing, as when it could not hold. What `hold` takes lives on in the
// process, which never returns.
pid_t StartHolder(std::function<bool()> const& hold, std::function<bool(int tell)> const& thenTell, void* told,
                  size_t size)
{
    int tell[2];
    if (pipe(tell) != 0)
    {
        return -1;
    }
    const pid_t holder = fork();
    if (holder == 0)
    {
        close(tell[0]);
        if (hold() && thenTell(tell[1]))
        {
            pause();
        }
        _exit(0);
    }
    close(tell[1]);
    const bool heard = holder > 0 && read(tell[0], told, size) == static_cast<ssize_t>(size);
    close(tell[0]);
    if (!heard && holder > 0)
    {
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    }
    return heard ? holder : -1;
}

// For StartHolder: holds the lock on the path through `held`.
std::function<bool()> Taking(FileLock& held, std::string const& path)
{
    return [&held, path]
    {
        std::string why;
        return held.Take(path, why) == FileLock::Taken::kTaken;
    };
}

// For StartHolder: makes a copy of the holder by fork that never runs another program and waits (the windowing
// library shows its message boxes from one), and tells its process once it has begun.
bool ForkACopyAndTell(int tell)
{
    int begun[2];
    if (pipe(begun) != 0)
    {
        return false;
    }
    const pid_t made = fork();
    if (made == 0)
    {
        if (write(begun[1], "c", 1) == 1)
        {
            pause();
        }
        _exit(0);
    }
    char byte = 0;
    return made > 0 && read(begun[0], &byte, 1) == 1 && write(tell, &made, sizeof(made)) == sizeof(made);
}

// Starts a program that waits, and gives its process once it runs, or -1. It is spawned, as the C library starts
// programs for system() and popen(): without the fork handlers, so that only close-on-exec keeps a handle from it.
pid_t StartAWaitingProgram()
{
    pid_t program = -1;
    char name[] = "sleep";
    char seconds[] = "600";
    char* const arguments[] = {name, seconds, nullptr};
    return posix_spawn(&program, "/bin/sleep", nullptr, nullptr, arguments, environ) == 0 ? program : -1;
}

// For StartHolder: starts a program that waits, and tells its process once it runs.
bool StartAProgramAndTell(int tell)
{
    const pid_t program = StartAWaitingProgram();
    return program > 0 && write(tell, &program, sizeof(program)) == sizeof(program);
}

// The lock a run holds on its user folder: one holder at a time, never waited for, and let go of once the holder
// ends, however it ends; a program the holder started does not keep it.
TEST(FileLockTest, OneHolderAtATimeUntilTheHolderEndsHoweverItEnds)
{
    TestSupport::TemporaryDirectory folder;
    const std::string path = folder.File("zingo_dash.lock");
    std::string reason = "left over";
    auto lock = std::make_unique<FileLock>();
    ASSERT_EQ(FileLock::Taken::kTaken, lock->Take(path, reason));
    EXPECT_EQ("", reason);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    FileLock other;
    EXPECT_EQ(FileLock::Taken::kHeldElsewhere, other.Take(path, reason));
    EXPECT_EQ("", reason);

    const pid_t program = StartAWaitingProgram();
    ASSERT_NE(-1, program);
    lock.reset();
    FileLock afterTheHolder;
    EXPECT_EQ(FileLock::Taken::kTaken, afterTheHolder.Take(path, reason)) << "kept by the program it started";
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);

    // A holder killed: the system lets go of its lock.
    TestSupport::WriteFile(folder.File("other.lock"), "the holder's");
    char byte = 0;
    FileLock held;
    const pid_t holder = StartHolder(
        Taking(held, folder.File("other.lock")), [](int tell) { return write(tell, "y", 1) == 1; }, &byte, 1);
    ASSERT_NE(-1, holder);
    FileLock whileHeld;
    EXPECT_EQ(FileLock::Taken::kHeldElsewhere, whileHeld.Take(folder.File("other.lock"), reason));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    FileLock afterTheKill;
    EXPECT_EQ(FileLock::Taken::kTaken, afterTheKill.Take(folder.File("other.lock"), reason));
    EXPECT_EQ("the holder's", TestSupport::ReadFile(folder.File("other.lock"))) << "a lock writes nothing";
}

// A copy of the holder made by fork that never runs another program (the windowing library shows its message boxes
// from one) holds none of the lock: the holder keeps it while it lives, and once the holder is killed the next run
// takes it while the copy lives on.
TEST(FileLockTest, ACopyOfTheHolderMadeByForkKeepsNothingOnceTheHolderIsGone)
{
    TestSupport::TemporaryDirectory folder;
    const std::string path = folder.File("zingo_dash.lock");
    pid_t copy = -1;
    FileLock held;
    const pid_t holder = StartHolder(Taking(held, path), ForkACopyAndTell, &copy, sizeof(copy));
    ASSERT_NE(-1, holder);

    std::string reason;
    FileLock whileHeld;
    EXPECT_EQ(FileLock::Taken::kHeldElsewhere, whileHeld.Take(path, reason)) << "the holder keeps it";
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_EQ(0, kill(copy, 0)) << "the copy lives on";
    FileLock afterTheHolder;
    EXPECT_EQ(FileLock::Taken::kTaken, afterTheHolder.Take(path, reason)) << "kept by the copy";
    EXPECT_EQ("", reason);
    kill(copy, SIGKILL);
}

// A save holds its temporary file locked from staging to the rename, so that another run's tidy leaves it alone. A
// copy of the saving process made by fork (a message box shown before the rename) or a program it started holds none
// of that lock: once the saver is killed, the next run's tidy removes what it left, while the copy or the program
// lives on.
TEST(UnfinishedSaveTest, ACopyOrAProgramOfAKilledSaverKeepsNoTidyOffItsTemporaryFile)
{
    const struct
    {
        const char* what;
        bool (*startAndTell)(int tell);
    } cases[] = {{"a copy made by fork", ForkACopyAndTell}, {"a program started by exec", StartAProgramAndTell}};
    for (auto const& test : cases)
    {
        SCOPED_TRACE(test.what);
        TestSupport::TemporaryDirectory folder;
        const std::string path = folder.File("easy_does_it.rec");
        StagedFile staged;
        pid_t other = -1;
        const pid_t saver = StartHolder([&] { return staged.Stage(path, "a ghost", "t1234"); }, test.startAndTell,
                                        &other, sizeof(other));
        ASSERT_NE(-1, saver);
        ASSERT_EQ(1u, FilesIn(folder.Path()).size());
        EXPECT_EQ(0u, RemoveUnfinishedSaves(folder.Path())) << "the saver keeps it";
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        ASSERT_EQ(0, kill(other, 0)) << "lives on";
        EXPECT_EQ(1u, RemoveUnfinishedSaves(folder.Path())) << "kept by " << test.what;
        EXPECT_EQ(std::vector<std::string>(), FilesIn(folder.Path()));
        kill(other, SIGKILL);
    }
}

// Anything but a plain file at the lock's name, or a folder where it cannot be made: no lock, with why, and what
// stands there is left as it is. No link is followed out of the folder, and no pipe is waited on.
TEST(FileLockTest, AnythingButAPlainFileAtItsNameGivesNoLockAndIsLeftAsItIs)
{
    std::vector<OddFile> odd(std::begin(kOddFiles), std::end(kOddFiles));
    odd.push_back({"a link to a plain file elsewhere",
                   [](std::string const& path, TestSupport::TemporaryDirectory& elsewhere)
                   {
                       TestSupport::WriteFile(elsewhere.File("file"), "someone else's");
                       std::filesystem::create_symlink(elsewhere.File("file"), path);
                   }});
    odd.push_back({"a link to nothing", [](std::string const& path, TestSupport::TemporaryDirectory& elsewhere)
                   { std::filesystem::create_symlink(elsewhere.File("file"), path); }});
    for (OddFile const& file : odd)
    {
        SCOPED_TRACE(file.what);
        TestSupport::TemporaryDirectory folder;
        TestSupport::TemporaryDirectory elsewhere;
        const std::string path = folder.File("zingo_dash.lock");
        file.make(path, elsewhere);
        const std::string before = KindOf(path);
        const std::vector<std::string> elsewhereBefore = FilesIn(elsewhere.Path());

        FileLock lock;
        std::string reason;
        EXPECT_EQ(FileLock::Taken::kUnusable, lock.Take(path, reason));
        EXPECT_EQ(0u, reason.find("it is a ")) << reason;
        EXPECT_EQ(before, KindOf(path));
        EXPECT_EQ(elsewhereBefore, FilesIn(elsewhere.Path()));
        if (std::filesystem::exists(elsewhere.File("file")))
        {
            EXPECT_EQ("someone else's", TestSupport::ReadFile(elsewhere.File("file")));
            FileLock there;
            EXPECT_EQ(FileLock::Taken::kTaken, there.Take(elsewhere.File("file"), reason)) << "not locked through";
        }
    }

    // A folder that cannot be written: the missing file cannot be made, and one already there is locked all the same.
    SharedDirectory folder;
    TestSupport::WriteFile(folder.File("there.lock"), "");
    chmod(folder.File("there.lock").c_str(), 0644);
    chmod(folder.Path().c_str(), 0555);
    EXPECT_TRUE(RunWithoutPrivileges(
        [&]
        {
            FileLock missing;
            FileLock there;
            std::string reason;
            std::string thereReason;
            return missing.Take(folder.File("zingo_dash.lock"), reason) == FileLock::Taken::kUnusable &&
                   reason == std::strerror(EACCES) &&
                   there.Take(folder.File("there.lock"), thereReason) == FileLock::Taken::kTaken;
        }));
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(std::vector<std::string>{"there.lock"}, FilesIn(folder.Path()));
}

TEST(TrimTest, TrailingWhiteSpaceOnly)
{
    struct Case
    {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {"abc \t\n", "abc"},
        {" \t\r\n\v\f", ""},
        {"", ""},
        {"  lead stays", "  lead stays"},
        {"inner  space\n", "inner  space"},
        // A byte of 0x80 or above is never white space, whatever the locale.
        {"name\xa0\n", "name\xa0"},
        {"\x85 ", "\x85"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.trimmed, TrimTrailingWhitespace(entry.text)) << entry.text;
        std::string inPlace = entry.text;
        EXPECT_EQ(&inPlace, &TrimTrailingWhitespaceInPlace(inPlace));
        EXPECT_EQ(entry.trimmed, inPlace);
    }
}

TEST(DefinitionValueTest, VectorFromAnArrayOfThreeNumbers)
{
    struct Case
    {
        const char* json;
        Vector3 vector;
    };
    const Case cases[] = {
        {"[1, 2.5, 3]", Vector3(1.0f, 2.5f, 3.0f)},
        {"[\"-1\", \"0.5\", \"2\"]", Vector3(-1.0f, 0.5f, 2.0f)},
        {"[true, false, 7, 8]", Vector3(1.0f, 0.0f, 7.0f)},
    };
    for (const Case& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        EXPECT_EQ(entry.vector, LoadFromVector3(MapleGrove::Core::ParseJson(entry.json))) << entry.json;
        EXPECT_TRUE(errors.messages.empty()) << entry.json;
    }
}

TEST(DefinitionValueTest, VectorFromAnythingElseIsReported)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"5", "Expected an array for loading vector3 from DynamicStructure."},
        {"{\"x\": 1}", "Expected an array for loading vector3 from DynamicStructure."},
        {"null", "Expected an array for loading vector3 from DynamicStructure."},
        {"[1, 2]", "mgExternalError: Expected index to be in bounds of array size.\n"},
    };
    for (const Case& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        const Vector3 vector = LoadFromVector3(MapleGrove::Core::ParseJson(entry.json));
        ASSERT_FALSE(errors.messages.empty()) << entry.json;
        EXPECT_EQ(entry.message, errors.messages[0]) << entry.json;
        if (std::string(entry.json) != "[1, 2]")
        {
            EXPECT_EQ(Vector3(), vector);
        }
    }
}

TEST(DefinitionValueTest, TagsAreAppendedAsText)
{
    std::vector<std::string> tags = {"existing"};
    LoadTagArray(tags, MapleGrove::Core::ParseJson("[\"ramp\", 3, true]"));
    EXPECT_EQ((std::vector<std::string>{"existing", "ramp", "3", "true"}), tags);

    for (const char* json : {"[]", "7", "\"ramp\"", "{\"tags\": [\"a\"]}", "null"})
    {
        std::vector<std::string> none;
        LoadTagArray(none, MapleGrove::Core::ParseJson(json));
        EXPECT_TRUE(none.empty()) << json;
    }
}
} // namespace
