#include "core/utilities.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_plain_file.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <pthread.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

using MapleGrove::uint32;
using MapleGrove::uint8;

uint8 RandomChar()
{
    std::mt19937 generator(Core::Utilities::ReadRandomSeed());
    std::uniform_int_distribution<int> byte(0, 255);
    return static_cast<uint8>(byte(generator));
}

std::string GenerateHex(unsigned int count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * static_cast<size_t>(count));
    for (unsigned int index = 0; index < count; ++index)
    {
        const uint8 value = RandomChar();
        text.push_back(kDigits[value >> 4]);
        text.push_back(kDigits[value & 0x0F]);
    }
    return text;
}

namespace Core::Utilities
{
namespace
{
// A save's temporary file is named after the file it replaces, then this mark and the six letters and digits
// mkstemp picks: "user.dat.saving-q3ZxA9". The mark keeps it apart from anything a player names alike (a
// "user.dat.backup"), so start-up can remove such files without asking whose they are.
constexpr char kTemporaryMark[] = ".saving-";
constexpr size_t kMarkLength = sizeof(kTemporaryMark) - 1;
constexpr size_t kUniqueLength = 6;

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(std::string const& name)
{
    // The name of the file being replaced comes first: a save never writes a file without a name.
    if (name.size() <= kMarkLength + kUniqueLength)
    {
        return false;
    }
    const size_t unique = name.size() - kUniqueLength;
    if (name.compare(unique - kMarkLength, kMarkLength, kTemporaryMark) != 0)
    {
        return false;
    }
    for (size_t index = unique; index < name.size(); ++index)
    {
        if (!IsLetterOrDigit(name[index]))
        {
            return false;
        }
    }
    return true;
}

// What a save failed on, with the reason, in the form the log has always shown.
bool FailedToSave(std::string const& path, std::string const& reason)
{
    MapleGrove::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason.c_str());
    return false;
}

bool FailedToSave(std::string const& path, int error)
{
    return FailedToSave(path, std::strerror(error));
}

// The file a save at the path replaces: the path itself, or the plain file a link there leads to. Empty, with
// the reason, when what is there must not be replaced.
std::string SaveTarget(std::string const& path, std::string& reason)
{
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0)
    {
        // Missing, or not reachable: creating the temporary file beside it says why, if anything is wrong.
        return path;
    }
    if (S_ISLNK(status.st_mode))
    {
        if (stat(path.c_str(), &status) != 0)
        {
            reason = "it is a link to nothing";
            return std::string();
        }
        if (S_ISREG(status.st_mode))
        {
            char* resolved = realpath(path.c_str(), nullptr);
            const std::string target = resolved != nullptr ? resolved : path;
            std::free(resolved);
            return target;
        }
    }
    if (!S_ISREG(status.st_mode))
    {
        reason = MapleGrove::System::DescribeFileKind(status.st_mode);
        return std::string();
    }
    return path;
}

