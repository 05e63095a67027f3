/*
 * Implements the dialog handle's operations over the shared dialog model. The adders encode each
 * control's single text value with the model's helpers and create the control in this dialog. The
 * typed getters and setters first resolve the control through FindControl, then switch on its type
 * to decode or re-encode that text. An identifier that is marked for duplication, or that is not
 * found, is reported, and the operation then does nothing or returns zero or empty text. A type
 * that no switch lists is reported as internal through ReportUnhandledType and also gives the
 * neutral result.
 */
#include "maple_grove/application/mg_application_dialog.hpp"

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_string.hpp"

#include <algorithm>

namespace MapleGrove::Application
{
using MapleGrove::Core::Error::TriggerError;
using namespace mgImplementation;

namespace
{
// The control a value operation addresses, or null after reporting why there is none: an identifier shared by
// several controls names none of them.
DialogControl* FindControl(const uint16& dialogIdentifier, const uint16& controlIdentifier)
{
    // The duplication mark is checked before any lookup, so even a control that does exist in this
    // dialog is refused once its identifier is marked.
    if (IsControlSafeForDuplication(controlIdentifier))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Cannot access the dialog control with id: (%d) as it is safe to duplicate.",
                     controlIdentifier);
        return nullptr;
    }
    DialogControl* control = GetDialogControl(dialogIdentifier, controlIdentifier);
    // This reports only when the lookup failed; the null is still returned, so each caller's own
    // null check ends the operation.
    MapleGrove::Core::Error::TriggerErrorIf(control == nullptr, __FILE__, __LINE__,
                                            "mgExternalError: Dialog Control id (%d) was not found.",
                                            controlIdentifier);
    return control;
}

// Called after a switch below falls through without returning, which happens only for a type value
// that none of its cases names.
void ReportUnhandledType(DialogControl const& control)
{
    TriggerError(__FILE__, __LINE__, "mgInternalError: Unhandled DialogControlType: (%d)",
                 static_cast<int>(control.type));
}

// Decodes the checkbox text into state and label and keeps only the state; the decoded label is
// discarded.
bool IsChecked(DialogControl const& control)
{
    bool checked = false;
    std::string name;
    StringToCheckbox(control.value, checked, name);
    return checked;
}

// A text field's number; empty text is 0 rather than a complaint.
template <typename T> T TextAsNumber(DialogControl const& control)
{
    // FromString is never called on empty text, so a fresh or cleared text field reads as 0 in
    // both GetValueAsFloat and GetValueAsInteger.
    return control.value.empty() ? T(0) : MapleGrove::Core::FromString<T>(control.value);
}

bool IsUsableDropdownItem(std::string const& item)
{
    // AddDropdownControl applies this to every item and both conditions must hold: a plain item
    // like "Red" passes, while an empty item or one holding the delimiter fails.
    return !item.empty() && item.find(kDropdownDelimiter) == std::string::npos;
}
} // namespace

// The call is qualified so that it reaches the model function of the same name rather than this
// member, and it passes this dialog's identifier.
void ApplicationDialog::ResizeDialog(const DialogBucketType& bucketType, int visibleSlots, bool flag)
{
    mgImplementation::ResizeDialog(mIdentifier, bucketType, visibleSlots, flag);
}

void ApplicationDialog::SetControlSafeForDuplication(const uint16& controlIdentifier)
{
    // No dialog identifier is passed, so the mark applies to the control identifier in every
    // dialog, not only this one.
    mgImplementation::SetControlSafeForDuplication(controlIdentifier);
}

void ApplicationDialog::AddLabelControl(const uint16& controlIdentifier, const std::string& text, const int& bucket)
{
    CreateDialogControl(mIdentifier, controlIdentifier, kDialogLabel, text, bucket);
}

void ApplicationDialog::AddButtonControl(const uint16& controlIdentifier, const std::string& text, const int& bucket)
{
    CreateDialogControl(mIdentifier, controlIdentifier, kDialogButton, text, bucket);
}

