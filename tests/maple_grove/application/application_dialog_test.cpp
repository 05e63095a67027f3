// The dialog model: the grid layout, how each control type keeps and converts its value, the dropdown and
// checkbox texts, duplicate identifiers, and what a user's action writes back. The model is process-wide, so
// every test uses dialog identifiers of its own.

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/mg_application_dialog.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using MapleGrove::uint16;
using MapleGrove::Application::ApplicationDialog;
using MapleGrove::Application::ApplicationHandlerInterface;
using mgImplementation::AreaRectangle;
using mgImplementation::DialogControl;

// Reads a control's raw stored text straight from the model, so tests see encoded forms such as
// "1Sound" that the dialog's getters convert away; a missing control yields "<missing>", which
// fails any comparison instead of dereferencing null.
std::string StoredValue(uint16 dialog, uint16 control)
{
    DialogControl const* found = mgImplementation::GetDialogControl(dialog, control);
    return found != nullptr ? found->value : "<missing>";
}

// Builds count distinct names "item0" to "item{count-1}", none empty and none holding ':', so the
// dropdown cases differ only in the length of the list.
std::vector<std::string> Items(int count)
{
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
    {
        items.push_back("item" + std::to_string(i));
    }
    return items;
}

// Records the dialog actions reaching the open application's handler.
class ActionRecorder : public ApplicationHandlerInterface
{
public:
    // The handler pointer is process-wide: construction installs this recorder and destruction
    // sets the pointer to null unconditionally, so at most one recorder should be alive at a time,
    // or the first to be destroyed clears the other.
    ActionRecorder() { mgImplementation::mgiApplicationHandler = this; }
    ~ActionRecorder() override { mgImplementation::mgiApplicationHandler = nullptr; }
    // Keeps each (dialog, control) pair in the order the model reports them.
    void OnDialogAction(unsigned short const& dialog, unsigned short const& control) override
    {
        actions.emplace_back(dialog, control);
    }

    std::vector<std::pair<int, int>> actions;
};

TEST(DialogLayoutTest, SizesSlotsAndControlAreasFollowTheGrid)
{
    ApplicationDialog dialog(100);
    // With these arguments an empty dialog measures 602 by 160 and its content height starts at
    // 20; controls added later raise the content height.
    dialog.ResizeDialog(1, 4, true);

    AreaRectangle area;
    // Starts at -1 so the check proves that GetDialogArea writes it.
    int contentHeight = -1;
    mgImplementation::GetDialogArea(area, contentHeight, 100);
    EXPECT_EQ(602, area.width);
    EXPECT_EQ(160, area.height);
    EXPECT_EQ(20, contentHeight);

    dialog.AddLabelControl(1, "Volume", 0);
    dialog.AddButtonControl(2, "Apply", 0);
    dialog.AddTextControl(3, "0.5", 0);
    dialog.AddCheckboxControl(4, "Mute", false, 1);

    // The trailing argument keeps its own slot count: the three controls added with 0 take slots
    // 0, 1 and 2 in order, and the checkbox added with 1 starts again at slot 0.
    const int expectedSlots[] = {0, 1, 2, 0};
    ASSERT_EQ(4u, mgImplementation::NumberOfControlsForDialog(100));
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expectedSlots[i], mgImplementation::GetDialogControlByIndex(100, i)->slot) << i;
    }
    EXPECT_EQ(3, mgImplementation::GetDialogNumberOfFilledSlots(100));
    EXPECT_EQ(1, mgImplementation::GetDialogNumberOfFilledSlots(100, 1));
    EXPECT_EQ(0, mgImplementation::GetDialogNumberOfFilledSlots(100, 2));
    mgImplementation::GetDialogArea(area, contentHeight, 100);
    // Three filled slots at 35 each on top of the empty dialog's 20 give 125.
    EXPECT_EQ(35 * 3 + 20, contentHeight);

    // The expected area fits 280-wide columns after a 14 margin, which also matches the width of
    // 602 as three margins and two columns: the checkbox gets half of 280, 140, as its width; the
    // second column begins at 14 + 280 + 14 = 308, so x is 308 + 140 = 448; and slot 2 lies at 10
    // + 35 × 2 = 80.
    dialog.RepositionControl(4, 1, 50, 50, 2);
    mgImplementation::GetDialogControlArea(area, *mgImplementation::GetDialogControl(100, 4));
    EXPECT_EQ(448, area.x);
    EXPECT_EQ(80, area.y);
    EXPECT_EQ(140, area.width);
    EXPECT_EQ(25, area.height);

    // Slot -1 keeps the slot; the percentages are truncated, never rounded.
    dialog.RepositionControl(1, 0, 33, 33, -1);
    // The label keeps slot 0 from its first placement; 33% of 280 is 92.4, cut to 92 for both the
    // offset and the width.
    DialogControl const& label = *mgImplementation::GetDialogControl(100, 1);
    EXPECT_EQ(0, label.slot);
    mgImplementation::GetDialogControlArea(area, label);
    EXPECT_EQ(14 + 92, area.x);
    EXPECT_EQ(10, area.y);
    EXPECT_EQ(92, area.width);
}

