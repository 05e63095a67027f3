// The framework's native panels, dialogs and context menus through GTK 3, as the module libmaple_grove_gtk.so.
//
// GTK runs on the game's own thread and only when asked: the framework dispatches its pending events once per
// pass of its loop, and a modal file panel runs GTK's loop until it is answered. The game's window is an SDL
// window on X11, so GTK is held to its X11 backend and keeps its windows over the game's through a foreign
// window for it.

#include "maple_grove/application/implementation/mgi_native_toolkit.hpp"
#include "maple_grove/implementation/gtk/mgi_gtk_status_item.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
namespace
{
class GtkToolkit;

// What a control's signal needs to report: whose control it is, and for a text field whether it was edited.
struct ControlLink
{
    GtkToolkit* toolkit = nullptr;
    uint16 dialog = 0;
    uint16 control = 0;
    bool edited = false;
};

class GtkToolkit final : public NativeToolkit
{
public:
    ~GtkToolkit() override = default;

    bool Start(NativeToolkitHost& host, std::string& failure) override
    {
        // The game's window is an X11 window; a toolkit on another backend could not stay over it.
        gdk_set_allowed_backends("x11");
        if (!gtk_init_check(nullptr, nullptr))
        {
            failure = "GTK could not open the display";
            return false;
        }
        mHost = &host;
        return true;
    }

    void SetParentWindow(unsigned long parentWindow) override
    {
        if (parentWindow == mParentIdentifier)
        {
            return;
        }
        if (mParent != nullptr)
        {
            g_object_unref(mParent);
            mParent = nullptr;
        }
        mParentIdentifier = parentWindow;
        GdkDisplay* display = gdk_display_get_default();
        if (parentWindow != 0 && GDK_IS_X11_DISPLAY(display))
        {
            mParent = gdk_x11_window_foreign_new_for_display(display, parentWindow);
        }
    }

    bool RunFilePanel(bool save, std::string& fileUrl) override
    {
        GtkWidget* panel = gtk_file_chooser_dialog_new(
            save ? "Save" : "Open", nullptr, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
            "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(panel);
        gtk_dialog_set_default_response(GTK_DIALOG(panel), GTK_RESPONSE_ACCEPT);
        gtk_window_set_modal(GTK_WINDOW(panel), TRUE);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        if (!fileUrl.empty())
        {
            StartPanelAt(chooser, save, fileUrl);
        }
        KeepOverGameWindow(panel);

        const gint response = gtk_dialog_run(GTK_DIALOG(panel));
        bool chosen = false;
        if (response == GTK_RESPONSE_ACCEPT)
        {
            gchar* uri = gtk_file_chooser_get_uri(chooser);
            if (uri != nullptr)
            {
                fileUrl = uri;
                chosen = true;
                g_free(uri);
            }
        }
        gtk_widget_destroy(panel);
        DispatchPendingEvents();
        return chosen;
    }

    void ShowDialog(NativeDialog const& dialog) override
    {
        CloseDialog(dialog.identifier);
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window), dialog.title.c_str());
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
        // A titled panel only: the application closes it, the user cannot.
        gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
        g_signal_connect(window, "delete-event", G_CALLBACK(gtk_true), nullptr);

        // Controls laid out past the panel's visible slots are scrolled to rather than cut off.
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_widget_set_size_request(scrolled, dialog.width, dialog.height);
        GtkWidget* fixed = gtk_fixed_new();
        gtk_widget_set_size_request(fixed, dialog.width, dialog.contentHeight);
        for (NativeDialogControl const& control : dialog.controls)
        {
            GtkWidget* widget = CreateControl(dialog.identifier, control);
            gtk_widget_set_size_request(widget, control.area.width, control.area.height);
            gtk_widget_set_sensitive(widget, control.enabled ? TRUE : FALSE);
            gtk_fixed_put(GTK_FIXED(fixed), widget, control.area.x, control.area.y);
        }
        gtk_container_add(GTK_CONTAINER(scrolled), fixed);
        gtk_container_add(GTK_CONTAINER(window), scrolled);
        mDialogs[dialog.identifier] = window;
        KeepOverGameWindow(window);
        gtk_widget_show_all(window);
    }

    void CloseDialog(uint16 dialog) override
    {
        const auto found = mDialogs.find(dialog);
        if (found == mDialogs.end())
        {
            return;
        }
        // Forgotten first: the focus leaving a field while the panel goes is not an edit to report.
        GtkWidget* window = found->second;
        mDialogs.erase(found);
        gtk_widget_destroy(window);
    }

