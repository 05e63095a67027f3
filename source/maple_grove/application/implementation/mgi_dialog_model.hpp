#pragma once
// The process-wide model behind ApplicationDialog: the dialogs' controls, the grid they are laid out on and the
// texts their values are kept as. Platform layers build their panels from it and write user changes back through
// the control actions below.

#include "maple_grove/application/mg_application_dialog.hpp"
#include "maple_grove/application/mg_application_handler_interface.hpp"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mgImplementation
{
using MapleGrove::uint16;

enum DialogControlType : int
{
    kDialogLabel = 0,
    kDialogButton = 1,
    kDialogCheckbox = 2,
    kDialogText = 3,
    kDialogDropdown = 4,
};

// One control. The value text by type: the displayed text (label, push button, text field); "1" or "0" and the
// label (checkbox); the selected index, then ":" and each item (dropdown).
struct DialogControl
{
    uint16 identifier = 0;
    int bucket = 0;
    DialogControlType type = kDialogLabel;
    std::string value;
    // Both in percent of the bucket's usable width.
    int offsetPercent = 0;
    int widthPercent = 100;
    // The row, from the top.
    int slot = 0;
    bool enabled = true;
};

// Pixels; y grows downwards from the top of the dialog.
struct AreaRectangle
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DialogEntry
{
    // In creation order.
    std::vector<DialogControl> controls;
    MapleGrove::Application::DialogBucketType bucketType = 0;
    int visibleSlots = 5;
    bool flag = false;
};

extern std::map<uint16, DialogEntry> mgiControlTable;
// Shared by all dialogs.
extern std::set<uint16> mgiControlsSafeForDuplication;

constexpr size_t kMaximumAvailableDropdownItems = 64;
constexpr char kDropdownDelimiter[] = ":";

void ResizeDialog(const uint16& dialogIdentifier, const MapleGrove::Application::DialogBucketType& bucketType,
                  int visibleSlots, bool flag);
// Reading a dialog that has no entry is reported and gives 0.
MapleGrove::Application::DialogBucketType GetDialogBucketType(const uint16& dialogIdentifier);
int GetDialogNumberOfVisibleSlots(const uint16& dialogIdentifier);
// One more than the highest slot in use, over all buckets or over one; 0 without controls.
int GetDialogNumberOfFilledSlots(const uint16& dialogIdentifier);
int GetDialogNumberOfFilledSlots(const uint16& dialogIdentifier, const int& bucket);

bool IsControlSafeForDuplication(const uint16& controlIdentifier);
void SetControlSafeForDuplication(const uint16& controlIdentifier);

// The new control in the next free slot of its bucket, or null after reporting a duplicate identifier or a
// dialog without an entry. Valid until the dialog's next control is created.
DialogControl* CreateDialogControl(const uint16& dialogIdentifier, const uint16& controlIdentifier,
                                   const DialogControlType& type, const std::string& value, const int& bucket);
// The first control with the identifier, or null. An identifier safe for duplication is reported (and the
// first control with it still returned).
DialogControl* GetDialogControl(const uint16& dialogIdentifier, const uint16& controlIdentifier);
// Controls in creation order; an index past the last is reported and gives null.
DialogControl* GetDialogControlByIndex(const uint16& dialogIdentifier, const size_t& index);
size_t NumberOfControlsForDialog(const uint16& dialogIdentifier);
// Forgets the dialog's entry and every control of it.
void DestroyDialogControls(const uint16& dialogIdentifier);

// The dialog's size at (0, 0); contentHeight receives the height its filled slots need.
void GetDialogArea(AreaRectangle& area, int& contentHeight, const uint16& dialogIdentifier);
void GetDialogControlArea(AreaRectangle& area, const DialogControl& control);

// The value texts. The readers report a text that cannot be one and leave what they could not read empty.
std::string CheckboxToString(bool checked, const std::string& name);
void StringToCheckbox(const std::string& value, bool& checked, std::string& name);
std::string StringToCheckboxName(const std::string& value);
std::string DropdownToString(int selectedIndex, const std::vector<std::string>& values);
void StringToDropdown(const std::string& value, int& selectedIndex, std::vector<std::string>& values);

// What a user's action on an open dialog does to the model, for every platform: the new state is stored, then
// the open application's handler hears OnDialogAction(dialog, control). A control that is missing is reported
// and nothing else happens.
void PerformButtonAction(const uint16& dialogIdentifier, const uint16& controlIdentifier);
void PerformCheckboxAction(const uint16& dialogIdentifier, const uint16& controlIdentifier, bool checked);
void PerformTextEdited(const uint16& dialogIdentifier, const uint16& controlIdentifier, const std::string& text);
void PerformDropdownSelection(const uint16& dialogIdentifier, const uint16& controlIdentifier, int selectedIndex);

// The platform's side, called by RealtimeApplication::OpenDialog and CloseDialog. Opening an open dialog and
// closing one that is not open are reported. Closing keeps the model, so the dialog opens again as it was left.
void OpenDialog(const uint16& dialogIdentifier, MapleGrove::Application::ApplicationHandlerInterface& handler);
void CloseDialog(const uint16& dialogIdentifier, MapleGrove::Application::ApplicationHandlerInterface& handler);
bool IsDialogOpen(const uint16& dialogIdentifier);
} // namespace mgImplementation
