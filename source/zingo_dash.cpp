/*
 * Builds the game's folder paths, each created on demand from the platform's user folder down,
 * takes the one-game-at-a-time lock, and shows the platform's message boxes about failed saves and
 * files kept aside. The once-per-run rule for save failures rests on the shared set of told
 * consequences, which ForgetThatSavesFailed empties.
 */
#include "zingo_dash.hpp"

#include "core/utilities.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/system/mg_system.hpp"

#include <set>

namespace
{
// What the boxes told so far say will happen. Each is told once per run, whatever was told before it: the
// profile's box, shown after the settings' at the start, alone warns that the profile will be replaced.
std::set<std::string> theToldConsequences;

// Takes the path by value, turns it to the system's slashes, creates it with its parents and
// returns the converted copy.
std::string EnsureDirectory(std::string path)
{
    MapleGrove::System::PathToSystemSlashes(path);
    MapleGrove::System::CreateDirectoryPath(path);
    return path;
}
} // namespace

namespace ZingoDash
{
std::string GetUserDirectory()
{
    return EnsureDirectory(MapleGrove::System::UserDirectoryPath() + "Quillfen/ZingoDash/");
}

std::string GetSaveDirectory()
{
    return EnsureDirectory(GetUserDirectory() + "saves/");
}

std::string GetGhostDirectory()
{
    // Each level calls the one above, so asking for the online ghost folder makes all four folders
    // in turn.
    return EnsureDirectory(GetSaveDirectory() + "ghosts/");
}

std::string GetOnlineGhostDirectory()
{
    return EnsureDirectory(GetGhostDirectory() + "online/");
}

bool IsNameAllowed(std::string const& name)
{
    return !name.empty();
}

bool IsDevelopmentModeActive()
{
    return false;
}

void SetDevelopmentModeActive(bool) {}

Core::Utilities::FileLock::Taken LockTheUserDirectory(Core::Utilities::FileLock& lock, std::string& unlocked)
{
    // Cleared first, so only the kUnusable case leaves a log line in it.
    unlocked.clear();
    const std::string folder = GetUserDirectory();
    const std::string path = folder + "zingo_dash.lock";
    Core::Utilities::KillHereInTests("BEFORE_LOCK", path);
    std::string reason;
    // reason is read only in the kUnusable case below.
    const Core::Utilities::FileLock::Taken taken = lock.Take(path, reason);
    switch (taken)
    {
    case Core::Utilities::FileLock::Taken::kTaken:
        break;
    case Core::Utilities::FileLock::Taken::kHeldElsewhere:
        // No log file is open yet, and the running game's is not this start's to open: standard output only.
        MapleGrove::Core::Debug::Log("Zingo Dash is already running on \"%s\"; this start ends.\n", folder.c_str());
        mgImplementation::ModalMessageBox("Zingo Dash is already running",
                                          "Zingo Dash is already running, with its saves in:\n" + folder +
                                              "\nOne game at a time plays from them, so this one closes. Switch to "
                                              "the running game's window to play on.",
                                          "Okay", "");
        break;
    case Core::Utilities::FileLock::Taken::kUnusable:
        // The why, with the lock file's path and the lock's reason, goes back in unlocked; nothing
        // is shown to the player here.
        unlocked = "The user folder is not locked (\"" + path + "\": " + reason +
                   "); a second game started on it is not kept out.\n";
        break;
    }
    // The result goes back unchanged; ending the start on kHeldElsewhere is left to the caller.
    return taken;
}

void TellOnceThatSavesFail(std::string const& path)
{
    TellOnceThatSavesFail(path, "The game goes on, but what changes may be lost when it ends. Check that the folder "
                                "exists, can be written to and has room.");
}

void TellOnceThatSavesFail(std::string const& path, std::string const& consequence)
{
    // The set is keyed by consequence, not path: two failures with the default consequence at
    // different files tell only the first, naming its path.
    if (!theToldConsequences.insert(consequence).second)
    {
        return;
    }
    Core::Utilities::KillHereInTests("BEFORE_TELLING", path);
    MapleGrove::Core::Debug::Log("Telling the player that saves fail, first at \"%s\".\n", path.c_str());
    // The platform's box: it needs no window, so it also serves the saves made after the window closed.
    mgImplementation::ModalMessageBox("Zingo Dash cannot save",
                                      "Your progress or settings could not be saved to:\n" + path + "\n" + consequence,
                                      "Okay", "");
}

void ForgetThatSavesFailed()
{
    // Empties the set, so each consequence can be told once more.
    theToldConsequences.clear();
}

void TellThatAFileWasKeptAside(std::string const& what, std::string const& path, std::string const& kept,
                               std::string const& consequence)
{
    // Builds the title and opening line from what, e.g. "settings" gives "Zingo Dash cannot read
    // your settings".
    TellThatAFileWasKeptAside("Zingo Dash cannot read your " + what, "Your " + what + " could not be read from:", path,
                              kept, consequence);
}

void TellThatAFileWasKeptAside(std::string const& title, std::string const& trouble, std::string const& path,
                               std::string const& kept, std::string const& consequence)
{
    Core::Utilities::KillHereInTests("BEFORE_TELLING", kept);
    MapleGrove::Core::Debug::Log("Telling the player that \"%s\" is kept as \"%s\".\n", path.c_str(), kept.c_str());
    mgImplementation::ModalMessageBox(
        title, trouble + "\n" + path + "\nThe file is kept, as it was, as:\n" + kept + "\n" + consequence, "Okay", "");
    // Marked as told only after the box call returns.
    Core::Utilities::KeptAsideIsTold(kept);
}
} // namespace ZingoDash
