#pragma once
// The express layer's interface elements in the game's look: per-state sprites of the sheet "interface_sheet"
// and texts in the label or control style, all drawn at kInterfaceScale. Each element's pixel size, used for
// layout and pointer hits, is its idle sprite's size at that scale. The widgets own their sprites and texts and
// lend them to the element's state lists, so every state shows exactly one face.

#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"
#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"
#include "maple_grove/express/interface/mgx_interface_label.hpp"
#include "maple_grove/express/interface/mgx_interface_slider.hpp"
#include "maple_grove/express/interface/mgx_interface_textbox.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <string>
#include <vector>

// A large text button: "button_normal" idle, "button_active" focused and active, "button_disabled" disabled,
// with its label centred on the face.
class Button : public MapleGroveExpress::Interface::Unstable::Button
{
public:
    explicit Button(std::string const& text);
    ~Button() override;

    // Replaces the label and centres it on the face again.
    void SetLabelText(std::string const& text);
    MapleGroveExpress::Graphics::ShadowedText const& GetLabelText() const { return mText; }

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGroveExpress::Graphics::ShadowedText mText;
};

// A tab of a tabbed panel. Closed it lights up when focused; opened it shows the opened face idle and focused
// alike, so the open tab reads as part of the panel below it.
class TabbedButton : public MapleGroveExpress::Interface::Unstable::Button
{
public:
    explicit TabbedButton(std::string const& text);
    ~TabbedButton() override;

    void SetOpened(bool opened);
    bool IsOpened() const { return mIsOpened; }

    // The face the state shows, for the tests of the look.
    MapleGrove::Graphics::Sprite const* GetStateSprite(State const& state) const;

private:
    MapleGrove::Graphics::Sprite mClosed;
    MapleGrove::Graphics::Sprite mFocused;
    MapleGrove::Graphics::Sprite mOpened;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGroveExpress::Graphics::ShadowedText mText;
    bool mIsOpened;
};

// A label in the label style, its left edge at the element's position; it never takes the focus.
class Label : public MapleGroveExpress::Interface::Unstable::Label
{
public:
    explicit Label(std::string const& text);
    ~Label() override;

private:
    MapleGroveExpress::Graphics::ShadowedText mText;
};

// A text box showing its string in the control style, 20 pixels in from its left edge. While it is being edited
// (active) a cursor bar stands right after the text, where the next letter goes.
class Textbox : public MapleGroveExpress::Interface::Unstable::Textbox
{
public:
    Textbox();
    ~Textbox() override;

    void OnStringChange(std::string const& text) override;
    MapleGroveExpress::Graphics::ShadowedText const& GetText() const { return mText; }
    MapleGrove::Graphics::BoxShape const& GetCursor() const { return mCursor; }

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mFocused;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGroveExpress::Graphics::ShadowedText mText;
    MapleGrove::Graphics::BoxShape mCursor;
};

// A dropdown: closed, a box with the selected item; open (active), a list of item rows under the box with the
// row under the pointer lit and the selected item's text in pebble blue.
class Dropdown : public MapleGroveExpress::Interface::Unstable::Dropdown
{
public:
    static constexpr MapleGrove::uint32 kSelectedItemColor = 0xFF2E9FFFu;

    Dropdown(std::vector<std::string> items, size_t selectedIndex);
    ~Dropdown() override;

    // Rebuilds the open list and shows the item at index in the closed box.
    void OnSelectionChange(size_t index) override;

    MapleGrove::Graphics::GraphicList const& GetOpenListGraphics() const { return mStateGraphics[Active]; }
    MapleGroveExpress::Graphics::ShadowedText const& GetClosedText() const { return mText; }

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mFocused;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGrove::Graphics::Sprite mItem;
    MapleGrove::Graphics::Sprite mFinalItem;
    MapleGrove::Graphics::Sprite mSelectedItem;
    MapleGroveExpress::Graphics::ShadowedText mText;
};

// A checkbox with its text to the right of the box; the check mark follows the element's state.
class Checkbox : public MapleGroveExpress::Interface::Unstable::Checkbox
{
public:
    explicit Checkbox(std::string const& text);
    ~Checkbox() override;

    void OnStateChange(State const& state) override;

    // The mark shown while checked, null in the hidden state.
    MapleGrove::Graphics::Sprite const* GetCheckMark() const { return mCheckMark; }

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGrove::Graphics::Sprite mMarkNormal;
    MapleGrove::Graphics::Sprite mMarkActive;
    MapleGrove::Graphics::Sprite mMarkDisabled;
    MapleGroveExpress::Graphics::ShadowedText mText;
    MapleGrove::Graphics::Sprite* mCheckMark;
};

// A slider whose handle follows the element's state and sits at value x width from the left edge.
class Slider : public MapleGroveExpress::Interface::Unstable::Slider
{
public:
    Slider();
    ~Slider() override;

    void OnStateChange(State const& state) override;

    // The handle shown, null in the hidden state.
    MapleGrove::Graphics::Sprite const* GetHandle() const { return mHandle; }

private:
    MapleGrove::Graphics::Sprite mNormal;
    MapleGrove::Graphics::Sprite mActive;
    MapleGrove::Graphics::Sprite mDisabled;
    MapleGrove::Graphics::Sprite mHandleNormal;
    MapleGrove::Graphics::Sprite mHandleActive;
    MapleGrove::Graphics::Sprite mHandleDisabled;
    MapleGrove::Graphics::Sprite* mHandle;
};
