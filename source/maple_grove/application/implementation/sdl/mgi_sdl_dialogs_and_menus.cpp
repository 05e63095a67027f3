// Dialogs, window and context menus and status items on this platform. Dialogs and context menus are shown
// through the native toolkit, and the status texts as a status item wherever the desktop has a host for one. An
// SDL window has no menu bar, so a window menu is never shown; neither is anything the toolkit cannot show (no
// toolkit, dialogs turned off, no status host). Each facility that cannot show says so once in the log, and the
// models, the tracking of open dialogs and the reports of misuse stay the same either way.

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_native_toolkit.hpp"
#include "maple_grove/application/mg_application_status.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace mgImplementation
{
using MapleGrove::Application::ApplicationHandlerInterface;
using MapleGrove::Core::Error::TriggerError;

namespace
{
std::set<uint16> mgiOpenDialogs;
std::map<ApplicationHandlerInterface const*, std::vector<MenuEntry>> mgiWindowMenus;
bool mgiHasContextMenu = false;
std::vector<MenuEntry> mgiContextMenu;

void LogNotShownOnce(bool& logged, char const* facility, std::string const& reason)
{
    MapleGrove::Core::Debug::LogIf(!logged, "mgWarning: %s not shown (%s); they stay in their model.\n", facility,
                                   reason.c_str());
    logged = true;
}

// The dialog as its panel shows it, from the model as it is now.
NativeDialog DescribeDialog(const uint16& dialogIdentifier)
{
    NativeDialog dialog;
    dialog.identifier = dialogIdentifier;
    dialog.title = "MapleGrove Dialog";
    AreaRectangle area;
    GetDialogArea(area, dialog.contentHeight, dialogIdentifier);
    dialog.width = area.width;
    dialog.height = area.height;
    for (DialogControl const& control : mgiControlTable[dialogIdentifier].controls)
    {
        NativeDialogControl shown;
        shown.identifier = control.identifier;
        shown.type = control.type;
        shown.enabled = control.enabled;
        GetDialogControlArea(shown.area, control);
        if (control.type == kDialogCheckbox)
        {
            StringToCheckbox(control.value, shown.checked, shown.text);
        }
        else if (control.type == kDialogDropdown)
        {
            StringToDropdown(control.value, shown.selectedIndex, shown.items);
        }
        else
        {
            shown.text = control.value;
        }
        dialog.controls.push_back(shown);
    }
    return dialog;
}
} // namespace

void OpenDialog(const uint16& dialogIdentifier, ApplicationHandlerInterface&)
{
    static bool logged = false;
    if (mgiOpenDialogs.count(dialogIdentifier) != 0)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: OpenDialog can't open existing dialog: %d",
                     dialogIdentifier);
        return;
    }
    if (mgiControlTable.count(dialogIdentifier) == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Dialog not found for identifier: %d", dialogIdentifier);
        return;
    }
    mgiOpenDialogs.insert(dialogIdentifier);
    std::string whyNot;
    NativeToolkit* toolkit = GetNativeToolkit(whyNot);
    if (toolkit == nullptr)
    {
        LogNotShownOnce(logged, "Native dialogs are", whyNot);
        return;
    }
    toolkit->ShowDialog(DescribeDialog(dialogIdentifier));
}

void CloseDialog(const uint16& dialogIdentifier, ApplicationHandlerInterface&)
{
    if (mgiOpenDialogs.count(dialogIdentifier) == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: CloseDialog found dialog did not exist: %d",
                     dialogIdentifier);
        return;
    }
    if (NativeToolkit* toolkit = GetStartedNativeToolkit())
    {
        toolkit->CloseDialog(dialogIdentifier);
    }
    mgiOpenDialogs.erase(dialogIdentifier);
}

bool IsDialogOpen(const uint16& dialogIdentifier)
{
    return mgiOpenDialogs.count(dialogIdentifier) != 0;
}

void SetWindowMenu(const MapleGrove::Application::ApplicationMenu& menu, ApplicationHandlerInterface& handler)
{
    static bool logged = false;
    MapleGrove::Core::Debug::LogIf(!logged,
                                   "mgWarning: Window menus are not available on this platform (an SDL window has no "
                                   "menu bar); they stay in their model and are not shown.\n");
    logged = true;
    mgiWindowMenus[&handler] = BuildMenuEntries(GetMenuFor(menu.GetIdentifier()));
}

void SetContextMenu(const MapleGrove::Application::ApplicationMenu& menu, ApplicationHandlerInterface&)
{
    static bool logged = false;
    mgiContextMenu = BuildMenuEntries(GetMenuFor(menu.GetIdentifier()));
    mgiHasContextMenu = true;
    std::string whyNot;
    if (GetNativeToolkit(whyNot) == nullptr)
    {
        LogNotShownOnce(logged, "Context menus are", whyNot);
    }
}

void CleanupWindowMenu(ApplicationHandlerInterface& handler)
{
    if (mgiWindowMenus.erase(&handler) == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgError: Cannot cleanup a menu window that does not exist.");
    }
}

void CleanupContextMenu(ApplicationHandlerInterface&)
{
    mgiContextMenu.clear();
    mgiHasContextMenu = false;
}

std::vector<MenuEntry> const* GetInstalledWindowMenu(ApplicationHandlerInterface& handler)
{
    const auto found = mgiWindowMenus.find(&handler);
    return found != mgiWindowMenus.end() ? &found->second : nullptr;
}

std::vector<MenuEntry> const* GetInstalledContextMenu()
{
    return mgiHasContextMenu ? &mgiContextMenu : nullptr;
}

bool TakeContextMenuClick(SDL_MouseButtonEvent const& event)
{
    if (event.button != SDL_BUTTON_RIGHT || !mgiHasContextMenu || GetStartedNativeToolkit() == nullptr)
    {
        return false;
    }
    std::string unused;
    NativeToolkit* toolkit = GetNativeToolkit(unused);
    // On the release: while the button is held the game's window owns the pointer, and the menu could not
    // take it.
    if (event.type == SDL_MOUSEBUTTONUP)
    {
        toolkit->PopUpMenu(mgiContextMenu, event.x, event.y);
    }
    return true;
}

void SetWindowStatus(const MapleGrove::Application::ApplicationStatus& status)
{
    static bool logged = false;
    std::vector<std::pair<std::string, char>> items;
    GetStatusItems(status.GetIdentifier(), items);
    // The placement orders the texts from left to right; items of one placement keep their identifiers' order.
    std::stable_sort(items.begin(), items.end(),
                     [](auto const& left, auto const& right) { return left.second < right.second; });
    std::vector<std::string> texts;
    for (auto const& item : items)
    {
        texts.push_back(item.first);
    }
    std::string whyNot;
    NativeToolkit* toolkit = GetNativeToolkit(whyNot);
    if (toolkit == nullptr || !toolkit->ShowStatus(texts, whyNot))
    {
        LogNotShownOnce(logged, "Status items are", whyNot);
    }
}

void CleanupWindowStatus() {}
} // namespace mgImplementation