void ApplicationDialog::AddCheckboxControl(const uint16& controlIdentifier, const std::string& name, bool checked,
                                           const int& bucket)
{
    const std::string value = CheckboxToString(checked, name);
    // A checkbox without a label could not be read back: it is reported above and not added.
    if (!name.empty())
    {
        CreateDialogControl(mIdentifier, controlIdentifier, kDialogCheckbox, value, bucket);
    }
}

void ApplicationDialog::AddTextControl(const uint16& controlIdentifier, const std::string& text, const int& bucket)
{
    CreateDialogControl(mIdentifier, controlIdentifier, kDialogText, text, bucket);
}

void ApplicationDialog::AddDropdownControl(const uint16& controlIdentifier, const std::vector<std::string>& values,
                                           const int& bucket)
{
    // Size is checked first, so an oversized list that also holds a bad item gets only the size
    // error; either failure returns before anything is encoded or created.
    if (values.size() < 2)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Expected at least 2 items to create a dropdown control.");
        return;
    }
    // The test is strictly greater, so a list of exactly kMaximumAvailableDropdownItems is
    // accepted.
    if (values.size() > kMaximumAvailableDropdownItems)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Expected less than %d items to create a dropdown control.",
                     static_cast<int>(kMaximumAvailableDropdownItems));
        return;
    }
    // Index 0 makes the first item the selection, so a new dropdown reads back its first item as a
    // string and 0 as an integer.
    const std::string value = DropdownToString(0, values);
    // An empty item or one holding the delimiter would read back as other items: reported above, not added.
    if (std::all_of(values.begin(), values.end(), IsUsableDropdownItem))
    {
        CreateDialogControl(mIdentifier, controlIdentifier, kDialogDropdown, value, bucket);
    }
}

std::string ApplicationDialog::GetValueAsString(const uint16& controlIdentifier) const
{
    DialogControl const* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return "";
    }
    // Label, button and text fields store their text as is, so it comes back unchanged; checkbox
    // and dropdown values are encoded and must be decoded.
    switch (control->type)
    {
    case kDialogLabel:
    case kDialogButton:
    case kDialogText:
        return control->value;
    case kDialogCheckbox:
        return StringToCheckboxName(control->value);
    case kDialogDropdown:
    {
        int selected = 0;
        std::vector<std::string> items;
        StringToDropdown(control->value, selected, items);
        // Nothing selected (-1) or an index past the items reads as no text.
        return selected >= 0 && static_cast<size_t>(selected) < items.size() ? items[selected] : "";
    }
    }
    ReportUnhandledType(*control);
    return "";
}

float ApplicationDialog::GetValueAsFloat(const uint16& controlIdentifier) const
{
    DialogControl const* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return 0.0f;
    }
    switch (control->type)
    {
    // Only text fields hold a number; the other types answer 0 with no error, while
    // SetValueAsFloat reports the same types.
    case kDialogLabel:
    case kDialogButton:
    case kDialogCheckbox:
    case kDialogDropdown:
        return 0.0f;
    case kDialogText:
        return TextAsNumber<float>(*control);
    }
    ReportUnhandledType(*control);
    return 0.0f;
}

int ApplicationDialog::GetValueAsInteger(const uint16& controlIdentifier) const
{
    DialogControl const* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return 0;
    }
    switch (control->type)
    {
    case kDialogLabel:
    case kDialogButton:
        return 0;
    case kDialogCheckbox:
        // Checked reads as 1 and unchecked as 0, the same two values SetValueAsInteger takes for a
        // checkbox.
        return IsChecked(*control) ? 1 : 0;
    case kDialogText:
        return TextAsNumber<int>(*control);
    case kDialogDropdown:
    {
        int selected = 0;
        std::vector<std::string> items;
        StringToDropdown(control->value, selected, items);
        // The decoded index is returned without being checked against the items, so a -1 for no
        // selection comes through as is. GetValueAsString instead turns such an index into empty
        // text.
        return selected;
    }
    }
    ReportUnhandledType(*control);
    return 0;
}

