// The ready-made widgets drawn in the window: each state in its colour at the expected pixels, and the parts
// (track bars, knobs, check marks, open lists) where they belong.

#include "graphics_window.hpp"

#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"
#include "maple_grove/express/interface/mgx_interface_dropdown.hpp"
#include "maple_grove/express/interface/mgx_interface_label.hpp"
#include "maple_grove/express/interface/mgx_interface_slider.hpp"
#include "maple_grove/express/interface/mgx_interface_textbox.hpp"

using GraphicsTestSupport::GraphicsWindowTest;
using namespace MapleGroveExpress::Interface::Unstable;

namespace
{
// Draw clears to opaque black, so an untouched pixel and a black part read the same value; the two
// names only say which of the two a check means.
constexpr MapleGrove::uint32 kNothing = 0x000000;
constexpr MapleGrove::uint32 kBlack = 0x000000;
constexpr MapleGrove::uint32 kRed = 0xFF0000;
constexpr MapleGrove::uint32 kGreen = 0x00FF00;
constexpr MapleGrove::uint32 kGray = 0x808080;
constexpr MapleGrove::uint32 kLightGray = 0xC0C0C0;
constexpr MapleGrove::uint32 kDarkGray = 0x404040;
constexpr MapleGrove::uint32 kWhite = 0xFFFFFF;
constexpr MapleGrove::uint32 kPebbleBlue = 0x2E9FFF;
constexpr MapleGrove::uint32 kPebbleOrange = 0xFF9F2E;

struct StateColor
{
    Element::State state;
    MapleGrove::uint32 color;
};
// Hidden draws nothing at all, so the clear colour shows.
constexpr StateColor kStateColors[] = {
    {Element::Hidden, kNothing},       {Element::Disabled, kGray}, {Element::Idle, kPebbleBlue},
    {Element::Focused, kPebbleOrange}, {Element::Active, kGreen},
};

class InterfaceWidgetsGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override { mgxImplementation::theFocusedElement = nullptr; }
    void TearDown() override { mgxImplementation::theFocusedElement = nullptr; }

    // Draws the element alone on black into the back buffer.
    static void Draw(Element const& element)
    {
        // Clears to opaque black and then calls BeginDraw. The drawing is read only after ColorAt
        // or CountColor flushes the batch.
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        mgImplementation::Renderer::BeginDraw();
        element.Render();
    }

    // The back buffer's colour at window pixel (x, y), y down, as 0xRRGGBB.
    static MapleGrove::uint32 ColorAt(int x, int y)
    {
        MapleGrove::uint8 pixel[4] = {};
        // 2D drawing waits in the renderer\'s batch until flushed.
        mgImplementation::Renderer::Flush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, mgImplementation::mgiActualWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return (MapleGrove::uint32(pixel[0]) << 16) | (MapleGrove::uint32(pixel[1]) << 8) | pixel[2];
    }

