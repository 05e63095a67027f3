#include "game_main.hpp"

#include "core/key_binder.hpp"
#include "core/utilities.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/development/mg_config_object.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"
#include "test_hooks.hpp"
#include "zingo_dash.hpp"

#include <string>
#include <vector>

namespace ZingoDash
{
MapleGrove::Game::GameApplication* theGameApplication = nullptr;

namespace
{
// Built before main, so that scenes and screens may hold on to it for the whole run.
MapleGroveExpress::Interface::Unstable::Controller theInterfaceController;
} // namespace

MapleGroveExpress::Interface::Unstable::Controller& GetInterfaceController()
{
    return theInterfaceController;
}
} // namespace ZingoDash

namespace ZingoDash
{
void LoadSharedResources()
{
    Shaders::LoadShaders();
    OrchidForge::LoadInternalShaders();
    MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json");
    MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile("interface_sheet",
                                                                   "data/interface/interface_sheet.json");
    MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile("game_icons_sheet",
                                                                   "data/interface/game_icons_sheet.json");
    MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile("alpha_notice_sheet",
                                                                   "data/alpha_notice_sheet.json");
    MapleGrove::Development::ConfigObject::AddConfigurationFile("data/runtime_configuration.json");
    OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json");
}

void RemoveUnfinishedSaves()
{
    std::vector<std::string> folders = {GetSaveDirectory(), GetGhostDirectory(), GetOnlineGhostDirectory()};
    if (GameSettings::theLocalSettings)
    {
        folders.push_back(".");
    }
    size_t removed = 0;
    for (std::string const& folder : folders)
    {
        removed += Core::Utilities::RemoveUnfinishedSaves(folder);
    }
    MapleGrove::Core::Debug::LogIf(removed > 0, "Removed %zu temporary file(s) left by interrupted saves.\n", removed);
}
} // namespace ZingoDash

int real_main(int, char const**)
{
    TrackManager::LoadTrackInformation();
    GameSettings::LoadSettings();
    ZingoDash::RemoveUnfinishedSaves();
    const GameSettings::SettingsInformation& settings = GameSettings::GetSettings();

    MapleGrove::Game::GameApplication application(
        settings.fullscreen ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed,
        settings.window_width, settings.window_height, settings.vertical_sync, false);
    ZingoDash::TestHooks testHooks;
    testHooks.Install(application);
    // The splash's first picture goes on the window before the loading, which takes seconds on a slow renderer;
    // the splashes run their full lengths once the game starts.
    testHooks.PresentFirstFrame(application);
    Core::KeyBinder::AssignInterfaceControls(ZingoDash::GetInterfaceController());
    ZingoDash::theGameApplication = &application;
    application.SetWindowTitle("Zingo Dash!");
    MapleGrove::Audio::theAudioManager.SetGlobalMusicVolume(settings.music_volume * settings.music_volume);
    MapleGrove::Audio::theAudioManager.SetGlobalEffectVolume(settings.effect_volume * settings.effect_volume);

    ZingoDash::LoadSharedResources();
    // The scenes come last: their constructors take sprites from the sheets and the game's shader programs.
    SceneManager::CreateSceneManager();

    application.RunGame(SceneManager::GetScene(kSplashScene));
    testHooks.Remove(application);

    SceneManager::DestroySceneManager();
    Shaders::UnloadShaders();
    // The particle sheets hold meshes of their own; giving them back keeps the shut-down free of leaks.
    OrchidForge::theParticleManager.UnloadAllSheets();
    TrackManager::SaveTrackInformation();
    ZingoDash::theGameApplication = nullptr;
    return 0;
}