TEST(DialogLayoutTest, ADialogNeedsItsEntryBeforeItsControls)
{
    TestSupport::ErrorRecorder errors;
    ApplicationDialog dialog(101);
    // Without a ResizeDialog call the dialog has no entry, so this add and the area query below
    // each report the missing dialog once and leave the area at zero.
    dialog.AddLabelControl(1, "Lost", 0);
    AreaRectangle area;
    int contentHeight = 0;
    mgImplementation::GetDialogArea(area, contentHeight, 101);

    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgInternalError: Dialog not found for identifier: 101", errors.messages[0]);
    EXPECT_EQ("mgInternalError: Dialog not found for identifier: 101", errors.messages[1]);
    EXPECT_EQ(0, area.width);

    errors.messages.clear();
    // Counting before the entry exists reports too; once ResizeDialog creates the entry, the
    // dialog is found but empty, because the earlier label was refused rather than kept, hence the
    // external report for index 0.
    EXPECT_EQ(0u, mgImplementation::NumberOfControlsForDialog(101));
    dialog.ResizeDialog(0, 5, false);
    EXPECT_EQ(nullptr, mgImplementation::GetDialogControlByIndex(101, 0));
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgInternalError: Trying to count controls for dialog that does not exist: 101", errors.messages[0]);
    EXPECT_EQ("mgExternalError: Dialog (101) has no control at index 0.", errors.messages[1]);
}

TEST(DialogValueTest, CheckboxKeepsItsStateAndLabelInOneText)
{
    ApplicationDialog dialog(110);
    dialog.ResizeDialog(0, 5, false);
    // The stored text is the checked state as one leading character followed by the label; the
    // string getter returns the label, the integer getter the state and the float getter 0.
    dialog.AddCheckboxControl(1, "Sound", true, 0);
    EXPECT_EQ("1Sound", StoredValue(110, 1));
    EXPECT_EQ("Sound", dialog.GetValueAsString(1));
    EXPECT_EQ(1, dialog.GetValueAsInteger(1));
    EXPECT_EQ(0.0f, dialog.GetValueAsFloat(1));

    // Each setter replaces only its own part: the string setter swaps the label behind the kept
    // '1', and the integer setter swaps the state in front of the kept label.
    dialog.SetValueAsString(1, "Music");
    EXPECT_EQ("1Music", StoredValue(110, 1));
    dialog.SetValueAsInteger(1, 0);
    EXPECT_EQ("0Music", StoredValue(110, 1));
    EXPECT_EQ(0, dialog.GetValueAsInteger(1));

    // Created here so it collects only the three reports from the refused calls below.
    TestSupport::ErrorRecorder errors;
    // Neither value is 0 or 1: reported, and then taken as checked.
    dialog.SetValueAsInteger(1, 7);
    EXPECT_EQ("1Music", StoredValue(110, 1));
    // An empty label could not be read back: reported and refused, as is a checkbox added without one.
    dialog.SetValueAsString(1, "");
    EXPECT_EQ("1Music", StoredValue(110, 1));
    // This checkbox is refused outright, so the count stays at the one control added earlier.
    dialog.AddCheckboxControl(2, "", true, 0);
    EXPECT_EQ(1u, mgImplementation::NumberOfControlsForDialog(110));
    ASSERT_EQ(3u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Invalid input for paramater controlValue(7), expected 1 (checked) or 0 (unchecked).",
              errors.messages[0]);
    EXPECT_EQ("mgExternalError: Expected controlName to be a valid, non-empty string.", errors.messages[1]);
    EXPECT_EQ("mgExternalError: Expected controlName to be a valid, non-empty string.", errors.messages[2]);
}

