// Modal boxes through SDL, and the open and save panels through the native toolkit.

#include "maple_grove/application/implementation/sdl/mgi_sdl_native_toolkit.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace mgImplementation
{
namespace
{
// Set in CI and test runs: a box nobody can answer would hang the run.
bool AreDialogsDisabled()
{
    return std::getenv("MAPLEGROVE_NO_DIALOGS") != nullptr;
}

void WriteUnshownBox(std::string const& title, std::string const& message, char const* reason)
{
    // Title and message are outside text: always arguments, never a format.
    MapleGrove::Core::Debug::Log("mgInfo: Message box not shown (%s):\n%s\n%s\n", reason, title.c_str(),
                                 message.c_str());
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
}
} // namespace

bool IsOkayAnswer(int pressedButton, bool hasCancelButton)
{
    return !hasCancelButton || pressedButton == kMessageBoxOkayButton;
}

bool ModalMessageBox(std::string const& title, std::string const& message, std::string const& okayText,
                     std::string const& cancelText)
{
    const bool hasCancel = !cancelText.empty();
    if (AreDialogsDisabled())
    {
        WriteUnshownBox(title, message, "dialogs are off");
        return IsOkayAnswer(-1, hasCancel);
    }

    SDL_MessageBoxButtonData buttons[2] = {};
    buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons[0].buttonid = kMessageBoxOkayButton;
    buttons[0].text = okayText.c_str();
    buttons[1].flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[1].buttonid = kMessageBoxCancelButton;
    buttons[1].text = cancelText.c_str();

    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = GetSdlWindow();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = hasCancel ? 2 : 1;
    box.buttons = buttons;

    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
    {
        WriteUnshownBox(title, message, SDL_GetError());
        pressed = -1;
    }
    return IsOkayAnswer(pressed, hasCancel);
}

namespace
{
// A modal open or save panel of the native toolkit; without one, says why and gives the "cancelled" answer.
bool RunFilePanel(bool save, std::string& file)
{
    std::string whyNot;
    NativeToolkit* toolkit = GetNativeToolkit(whyNot);
    if (toolkit == nullptr)
    {
        MapleGrove::Core::Debug::LogIf(true, "mgWarning: %s file panels are not shown (%s); the answer is cancel.\n",
                                       save ? "Save" : "Open", whyNot.c_str());
        return false;
    }
    std::string chosen = file;
    const bool isChosen = toolkit->RunFilePanel(save, chosen);
    DropClicksReceivedWhileModal();
    if (isChosen)
    {
        file = chosen;
    }
    return isChosen;
}
} // namespace

bool ModalOpenFileDialog(std::string& file)
{
    return RunFilePanel(false, file);
}

bool ModalSaveFileDialog(std::string& file)
{
    return RunFilePanel(true, file);
}
} // namespace mgImplementation
