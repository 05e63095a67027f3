// The settings file "user_settings.cfg", which players edit by hand: any text must give a settings record
// within its ranges, never a crash and never a reported error (which ends the game once its window exists).
// And one key's bad value costs that key alone: a file of settings other than the defaults, with the value of
// the key the input's first byte picks replaced by a word made of the rest (a number beyond a double's range,
// NaN, a typo), loads every other key as written.
#include "game/game_settings.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "progress_fuzz_support.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
class AbortOnReport : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    void OnErrorFired(const std::string&) override { std::abort(); }
};

const char* const kKeys[] = {
    "control_throttle",
    "control_throttle_invert",
    "control_brake",
    "control_brake_invert",
    "control_steer_left",
    "control_steer_right",
    "control_steering_invert",
    "control_reset",
    "control_reset_invert",
    "control_steering_deadzone",
    "camcontrol_x1",
    "camcontrol_x1_invert",
    "camcontrol_y1",
    "camcontrol_y1_invert",
    "camcontrol_x2",
    "camcontrol_x2_invert",
    "camcontrol_y2",
    "camcontrol_y2_invert",
    "camcontrol_t1",
    "camcontrol_t1_invert",
    "camcontrol_t2",
    "camcontrol_t2_invert",
    "camcontrol_leftbumper",
    "camcontrol_rightbumper",
    "camcontrol_leftstick",
    "camcontrol_rightstick",
    "camcontrol_a",
    "camcontrol_b",
    "camcontrol_x",
    "camcontrol_y",
    "camcontrol_lock",
    "window_width",
    "window_height",
    "super_sampling",
    "field_of_view",
    "effect_volume",
    "music_volume",
    "vertical_sync",
    "fullscreen",
    "show_shadows",
    "single_pass_shadows",
    "show_particles",
    "show_hud",
    "use_controller",
    "show_ghost",
    "developer",
};

void WriteText(std::string const& text)
{
    std::ofstream("user_settings.cfg", std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText()
{
    std::ifstream file("user_settings.cfg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file the record saves to, as the game writes it.
std::string SavedText(GameSettings::SettingsInformation const& settings)
{
    GameSettings::SetSettings(settings);
    GameSettings::SaveSettings();
    return ReadText();
}

// A file in which every key differs from its default, as the game writes it.
std::string const& ChangedFile()
{
    static const std::string text = []
    {
        GameSettings::ResetDefault();
        GameSettings::SettingsInformation settings = GameSettings::GetSettings();
        settings.control_throttle = "W";
        settings.control_throttle_invert = true;
        settings.control_steering_deadzone = 0.0625f;
        settings.camcontrol_y2_invert = false;
        settings.camcontrol_lock = "j1_2";
        settings.window_width = 1000;
        settings.window_height = 600;
        settings.super_sampling = 3;
        settings.field_of_view = 70.0f;
        settings.effect_volume = 0.25f;
        settings.music_volume = 0.5f;
        settings.show_shadows = false;
        settings.show_ghost = false;
        return SavedText(settings);
    }();
    return text;
}

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.' || c == '_';
}

void CheckOneKeyAlone(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return;
    }
    const std::string key = kKeys[data[0] % std::size(kKeys)];
    std::string word;
    for (size_t at = 1; at < size; ++at)
    {
        if (IsWordByte(static_cast<char>(data[at])))
        {
            word.push_back(static_cast<char>(data[at]));
        }
    }
    if (word.empty())
    {
        return;
    }
    std::string text = ChangedFile();
    const std::string name = "\"" + key + "\":";
    const size_t value = text.find(name);
    if (value == std::string::npos)
    {
        std::abort();
    }
    const size_t start = text.find_first_not_of(" \t", value + name.size());
    const size_t end = text.find_first_of(",\n", start);
    text.replace(start, end - start, word);
    WriteText(text);

    GameSettings::LoadSettings();
    const MapleGrove::Core::DynamicStructure loaded =
        MapleGrove::Core::ParseJson(SavedText(GameSettings::GetSettings()));
    const MapleGrove::Core::DynamicStructure written = MapleGrove::Core::ParseJson(ChangedFile());
    for (const char* other : kKeys)
    {
        if (other != key && MapleGrove::Core::ToJsonString(loaded[other], false) !=
                                MapleGrove::Core::ToJsonString(written[other], false))
        {
            std::fprintf(stderr, "The word \"%s\" as \"%s\" changed \"%s\".\n", word.c_str(), key.c_str(), other);
            std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeFuzzHome();
    static AbortOnReport abortOnReport;
    MapleGrove::Core::Error::AddErrorHandler(&abortOnReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The working-directory copy, which the game reads first.
    FILE* file = std::fopen("user_settings.cfg", "wb");
    if (file == nullptr)
    {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    GameSettings::LoadSettings();
    const GameSettings::SettingsInformation& settings = GameSettings::GetSettings();
    if (settings.window_width < 128 || settings.window_height < 128 || settings.super_sampling < 1 ||
        settings.super_sampling > 4 || !(settings.music_volume >= 0.0f && settings.music_volume <= 1.0f) ||
        !(settings.control_steering_deadzone >= 0.0f && settings.control_steering_deadzone <= 0.25f))
    {
        std::abort();
    }

    CheckOneKeyAlone(data, size);
    return 0;
}