    // How many pixels of the rectangle [left, right) x [top, bottom) have exactly that colour.
    static int CountColor(int left, int top, int right, int bottom, MapleGrove::uint32 color)
    {
        // For example, CountColor(180, 110, 220, 140, c) checks 40 x 30 = 1200 pixels.
        const int width = right - left;
        const int height = bottom - top;
        std::vector<MapleGrove::uint8> pixels(static_cast<size_t>(width) * height * 4);
        // 2D drawing waits in the renderer\'s batch until flushed.
        mgImplementation::Renderer::Flush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The lowest GL row of the rectangle is H - bottom. For top 110 and bottom 140 that gives
        // GL rows H - 140 to H - 111, which are window rows 139 up to 110.
        glReadPixels(left, mgImplementation::mgiActualWindowHeight - bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        int count = 0;
        for (size_t index = 0; index < pixels.size(); index += 4)
        {
            const MapleGrove::uint32 rgb = (MapleGrove::uint32(pixels[index]) << 16) |
                                           (MapleGrove::uint32(pixels[index + 1]) << 8) | pixels[index + 2];
            count += rgb == color ? 1 : 0;
        }
        return count;
    }
};

TEST_F(InterfaceWidgetsGlTest, SliderDrawsItsStateColourTrackAndKnob)
{
    // At (100, 100), 200 x 60: the track bar is y 125..135, the knob 20 wide centred on the value, y 110..150.
    SimpleSlider slider(200, 60);
    slider.SetPosition(100, 100);
    // At 0.5 the knob centre is 100 + 0.5 * 200 = 200, so the knob spans x 190 to 210.
    slider.SetValue(0.5f);
    for (StateColor const& expected : kStateColors)
    {
        slider.SetState(expected.state);
        Draw(slider);
        // (110, 110) is inside the element but away from both the track and the knob, so it shows
        // the background alone.
        EXPECT_EQ(expected.color, ColorAt(110, 110)) << expected.state;
        if (expected.state == Element::Hidden)
        {
            EXPECT_EQ(kNothing, ColorAt(200, 140));
            continue;
        }
        EXPECT_EQ(kBlack, ColorAt(150, 130)) << "track bar, state " << expected.state;
        EXPECT_EQ(kRed, ColorAt(200, 140)) << "knob, state " << expected.state;
        // (192, 112) is just inside the knob's top left corner. (188, 140) is left of the knob and
        // below the track, and (200, 105) is over the knob's centre but above its top.
        EXPECT_EQ(kRed, ColorAt(192, 112));
        EXPECT_EQ(expected.color, ColorAt(188, 140)) << "left of the knob";
        EXPECT_EQ(expected.color, ColorAt(200, 105)) << "above the knob";
    }
    // The last state drawn in the loop is Active. Just outside the top left and bottom right
    // corners nothing is drawn.
    EXPECT_EQ(kNothing, ColorAt(99, 99));
    EXPECT_EQ(kNothing, ColorAt(301, 161));

    slider.SetState(Element::Idle);
    // At 1 the knob centre is 300, the element's right edge, so the knob spans x 290 to 310.
    slider.SetValue(1.0f);
    Draw(slider);
    EXPECT_EQ(kRed, ColorAt(295, 140)) << "at 1 the knob straddles the right end";
    EXPECT_EQ(kPebbleBlue, ColorAt(285, 140));
}

TEST_F(InterfaceWidgetsGlTest, ButtonDrawsItsStateColourWithItsTextOnTop)
{
    // At (100, 100), 200 x 50; the text is centred on (200, 125).
    SimpleButton button("Go", 200, 50);
    button.SetPosition(100, 100);
    for (StateColor const& expected : kStateColors)
    {
        button.SetState(expected.state);
        Draw(button);
        // These two pixels sit just inside opposite corners, both far from the centred text.
        EXPECT_EQ(expected.color, ColorAt(102, 102)) << expected.state;
        EXPECT_EQ(expected.color, ColorAt(298, 148)) << expected.state;
        if (expected.state != Element::Hidden)
        {
            EXPECT_GT(CountColor(180, 110, 220, 140, kWhite), 10) << "the text, state " << expected.state;
            // The text window is 40 x 30 around (200, 125). The strip x 100 to 160 lies well left
            // of a two-letter word.
            EXPECT_EQ(0, CountColor(100, 100, 160, 150, kWhite)) << "nothing of the text far from the centre";
        }
    }
    EXPECT_EQ(kNothing, ColorAt(301, 125));
}

TEST_F(InterfaceWidgetsGlTest, CheckboxShowsItsMarkInTheWellOnlyWhileChecked)
{
    // At (100, 100), 300 x 40: the well is (104, 104) to (136, 136), the mark (106, 106) to (134, 134).
    SimpleCheckbox checkbox("Sound", 300, 40);
    checkbox.SetPosition(100, 100);
    for (StateColor const& expected : kStateColors)
    {
        checkbox.SetState(expected.state);
        Draw(checkbox);
        // (102, 120) lies between the element's edge and the well, which starts at 104. (105, 120)
        // is inside the well but left of the mark, which starts at 106.
        EXPECT_EQ(expected.color, ColorAt(102, 120)) << expected.state;
        if (expected.state != Element::Hidden)
        {
            EXPECT_EQ(kBlack, ColorAt(105, 120)) << "the well, state " << expected.state;
            // Until SetChecked(false) below, the checkbox as constructed is expected to draw its
            // mark in every visible state.
            EXPECT_EQ(kGreen, ColorAt(120, 120)) << "the mark, state " << expected.state;
        }
    }
    // The last state drawn in the loop is Active, so the text is present: it must reach into x 300
    // to 390 and leave x 391 to 400 blank.
    EXPECT_GT(CountColor(300, 105, 390, 135, kWhite), 10) << "the text ends 10 pixels from the right edge";
    EXPECT_EQ(0, CountColor(391, 101, 400, 139, kWhite));

    checkbox.SetState(Element::Idle);
    checkbox.SetChecked(false);
    Draw(checkbox);
    EXPECT_EQ(kBlack, ColorAt(120, 120));
}

TEST_F(InterfaceWidgetsGlTest, TextboxDrawsAFieldInsideItsStateColourAndTheTypedText)
{
    // At (100, 100), 300 x 60: the field is (110, 110) to (390, 150); the text starts at x 120.
    SimpleTextbox textbox(300, 60);
    textbox.SetPosition(100, 100);
    for (StateColor const& expected : kStateColors)
    {
        textbox.SetState(expected.state);
        Draw(textbox);
        // (105, 105) is in the 10-pixel border outside the field, and (112, 112) is just inside
        // the field.
        EXPECT_EQ(expected.color, ColorAt(105, 105)) << expected.state;
        if (expected.state != Element::Hidden)
        {
            EXPECT_EQ(kBlack, ColorAt(112, 112)) << "the field, state " << expected.state;
        }
    }
    textbox.SetState(Element::Idle);
    textbox.SetTextString("MMM");
    Draw(textbox);
    // The field starts at x 110 and the text at 120, so the strip x 110 to 118 holds none of the
    // text, while x 119 to 199 holds the start of MMM.
    EXPECT_EQ(0, CountColor(110, 110, 119, 150, kWhite)) << "the text starts 20 pixels in";
    EXPECT_GT(CountColor(119, 110, 200, 150, kWhite), 10);
}

TEST_F(InterfaceWidgetsGlTest, DropdownDrawsClosedInItsStateColourAndOpenAsAList)
{
    // At (100, 100), 240 x 30 a row, three items: the open list reaches down to y 190.
    SimpleDropdown dropdown({"Low", "Medium", "High"}, 1, 240, 30);
    dropdown.SetPosition(100, 100);
    // Hidden and Active are left out here; Active is the open state, checked separately below.
    const StateColor closed[] = {
        {Element::Disabled, kGray}, {Element::Idle, kPebbleBlue}, {Element::Focused, kPebbleOrange}};
    for (StateColor const& expected : closed)
    {
        dropdown.SetState(expected.state);
        Draw(dropdown);
        EXPECT_EQ(expected.color, ColorAt(102, 102)) << expected.state;
        // (308, 110) is on the triangle near the right end of the row. It is light grey when
        // disabled and white otherwise.
        EXPECT_EQ(expected.state == Element::Disabled ? kLightGray : kWhite, ColorAt(308, 110))
            << "the triangle, state " << expected.state;
        EXPECT_EQ(kNothing, ColorAt(150, 150)) << "closed, no list below";
    }

    dropdown.SetState(Element::Focused);
    // An Activate event is sent while the dropdown is focused, and the assertion checks that this
    // leaves it Active, which means open.
    dropdown.HandleUserEvent(
        UserEvent(UserEventType::Activate, MapleGroveExpress::Interface::Unstable::Point(0, 0), std::string()));
    ASSERT_EQ(Element::Active, dropdown.GetState());
    Draw(dropdown);
    // Rows are 30 tall from y 100: row 0 spans 100 to 130, row 1 130 to 160 and row 2 160 to 190,
    // so y 192 is below the list.
    EXPECT_EQ(kDarkGray, ColorAt(102, 102)) << "row 0";
    EXPECT_EQ(kLightGray, ColorAt(102, 132)) << "row 1, the selected one, is lit";
    EXPECT_EQ(kDarkGray, ColorAt(102, 162)) << "row 2";
    EXPECT_EQ(kNothing, ColorAt(102, 192));
    EXPECT_GT(CountColor(110, 130, 300, 160, kPebbleBlue), 5) << "the selected item's text in pebble blue";
    EXPECT_GT(CountColor(110, 160, 300, 190, kWhite), 5) << "the other items in white";
}

TEST_F(InterfaceWidgetsGlTest, LabelShowsItsTextIdleAndAGreyCopyDisabled)
{
    Label label("Options");
    label.SetPosition(100, 100);
    // Each flag is 1 where more than 10 pixels of the 150 x 40 box around the text must have that
    // colour, and 0 where at most 10 may. The text is white while idle, dark grey while disabled,
    // and neither colour while focused or hidden.
    const struct
    {
        Element::State state;
        int white;
        int darkGray;
    } cases[] = {{Element::Idle, 1, 0}, {Element::Disabled, 0, 1}, {Element::Focused, 0, 0}, {Element::Hidden, 0, 0}};
    for (auto const& c : cases)
    {
        label.SetState(c.state);
        Draw(label);
        // The count is turned into 0 or 1 so it can be compared with the case's flag.
        EXPECT_EQ(c.white, CountColor(100, 100, 250, 140, kWhite) > 10 ? 1 : 0) << c.state;
        EXPECT_EQ(c.darkGray, CountColor(100, 100, 250, 140, kDarkGray) > 10 ? 1 : 0) << c.state;
    }
}
} // namespace
