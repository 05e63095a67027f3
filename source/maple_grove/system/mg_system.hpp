#pragma once
// Operating-system services: path separators, the user's data folder, file and directory tests, and
// creating a directory with its missing parents.

#include <string>

namespace MapleGrove::System
{
std::string PathToSystemSlashes(std::string const& path);
std::string& PathToSystemSlashes(std::string& path);
std::string PathToNormalSlashes(std::string const& path);
std::string& PathToNormalSlashes(std::string& path);

// The per-user data folder followed by "/"; it is not created here.
std::string UserDirectoryPath();

bool DoesFileExist(std::string const& filepath);
bool DoesDirectoryExist(std::string const& path);
// True when the directory exists at the end, created now or before; missing parents are created first.
// Failures are logged, never reported as errors.
bool CreateDirectoryPath(std::string const& path);
} // namespace MapleGrove::System

namespace mgImplementation
{
// The platform's per-user data folder, ending in "/".
std::string FindUserDirectoryPath();
} // namespace mgImplementation
