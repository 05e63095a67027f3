#pragma once
// Small services of the game core: random identifiers, whole-file reading and saving, and readers for values
// of the JSON definition files.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "maple_grove/system/mg_system.hpp"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One byte, uniform over 0..255, from a generator seeded freshly from the system's random device.
MapleGrove::uint8 RandomChar();
// count random bytes as 2 x count lowercase hexadecimal digits, without separators.
std::string GenerateHex(unsigned int count);

namespace Core::Utilities
{
// 32 lowercase hexadecimal digits (16 random bytes), without dashes: the machine identifier.
std::string GenerateUUID();
// A seed read from the random device at the path. When the device cannot be read the seed comes from the
// clock and an address instead, and the log says so once per process.
MapleGrove::uint32 ReadRandomSeed(std::string const& devicePath = "/dev/urandom");

// True when a plain file (a link to one counts) can be opened for reading and writing; a folder, a named pipe,
// a device, a missing file and one that cannot be written all give false, and none of them is waited on.
bool DoesFileExist(std::string const& path);

// Files of the player's folder are read as the framework opens them: only plain files, never waiting on one.
using FileReading = MapleGrove::System::FileReading;
// Reads the plain file at the path whole, or only its first `most` bytes.
FileReading ReadPlainFile(std::string const& path, std::string& content, std::string& reason,
                          size_t most = static_cast<size_t>(-1));

// The whole file as text; the empty text when it is not a plain file or cannot be read.
std::string LoadFileContentsToString(std::string const& path, bool trimTrailingWhitespace);

// What became of a file to keep aside.
enum class KeptAside
{
    // It is kept under the name given.
    kKept,
    // It was gone before it could be moved: another run of the game kept it aside first, or the player moved it.
    // Nothing is kept, and nothing is lost.
    kGone,
    // It stays where it is: with the name that failed and why, or with no name when every name is taken.
    kNotKept,
};

// Moves a file the game cannot read out of the way of the save that would replace it, whole, to the first free
// name of "<stem>1<extension>" up to "<stem><most><extension>". A name is free only when nothing at all holds it
// (a folder, a link or a file there is never replaced) and isTaken, when given, does not say that what goes with
// it is taken; it is claimed by creating it exclusively, so that two runs of the game never keep two files under
// one name.
// Until the player has been told (KeptAsideIsTold), a mark beside the kept name, the name followed by ".untold",
// says that its keep-aside is not done, so that a start after a kill at any moment still finishes and tells it
// (TidyInterruptedKeepAsides). The mark is made only for a name that nothing holds, before the name is claimed; it
// says when the claim is about to be made and names the claim before the file is renamed over it, so that a claim
// never filled is told from a kept file that is empty, and a mark never stands beside a file it did not claim.
KeptAside KeepAside(std::string const& path, std::string const& stem, std::string const& extension, int most,
                    std::string& kept, std::string& reason,
                    std::function<bool(std::string const& kept)> const& isTaken = {});
// The player has been told where the file went: its keep-aside is done.
void KeptAsideIsTold(std::string const& kept);
// For start-up, before anything is kept aside under these names: what keep-asides that a kill cut short left. Only
// a name with a mark that no running keep-aside holds is looked at: a claim never filled goes with its mark, and so
// does a mark whose file never reached its name or that a kill left before its claim was made, beside whatever the
// name holds; a kept file whose player was never told, empty or not, stays. Gives
// those kept files, in the order of their numbers; each stays so until KeptAsideIsTold. A name without a mark (a
// keep-aside that was told, anything of the player's) is never touched.
std::vector<std::string> TidyInterruptedKeepAsides(std::string const& stem, std::string const& extension, int most);

// Moves the file at the path (a link as itself) into the folder, made when missing, under its own name, and syncs
// both folders; what the folder already holds under that name is never replaced. A link that leads somewhere
// relative to its folder is made again in the new folder leading to the same file, and then removed. False, with
// why, when it could not be moved.
bool MoveIntoFolder(std::string const& path, std::string const& folder, std::string& reason);

// A handle through which this process holds a lock on a file, closed when the object goes. The lock is the process's
// alone: the handle is close-on-exec, so a program started by exec never has it, and a copy of the process made by
// fork without exec (the windowing library shows its message boxes from one), which would share it and the lock for
// as long as it lived, closes it as it begins. A box left on screen after the game was killed then holds nothing.
// Closing one of several handles to a lock leaves the lock with the others: the process that took it keeps it.
class LockHandle
{
public:
    LockHandle() = default;
    ~LockHandle();
    LockHandle(LockHandle&& other) noexcept;
    LockHandle& operator=(LockHandle&& other) noexcept;
    LockHandle(LockHandle const&) = delete;
    LockHandle& operator=(LockHandle const&) = delete;

    // Keeps the handle that `open` gives (a new one, opened close-on-exec, or -1 with errno), with no copy made by
    // fork between the open and the keeping. Not open, with errno as `open` left it, when it gave -1.
    static LockHandle Open(std::function<int()> const& open);

    bool IsOpen() const { return mFile >= 0; }
    int Get() const { return mFile; }
    // Closes the handle now, if open: false, with errno, when close reports an error.
    bool Close();

private:
    int mFile = -1;
};

// New content for a file, complete on the disk under a temporary name beside the file until Commit renames it
// over the file, so that the old file stays whole until the new one is: a full disk, a failing device or a crash
// halfway leaves either the old content or the new, never a mix. The file may be missing or a plain file; a
// link to a plain file is saved through and stays a link. Anything else (a folder, a named pipe, a device) is
// never replaced. The new file has the old one's permissions, or the process's for a new file, and can always be
// read and written by its owner. Content staged and never committed is removed when the object goes. A process
// killed in the middle leaves the temporary file behind, named "<file>.saving-" and six letters or digits, or
// "<file>.<note>.saving-" and six letters or digits when the content was staged with a note.
class StagedFile
{
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(StagedFile const&) = delete;
    StagedFile& operator=(StagedFile const&) = delete;