    void PopUpMenu(std::vector<MenuEntry> const& entries, int x, int y) override
    {
        TakeDownMenu();
        mMenu = BuildMenu(entries);
        g_object_ref_sink(mMenu);
        gtk_widget_show_all(mMenu);
        // The click that opens the menu reached the game's window, not the toolkit: the menu is given one of its
        // own to take the pointer and keyboard with.
        GdkEvent* trigger = gdk_event_new(GDK_BUTTON_RELEASE);
        GdkDisplay* display = gdk_display_get_default();
        GdkWindow* anchor = mParent != nullptr ? mParent : gdk_get_default_root_window();
        trigger->button.window = GDK_WINDOW(g_object_ref(anchor));
        trigger->button.button = GDK_BUTTON_SECONDARY;
        trigger->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(trigger, gdk_seat_get_pointer(gdk_display_get_default_seat(display)));
        if (mParent != nullptr)
        {
            const GdkRectangle pointer = {x, y, 1, 1};
            gtk_menu_popup_at_rect(GTK_MENU(mMenu), mParent, &pointer, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                                   trigger);
        }
        else
        {
            gtk_menu_popup_at_pointer(GTK_MENU(mMenu), trigger);
        }
        gdk_event_free(trigger);
    }

    bool ShowStatus(std::vector<std::string> const& texts, std::string& failure) override
    {
        if (!mStatusItem)
        {
            mStatusItem = std::make_unique<GtkStatusItem>();
        }
        return mStatusItem->Show(texts, failure);
    }

    void DispatchPendingEvents() override
    {
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
    }

    NativeToolkitHost* Host() const { return mHost; }
    bool IsDialogShown(uint16 dialog) const { return mDialogs.count(dialog) != 0; }

private:
    // The panel opens in the folder of the given file (a URL or a path), with that file chosen or, when saving,
    // its name proposed.
    static void StartPanelAt(GtkFileChooser* chooser, bool save, std::string const& start)
    {
        GFile* file = g_file_new_for_commandline_arg(start.c_str());
        if (g_file_query_file_type(file, G_FILE_QUERY_INFO_NONE, nullptr) == G_FILE_TYPE_DIRECTORY)
        {
            gtk_file_chooser_set_current_folder_file(chooser, file, nullptr);
        }
        else if (save)
        {
            GFile* folder = g_file_get_parent(file);
            if (folder != nullptr)
            {
                gtk_file_chooser_set_current_folder_file(chooser, folder, nullptr);
                g_object_unref(folder);
            }
            gchar* name = g_file_get_basename(file);
            gtk_file_chooser_set_current_name(chooser, name);
            g_free(name);
        }
        else
        {
            gtk_file_chooser_select_file(chooser, file, nullptr);
        }
        g_object_unref(file);
    }

    // Over the game's window as its transient, and given the keyboard once it shows, so that typing goes to it
    // even where no window manager hands the focus over.
    void KeepOverGameWindow(GtkWidget* window)
    {
        gtk_widget_realize(window);
        if (mParent != nullptr)
        {
            gdk_window_set_transient_for(gtk_widget_get_window(window), mParent);
        }
        // With the server's time now: the toolkit's own last input time may be older than the game window's
        // taking of the focus, and the server would then refuse the change.
        g_signal_connect(window, "map-event",
                         G_CALLBACK(+[](GtkWidget* shown, GdkEvent*, gpointer) -> gboolean
                                    {
                                        GdkWindow* mapped = gtk_widget_get_window(shown);
                                        gdk_window_focus(mapped, gdk_x11_get_server_time(mapped));
                                        return FALSE;
                                    }),
                         nullptr);
    }

    static ControlLink* Link(GtkToolkit* toolkit, GtkWidget* widget, uint16 dialog, uint16 control)
    {
        ControlLink* link = new ControlLink{toolkit, dialog, control, false};
        g_object_set_data_full(G_OBJECT(widget), "maple-grove-control", link,
                               [](gpointer data) { delete static_cast<ControlLink*>(data); });
        return link;
    }

    // A text field's edit ends with Return or when the focus leaves it; unchanged text is no edit.
    static void EndEditing(GtkEntry* entry, ControlLink* link)
    {
        if (!link->edited || !link->toolkit->IsDialogShown(link->dialog))
        {
            return;
        }
        link->edited = false;
        link->toolkit->Host()->OnDialogTextEdited(link->dialog, link->control, gtk_entry_get_text(entry));
    }

