#pragma once
// Menus described as data: trees of items, each with a display name and enabled, checked and visible flags.
//
// An ApplicationMenu is only a handle on its identifier: the menus live in a process-wide model
// (implementation/mgi_menu_model.hpp), keyed by identifiers the application chooses. The realtime application
// installs one as the window's menu or as its context menu; a chosen item reaches the handler as
// OnMenuAction(0, item). Changes made here show in an installed menu only once it is installed again.

#include "maple_grove/core/mg_defines.hpp"

#include <string>

namespace MapleGrove::Application
{
// No item; as a parent it means the top level of the menu.
constexpr uint16 kInvalidMenuItemIdentifier = 0xFFFF;

class ApplicationMenu
{
public:
    // Creates the menu's (empty) entry when it has none yet.
    explicit ApplicationMenu(const uint16& menuIdentifier);
    ~ApplicationMenu() {}

    const uint16& GetIdentifier() const { return mIdentifier; }

    // Under the parent item, or at the top level for kInvalidMenuItemIdentifier. An empty name makes a separator.
    void AddMenuItem(const uint16& itemIdentifier, const std::string& displayName, const uint16& parentIdentifier,
                     bool isEnabled, bool isChecked, bool isVisible);

    // A missing item is reported; the getters then give "" or false.
    const std::string& GetDisplayName(const uint16& itemIdentifier) const;
    bool IsEnabled(const uint16& itemIdentifier) const;
    bool IsChecked(const uint16& itemIdentifier) const;
    bool IsVisible(const uint16& itemIdentifier) const;
    void SetDisplayName(const uint16& itemIdentifier, const std::string& displayName);
    void SetEnabled(const uint16& itemIdentifier, bool isEnabled);
    void SetChecked(const uint16& itemIdentifier, bool isChecked);
    void SetVisible(const uint16& itemIdentifier, bool isVisible);

    // The identifier may then be used by several items of any menu, which are no longer addressed by value.
    static void SetItemSafeForDuplication(const uint16& itemIdentifier);

private:
    uint16 mIdentifier;
};
} // namespace MapleGrove::Application
