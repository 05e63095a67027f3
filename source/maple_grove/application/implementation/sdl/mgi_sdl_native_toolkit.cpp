// Loading the native toolkit's module and answering its reports.

#include "maple_grove/application/implementation/sdl/mgi_sdl_native_toolkit.hpp"

#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace mgImplementation
{
namespace
{
constexpr char kModuleName[] = "libmaple_grove_gtk.so";

// The user's actions reach the dialog model and the application handler as on every platform.
class ToolkitHost final : public NativeToolkitHost
{
public:
    void OnDialogButton(uint16 dialog, uint16 control) override { PerformButtonAction(dialog, control); }
    void OnDialogCheckbox(uint16 dialog, uint16 control, bool checked) override
    {
        PerformCheckboxAction(dialog, control, checked);
    }
    void OnDialogTextEdited(uint16 dialog, uint16 control, std::string const& text) override
    {
        PerformTextEdited(dialog, control, text);
    }
    void OnDialogDropdown(uint16 dialog, uint16 control, int selectedIndex) override
    {
        PerformDropdownSelection(dialog, control, selectedIndex);
    }
    // The item's menu is not known to the item: every choice reports menu 0.
    void OnMenuItemChosen(uint16 item) override
    {
        if (mgiApplicationHandler != nullptr)
        {
            mgiApplicationHandler->OnMenuAction(0, item);
        }
    }
};

struct LoadedToolkit
{
    bool isDecided = false;
    NativeToolkit* toolkit = nullptr;
    std::string whyNot;
};

LoadedToolkit mgiLoaded;
ToolkitHost mgiToolkitHost;

// Where the module is looked for: beside the program, then where the build put it, then the library path.
std::vector<std::string> ModuleCandidates()
{
    std::vector<std::string> candidates;
    char* base = SDL_GetBasePath();
    if (base != nullptr)
    {
        candidates.push_back(std::string(base) + kModuleName);
        SDL_free(base);
    }
#ifdef MAPLEGROVE_NATIVE_TOOLKIT
    candidates.push_back(MAPLEGROVE_NATIVE_TOOLKIT);
#endif
    candidates.push_back(kModuleName);
    return candidates;
}

unsigned long GameWindowIdentifier()
{
    SDL_Window* window = GetSdlWindow();
    SDL_SysWMinfo information;
    SDL_VERSION(&information.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &information) == SDL_TRUE &&
        information.subsystem == SDL_SYSWM_X11)
    {
        return static_cast<unsigned long>(information.info.x11.window);
    }
    return 0;
}

// Never unloaded: the toolkit keeps its display connection and type system for the life of the process.
void LoadToolkit()
{
    mgiLoaded.isDecided = true;
    if (std::getenv("MAPLEGROVE_NO_DIALOGS") != nullptr)
    {
        mgiLoaded.whyNot = "dialogs are off";
        return;
    }
    void* module = nullptr;
    std::string failures;
    for (std::string const& candidate : ModuleCandidates())
    {
        module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr)
        {
            break;
        }
        char const* error = dlerror();
        failures += failures.empty() ? "" : "; ";
        failures += error != nullptr ? error : candidate;
    }
    if (module == nullptr)
    {
        mgiLoaded.whyNot = "the native toolkit could not be loaded: " + failures;
        return;
    }
    auto create = reinterpret_cast<CreateNativeToolkitFunction>(dlsym(module, kNativeToolkitEntryPoint));
    NativeToolkit* toolkit = create != nullptr ? create(kNativeToolkitInterfaceVersion) : nullptr;
    if (toolkit == nullptr)
    {
        mgiLoaded.whyNot = "the native toolkit's module does not fit this program";
        return;
    }
    std::string failure;
    if (!toolkit->Start(mgiToolkitHost, failure))
    {
        delete toolkit;
        mgiLoaded.whyNot = "the native toolkit cannot start: " + failure;
        return;
    }
    MapleGrove::Core::Debug::LogIf(true, "mgApplication: Native panels, dialogs and menus are shown through GTK.\n");
    mgiLoaded.toolkit = toolkit;
}
} // namespace

NativeToolkit* GetNativeToolkit(std::string& whyNot)
{
    if (!mgiLoaded.isDecided)
    {
        LoadToolkit();
    }
    whyNot = mgiLoaded.whyNot;
    if (mgiLoaded.toolkit != nullptr)
    {
        // The game's window may have been made again since the last request.
        mgiLoaded.toolkit->SetParentWindow(GameWindowIdentifier());
    }
    return mgiLoaded.toolkit;
}

NativeToolkit* GetStartedNativeToolkit()
{
    return mgiLoaded.toolkit;
}

void DispatchNativeToolkitEvents()
{
    if (mgiLoaded.toolkit != nullptr)
    {
        mgiLoaded.toolkit->DispatchPendingEvents();
    }
}

void DropClicksReceivedWhileModal()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return;
    }
    // Only presses: a release still ends a press that began before the panel, or the button would stay down.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
}
} // namespace mgImplementation
