#pragma once
// The player's settings for the whole run: one process-wide record with its defaults, read from and written to
// the JSON file "user_settings.cfg". A copy of the file in the working directory takes precedence over the one
// in the save folder, and is then also the one written.

#include "maple_grove/core/mg_defines.hpp"

#include <string>

class GameSettings
{
public:
    // Fields bear the names of their keys in the settings file. Bindings are binding names: a key's full name,
    // "j<controller>_<button>" or "axis<controller>_<axis>".
    struct SettingsInformation
    {
        std::string control_throttle;
        bool control_throttle_invert = false;
        std::string control_brake;
        bool control_brake_invert = false;
        std::string control_steer_left;
        std::string control_steer_right;
        bool control_steering_invert = false;
        std::string control_reset;
        bool control_reset_invert = false;
        float control_steering_deadzone = 0.0f; // 0 to 0.25

        std::string camcontrol_x1;
        bool camcontrol_x1_invert = false;
        std::string camcontrol_y1;
        bool camcontrol_y1_invert = false;
        std::string camcontrol_x2;
        bool camcontrol_x2_invert = false;
        std::string camcontrol_y2;
        bool camcontrol_y2_invert = false;
        std::string camcontrol_t1;
        bool camcontrol_t1_invert = false;
        std::string camcontrol_t2;
        bool camcontrol_t2_invert = false;
        std::string camcontrol_leftbumper;
        std::string camcontrol_rightbumper;
        std::string camcontrol_leftstick;
        std::string camcontrol_rightstick;
        std::string camcontrol_a;
        std::string camcontrol_b;
        std::string camcontrol_x;
        std::string camcontrol_y;
        std::string camcontrol_lock;

        MapleGrove::uint16 window_width = 0;
        MapleGrove::uint16 window_height = 0;
        MapleGrove::uint16 super_sampling = 0; // 1 to 4; stored only
        float field_of_view = 0.0f;            // 45 to 178 degrees; stored only
        float effect_volume = 0.0f;            // 0 to 1
        float music_volume = 0.0f;             // 0 to 1
        bool vertical_sync = false;
        bool fullscreen = false;
        bool show_shadows = false;
        bool single_pass_shadows = false;
        bool show_particles = false;
        bool show_hud = false;
        bool use_controller = false; // stored only
        bool show_ghost = false;
        bool developer = false; // stored only
    };

    GameSettings() = delete;

    // Every field to its default; which file was loaded is not forgotten.
    static void ResetDefault();
    // The defaults, then whatever the settings file holds, clamped to the allowed ranges. Never fails: a missing
    // file keeps the defaults quietly, an unreadable one with a log line, and a value that cannot stand for its
    // key (a size below 0 or past 16 bits, text or an object where a number belongs) keeps that key's default
    // with a log line naming the key. A file there that cannot be read, or whose text is no JSON object (and not
    // blank), is moved aside whole, beside it as "user_settings_unreadable_<n>.cfg", and the player is told where;
    // settings kept so by a start that was killed before it could tell, in the save folder or the working folder,
    // are told first.
    static void LoadSettings();
    // Writes all 46 fields; a failure is logged, the player is told once per run, and the game goes on. An
    // unreadable file that could not be moved aside is never written over.
    static void SaveSettings();
    static const SettingsInformation& GetSettings();
    static void SetSettings(SettingsInformation const& settings);

    // Where the settings are read from and written to: the file found in the working directory at loading,
    // wherever the working directory is now, or the one in the save directory.
    static std::string GetSettingsFilepath();

    static SettingsInformation theSettings;
    // True once the file was found in the working directory (the folder the game was started from).
    static bool theLocalSettings;
};
