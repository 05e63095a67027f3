#include "game/game_settings.hpp"

#include "core/key_binder.hpp"
#include "core/utilities.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <exception>

using MapleGrove::uint16;
using MapleGrove::Core::DynamicStructure;

GameSettings::SettingsInformation GameSettings::theSettings;
bool GameSettings::theLocalSettings = false;

namespace
{
const char* const kSettingsFileName = "user_settings.cfg";

// Each reader keeps the value it is given when the member is missing; a member of another JSON type converts.
void ExtractValue(DynamicStructure const& file, std::string const& key, std::string& value)
{
    value = file[key].AsStringWithDefault(value);
}

void ExtractValue(DynamicStructure const& file, std::string const& key, bool& value)
{
    value = file[key].AsBooleanWithDefault(value);
}

void ExtractValue(DynamicStructure const& file, std::string const& key, float& value)
{
    value = file[key].AsFloatWithDefault(value);
}

void ExtractValue(DynamicStructure const& file, std::string const& key, float& value, float minimum, float maximum)
{
    ExtractValue(file, key, value);
    value = std::clamp(value, minimum, maximum);
}

// A negative number is reported; the value then keeps the low 16 bits of the stored integer.
void ExtractValue(DynamicStructure const& file, std::string const& key, uint16& value)
{
    const long long stored = file[key].AsIntegerWithDefault(value);
    value = MapleGrove::Core::SignedToUnsignedCast<uint16>(stored);
}

void ExtractValue(DynamicStructure const& file, std::string const& key, uint16& value, uint16 minimum, uint16 maximum)
{
    ExtractValue(file, key, value);
    value = std::clamp(value, minimum, maximum);
}

std::string KeyName(MapleGrove::Application::Key key)
{
    return Core::KeyBinder::KeyFullName(key);
}
} // namespace

void GameSettings::ResetDefault()
{
    SettingsInformation defaults;
    defaults.control_throttle = KeyName(MapleGrove::Application::kUpArrow);
    defaults.control_brake = KeyName(MapleGrove::Application::kDownArrow);
    defaults.control_steer_left = KeyName(MapleGrove::Application::kLeftArrow);
    defaults.control_steer_right = KeyName(MapleGrove::Application::kRightArrow);
    defaults.control_reset = KeyName(MapleGrove::Application::kR);
    defaults.control_steering_deadzone = 0.125f;

    defaults.camcontrol_x1 = "axis0_0";
    defaults.camcontrol_y1 = "axis0_1";
    defaults.camcontrol_x2 = "axis0_2";
    defaults.camcontrol_y2 = "axis0_3";
    defaults.camcontrol_y2_invert = true;
    defaults.camcontrol_t1 = "axis0_4";
    defaults.camcontrol_t2 = "axis0_5";
    defaults.camcontrol_leftbumper = "j0_8";
    defaults.camcontrol_rightbumper = "j0_9";
    defaults.camcontrol_leftstick = "j0_6";
    defaults.camcontrol_rightstick = "j0_7";
    defaults.camcontrol_a = "j0_10";
    defaults.camcontrol_b = "j0_11";
    defaults.camcontrol_x = "j0_12";
    defaults.camcontrol_y = "j0_13";
    defaults.camcontrol_lock = "j0_5";

    defaults.window_width = 1280;
    defaults.window_height = 720;
    defaults.super_sampling = 1;
    defaults.field_of_view = 90.0f;
    defaults.effect_volume = 1.0f;
    defaults.music_volume = 0.7f;
    defaults.vertical_sync = true;
    defaults.fullscreen = false;
    defaults.show_shadows = true;
    defaults.single_pass_shadows = true;
    defaults.show_particles = true;
    defaults.show_hud = true;
    defaults.use_controller = false;
    defaults.show_ghost = true;
    defaults.developer = false;
    theSettings = defaults;
}

std::string GameSettings::GetSettingsFilepath()
{
    return theLocalSettings ? std::string(kSettingsFileName) : ZingoDash::GetSaveDirectory() + kSettingsFileName;
}

