/*
 * Keeps the model behind dialogs: a table from dialog identifier to an entry holding its bucket
 * type, visible slots and controls, plus a set of control identifiers allowed to repeat.
 * ResizeDialog creates or updates an entry, and CreateDialogControl appends controls, each taking
 * the slot after the highest used in its bucket. The area functions turn buckets and slots into
 * rectangles. Control values are strings, with checkbox and dropdown encodings converted both
 * ways, and the Perform functions update a value when the user acts and then notify the
 * application handler.
 */
#include "maple_grove/application/implementation/mgi_dialog_model.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_string.hpp"

#include <algorithm>

namespace mgImplementation
{
using MapleGrove::Application::DialogBucketType;
using MapleGrove::Core::Error::TriggerError;

std::map<uint16, DialogEntry> mgiControlTable;
// Identifiers in this set may appear on several controls of one dialog, so they cannot name a
// single control for GetDialogControl.
std::set<uint16> mgiControlsSafeForDuplication;

namespace
{
// Layout units: each bucket is a column 294 wide whose controls start 14 in and span up to 280;
// each slot is a row 35 high starting 10 down, holding a control 25 high; 20 pads the dialog's
// height.
constexpr int kBucketPitch = 294;
constexpr int kUsableBucketWidth = 280;
constexpr int kLeftMargin = 14;
constexpr int kSlotPitch = 35;
constexpr int kTopOfFirstSlot = 10;
constexpr int kControlHeight = 25;
constexpr int kDialogPadding = 20;

// The dialog's entry, or null after a report; the counting operations have always worded theirs apart.
DialogEntry* FindDialog(const uint16& dialogIdentifier, bool forCounting = false)
{
    const auto found = mgiControlTable.find(dialogIdentifier);
    if (found != mgiControlTable.end())
    {
        return &found->second;
    }
    if (forCounting)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Trying to count controls for dialog that does not exist: %d",
                     dialogIdentifier);
    }
    else
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Dialog not found for identifier: %d", dialogIdentifier);
    }
    return nullptr;
}

int FilledSlots(DialogEntry const& dialog, bool oneBucket, int bucket)
{
    // Slots count up to the highest one used, gaps included: controls at slots 0 and 2 fill 3, and
    // no controls fill 0.
    int filled = 0;
    for (DialogControl const& control : dialog.controls)
    {
        if (!oneBucket || control.bucket == bucket)
        {
            filled = std::max(filled, control.slot + 1);
        }
    }
    return filled;
}

// The percentages are applied in float and truncated toward zero, as the layout has always been computed.
int PercentOfBucket(int percent)
{
    // 50 percent gives 140; 33 percent gives 92.4, truncated to 92.
    return static_cast<int>(static_cast<float>(percent) * kUsableBucketWidth / 100.0f);
}

// The control a user acted on, or null after reporting it missing or of another type.
DialogControl* FindActedOnControl(const uint16& dialogIdentifier, const uint16& controlIdentifier,
                                  DialogControlType expectedType, char const* typeName)
{
    DialogControl* control = nullptr;
    // Searching the table directly rather than through FindDialog gives a missing dialog the same
    // single report as a missing control.
    const auto dialog = mgiControlTable.find(dialogIdentifier);
    if (dialog != mgiControlTable.end())
    {
        for (DialogControl& candidate : dialog->second.controls)
        {
            if (candidate.identifier == controlIdentifier)
            {
                control = &candidate;
                break;
            }
        }
    }
    if (control == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected to find a dialog control (%d) for dialog (%d)",
                     controlIdentifier, dialogIdentifier);
        return nullptr;
    }
    if (control->type != expectedType)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected dialog control (%d) of dialog (%d) to be a %s.",
                     controlIdentifier, dialogIdentifier, typeName);
        return nullptr;
    }
    return control;
}

