#pragma once
// Operating-system services: path separators, the user's data folder, file and directory tests, opening a
// plain file safely, and creating a directory with its missing parents.

#include "maple_grove/core/mg_plain_file.hpp"

#include <cstdio>
#include <string>

namespace MapleGrove::System
{
std::string PathToSystemSlashes(std::string const& path);
std::string& PathToSystemSlashes(std::string& path);
std::string PathToNormalSlashes(std::string const& path);
std::string& PathToNormalSlashes(std::string& path);

// The per-user data folder followed by "/"; it is not created here. It is always an absolute path, so that it stays
// one folder when the working folder changes: a relative XDG_DATA_HOME or HOME is passed over.
std::string UserDirectoryPath();
// The same, with `passedOver` saying what was passed over in the environment, as a line for the log (empty when
// nothing was).
std::string UserDirectoryPath(std::string& passedOver);

bool DoesFileExist(std::string const& filepath);
bool DoesDirectoryExist(std::string const& path);

// What became of opening a file that anyone could have put in its place (the player's folder, say): only a plain
// file (or a link to one) is opened; a named pipe, a device or a folder is never opened in a way that could wait.
enum class FileReading
{
    kRead,
    kMissing,      // nothing at the path, or a link to nothing
    kNotPlainFile, // a folder, a named pipe, a device or a socket; the reason names which
    kUnreadable,   // there, but it cannot be opened or read; the reason is the system's
};
// Opens the plain file at the path for binary reading, or gives null with the outcome and the reason.
std::FILE* OpenPlainFile(std::string const& path, FileReading& outcome, std::string& reason);
using Core::DescribeFileKind;
// True when the directory exists at the end, created now or before; missing parents are created first.
// Failures are logged, never reported as errors.
bool CreateDirectoryPath(std::string const& path);
} // namespace MapleGrove::System

namespace mgImplementation
{
// The platform's per-user data folder, an absolute path ending in "/", and what was passed over to find it.
std::string FindUserDirectoryPath(std::string& passedOver);
} // namespace mgImplementation
