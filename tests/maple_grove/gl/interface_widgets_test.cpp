// The ready-made widgets drawn in the window: each state in its colour at the expected pixels, and the parts
// (track bars, knobs, check marks, open lists) where they belong.

#include "graphics_window.hpp"

#include "maple_grove/express/interface/mgx_interface_slider.hpp"

using GraphicsTestSupport::GraphicsWindowTest;
using namespace MapleGroveExpress::Interface::Unstable;

namespace
{
constexpr MapleGrove::uint32 kNothing = 0x000000;
constexpr MapleGrove::uint32 kBlack = 0x000000;
constexpr MapleGrove::uint32 kRed = 0xFF0000;
constexpr MapleGrove::uint32 kGreen = 0x00FF00;
constexpr MapleGrove::uint32 kGray = 0x808080;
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
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        mgImplementation::Renderer::BeginDraw();
        element.Render();
    }

    // The back buffer's colour at window pixel (x, y), y down, as 0xRRGGBB.
    static MapleGrove::uint32 ColorAt(int x, int y)
    {
        MapleGrove::uint8 pixel[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, mgImplementation::mgiActualWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return (MapleGrove::uint32(pixel[0]) << 16) | (MapleGrove::uint32(pixel[1]) << 8) | pixel[2];
    }
};

TEST_F(InterfaceWidgetsGlTest, SliderDrawsItsStateColourTrackAndKnob)
{
    // At (100, 100), 200 x 60: the track bar is y 125..135, the knob 20 wide centred on the value, y 110..150.
    SimpleSlider slider(200, 60);
    slider.SetPosition(100, 100);
    slider.SetValue(0.5f);
    for (StateColor const& expected : kStateColors)
    {
        slider.SetState(expected.state);
        Draw(slider);
        EXPECT_EQ(expected.color, ColorAt(110, 110)) << expected.state;
        if (expected.state == Element::Hidden)
        {
            EXPECT_EQ(kNothing, ColorAt(200, 140));
            continue;
        }
        EXPECT_EQ(kBlack, ColorAt(150, 130)) << "track bar, state " << expected.state;
        EXPECT_EQ(kRed, ColorAt(200, 140)) << "knob, state " << expected.state;
        EXPECT_EQ(kRed, ColorAt(192, 112));
        EXPECT_EQ(expected.color, ColorAt(188, 140)) << "left of the knob";
        EXPECT_EQ(expected.color, ColorAt(200, 105)) << "above the knob";
    }
    EXPECT_EQ(kNothing, ColorAt(99, 99));
    EXPECT_EQ(kNothing, ColorAt(301, 161));

    slider.SetState(Element::Idle);
    slider.SetValue(1.0f);
    Draw(slider);
    EXPECT_EQ(kRed, ColorAt(295, 140)) << "at 1 the knob straddles the right end";
    EXPECT_EQ(kPebbleBlue, ColorAt(285, 140));
}
} // namespace