TEST(DialogValueTest, DropdownSelectsByIndexAndTheUserChangesIt)
{
    ApplicationDialog dialog(120);
    dialog.ResizeDialog(0, 5, false);
    // Stored as the selected index followed by every item, joined by ':'; a new dropdown starts
    // with index 0 selected.
    dialog.AddDropdownControl(1, {"Low", "Medium", "High"}, 0);
    EXPECT_EQ("0:Low:Medium:High", StoredValue(120, 1));
    EXPECT_EQ("Low", dialog.GetValueAsString(1));
    EXPECT_EQ(0, dialog.GetValueAsInteger(1));

    // Installed before the selection so the model's notification reaches it; its destructor clears
    // the handler at the end of the test.
    ActionRecorder handler;
    // Simulates the user's choice: the model stores index 2 and then notifies the handler once
    // with (120, 1).
    mgImplementation::PerformDropdownSelection(120, 1, 2);
    EXPECT_EQ("2:Low:Medium:High", StoredValue(120, 1));
    EXPECT_EQ("High", dialog.GetValueAsString(1));
    EXPECT_EQ(2, dialog.GetValueAsInteger(1));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{120, 1}}), handler.actions);

    // Nothing selected reads as no item, never past the list.
    mgImplementation::PerformDropdownSelection(120, 1, -1);
    EXPECT_EQ("", dialog.GetValueAsString(1));
    EXPECT_EQ(-1, dialog.GetValueAsInteger(1));
}

TEST(DialogValueTest, DropdownItemListsOutsideTheLimitsAreRefused)
{
    struct Case
    {
        std::vector<std::string> items;
        std::string report;
    };
    // A list is accepted with 2 to 64 items, each non-empty and free of ':', which separates items
    // in the stored text; an empty report marks a case expected to be accepted.
    const Case cases[] = {
        {Items(1), "mgExternalError: Expected at least 2 items to create a dropdown control."},
        {Items(65), "mgExternalError: Expected less than 64 items to create a dropdown control."},
        {{"a", ""}, "mgExternalError: Expected each value to be a valid, non empty string."},
        {{"a", "b:c"}, "mgInternalError with input of dropdown control values, don't use : in values."},
        {Items(64), ""},
        {Items(2), ""},
    };
    // Each case gets a fresh identifier, 130 to 135, because the model outlives each dialog object
    // and a reused identifier would already hold control 1.
    uint16 dialogIdentifier = 130;
    for (Case const& entry : cases)
    {
        ApplicationDialog dialog(dialogIdentifier);
        dialog.ResizeDialog(0, 5, false);
        TestSupport::ErrorRecorder errors;
        dialog.AddDropdownControl(1, entry.items, 0);

        const bool accepted = entry.report.empty();
        EXPECT_EQ(accepted ? 1u : 0u, mgImplementation::NumberOfControlsForDialog(dialogIdentifier))
            << entry.items.size();
        if (accepted)
        {
            // The streamed text is evaluated only when the check fails, which is when messages has
            // an element, so front() is then valid.
            EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
            int selected = -1;
            std::vector<std::string> readBack;
            // Parsing the stored text back must give the exact list and index 0, showing that the
            // round trip loses nothing.
            mgImplementation::StringToDropdown(StoredValue(dialogIdentifier, 1), selected, readBack);
            EXPECT_EQ(entry.items, readBack);
            EXPECT_EQ(0, selected);
        }
        else
        {
            ASSERT_EQ(1u, errors.messages.size()) << entry.report;
            EXPECT_EQ(entry.report, errors.messages[0]);
        }
        ++dialogIdentifier;
    }
}

