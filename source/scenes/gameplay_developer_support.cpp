// The race scene's developer support, which nothing in the game calls: the debug grid and the binding of the free
// cameras' controller.

#include "core/key_binder.hpp"
#include "game/game_settings.hpp"
#include "scenes/gameplay_scene.hpp"

#include <string>

using MapleGrove::Math::Vector3;

// Draws a square grid of the given size on the ground plane (y 0) around the origin, plus six axis
// lines from the origin, after clearing what the visualisation held.
void GameplayScene::CreateGridVisualization(OrchidForge::Visualization& visualization, float size, float spacing)
{
    visualization.ClearVisuals(false);
    const float half = size / 2.0f;
    // The number of lines on each side of an axis: size 100 with spacing 10 gives 5, so lines sit
    // at 10 to 50 each way. No grid line is drawn at 0, where the axis lines lie.
    const int lines = static_cast<int>(size / spacing / 2.0f);
    for (int i = 1; i <= lines; ++i)
    {
        const float at = float(i) * spacing;
        visualization.VisualizeLine(Vector3(at, 0, -half), Vector3(at, 0, half), 0xFF004000);
        visualization.VisualizeLine(Vector3(-half, 0, at), Vector3(half, 0, at), 0xFF004000);
        visualization.VisualizeLine(Vector3(-at, 0, -half), Vector3(-at, 0, half), 0xFF004000);
        visualization.VisualizeLine(Vector3(-half, 0, -at), Vector3(half, 0, -at), 0xFF004000);
    }
    // Each axis has a brighter colour on its positive half and a darker one on its negative half.
    // Each line reaches half the size from the origin.
    const struct
    {
        Vector3 end;
        unsigned int color;
    } axes[] = {{Vector3(0, 0, half), 0xFF0000FF}, {Vector3(0, 0, -half), 0xFF000088},
                {Vector3(0, half, 0), 0xFF00FF00}, {Vector3(0, -half, 0), 0xFF008800},
                {Vector3(half, 0, 0), 0xFFFF0000}, {Vector3(-half, 0, 0), 0xFF880000}};
    for (auto const& axis : axes)
    {
        visualization.VisualizeLine(Vector3(), axis.end, axis.color);
    }
}

// Binds the free camera controller's six axes and eight buttons to the actions named in the game
// settings. Only the axes take the invert flags; every button passes false.
void BindCameraController(OrchidForge::Express::GamepadController& controller)
{
    const GameSettings::SettingsInformation& s = GameSettings::GetSettings();
    const struct
    {
        // References into the settings that GetSettings returned, read only during this call.
        std::string const& binding;
        bool invert;
    } axes[] = {{s.camcontrol_x1, s.camcontrol_x1_invert}, {s.camcontrol_y1, s.camcontrol_y1_invert},
                {s.camcontrol_x2, s.camcontrol_x2_invert}, {s.camcontrol_y2, s.camcontrol_y2_invert},
                {s.camcontrol_t1, s.camcontrol_t1_invert}, {s.camcontrol_t2, s.camcontrol_t2_invert}};
    // The array order sets the axis index: x1 is axis 0 and t2 is axis 5.
    for (MapleGrove::uint8 axis = 0; axis < 6; ++axis)
    {
        controller.SetAxisAction(axis, Core::KeyBinder::ActionFromName(axes[axis].binding, axes[axis].invert));
    }
    std::string const* buttons[] = {&s.camcontrol_leftstick,   &s.camcontrol_rightstick, &s.camcontrol_leftbumper,
                                    &s.camcontrol_rightbumper, &s.camcontrol_a,          &s.camcontrol_b,
                                    &s.camcontrol_x,           &s.camcontrol_y};
    // The button index follows the array, from the left stick at 0 to y at 7.
    for (MapleGrove::uint8 button = 0; button < 8; ++button)
    {
        controller.SetButtonAction(button, Core::KeyBinder::ActionFromName(*buttons[button], false));
    }
}
