// The window, its OpenGL context and the real-time loop on SDL.
//
// The loop runs on the thread that calls Run: it reads events as they come and ticks the handler every 0.01 s.
// When the process was busy past one or more ticks, the handler gets one tick at once (and measures the real
// elapsed time itself) and the schedule starts again from there, so missed ticks never arrive in a burst. The
// schedule runs on the steady clock, or on the clock a test sets in its place (mgi_realtime_clock.hpp).

#include "maple_grove/application/implementation/mgi_realtime_clock.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_input_events.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_native_toolkit.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mgImplementation
{
MapleGrove::uint16 mgiActualWindowWidth = 1280;
MapleGrove::uint16 mgiActualWindowHeight = 720;
MapleGrove::Application::ApplicationHandlerInterface* mgiApplicationHandler = nullptr;

namespace
{
using MapleGrove::Application::ApplicationHandlerInterface;
using MapleGrove::Application::WindowProperties;
using MapleGrove::Core::Debug::LogIf;
using Clock = std::chrono::steady_clock;

constexpr auto kTickPeriod = std::chrono::microseconds(10000);
// How long frames drawn for a new size wait for the window to have it. A window manager grants full screen and
// sizes in its own time; one that gives another size, or none, leaves the frames shown as they are after this.
constexpr auto kNewSizeWait = std::chrono::seconds(1);

struct SdlApplicationData
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowProperties windowProperties;
    bool isRunning = false;
    bool isClosing = false;
    // Until when a change of the window waits for the window's size to become the one frames are drawn for; the
    // epoch when none waits.
    Clock::time_point newSizeAwaitedUntil;
};

SdlApplicationData mgiSdl;
RealtimeClock* mgiClock = nullptr;
// Why the last Open made no window; empty after a successful one.
std::string mgiOpenFailure;

// The platform's reason is reported (and logged) and kept for the game application, which cannot go on
// without a window.
void ReportOpenFailure(char const* file, int line, std::string const& reason)
{
    mgiOpenFailure = reason;
    MapleGrove::Core::TriggerError(file, line, "%s", reason.c_str());
}

std::string Describe(WindowProperties const& properties)
{
    const bool fullScreen = properties.mWindowMode != MapleGrove::Application::kWindowed;
    return std::to_string(properties.mWindowWidth) + " x " + std::to_string(properties.mWindowHeight) +
           (fullScreen ? " full-screen" : " windowed");
}

void ForgetApplication()
{
    mgiSdl = SdlApplicationData{};
    mgiApplicationHandler = nullptr;
}

// The video system starts with the first window and stays up until the process ends: stopping it closes the
// display connection and unloads the GL driver, which strands the driver's memory, and a later window would
// load it all again.
bool StartVideo()
{
    static bool sIsVideoStarted = false;
    if (!sIsVideoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        sIsVideoStarted = true;
    }
    return sIsVideoStarted;
}

void DestroyWindow()
{
    if (mgiSdl.context != nullptr)
    {
        SDL_GL_DeleteContext(mgiSdl.context);
    }
    if (mgiSdl.window != nullptr)
    {
        SDL_DestroyWindow(mgiSdl.window);
    }
    mgiSdl.context = nullptr;
    mgiSdl.window = nullptr;
}

// The window goes: graphics objects first while the context still exists, then the handler's own clean-up.
void CloseWindow(ApplicationHandlerInterface& handler)
{
    if (mgiSdl.window != nullptr)
    {
        handler.OnDestroyGraphicsContext();
        Renderer::CleanupBasicRenderer();
        handler.OnWindowClose();
    }
    DestroyWindow();
    ForgetApplication();
}

// The record's size becomes the main screen's; unchanged when the screen cannot be asked.
void ReadMainScreenSize(WindowProperties& properties)
{
    SDL_DisplayMode mode = {};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        properties.mWindowWidth = static_cast<MapleGrove::int16>(mode.w);
        properties.mWindowHeight = static_cast<MapleGrove::int16>(mode.h);
    }
}

// Full screen covers the main screen: its size, at (0, 0).
void ApplyMainScreenSize(WindowProperties& properties)
{
    ReadMainScreenSize(properties);
    properties.mWindowPositionX = 0;
    properties.mWindowPositionY = 0;
}

