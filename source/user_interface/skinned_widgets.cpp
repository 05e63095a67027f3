/*
 * Dresses the express interface elements in the game's skin. Each constructor takes named sprites
 * from one sheet at kInterfaceScale, styles a text through the shared interface helpers and adds a
 * face and the text to each state's graphic list. Parts that depend on state are swapped in the
 * overrides: the tab's idle and focused lists on SetOpened, the checkbox mark and slider handle on
 * each state change, and the dropdown's open list on each selection change. Each element's size
 * comes from its idle sprite.
 */
#include "user_interface/skinned_widgets.hpp"

#include "user_interface/interface_functions.hpp"
#include "user_interface/interface_palette.hpp"

#include <cmath>

namespace
{
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Math::Vector2;
using MapleGroveExpress::Graphics::ShadowedText;
using State = MapleGroveExpress::Interface::Unstable::Element::State;

constexpr char kSheet[] = "interface_sheet";
constexpr float kCursorWidth = 3.0f;
constexpr float kCursorGap = 3.0f;
const Color kTextShadowStart{0xFF202020u};

// Returns a sprite already at kInterfaceScale, so every face and mark built here shares the scale
// that the sizes and positions below assume.
Sprite InterfaceSprite(char const* name)
{
    Sprite sprite(kSheet, name);
    sprite.SetScale(ZingoDash::kInterfaceScale);
    return sprite;
}

// Texts start empty in the framework's size and are styled afterwards, as every widget text is.
ShadowedText BlankText()
{
    return ShadowedText("", 25.0f, "", kTextShadowStart);
}

// The cast truncates: a 61 pixel side gives 61 x 0.66 = 40.26, stored as 40.
MapleGrove::uint16 Scaled(float pixels)
{
    return static_cast<MapleGrove::uint16>(pixels * ZingoDash::kInterfaceScale);
}

// The element's size is its idle face's at the interface scale.
void SizeToSprite(MapleGroveExpress::Interface::Unstable::Element& element, Sprite const& idle)
{
    element.SetPixelSize(Scaled(idle.GetPixelWidth()), Scaled(idle.GetPixelHeight()));
}

// Puts the text's centre at the face's scaled centre; a 300 by 100 face at 0.66 puts it at 99, 33.
void CentreOnSprite(ShadowedText& text, Sprite const& face)
{
    text.SetOrigin(MapleGrove::Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    text.SetPosition(face.GetPixelWidth() * 0.5f * face.GetScale().x, face.GetPixelHeight() * 0.5f * face.GetScale().y);
}

// Lends each state its face and, when there is one, the text drawn over it.
void AddStateFaces(MapleGroveExpress::Interface::Unstable::Element& element,
                   std::initializer_list<std::pair<State, Sprite*>> faces, MapleGrove::Graphics::Graphic* text)
{
    // The face is added before the text in each state's list, and the same text object is shared
    // by every state given.
    for (auto const& [state, face] : faces)
    {
        element.AddGraphic(state, *face);
        if (text != nullptr)
        {
            element.AddGraphic(state, *text);
        }
    }
}

// The mark or handle of a state: the lit one while focused or active, none while hidden.
Sprite* IndicatorForState(State state, Sprite& normal, Sprite& active, Sprite& disabled)
{
    switch (state)
    {
    case State::Focused:
    case State::Active:
        return &active;
    case State::Disabled:
        return &disabled;
    case State::Idle:
        return &normal;
    // Any state not listed above gets null, which both callers check before adding or removing.
    default:
        return nullptr;
    }
}

void AnchorLeftCentre(MapleGrove::Graphics::Graphic& graphic, float x, float y)
{
    graphic.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, Vector2(0.0f, 0.0f));
    graphic.SetPosition(x, y);
}
} // namespace

