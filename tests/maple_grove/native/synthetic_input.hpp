#pragma once
// Keys and clicks made through the display server's test extension, as a user's would arrive: into whatever
// window has the keyboard, at wherever the pointer is. A script runs on a thread of its own with its own display
// connection, so that it can answer a modal panel while the test's thread waits inside it. Keys are X keysyms
// (<X11/keysym.h>).

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;
struct xcb_connection_t;

namespace TestSupport
{
class SyntheticInput
{
public:
    using KeySymbol = unsigned long;

    SyntheticInput();
    ~SyntheticInput();
    SyntheticInput(SyntheticInput const&) = delete;
    SyntheticInput& operator=(SyntheticInput const&) = delete;

    // How long a script waits for what the test shows: minutes, as a busy machine may take them.
    static constexpr std::chrono::seconds kPatience{120};

    bool IsAvailable() const;

    void Play(std::function<void(SyntheticInput&)> script);
    // Waits for the script's end.
    void Finish();

    // Waits (at most kPatience) until a window titled so, or one inside it, has the keyboard; false if none gets
    // it.
    bool WaitForFocus(std::string const& title);
    // Waits (at most kPatience) until a pop-up menu is shown. The toolkit shows one only once it holds the pointer
    // and keyboard, so keys sent from then on reach the menu.
    bool WaitForPopUpMenu();
    // For a panel the test's thread waits in, until `isOver` holds (the test sets it once the panel's call has
    // returned): plays the answer once the window titled so has the keyboard, and again each half minute that
    // it keeps the keyboard unanswered.
    void AnswerWhenFocused(std::string const& title, std::function<void(SyntheticInput&)> const& answer,
                           std::atomic<bool> const& isOver);

    // One key with the modifiers held.
    void Press(KeySymbol key, std::vector<KeySymbol> const& modifiers = {});
    // Plain text, shifting where the keyboard needs it.
    void Type(std::string const& text);
    // The pointer to a point of the screen.
    void MoveTo(int x, int y);
    // Button 1 is the left, 3 the right.
    void Click(unsigned int button);
    void Button(unsigned int button, bool down);

    static void Pause(int milliseconds);

private:
    void Key(KeySymbol key, bool down);
    bool IsFocusWithin(std::string const& title);
    bool IsPopUpMenuShown();

    _XDisplay* mDisplay;
    xcb_connection_t* mConnection;
    std::thread mScript;
};
} // namespace TestSupport
