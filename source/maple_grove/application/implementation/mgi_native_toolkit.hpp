#pragma once
// The window toolkit that shows the framework's native panels, dialogs and menus.
//
// The toolkit lives in a module of its own (libmaple_grove_gtk.so), loaded with dlopen on the first request for a
// panel, a dialog or a menu: a program that never shows one links none of it and runs no toolkit loop. The module
// knows nothing of the framework beyond this header; what the user does comes back through NativeToolkitHost,
// always on the main thread and only while the framework dispatches the toolkit's events (or while a modal panel
// runs).

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/implementation/mgi_menu_model.hpp"

#include <string>
#include <vector>

namespace mgImplementation
{
// Raised whenever the two sides below change shape, so that a stale module is refused rather than misread.
constexpr int kNativeToolkitInterfaceVersion = 1;
// The entry point the module exports (extern "C"): the toolkit for that interface version, or null.
constexpr char kNativeToolkitEntryPoint[] = "MapleGroveCreateNativeToolkit";
class NativeToolkit;
using CreateNativeToolkitFunction = NativeToolkit* (*)(int interfaceVersion);

// One control as the panel shows it: its value already read from its text, its place already laid out.
struct NativeDialogControl
{
    uint16 identifier = 0;
    DialogControlType type = kDialogLabel;
    // The label, button title, checkbox label or field text.
    std::string text;
    bool checked = false;
    std::vector<std::string> items;
    int selectedIndex = 0;
    AreaRectangle area;
    bool enabled = true;
};

struct NativeDialog
{
    uint16 identifier = 0;
    std::string title;
    // The panel's size; the controls may need more height (contentHeight), which then scrolls.
    int width = 0;
    int height = 0;
    int contentHeight = 0;
    // In creation order, which is also the keyboard's order.
    std::vector<NativeDialogControl> controls;
};

// The framework's side: the user's actions on what the toolkit shows.
class NativeToolkitHost
{
public:
    virtual void OnDialogButton(uint16 dialog, uint16 control) = 0;
    virtual void OnDialogCheckbox(uint16 dialog, uint16 control, bool checked) = 0;
    // When editing ends (Return, or the field loses the focus) after the text was changed.
    virtual void OnDialogTextEdited(uint16 dialog, uint16 control, std::string const& text) = 0;
    virtual void OnDialogDropdown(uint16 dialog, uint16 control, int selectedIndex) = 0;
    virtual void OnMenuItemChosen(uint16 item) = 0;

protected:
    ~NativeToolkitHost() = default;
};

class NativeToolkit
{
public:
    virtual ~NativeToolkit() = default;

    // Connects to the display; false with the toolkit's reason when it cannot.
    virtual bool Start(NativeToolkitHost& host, std::string& failure) = 0;
    // The game window's X11 identifier (0 for none): what is shown from now on is kept over it, and menus pop up
    // at its points.
    virtual void SetParentWindow(unsigned long parentWindow) = 0;
    // Shows a modal open or save panel and returns when it is answered: true with the chosen file's URL in
    // fileUrl. A non-empty fileUrl (a URL or a path) is where the panel starts.
    virtual bool RunFilePanel(bool save, std::string& fileUrl) = 0;
    // Shows the dialog and returns at once; its controls report through the host.
    virtual void ShowDialog(NativeDialog const& dialog) = 0;
    virtual void CloseDialog(uint16 dialog) = 0;
    // Pops the menu up at (x, y) of the parent window and returns at once; a chosen item reports through the
    // host. A menu still shown is taken down first.
    virtual void PopUpMenu(std::vector<MenuEntry> const& entries, int x, int y) = 0;
    // Shows the status texts through the desktop's status notifier host; false with the reason when there is
    // none. An empty list takes the status item away.
    virtual bool ShowStatus(std::vector<std::string> const& texts, std::string& failure) = 0;
    // Handles what the toolkit has pending, without waiting.
    virtual void DispatchPendingEvents() = 0;
};
} // namespace mgImplementation
