/*
 * A thread started by the constructor, on an xcb connection of its own, looks every 100 ms for
 * this process's top-level windows: viewable, not override-redirect, InputOutput, with a
 * `_NET_WM_PID` equal to `getpid()`, searched from the root down to three levels. A map keyed by
 * window keeps when each was first seen in its current spell on screen. Once a window has been
 * shown longer than the deadline, the thread sends it a `WM_PROTOCOLS`/`WM_DELETE_WINDOW` client
 * message, at most once a second. It records the window's title the first time. `TakeClosed` hands
 * the titles to the test's thread under the mutex, and the destructor stops and joins the thread
 * before it disconnects.
 */
#include "native/window_watch.hpp"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace TestSupport
{
namespace
{
using Clock = std::chrono::steady_clock;

// Requests on a window that is gone by then come back as errors of their own, which are dropped: the watch's
// connection shares no error handler with the toolkits'.
template <typename Reply> struct Owned
{
    // Holds an xcb reply, which the library allocates with malloc, and frees it on scope exit; a
    // null reply from a failed request is freed harmlessly.
    Reply* reply = nullptr;
    ~Owned() { std::free(reply); }
};

// Yields `XCB_ATOM_NONE` when no reply comes, as on a broken connection, so later property reads
// simply find nothing.
xcb_atom_t Atom(xcb_connection_t* connection, char const* name)
{
    Owned<xcb_intern_atom_reply_t> atom{
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr)};
    return atom.reply != nullptr ? atom.reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Override-redirect windows (pop-up menus and the like) and InputOnly windows are left out, so
// only windows a close request makes sense for are counted.
bool IsShown(xcb_connection_t* connection, xcb_window_t window)
{
    Owned<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr)};
    return attributes.reply != nullptr && attributes.reply->map_state == XCB_MAP_STATE_VIEWABLE &&
           attributes.reply->override_redirect == 0 && attributes.reply->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

// The PID must be exactly one 32-bit CARDINAL: a value length of 4 bytes, compared with this
// process's ID.
bool IsOfThisProcess(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t processProperty)
{
    Owned<xcb_get_property_reply_t> process{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, processProperty, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
    return process.reply != nullptr && xcb_get_property_value_length(process.reply) == 4 &&
           *static_cast<uint32_t const*>(xcb_get_property_value(process.reply)) == static_cast<uint32_t>(getpid());
}

// The shown windows of this process at the top of the display: children of the root, or where a window manager
// has framed them, a level or two below.
void FindOwnWindows(xcb_connection_t* connection, xcb_window_t parent, xcb_atom_t processProperty, int levels,
                    std::vector<xcb_window_t>& found)
{
    Owned<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr)};
    // A parent that vanished since it was listed yields no tree; its subtree is skipped.
    if (tree.reply == nullptr)
    {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.reply);
    for (int child = 0; child < xcb_query_tree_children_length(tree.reply); ++child)
    {
        // An unshown window is skipped together with everything below it.
        if (!IsShown(connection, children[child]))
        {
            continue;
        }
        // A window of this process is taken as it stands and not searched below. Any other shown
        // window, such as a manager's frame, is searched while levels remain: from the root with
        // 3, that is children, grandchildren and great-grandchildren.
        if (IsOfThisProcess(connection, children[child], processProperty))
        {
            found.push_back(children[child]);
        }
        else if (levels > 1)
        {
            FindOwnWindows(connection, children[child], processProperty, levels - 1, found);
        }
    }
}

std::string TitleOf(xcb_connection_t* connection, xcb_window_t window)
{
    // Reads `WM_NAME` of any type, up to 256 four-byte units, so a longer title comes back cut
    // off.
    Owned<xcb_get_property_reply_t> name{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr)};
    if (name.reply == nullptr)
    {
        return "";
    }
    return std::string(static_cast<char const*>(xcb_get_property_value(name.reply)),
                       static_cast<size_t>(xcb_get_property_value_length(name.reply)));
}
} // namespace

// `mThread` is declared last, so the lambda starts only after the connection, flag, mutex and list
// exist.
WindowWatch::WindowWatch(std::chrono::seconds deadline)
    : mDeadline(deadline), mConnection(xcb_connect(nullptr, nullptr)), mThread([this] { Watch(); })
{
}

WindowWatch::~WindowWatch()
{
    // The loop reads the flag once per pass, so the join may wait for one pass and its 100 ms
    // sleep.
    mIsStopping = true;
    mThread.join();
    xcb_disconnect(mConnection);
}

std::vector<std::string> WindowWatch::TakeClosed()
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> closed;
    // Swapping leaves `mClosed` empty, so each title is handed out once.
    closed.swap(mClosed);
    return closed;
}

void WindowWatch::Watch()
{
    // Without a connection the thread ends at once: nothing is ever asked to close, and
    // `TakeClosed` stays empty.
    if (xcb_connection_has_error(mConnection) != 0)
    {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    const xcb_atom_t protocols = Atom(mConnection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(mConnection, "WM_DELETE_WINDOW");
    const xcb_atom_t processProperty = Atom(mConnection, "_NET_WM_PID");
    struct Seen
    {
        Clock::time_point first;
        // Left at the clock's epoch for a new window, so its first request is held back only by
        // the deadline.
        Clock::time_point lastAsked;
        bool isReported = false;
    };
    std::map<xcb_window_t, Seen> seen;
    while (!mIsStopping)
    {
        const auto now = Clock::now();
        std::vector<xcb_window_t> windows;
        FindOwnWindows(mConnection, root, processProperty, 3, windows);
        std::map<xcb_window_t, Seen> shown;
        for (const xcb_window_t window : windows)
        {
            const auto found = seen.find(window);
            // A window also shown in the last pass keeps its record; a new one starts its deadline
            // now.
            Seen& entry = shown[window] = found != seen.end() ? found->second : Seen{now, {}, false};
            // With a 60 s deadline, a window first seen at t=0 is asked at the first pass after
            // t=60, then about every second after that (t≈61, 62, …).
            if (now - entry.first < mDeadline || now - entry.lastAsked < std::chrono::seconds(1))
            {
                continue;
            }
            xcb_client_message_event_t event = {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols;
            event.data.data32[0] = deleteWindow;
            event.data.data32[1] = XCB_CURRENT_TIME;
            // An empty event mask sends the message only to the client that created the window, as
            // a window manager's close does.
            xcb_send_event(mConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char const*>(&event));
            xcb_flush(mConnection);
            entry.lastAsked = now;
            if (!entry.isReported)
            {
                entry.isReported = true;
                std::lock_guard<std::mutex> lock(mMutex);
                // The title is read while the window still exists; if it is already gone, an empty
                // title is recorded.
                mClosed.push_back(TitleOf(mConnection, window));
            }
        }
        // Windows no longer shown are forgotten: one shown again later starts a deadline of its own.
        seen.swap(shown);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}
} // namespace TestSupport