void GameSettings::LoadSettings()
{
    ResetDefault();

    if (Core::Utilities::DoesFileExist(kSettingsFileName))
    {
        theLocalSettings = true;
    }
    const std::string path = GetSettingsFilepath();
    if (!theLocalSettings && !Core::Utilities::DoesFileExist(path))
    {
        return;
    }

    // The player may edit the file: text that is not JSON, or JSON that is not an object, keeps the defaults with
    // a log line instead of ending the game. An empty object reads as nil and holds no members.
    DynamicStructure file;
    bool parsed = true;
    try
    {
        file = MapleGrove::Core::ParseJson(Core::Utilities::LoadFileContentsToString(path, false));
    }
    catch (const std::exception&)
    {
        parsed = false;
    }
    if (!parsed || !(file.IsNil() || file.IsStructure()))
    {
        MapleGrove::Core::Debug::Log("Failed to load the user_settings.cfg file.\n");
        return;
    }

    SettingsInformation& s = theSettings;
    ExtractValue(file, "window_width", s.window_width, 128, 11520);
    ExtractValue(file, "window_height", s.window_height, 128, 2160);
    ExtractValue(file, "fullscreen", s.fullscreen);
    ExtractValue(file, "vertical_sync", s.vertical_sync);
    ExtractValue(file, "super_sampling", s.super_sampling, 1, 4);
    ExtractValue(file, "music_volume", s.music_volume, 0.0f, 1.0f);
    ExtractValue(file, "effect_volume", s.effect_volume, 0.0f, 1.0f);
    ExtractValue(file, "show_shadows", s.show_shadows);
    ExtractValue(file, "single_pass_shadows", s.single_pass_shadows);
    ExtractValue(file, "show_hud", s.show_hud);
    ExtractValue(file, "show_particles", s.show_particles);
    ExtractValue(file, "field_of_view", s.field_of_view, 45.0f, 178.0f);
    ExtractValue(file, "use_controller", s.use_controller);
    ExtractValue(file, "show_ghost", s.show_ghost);
    ExtractValue(file, "developer", s.developer);

    ExtractValue(file, "control_throttle", s.control_throttle);
    ExtractValue(file, "control_throttle_invert", s.control_throttle_invert);
    ExtractValue(file, "control_brake", s.control_brake);
    ExtractValue(file, "control_brake_invert", s.control_brake_invert);
    ExtractValue(file, "control_steer_left", s.control_steer_left);
    ExtractValue(file, "control_steer_right", s.control_steer_right);
    ExtractValue(file, "control_steering_invert", s.control_steering_invert);
    ExtractValue(file, "control_reset", s.control_reset);
    ExtractValue(file, "control_reset_invert", s.control_reset_invert);
    // A file without a dead zone has none: older files were written before analog steering had one.
    s.control_steering_deadzone = 0.0f;
    ExtractValue(file, "control_steering_deadzone", s.control_steering_deadzone, 0.0f, 0.25f);

    ExtractValue(file, "camcontrol_x1", s.camcontrol_x1);
    ExtractValue(file, "camcontrol_x1_invert", s.camcontrol_x1_invert);
    ExtractValue(file, "camcontrol_y1", s.camcontrol_y1);
    ExtractValue(file, "camcontrol_y1_invert", s.camcontrol_y1_invert);
    ExtractValue(file, "camcontrol_x2", s.camcontrol_x2);
    ExtractValue(file, "camcontrol_x2_invert", s.camcontrol_x2_invert);
    ExtractValue(file, "camcontrol_y2", s.camcontrol_y2);
    ExtractValue(file, "camcontrol_y2_invert", s.camcontrol_y2_invert);
    ExtractValue(file, "camcontrol_t1", s.camcontrol_t1);
    ExtractValue(file, "camcontrol_t1_invert", s.camcontrol_t1_invert);
    ExtractValue(file, "camcontrol_t2", s.camcontrol_t2);
    ExtractValue(file, "camcontrol_t2_invert", s.camcontrol_t2_invert);

    ExtractValue(file, "camcontrol_lock", s.camcontrol_lock);
    ExtractValue(file, "camcontrol_leftbumper", s.camcontrol_leftbumper);
    ExtractValue(file, "camcontrol_rightbumper", s.camcontrol_rightbumper);
    ExtractValue(file, "camcontrol_leftstick", s.camcontrol_leftstick);
    ExtractValue(file, "camcontrol_rightstick", s.camcontrol_rightstick);
    ExtractValue(file, "camcontrol_a", s.camcontrol_a);
    ExtractValue(file, "camcontrol_b", s.camcontrol_b);
    ExtractValue(file, "camcontrol_x", s.camcontrol_x);
    ExtractValue(file, "camcontrol_y", s.camcontrol_y);
}

