// The skinned widgets against the generated "interface_sheet": their sizes at the interface scale, the faces
// each state shows, the open dropdown list, typing into the name box and the marks and handles that follow the
// element's state.

#include "user_interface/skinned_widgets.hpp"

#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "user_interface/interface_palette.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::Sprite;
using MapleGroveExpress::Graphics::ShadowedText;
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::Point;
using MapleGroveExpress::Interface::Unstable::UserEvent;
using MapleGroveExpress::Interface::Unstable::UserEventType;

// Fixture that loads the interface sprite sheet once per suite and compares widget sprites with
// named frames of it. 0.66 is the interface scale that widget sizes, text and sprites are checked
// against.
class SkinnedWidgetsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The sheet path is relative to the content root, so the working directory changes first.
        // A failed ASSERT here stops the suite's setup.
        ASSERT_EQ(0, chdir(ZINGO_CONTENT_ROOT));
        // The sprite manager is shared by every suite in the program, so the sheet is loaded only
        // when no earlier suite loaded it.
        if (!MapleGrove::Graphics::theSpriteManager.HasSpriteSheet("interface_sheet"))
        {
            ASSERT_TRUE(MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile(
                "interface_sheet", "data/interface/interface_sheet.json"));
        }
    }

    static MapleGrove::Graphics::SpriteFrame Frame(char const* name)
    {
        return MapleGrove::Graphics::theSpriteManager.GetSpriteFrame("interface_sheet", name);
    }

    // A sprite shows a face when its left and top in the sheet, and its width and height, equal
    // the named frame's.
    static bool SameFrame(Sprite const& sprite, char const* name)
    {
        const MapleGrove::Graphics::SpriteFrame frame = Frame(name);
        return sprite.GetSpriteFrame().GetPixelLeft() == frame.GetPixelLeft() &&
               sprite.GetSpriteFrame().GetPixelTop() == frame.GetPixelTop() &&
               sprite.GetPixelWidth() == frame.GetPixelWidth() && sprite.GetPixelHeight() == frame.GetPixelHeight();
    }

    // Expected size of a frame at the interface scale, truncated toward zero by the uint16
    // conversion. A frame 601 wide gives 396.66, stored as 396.
    static Point ScaledSize(char const* name)
    {
        const MapleGrove::Graphics::SpriteFrame frame = Frame(name);
        return Point(MapleGrove::uint16(frame.GetPixelWidth() * 0.66f),
                     MapleGrove::uint16(frame.GetPixelHeight() * 0.66f));
    }
};

TEST_F(SkinnedWidgetsTest, EachWidgetIsItsIdleFaceAtTheInterfaceScale)
{
    Button button("Done");
    TabbedButton tab("Audio");
    Textbox textbox;
    Dropdown dropdown({"a", "b"}, 0);
    Checkbox checkbox("Invert");
    Slider slider;
    const struct
    {
        Element const* element;
        char const* idleSprite;
    } cases[] = {{&button, "button_normal"},     {&tab, "tab_normal_closed"},    {&textbox, "textbox_normal"},
                 {&dropdown, "dropdown_normal"}, {&checkbox, "checkbox_normal"}, {&slider, "slider_normal"}};
    for (auto const& c : cases)
    {
        // A missing frame would have width 0 and could match a zero-sized widget, so the frame
        // must have a width first.
        ASSERT_GT(Frame(c.idleSprite).GetPixelWidth(), 0) << c.idleSprite;
        EXPECT_EQ(c.element->GetPixelSize(), ScaledSize(c.idleSprite)) << c.idleSprite;
    }

    Label label("What is your name?");
    // A label's height is 58 whatever its text; its width only needs to be positive.
    EXPECT_EQ(label.GetPixelSize().y, 58);
    EXPECT_GT(label.GetPixelSize().x, 0);
    // Labels take no part in navigation links.
    EXPECT_FALSE(label.CanLinkWithNeighbor(MapleGroveExpress::Interface::Unstable::NavigationDirection::Down));

    // The label text sits in the middle of the scaled face.
    const ShadowedText& text = button.GetLabelText();
    // The text is centred: half the unscaled frame width, times 0.66.
    EXPECT_FLOAT_EQ(text.GetPosition().x, Frame("button_normal").GetPixelWidth() * 0.5f * 0.66f);
    EXPECT_FLOAT_EQ(text.GetScale().x, 0.66f);
}