void TellApplication(const uint16& dialogIdentifier, const uint16& controlIdentifier)
{
    // Without a handler the changed value stays stored, but no one is notified.
    if (mgiApplicationHandler != nullptr)
    {
        mgiApplicationHandler->OnDialogAction(dialogIdentifier, controlIdentifier);
    }
}
} // namespace

void ResizeDialog(const uint16& dialogIdentifier, const DialogBucketType& bucketType, int visibleSlots, bool flag)
{
    // operator[] creates the entry on first use, which is how a dialog comes to exist; an existing
    // entry keeps its controls.
    DialogEntry& dialog = mgiControlTable[dialogIdentifier];
    dialog.bucketType = bucketType;
    dialog.visibleSlots = visibleSlots;
    dialog.flag = flag;
}

DialogBucketType GetDialogBucketType(const uint16& dialogIdentifier)
{
    DialogEntry const* dialog = FindDialog(dialogIdentifier);
    return dialog != nullptr ? dialog->bucketType : 0;
}

int GetDialogNumberOfVisibleSlots(const uint16& dialogIdentifier)
{
    DialogEntry const* dialog = FindDialog(dialogIdentifier);
    return dialog != nullptr ? dialog->visibleSlots : 0;
}

int GetDialogNumberOfFilledSlots(const uint16& dialogIdentifier)
{
    DialogEntry const* dialog = FindDialog(dialogIdentifier);
    // Across all buckets this is the deepest bucket's count, not a sum: slots 0 to 3 in one bucket
    // and 0 to 1 in another give 4.
    return dialog != nullptr ? FilledSlots(*dialog, false, 0) : 0;
}

int GetDialogNumberOfFilledSlots(const uint16& dialogIdentifier, const int& bucket)
{
    DialogEntry const* dialog = FindDialog(dialogIdentifier);
    return dialog != nullptr ? FilledSlots(*dialog, true, bucket) : 0;
}

bool IsControlSafeForDuplication(const uint16& controlIdentifier)
{
    return mgiControlsSafeForDuplication.count(controlIdentifier) != 0;
}

void SetControlSafeForDuplication(const uint16& controlIdentifier)
{
    mgiControlsSafeForDuplication.insert(controlIdentifier);
}

DialogControl* CreateDialogControl(const uint16& dialogIdentifier, const uint16& controlIdentifier,
                                   const DialogControlType& type, const std::string& value, const int& bucket)
{
    // Duplicable identifiers skip the lookup, since GetDialogControl reports on them. A missing
    // dialog passes here because GetDialogControl returns null for it silently, and FindDialog
    // reports it next.
    if (!IsControlSafeForDuplication(controlIdentifier) &&
        GetDialogControl(dialogIdentifier, controlIdentifier) != nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: controlIdentifier(%d) already exists and is not safe to duplicate.",
                     controlIdentifier);
        return nullptr;
    }
    DialogEntry* dialog = FindDialog(dialogIdentifier);
    if (dialog == nullptr)
    {
        return nullptr;
    }
    DialogControl control;
    control.identifier = controlIdentifier;
    control.bucket = bucket;
    control.type = type;
    control.value = value;
    control.slot = FilledSlots(*dialog, true, bucket);
    dialog->controls.push_back(control);
    // The pointer stays usable until this dialog's control list grows again or the dialog is
    // destroyed, since push_back may reallocate.
    return &dialog->controls.back();
}

DialogControl* GetDialogControl(const uint16& dialogIdentifier, const uint16& controlIdentifier)
{
    // If the report returns, the search below still runs and yields the first control with that
    // identifier.
    MapleGrove::Core::Error::TriggerErrorIf(
        IsControlSafeForDuplication(controlIdentifier), __FILE__, __LINE__,
        "mgExternalError: Cannot access the dialog control with id: (%d) as it is safe to duplicate.",
        controlIdentifier);
    const auto dialog = mgiControlTable.find(dialogIdentifier);
    if (dialog == mgiControlTable.end())
    {
        // A missing dialog yields null without a report, unlike the lookups through FindDialog.
        return nullptr;
    }
    for (DialogControl& control : dialog->second.controls)
    {
        if (control.identifier == controlIdentifier)
        {
            return &control;
        }
    }
    return nullptr;
}