void GameSettings::SaveSettings()
{
    const SettingsInformation& s = theSettings;
    DynamicStructure file;
    auto put = [&file](const char* key, const DynamicStructure& value) { file.SetMember(key, value); };
    put("control_throttle", s.control_throttle);
    put("control_throttle_invert", s.control_throttle_invert);
    put("control_brake", s.control_brake);
    put("control_brake_invert", s.control_brake_invert);
    put("control_steer_left", s.control_steer_left);
    put("control_steer_right", s.control_steer_right);
    put("control_steering_invert", s.control_steering_invert);
    put("control_reset", s.control_reset);
    put("control_reset_invert", s.control_reset_invert);
    put("control_steering_deadzone", s.control_steering_deadzone);
    put("camcontrol_x1", s.camcontrol_x1);
    put("camcontrol_x1_invert", s.camcontrol_x1_invert);
    put("camcontrol_y1", s.camcontrol_y1);
    put("camcontrol_y1_invert", s.camcontrol_y1_invert);
    put("camcontrol_x2", s.camcontrol_x2);
    put("camcontrol_x2_invert", s.camcontrol_x2_invert);
    put("camcontrol_y2", s.camcontrol_y2);
    put("camcontrol_y2_invert", s.camcontrol_y2_invert);
    put("camcontrol_t1", s.camcontrol_t1);
    put("camcontrol_t1_invert", s.camcontrol_t1_invert);
    put("camcontrol_t2", s.camcontrol_t2);
    put("camcontrol_t2_invert", s.camcontrol_t2_invert);
    put("camcontrol_leftbumper", s.camcontrol_leftbumper);
    put("camcontrol_rightbumper", s.camcontrol_rightbumper);
    put("camcontrol_leftstick", s.camcontrol_leftstick);
    put("camcontrol_rightstick", s.camcontrol_rightstick);
    put("camcontrol_a", s.camcontrol_a);
    put("camcontrol_b", s.camcontrol_b);
    put("camcontrol_x", s.camcontrol_x);
    put("camcontrol_y", s.camcontrol_y);
    put("camcontrol_lock", s.camcontrol_lock);
    put("window_width", static_cast<int>(s.window_width));
    put("window_height", static_cast<int>(s.window_height));
    put("super_sampling", static_cast<int>(s.super_sampling));
    put("field_of_view", s.field_of_view);
    put("effect_volume", s.effect_volume);
    put("music_volume", s.music_volume);
    put("vertical_sync", s.vertical_sync);
    put("fullscreen", s.fullscreen);
    put("show_shadows", s.show_shadows);
    put("single_pass_shadows", s.single_pass_shadows);
    put("show_particles", s.show_particles);
    put("show_hud", s.show_hud);
    put("use_controller", s.use_controller);
    put("show_ghost", s.show_ghost);
    put("developer", s.developer);

    // The same text the framework's JSON writer gives, saved so that a failure is logged rather than reported:
    // the player keeps playing with the settings in memory. The old file stays whole until the new one is.
    const std::string path = GetSettingsFilepath();
    if (!Core::Utilities::SaveStringContentToFile(path, MapleGrove::Core::ToJsonString(file, true) + "\n"))
    {
        MapleGrove::Core::Debug::Log("Failed to save the settings at: \"%s\".", path.c_str());
    }
}

const GameSettings::SettingsInformation& GameSettings::GetSettings()
{
    return theSettings;
}

void GameSettings::SetSettings(SettingsInformation const& settings)
{
    theSettings = settings;
}