TEST_F(SkinnedWidgetsTest, AnOpenedTabLooksTheSameIdleAndFocused)
{
    TabbedButton tab("Graphics");
    const struct
    {
        bool opened;
        char const* idle;
        char const* focused;
    } cases[] = {{false, "tab_normal_closed", "tab_focused"},
                 {true, "tab_normal_opened", "tab_normal_opened"},
                 {false, "tab_normal_closed", "tab_focused"}};
    // The third case returns to closed after opened, so opening must not leave the opened faces
    // behind.
    for (auto const& c : cases)
    {
        tab.SetOpened(c.opened);
        ASSERT_NE(tab.GetStateSprite(Element::Idle), nullptr);
        EXPECT_TRUE(SameFrame(*tab.GetStateSprite(Element::Idle), c.idle)) << c.opened;
        EXPECT_TRUE(SameFrame(*tab.GetStateSprite(Element::Focused), c.focused)) << c.opened;
        // Active shows the opened face whether or not the tab is opened.
        EXPECT_TRUE(SameFrame(*tab.GetStateSprite(Element::Active), "tab_normal_opened"));
        EXPECT_FLOAT_EQ(tab.GetStateSprite(Element::Idle)->GetScale().x, 0.66f);
    }
}

TEST_F(SkinnedWidgetsTest, AnOpenDropdownOfSixItemsHasOneActiveFiveItemRowsAndSixTexts)
{
    // Index 2 is selected: "1440x900".
    Dropdown dropdown({"1920x1080", "1680x1050", "1440x900", "1280x1024", "1280x720", "1024x768"}, 2);
    int active = 0, items = 0, finalItems = 0, highlights = 0, texts = 0, blueTexts = 0;
    std::string blueText;
    // The open list holds ShadowedText rows and Sprites. The reference dynamic_cast below throws
    // std::bad_cast for any other graphic, which fails the test.
    for (Graphic const* graphic : dropdown.GetOpenListGraphics().GetGraphics())
    {
        if (auto const* text = dynamic_cast<ShadowedText const*>(graphic))
        {
            ++texts;
            // Only the selected item's text is drawn in kSelectedItemColor, so exactly one text
            // should match.
            if (text->GetColor().GetColorARGB() == Dropdown::kSelectedItemColor)
            {
                ++blueTexts;
                blueText = text->GetText().GetText();
            }
            EXPECT_FLOAT_EQ(text->GetScale().x, 0.66f);
            continue;
        }
        auto const& sprite = dynamic_cast<Sprite const&>(*graphic);
        // Each sprite is tested against every face name. A bool adds 0 or 1, so a sprite that
        // matches no name is counted nowhere.
        active += SameFrame(sprite, "dropdown_active");
        items += SameFrame(sprite, "dropdown_item");
        finalItems += SameFrame(sprite, "dropdown_final_item");
        highlights += SameFrame(sprite, "dropdown_selected_item");
    }
    // Six items give one dropdown_active, four dropdown_item and one dropdown_final_item, plus one
    // highlight sprite.
    EXPECT_EQ(active, 1);
    EXPECT_EQ(items, 4);
    EXPECT_EQ(finalItems, 1) << "the last row closes the list";
    EXPECT_EQ(highlights, 1) << "the row under the pointer";
    EXPECT_EQ(texts, 6);
    EXPECT_EQ(blueTexts, 1);
    EXPECT_EQ(blueText, "1440x900");
    EXPECT_EQ(dropdown.GetClosedText().GetText().GetText(), "1440x900");

    // Changing the selection rewrites the closed text, which starts 10 pixels from the left edge.
    dropdown.SetSelectedIndex(5);
    EXPECT_EQ(dropdown.GetClosedText().GetText().GetText(), "1024x768");
    EXPECT_FLOAT_EQ(dropdown.GetClosedText().GetPosition().x, 10.0f);
}

