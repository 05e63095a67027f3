#include "game/game_settings.hpp"

#include "core/key_binder.hpp"
#include "core/utilities.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <locale.h>
#include <system_error>
#include <utility>
#include <vector>

using MapleGrove::uint16;
using MapleGrove::Core::DynamicStructure;

GameSettings::SettingsInformation GameSettings::theSettings;
bool GameSettings::theLocalSettings = false;

namespace
{
const char* const kSettingsFileName = "user_settings.cfg";
// A settings file is a few kilobytes; a file far beyond that is not read past this.
constexpr size_t kMostFileBytes = 1 << 20;
// The file found in the folder the game was started from, as a whole path: the program may move its working
// folder to its data folder afterwards, and the file is still saved where it was found.
std::string theLocalSettingsPath;
// A settings file that could not be read nor kept aside: no save of this run replaces it.
std::string theUnreadableSettingsPath;
constexpr int kMostUnreadableSettings = 100;
constexpr char kSettingsKept[] = "The game goes on with the default settings.";
constexpr char kSettingsNotKept[] = "The settings file found there cannot be read by this game, and it could not be "
                                    "kept aside either, so it is left as it is: settings changed now last only "
                                    "until the game ends.";

// The names unreadable settings are kept under in a folder: "user_settings_unreadable_<n>.cfg".
std::string KeptSettingsStem(std::filesystem::path const& folder)
{
    return (folder.empty() ? std::string() : folder.string() + "/") + "user_settings_unreadable_";
}

bool ParseSettingsText(std::string const& text, DynamicStructure& settings);

bool IsBlank(std::string const& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The player hears where the settings went. Settings kept for their text were read well enough: the box says the
// text is not settings the game can read, as an edit by hand leaves it, rather than a word a player takes for a
// failing disk, and how to have them back. The kept file goes back only once the game is closed: a game still
// running would save its settings over it.
void TellThatSettingsAreKept(std::string const& path, std::string const& kept, bool forTheirText)
{
    if (!forTheirText)
    {
        ZingoDash::TellThatAFileWasKeptAside("settings", path, kept, kSettingsKept);
        return;
    }
    const std::string consequence = std::string(kSettingsKept) +
                                    " Mend the kept file, and once the game is closed, rename it back to " +
                                    kSettingsFileName + ": the next start reads it.";
    ZingoDash::TellThatAFileWasKeptAside("Zingo Dash cannot read the text of your settings",
                                         "The text of your settings is not settings the game can read (perhaps a "
                                         "brace or a comma is left out) in:",
                                         path, kept, consequence);
}

// Settings the game cannot read (their permissions, a failing disk, text that is no JSON object) are still the
// player's: they are moved aside whole, beside the file under a name of their own, before the defaults could be
// saved over them, and the player is told where they went. When they cannot be moved, they stay, and no save
// replaces them; when another start moved them first, that start tells the player.
void KeepUnreadableSettings(std::string const& path, bool forTheirText)
{
    const std::string stem = KeptSettingsStem(std::filesystem::path(path).parent_path());
    std::string kept;
    std::string reason;
    switch (Core::Utilities::KeepAside(path, stem, ".cfg", kMostUnreadableSettings, kept, reason))
    {
    case Core::Utilities::KeptAside::kKept:
        MapleGrove::Core::Debug::Log("The unreadable settings are kept as \"%s\"; the defaults are used.\n",
                                     kept.c_str());
        TellThatSettingsAreKept(path, kept, forTheirText);
        return;
    case Core::Utilities::KeptAside::kGone:
        MapleGrove::Core::Debug::Log("The unreadable settings \"%s\" were gone before they could be kept (another "
                                     "start kept them aside first); the defaults are used.\n",
                                     path.c_str());
        return;
    case Core::Utilities::KeptAside::kNotKept:
        break;
    }
    if (kept.empty())
    {
        MapleGrove::Core::Debug::Log("The unreadable settings \"%s\" are not kept, %d are kept already: no save "
                                     "replaces them.\n",
                                     path.c_str(), kMostUnreadableSettings);
    }
    else
    {
        MapleGrove::Core::Debug::Log("The unreadable settings \"%s\" could not be kept as \"%s\": %s; no save "
                                     "replaces them.\n",
                                     path.c_str(), kept.c_str(), reason.c_str());
    }
    theUnreadableSettingsPath = path;
    ZingoDash::TellOnceThatSavesFail(path, kSettingsNotKept);
}

// A start killed while it kept settings aside, in the folder the game starts from or in the save folder: what it
// claimed and left empty goes, and the player hears now of settings it kept and never told, for their text when
// the kept file reads as no settings.
void FinishInterruptedKeepAsides()
{
    std::vector<std::string> stems = {
        KeptSettingsStem(std::filesystem::path(ZingoDash::GetSaveDirectory()).parent_path())};
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (!error)
    {
        stems.push_back(KeptSettingsStem(here));
    }
    for (std::string const& stem : stems)
    {
        for (std::string const& kept :
             Core::Utilities::TidyInterruptedKeepAsides(stem, ".cfg", kMostUnreadableSettings))
        {
            const std::string path = std::filesystem::path(kept).parent_path().string() + "/" + kSettingsFileName;
            MapleGrove::Core::Debug::Log("The unreadable settings were kept as \"%s\" by a start that ended before "
                                         "it could tell.\n",
                                         kept.c_str());
            std::string text;
            std::string reason;
            DynamicStructure settings;
            const bool forTheirText = Core::Utilities::ReadPlainFile(kept, text, reason, kMostFileBytes) ==
                                          Core::Utilities::FileReading::kRead &&
                                      !IsBlank(text) && !ParseSettingsText(text, settings);
            TellThatSettingsAreKept(path, kept, forTheirText);
        }
    }
}

// Each reader keeps the value it is given when the member is missing (or null). The player may edit the file by
// hand: a member that cannot stand for its kind of value (an object, a word where a number belongs, a size below
// 0 or past 16 bits) keeps the value too, with a log line naming the key, so one slip costs one setting and never
// the game's start or the rest of the file.
void KeepDefault(std::string const& key, char const* expected)
{
    MapleGrove::Core::Debug::Log("The settings file's \"%s\" is not %s; its default is kept.\n", key.c_str(), expected);
}

// A JSON number, or text that is one whole finite number (a conversion the file format always allowed).
bool ReadNumber(DynamicStructure const& member, double& number)
{
    if (member.IsInteger())
    {
        number = static_cast<double>(member.AsInteger(false));
        return true;
    }
    if (member.IsFloat())
    {
        number = static_cast<double>(member.AsFloat(false));
        return std::isfinite(number);
    }
    if (!member.IsString())
    {
        return false;
    }
    const std::string text = member.AsString(false);
    char* end = nullptr;
    errno = 0;
    number = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(number);
}

void ExtractValue(DynamicStructure const& file, std::string const& key, std::string& value)
{
    DynamicStructure const& member = file[key];
    if (member.IsString() || member.IsInteger())
    {
        value = member.AsString(true);
    }
    else if (!member.IsNil())
    {
        KeepDefault(key, "text");
    }
}

void ExtractValue(DynamicStructure const& file, std::string const& key, bool& value)
{
    DynamicStructure const& member = file[key];
    if (member.IsBoolean())
    {
        value = member.AsBoolean(false);
    }
    else if (member.IsInteger() && (member.AsInteger(false) == 0 || member.AsInteger(false) == 1))
    {
        value = member.AsInteger(false) == 1;
    }
    else if (!member.IsNil())
    {
        KeepDefault(key, "true or false");
    }
}

void ExtractValue(DynamicStructure const& file, std::string const& key, float& value, float minimum, float maximum)
{
    DynamicStructure const& member = file[key];
    double number = 0.0;
    if (ReadNumber(member, number))
    {
        value = static_cast<float>(std::clamp(number, static_cast<double>(minimum), static_cast<double>(maximum)));
    }
    else if (!member.IsNil())
    {
        KeepDefault(key, "a number");
    }
}

// Out-of-range sizes are clamped into minimum..maximum; a number that no 16-bit size can hold is no size at all.
void ExtractValue(DynamicStructure const& file, std::string const& key, uint16& value, uint16 minimum, uint16 maximum)
{
    DynamicStructure const& member = file[key];
    double number = 0.0;
    if (ReadNumber(member, number) && number >= 0.0 && number < 65536.0)
    {
        value = std::clamp(static_cast<uint16>(number), minimum, maximum);
    }
    else if (!member.IsNil())
    {
        KeepDefault(key, "a whole number from 0 to 65535");
    }
}

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.' || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A JSON number (minus, integer part without leading zeros, fraction, exponent) that a double holds.
bool IsFiniteJsonNumber(std::string const& word)
{
    size_t at = (!word.empty() && word[0] == '-') ? 1 : 0;
    const auto digits = [&word, &at]
    {
        const size_t start = at;
        while (at < word.size() && IsDigit(word[at]))
        {
            ++at;
        }
        return at - start;
    };
    const size_t start = at;
    const size_t whole = digits();
    if (whole == 0 || (whole > 1 && word[start] == '0'))
    {
        return false;
    }
    if (at < word.size() && word[at] == '.')
    {
        ++at;
        if (digits() == 0)
        {
            return false;
        }
    }
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E'))
    {
        ++at;
        if (at < word.size() && (word[at] == '+' || word[at] == '-'))
        {
            ++at;
        }
        if (digits() == 0)
        {
            return false;
        }
    }
    if (at != word.size())
    {
        return false;
    }
    // The decimal point of the C locale, whatever the player's locale says.
    static const locale_t kCLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return std::isfinite(strtod_l(word.c_str(), nullptr, kCLocale));
}

// The JSON reader gives up on the whole text at a bare word it does not know (NaN, Infinity, a typo) or at a
// number beyond a double's range (1e999), and the player would lose every setting for one slip. Each such word
// outside the strings becomes an array holding it as text, a value no key accepts, so only its own key keeps its
// default. A word where a key belongs stays an error of the whole text.
std::string SetAsideBareWords(std::string const& text)
{
    std::string result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size())
    {
        const char c = text[at];
        if (c == '"')
        {
            // A string, escapes and all, as it stands.
            size_t end = at + 1;
            while (end < text.size() && text[end] != '"')
            {
                end += (text[end] == '\\') ? 2 : 1;
            }
            end = std::min(end + 1, text.size());
            result.append(text, at, end - at);
            at = end;
            continue;
        }
        if (!IsWordCharacter(c))
        {
            result.push_back(c);
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsWordCharacter(text[end]))
        {
            ++end;
        }
        const std::string word = text.substr(at, end - at);
        if (word == "true" || word == "false" || word == "null" || IsFiniteJsonNumber(word))
        {
            result += word;
        }
        else
        {
            result += "[\"" + word + "\"]";
        }
        at = end;
    }
    return result;
}

// The settings the text holds; false for text that is no settings at all: not JSON, or JSON that is not an object.
// An empty object reads as nil and holds no members.
bool ParseSettingsText(std::string const& text, DynamicStructure& settings)
{
    try
    {
        settings = MapleGrove::Core::ParseJson(SetAsideBareWords(text));
    }
    catch (const std::exception&)
    {
        return false;
    }
    return settings.IsNil() || settings.IsStructure();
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
    if (theLocalSettings)
    {
        return theLocalSettingsPath.empty() ? std::string(kSettingsFileName) : theLocalSettingsPath;
    }
    return ZingoDash::GetSaveDirectory() + kSettingsFileName;
}

void GameSettings::LoadSettings()
{
    ResetDefault();
    FinishInterruptedKeepAsides();

    if (Core::Utilities::DoesFileExist(kSettingsFileName))
    {
        theLocalSettings = true;
        std::error_code error;
        const std::filesystem::path found = std::filesystem::absolute(kSettingsFileName, error);
        theLocalSettingsPath = error ? std::string(kSettingsFileName) : found.string();
    }
    theUnreadableSettingsPath.clear();
    const std::string path = GetSettingsFilepath();
    std::string text;
    std::string reason;
    const Core::Utilities::FileReading reading = Core::Utilities::ReadPlainFile(path, text, reason, kMostFileBytes);
    if (reading == Core::Utilities::FileReading::kMissing)
    {
        return;
    }
    if (reading != Core::Utilities::FileReading::kRead)
    {
        // A folder, a pipe or a device stays where it is, and no save replaces it; a file that cannot be read is
        // kept aside first.
        MapleGrove::Core::Debug::Log("Failed to load the user_settings.cfg file.\n");
        MapleGrove::Core::Debug::Log("\t\"%s\": %s.\n", path.c_str(), reason.c_str());
        if (reading == Core::Utilities::FileReading::kUnreadable)
        {
            KeepUnreadableSettings(path, false);
        }
        return;
    }

    // The player may edit the file: text that is not JSON, or JSON that is not an object, keeps the defaults with
    // a log line instead of ending the game.
    DynamicStructure file;
    if (!ParseSettingsText(text, file))
    {
        // Text the player wrote (a brace left out, say) is theirs all the same: the first visit to the settings
        // would save the defaults over it, so it goes aside first. An empty or blank file holds nothing to keep.
        MapleGrove::Core::Debug::Log("Failed to load the user_settings.cfg file.\n");
        if (!IsBlank(text))
        {
            KeepUnreadableSettings(path, true);
        }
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
    // A file without a dead zone has none: older files were written before analog steering had one. One that
    // is there but unreadable keeps the default like every other key.
    if (std::as_const(file)["control_steering_deadzone"].IsNil())
    {
        s.control_steering_deadzone = 0.0f;
    }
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
    if (path == theUnreadableSettingsPath)
    {
        MapleGrove::Core::Debug::Log("Failed to save the settings at: \"%s\": the unreadable file there stays.\n",
                                     path.c_str());
        ZingoDash::TellOnceThatSavesFail(path, kSettingsNotKept);
        return;
    }
    if (!Core::Utilities::SaveStringContentToFile(path, MapleGrove::Core::ToJsonString(file, true) + "\n"))
    {
        MapleGrove::Core::Debug::Log("Failed to save the settings at: \"%s\".\n", path.c_str());
        ZingoDash::TellOnceThatSavesFail(path);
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
