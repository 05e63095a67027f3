#pragma once
// The framework's one window and its real-time tick.
//
// RealtimeApplication is a thin facade over the platform layer: Open creates the window with an OpenGL 3.2 core
// context, Run ticks the handler every 0.01 s on the calling thread until the application closes, Close ends
// the loop. Only one application can be open at a time.

#include "maple_grove/application/mg_application_handler_interface.hpp"
#include "maple_grove/application/mg_window_properties.hpp"
#include "maple_grove/core/mg_defines.hpp"

#include <string>
#include <vector>

namespace MapleGrove::Application
{
class ApplicationDialog;
class ApplicationMenu;
class ApplicationStatus;

class RealtimeApplication : public MapleGrove::Core::Noncopyable
{
public:
    explicit RealtimeApplication(ApplicationHandlerInterface& handler) : mApplicationHandler(handler) {}
    ~RealtimeApplication() {}

    void Open();
    // Returns once the application is closed, by Close or by the user closing the window.
    void Run();
    void Close();

    void SetWindowTitle(std::string const& title);
    // Recreates the graphics context around the change: the handler sees OnDestroyGraphicsContext and then
    // OnCreateGraphicsContext.
    void SetWindowProperties(WindowProperties const& properties);

    // Native menus, status items and dialogs are built from their models (mg_application_menu.hpp,
    // mg_application_status.hpp, mg_application_dialog.hpp) and shown through the native toolkit, started on the
    // first of them: a dialog stays over the window, which takes no clicks while one is open, and a context menu
    // opens at a right click on the window. What cannot be shown (a window menu on this platform, a status item
    // where the desktop has no status host, everything with MAPLEGROVE_NO_DIALOGS set) logs once that it is not
    // shown and stays in its model; opening an open dialog and closing one that is not open are reported everywhere.
    void SetWindowMenu(ApplicationMenu const& menu);
    void SetContextMenu(ApplicationMenu const& menu);
    void SetWindowStatus(ApplicationStatus const& status);
    void OpenDialog(ApplicationDialog const& dialog);
    void CloseDialog(ApplicationDialog const& dialog);

    // Modal boxes; true means the user chose "Okay". OkayMessageBox is always true.
    bool OkayMessageBox(std::string const& title, std::string const& message);
    bool OkayCancelMessageBox(std::string const& title, std::string const& message);
    // Modal native file panels: true with the chosen file's URL ("file:///..."); false (cancelled, or no panel can
    // be shown) leaves file as it was. A file given (URL or path) is where the panel starts. The filter is not
    // used. Clicks on the window while a panel is up are dropped.
    bool OpenFileDialog(std::string& file, std::string const& filter);
    bool SaveFileDialog(std::string& file, std::string const& filter);

private:
    ApplicationHandlerInterface& mApplicationHandler;
};
} // namespace MapleGrove::Application

namespace mgImplementation
{
// The size of the window's drawable area; 1280 x 720 until a window opens.
extern MapleGrove::uint16 mgiActualWindowWidth;
extern MapleGrove::uint16 mgiActualWindowHeight;
// The handler of the open application; null while none is open.
extern MapleGrove::Application::ApplicationHandlerInterface* mgiApplicationHandler;

// The platform operations behind the facade.
void OpenRealtimeApplication(MapleGrove::Application::ApplicationHandlerInterface& handler);
void RunRealtimeApplication(MapleGrove::Application::ApplicationHandlerInterface& handler);
void CloseRealtimeApplication(MapleGrove::Application::ApplicationHandlerInterface& handler);
// True from a successful open until the window closes.
bool IsRealtimeApplicationOpen();
// Puts what was drawn on the open window now, outside the frame loop.
void PresentRealtimeFrame();
// What the last open could not make (window or context) and the platform's own words; empty after a success.
std::string const& GetOpenFailure();
void SetWindowTitle(std::string const& title);
void SetWindowProperties(MapleGrove::Application::WindowProperties const& properties);
void ChangeWindowedOrFullscreen(MapleGrove::Application::WindowProperties const& properties);
// The default record with the main screen's size.
MapleGrove::Application::WindowProperties GetResolutionOfPrimaryMonitor();
// Logs the working directory and the program's folder.
void LogWhereTheProcessRuns();
// Logs where the process runs from and makes the folder that holds the program's "data/" folder the working
// directory: the working directory itself when it has one, otherwise the program's own folder or the nearest
// folder above it that has one (as the build lays them out). With `requiredFiles` (paths relative to the folder,
// such as "data/sheet.json"), a "data/" folder counts only when it holds each of them, so that a data folder
// of some other program in the working directory is passed over. False when none has one; the folders looked
// in are then added to `searched` when it is given.
bool FixWorkingDirectoryAsNeeded(std::vector<std::string>* searched = nullptr,
                                 std::vector<std::string> const& requiredFiles = {});

// A modal box with an "okay" button and, when cancelText is not empty, a "cancel" button: true for okay.
// With the environment variable MAPLEGROVE_NO_DIALOGS set the box is written to the log and standard error
// instead of shown, and nobody having answered, a box with a cancel button gives false.
bool ModalMessageBox(std::string const& title, std::string const& message, std::string const& okayText,
                     std::string const& cancelText);
bool ModalOpenFileDialog(std::string& file);
bool ModalSaveFileDialog(std::string& file);
} // namespace mgImplementation
