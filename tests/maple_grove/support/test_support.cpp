/*
 * Implements the shared test fixtures: scoped temporary folders, error capture through the
 * framework's error handlers, a scoped throw-on-error mode, a heap-peak counter and small file
 * helpers. The heap watch and AddressSanitizer's allocation hooks share three process-wide
 * atomics. A watch's constructor zeroes the counts and turns counting on, and its destructor turns
 * counting off, so a second watch started while one is alive resets the first one's counts. When
 * the file is loaded it also sets MAPLEGROVE_NO_DIALOGS, unless that variable is already set.
 */
#include "support/test_support.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// This is defined only in AddressSanitizer builds. Elsewhere the hooks are not compiled in, and
// IsAvailable returns false.
#define ZINGO_COUNTS_ALLOCATIONS 1
// The sanitizer's allocator interface; GCC installs the runtime without its headers.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* pointer);
#endif

namespace TestSupport
{
TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp replaces the trailing XXXXXX inside the string's own buffer, so pattern holds the
    // unique name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zingo_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("cannot create a temporary folder");
    }
    mPath = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    // Owner permissions are restored first, so that folders a test made unreadable or unwritable
    // can still be emptied. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(mPath, ignored);
}

ErrorRecorder::ErrorRecorder()
{
    MapleGrove::Core::Error::AddErrorHandler(this);
}

ErrorRecorder::~ErrorRecorder()
{
    MapleGrove::Core::Error::RemoveErrorHandler(this);
}

void ErrorRecorder::OnErrorFired(const std::string& errorMessage)
{
    messages.push_back(errorMessage);
    // The three vectors grow together, so index i of each describes the same report.
    lines.push_back(GetLineNumber());
    files.push_back(GetFileName());
}

ThrowOnErrorScope::ThrowOnErrorScope() : mWasThrowing(MapleGrove::Core::Error::IsThrowingOnError())
{
    MapleGrove::Core::Error::EnableThrowOnError();
}

ThrowOnErrorScope::~ThrowOnErrorScope()
{
    // Throwing is turned off only if it was off when the scope began, so a nested scope leaves the
    // outer scope's mode in place.
    if (!mWasThrowing)
    {
        MapleGrove::Core::Error::DisableThrowOnError();
    }
}

namespace
{
// Live bytes since the watch began (other threads included) and the most there were; hooks cannot be removed
// once installed, so they are installed once and count only while a watch is on.
std::atomic<long long> theLiveBytes{0};
std::atomic<long long> thePeakBytes{0};
std::atomic<bool> theWatchIsOn{false};

#if defined(ZINGO_COUNTS_ALLOCATIONS)
void OnAllocate(const volatile void*, size_t size)
{
    if (theWatchIsOn.load(std::memory_order_relaxed))
    {
        // fetch_add returns the old value, so adding size again gives the live count including
        // this allocation.
        const long long live = theLiveBytes.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
        long long peak = thePeakBytes.load();
        // The peak is raised only while live exceeds it. A failed exchange reloads peak, and the
        // loop stops once another thread has stored a higher value. For example, live 120 against
        // peak 100 stores 120.
        while (live > peak && !thePeakBytes.compare_exchange_weak(peak, live))
        {
        }
    }
}

void OnFree(const volatile void* pointer)
{
    if (theWatchIsOn.load(std::memory_order_relaxed) && pointer != nullptr)
    {
        // The free hook is given no size, so the allocator's recorded size of the block is
        // subtracted instead. Blocks allocated before the watch began are subtracted too, so the
        // live count can fall below zero.
        theLiveBytes.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
    }
}

// Initialising this constant installs the hooks once, while statics are set up. A nonzero result
// means the hooks are in place.
const bool theHooksAreInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
#endif
} // namespace

HeapGrowthWatch::HeapGrowthWatch()
{
    // The counts are zeroed before counting is turned on, so growth is measured from this point.
    theLiveBytes = 0;
    thePeakBytes = 0;
    theWatchIsOn = true;
}

HeapGrowthWatch::~HeapGrowthWatch()
{
    theWatchIsOn = false;
}

bool HeapGrowthWatch::IsAvailable()
{
#if defined(ZINGO_COUNTS_ALLOCATIONS)
    return theHooksAreInstalled;
#else
    return false;
#endif
}

size_t HeapGrowthWatch::PeakGrowth() const
{
    // The peak starts at zero and only rises, so it is never negative even when the live count is.
    return static_cast<size_t>(thePeakBytes.load());
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
}

bool WriteSparseFile(const std::string& path, const std::string& head, unsigned long long size)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
    {
        return false;
    }
    // The head is written first, and ftruncate then extends the file to the given size. A short
    // write counts as failure, and a size smaller than the head cuts the head off.
    const bool written = write(file, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
                         ftruncate(file, static_cast<off_t>(size)) == 0;
    // close runs before the result is tested, so the descriptor is closed even when writing
    // failed.
    return close(file) == 0 && written;
}

std::vector<std::string> NamesIn(std::string const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

size_t CountOf(std::string const& text, std::string const& part)
{
    size_t count = 0;
    // The search resumes one past each match, so "aaa" holds "aa" twice. An empty part is found at
    // every position, giving the text's size plus one.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

const OddFile kOddFiles[3] = {
    {OddFileKind::kPipe, "a named pipe", std::filesystem::file_type::fifo, "it is a named pipe"},
    {OddFileKind::kFolder, "a folder", std::filesystem::file_type::directory, "it is a folder"},
    {OddFileKind::kLinkToPipe, "a link to a named pipe", std::filesystem::file_type::symlink, "it is a named pipe"},
};

bool MakeOddFile(OddFileKind kind, const std::string& path, const std::string& pipe)
{
    std::error_code error;
    switch (kind)
    {
    case OddFileKind::kPipe:
        return mkfifo(path.c_str(), 0600) == 0;
    case OddFileKind::kFolder:
        // This returns false when the path already exists, whatever stands there.
        return std::filesystem::create_directory(path, error);
    case OddFileKind::kLinkToPipe:
        // The link at path points to pipe. Only the error code tells whether the call succeeded.
        std::filesystem::create_symlink(pipe, path, error);
        return !error;
    }
    // This is reached only for a value outside the enum.
    return false;
}
} // namespace TestSupport

namespace
{
// A test program never waits on a dialog, however it is started: message boxes go to the log instead.
const bool theDialogsAreOff = setenv("MAPLEGROVE_NO_DIALOGS", "1", 0) == 0;
} // namespace
