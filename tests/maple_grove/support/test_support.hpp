#pragma once
// Small fixtures shared by the framework's tests: temporary folders, error capture, file reading.

#include "maple_grove/core/mg_error.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport
{
// A fresh folder under the system's temporary folder, removed with everything in it at the end of scope.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The folder's path without a trailing slash.
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Records every reported error while alive; reports then return to their caller as in a tool.
class ErrorRecorder : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    ErrorRecorder();
    ~ErrorRecorder() override;
    void OnErrorFired(const std::string& errorMessage) override;

    std::vector<std::string> messages;
    std::vector<int> lines;
    std::vector<std::string> files;
};

// Turns reports into exceptions for the scope's duration, restoring the earlier mode.
class ThrowOnErrorScope
{
public:
    ThrowOnErrorScope();
    ~ThrowOnErrorScope();

private:
    bool mWasThrowing;
};

// How far the heap grew above where it stood when the watch began, at its highest, counted through the
// sanitizer's allocation hooks. Builds without AddressSanitizer cannot count: IsAvailable is false there.
class HeapGrowthWatch
{
public:
    HeapGrowthWatch();
    ~HeapGrowthWatch();
    HeapGrowthWatch(const HeapGrowthWatch&) = delete;
    HeapGrowthWatch& operator=(const HeapGrowthWatch&) = delete;

    static bool IsAvailable();
    size_t PeakGrowth() const;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);
// The head's bytes, then zeros up to the size as a hole that takes no room on the disk, so that a file of
// gigabytes costs a test nothing to make. False when the system refuses.
bool WriteSparseFile(const std::string& path, const std::string& head, unsigned long long size);
// The names of the entries of a folder (not below it), sorted.
std::vector<std::string> NamesIn(std::string const& folder);
// How often the part stands in the text, overlapping occurrences counted too.
size_t CountOf(std::string const& text, std::string const& part);

// Something other than a plain file where a file belongs, as a player's folder may hold in place of a save.
enum class OddFileKind
{
    kPipe,
    kFolder,
    kLinkToPipe,
};
struct OddFile
{
    OddFileKind kind;
    const char* what;
    // What then stands at the path, a link itself for the link (as symlink_status sees it).
    std::filesystem::file_type type;
    // How the game's readers name it when they refuse it.
    const char* reason;
};
extern const OddFile kOddFiles[3];
// Makes it, for real, at the path; the link leads to `pipe`, a named pipe the caller made elsewhere. False when
// the system refuses.
bool MakeOddFile(OddFileKind kind, const std::string& path, const std::string& pipe);
} // namespace TestSupport