    // Writes the content under the temporary name and syncs it to the disk; a failure logs why and gives false.
    // A note (letters and digits) goes into the temporary name, so that a start after a crash can tell what the
    // content was for (FinishUnfinishedSave).
    bool Stage(std::string const& path, std::string const& content, std::string const& note = std::string());
    // Renames the staged content over the file and syncs the folder; a failure logs why, removes the temporary
    // file and gives false. Nothing staged gives false.
    bool Commit();
    // Removes what is staged, if anything; the file stays as it was.
    void Discard();

    bool IsStaged() const { return !mTemporary.empty(); }
    // The file the content is for, as given to Stage.
    std::string const& Path() const { return mPath; }
    // Where the staged content lies until it is committed.
    std::string const& TemporaryPath() const { return mTemporary; }

private:
    std::string mPath;
    std::string mTarget;
    std::string mTemporary;
    // Held locked until the rename, so that another run of the game starting meanwhile leaves the file alone.
    LockHandle mLock;
};

// Stages the content and commits it at once: false, logged, with the old file left whole, when either fails.
bool SaveStringContentToFile(std::string const& path, std::string const& content);
// Removes the temporary files that saves cut short left in the folder (not below it) and gives how many.
// Only plain files named as the save names them go, and not while a save is still writing one; links,
// folders and every other name stay. A file that cannot be removed is logged.
size_t RemoveUnfinishedSaves(std::string const& folder);
// Completes a save that a crash cut short between staging and committing: content staged for the path with the
// note, left beside the file it was saved to (the path, or the plain file a link there leads to) by a save that no
// longer runs, and that isWhole (given the temporary file's path) accepts, is renamed over that file and its folder
// synced; a link stays a link. Gives whether one was; a name that holds anything but a plain file or a link to one
// (a folder, a pipe, a link to nothing) is never replaced. What is not taken is left for RemoveUnfinishedSaves, or,
// beside a link's file elsewhere, for RemoveUnfinishedSavesOf.
bool FinishUnfinishedSave(std::string const& path, std::string const& note,
                          std::function<bool(std::string const& temporaryPath)> const& isWhole);
// RemoveUnfinishedSaves for the saves of one file only, beside the file they were saved to: for a link, the plain
// file it leads to, whose folder may be none of the game's. Only temporary files named after that file go.
size_t RemoveUnfinishedSavesOf(std::string const& path);

// A lock on a file, held for as long as the object lives and never past the process: the system lets go of it
// however the process ends, so that a kill leaves nothing behind that keeps the next run out. It is the process's
// alone: a copy made by fork gives up its share as it begins, so a copy that outlives the process (a message box,
// say) keeps nothing, and a program started by exec never has one. It is advisory: it keeps out only those that take
// it too. The file stays when the lock goes (removing it could let a run that just opened it lock a file no longer
// there, beside another that made a new one).
class FileLock
{
public:
    enum class Taken
    {
        kTaken,
        // Another process holds it.
        kHeldElsewhere,
        // No lock can be had on the file, with why: the caller goes on without one.
        kUnusable,
    };

    FileLock() = default;
    FileLock(FileLock const&) = delete;
    FileLock& operator=(FileLock const&) = delete;

    // Takes the lock on the plain file at the path, made when missing, without waiting for it: once per object.
    // Nothing but a plain file is opened, never through a link and never waiting, so no link leads it out of its
    // folder and no pipe holds it up; a link, folder, pipe or anything else at the name, a folder where the file
    // cannot be made, and a file system without locks give kUnusable, and what stands there is left as it is.
    Taken Take(std::string const& path, std::string& reason);

private:
    LockHandle mFile;
};

// Tests stop the process at a chosen moment to show what a kill there leaves behind: at the moment named
// ("AFTER_MARK" just after a keep-aside's mark is made, "BEFORE_CLAIM" before a name is claimed to keep a file under,
// "BEFORE_RENAME" before a rename onto a file, "BEFORE_TELLING" before a box telling of a file, "BEFORE_LOCK"
// before the game takes the lock on its user folder) when ZINGO_TEST_KILL_<moment> is set, or only when
// ZINGO_TEST_KILL_<moment>_OF is the name of the file (without its folder): the mark's, the claimed or kept name,
// the file renamed onto, the lock's. ZINGO_TEST_PAUSE_<moment>[_OF] stops it there until it is told to go on
// (SIGCONT), to show what another run does meanwhile.
void KillHereInTests(char const* moment, std::string const& path);

// Removes trailing spaces, tabs, line ends, vertical tabs and form feeds; stops at a byte of 0x80 or above.
std::string& TrimTrailingWhitespaceInPlace(std::string& text);
std::string TrimTrailingWhitespace(std::string const& text);

// An array of three numbers (numeric text allowed) as a vector. Anything else is reported and gives zero.
MapleGrove::Math::Vector3 LoadFromVector3(MapleGrove::Core::DynamicStructure const& value);
// Appends each element of an array as text; a value that is not an array adds nothing.
void LoadTagArray(std::vector<std::string>& tags, MapleGrove::Core::DynamicStructure const& value);
} // namespace Core::Utilities
