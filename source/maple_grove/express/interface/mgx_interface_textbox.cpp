/*
 * Edits a text string from typed-text events while the box is Active, enforcing an exclusive
 * maximum length and an optional letters-and-digits filter, and calls OnStringChange after each
 * edit so that a derived class can redraw. Backspace arrives as a one-character text and removes a
 * whole UTF-8 character. The Active state also switches a shared typing flag. SimpleTextbox draws
 * state boxes, a black inner field and a Text graphic that it re-anchors after each change.
 */
#include "maple_grove/express/interface/mgx_interface_textbox.hpp"

#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include <algorithm>
#include <cctype>

namespace MapleGroveExpress::Interface::Unstable
{
namespace
{
constexpr char kBackspaceCharacter = '\b';

bool IsUtf8ContinuationByte(char c)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, which is what the mask and compare
    // test.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Removes the last character, with every byte of it: half a UTF-8 sequence would leave text no font can draw.
void RemoveLastCharacter(std::string& text)
{
    // For a two-byte character, this loop drops its trailing byte and the pop below drops the lead
    // byte; on empty text nothing happens.
    while (!text.empty() && IsUtf8ContinuationByte(text.back()))
    {
        text.pop_back();
    }
    if (!text.empty())
    {
        text.pop_back();
    }
}
} // namespace

Textbox::Textbox(std::string const& text) : mTextString(text), mMaximumLength(0), mIsAlphaNumeric(false) {}

Textbox::~Textbox() = default;

void Textbox::SetTextString(std::string const& text)
{
    // The size must be below the maximum: with a maximum of 5, a four-byte string is stored and a
    // five-byte one is refused. The size counts bytes, not characters.
    if (mMaximumLength != 0 && text.size() >= mMaximumLength)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "mgError: The provided string is larger than the maximum length allowed.");
        // A text box never holds more than its maximum allows, also when the report returns.
        return;
    }
    mTextString = text;
    // Announcing the stored member lets the derived class redraw from the string the box now
    // holds.
    OnStringChange(mTextString);
}

void Textbox::SetMaximumLength(MapleGrove::uint16 maximumLength)
{
    mMaximumLength = maximumLength;
}

void Textbox::SetAlphaNumeric(bool isAlphaNumeric)
{
    mIsAlphaNumeric = isAlphaNumeric;
}

void Textbox::OnActivate()
{
    Element::OnActivate();
}

void Textbox::OnStateChange(State const& state)
{
    Element::OnStateChange(state);
    // The flag is one value written by every text box on every state change, so it follows
    // whichever box changed state last.
    mgxImplementation::theTextBoxControllerHack = state == Active;
}

void Textbox::OnHandleUserEvent(UserEvent const& event)
{
    // A press and every other event still reach the base handling while Active.
    if (mState == Active && (event.mType == UserEventType::PointerMove || event.mType == UserEventType::PointerDrag ||
                             event.mType == UserEventType::PointerRelease))
    {
        return;
    }
    Element::OnHandleUserEvent(event);
}

void Textbox::OnHandleActiveUserEvent(UserEvent const& event)
{
    if (event.mType != UserEventType::TextTyped || event.mText.empty())
    {
        return;
    }
    // A lone '\b' is taken as backspace and is never appended.
    if (event.mText.size() == 1 && event.mText[0] == kBackspaceCharacter)
    {
        RemoveLastCharacter(mTextString);
    }
    else if (Accepts(event.mText))
    {
        mTextString += event.mText;
    }
    // The call is also made when the text was refused or backspace found nothing to remove.
    OnStringChange(mTextString);
}

bool Textbox::Accepts(std::string const& text) const
{
    // The whole text must fit, not only its first character, for the maximum to hold whatever is typed.
    if (mMaximumLength != 0 && mTextString.size() + text.size() >= mMaximumLength)
    {
        return false;
    }
    if (mIsAlphaNumeric)
    {
        // Each byte is cast to unsigned char before std::isalnum, because passing a negative char
        // value is undefined.
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    }
    return true;
}

SimpleTextbox::SimpleTextbox(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height)
    : Textbox(std::string()),
      mText(std::string(), MapleGrove::Graphics::Text::kDefaultFontSize, MapleGrove::Graphics::Text::kDefaultFontFile)
{
    using MapleGrove::Math::Vector2;
    AddStateBoxes(*this, width, height);
    for (size_t state = 0; state < kStateCount; ++state)
    {
        // The black field is inset 10 pixels on every side: width - 20 by height - 20 at (10, 10),
        // drawn over the state box added before it.
        AddGraphic(static_cast<State>(state),
                   new MapleGrove::Graphics::BoxShape(width - 20.0f, height - 20.0f,
                                                      MapleGrove::Graphics::Color(MapleGrove::Graphics::kBlack),
                                                      Vector2(10.0f, 10.0f)));
    }
    SetPixelSize(width, height);
    // The text is placed before it joins the graphics, using the pixel size that was just set.
    PlaceText();
    AddGraphic(mText);
}

SimpleTextbox::~SimpleTextbox() = default;

void SimpleTextbox::OnStringChange(std::string const& text)
{
    mText.SetText(text);
    PlaceText();
}

void SimpleTextbox::PlaceText()
{
    // The origin comes from the text's size at the time, so it is taken again for every new string.
    mText.SetOrigin(MapleGrove::Graphics::kAnchorCenterLeft, MapleGrove::Math::Vector2(0.0f, 0.0f));
    // Because the origin is centre-left, the y value puts the text's middle at half the box
    // height, and x starts it 20 pixels in.
    mText.SetPosition(20.0f, mPixelSize.y * 0.5f);
}
} // namespace MapleGroveExpress::Interface::Unstable