DialogControl* GetDialogControlByIndex(const uint16& dialogIdentifier, const size_t& index)
{
    // Indices follow creation order, so index i is the i-th control created since the dialog's
    // entry was made.
    DialogEntry* dialog = FindDialog(dialogIdentifier, true);
    if (dialog == nullptr)
    {
        return nullptr;
    }
    if (index >= dialog->controls.size())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Dialog (%d) has no control at index %zu.", dialogIdentifier,
                     index);
        return nullptr;
    }
    return &dialog->controls[index];
}

size_t NumberOfControlsForDialog(const uint16& dialogIdentifier)
{
    DialogEntry const* dialog = FindDialog(dialogIdentifier, true);
    return dialog != nullptr ? dialog->controls.size() : 0;
}

void DestroyDialogControls(const uint16& dialogIdentifier)
{
    // Removes the whole entry, bucket type and visible slots too, so later lookups report it
    // missing until ResizeDialog runs again; an unknown identifier changes nothing.
    mgiControlTable.erase(dialogIdentifier);
}

void GetDialogArea(AreaRectangle& area, int& contentHeight, const uint16& dialogIdentifier)
{
    // Outputs are reset first, so a missing dialog leaves a zero rectangle and the padding alone
    // as content height.
    area = AreaRectangle();
    contentHeight = kDialogPadding;
    DialogEntry const* dialog = FindDialog(dialogIdentifier);
    if (dialog == nullptr)
    {
        return;
    }
    // bucketType counts buckets beyond the first: type 1 with 4 visible slots gives width 294 * 2
    // + 14 = 602 and height 35 * 4 + 20 = 160.
    area.width = kBucketPitch * (dialog->bucketType + 1) + kLeftMargin;
    area.height = kSlotPitch * dialog->visibleSlots + kDialogPadding;
    // Content height follows the filled slots, so it exceeds the visible height whenever more
    // slots are filled than are visible.
    contentHeight = kSlotPitch * FilledSlots(*dialog, false, 0) + kDialogPadding;
}

void GetDialogControlArea(AreaRectangle& area, const DialogControl& control)
{
    // Bucket 1, slot 2, offset 50 and width 50 give x = 294 + 14 + 140 = 448, y = 70 + 10 = 80,
    // width 140 and height 25.
    area.x = kBucketPitch * control.bucket + kLeftMargin + PercentOfBucket(control.offsetPercent);
    area.y = kSlotPitch * control.slot + kTopOfFirstSlot;
    area.width = PercentOfBucket(control.widthPercent);
    area.height = kControlHeight;
}

std::string CheckboxToString(bool checked, const std::string& name)
{
    MapleGrove::Core::Error::TriggerErrorIf(name.empty(), __FILE__, __LINE__,
                                            "mgExternalError: Expected controlName to be a valid, non-empty string.");
    // The flag is one leading character: (true, "Sound") gives "1Sound". An empty name is reported
    // and, if the report returns, yields just the flag.
    return (checked ? "1" : "0") + name;
}

void StringToCheckbox(const std::string& value, bool& checked, std::string& name)
{
    // Any first character other than '0' counts as checked, so "xSound" reads as checked.
    checked = !value.empty() && value[0] != '0';
    name = StringToCheckboxName(value);
}

std::string StringToCheckboxName(const std::string& value)
{
    // A flag with no name after it is reported and yields an empty name.
    if (value.size() < 2)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected input length to contain a char and a string.");
        return "";
    }
    return value.substr(1);
}