// The permissions a new file gets from the process's mask, or those of the file being replaced. Whatever either
// allows, the game's own file can be read and written by its owner: a mode that shut the owner out would leave
// the next start unable to read what this save wrote.
mode_t PermissionsFor(std::string const& path)
{
    struct stat existing = {};
    if (stat(path.c_str(), &existing) == 0)
    {
        return (existing.st_mode & 07777) | S_IRUSR | S_IWUSR;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// The folder a path names a file in: "." for a bare name.
std::string FolderOf(std::string const& path)
{
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos) ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string FileNameOf(std::string const& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(std::string const& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0)
    {
        fsync(handle);
        close(handle);
    }
}

// The rename itself is only durable once the folder's entry is on the disk.
void SyncFolderOf(std::string const& path)
{
    SyncFolder(FolderOf(path));
}

// Opens a file that another run of the game may hold locked, to take or test the lock: without following a link or
// blocking on a name that became a pipe since, writable where it can be because a network file system locks only
// what is open for writing. `create` is O_CREAT to make it when missing, or 0. The name is the folder handle's, or a
// path with AT_FDCWD; -1 with errno when it cannot be opened, and for a file that could be neither made nor found
// read-only, errno says why it could not be made.
int OpenToLock(int folderHandle, std::string const& name, int create = 0)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int file = openat(folderHandle, name.c_str(), O_RDWR | kFlags | create, 0666);
    if (file >= 0)
    {
        return file;
    }
    const int writeError = errno;
    const int readOnly = openat(folderHandle, name.c_str(), O_RDONLY | kFlags);
    if (readOnly < 0 && errno == ENOENT)
    {
        errno = writeError;
    }
    return readOnly;
}

// What a keep-aside leaves beside the kept file until the player is told. It is made, empty, only for a name that
// nothing holds; it says when the claim is about to be made; and before the rename it is given the claim's identity.
// Each stage is one write, so that whatever a kill leaves behind tells apart a mark made before its claim (whatever
// holds the name then is not its own), a claim never filled, and the kept file, however empty that is.
constexpr char kUntoldMark[] = ".untold";
constexpr char kClaimAhead[] = "claim\n";

// A file's identity as a mark holds it.
std::string IdentityOf(struct stat const& status)
{
    return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n";
}

// What an open mark says of its claim.
struct MarkedClaim
{
    // The claim may have been made: false for a mark that a kill left before, whatever its name holds.
    bool mayBeMade = false;
    // The claim's identity, or the empty text when the kill came before it was written.
    std::string identity;
};

MarkedClaim ReadMark(int mark)
{
    char text[128] = {};
    const ssize_t count = pread(mark, text, sizeof(text) - 1, 0);
    const std::string read = count > 0 ? std::string(text, static_cast<size_t>(count)) : std::string();
    constexpr size_t kAheadLength = sizeof(kClaimAhead) - 1;
    if (read.compare(0, kAheadLength, kClaimAhead) == 0)
    {
        return {true, read.substr(kAheadLength)};
    }
    // An earlier version's mark holds the identity alone, and made its claim right after an empty mark.
    return {!read.empty(), read};
}

enum class Claim
{
    kRemoved,
    // A keep-aside still running holds it.
    kHeld,
    // Anything but the empty plain file the mark names as the claim: never a claim to remove.
    kNone,
};

// A claim is the empty file a keep-aside creates at the kept name before it renames the file over it; one that a
// kill left behind, which no running keep-aside holds locked, is removed. The mark beside it names the claim once
// it can matter: from before the rename on, a file of another identity there is the kept one.
Claim RemoveAbandonedClaim(std::string const& name, std::string const& claimIdentity)
{
    struct stat named = {};
    if (lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size != 0)
    {
        return Claim::kNone;
    }
    const LockHandle file = LockHandle::Open([&] { return OpenToLock(AT_FDCWD, name); });
    if (!file.IsOpen())
    {
        return Claim::kNone;
    }
    struct stat held = {};
    Claim claim = Claim::kNone;
    if (fstat(file.Get(), &held) == 0 && S_ISREG(held.st_mode) && held.st_size == 0 &&
        (claimIdentity.empty() || claimIdentity == IdentityOf(held)))
    {
        claim = Claim::kHeld;
        // Looked at again once locked: a keep-aside that held it until now has put its file in the name's place.
        if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && lstat(name.c_str(), &named) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev && named.st_size == 0)
        {
            claim = unlink(name.c_str()) == 0 ? Claim::kRemoved : Claim::kNone;
        }
    }
    return claim;
}

bool WriteAll(int file, std::string const& content)
{
    size_t written = 0;
    while (written < content.size())
    {
        const ssize_t result = write(file, content.data() + written, content.size() - written);
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result <= 0)
        {
            // A write that makes no progress without an error would loop for ever; call it a full disk.
            if (result == 0)
            {
                errno = ENOSPC;
            }
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}
} // namespace

namespace
{
// The handles of the locks this process holds (LockHandle), each by the address of the object that holds it.
struct HeldLocks
{
    std::mutex guard;
    std::set<int*> handles;
};

// Never destroyed: a handle held by another file's static (a save waiting on the profile, say) is closed by the exit
// handlers, which may run after this file's statics are gone.
HeldLocks& TheHeldLocks()
{
    static HeldLocks* const theHeldLocks = new HeldLocks;
    return *theHeldLocks;
}

// Held across the fork, so that the copy finds the set whole, however another thread was changing it.
void BeforeFork()
{
    TheHeldLocks().guard.lock();
}

void AfterForkInTheProcess()
{
    TheHeldLocks().guard.unlock();
}

void AfterForkInTheCopy()
{
    HeldLocks& held = TheHeldLocks();
    for (int* file : held.handles)
    {
        close(*file);
        *file = -1;
    }
    held.handles.clear();
    held.guard.unlock();
}
} // namespace