TEST(DialogValueTest, TextFieldReadsAndWritesNumbers)
{
    ApplicationDialog dialog(140);
    dialog.ResizeDialog(0, 5, false);
    // The text field keeps its value as text and converts on each read: "12.5" reads as 12.5 as a
    // float and as 12 as an integer.
    dialog.AddTextControl(1, "12.5", 0);
    EXPECT_FLOAT_EQ(12.5f, dialog.GetValueAsFloat(1));
    EXPECT_EQ(12, dialog.GetValueAsInteger(1));

    // A float is written as a whole number, 2.75 becoming "3".
    dialog.SetValueAsFloat(1, 2.75f);
    EXPECT_EQ("3", StoredValue(140, 1));
    dialog.SetValueAsInteger(1, -7);
    EXPECT_EQ("-7", dialog.GetValueAsString(1));

    TestSupport::ErrorRecorder errors;
    // An empty text is accepted without a report and reads as 0 in both number forms.
    dialog.SetValueAsString(1, "");
    EXPECT_EQ(0, dialog.GetValueAsInteger(1));
    EXPECT_EQ(0.0f, dialog.GetValueAsFloat(1));
    EXPECT_TRUE(errors.messages.empty());
}

TEST(DialogValueTest, EachTypeRefusesTheConversionsItCannotHold)
{
    ApplicationDialog dialog(150);
    // The reports below name the control type by number: label 0, button 1, checkbox 2 and
    // dropdown 4; the dropdown is added with 1 and the others with 0.
    dialog.ResizeDialog(1, 5, false);
    dialog.AddLabelControl(1, "Title", 0);
    dialog.AddButtonControl(2, "Go", 0);
    dialog.AddCheckboxControl(3, "Sound", true, 0);
    dialog.AddDropdownControl(4, {"Low", "High"}, 1);

    struct Case
    {
        char const* operation;
        void (*apply)(ApplicationDialog&);
        std::vector<std::string> reports;
    };
    // Each case lists the exact reports of one refused call; a dropdown's string setter gives two
    // reports, its integer setter one.
    const Case cases[] = {
        {"label float",
         [](ApplicationDialog& d) { d.SetValueAsFloat(1, 1.0f); },
         {"mgExternalError: Value cannot be set as float for type: (0)"}},
        {"label integer",
         [](ApplicationDialog& d) { d.SetValueAsInteger(1, 1); },
         {"mgExternalError: Value cannot be set as integer for type: (0)"}},
        {"button integer",
         [](ApplicationDialog& d) { d.SetValueAsInteger(2, 1); },
         {"mgExternalError: Value cannot be set as integer for type: (1)"}},
        {"checkbox float",
         [](ApplicationDialog& d) { d.SetValueAsFloat(3, 1.0f); },
         {"mgExternalError: Value cannot be set as float for type: (2)"}},
        {"dropdown string",
         [](ApplicationDialog& d) { d.SetValueAsString(4, "High"); },
         {"mgExternalError: Value cannot be set as string for type: (4)",
          "mgInternalError: This is not yet implemented!"}},
        {"dropdown float",
         [](ApplicationDialog& d) { d.SetValueAsFloat(4, 1.0f); },
         {"mgExternalError: Value cannot be set as float for type: (4)"}},
        {"dropdown integer",
         [](ApplicationDialog& d) { d.SetValueAsInteger(4, 1); },
         {"mgInternalError: This is not yet implemented!"}},
        {"missing control",
         [](ApplicationDialog& d) { d.SetValueAsInteger(9, 1); },
         {"mgExternalError: Dialog Control id (9) was not found."}},
    };
    // A new recorder for every case keeps each call's reports apart, so each list is compared in
    // full.
    for (Case const& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        entry.apply(dialog);
        EXPECT_EQ(entry.reports, errors.messages) << entry.operation;
    }
    // None of the refused calls changed a value: both texts, the checkbox's "1Sound" and the
    // dropdown's index 0 are as they were added, and a button reads 0 as an integer.
    EXPECT_EQ("Title", dialog.GetValueAsString(1));
    EXPECT_EQ("Go", dialog.GetValueAsString(2));
    EXPECT_EQ(0, dialog.GetValueAsInteger(2));
    EXPECT_EQ("1Sound", StoredValue(150, 3));
    EXPECT_EQ("0:Low:High", StoredValue(150, 4));

    // The conversions a type does hold still work after the refusals: a label takes a new text,
    // and enabling applies to a button.
    dialog.SetValueAsString(1, "New title");
    dialog.SetEnabled(2, false);
    EXPECT_EQ("New title", dialog.GetValueAsString(1));
    EXPECT_FALSE(mgImplementation::GetDialogControl(150, 2)->enabled);
}