// The window record's vertical-sync flag is the player's setting, so it is applied rather than only carried.
// With it on, presenting waits for the display and a tick may take longer than 0.01 s; the fixed steps of the
// frame loop absorb that.
void ApplyVerticalSync(bool verticalSync)
{
    if (SDL_GL_SetSwapInterval(verticalSync ? 1 : 0) != 0)
    {
        LogIf(true, "mgWarning: Could not turn vertical sync %s: %s\n", verticalSync ? "on" : "off", SDL_GetError());
    }
}

void StoreActualSize(int width, int height)
{
    mgiActualWindowWidth = static_cast<MapleGrove::uint16>(width);
    mgiActualWindowHeight = static_cast<MapleGrove::uint16>(height);
}

// Creates the window and its context; false (with the reason logged and reported) when either fails.
bool CreateWindowAndContext(WindowProperties& properties)
{
    const bool fullScreen = properties.mWindowMode != MapleGrove::Application::kWindowed;
    if (fullScreen)
    {
        ApplyMainScreenSize(properties);
    }
    StoreActualSize(properties.mWindowWidth, properties.mWindowHeight);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (fullScreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    mgiSdl.window = SDL_CreateWindow("MapleGrove Project", properties.mWindowPositionX, properties.mWindowPositionY,
                                     properties.mWindowWidth, properties.mWindowHeight, flags);
    if (mgiSdl.window == nullptr)
    {
        ReportOpenFailure(__FILE__, __LINE__,
                          "mgError: Could not create the " + Describe(properties) +
                              " window for an OpenGL 3.2 core context: " + SDL_GetError());
        return false;
    }
    mgiSdl.context = SDL_GL_CreateContext(mgiSdl.window);
    if (mgiSdl.context == nullptr)
    {
        ReportOpenFailure(__FILE__, __LINE__,
                          "mgError: Could not create an OpenGL 3.2 core context (24-bit depth, double-buffered) "
                          "for the " +
                              Describe(properties) + " window: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(mgiSdl.window, mgiSdl.context);
    ApplyVerticalSync(properties.mVerticalSync);
    return true;
}

void LoadGLEntryPoints()
{
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    if (result != GLEW_OK)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__, "glewError: %s\n",
                                       reinterpret_cast<char const*>(glewGetErrorString(result)));
    }
    // The loader probes with calls a core context refuses; those errors are not ours. Bounded, since a broken
    // context may report an error forever.
    for (int drained = 0; drained < 100 && glGetError() != GL_NO_ERROR; ++drained)
    {
    }
}

void OpenApplication(ApplicationHandlerInterface& handler)
{
    WindowProperties properties;
    handler.CollectWindowProperties(properties);

    if (!CreateWindowAndContext(properties))
    {
        DestroyWindow();
        ForgetApplication();
        return;
    }
    mgiSdl.windowProperties = properties;

    SetupKeyTable();
    LoadGLEntryPoints();
    glViewport(0, 0, mgiActualWindowWidth, mgiActualWindowHeight);
    Renderer::InitializeBasicRenderer();
    handler.OnCreateGraphicsContext();
    handler.OnWindowOpen();
    SDL_RaiseWindow(mgiSdl.window);
}

void RequestClose(ApplicationHandlerInterface& handler)
{
    if (!mgiSdl.isClosing && handler.OnWindowRequestClose())
    {
        mgiSdl.isClosing = true;
    }
}

void HandleWindowEvent(ApplicationHandlerInterface& handler, SDL_WindowEvent const& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        RequestClose(handler);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        handler.OnBecomeActive();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        handler.OnBecomeInactive();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        // The window is not resizable by the user, but a window manager may still impose a size: keep the
        // drawing area and the viewport in step with it.
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(mgiSdl.window, &width, &height);
        if (width != mgiActualWindowWidth || height != mgiActualWindowHeight)
        {
            unsigned short newWidth = static_cast<unsigned short>(width);
            unsigned short newHeight = static_cast<unsigned short>(height);
            handler.OnWindowResize(newWidth, newHeight);
        }
        break;
    }
    default:
        break;
    }
}

// The right button opens an installed context menu. Dialogs are modeless: the window keeps its clicks while one
// is open (a modal panel drops those it held back once it is answered).
bool IsClickTakenFromInput(SDL_Event const& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
    {
        return false;
    }
    return TakeContextMenuClick(event.button);
}