LockHandle::~LockHandle()
{
    Close();
}

LockHandle::LockHandle(LockHandle&& other) noexcept
{
    *this = std::move(other);
}

LockHandle& LockHandle::operator=(LockHandle&& other) noexcept
{
    if (this != &other)
    {
        Close();
        // The handle moves with its place in the set: a copy made by fork finds it wherever it is now.
        HeldLocks& held = TheHeldLocks();
        std::lock_guard<std::mutex> guard(held.guard);
        std::swap(mFile, other.mFile);
        if (mFile >= 0)
        {
            held.handles.erase(&other.mFile);
            held.handles.insert(&mFile);
        }
    }
    return *this;
}

LockHandle LockHandle::Open(std::function<int()> const& open)
{
    static const int theForkHandlers = pthread_atfork(BeforeFork, AfterForkInTheProcess, AfterForkInTheCopy);
    LockHandle handle;
    if (theForkHandlers != 0)
    {
        errno = theForkHandlers;
        return handle;
    }
    int error = 0;
    {
        // Held from the open on: a copy made before the handle is known would share the lock taken through it later.
        HeldLocks& held = TheHeldLocks();
        std::lock_guard<std::mutex> guard(held.guard);
        handle.mFile = open();
        error = errno;
        if (handle.mFile >= 0)
        {
            held.handles.insert(&handle.mFile);
        }
    }
    errno = error;
    return handle;
}

bool LockHandle::Close()
{
    int result = 0;
    int error = 0;
    {
        HeldLocks& held = TheHeldLocks();
        std::lock_guard<std::mutex> guard(held.guard);
        if (mFile < 0)
        {
            return true;
        }
        held.handles.erase(&mFile);
        result = close(mFile);
        error = errno;
        mFile = -1;
    }
    errno = error;
    return result == 0;
}

std::string GenerateUUID()
{
    return GenerateHex(16);
}

uint32 ReadRandomSeed(std::string const& devicePath)
{
    uint32 seed = 0;
    std::FILE* device = std::fopen(devicePath.c_str(), "rb");
    const bool read = device != nullptr && std::fread(&seed, sizeof(seed), 1, device) == 1;
    if (device != nullptr)
    {
        std::fclose(device);
    }
    if (read)
    {
        return seed;
    }

    static bool sHasLoggedFallback = false;
    MapleGrove::Core::Debug::LogIf(!sHasLoggedFallback,
                                   "The random device \"%s\" could not be read; random identifiers are seeded from "
                                   "the clock instead.\n",
                                   devicePath.c_str());
    sHasLoggedFallback = true;
    // Clock, a stack address (randomised per process) and a count, so that two seeds in one clock tick differ.
    static uint32 sFallbackCount = 0;
    const auto now =
        static_cast<unsigned long long>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const auto address = reinterpret_cast<unsigned long long>(&seed);
    std::seed_seq mix{static_cast<uint32>(now), static_cast<uint32>(now >> 32), static_cast<uint32>(address),
                      static_cast<uint32>(address >> 32), ++sFallbackCount};
    mix.generate(&seed, &seed + 1);
    return seed;
}

bool DoesFileExist(std::string const& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return false;
    }
    // Not blocking, and checked again on the handle, in case the name became something else meanwhile.
    const int file = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
    {
        return false;
    }
    const bool plain = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    close(file);
    return plain;
}