TEST(DialogDuplicateTest, AnIdentifierIsUsedOnceUnlessMadeSafeAndThenNotAddressedByValue)
{
    // Identifiers are checked per dialog, so both dialogs hold control 1 without a report.
    ApplicationDialog first(160);
    ApplicationDialog second(161);
    first.ResizeDialog(0, 5, false);
    second.ResizeDialog(0, 5, false);
    first.AddLabelControl(1, "One", 0);
    second.AddLabelControl(1, "Same identifier, other dialog", 0);

    {
        // The braces end this recorder before the later one is made.
        TestSupport::ErrorRecorder errors;
        // The duplicate button is refused, and control 1 keeps its label "One".
        first.AddButtonControl(1, "Again", 0);
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("mgExternalError: controlIdentifier(1) already exists and is not safe to duplicate.",
                  errors.messages[0]);
        EXPECT_EQ(1u, mgImplementation::NumberOfControlsForDialog(160));
        EXPECT_EQ("One", first.GetValueAsString(1));
    }

    // Called on the class, not on a dialog; after it, identifier 1600 may be added any number of
    // times, each copy taking the next slot, here 1 and 2.
    ApplicationDialog::SetControlSafeForDuplication(1600);
    first.AddLabelControl(1600, "Spacer", 0);
    first.AddLabelControl(1600, "Spacer", 0);
    EXPECT_EQ(3u, mgImplementation::NumberOfControlsForDialog(160));
    EXPECT_EQ(2, mgImplementation::GetDialogControlByIndex(160, 2)->slot);

    TestSupport::ErrorRecorder errors;
    // A shared identifier names no single control, so reading, writing and enabling by it are each
    // refused with the same report and change nothing; the read returns an empty text.
    EXPECT_EQ("", first.GetValueAsString(1600));
    first.SetValueAsString(1600, "Changed");
    first.SetEnabled(1600, false);
    const std::string safe =
        "mgExternalError: Cannot access the dialog control with id: (1600) as it is safe to duplicate.";
    EXPECT_EQ((std::vector<std::string>{safe, safe, safe}), errors.messages);
    EXPECT_EQ("Spacer", mgImplementation::GetDialogControlByIndex(160, 1)->value);
    EXPECT_TRUE(mgImplementation::GetDialogControlByIndex(160, 2)->enabled);
}

