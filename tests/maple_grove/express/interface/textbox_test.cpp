// Text boxes: typing within the maximum length and the filter, backspace, editing that survives pointer moves,
// and the typing switch that follows the active state.

#include "interface_test_support.hpp"

#include "maple_grove/express/interface/mgx_interface_textbox.hpp"
#include "support/test_support.hpp"

namespace
{
using namespace InterfaceTestSupport;
using TestSupport::ErrorRecorder;
using Type = UserEventType;

// At (100, 100), 200 x 40; records every announced string.
class TestTextbox : public Textbox
{
public:
    explicit TestTextbox(std::string const& text = std::string()) : Textbox(text)
    {
        SetPosition(100, 100);
        SetPixelSize(200, 40);
    }
    void OnStringChange(std::string const& text) override { strings.push_back(text); }
    void Type(std::string const& text) { HandleUserEvent(Event(UserEventType::TextTyped, 150, 120, text)); }
    std::vector<std::string> strings;
};

class TextboxTest : public InterfaceTest
{
protected:
    static void StartEditing(TestTextbox& textbox)
    {
        textbox.SetState(Element::Focused);
        textbox.HandleUserEvent(Event(Type::Activate));
        ASSERT_EQ(Element::Active, textbox.GetState());
        ASSERT_TRUE(mgxImplementation::theTextBoxControllerHack);
    }
};

TEST_F(TextboxTest, TypedTextFollowsTheLimitAndTheFilter)
{
    const struct
    {
        const char* name;
        MapleGrove::uint16 maximum;
        bool alphaNumeric;
        std::vector<std::string> typed;
        std::string result;
    } cases[] = {
        {"maximum 4 holds three", 4, false, {"a", "b", "c", "d"}, "abc"},
        {"no maximum", 0, false, {"a", "b", "c", "d", "e"}, "abcde"},
        {"filter refuses space and period", 0, true, {"a", " ", ".", "7"}, "a7"},
        {"without the filter space and period type", 0, false, {"a", " ", "."}, "a ."},
        {"backspace removes the last", 0, false, {"a", "b", "\b"}, "a"},
        {"backspace on nothing", 0, false, {"\b", "\b"}, ""},
        {"several characters at once must all fit", 4, false, {"ab", "cd"}, "ab"},
        {"several characters at once must all pass", 0, true, {"a.", "b1"}, "b1"},
        {"a byte beyond ASCII is not a letter", 0, true, {"\xc3\xa9"}, ""},
        {"backspace removes a whole character", 0, false, {"n", "\xc3\xa9", "\b"}, "n"},
    };
    for (auto const& c : cases)
    {
        Reset();
        TestTextbox textbox;
        textbox.SetMaximumLength(c.maximum);
        textbox.SetAlphaNumeric(c.alphaNumeric);
        StartEditing(textbox);
        for (std::string const& text : c.typed)
        {
            textbox.Type(text);
        }
        EXPECT_EQ(c.result, textbox.GetTextString()) << c.name;
        EXPECT_EQ(c.typed.size(), textbox.strings.size()) << "every typed text is announced: " << c.name;
    }
}

TEST_F(TextboxTest, SetTextStringRefusesWhatTheMaximumDoesNotAllow)
{
    TestTextbox textbox("initial text longer than the limit");
    textbox.SetMaximumLength(4);
    EXPECT_EQ("initial text longer than the limit", textbox.GetTextString()) << "settings do not test again";

    textbox.SetTextString("abc");
    EXPECT_EQ("abc", textbox.GetTextString());
    ErrorRecorder errors;
    textbox.SetTextString("abcd");
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgError: The provided string is larger than the maximum length allowed.", errors.messages[0]);
    EXPECT_EQ("abc", textbox.GetTextString());
    EXPECT_EQ(std::vector<std::string>{"abc"}, textbox.strings);
}

TEST_F(TextboxTest, TextOutsideEditingIsIgnored)
{
    TestTextbox textbox;
    textbox.SetState(Element::Focused);
    textbox.Type("a");
    EXPECT_EQ("", textbox.GetTextString());
    EXPECT_TRUE(textbox.strings.empty());
}

TEST_F(TextboxTest, EditingSurvivesPointerMovesAndEndsOnPressOutsideOrCancel)
{
    for (UserEvent const& ending : {Event(Type::PointerPress, 10, 10), Event(Type::Cancel)})
    {
        Reset();
        TestTextbox below;
        TestTextbox textbox;
        textbox.LinkToNeighbor(NavigationDirection::Down, &below);
        StartEditing(textbox);
        textbox.Type("x");
        for (UserEvent const& event : {Event(Type::PointerMove, 10, 10), Event(Type::PointerDrag, 10, 10),
                                       Event(Type::PointerRelease, 10, 10), Event(Type::Down)})
        {
            textbox.HandleUserEvent(event);
            EXPECT_EQ(Element::Active, textbox.GetState()) << static_cast<int>(event.mType);
        }
        EXPECT_TRUE(mgxImplementation::theTextBoxControllerHack);

        textbox.HandleUserEvent(ending);
        EXPECT_EQ(Element::Focused, textbox.GetState());
        EXPECT_FALSE(mgxImplementation::theTextBoxControllerHack);
        EXPECT_EQ("x", textbox.GetTextString()) << "what was typed stays";
    }
}

class InspectableSimpleTextbox : public SimpleTextbox
{
public:
    using SimpleTextbox::SimpleTextbox;
    std::string const& ShownText() const { return mText.GetText(); }
};

TEST_F(TextboxTest, SimpleTextboxShowsWhatIsTyped)
{
    InspectableSimpleTextbox textbox(300, 50);
    EXPECT_EQ("", textbox.ShownText());
    textbox.SetState(Element::Focused);
    textbox.HandleUserEvent(Event(Type::Activate));
    textbox.HandleUserEvent(Event(Type::TextTyped, 0, 0, "Z"));
    textbox.HandleUserEvent(Event(Type::TextTyped, 0, 0, "d"));
    EXPECT_EQ("Zd", textbox.ShownText());
    textbox.SetTextString("Ann");
    EXPECT_EQ("Ann", textbox.ShownText());
}
} // namespace
