#pragma once
// The game's main function and the two process-wide objects the program entry sets up for everyone else: the
// game application and the one interface controller every menu updates its screens with.

#include "maple_grove/game/mg_game_application.hpp"

#include <string>
#include <vector>

namespace MapleGroveExpress::Interface::Unstable
{
class Controller;
} // namespace MapleGroveExpress::Interface::Unstable

// Finds the data folder and works from its parent, loads the stored state (finishing and telling a keep-aside of
// unreadable settings or an unreadable profile that a kill cut short), puts in place a new best's ghost that
// an interrupted save left staged and removes the rest of what interrupted saves left, opens the window, loads
// the shared resources, runs the scenes from the splash until the game ends, then tears everything down and
// saves the progress. The arguments are not read; returns 0, or 1 (after a message box) when no data folder is
// found.
int real_main(int argc, char const** argv);

namespace ZingoDash
{
// Set while real_main's application lives (after its interface actions are installed).
extern MapleGrove::Game::GameApplication* theGameApplication;

// Exists for the whole process; start-up installs the six interface actions on it.
MapleGroveExpress::Interface::Unstable::Controller& GetInterfaceController();

// What every scene takes for granted, loaded once the window exists: the game and engine programs, the sound
// events, the three sprite sheets, the runtime configuration and the particle sheet.
void LoadSharedResources();
// Gives back the sound event table "audio_events"; the game's window handler does it when the window closes.
void UnloadSharedSounds();

// The message box "Zingo Dash cannot start", naming the folders searched for "data/"; also logged.
void TellThatTheGameCannotStart(std::vector<std::string> const& searched);

// A save cut short (a kill, a crash, a power cut) leaves its temporary file beside the file it was replacing.
// Start-up removes those from every folder the game saves to: the save folder, both ghost folders and, when
// the settings file is the working folder's, the working folder; and, for a profile or settings file that is a
// link, those of the file it leads to, beside that file. The log says how many, when there were any.
void RemoveUnfinishedSaves();
} // namespace ZingoDash
