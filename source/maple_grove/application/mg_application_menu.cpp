/*
 * A thin handle over the process-wide menu model that keeps only the menu identifier. The
 * constructor makes sure the menu's entry exists, and AddMenuItem creates items under a parent.
 * Each getter and setter looks the item up by menu and item identifier through
 * GetMenuItemReference and reads or writes one field of the returned reference. Every change
 * therefore lands directly in the shared model.
 */
#include "maple_grove/application/mg_application_menu.hpp"

#include "maple_grove/application/implementation/mgi_menu_model.hpp"

namespace MapleGrove::Application
{
ApplicationMenu::ApplicationMenu(const uint16& menuIdentifier) : mIdentifier(menuIdentifier)
{
    // The subscript's result is unused; it is there only for its side effect of making this menu's
    // entry exist before any item is added.
    mgImplementation::mgiMenuTable[menuIdentifier];
}

void ApplicationMenu::AddMenuItem(const uint16& itemIdentifier, const std::string& displayName,
                                  const uint16& parentIdentifier, bool isEnabled, bool isChecked, bool isVisible)
{
    // The enabled, checked and visible flags pass unchanged to the model, which creates the item
    // under the given parent.
    mgImplementation::CreateMenuItem(mIdentifier, itemIdentifier, displayName, parentIdentifier, isEnabled, isChecked,
                                     isVisible);
}

// A missing item is reported once by GetMenuItemReference, and its blank stand-in answers.
const std::string& ApplicationMenu::GetDisplayName(const uint16& itemIdentifier) const
{
    return mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).displayName;
}

bool ApplicationMenu::IsEnabled(const uint16& itemIdentifier) const
{
    return mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).enabled;
}

bool ApplicationMenu::IsChecked(const uint16& itemIdentifier) const
{
    return mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).checked;
}

bool ApplicationMenu::IsVisible(const uint16& itemIdentifier) const
{
    return mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).visible;
}

void ApplicationMenu::SetDisplayName(const uint16& itemIdentifier, const std::string& displayName)
{
    mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).displayName = displayName;
}

void ApplicationMenu::SetEnabled(const uint16& itemIdentifier, bool isEnabled)
{
    // Each setter assigns through the lvalue reference that GetMenuItemReference returns, so the
    // stored item itself changes, not a copy.
    mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).enabled = isEnabled;
}

void ApplicationMenu::SetChecked(const uint16& itemIdentifier, bool isChecked)
{
    mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).checked = isChecked;
}

void ApplicationMenu::SetVisible(const uint16& itemIdentifier, bool isVisible)
{
    mgImplementation::GetMenuItemReference(mIdentifier, itemIdentifier).visible = isVisible;
}

void ApplicationMenu::SetItemSafeForDuplication(const uint16& itemIdentifier)
{
    // No menu identifier is passed, so the mark applies to the item identifier on its own, not to
    // this menu alone.
    mgImplementation::SetMenuItemSafeForDuplication(itemIdentifier);
}
} // namespace MapleGrove::Application