    GtkWidget* CreateControl(uint16 dialog, NativeDialogControl const& control)
    {
        switch (control.type)
        {
        case kDialogButton:
        {
            GtkWidget* button = gtk_button_new_with_label(control.text.c_str());
            ControlLink* link = Link(this, button, dialog, control.identifier);
            g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton*, ControlLink* l) {
                                 l->toolkit->Host()->OnDialogButton(l->dialog, l->control);
                             }),
                             link);
            return button;
        }
        case kDialogCheckbox:
        {
            GtkWidget* checkbox = gtk_check_button_new_with_label(control.text.c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(checkbox), control.checked ? TRUE : FALSE);
            ControlLink* link = Link(this, checkbox, dialog, control.identifier);
            g_signal_connect(checkbox, "toggled", G_CALLBACK(+[](GtkToggleButton* toggled, ControlLink* l) {
                                 l->toolkit->Host()->OnDialogCheckbox(l->dialog, l->control,
                                                                      gtk_toggle_button_get_active(toggled) != 0);
                             }),
                             link);
            return checkbox;
        }
        case kDialogText:
        {
            GtkWidget* entry = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(entry), control.text.c_str());
            ControlLink* link = Link(this, entry, dialog, control.identifier);
            g_signal_connect(entry, "changed", G_CALLBACK(+[](GtkEditable*, ControlLink* l) { l->edited = true; }),
                             link);
            g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkEntry* e, ControlLink* l) { EndEditing(e, l); }),
                             link);
            g_signal_connect(entry, "focus-out-event",
                             G_CALLBACK(+[](GtkWidget* e, GdkEvent*, ControlLink* l) -> gboolean
                                        {
                                            EndEditing(GTK_ENTRY(e), l);
                                            return FALSE;
                                        }),
                             link);
            return entry;
        }
        case kDialogDropdown:
        {
            GtkWidget* combo = gtk_combo_box_text_new();
            for (std::string const& item : control.items)
            {
                gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), item.c_str());
            }
            gtk_combo_box_set_active(GTK_COMBO_BOX(combo), control.selectedIndex);
            ControlLink* link = Link(this, combo, dialog, control.identifier);
            g_signal_connect(combo, "changed", G_CALLBACK(+[](GtkComboBox* changed, ControlLink* l) {
                                 l->toolkit->Host()->OnDialogDropdown(l->dialog, l->control,
                                                                      gtk_combo_box_get_active(changed));
                             }),
                             link);
            return combo;
        }
        case kDialogLabel:
        default:
        {
            GtkWidget* label = gtk_label_new(control.text.c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
            gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
            return label;
        }
        }
    }

    GtkWidget* BuildMenu(std::vector<MenuEntry> const& entries)
    {
        GtkWidget* menu = gtk_menu_new();
        for (MenuEntry const& entry : entries)
        {
            if (entry.isSeparator)
            {
                gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
                continue;
            }
            GtkWidget* item = nullptr;
            if (entry.checked)
            {
                item = gtk_check_menu_item_new_with_label(entry.title.c_str());
                // Before the item is connected: setting the state activates it.
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
            }
            else
            {
                item = gtk_menu_item_new_with_label(entry.title.c_str());
            }
            gtk_widget_set_sensitive(item, entry.enabled ? TRUE : FALSE);
            if (!entry.submenu.empty())
            {
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), BuildMenu(entry.submenu));
            }
            else
            {
                g_object_set_data(G_OBJECT(item), "maple-grove-item", GUINT_TO_POINTER(entry.identifier));
                g_signal_connect(item, "activate",
                                 G_CALLBACK(+[](GtkMenuItem* chosen, GtkToolkit* toolkit)
                                            {
                                                const uint16 identifier = static_cast<uint16>(GPOINTER_TO_UINT(
                                                    g_object_get_data(G_OBJECT(chosen), "maple-grove-item")));
                                                toolkit->Host()->OnMenuItemChosen(identifier);
                                            }),
                                 this);
            }
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        }
        return menu;
    }

    void TakeDownMenu()
    {
        if (mMenu == nullptr)
        {
            return;
        }
        gtk_menu_popdown(GTK_MENU(mMenu));
        gtk_widget_destroy(mMenu);
        g_object_unref(mMenu);
        mMenu = nullptr;
    }

    NativeToolkitHost* mHost = nullptr;
    unsigned long mParentIdentifier = 0;
    GdkWindow* mParent = nullptr;
    std::map<uint16, GtkWidget*> mDialogs;
    // The context menu last popped up, kept until the next one: its item may still be activating when it closes.
    GtkWidget* mMenu = nullptr;
    std::unique_ptr<GtkStatusItem> mStatusItem;
};
} // namespace
} // namespace mgImplementation

extern "C" __attribute__((visibility("default"))) mgImplementation::NativeToolkit*
MapleGroveCreateNativeToolkit(int interfaceVersion)
{
    if (interfaceVersion != mgImplementation::kNativeToolkitInterfaceVersion)
    {
        return nullptr;
    }
    return new mgImplementation::GtkToolkit();
}