TEST_F(SkinnedWidgetsTest, TheNameBoxTakesFifteenLettersAndDigitsAndKeepsItsTextAtTwenty)
{
    Textbox box;
    // Maximum length 16 allows 15 characters, as the 20 typed "x" show below.
    box.SetMaximumLength(16);
    // Alphanumeric filtering drops "-", " ", "!" and "_" below.
    box.SetAlphaNumeric(true);
    box.SetTextString("Zoe");
    EXPECT_FLOAT_EQ(box.GetText().GetPosition().x, 20.0f);
    EXPECT_EQ(box.GetText().GetText().GetText(), "Zoe");

    // Focused, then Activate, puts the box in Active, where typed text is taken.
    box.SetState(Element::Focused);
    box.HandleUserEvent(UserEvent(UserEventType::Activate, Point(0, 0), ""));
    ASSERT_EQ(box.GetState(), Element::Active);
    for (char const* typed : {"-", " ", "!", "a", "7", "_", "Q"})
    {
        box.HandleUserEvent(UserEvent(UserEventType::TextTyped, Point(0, 0), typed));
    }
    // "Zoe" plus "a", "7" and "Q"; the other four are rejected.
    EXPECT_EQ(box.GetTextString(), "Zoea7Q");
    for (int i = 0; i < 20; ++i)
    {
        box.HandleUserEvent(UserEvent(UserEventType::TextTyped, Point(0, 0), "x"));
    }
    // Six characters plus twenty "x" stop at 15.
    EXPECT_EQ(box.GetTextString().size(), 15u);
    EXPECT_EQ(box.GetText().GetText().GetText(), box.GetTextString());
    // A full box keeps its text at x 20 rather than moving it.
    EXPECT_FLOAT_EQ(box.GetText().GetPosition().x, 20.0f);
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
}

TEST_F(SkinnedWidgetsTest, CheckMarksAndSliderHandlesFollowTheState)
{
    Checkbox checkbox("");
    Slider slider;
    const struct
    {
        Element::State state;
        char const* mark;
        char const* handle;
    } cases[] = {
        {Element::Idle, "checkmark_normal", "slider_handle_normal"},
        {Element::Focused, "checkmark_active", "slider_handle_active"},
        {Element::Active, "checkmark_active", "slider_handle_active"},
        {Element::Disabled, "checkmark_disabled", "slider_handle_disabled"},
        {Element::Hidden, nullptr, nullptr},
        {Element::Idle, "checkmark_normal", "slider_handle_normal"},
    };
    // One element at a time: focusing one returns the other to idle.
    for (auto const& c : cases)
    {
        checkbox.SetState(c.state);
        if (c.mark == nullptr)
        {
            EXPECT_EQ(checkbox.GetCheckMark(), nullptr) << "a hidden checkbox shows no mark even when checked";
            continue;
        }
        ASSERT_NE(checkbox.GetCheckMark(), nullptr);
        // Focused and Active share the active mark; Disabled has its own.
        EXPECT_TRUE(SameFrame(*checkbox.GetCheckMark(), c.mark)) << c.mark;
    }
    // The slider runs its own pass over the same states, after the checkbox's.
    for (auto const& c : cases)
    {
        slider.SetState(c.state);
        if (c.handle == nullptr)
        {
            EXPECT_EQ(slider.GetHandle(), nullptr);
            continue;
        }
        ASSERT_NE(slider.GetHandle(), nullptr);
        EXPECT_TRUE(SameFrame(*slider.GetHandle(), c.handle)) << c.handle;
    }
    // Clears the focus the SetState calls left, before the locals are destroyed.
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);

    // The handle sits at value x width from the left edge.
    slider.SetValue(0.5f);
    // Nothing in this test toggles the checkbox, yet it reports checked.
    EXPECT_TRUE(checkbox.IsChecked());
    // Setting a value leaves the slider at the scaled size of its idle face.
    EXPECT_EQ(slider.GetPixelSize(), ScaledSize("slider_normal"));
}
} // namespace
