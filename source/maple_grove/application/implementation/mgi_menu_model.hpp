#pragma once
// The process-wide model behind ApplicationMenu: each menu's tree of items, the identifiers that may occur more
// than once, and the entries a platform builds its native menu from.

#include "maple_grove/application/mg_application_handler_interface.hpp"
#include "maple_grove/application/mg_application_menu.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mgImplementation
{
using MapleGrove::uint16;

struct MenuItem
{
    // In insertion order.
    std::vector<MenuItem> subItems;
    // Empty for a separator.
    std::string displayName;
    uint16 identifier = MapleGrove::Application::kInvalidMenuItemIdentifier;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
};

// Each menu's root: a default item whose sub-items are the menu's top-level items.
extern std::map<uint16, MenuItem> mgiMenuTable;
// Shared by all menus.
extern std::set<uint16> mgiMenuItemsSafeForDuplication;

// The new item, or null after a report (a duplicate identifier, a missing parent). Valid until the next item is
// added to the same list.
MenuItem* CreateMenuItem(const uint16& menuIdentifier, const uint16& itemIdentifier, const std::string& displayName,
                         const uint16& parentIdentifier, bool enabled, bool checked, bool visible);
// The item, or null: the invalid identifier, one safe for duplication and a missing menu are reported, a missing
// item is not.
MenuItem* GetMenuItem(const uint16& menuIdentifier, const uint16& itemIdentifier);
// As GetMenuItem, with a missing item reported too; every failure gives a blank scratch item, so writes through
// it change no menu.
MenuItem& GetMenuItemReference(const uint16& menuIdentifier, const uint16& itemIdentifier);
// The first item with the identifier among the item's direct sub-items; failing that, the same search in each
// sub-item's tree in order. Null when there is none.
MenuItem* FindMenuItemWithin(MenuItem& item, const uint16& itemIdentifier);
// The menu's root; a missing menu is reported and gives the scratch item.
MenuItem& GetMenuFor(const uint16& menuIdentifier);
bool IsMenuItemSafeForDuplication(const uint16& itemIdentifier);
void SetMenuItemSafeForDuplication(const uint16& itemIdentifier);
// Items are never removed one by one: reported, nothing changes.
void DestroyMenuItem(const uint16& itemIdentifier);

// One entry of a native menu as a platform builds it from the model at that moment.
struct MenuEntry
{
    bool isSeparator = false;
    uint16 identifier = MapleGrove::Application::kInvalidMenuItemIdentifier;
    std::string title;
    bool enabled = true;
    bool checked = false;
    // Empty for an item without sub-items.
    std::vector<MenuEntry> submenu;
};

// The entries for the item's sub-items in order: invisible ones are left out with everything under them, and an
// item with an empty name becomes a separator.
std::vector<MenuEntry> BuildMenuEntries(const MenuItem& item);

// The platform's side, called by RealtimeApplication::SetWindowMenu and SetContextMenu. Installing builds the
// entries from the model as it is then; installing again rebuilds them.
void SetWindowMenu(const MapleGrove::Application::ApplicationMenu& menu,
                   MapleGrove::Application::ApplicationHandlerInterface& handler);
void SetContextMenu(const MapleGrove::Application::ApplicationMenu& menu,
                    MapleGrove::Application::ApplicationHandlerInterface& handler);
// Cleaning up a window menu that was never installed for the handler is reported.
void CleanupWindowMenu(MapleGrove::Application::ApplicationHandlerInterface& handler);
void CleanupContextMenu(MapleGrove::Application::ApplicationHandlerInterface& handler);
// What is installed: null when nothing is.
std::vector<MenuEntry> const* GetInstalledWindowMenu(MapleGrove::Application::ApplicationHandlerInterface& handler);
std::vector<MenuEntry> const* GetInstalledContextMenu();
} // namespace mgImplementation
