/*
 * Keeps each menu's item tree in a process-wide table and creates, finds and flattens its items.
 * CreateMenuItem finds a parent through GetMenuItem, which searches with FindMenuItemWithin:
 * direct sub-items first, then each sub-item's tree in turn. Pointers it returns point into
 * sub-item vectors, so they last only until that list grows. Failures are reported through
 * TriggerError; the reference-returning accessors hand out a blank scratch item instead.
 * BuildMenuEntries turns a tree into the entries a platform shows.
 */
#include "maple_grove/application/implementation/mgi_menu_model.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
using MapleGrove::Application::kInvalidMenuItemIdentifier;
using MapleGrove::Core::Error::TriggerError;

std::map<uint16, MenuItem> mgiMenuTable;
std::set<uint16> mgiMenuItemsSafeForDuplication;

namespace
{
// Handed out in place of an item that is not there, blank at every hand-out.
MenuItem& ScratchItem()
{
    static MenuItem scratch;
    // Reset at each hand-out, so values written through an earlier scratch reference never reach
    // the next caller.
    scratch = MenuItem();
    return scratch;
}
} // namespace

MenuItem* CreateMenuItem(const uint16& menuIdentifier, const uint16& itemIdentifier, const std::string& displayName,
                         const uint16& parentIdentifier, bool enabled, bool checked, bool visible)
{
    // operator[] makes the menu's root on first use, so the first item created is what brings a
    // menu into the table; this happens even when the call then fails.
    MenuItem& root = mgiMenuTable[menuIdentifier];
    // The safe check comes first: GetMenuItem reports and refuses a safe identifier, so safe
    // identifiers skip the duplicate search entirely.
    if (!IsMenuItemSafeForDuplication(itemIdentifier) && GetMenuItem(menuIdentifier, itemIdentifier) != nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: itemIdentifier(%d) already exists in menu(%d) and is not safe to duplicate.",
                     itemIdentifier, menuIdentifier);
        return nullptr;
    }

    MenuItem item;
    item.displayName = displayName;
    item.identifier = itemIdentifier;
    item.enabled = enabled;
    item.checked = checked;
    item.visible = visible;

    MenuItem* parent = &root;
    // The invalid identifier as parent means a top-level item, added under the menu's root.
    if (parentIdentifier != kInvalidMenuItemIdentifier)
    {
        parent = GetMenuItem(menuIdentifier, parentIdentifier);
        if (parent == nullptr)
        {
            TriggerError(__FILE__, __LINE__, "mgExternalError: Menu(%d) does not have an item with identifier: %d",
                         menuIdentifier, parentIdentifier);
            return nullptr;
        }
    }
    // The new item is copied into the parent's list; the pointer returned below goes stale once
    // another item is added to that same list.
    parent->subItems.push_back(item);
    return &parent->subItems.back();
}

MenuItem* GetMenuItem(const uint16& menuIdentifier, const uint16& itemIdentifier)
{
    if (itemIdentifier == kInvalidMenuItemIdentifier)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Cannot search for a menuItem with invalid identifier.");
        return nullptr;
    }
    // A safe identifier may name several items, so no single item is handed out for it.
    if (IsMenuItemSafeForDuplication(itemIdentifier))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Cannot access or modify menuItem(%d) because it is safe for duplication.",
                     itemIdentifier);
        return nullptr;
    }
    const auto menu = mgiMenuTable.find(menuIdentifier);
    if (menu == mgiMenuTable.end())
    {
        TriggerError(__FILE__, __LINE__, "+mgExternalError: Menu(%d) does not exist, trying to access item(%d).",
                     menuIdentifier, itemIdentifier);
        return nullptr;
    }
    // A missing item gives null here without a report; GetMenuItemReference adds that report.
    return FindMenuItemWithin(menu->second, itemIdentifier);
}

MenuItem& GetMenuItemReference(const uint16& menuIdentifier, const uint16& itemIdentifier)
{
    if (MenuItem* item = GetMenuItem(menuIdentifier, itemIdentifier))
    {
        return *item;
    }
    // GetMenuItem has already said why when the identifier or the menu was at fault.
    const bool onlyTheItemIsMissing = itemIdentifier != kInvalidMenuItemIdentifier &&
                                      !IsMenuItemSafeForDuplication(itemIdentifier) &&
                                      mgiMenuTable.count(menuIdentifier) != 0;
    // Reports only when the item itself is missing, e.g. a valid, non-safe identifier in an
    // existing menu; the other failures were already reported by GetMenuItem and are not reported
    // twice.
    MapleGrove::Core::Error::TriggerErrorIf(onlyTheItemIsMissing, __FILE__, __LINE__,
                                            "mgExternalError: Menu(%d) does not have an item with identifier: %d",
                                            menuIdentifier, itemIdentifier);
    return ScratchItem();
}

MenuItem* FindMenuItemWithin(MenuItem& item, const uint16& itemIdentifier)
{
    for (MenuItem& subItem : item.subItems)
    {
        if (subItem.identifier == itemIdentifier)
        {
            return &subItem;
        }
    }
    // Only after every direct sub-item is checked does the search descend, so a direct sub-item
    // wins over a deeper one with the same identifier.
    for (MenuItem& subItem : item.subItems)
    {
        if (MenuItem* found = FindMenuItemWithin(subItem, itemIdentifier))
        {
            return found;
        }
    }
    return nullptr;
}

MenuItem& GetMenuFor(const uint16& menuIdentifier)
{
    const auto menu = mgiMenuTable.find(menuIdentifier);
    if (menu == mgiMenuTable.end())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Trying to access item for a menu that does not exist: %d",
                     menuIdentifier);
        // Writes through this scratch item reach no menu.
        return ScratchItem();
    }
    return menu->second;
}

bool IsMenuItemSafeForDuplication(const uint16& itemIdentifier)
{
    return mgiMenuItemsSafeForDuplication.count(itemIdentifier) != 0;
}

void SetMenuItemSafeForDuplication(const uint16& itemIdentifier)
{
    mgiMenuItemsSafeForDuplication.insert(itemIdentifier);
}

void DestroyMenuItem(const uint16&)
{
    TriggerError(__FILE__, __LINE__, "mgInternalError: Not yet implemented.");
}

std::vector<MenuEntry> BuildMenuEntries(const MenuItem& item)
{
    std::vector<MenuEntry> entries;
    for (MenuItem const& subItem : item.subItems)
    {
        // An invisible item is skipped together with everything under it.
        if (!subItem.visible)
        {
            continue;
        }
        MenuEntry entry;
        // A separator keeps no identifier, title or submenu; any sub-items of a nameless item are
        // not shown.
        if (subItem.displayName.empty())
        {
            entry.isSeparator = true;
            entries.push_back(entry);
            continue;
        }
        entry.identifier = subItem.identifier;
        entry.title = subItem.displayName;
        entry.enabled = subItem.enabled;
        entry.checked = subItem.checked;
        // Recursion gives each item its nested submenu, empty for an item without visible
        // sub-items.
        entry.submenu = BuildMenuEntries(subItem);
        entries.push_back(std::move(entry));
    }
    return entries;
}
} // namespace mgImplementation