Button::Button(std::string const& text)
    : mNormal(InterfaceSprite("button_normal")), mActive(InterfaceSprite("button_active")),
      mDisabled(InterfaceSprite("button_disabled")), mText(BlankText())
{
    ZingoDash::Interface::CreateLabelText(text, mText);
    mText.SetScale(ZingoDash::kInterfaceScale);
    CentreOnSprite(mText, mNormal);
    AddStateFaces(*this, {{Idle, &mNormal}, {Focused, &mActive}, {Active, &mActive}, {Disabled, &mDisabled}}, &mText);
    // A 300 by 100 idle face gives a 198 by 66 element.
    SizeToSprite(*this, mNormal);
}

Button::~Button() = default;

void Button::SetLabelText(std::string const& text)
{
    mText.SetText(text);
    CentreOnSprite(mText, mNormal);
}

TabbedButton::TabbedButton(std::string const& text)
    : mClosed(InterfaceSprite("tab_normal_closed")), mFocused(InterfaceSprite("tab_focused")),
      mOpened(InterfaceSprite("tab_normal_opened")), mDisabled(InterfaceSprite("tab_disabled")), mText(BlankText()),
      mIsOpened(false)
{
    ZingoDash::Interface::CreateLabelText(text, mText);
    mText.SetScale(ZingoDash::kInterfaceScale);
    CentreOnSprite(mText, mClosed);
    // Active shows the opened face; SetOpened later rewrites only the idle and focused lists.
    AddStateFaces(*this, {{Idle, &mClosed}, {Focused, &mFocused}, {Active, &mOpened}, {Disabled, &mDisabled}}, &mText);
    SizeToSprite(*this, mClosed);
}

TabbedButton::~TabbedButton() = default;

void TabbedButton::SetOpened(bool opened)
{
    mIsOpened = opened;
    // Both lists are emptied and rebuilt face first, text second, so repeated calls leave one face
    // per list; the active and disabled lists stay as the constructor built them.
    ClearGraphics(Idle);
    ClearGraphics(Focused);
    AddGraphic(Idle, opened ? mOpened : mClosed);
    AddGraphic(Idle, mText);
    AddGraphic(Focused, opened ? mOpened : mFocused);
    AddGraphic(Focused, mText);
}

Sprite const* TabbedButton::GetStateSprite(State const& state) const
{
    // Returns the first graphic that is not the shared text, cast to a sprite since this class
    // adds only its sprites and mText to these lists; null when nothing else is there.
    for (MapleGrove::Graphics::Graphic const* graphic : mStateGraphics[state].GetGraphics())
    {
        if (graphic != &mText)
        {
            return static_cast<Sprite const*>(graphic);
        }
    }
    return nullptr;
}

Label::Label(std::string const& text) : MapleGroveExpress::Interface::Unstable::Label(text), mText(BlankText())
{
    // The express label's own plain texts give way to the styled one.
    for (State state : {Idle, Disabled})
    {
        ClearGraphics(state);
    }
    ZingoDash::Interface::CreateLabelText(text, mText);
    mText.SetScale(ZingoDash::kInterfaceScale);
    // The width follows the text and the height is a fixed 88 pixels at the scale: Scaled(88) =
    // 58, so the text's centre sits at y 29.
    SetPixelSize(Scaled(mText.GetPixelWidth()), Scaled(88.0f));
    AnchorLeftCentre(mText, 0.0f, GetPixelSize().y * 0.5f);
    AddGraphic(mText);
}

Label::~Label() = default;

// mCursor is declared after mNormal, so mNormal exists when the cursor reads its height: an 80
// pixel face gives Scaled 52, halved and floored to 26.
Textbox::Textbox()
    : MapleGroveExpress::Interface::Unstable::Textbox(""), mNormal(InterfaceSprite("textbox_normal")),
      mFocused(InterfaceSprite("textbox_focused")), mActive(InterfaceSprite("textbox_active")),
      mDisabled(InterfaceSprite("textbox_disabled")), mText(BlankText()),
      // Half the box's height, about the height of the text's capitals.
      mCursor(kCursorWidth, std::floor(Scaled(mNormal.GetPixelHeight()) * 0.5f), InterfacePalette::kLabelTextColor,
              Vector2(0.0f, 0.0f))
{
    ZingoDash::Interface::CreateControlText("", mText);
    mText.SetScale(ZingoDash::kInterfaceScale);
    SizeToSprite(*this, mNormal);
    AddStateFaces(*this, {{Idle, &mNormal}, {Focused, &mFocused}, {Active, &mActive}, {Disabled, &mDisabled}}, &mText);
    // The cursor is only in the active list, so it shows only while the box is edited.
    AddGraphic(Active, mCursor);
    OnStringChange(mTextString);
}

