#pragma once
// A text box holds an editable string. Activating it starts editing: while it is Active the controllers also
// report typed characters, which it appends (backspace removes the last character). The maximum length is
// exclusive: with a maximum m (0 means none) the string holds at most m - 1 characters. With the letters-and-
// digits filter on, nothing else is accepted. Derived classes draw the string through OnStringChange.

#include "maple_grove/express/interface/mgx_interface_element.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Textbox : public Element
{
public:
    // Stored as given, without a length test.
    explicit Textbox(std::string const& text);
    ~Textbox() override = 0;

    std::string const& GetTextString() const { return mTextString; }
    // A string too long for the maximum is reported and refused; otherwise stored and announced.
    void SetTextString(std::string const& text);
    // Neither setting tests the current string again.
    void SetMaximumLength(MapleGrove::uint16 maximumLength);
    void SetAlphaNumeric(bool isAlphaNumeric);

    void OnActivate() override;
    // Typing is on exactly while Active.
    void OnStateChange(State const& state) override;
    // While editing, pointer moves, drags and releases are ignored, so moving off the box does not end it.
    void OnHandleUserEvent(UserEvent const& event) override;
    // Typed text: backspace removes, anything else is appended when it fits and passes the filter. The string
    // is announced either way.
    void OnHandleActiveUserEvent(UserEvent const& event) override;
    virtual void OnStringChange(std::string const& text) = 0;

protected:
    // Whether the text may be appended to the current string.
    bool Accepts(std::string const& text) const;

    std::string mTextString;
    MapleGrove::uint16 mMaximumLength;
    bool mIsAlphaNumeric;
};

// A text box drawn as a box in the state colour around a black field, the string starting 20 pixels in.
class SimpleTextbox : public Textbox
{
public:
    SimpleTextbox(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
    ~SimpleTextbox() override;

    void OnStringChange(std::string const& text) override;

protected:
    MapleGrove::Graphics::Text mText;

private:
    void PlaceText();
};
} // namespace MapleGroveExpress::Interface::Unstable
