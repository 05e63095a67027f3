#pragma once
// Product-wide helpers: where the player's files live, which player names are accepted, and the development
// mode switch.

#include "core/utilities.hpp"

#include <string>

namespace ZingoDash
{
// Each path ends in "/" and is built anew on every call; the folder and any missing parents exist once the
// call returns (a folder that cannot be made is logged by the framework, the path is still returned).
std::string GetUserDirectory();
std::string GetSaveDirectory();
std::string GetGhostDirectory();
std::string GetOnlineGhostDirectory();

// One game at a time per user folder, as a desktop brings a running program forward rather than start it twice:
// the game holds a lock on "zingo_dash.lock" in the user folder for as long as `lock` lives, taken before anything
// there is read or written, the log included. When another game holds it, the player is told in a box that Zingo
// Dash is already running, and this start should end at once, having changed nothing in the folder. When no lock
// can be had (a read-only folder, anything but a plain file at the name, a file system without locks), `unlocked`
// holds the log line that says why, and the game goes on without one.
Core::Utilities::FileLock::Taken LockTheUserDirectory(Core::Utilities::FileLock& lock, std::string& unlocked);

// A failed save of the profile or the settings is only logged where it happens; the player is told once per run,
// in a message box titled "Zingo Dash cannot save" that names the file, and the game goes on.
void TellOnceThatSavesFail(std::string const& path);
// The same for a loss that is still to come: the box says what will happen, once per run for each consequence,
// so that the settings' and the profile's warnings are both told.
void TellOnceThatSavesFail(std::string const& path, std::string const& consequence);
// The next failed save is told again, as in a new run.
void ForgetThatSavesFailed();
// A file of the player's that the game could not read, moved aside whole so that no save replaces it: the player
// is told in the same box what could not be read ("progress", "settings"), where it now lies and what the game
// goes on with. A kept file is no longer where the game reads, so each is told once: once the box is answered, the
// keep-aside is done (Core::Utilities::KeptAsideIsTold).
void TellThatAFileWasKeptAside(std::string const& what, std::string const& path, std::string const& kept,
                               std::string const& consequence);
// As above, for a file kept for another trouble than being unreadable: the box has its own title, and opens with
// `trouble`, the line before the file's path, instead of "Your settings could not be read from:".
void TellThatAFileWasKeptAside(std::string const& title, std::string const& trouble, std::string const& path,
                               std::string const& kept, std::string const& consequence);

// Any name that is not empty; the player name scene and the track manager add rules of their own.
bool IsNameAllowed(std::string const& name);

// There is no development mode in a shipped game: always false, and the setter does nothing.
bool IsDevelopmentModeActive();
void SetDevelopmentModeActive(bool active);
} // namespace ZingoDash