Textbox::~Textbox() = default;

void Textbox::OnStringChange(std::string const& text)
{
    mText.SetText(text);
    AnchorLeftCentre(mText, 20.0f, GetPixelSize().y * 0.5f);
    // An empty string counts as zero width whatever the text reports; a text 100 pixels wide at
    // 0.66 ends at 86, so the cursor stands at 89.
    const float textEnd = 20.0f + (text.empty() ? 0.0f : mText.GetPixelWidth() * mText.GetScale().x);
    AnchorLeftCentre(mCursor, textEnd + kCursorGap, GetPixelSize().y * 0.5f);
}

Dropdown::Dropdown(std::vector<std::string> items, size_t selectedIndex)
    : MapleGroveExpress::Interface::Unstable::Dropdown(std::move(items), selectedIndex),
      mNormal(InterfaceSprite("dropdown_normal")), mFocused(InterfaceSprite("dropdown_focused")),
      mActive(InterfaceSprite("dropdown_active")), mDisabled(InterfaceSprite("dropdown_disabled")),
      mItem(InterfaceSprite("dropdown_item")), mFinalItem(InterfaceSprite("dropdown_final_item")),
      mSelectedItem(InterfaceSprite("dropdown_selected_item")), mText(BlankText())
{
    ZingoDash::Interface::CreateControlText("", mText);
    mText.SetScale(ZingoDash::kInterfaceScale);
    SizeToSprite(*this, mNormal);
    AddStateFaces(*this, {{Idle, &mNormal}, {Focused, &mFocused}, {Disabled, &mDisabled}}, &mText);
    mSelectedItem.SetDepth(1.0f);
    OnSelectionChange(mSelectedIndex);
}

Dropdown::~Dropdown() = default;

void Dropdown::OnSelectionChange(size_t index)
{
    // Each call rebuilds the open list from nothing, open box first, so the rows and texts of the
    // previous selection do not stay behind.
    ClearGraphics(Active);
    AddGraphic(Active, mActive);
    const float elementHeight = GetPixelSize().y;
    // In a four-item list, row 0 is the open box, rows 1 and 2 copy mItem and row 3 copies
    // mFinalItem, each placed i scaled row heights down.
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        if (i > 0)
        {
            // The first row is the open box itself; the others hang below it, the last one closing the list.
            auto* row = new Sprite(i + 1 == mItems.size() ? mFinalItem : mItem);
            row->SetPosition(0.0f, row->GetPixelHeight() * float(i) * row->GetScale().y);
            row->SetDepth(1.0f);
            AddGraphic(Active, row);
        }
        if (i == mHoveredIndex)
        {
            mSelectedItem.SetPosition(0.0f, mItem.GetPixelHeight() * float(i) * mNormal.GetScale().y);
            AddGraphic(Active, mSelectedItem);
        }
        auto* text = new ShadowedText("", 25.0f, "", kTextShadowStart);
        ZingoDash::Interface::CreateControlText(mItems[i], *text);
        text->SetScale(mText.GetScale());
        // Texts stand 10 pixels in and are centred on each row at (i + 0.5) element heights: with
        // a 40 pixel box, item 2 centres at 100.
        AnchorLeftCentre(*text, 10.0f, (float(i) + 0.5f) * elementHeight);
        text->SetDepth(1.0f);
        if (i == index)
        {
            text->SetColor(Color(kSelectedItemColor));
        }
        AddGraphic(Active, text);
    }
    // mText is in the idle, focused and disabled lists, so the closed box shows the new selection;
    // index must name an item, as mItems[index] is read unchecked.
    mText.SetDepth(1.0f);
    mText.SetText(mItems[index]);
    AnchorLeftCentre(mText, 10.0f, elementHeight * 0.5f);
}

