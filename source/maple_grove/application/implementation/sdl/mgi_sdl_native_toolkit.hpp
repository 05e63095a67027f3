#pragma once
// The native toolkit (mgi_native_toolkit.hpp) as the SDL layer uses it: loaded and started on the first request
// for a panel, a dialog or a menu, kept over the game's window, and fed by the realtime loop.

#include "maple_grove/application/implementation/mgi_native_toolkit.hpp"

#include <SDL2/SDL_events.h>

#include <string>

namespace mgImplementation
{
// The started toolkit, or null with the reason in whyNot: MAPLEGROVE_NO_DIALOGS is set, the module cannot be
// loaded or the toolkit cannot reach the display. The first call decides for the whole process.
NativeToolkit* GetNativeToolkit(std::string& whyNot);
// The toolkit when an earlier request started it, else null; never loads it.
NativeToolkit* GetStartedNativeToolkit();
// What the toolkit has pending, when it was started; nothing otherwise. The realtime loop calls it on every pass.
void DispatchNativeToolkitEvents();
// Called once a modal panel is answered: the clicks the game's window received meanwhile are dropped, not
// delivered late.
void DropClicksReceivedWhileModal();
// A right mouse button event over the game's window while a context menu is installed and can be shown: the
// release pops the menu up where it happened, and true says that the press and the release are the menu's, not
// input. False for every other event.
bool TakeContextMenuClick(SDL_MouseButtonEvent const& event);
} // namespace mgImplementation
