// The settings file "user_settings.cfg", which players edit by hand: any text must give a settings record
// within its ranges, never a crash and never a reported error (which ends the game once its window exists).
#include "game/game_settings.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "progress_fuzz_support.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
class AbortOnReport : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    void OnErrorFired(const std::string&) override { std::abort(); }
};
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
    return 0;
}
