/*
 * Puts the application's status texts on the desktop as a StatusNotifierItem on the session bus.
 * Show keeps the joined texts in mTitle, and its first call runs Export. Export connects to the
 * bus, checks that a watcher owns its name, registers the item object with GetProperty answering
 * property reads, takes a bus name of the item's own and asks the watcher to register that name.
 * Later calls only emit NewTitle and NewToolTip, so hosts read the properties again. The
 * destructor unregisters the object and drops the connection.
 */
#include "maple_grove/implementation/gtk/mgi_gtk_status_item.hpp"

#include <unistd.h>

namespace mgImplementation
{
namespace
{
// The watcher is reached by its well-known name and object path; the item object is served at a
// path of its own.
constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";

// What the hosts read of an item. The item has no menu and ignores clicks: the texts are all it shows.
constexpr char kItemDescription[] = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewToolTip"/>
  </interface>
</node>)xml";

// Texts joined with two spaces between them and none before the first: {"a", "b"} gives "a  b".
// While the result is still empty no spaces are added, so {"", "b"} gives "b", and no texts give
// an empty title.
std::string Joined(std::vector<std::string> const& texts)
{
    std::string joined;
    for (std::string const& text : texts)
    {
        joined += joined.empty() ? text : "  " + text;
    }
    return joined;
}

// Gives the error's message, or "unknown error" when there is none, and frees the error.
std::string TakeMessage(GError* error)
{
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}
} // namespace

// Unregisters only if Export got as far as registering; the connection is released even when an
// earlier step failed.
GtkStatusItem::~GtkStatusItem()
{
    if (mConnection != nullptr)
    {
        if (mRegistration != 0)
        {
            g_dbus_connection_unregister_object(mConnection, mRegistration);
        }
        g_object_unref(mConnection);
    }
}

// GDBus calls this for every property read on the item, and the last argument is the item passed
// at registration. An empty title makes the item Passive, otherwise it is Active. Anything else,
// such as ItemIsMenu, reads as false.
GVariant* GtkStatusItem::GetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                                     GError**, gpointer self)
{
    GtkStatusItem const& item = *static_cast<GtkStatusItem*>(self);
    const std::string name = property;
    if (name == "Category")
    {
        return g_variant_new_string("ApplicationStatus");
    }
    if (name == "Id")
    {
        return g_variant_new_string(g_get_prgname() != nullptr ? g_get_prgname() : "maple-grove");
    }
    if (name == "Title")
    {
        return g_variant_new_string(item.mTitle.c_str());
    }
    if (name == "Status")
    {
        return g_variant_new_string(item.mTitle.empty() ? "Passive" : "Active");
    }
    if (name == "IconName")
    {
        return g_variant_new_string("applications-games");
    }
    if (name == "ToolTip")
    {
        // An empty icon name, no icon pixmaps, the title as the tooltip's title and an empty body.
        return g_variant_new("(sa(iiay)ss)", "", nullptr, item.mTitle.c_str(), "");
    }
    return g_variant_new_boolean(FALSE);
}

bool GtkStatusItem::Export(std::string& failure)
{
    GError* error = nullptr;
    // A connection kept from an earlier failed call is reused.
    if (mConnection == nullptr)
    {
        mConnection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    }
    if (mConnection == nullptr)
    {
        failure = "no session bus (" + TakeMessage(error) + ")";
        return false;
    }
    // Without an owner of the watcher's name nobody would show the item, so nothing is exported.
    GVariant* owned = g_dbus_connection_call_sync(
        mConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (owned == nullptr)
    {
        failure = "the session bus does not answer (" + TakeMessage(error) + ")";
        return false;
    }
    gboolean hasWatcher = FALSE;
    g_variant_get(owned, "(b)", &hasWatcher);
    g_variant_unref(owned);
    if (!hasWatcher)
    {
        failure = "no status notifier host on the session bus";
        return false;
    }

    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kItemDescription, nullptr);
    // Every method call gets an empty reply, so clicks, menus and scrolls do nothing. The table is
    // static because GDBus keeps using it for as long as the object stays registered.
    static const GDBusInterfaceVTable vtable = {[](GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                                   const gchar*, GVariant*, GDBusMethodInvocation* invocation, gpointer)
                                                { g_dbus_method_invocation_return_value(invocation, nullptr); },
                                                &GtkStatusItem::GetProperty,
                                                nullptr,
                                                {}};
    mRegistration = g_dbus_connection_register_object(mConnection, kItemPath,
                                                      g_dbus_node_info_lookup_interface(node, kItemInterface), &vtable,
                                                      this, nullptr, &error);
    g_dbus_node_info_unref(node);
    if (mRegistration == 0)
    {
        failure = "the status item could not be exported (" + TakeMessage(error) + ")";
        return false;
    }

    // The protocol's own name for an item: the process and a counter.
    const std::string service = std::string(kItemInterface) + "-" + std::to_string(getpid()) + "-1";
    // Flag 4 asks the bus not to queue the request when the name is already owned.
    GVariant* requested = g_dbus_connection_call_sync(
        mConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", service.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (requested == nullptr)
    {
        failure = "the status item's bus name could not be had (" + TakeMessage(error) + ")";
        return false;
    }
    g_variant_unref(requested);
    // Not waited for: the watcher reads the item's properties back while registering it, and the item answers
    // from this same thread.
    g_dbus_connection_call(mConnection, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
                           g_variant_new("(s)", service.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                           nullptr);
    mIsShown = true;
    return true;
}

bool GtkStatusItem::Show(std::vector<std::string> const& texts, std::string& failure)
{
    // The title is stored first so that the export, or the hosts reading after the signals, see
    // the new texts.
    mTitle = Joined(texts);
    if (!mIsShown)
    {
        return Export(failure);
    }
    // The signals carry no data; hosts read Title and ToolTip again through GetProperty.
    g_dbus_connection_emit_signal(mConnection, nullptr, kItemPath, kItemInterface, "NewTitle", nullptr, nullptr);
    g_dbus_connection_emit_signal(mConnection, nullptr, kItemPath, kItemInterface, "NewToolTip", nullptr, nullptr);
    return true;
}
} // namespace mgImplementation
