#pragma once
// Ends what nobody answered. A test that shows a native panel waits inside it until a script answers; a script
// that misses it would leave the test there for good. The watch, on a thread and a display connection of its own,
// asks every top-level window of this process that has been shown for longer than its deadline (a panel, a
// dialog, the game's window) to close, as the window's close button would, again each second until it goes, and
// keeps the titles of those it had to close, so that the test fails naming them instead of hanging.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace TestSupport
{
class WindowWatch
{
public:
    explicit WindowWatch(std::chrono::seconds deadline);
    ~WindowWatch();
    WindowWatch(WindowWatch const&) = delete;
    WindowWatch& operator=(WindowWatch const&) = delete;

    std::chrono::seconds Deadline() const { return mDeadline; }
    // The titles of the windows it had to close since the last call, in the order it closed them.
    std::vector<std::string> TakeClosed();

private:
    void Watch();

    const std::chrono::seconds mDeadline;
    xcb_connection_t* mConnection;
    std::atomic<bool> mIsStopping{false};
    std::mutex mMutex;
    std::vector<std::string> mClosed;
    std::thread mThread;
};
} // namespace TestSupport
