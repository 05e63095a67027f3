// Dialogs, window and context menus and status items on this platform: SDL has no native panels, menu bars or
// status bars, so nothing is shown. Each facility says so once in the log, and everything else behaves as where
// they are shown: the models stay whole, opening and closing are tracked and misuse is reported alike, and an
// installed menu is built from the model as it is then.

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/mg_application_status.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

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

void LogNotAvailableOnce(bool& logged, char const* facility)
{
    MapleGrove::Core::Debug::LogIf(!logged,
                                   "mgWarning: %s not available on this platform; they stay in their model and are "
                                   "not shown.\n",
                                   facility);
    logged = true;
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
    LogNotAvailableOnce(logged, "Native dialogs are");
    mgiOpenDialogs.insert(dialogIdentifier);
}

void CloseDialog(const uint16& dialogIdentifier, ApplicationHandlerInterface&)
{
    if (mgiOpenDialogs.erase(dialogIdentifier) == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: CloseDialog found dialog did not exist: %d",
                     dialogIdentifier);
    }
}

bool IsDialogOpen(const uint16& dialogIdentifier)
{
    return mgiOpenDialogs.count(dialogIdentifier) != 0;
}

void SetWindowMenu(const MapleGrove::Application::ApplicationMenu& menu, ApplicationHandlerInterface& handler)
{
    static bool logged = false;
    LogNotAvailableOnce(logged, "Window menus are");
    mgiWindowMenus[&handler] = BuildMenuEntries(GetMenuFor(menu.GetIdentifier()));
}

void SetContextMenu(const MapleGrove::Application::ApplicationMenu& menu, ApplicationHandlerInterface&)
{
    static bool logged = false;
    LogNotAvailableOnce(logged, "Context menus are");
    mgiContextMenu = BuildMenuEntries(GetMenuFor(menu.GetIdentifier()));
    mgiHasContextMenu = true;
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

void SetWindowStatus(const MapleGrove::Application::ApplicationStatus&)
{
    static bool logged = false;
    LogNotAvailableOnce(logged, "Status items are");
}

void CleanupWindowStatus() {}
} // namespace mgImplementation
