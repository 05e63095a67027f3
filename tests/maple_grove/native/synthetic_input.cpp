#include "native/synthetic_input.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>

namespace TestSupport
{
namespace
{
using Clock = std::chrono::steady_clock;
}

SyntheticInput::SyntheticInput() : mDisplay(XOpenDisplay(nullptr)) {}

SyntheticInput::~SyntheticInput()
{
    Finish();
    if (mDisplay != nullptr)
    {
        XCloseDisplay(mDisplay);
    }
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

bool SyntheticInput::WaitForKeyboardGrab()
{
    for (const auto giveUp = Clock::now() + kPatience; Clock::now() < giveUp;)
    {
        const int status =
            XGrabKeyboard(mDisplay, DefaultRootWindow(mDisplay), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
        {
            XUngrabKeyboard(mDisplay, CurrentTime);
            XSync(mDisplay, False);
        }
        else if (status == AlreadyGrabbed)
        {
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
