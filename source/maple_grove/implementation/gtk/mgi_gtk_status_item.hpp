#pragma once
// The application's status texts as one status item of the desktop, through the StatusNotifierItem protocol on
// the session bus: the item is exported under a name of its own and registered with the desktop's status
// notifier watcher, which shows it. Without a watcher on the bus there is nobody to show it to.

#include <gio/gio.h>

#include <string>
#include <vector>

namespace mgImplementation
{
class GtkStatusItem
{
public:
    GtkStatusItem() = default;
    ~GtkStatusItem();
    GtkStatusItem(GtkStatusItem const&) = delete;
    GtkStatusItem& operator=(GtkStatusItem const&) = delete;

    // Shows the texts (in their order) as the item's title and tooltip; the first call exports and registers
    // the item. False with the reason when there is no session bus or no watcher on it.
    bool Show(std::vector<std::string> const& texts, std::string& failure);

private:
    bool Export(std::string& failure);
    static GVariant* GetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                                 GError**, gpointer self);

    GDBusConnection* mConnection = nullptr;
    guint mRegistration = 0;
    std::string mTitle;
    bool mIsShown = false;
};
} // namespace mgImplementation
