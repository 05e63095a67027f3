#pragma once
// Shared by the interface tests: a fixture that starts and ends with no focused element and typing off, one that
// also starts and ends with the platform's input at rest, an element that records what reaches it, and a short
// way to make user events.

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/express/interface/mgx_interface_button.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/express/interface/mgx_interface_element.hpp"
#include "maple_grove/express/interface/mgx_interface_textbox.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InterfaceTestSupport
{
using namespace MapleGroveExpress::Interface::Unstable;

inline UserEvent Event(UserEventType type, int x = 0, int y = 0, std::string const& text = std::string())
{
    return UserEvent(type, Point(static_cast<MapleGrove::uint16>(x), static_cast<MapleGrove::uint16>(y)), text);
}

// The focus is one pointer for the whole process: every test starts without one and leaves none behind, set
// directly so that no element already destroyed is told to go idle.
class InterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        mgxImplementation::theFocusedElement = nullptr;
        mgxImplementation::theTextBoxControllerHack = false;
    }
};

// For tests that feed the platform's events a frame at a time: each starts with the input as a newly opened window
// has it (no key or button held, the pointer in the corner) and leaves it so for the next.
class PlatformInputTest : public InterfaceTest
{
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        mgImplementation::SetupKeyTable();
        mgImplementation::ResetInputState();
        mgImplementation::UpdateMousePosition(0, 0);
        mgImplementation::StartNewFrame();
    }
    void TearDown() override
    {
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
        InterfaceTest::TearDown();
    }
};

// Counts state announcements, active-handler events and activations.
class RecordingElement : public Element
{
public:
    RecordingElement(int x = 0, int y = 0, int width = 0, int height = 0)
    {
        SetPosition(static_cast<MapleGrove::uint16>(x), static_cast<MapleGrove::uint16>(y));
        SetPixelSize(static_cast<MapleGrove::uint16>(width), static_cast<MapleGrove::uint16>(height));
        SetFunction([this]() { ++activations; });
    }
    void OnStateChange(State const& state) override
    {
        ++stateChanges;
        Element::OnStateChange(state);
    }
    void OnHandleActiveUserEvent(UserEvent const& event) override { activeEvents.push_back(event.mType); }

    bool IsStateListVisible(State state) const { return mStateGraphics[state].IsVisible(); }
    bool IsDrawn() const { return mGraphics.IsVisible(); }
    void MoveGraphicsTo(float x, float y) { mGraphics.SetPosition(x, y); }

    int stateChanges = 0;
    int activations = 0;
    std::vector<UserEventType> activeEvents;
};

// The plainest concrete text box and button, drawing nothing.
class PlainTextbox : public Textbox
{
public:
    PlainTextbox() : Textbox(std::string()) {}
    void OnStringChange(std::string const&) override {}
};

class PlainButton : public Button
{
};
} // namespace InterfaceTestSupport