Checkbox::Checkbox(std::string const& text)
    : mNormal(InterfaceSprite("checkbox_normal")), mActive(InterfaceSprite("checkbox_active")),
      mDisabled(InterfaceSprite("checkbox_disabled")), mMarkNormal(InterfaceSprite("checkmark_normal")),
      mMarkActive(InterfaceSprite("checkmark_active")), mMarkDisabled(InterfaceSprite("checkmark_disabled")),
      mText(text, 46.0f, "", InterfacePalette::kLabelShadowColor), mCheckMark(&mMarkNormal)
{
    mText.SetColor(InterfacePalette::kLabelTextColor);
    mText.SetScale(ZingoDash::kInterfaceScale);
    // The text starts 10 pixels right of the box, both scaled: a 60 pixel box puts it at (60 + 10)
    // x 0.66 = 46.2, centred on the box's height.
    AnchorLeftCentre(mText, (mNormal.GetPixelWidth() + 10.0f) * mNormal.GetScale().x,
                     mNormal.GetPixelHeight() * 0.5f * mNormal.GetScale().y);
    AddStateFaces(*this, {{Idle, &mNormal}, {Focused, &mActive}, {Active, &mActive}, {Disabled, &mDisabled}}, &mText);
    // The size covers only the box, not the text to its right.
    SizeToSprite(*this, mNormal);
    AddCheckedGraphic(*mCheckMark);
}

Checkbox::~Checkbox() = default;

void Checkbox::OnStateChange(State const& state)
{
    if (mCheckMark != nullptr)
    {
        // The old mark is taken out before the new one goes in, so only one mark is in the checked
        // graphics at a time.
        RemoveCheckedGraphic(mCheckMark);
    }
    mCheckMark = IndicatorForState(state, mMarkNormal, mMarkActive, mMarkDisabled);
    if (mCheckMark != nullptr)
    {
        AddCheckedGraphic(*mCheckMark);
    }
    MapleGroveExpress::Interface::Unstable::Checkbox::OnStateChange(state);
}

Slider::Slider()
    : mNormal(InterfaceSprite("slider_normal")), mActive(InterfaceSprite("slider_active")),
      mDisabled(InterfaceSprite("slider_disabled")), mHandleNormal(InterfaceSprite("slider_handle_normal")),
      mHandleActive(InterfaceSprite("slider_handle_active")),
      mHandleDisabled(InterfaceSprite("slider_handle_disabled")), mHandle(&mHandleNormal)
{
    for (Sprite* handle : {&mHandleNormal, &mHandleActive, &mHandleDisabled})
    {
        handle->SetOrigin(MapleGrove::Graphics::kAnchorTopCenter, Vector2(0.0f, 0.0f));
    }
    AddStateFaces(*this, {{Idle, &mNormal}, {Focused, &mActive}, {Active, &mActive}, {Disabled, &mDisabled}}, nullptr);
    SizeToSprite(*this, mNormal);
    AddSliderGraphic(*mHandle);
    // The express slider placed its handles before the size was known.
    SetValue(GetValue());
}

Slider::~Slider() = default;

void Slider::OnStateChange(State const& state)
{
    if (mHandle != nullptr)
    {
        RemoveSliderGraphic(mHandle);
    }
    // The same swap as the checkbox's mark: remove the shown handle, pick the state's, add it
    // unless null, then let the base class react.
    mHandle = IndicatorForState(state, mHandleNormal, mHandleActive, mHandleDisabled);
    if (mHandle != nullptr)
    {
        AddSliderGraphic(*mHandle);
    }
    MapleGroveExpress::Interface::Unstable::Slider::OnStateChange(state);
}
