#include "native/synthetic_input.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TestSupport
{
namespace
{
using Clock = std::chrono::steady_clock;
}

SyntheticInput::SyntheticInput() : mDisplay(XOpenDisplay(nullptr)), mConnection(xcb_connect(nullptr, nullptr)) {}

SyntheticInput::~SyntheticInput()
{
    Finish();
    if (mDisplay != nullptr)
    {
        XCloseDisplay(mDisplay);
    }
    xcb_disconnect(mConnection);
}

bool SyntheticInput::IsAvailable() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return mDisplay != nullptr && XTestQueryExtension(mDisplay, &event, &error, &major, &minor);
}

void SyntheticInput::Play(std::function<void(SyntheticInput&)> script)
{
    mScript = std::thread([this, script] { script(*this); });
}

void SyntheticInput::Finish()
{
    if (mScript.joinable())
    {
        mScript.join();
    }
}

bool SyntheticInput::WaitForFocus(std::string const& title)
{
    for (const auto giveUp = Clock::now() + kPatience; Clock::now() < giveUp;)
    {
        if (IsFocusWithin(title))
        {
            // Shown is not yet settled: the toolkit finishes laying the window out.
            Pause(200);
            return true;
        }
        Pause(20);
    }
    return false;
}

bool SyntheticInput::WaitForPopUpMenu()
{
    for (const auto giveUp = Clock::now() + kPatience; Clock::now() < giveUp;)
    {
        if (IsPopUpMenuShown())
        {
            // Shown is not yet settled: the toolkit finishes laying the menu out.
            Pause(200);
            return true;
        }
        Pause(20);
    }
    return false;
}

void SyntheticInput::AnswerWhenFocused(std::string const& title, std::function<void(SyntheticInput&)> const& answer,
                                       std::atomic<bool> const& isOver)
{
    bool isAnswered = false;
    Clock::time_point answered;
    while (!isOver)
    {
        // Keys sent before the panel has the keyboard would land beside it; once it has, they reach it in order.
        if (IsFocusWithin(title) && (!isAnswered || Clock::now() - answered > std::chrono::seconds(30)))
        {
            if (isAnswered)
            {
                std::fprintf(stderr, "The \"%s\" panel was still up half a minute after its answer: answered again\n",
                             title.c_str());
            }
            // Shown is not yet settled: the toolkit finishes laying the window out.
            Pause(200);
            answer(*this);
            isAnswered = true;
            answered = Clock::now();
        }
        Pause(20);
    }
}

void SyntheticInput::Press(KeySymbol key, std::vector<KeySymbol> const& modifiers)
{
    for (KeySymbol modifier : modifiers)
    {
        Key(modifier, true);
    }
    Key(key, true);
    Key(key, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
    {
        Key(*modifier, false);
    }
    Pause(20);
}

void SyntheticInput::Type(std::string const& text)
{
    for (char character : text)
    {
        // Printable ASCII characters are their own keysyms.
        const KeySym key = static_cast<KeySym>(static_cast<unsigned char>(character));
        const KeyCode code = XKeysymToKeycode(mDisplay, key);
        const bool shifted = XkbKeycodeToKeysym(mDisplay, code, 0, 0) != key;
        Press(key, shifted ? std::vector<KeySymbol>{XK_Shift_L} : std::vector<KeySymbol>{});
    }
}

void SyntheticInput::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
    XFlush(mDisplay);
    Pause(50);
}

void SyntheticInput::Click(unsigned int button)
{
    Button(button, true);
    Button(button, false);
}

void SyntheticInput::Button(unsigned int button, bool down)
{
    XTestFakeButtonEvent(mDisplay, button, down ? True : False, CurrentTime);
    XFlush(mDisplay);
    Pause(50);
}

void SyntheticInput::Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SyntheticInput::Key(KeySymbol key, bool down)
{
    XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, key), down ? True : False, CurrentTime);
    XFlush(mDisplay);
    Pause(10);
}

// Watched without taking the keyboard: a grab of the script's own, however short, makes the toolkit's grab fail
// when the two meet, and a menu that cannot grab is not shown at all. Read on a connection of its own, where a
// window gone by the time it is asked about (the toolkit makes and drops some while a menu pops up) comes back as
// an error that is dropped, rather than one that the process-wide handlers of the toolkits would see.
bool SyntheticInput::IsPopUpMenuShown()
{
    if (mConnection == nullptr || xcb_connection_has_error(mConnection) != 0)
    {
        return false;
    }
    const auto atom = [this](char const* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(mConnection, xcb_intern_atom(mConnection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t popUpMenu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, root), nullptr);
    if (tree == nullptr)
    {
        return false;
    }
    bool isShown = false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int child = 0; child < xcb_query_tree_children_length(tree) && !isShown; ++child)
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            mConnection, xcb_get_window_attributes(mConnection, children[child]), nullptr);
        const bool isViewablePopUp = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                                     attributes->override_redirect != 0;
        std::free(attributes);
        if (!isViewablePopUp)
        {
            continue;
        }
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            mConnection, xcb_get_property(mConnection, 0, children[child], type, XCB_ATOM_ATOM, 0, 16), nullptr);
        if (property != nullptr && property->format == 32)
        {
            const auto* types = static_cast<xcb_atom_t const*>(xcb_get_property_value(property));
            const int count = xcb_get_property_value_length(property) / 4;
            isShown = std::find(types, types + count, popUpMenu) != types + count;
        }
        std::free(property);
    }
    std::free(tree);
    return isShown;
}

bool SyntheticInput::IsFocusWithin(std::string const& title)
{
    Window window = None;
    int revert = 0;
    XGetInputFocus(mDisplay, &window, &revert);
    while (window != None && window != PointerRoot && window != DefaultRootWindow(mDisplay))
    {
        char* name = nullptr;
        if (XFetchName(mDisplay, window, &name) != 0 && name != nullptr)
        {
            const bool matches = title == name;
            XFree(name);
            if (matches)
            {
                return true;
            }
        }
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(mDisplay, window, &root, &parent, &children, &count) == 0)
        {
            return false;
        }
        if (children != nullptr)
        {
            XFree(children);
        }
        window = parent;
    }
    return false;
}
} // namespace TestSupport