void HandleEvent(ApplicationHandlerInterface& handler, SDL_Event const& event)
{
    if (IsClickTakenFromInput(event))
    {
        return;
    }
    if (ProcessInputEvent(event))
    {
        return;
    }
    if (event.type == SDL_QUIT)
    {
        RequestClose(handler);
    }
    else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(mgiSdl.window))
    {
        HandleWindowEvent(handler, event.window);
    }
}

// The window's drawing area cleared to opaque black, whatever framebuffer, scissor box or colour mask the frame
// left set; those are put back, as the renderers keep their own record of them.
void ClearWindowToBlack()
{
    GLint drawFrameBuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFrameBuffer);
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    GLboolean colorMask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    if (scissor == GL_TRUE)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFrameBuffer));
}

// A frame drawn for a size the window does not have yet would show cut to the old one, or stretched.
bool IsNewSizeAwaited()
{
    if (mgiSdl.newSizeAwaitedUntil == Clock::time_point{})
    {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mgiSdl.window, &width, &height);
    if ((width == mgiActualWindowWidth && height == mgiActualWindowHeight) ||
        Clock::now() >= mgiSdl.newSizeAwaitedUntil)
    {
        mgiSdl.newSizeAwaitedUntil = Clock::time_point{};
        return false;
    }
    return true;
}

// The drawn frame goes on the window, or black while the window waits for the size the frame was drawn for.
void Present()
{
    if (IsNewSizeAwaited())
    {
        ClearWindowToBlack();
    }
    SDL_GL_SwapWindow(mgiSdl.window);
}

// Black on the window at once: what the window showed stays nowhere on it, neither while the window changes nor
// while the graphics come back, which takes seconds on a slow renderer.
void PresentBlack()
{
    ClearWindowToBlack();
    SDL_GL_SwapWindow(mgiSdl.window);
}

void Tick(ApplicationHandlerInterface& handler)
{
    handler.OnRealtimeUpdate();
    Present();
    StartNewFrame();
}

Clock::time_point Now()
{
    return mgiClock != nullptr ? mgiClock->Now() : Clock::now();
}

// Sleeps until the deadline or the next event, whichever comes first; handles that event.
void WaitUntil(ApplicationHandlerInterface& handler, Clock::time_point deadline)
{
    if (mgiClock != nullptr)
    {
        mgiClock->WaitUntil(deadline);
        return;
    }
    const auto remaining = deadline - Clock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
    if (milliseconds >= 1)
    {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) == 1)
        {
            HandleEvent(handler, event);
        }
    }
    else if (remaining.count() > 0)
    {
        std::this_thread::sleep_for(remaining);
    }
}
} // namespace

SDL_Window* GetSdlWindow()
{
    return mgiSdl.window;
}

void SetRealtimeClock(RealtimeClock* clock)
{
    mgiClock = clock;
}

bool IsRealtimeApplicationOpen()
{
    return mgiSdl.window != nullptr;
}

void PresentRealtimeFrame()
{
    if (mgiSdl.window != nullptr)
    {
        Present();
    }
}

std::string const& GetOpenFailure()
{
    return mgiOpenFailure;
}

void OpenRealtimeApplication(ApplicationHandlerInterface& handler)
{
    if (mgiApplicationHandler != nullptr)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "mgExternalError: MapleGrove currently supports only a single application at "
                                       "a time.");
        return;
    }
    mgiApplicationHandler = &handler;
    mgiOpenFailure.clear();
    // Only said here: a program that opens windows from a folder of its choosing (a test, a tool) keeps it. The
    // game moves to its data before it reads anything (FixWorkingDirectoryAsNeeded in its main).
    LogWhereTheProcessRuns();

    if (!StartVideo())
    {
        ReportOpenFailure(__FILE__, __LINE__,
                          std::string("mgError: Could not start the video system for an OpenGL 3.2 core window: ") +
                              SDL_GetError());
        ForgetApplication();
        return;
    }
    OpenApplication(handler);
}