void ApplicationDialog::SetValueAsString(const uint16& controlIdentifier, const std::string& text)
{
    DialogControl* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return;
    }
    // Label, button and text take the text directly; a checkbox keeps its state and swaps only its
    // label.
    switch (control->type)
    {
    case kDialogLabel:
    case kDialogButton:
    case kDialogText:
        control->value = text;
        return;
    case kDialogCheckbox:
    {
        // The current state is read before the new value is built, so renaming a checked box
        // leaves it checked.
        const std::string value = CheckboxToString(IsChecked(*control), text);
        // An empty label is reported above and refused.
        if (!text.empty())
        {
            control->value = value;
        }
        return;
    }
    case kDialogDropdown:
        TriggerError(__FILE__, __LINE__, "mgExternalError: Value cannot be set as string for type: (%d)",
                     static_cast<int>(control->type));
        TriggerError(__FILE__, __LINE__, "mgInternalError: This is not yet implemented!");
        return;
    }
    ReportUnhandledType(*control);
}

void ApplicationDialog::SetValueAsFloat(const uint16& controlIdentifier, float value)
{
    DialogControl* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return;
    }
    switch (control->type)
    {
    case kDialogLabel:
    case kDialogButton:
    case kDialogCheckbox:
    case kDialogDropdown:
        TriggerError(__FILE__, __LINE__, "mgExternalError: Value cannot be set as float for type: (%d)",
                     static_cast<int>(control->type));
        return;
    case kDialogText:
        // Stored as text like every value; GetValueAsFloat later parses it back through
        // FromString<float>.
        control->value = MapleGrove::Core::ToString(value, 0);
        return;
    }
    ReportUnhandledType(*control);
}

void ApplicationDialog::SetValueAsInteger(const uint16& controlIdentifier, int value)
{
    DialogControl* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return;
    }
    switch (control->type)
    {
    case kDialogLabel:
    case kDialogButton:
        TriggerError(__FILE__, __LINE__, "mgExternalError: Value cannot be set as integer for type: (%d)",
                     static_cast<int>(control->type));
        return;
    case kDialogCheckbox:
        MapleGrove::Core::Error::TriggerErrorIf(value != 0 && value != 1, __FILE__, __LINE__,
                                                "mgExternalError: Invalid input for paramater controlValue(%d), "
                                                "expected 1 (checked) or 0 (unchecked).",
                                                value);
        // The label is decoded from the current value and re-encoded with the new state, so only
        // the state changes.
        control->value = CheckboxToString(value != 0, StringToCheckboxName(control->value));
        return;
    case kDialogText:
        // For example, 42 is stored as its text form, which GetValueAsInteger parses back through
        // TextAsNumber<int>.
        control->value = MapleGrove::Core::ToString(value);
        return;
    case kDialogDropdown:
        TriggerError(__FILE__, __LINE__, "mgInternalError: This is not yet implemented!");
        return;
    }
    ReportUnhandledType(*control);
}

void ApplicationDialog::SetEnabled(const uint16& controlIdentifier, bool enabled)
{
    // When the identifier is marked or not found, the control is left alone; FindControl has
    // already reported why.
    if (DialogControl* control = FindControl(mIdentifier, controlIdentifier))
    {
        control->enabled = enabled;
    }
}

void ApplicationDialog::RepositionControl(const uint16& controlIdentifier, const int& bucket, int offsetPercent,
                                          int widthPercent, const int& slot)
{
    DialogControl* control = FindControl(mIdentifier, controlIdentifier);
    if (control == nullptr)
    {
        return;
    }
    // Bucket, offset and width are always overwritten; only the slot has a value that keeps the
    // current one.
    control->bucket = bucket;
    control->offsetPercent = offsetPercent;
    control->widthPercent = widthPercent;
    // A slot of -1 keeps the row the control got when it was added, for example to move a control
    // to another column in the same row.
    if (slot != -1)
    {
        control->slot = slot;
    }
}
} // namespace MapleGrove::Application