std::string DropdownToString(int selectedIndex, const std::vector<std::string>& values)
{
    std::string text = MapleGrove::Core::ToString(selectedIndex);
    for (std::string const& item : values)
    {
        MapleGrove::Core::Error::TriggerErrorIf(
            item.empty(), __FILE__, __LINE__, "mgExternalError: Expected each value to be a valid, non empty string.");
        MapleGrove::Core::Error::TriggerErrorIf(
            item.find(kDropdownDelimiter) != std::string::npos, __FILE__, __LINE__,
            "mgInternalError with input of dropdown control values, don't use : in values.");
        // Each item follows a delimiter: (1, {"Low", "High"}) gives "1:Low:High" when the
        // delimiter is ':'.
        text += kDropdownDelimiter + item;
    }
    return text;
}

void StringToDropdown(const std::string& value, int& selectedIndex, std::vector<std::string>& values)
{
    values.clear();
    selectedIndex = 0;
    // Tracing "1:Low:High": the index text is "1", then "Low" lies between the first two
    // delimiters, and "High", after the last one, is added once the loop ends.
    size_t start = value.find(kDropdownDelimiter);
    if (start == std::string::npos)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected to find delimiter to separate selectedIndex.");
        return;
    }
    // An empty index (a value such as ":a:b") reads as 0 without the conversion's complaint about empty text.
    if (start > 0)
    {
        selectedIndex = MapleGrove::Core::FromString<int>(value.substr(0, start));
    }
    size_t next = value.find(kDropdownDelimiter, start + 1);
    // Reading needs at least two items, because the first item needs a delimiter after it: "1:Low"
    // is reported and leaves no values.
    if (next == std::string::npos)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Expected to find delimiter to separate first dropdown option.");
        return;
    }
    while (next != std::string::npos)
    {
        values.push_back(value.substr(start + 1, next - start - 1));
        // Past the limit, reading stops after the report, and values keep whatever was read up to
        // then.
        if (values.size() > kMaximumAvailableDropdownItems)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgInternalError: Expected dropdown size to be less than maximum available items: %d",
                         static_cast<int>(kMaximumAvailableDropdownItems));
            return;
        }
        start = next;
        next = value.find(kDropdownDelimiter, start + 1);
    }
    values.push_back(value.substr(start + 1));
}

void PerformButtonAction(const uint16& dialogIdentifier, const uint16& controlIdentifier)
{
    if (FindActedOnControl(dialogIdentifier, controlIdentifier, kDialogButton, "push button") != nullptr)
    {
        TellApplication(dialogIdentifier, controlIdentifier);
    }
}

void PerformCheckboxAction(const uint16& dialogIdentifier, const uint16& controlIdentifier, bool checked)
{
    DialogControl* control = FindActedOnControl(dialogIdentifier, controlIdentifier, kDialogCheckbox, "checkbox");
    if (control != nullptr)
    {
        // The stored name is kept and only the flag is rewritten before the handler is told, so
        // the handler reads the new state.
        control->value = CheckboxToString(checked, StringToCheckboxName(control->value));
        TellApplication(dialogIdentifier, controlIdentifier);
    }
}

void PerformTextEdited(const uint16& dialogIdentifier, const uint16& controlIdentifier, const std::string& text)
{
    DialogControl* control = FindActedOnControl(dialogIdentifier, controlIdentifier, kDialogText, "text field");
    if (control != nullptr)
    {
        control->value = text;
        TellApplication(dialogIdentifier, controlIdentifier);
    }
}

void PerformDropdownSelection(const uint16& dialogIdentifier, const uint16& controlIdentifier, int selectedIndex)
{
    DialogControl* control = FindActedOnControl(dialogIdentifier, controlIdentifier, kDialogDropdown, "dropdown");
    if (control != nullptr)
    {
        int previousIndex = 0;
        std::vector<std::string> items;
        // The previous index is discarded, and the items are re-encoded with the new index as
        // given, unchecked against their count.
        StringToDropdown(control->value, previousIndex, items);
        control->value = DropdownToString(selectedIndex, items);
        TellApplication(dialogIdentifier, controlIdentifier);
    }
}
} // namespace mgImplementation