void RunRealtimeApplication(ApplicationHandlerInterface& handler)
{
    if (mgiApplicationHandler != &handler)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "mgInternalError: ApplicationHandler attempted to change between Open and Run.");
        return;
    }
    if (mgiSdl.window == nullptr || mgiSdl.isRunning)
    {
        return;
    }

    mgiSdl.isRunning = true;
    auto nextTick = Now() + kTickPeriod;
    while (!mgiSdl.isClosing)
    {
        SDL_Event event;
        while (!mgiSdl.isClosing && SDL_PollEvent(&event) == 1)
        {
            HandleEvent(handler, event);
        }
        DispatchNativeToolkitEvents();
        if (mgiSdl.isClosing)
        {
            break;
        }

        const auto now = Now();
        if (now < nextTick)
        {
            WaitUntil(handler, nextTick);
            continue;
        }
        Tick(handler);
        nextTick += kTickPeriod;
        const auto afterTick = Now();
        if (nextTick < afterTick)
        {
            // Behind schedule: one tick right away, and the schedule starts again from now.
            nextTick = afterTick;
        }
    }
    CloseWindow(handler);
}

void CloseRealtimeApplication(ApplicationHandlerInterface& handler)
{
    if (mgiApplicationHandler == nullptr)
    {
        // Already closed, for instance by the user closing the window.
        return;
    }
    if (mgiApplicationHandler != &handler)
    {
        MapleGrove::Core::TriggerError(
            __FILE__, __LINE__, "mgInternalError: ApplicationHandler attempted to change between Open and Close.");
        return;
    }
    if (mgiSdl.isRunning)
    {
        // Called from inside a tick: the loop finishes that tick and then closes the window.
        mgiSdl.isClosing = true;
        return;
    }
    CloseWindow(handler);
}

void SetWindowTitle(std::string const& title)
{
    if (mgiApplicationHandler == nullptr || mgiSdl.window == nullptr)
    {
        MapleGrove::Core::TriggerError(
            __FILE__, __LINE__, "mgExternalError: This cannot be called until after the Window/Application is opened.");
        return;
    }
    SDL_SetWindowTitle(mgiSdl.window, title.c_str());
}

namespace
{
// Where a window of this size goes on a screen of these bounds: where it stands when it stays whole there, else
// centred on the screen, and with a side longer than the screen's, from the screen's top or left edge, so that
// its title bar and top left corner are never off the screen.
int PlaceOnScreen(int start, int size, int screenStart, int screenSize)
{
    if (start >= screenStart && start + size <= screenStart + screenSize)
    {
        return start;
    }
    return size <= screenSize ? screenStart + (screenSize - size) / 2 : screenStart;
}

void ResizeKeepingTheWindowOnItsScreen(int width, int height)
{
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(mgiSdl.window, &x, &y);
    SDL_SetWindowSize(mgiSdl.window, width, height);
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(mgiSdl.window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &screen) != 0)
    {
        return;
    }
    SDL_SetWindowPosition(mgiSdl.window, PlaceOnScreen(x, width, screen.x, screen.w),
                          PlaceOnScreen(y, height, screen.y, screen.h));
}
} // namespace

void SetWindowProperties(WindowProperties const& requested)
{
    if (mgiApplicationHandler == nullptr)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "mgInternalError: Expected to have a valid ApplicationHandler at this moment.");
        return;
    }
    if (mgiSdl.window == nullptr)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__, "mgInternalError, Expected window to be valid.");
        return;
    }
    ApplicationHandlerInterface& handler = *mgiApplicationHandler;
    handler.OnDestroyGraphicsContext();
    Renderer::CleanupBasicRenderer();
    // The last frame leaves the window before it grows: kept, it would stand in the corner of the larger window.
    PresentBlack();

    WindowProperties properties = requested;
    if (properties.mWindowMode != MapleGrove::Application::kWindowed)
    {
        ApplyMainScreenSize(properties);
    }
    // Leave full screen before resizing, or the size would apply to the full-screen window.
    ChangeWindowedOrFullscreen(properties);
    if (properties.mWindowMode == MapleGrove::Application::kWindowed)
    {
        ResizeKeepingTheWindowOnItsScreen(properties.mWindowWidth, properties.mWindowHeight);
    }
    StoreActualSize(properties.mWindowWidth, properties.mWindowHeight);
    glViewport(0, 0, mgiActualWindowWidth, mgiActualWindowHeight);
    ApplyVerticalSync(properties.mVerticalSync);
    // Black over the whole new size until the first frame drawn for it, which is shown only once the window has
    // that size.
    PresentBlack();
    mgiSdl.newSizeAwaitedUntil = Clock::now() + kNewSizeWait;

    Renderer::InitializeBasicRenderer();
    handler.OnCreateGraphicsContext();
}