TEST(DialogTextTest, CheckboxAndDropdownTextsReadBackOrAreReported)
{
    struct Case
    {
        std::string value;
        int selected;
        std::vector<std::string> items;
        std::string report;
    };
    // Reading stops at the report, with one item more than a dropdown may hold.
    std::string tooMany = "0";
    // "0" followed by 66 ":x" pieces, 66 items in all.
    for (int i = 0; i < 66; ++i)
    {
        tooMany += ":x";
    }
    // The first two texts parse, with an empty piece between two separators becoming an empty
    // item; a text with no ':' reports and leaves no items; and a single item after the index
    // reports, because a ':' must follow the first option.
    const Case cases[] = {
        {"1:a:b", 1, {"a", "b"}, ""},
        {"0:a::c", 0, {"a", "", "c"}, ""},
        {"no delimiter", 0, {}, "mgInternalError: Expected to find delimiter to separate selectedIndex."},
        {"3:only", 3, {}, "mgInternalError: Expected to find delimiter to separate first dropdown option."},
        {tooMany, 0, std::vector<std::string>(65, "x"),
         "mgInternalError: Expected dropdown size to be less than maximum available items: 64"},
    };
    for (Case const& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        // Both outputs start with values the parser must overwrite: every case expects the "stale"
        // item gone, and even the text with no delimiter sets the index to 0.
        int selected = -5;
        std::vector<std::string> items{"stale"};
        mgImplementation::StringToDropdown(entry.value, selected, items);
        EXPECT_EQ(entry.selected, selected) << entry.value;
        EXPECT_EQ(entry.items, items) << entry.value;
        EXPECT_EQ(entry.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{entry.report},
                  errors.messages)
            << entry.value;
    }

    bool checked = true;
    std::string name;
    // The first character is the state, '0' for unchecked, and the rest is the label.
    mgImplementation::StringToCheckbox("0Music", checked, name);
    EXPECT_FALSE(checked);
    EXPECT_EQ("Music", name);
    TestSupport::ErrorRecorder errors;
    // A text of one character has no label part, so the name reads as empty and the call reports.
    EXPECT_EQ("", mgImplementation::StringToCheckboxName("1"));
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgInternalError: Expected input length to contain a char and a string.", errors.messages[0]);
}

TEST(DialogActionTest, UserChangesAreStoredBeforeTheApplicationHearsOfThem)
{
    ApplicationDialog dialog(170);
    dialog.ResizeDialog(0, 5, false);
    dialog.AddButtonControl(1, "Apply", 0);
    dialog.AddCheckboxControl(2, "Sound", true, 0);
    dialog.AddTextControl(3, "Ned", 0);

    // The handler reads the model when it hears of the action: the new value must be there already.
    class ReadingHandler : public ActionRecorder
    {
    public:
        // Derives from ActionRecorder, so its base constructor installs it as the handler and the
        // base destructor clears it at the end of the test.
        explicit ReadingHandler(ApplicationDialog& dialog) : mDialog(dialog) {}
        void OnDialogAction(unsigned short const& dialog, unsigned short const& control) override
        {
            ActionRecorder::OnDialogAction(dialog, control);
            // Reads the control's string value at notification time; for a button and a checkbox
            // that is the label, and for a text field the new text.
            seen.push_back(mDialog.GetValueAsString(control));
        }
        std::vector<std::string> seen;

    private:
        ApplicationDialog& mDialog;
    } handler(dialog);

    // Each simulated action stores its change first and then notifies once, in call order, giving
    // the three pairs below.
    mgImplementation::PerformButtonAction(170, 1);
    mgImplementation::PerformCheckboxAction(170, 2, false);
    mgImplementation::PerformTextEdited(170, 3, "Ada");
    EXPECT_EQ((std::vector<std::pair<int, int>>{{170, 1}, {170, 2}, {170, 3}}), handler.actions);
    EXPECT_EQ((std::vector<std::string>{"Apply", "Sound", "Ada"}), handler.seen);
    // The checkbox action stored the unchecked state, which the integer getter reads as 0.
    EXPECT_EQ(0, dialog.GetValueAsInteger(2));

    TestSupport::ErrorRecorder errors;
    // A missing control and a text edit aimed at a checkbox are each reported, store nothing and
    // notify no one, so the action count stays at 3.
    mgImplementation::PerformButtonAction(170, 9);
    mgImplementation::PerformTextEdited(170, 2, "Not a text field");
    EXPECT_EQ(3u, handler.actions.size());
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgInternalError: Expected to find a dialog control (9) for dialog (170)", errors.messages[0]);
    EXPECT_EQ("mgInternalError: Expected dialog control (2) of dialog (170) to be a text field.", errors.messages[1]);
    EXPECT_EQ("0Sound", StoredValue(170, 2));
}
} // namespace
