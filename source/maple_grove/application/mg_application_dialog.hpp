#pragma once
// Small modeless dialogs described as data: labels, push buttons, checkboxes, text fields and dropdowns laid out
// on a grid of columns (buckets) and rows (slots).
//
// An ApplicationDialog is only a handle on its identifier: the dialogs and their controls live in a process-wide
// model (implementation/mgi_dialog_model.hpp), keyed by identifiers the application chooses. Every control keeps
// its value as one text, which the typed getters and setters convert. The realtime application opens a dialog
// from the model; user changes are written back into the model and reported through the handler's
// OnDialogAction. Changes made here reach an open dialog only when it is opened again.

#include "maple_grove/core/mg_defines.hpp"

#include <string>
#include <vector>

namespace MapleGrove::Application
{
// The dialog's width class: value k gives k + 1 columns.
using DialogBucketType = int;

class ApplicationDialog
{
public:
    // Touches no table: the dialog gets its entry from ResizeDialog.
    explicit ApplicationDialog(const uint16& dialogIdentifier) : mIdentifier(dialogIdentifier) {}
    ~ApplicationDialog() {}

    const uint16& GetIdentifier() const { return mIdentifier; }

    // Creates the dialog's entry when missing; it must come before the first control. The flag is stored and
    // nothing reads it.
    void ResizeDialog(const DialogBucketType& bucketType, int visibleSlots, bool flag);
    // The identifier may then be used by several controls of any dialog, which are no longer addressed by value.
    static void SetControlSafeForDuplication(const uint16& controlIdentifier);

    // Each control goes to the next free slot of its bucket (column), so controls stack downwards.
    void AddLabelControl(const uint16& controlIdentifier, const std::string& text, const int& bucket);
    void AddButtonControl(const uint16& controlIdentifier, const std::string& text, const int& bucket);
    // The name must not be empty.
    void AddCheckboxControl(const uint16& controlIdentifier, const std::string& name, bool checked, const int& bucket);
    void AddTextControl(const uint16& controlIdentifier, const std::string& text, const int& bucket);
    // 2 to 64 items, none empty or containing ":"; the first is selected. Other lists are refused.
    void AddDropdownControl(const uint16& controlIdentifier, const std::vector<std::string>& values, const int& bucket);

    // By control type: a label's, button's or text field's text, a checkbox's label, a dropdown's selected item.
    std::string GetValueAsString(const uint16& controlIdentifier) const;
    // A text field's text as a number (0 when empty); 0 for every other type.
    float GetValueAsFloat(const uint16& controlIdentifier) const;
    // A text field's text as a number, a checkbox's state (1 checked), a dropdown's selected index; 0 otherwise.
    int GetValueAsInteger(const uint16& controlIdentifier) const;
    // A checkbox keeps its state and takes the text as its label; dropdowns refuse it.
    void SetValueAsString(const uint16& controlIdentifier, const std::string& text);
    // Text fields only: the value rounded to a whole number.
    void SetValueAsFloat(const uint16& controlIdentifier, float value);
    // Text fields take the number, checkboxes 0 or 1 as their state; the other types refuse it.
    void SetValueAsInteger(const uint16& controlIdentifier, int value);

    void SetEnabled(const uint16& controlIdentifier, bool enabled);
    // Offset and width in percent of the bucket's usable width; a slot of -1 keeps the control's slot.
    void RepositionControl(const uint16& controlIdentifier, const int& bucket, int offsetPercent, int widthPercent,
                           const int& slot);

private:
    uint16 mIdentifier;
};
} // namespace MapleGrove::Application
