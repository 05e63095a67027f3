#pragma once
// Tells which watched files changed, for hot reload of configuration files, shaders, meshes, materials,
// particle sheets and cutscene scripts.
//
// On this platform the watcher never reports a change, so nothing reloads and values stay those of the first
// load. The two operations are virtual so that a platform form that really watches, or a test's fake, can
// stand in wherever a watcher is asked.

#include <set>
#include <string>
#include <vector>

namespace mgImplementation
{
class DirectoryWatcher
{
public:
    DirectoryWatcher() = default;
    // The two texts are kept; they and the flag have no meaning on this platform.
    DirectoryWatcher(const std::string& first, const std::string& second, bool unused);
    virtual ~DirectoryWatcher();

    // Does nothing on this platform.
    void InitialCheck(const std::string& path, bool unused);

    // Takes the path of a file to watch; on this platform no record is kept.
    virtual void AddWatchedFile(const std::string& filepath);
    // The watched paths whose files changed since the previous call, each once; always empty on this platform.
    virtual std::vector<std::string> CheckForModifiedFiles();

private:
    std::string mFirst;
    std::string mSecond;
    std::set<std::string> mWatchedFiles;
};
} // namespace mgImplementation
