// The order of a save's system calls, recorded by wrapping write, fsync, rename and renameat at link time (this
// program only): the content is written to a temporary file, synced, renamed over the file, and the folder synced,
// so that a power loss leaves the old file or the new one, never an empty file under the real name. A new best's
// ghost lands only after the profile that names the best, and one that start-up puts in place is as durable.

#include "core/utilities.hpp"
#include "game/track_manager.hpp"
#include "lap_craft/ghost_file.hpp"
#include "support/test_support.hpp"
#include "zingo_dash.hpp"

#include "../progress_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct Call
{
    std::string name;
    std::string path;
    // The second path, for a rename.
    std::string to;
};

std::vector<Call>* theCalls = nullptr;

std::string PathOf(int file)
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

void Record(Call call)
{
    if (theCalls != nullptr)
    {
        theCalls->push_back(std::move(call));
    }
}

// Records the calls made while it lives.
class CallRecording
{
public:
    CallRecording() { theCalls = &mCalls; }
    ~CallRecording() { theCalls = nullptr; }
    CallRecording(CallRecording const&) = delete;
    CallRecording& operator=(CallRecording const&) = delete;

    // The calls that touched a path beginning with the given one, as "write a", "fsync a", "rename a b".
    std::vector<std::string> Under(std::string const& prefix) const
    {
        std::vector<std::string> calls;
        for (Call const& call : mCalls)
        {
            // The folder itself is named without its final "/".
            if ((call.path + "/").rfind(prefix, 0) == 0)
            {
                calls.push_back(call.name + " " + Short(call.path, prefix) +
                                (call.to.empty() ? "" : " " + Short(call.to, prefix)));
            }
        }
        return calls;
    }

private:
    // The path below the prefix, with a temporary file's six random characters as "XXXXXX".
    static std::string Short(std::string const& path, std::string const& prefix)
    {
        std::string rest = path.size() < prefix.size() ? std::string() : path.substr(prefix.size());
        const size_t mark = rest.find(".saving-");
        if (mark != std::string::npos)
        {
            rest = rest.substr(0, mark) + ".saving-XXXXXX";
        }
        return rest.empty() ? "." : rest;
    }

    std::vector<Call> mCalls;
};
} // namespace

extern "C"
{
    ssize_t __real_write(int file, const void* data, size_t size);
    int __real_fsync(int file);
    int __real_rename(const char* from, const char* to);
    int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);

    ssize_t __wrap_write(int file, const void* data, size_t size)
    {
        if (theCalls != nullptr)
        {
            Record({"write", PathOf(file), ""});
        }
        return __real_write(file, data, size);
    }

    int __wrap_fsync(int file)
    {
        if (theCalls != nullptr)
        {
            Record({"fsync", PathOf(file), ""});
        }
        return __real_fsync(file);
    }

    int __wrap_rename(const char* from, const char* to)
    {
        Record({"rename", from, to});
        return __real_rename(from, to);
    }

    // Recorded as a rename, with the names taken as the folders' handles name them.
    int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to)
    {
        if (theCalls != nullptr)
        {
            Record({"rename", PathOf(fromFolder) + "/" + from, PathOf(toFolder) + "/" + to});
        }
        return __real_renameat(fromFolder, from, toFolder, to);
    }
}

namespace
{
// The folder's real path, as the system names the files in it, ending in "/".
std::string RealFolder(std::string const& folder)
{
    char* real = realpath(folder.c_str(), nullptr);
    const std::string path = std::string(real != nullptr ? real : folder.c_str()) + "/";
    std::free(real);
    return path;
}

TEST(SaveOrderTest, WriteThenSyncTheTemporaryThenRenameThenSyncTheFolder)
{
    TestSupport::TemporaryDirectory folder;
    const std::string real = RealFolder(folder.Path());
    TestSupport::WriteFile(folder.File("user.dat"), "old profile");
    CallRecording recording;
    ASSERT_TRUE(Core::Utilities::SaveStringContentToFile(folder.File("user.dat"), "new profile"));
    EXPECT_EQ((std::vector<std::string>{
                  "write user.dat.saving-XXXXXX",
                  "fsync user.dat.saving-XXXXXX",
                  "rename user.dat.saving-XXXXXX user.dat",
                  "fsync .",
              }),
              recording.Under(real));
}

class ProfileAndGhostOrderTest : public ProgressTest
{
};

TEST_F(ProfileAndGhostOrderTest, ANewBestsGhostLandsAfterTheProfileThatNamesIt)
{
    TrackManager::LoadTrackInformation();
    ZingoDash::GetGhostDirectory();
    const std::string saves = SaveFolder();
    const std::string real = RealFolder(saves);
    CallRecording recording;
    Core::Utilities::StagedFile ghost;
    ASSERT_TRUE(
        ghost.Stage(saves + "ghosts/easy_does_it.rec", std::string(4 + 18, '\0'), TrackManager::StagedGhostNote(3780)));
    TrackManager::CompleteTrack(1, 3780, ghost.TemporaryPath());
    TrackManager::SaveWithTheProfile(std::move(ghost));
    TrackManager::SaveTrackInformation();
    EXPECT_EQ((std::vector<std::string>{
                  "write ghosts/easy_does_it.rec.3780ms.saving-XXXXXX",
                  "fsync ghosts/easy_does_it.rec.3780ms.saving-XXXXXX",
                  "write user.dat.saving-XXXXXX",
                  "fsync user.dat.saving-XXXXXX",
                  "rename user.dat.saving-XXXXXX user.dat",
                  "fsync .",
                  "rename ghosts/easy_does_it.rec.3780ms.saving-XXXXXX ghosts/easy_does_it.rec",
                  "fsync ghosts",
              }),
              recording.Under(real));
}

// A kill between the profile's rename and the ghost's: the start that puts the staged ghost in place syncs the
// ghost folder after the rename, as the save it completes would have.
TEST_F(ProfileAndGhostOrderTest, AStagedGhostPutInPlaceAtStartUpIsRenamedThenItsFolderSynced)
{
    TrackManager::LoadTrackInformation();
    TrackManager::theTrackInformation[0].mProgress.mBestTime = 3780;
    const std::string ghosts = ZingoDash::GetGhostDirectory();
    TestSupport::WriteFile(
        ghosts + "easy_does_it.rec.3780ms.saving-Ab12Cd",
        LapCraft::EncodeGhost(std::vector<LapCraft::GhostKeyFrame>(LapCraft::MostGhostKeyFramesOfRun(3780))));
    const std::string real = RealFolder(SaveFolder());
    CallRecording recording;
    ASSERT_EQ(1, TrackManager::FinishInterruptedGhostSaves());
    EXPECT_EQ((std::vector<std::string>{
                  "rename ghosts/easy_does_it.rec.3780ms.saving-XXXXXX ghosts/easy_does_it.rec",
                  "fsync ghosts",
              }),
              recording.Under(real));
}
} // namespace
