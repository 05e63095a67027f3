#include "scenes/base_interface_scene.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"

#include <gtest/gtest.h>

namespace
{
using MapleGroveExpress::Interface::Unstable::Controller;
using MapleGroveExpress::Interface::Unstable::Point;

// Windows of every shape, the interface's place on them, and where a pointer lands on the interface.
struct PointerCase
{
    float width;
    float height;
    InterfaceAlignment alignment;
    float offsetX;
    int mouseX;
    int mouseY;
    Point onInterface;
};

const PointerCase kPointerCases[] = {
    {1280, 720, kInterfaceAlignCenter, 0, 640, 360, Point(960, 540)},
    {1280, 720, kInterfaceAlignRight, 0, 0, 719, Point(0, 1078)},
    {1920, 1080, kInterfaceAlignCenter, 0, 100, 200, Point(100, 200)},
    {1440, 1080, kInterfaceAlignCenter, 240, 0, 0, Point(240, 0)},
    {1440, 1080, kInterfaceAlignRight, 480, 1439, 1079, Point(1919, 1079)},
    // Wider than the interface's shape: the window starts left of the interface.
    {2560, 1080, kInterfaceAlignCenter, -320, 320, 0, Point(0, 0)},
    {2560, 1080, kInterfaceAlignCenter, -320, 2239, 540, Point(1919, 540)},
    {2560, 1080, kInterfaceAlignRight, -640, 640, 10, Point(0, 10)},
    {1024, 768, kInterfaceAlignCenter, 240, 512, 384, Point(960, 540)},
    // Narrower with right alignment: the interface's left part is cut off, and the pointer with it.
    {1024, 768, kInterfaceAlignRight, 480, 0, 0, Point(480, 0)},
    // Left alignment keeps the pointer at the interface's left edge.
    {1440, 1080, kInterfaceAlignLeft, 0, 10, 0, Point(10, 0)},
};

TEST(BaseInterfaceSceneTest, InterfaceOffsetFollowsTheWindowShapeAndKeepsItsSign)
{
    for (PointerCase const& entry : kPointerCases)
    {
        const MapleGrove::Math::Vector2 offset =
            ZingoDash::Interface::InterfaceOffsetFor(entry.width, entry.height, entry.alignment);
        EXPECT_EQ(entry.offsetX, offset.x) << entry.width << " x " << entry.height << " align " << entry.alignment;
        EXPECT_EQ(0.0f, offset.y);
    }
    // Whole pixels: 1000 x 720 shows 1500 interface pixels, 420 short, 210 each side.
    EXPECT_EQ(210.0f, ZingoDash::Interface::InterfaceOffsetFor(1000, 720, kInterfaceAlignCenter).x);
    // 1366 x 700 shows about 2107.5: -93.77 is cut toward zero.
    EXPECT_EQ(-93.0f, ZingoDash::Interface::InterfaceOffsetFor(1366, 700, kInterfaceAlignCenter).x);
}

TEST(BaseInterfaceSceneTest, TheControllerReportsThePointerInInterfacePixels)
{
    Controller controller;
    for (PointerCase const& entry : kPointerCases)
    {
        ZingoDash::Interface::SetPointerMapping(controller, entry.width, entry.height, 1080.0f, entry.alignment);
        mgImplementation::UpdateMousePosition(entry.mouseX, entry.mouseY);
        controller.PollControls();
        EXPECT_EQ(entry.onInterface, controller.GetPointerPosition())
            << entry.width << " x " << entry.height << " align " << entry.alignment << " mouse " << entry.mouseX << ", "
            << entry.mouseY;
    }
}
} // namespace