FileReading ReadPlainFile(std::string const& path, std::string& content, std::string& reason, size_t most)
{
    content.clear();
    FileReading outcome = FileReading::kRead;
    std::FILE* file = MapleGrove::System::OpenPlainFile(path, outcome, reason);
    if (file == nullptr)
    {
        return outcome;
    }
    char buffer[16384];
    while (content.size() < most)
    {
        const size_t count = std::fread(buffer, 1, std::min(sizeof(buffer), most - content.size()), file);
        if (count == 0)
        {
            break;
        }
        content.append(buffer, count);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
    {
        content.clear();
        reason = std::strerror(error);
        return FileReading::kUnreadable;
    }
    return FileReading::kRead;
}

std::string LoadFileContentsToString(std::string const& path, bool trimTrailingWhitespace)
{
    std::string content;
    std::string reason;
    if (ReadPlainFile(path, content, reason) != FileReading::kRead)
    {
        return std::string();
    }
    return trimTrailingWhitespace ? TrimTrailingWhitespaceInPlace(content) : content;
}

void KillHereInTests(char const* moment, std::string const& path)
{
    for (const auto& [what, signal] : {std::pair{"KILL", SIGKILL}, std::pair{"PAUSE", SIGSTOP}})
    {
        const std::string variable = std::string("ZINGO_TEST_") + what + "_" + moment;
        const char* const named = getenv((variable + "_OF").c_str());
        if (getenv(variable.c_str()) != nullptr || (named != nullptr && FileNameOf(path) == named))
        {
            raise(signal);
        }
    }
}

KeptAside KeepAside(std::string const& path, std::string const& stem, std::string const& extension, int most,
                    std::string& kept, std::string& reason, std::function<bool(std::string const& kept)> const& isTaken)
{
    kept.clear();
    reason.clear();
    for (int number = 1; number <= most; ++number)
    {
        const std::string name = stem + std::to_string(number) + extension;
        if (isTaken && isTaken(name))
        {
            continue;
        }
        // A name already held is passed over before any mark is made: a mark a kill left beside a file it never
        // claimed would have the next start take that file for its own.
        struct stat held = {};
        if (lstat(name.c_str(), &held) == 0)
        {
            continue;
        }
        // The mark comes first, so that no moment after the claim lacks it; one already there is another
        // keep-aside's, running or cut short. Without one (no room for even a few bytes) the file is still kept:
        // only a kill before the box would then go untold.
        const std::string markName = name + kUntoldMark;
        LockHandle mark = LockHandle::Open(
            [&] { return open(markName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); });
        if (!mark.IsOpen() && errno == EEXIST)
        {
            continue;
        }
        const auto dropMark = [&]
        {
            if (mark.IsOpen())
            {
                unlink(markName.c_str());
                mark.Close();
            }
        };
        if (mark.IsOpen())
        {
            // Held until the file is in its place, so that a start meanwhile leaves this keep-aside alone.
            flock(mark.Get(), LOCK_EX);
            if (!WriteAll(mark.Get(), kClaimAhead))
            {
                dropMark();
            }
            KillHereInTests("AFTER_MARK", markName);
        }
        KillHereInTests("BEFORE_CLAIM", name);
        LockHandle claim = LockHandle::Open(
            [&] { return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); });
        const int claimError = errno;
        if (!claim.IsOpen())
        {
            dropMark();
            if (claimError == EEXIST)
            {
                continue;
            }
            kept = name;
            reason = std::strerror(claimError);
            return KeptAside::kNotKept;
        }
        // Locked too, as a keep-aside of an earlier version held only its claim.
        flock(claim.Get(), LOCK_EX);
        // A mark that cannot name its claim must not stand beside the kept file: it would take it for a claim.
        struct stat claimed = {};
        if (mark.IsOpen() && (fstat(claim.Get(), &claimed) != 0 || !WriteAll(mark.Get(), IdentityOf(claimed))))
        {
            dropMark();
        }
        if (mark.IsOpen())
        {
            fsync(mark.Get());
        }
        KillHereInTests("BEFORE_RENAME", name);
        // Replaces the empty file just created, which no one else can have taken.
        const bool moved = std::rename(path.c_str(), name.c_str()) == 0;
        const int moveError = errno;
        if (!moved)
        {
            unlink(name.c_str());
            dropMark();
        }
        claim.Close();
        mark.Close();
        SyncFolderOf(name);
        if (moved)
        {
            kept = name;
            return KeptAside::kKept;
        }
        // Another run that found the same file unreadable may have kept it aside first: then there is nothing
        // left to keep, and nothing to say.
        struct stat source = {};
        if (moveError == ENOENT && lstat(path.c_str(), &source) != 0 && errno == ENOENT)
        {
            return KeptAside::kGone;
        }
        kept = name;
        reason = std::strerror(moveError);
        return KeptAside::kNotKept;
    }
    reason = "every name is taken";
    return KeptAside::kNotKept;
}

void KeptAsideIsTold(std::string const& kept)
{
    if (unlink((kept + kUntoldMark).c_str()) == 0)
    {
        SyncFolderOf(kept);
    }
}