void ChangeWindowedOrFullscreen(WindowProperties const& properties)
{
    if (mgiSdl.window == nullptr)
    {
        return;
    }
    const bool fullScreen = properties.mWindowMode != MapleGrove::Application::kWindowed;
    const bool isFullScreen = (SDL_GetWindowFlags(mgiSdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (fullScreen == isFullScreen)
    {
        return;
    }
    SDL_Rect screen;
    if (fullScreen && SDL_GetDisplayBounds(0, &screen) == 0)
    {
        // The window covers the main screen first: full screen is a request to the window manager, and without
        // one (a kiosk, a virtual display) nothing else would move or grow the window.
        SDL_SetWindowPosition(mgiSdl.window, screen.x, screen.y);
        SDL_SetWindowSize(mgiSdl.window, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(mgiSdl.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

namespace
{
// The folder of the running program's file, ending in "/"; empty when the platform cannot tell.
std::string ProgramFolder()
{
    char* base = SDL_GetBasePath();
    const std::string folder = base != nullptr ? base : "";
    SDL_free(base);
    return folder;
}
} // namespace

WindowProperties GetResolutionOfPrimaryMonitor()
{
    WindowProperties properties;
    if (StartVideo())
    {
        ReadMainScreenSize(properties);
    }
    return properties;
}

void LogWhereTheProcessRuns()
{
    char current[1024] = {};
    if (getcwd(current, sizeof(current)) == nullptr)
    {
        current[0] = '\0';
    }
    LogIf(true, "mgApplication: Current Directory: %s\nmgApplication: Bundle Directory: %s\n", current,
          ProgramFolder().c_str());
}

bool FixWorkingDirectoryAsNeeded(std::vector<std::string>* searched, std::vector<std::string> const& requiredFiles)
{
    LogWhereTheProcessRuns();
    char current[1024] = {};
    if (getcwd(current, sizeof(current)) == nullptr)
    {
        current[0] = '\0';
    }
    const std::string programFolder = ProgramFolder();

    // A folder prepared with its own data (a test's, a developer's copy) is kept; otherwise the program's own
    // data is the one beside it or above it, wherever it was started from.
    std::vector<std::filesystem::path> candidates;
    if (current[0] != '\0')
    {
        candidates.emplace_back(current);
    }
    if (!programFolder.empty())
    {
        std::filesystem::path folder = std::filesystem::path(programFolder).lexically_normal();
        if (!folder.has_filename())
        {
            folder = folder.parent_path();
        }
        for (; !folder.empty(); folder = folder.parent_path())
        {
            // Started from the program's folder or one above it: that folder is looked in, and named, once.
            if (std::find(candidates.begin(), candidates.end(), folder) == candidates.end())
            {
                candidates.push_back(folder);
            }
            if (folder == folder.root_path())
            {
                break;
            }
        }
    }
    for (std::filesystem::path const& folder : candidates)
    {
        if (searched != nullptr)
        {
            searched->push_back(folder.string());
        }
        std::error_code error;
        const auto holds = [&folder, &error](std::string const& file)
        { return std::filesystem::is_regular_file(folder / file, error); };
        if (!std::filesystem::is_directory(folder / "data", error) ||
            !std::all_of(requiredFiles.begin(), requiredFiles.end(), holds))
        {
            continue;
        }
        if (folder.string() == current)
        {
            return true;
        }
        LogIf(true, "mgApplication: Changin Working Directory to: %s\n", folder.c_str());
        if (chdir(folder.c_str()) == 0)
        {
            return true;
        }
        LogIf(true, "mgApplication: The working directory could not be changed to: %s\n", folder.c_str());
    }
    return false;
}

void SetMousePosition(int x, int y)
{
    if (mgiSdl.window != nullptr)
    {
        SDL_WarpMouseInWindow(mgiSdl.window, x, y);
    }
    else if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        SDL_WarpMouseGlobal(x, y);
    }
}
} // namespace mgImplementation
