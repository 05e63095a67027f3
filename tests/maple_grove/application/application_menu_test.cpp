// The menu model: search order, duplicates, missing items and the entries a native menu is built from. The
// tables are process-wide, so every test uses menu and shared item identifiers of its own.

#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/mg_application_menu.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using MapleGrove::uint16;
using MapleGrove::Application::ApplicationMenu;
using MapleGrove::Application::kInvalidMenuItemIdentifier;
using mgImplementation::MenuEntry;
using mgImplementation::MenuItem;

// File (1) and Edit (2) on top, Recent (10) under File, Track (20) under Recent.
ApplicationMenu FileEditMenu(uint16 identifier)
{
    // Items with kInvalidMenuItemIdentifier as parent go on the top level; the last three flags
    // are enabled, checked and visible, as MenuItemTest reads them back.
    ApplicationMenu menu(identifier);
    menu.AddMenuItem(1, "File", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(2, "Edit", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(10, "Recent", 1, true, false, true);
    menu.AddMenuItem(20, "Track", 10, true, false, true);
    return menu;
}

TEST(MenuSearchTest, ALevelIsSearchedBeforeTheTreesBelowIt)
{
    // The returned handle is dropped, yet the items stay reachable through the menu identifier in
    // the process-wide table.
    FileEditMenu(200);
    MenuItem& root = mgImplementation::GetMenuFor(200);
    ASSERT_NE(nullptr, mgImplementation::FindMenuItemWithin(root, 2));
    EXPECT_EQ("Edit", mgImplementation::FindMenuItemWithin(root, 2)->displayName);
    // Track sits three levels down, under File and then Recent, and is still found.
    ASSERT_NE(nullptr, mgImplementation::FindMenuItemWithin(root, 20));
    EXPECT_EQ("Track", mgImplementation::FindMenuItemWithin(root, 20)->displayName);
    // An identifier that is on no level gives null.
    EXPECT_EQ(nullptr, mgImplementation::FindMenuItemWithin(root, 30));

    // A shared identifier at several depths: the top level comes first, then each top-level item's whole tree
    // in order, so the first item's grandchild wins over the second item's child.
    ApplicationMenu::SetItemSafeForDuplication(2000);
    ApplicationMenu menu(201);
    menu.AddMenuItem(1, "A", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(2, "B", kInvalidMenuItemIdentifier, true, false, true);
    menu.AddMenuItem(11, "A1", 1, true, false, true);
    menu.AddMenuItem(2000, "under B", 2, true, false, true);
    menu.AddMenuItem(2000, "under A1", 11, true, false, true);
    MenuItem& sharedRoot = mgImplementation::GetMenuFor(201);
    // "under A1" is two levels down in A's tree and "under B" one level down in B's; A's tree is
    // searched whole before B's, so the deeper item wins.
    EXPECT_EQ("under A1", mgImplementation::FindMenuItemWithin(sharedRoot, 2000)->displayName);
    menu.AddMenuItem(2000, "under A", 1, true, false, true);
    // A now has a direct child 2000, added after A1; it wins over "under A1" because within A's
    // tree the level of A's children is searched before A1's children.
    EXPECT_EQ("under A", mgImplementation::FindMenuItemWithin(sharedRoot, 2000)->displayName);
    menu.AddMenuItem(2000, "top", kInvalidMenuItemIdentifier, true, false, true);
    // A top-level copy beats every nested one, as the top level is searched first.
    EXPECT_EQ("top", mgImplementation::FindMenuItemWithin(sharedRoot, 2000)->displayName);
}

TEST(MenuItemTest, FlagsAndNamesAreReadAndWrittenByIdentifier)
{
    ApplicationMenu menu = FileEditMenu(210);
    // Item 3 is added disabled, checked and invisible, which the three reads below confirm,
    // matching the argument order enabled, checked, visible.
    menu.AddMenuItem(3, "Hidden", kInvalidMenuItemIdentifier, false, true, false);
    EXPECT_EQ("Track", menu.GetDisplayName(20));
    EXPECT_FALSE(menu.IsEnabled(3));
    EXPECT_TRUE(menu.IsChecked(3));
    EXPECT_FALSE(menu.IsVisible(3));

    // Each setter reaches an item by identifier at any depth, here Track three levels down.
    menu.SetDisplayName(20, "Ghost");
    menu.SetEnabled(20, false);
    menu.SetChecked(20, true);
    menu.SetVisible(20, false);
    EXPECT_EQ("Ghost", menu.GetDisplayName(20));
    EXPECT_FALSE(menu.IsEnabled(20));
    EXPECT_TRUE(menu.IsChecked(20));
    EXPECT_FALSE(menu.IsVisible(20));
    // The same identifier in another menu is another item.
    EXPECT_EQ("Track", FileEditMenu(211).GetDisplayName(20));
}

TEST(MenuDuplicateTest, AnIdentifierIsUsedOnceInAMenuUnlessMadeSafe)
{
    ApplicationMenu menu = FileEditMenu(220);
    {
        TestSupport::ErrorRecorder errors;
        // Both identifiers already exist deeper in the menu, so uniqueness is checked across the
        // whole menu, not per parent; neither add happens.
        menu.AddMenuItem(10, "Again", 2, true, false, true);
        menu.AddMenuItem(20, "Again", kInvalidMenuItemIdentifier, true, false, true);
        const std::vector<std::string> expected = {
            "mgExternalError: itemIdentifier(10) already exists in menu(220) and is not safe to duplicate.",
            "mgExternalError: itemIdentifier(20) already exists in menu(220) and is not safe to duplicate."};
        EXPECT_EQ(expected, errors.messages);
        // Edit still has no children, and the top level still holds only File and Edit.
        EXPECT_TRUE(mgImplementation::GetMenuFor(220).subItems[1].subItems.empty());
        EXPECT_EQ(2u, mgImplementation::GetMenuFor(220).subItems.size());
    }

    ApplicationMenu::SetItemSafeForDuplication(2200);
    // An empty display name is allowed here; File now has Recent and one shared item, and Edit has
    // one shared item.
    menu.AddMenuItem(2200, "", 1, true, false, true);
    menu.AddMenuItem(2200, "", 2, true, false, true);
    EXPECT_EQ(2u, mgImplementation::GetMenuFor(220).subItems[0].subItems.size());
    EXPECT_EQ(1u, mgImplementation::GetMenuFor(220).subItems[1].subItems.size());

    TestSupport::ErrorRecorder errors;
    EXPECT_EQ("", menu.GetDisplayName(2200));
    menu.SetChecked(2200, true);
    // Nor can a shared item be a parent: it names no single item.
    menu.AddMenuItem(30, "Under a shared item", 2200, true, false, true);
    const std::string safe =
        "mgExternalError: Cannot access or modify menuItem(2200) because it is safe for duplication.";
    const std::vector<std::string> expected = {
        safe, safe, safe, "mgExternalError: Menu(220) does not have an item with identifier: 2200"};
    EXPECT_EQ(expected, errors.messages);
    // The shared item under File, its second child, stays unchecked after the refused SetChecked.
    EXPECT_FALSE(mgImplementation::GetMenuFor(220).subItems[0].subItems[1].checked);
}

TEST(MenuMissingTest, MissingParentsItemsAndMenusAreReported)
{
    ApplicationMenu menu = FileEditMenu(230);
    struct Case
    {
        char const* operation;
        void (*apply)(ApplicationMenu&);
        std::string report;
    };
    // Each case checks exactly one report; the missing menu and the missing root both use
    // identifier 239, which this test never creates.
    const Case cases[] = {
        {"missing parent", [](ApplicationMenu& m) { m.AddMenuItem(40, "Orphan", 99, true, false, true); },
         "mgExternalError: Menu(230) does not have an item with identifier: 99"},
        {"missing item", [](ApplicationMenu& m) { m.SetEnabled(99, false); },
         "mgExternalError: Menu(230) does not have an item with identifier: 99"},
        {"invalid item", [](ApplicationMenu& m) { m.IsVisible(kInvalidMenuItemIdentifier); },
         "mgExternalError: Cannot search for a menuItem with invalid identifier."},
        {"missing menu", [](ApplicationMenu&) { mgImplementation::GetMenuItem(239, 1); },
         "+mgExternalError: Menu(239) does not exist, trying to access item(1)."},
        {"missing root", [](ApplicationMenu&) { mgImplementation::GetMenuFor(239); },
         "mgInternalError: Trying to access item for a menu that does not exist: 239"},
        {"destroy", [](ApplicationMenu&) { mgImplementation::DestroyMenuItem(1); },
         "mgInternalError: Not yet implemented."},
    };
    for (Case const& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        entry.apply(menu);
        EXPECT_EQ(std::vector<std::string>{entry.report}, errors.messages) << entry.operation;
    }
    // None of the refused calls added or changed an item: the orphan is absent, File stays enabled
    // and the top level keeps two items.
    EXPECT_EQ(nullptr, mgImplementation::GetMenuItem(230, 40));
    EXPECT_TRUE(menu.IsEnabled(1));
    EXPECT_EQ(2u, mgImplementation::GetMenuFor(230).subItems.size());
}

TEST(MenuEntriesTest, TheBuiltMenuLeavesOutInvisibleItemsAndShowsSeparators)
{
    ApplicationMenu menu(240);
    menu.AddMenuItem(1, "Race", kInvalidMenuItemIdentifier, true, false, true);
    // Debug is invisible, so it and its child Wireframe are left out, leaving Race as the only
    // top-level entry.
    menu.AddMenuItem(2, "Debug", kInvalidMenuItemIdentifier, true, false, false);
    menu.AddMenuItem(3, "Wireframe", 2, true, true, true);
    menu.AddMenuItem(4, "Restart", 1, true, false, true);
    // An item with an empty name becomes a separator entry.
    menu.AddMenuItem(5, "", 1, true, false, true);
    menu.AddMenuItem(6, "Quit", 1, false, true, true);
    // Secret is invisible and omitted, so Race's submenu has three entries; the disabled Quit
    // still appears, with its flags.
    menu.AddMenuItem(7, "Secret", 1, true, false, false);

    const std::vector<MenuEntry> entries = mgImplementation::BuildMenuEntries(mgImplementation::GetMenuFor(240));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(1, entries[0].identifier);
    EXPECT_EQ("Race", entries[0].title);
    std::vector<MenuEntry> const& race = entries[0].submenu;
    ASSERT_EQ(3u, race.size());
    EXPECT_EQ("Restart", race[0].title);
    EXPECT_TRUE(race[0].submenu.empty());
    EXPECT_TRUE(race[1].isSeparator);
    EXPECT_EQ("Quit", race[2].title);
    EXPECT_EQ(6, race[2].identifier);
    EXPECT_FALSE(race[2].enabled);
    EXPECT_TRUE(race[2].checked);
    EXPECT_FALSE(race[0].isSeparator);
}

} // namespace