std::vector<std::string> TidyInterruptedKeepAsides(std::string const& stem, std::string const& extension, int most)
{
    std::vector<std::string> untold;
    for (int number = 1; number <= most; ++number)
    {
        const std::string name = stem + std::to_string(number) + extension;
        const std::string markName = name + kUntoldMark;
        // Without a mark no keep-aside was cut short here: whatever the name holds stays, an empty file included.
        struct stat status = {};
        if (lstat(markName.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        {
            continue;
        }
        const LockHandle mark = LockHandle::Open([&] { return OpenToLock(AT_FDCWD, markName); });
        if (!mark.IsOpen())
        {
            continue;
        }
        // A keep-aside running now holds its mark until its file is in place.
        if (flock(mark.Get(), LOCK_EX | LOCK_NB) != 0)
        {
            continue;
        }
        const MarkedClaim marked = ReadMark(mark.Get());
        if (lstat(name.c_str(), &status) != 0 || !marked.mayBeMade)
        {
            // The file never reached its kept name, or the kill came before the claim and whatever stands there
            // is not this keep-aside's: nothing was kept, so there is nothing to tell.
            unlink(markName.c_str());
        }
        else
        {
            const Claim claim = RemoveAbandonedClaim(name, marked.identity);
            if (claim == Claim::kRemoved)
            {
                MapleGrove::Core::Debug::Log("Removed \"%s\", which a start cut short had claimed to keep a file "
                                             "aside under and left empty.\n",
                                             name.c_str());
                unlink(markName.c_str());
            }
            else if (claim == Claim::kNone && marked.identity.empty())
            {
                // A keep-aside renames only once its mark names the claim: what stands there came otherwise.
                unlink(markName.c_str());
            }
            else if (claim == Claim::kNone)
            {
                untold.push_back(name);
            }
        }
    }
    return untold;
}

namespace
{
// A link that leads somewhere relative to its own folder would lead nowhere from another one: its twin in the
// folder leads from where the link stood, as a whole path, and the link goes once its twin stands. A twin that a
// move cut short already made is taken as made.
bool MoveRelativeLink(std::string const& path, std::filesystem::path const& target, std::string const& destination,
                      std::string& reason)
{
    std::error_code error;
    const std::string leading = (std::filesystem::absolute(path, error).parent_path() / target).string();
    KillHereInTests("BEFORE_RENAME", destination);
    if (symlink(leading.c_str(), destination.c_str()) != 0)
    {
        if (errno != EEXIST)
        {
            reason = std::strerror(errno);
            return false;
        }
        if (std::filesystem::read_symlink(destination, error) != leading)
        {
            reason = "the folder holds a file of that name already";
            return false;
        }
    }
    if (unlink(path.c_str()) != 0)
    {
        reason = std::strerror(errno);
        unlink(destination.c_str());
        return false;
    }
    return true;
}
} // namespace

bool MoveIntoFolder(std::string const& path, std::string const& folder, std::string& reason)
{
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
    {
        reason = std::strerror(errno);
        return false;
    }
    const std::string destination = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + FileNameOf(path);
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(path, notALink);
    if (!notALink && target.is_relative())
    {
        if (!MoveRelativeLink(path, target, destination, reason))
        {
            return false;
        }
    }
    else
    {
        struct stat status = {};
        if (lstat(destination.c_str(), &status) == 0)
        {
            reason = "the folder holds a file of that name already";
            return false;
        }
        KillHereInTests("BEFORE_RENAME", destination);
        if (std::rename(path.c_str(), destination.c_str()) != 0)
        {
            reason = std::strerror(errno);
            return false;
        }
    }
    SyncFolder(folder);
    SyncFolderOf(path);
    // The folder's own entry, when it was just made.
    SyncFolderOf(destination.substr(0, destination.rfind('/')));
    return true;
}

StagedFile::~StagedFile()
{
    Discard();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : mPath(std::move(other.mPath)), mTarget(std::move(other.mTarget)), mTemporary(std::move(other.mTemporary)),
      mLock(std::move(other.mLock))
{
    other.mTemporary.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other)
    {
        Discard();
        mPath = std::move(other.mPath);
        mTarget = std::move(other.mTarget);
        mTemporary = std::move(other.mTemporary);
        mLock = std::move(other.mLock);
        other.mTemporary.clear();
    }
    return *this;
}

bool StagedFile::Stage(std::string const& path, std::string const& content, std::string const& note)
{
    Discard();
    std::string refusal;
    const std::string target = SaveTarget(path, refusal);
    if (target.empty())
    {
        return FailedToSave(path, refusal);
    }
    std::string temporary =
        target + (note.empty() ? "" : "." + note) + kTemporaryMark + std::string(kUniqueLength, 'X');
    LockHandle file = LockHandle::Open([&] { return mkostemp(temporary.data(), O_CLOEXEC); });
    if (!file.IsOpen())
    {
        return FailedToSave(path, errno);
    }
    // The lock lives on a second handle because the first is closed before the rename, to hear close's error.
    flock(file.Get(), LOCK_EX);
    LockHandle lock = LockHandle::Open([&] { return fcntl(file.Get(), F_DUPFD_CLOEXEC, 0); });
    const bool written =
        fchmod(file.Get(), PermissionsFor(target)) == 0 && WriteAll(file.Get(), content) && fsync(file.Get()) == 0;
    const int writeError = errno;
    const bool closed = file.Close();
    const int closeError = errno;
    if (!written || !closed)
    {
        unlink(temporary.c_str());
        return FailedToSave(path, !written ? writeError : closeError);
    }
    mPath = path;
    mTarget = target;
    mTemporary = temporary;
    mLock = std::move(lock);
    return true;
}

bool StagedFile::Commit()
{
    if (!IsStaged())
    {
        return false;
    }
    KillHereInTests("BEFORE_RENAME", mTarget);
    // Looked at again: what the name holds may have changed since the content was staged.
    std::string reason;
    const bool replaceable = SaveTarget(mTarget, reason) == mTarget;
    if (!replaceable || std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
    {
        if (reason.empty())
        {
            reason = replaceable ? std::strerror(errno) : "it became a link";
        }
        const std::string path = mPath;
        Discard();
        return FailedToSave(path, reason);
    }
    mLock.Close();
    mTemporary.clear();
    SyncFolderOf(mTarget);
    return true;
}

void StagedFile::Discard()
{
    if (!mTemporary.empty())
    {
        unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    mLock.Close();
}

bool SaveStringContentToFile(std::string const& path, std::string const& content)
{
    StagedFile staged;
    return staged.Stage(path, content) && staged.Commit();
}

namespace
{
// Opens a file a save left in the folder (OpenToLock); not open, with errno, when it cannot be. `abandoned` tells
// whether it is a plain file that no running save holds: a save keeps its temporary file locked from staging to the
// rename, and the lock taken here keeps it until the file is closed.
LockHandle OpenUnfinishedSave(int folderHandle, std::string const& name, bool& abandoned)
{
    LockHandle file = LockHandle::Open([&] { return OpenToLock(folderHandle, name); });
    struct stat status = {};
    abandoned = file.IsOpen() && fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
                flock(file.Get(), LOCK_EX | LOCK_NB) == 0;
    return file;
}
} // namespace

namespace
{
// Removes the temporary files that saves cut short left in the folder, of every file or only of the one named.
size_t RemoveUnfinishedSavesIn(std::string const& folder, std::string const& ofFile)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
    {
        return 0;
    }
    const int folderHandle = dirfd(listing);
    const std::string prefix = ofFile.empty() ? std::string() : ofFile + ".";
    size_t removed = 0;
    while (const dirent* entry = readdir(listing))
    {
        const std::string name = entry->d_name;
        struct stat status = {};
        // A link is never followed, whatever its name: a save makes plain files only.
        if (!IsTemporaryName(name) || name.compare(0, prefix.size(), prefix) != 0 ||
            fstatat(folderHandle, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
        {
            continue;
        }
        // A file that another run of the game is saving through right now stays.
        bool abandoned = false;
        const LockHandle file = OpenUnfinishedSave(folderHandle, name, abandoned);
        if (abandoned && unlinkat(folderHandle, name.c_str(), 0) == 0)
        {
            ++removed;
        }
        // A name gone meanwhile was finished or removed by someone else: nothing to say.
        else if ((!file.IsOpen() || abandoned) && errno != ENOENT)
        {
            MapleGrove::Core::Debug::Log("Could not remove the unfinished save \"%s\" in \"%s\" because: \"%s\"\n",
                                         name.c_str(), folder.c_str(), std::strerror(errno));
        }
    }
    closedir(listing);
    return removed;
}
} // namespace

size_t RemoveUnfinishedSaves(std::string const& folder)
{
    return RemoveUnfinishedSavesIn(folder, std::string());
}

size_t RemoveUnfinishedSavesOf(std::string const& path)
{
    std::string refusal;
    const std::string target = SaveTarget(path, refusal);
    return target.empty() ? 0 : RemoveUnfinishedSavesIn(FolderOf(target), FileNameOf(target));
}

bool FinishUnfinishedSave(std::string const& path, std::string const& note,
                          std::function<bool(std::string const& temporaryPath)> const& isWhole)
{
    // Where the save put its content: beside the path, or beside the file a link there leads to.
    std::string refusal;
    const std::string target = SaveTarget(path, refusal);
    if (note.empty() || target.empty())
    {
        return false;
    }
    const std::string folder = FolderOf(target);
    const std::string name = FileNameOf(target);
    const std::string prefix = name + "." + note + kTemporaryMark;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
    {
        return false;
    }
    const int folderHandle = dirfd(listing);
    bool finished = false;
    while (const dirent* entry = readdir(listing))
    {
        const std::string staged = entry->d_name;
        struct stat status = {};
        if (staged.size() != prefix.size() + kUniqueLength || staged.compare(0, prefix.size(), prefix) != 0 ||
            !IsTemporaryName(staged) || fstatat(folderHandle, staged.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
        {
            continue;
        }
        // The lock is held until the rename, so that no other run takes the file meanwhile.
        bool abandoned = false;
        LockHandle file = OpenUnfinishedSave(folderHandle, staged, abandoned);
        if (!file.IsOpen())
        {
            continue;
        }
        finished = abandoned && isWhole(folder + "/" + staged) &&
                   renameat(folderHandle, staged.c_str(), folderHandle, name.c_str()) == 0;
        file.Close();
        if (finished)
        {
            break;
        }
    }
    closedir(listing);
    if (finished)
    {
        SyncFolderOf(target);
    }
    return finished;
}

FileLock::Taken FileLock::Take(std::string const& path, std::string& reason)
{
    reason.clear();
    // Only a plain file is opened, never a pipe; a name changed since is told by what was opened.
    struct stat named = {};
    if (lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
    {
        reason = S_ISLNK(named.st_mode) ? "it is a link" : MapleGrove::Core::DescribeFileKind(named.st_mode);
        return Taken::kUnusable;
    }
    LockHandle file = LockHandle::Open([&] { return OpenToLock(AT_FDCWD, path, O_CREAT); });
    if (!file.IsOpen())
    {
        reason = std::strerror(errno);
        return Taken::kUnusable;
    }
    if (fstat(file.Get(), &named) != 0 || !S_ISREG(named.st_mode))
    {
        reason = MapleGrove::Core::DescribeFileKind(named.st_mode);
        return Taken::kUnusable;
    }
    int locked = 0;
    do
    {
        locked = flock(file.Get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        const int lockError = errno;
        if (lockError == EWOULDBLOCK)
        {
            return Taken::kHeldElsewhere;
        }
        reason = std::strerror(lockError);
        return Taken::kUnusable;
    }
    mFile = std::move(file);
    return Taken::kTaken;
}

std::string& TrimTrailingWhitespaceInPlace(std::string& text)
{
    while (!text.empty())
    {
        const unsigned char last = static_cast<unsigned char>(text.back());
        const bool isSpace = last == ' ' || (last >= '\t' && last <= '\r');
        if (!isSpace)
        {
            break;
        }
        text.pop_back();
    }
    return text;
}

std::string TrimTrailingWhitespace(std::string const& text)
{
    std::string trimmed(text);
    return TrimTrailingWhitespaceInPlace(trimmed);
}

MapleGrove::Math::Vector3 LoadFromVector3(MapleGrove::Core::DynamicStructure const& value)
{
    if (!value.IsArray())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Expected an array for loading vector3 from DynamicStructure.");
        return MapleGrove::Math::Vector3();
    }
    constexpr bool kConvert = MapleGrove::Core::DynamicStructure::kImplicitConversions;
    return MapleGrove::Math::Vector3(value[0].AsFloat(kConvert), value[1].AsFloat(kConvert),
                                     value[2].AsFloat(kConvert));
}

void LoadTagArray(std::vector<std::string>& tags, MapleGrove::Core::DynamicStructure const& value)
{
    for (MapleGrove::Core::DynamicStructure const& tag : value.AsArray())
    {
        tags.push_back(tag.AsString(MapleGrove::Core::DynamicStructure::kImplicitConversions));
    }
}
} // namespace Core::Utilities
