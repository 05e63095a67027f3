/*
 * Implements a watcher whose operations do nothing. The constructor keeps its two texts, and every
 * check for changes returns an empty list.
 */
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"

namespace mgImplementation
{
DirectoryWatcher::DirectoryWatcher(const std::string& first, const std::string& second, bool)
    : mFirst(first), mSecond(second)
{
}

DirectoryWatcher::~DirectoryWatcher() = default;

void DirectoryWatcher::InitialCheck(const std::string&, bool) {}

void DirectoryWatcher::AddWatchedFile(const std::string&) {}

std::vector<std::string> DirectoryWatcher::CheckForModifiedFiles()
{
    return {};
}
} // namespace mgImplementation
