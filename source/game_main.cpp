#include "game_main.hpp"

#include "core/key_binder.hpp"
#include "core/utilities.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/development/mg_config_object.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"
#include "test_hooks.hpp"
#include "zingo_dash.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ZingoDash
{
MapleGrove::Game::GameApplication* theGameApplication = nullptr;

namespace
{
// Built before main, so that scenes and screens may hold on to it for the whole run.
MapleGroveExpress::Interface::Unstable::Controller theInterfaceController;
bool theSharedSoundsLoaded = false;

// The game's own part of the window's callbacks: the test hooks before every frame while they are on, and at the
// window's close the sound events the game loaded, given back before the framework releases the audio device
// (which would otherwise find the table still loaded and warn at every exit).
class GameWindowHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    explicit GameWindowHandler(TestHooks& hooks) : mHooks(hooks) {}

    void OnRealtimeUpdate() override
    {
        if (mHooks.IsInstalled())
        {
            mHooks.OnRealtimeUpdate();
        }
    }

    void OnWindowClose() override { UnloadSharedSounds(); }

private:
    TestHooks& mHooks;
};
} // namespace

MapleGroveExpress::Interface::Unstable::Controller& GetInterfaceController()
{
    return theInterfaceController;
}
} // namespace ZingoDash

namespace ZingoDash
{
namespace
{
constexpr char kAudioEventsFile[] = "data/audio/audio_events.json";
constexpr char kRuntimeConfigurationFile[] = "data/runtime_configuration.json";
constexpr char kParticleSheetFile[] = "data/particles.json";
// The sprite sheets every scene draws from, by the names the scenes ask for.
constexpr std::pair<char const*, char const*> kSharedSpriteSheets[] = {
    {"interface_sheet", "data/interface/interface_sheet.json"},
    {"game_icons_sheet", "data/interface/game_icons_sheet.json"},
    {"alpha_notice_sheet", "data/alpha_notice_sheet.json"},
};

std::vector<std::string> StartUpFiles()
{
    std::vector<std::string> files = {kAudioEventsFile, kRuntimeConfigurationFile, kParticleSheetFile};
    for (auto const& [name, file] : kSharedSpriteSheets)
    {
        files.emplace_back(file);
    }
    // The programs' sources too: without one the game would end at its first program, before it could say why.
    for (std::string const& file : Shaders::SourceFiles())
    {
        files.push_back(file);
    }
    return files;
}
} // namespace

// The files the start-up reads before any scene, the programs' sources among them: a "data/" folder without
// every one of them is not the game's, or not the whole of it, and is passed over.
const std::vector<std::string> kStartUpFiles = StartUpFiles();

void LoadSharedResources()
{
    Shaders::LoadShaders();
    OrchidForge::LoadInternalShaders();
    theSharedSoundsLoaded = MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", kAudioEventsFile);
    for (auto const& [name, file] : kSharedSpriteSheets)
    {
        MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile(name, file);
    }
    MapleGrove::Development::ConfigObject::AddConfigurationFile(kRuntimeConfigurationFile);
    OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", kParticleSheetFile);
}

void UnloadSharedSounds()
{
    // A window closed before the loading (or after a failed one) has nothing to give back.
    if (theSharedSoundsLoaded)
    {
        MapleGrove::Audio::theAudioManager.UnloadEventTable("audio_events");
        theSharedSoundsLoaded = false;
    }
}

void TellThatTheGameCannotStart(std::vector<std::string> const& searched)
{
    std::string message = "The game's \"data\" folder (with \"" + kStartUpFiles.front() +
                          "\" and the other files it starts with) was found in none of these folders:\n";
    for (std::string const& folder : searched)
    {
        message += folder + "\n";
    }
    message += "Start the game from the folder that holds its data, or keep the program beside it.";
    MapleGrove::Core::Debug::Log("Zingo Dash cannot start: %s\n", message.c_str());
    // No application exists yet: the platform's box, which needs no window.
    mgImplementation::ModalMessageBox("Zingo Dash cannot start", message, "Okay", "");
}

void RemoveUnfinishedSaves()
{
    std::vector<std::string> folders = {GetSaveDirectory(), GetGhostDirectory(), GetOnlineGhostDirectory()};
    if (GameSettings::theLocalSettings)
    {
        // The folder the file was found in; a bare file name lies in the working folder.
        const std::filesystem::path folder = std::filesystem::path(GameSettings::GetSettingsFilepath()).parent_path();
        folders.push_back(folder.empty() ? std::string(".") : folder.string());
    }
    size_t removed = 0;
    for (std::string const& folder : folders)
    {
        removed += Core::Utilities::RemoveUnfinishedSaves(folder);
    }
    // A profile or settings file saved through a link was saved beside the file the link leads to, maybe in a
    // folder of the player's that none of the above is.
    for (std::string const& path : {TrackManager::GetProfileFilepath(), GameSettings::GetSettingsFilepath()})
    {
        std::error_code error;
        if (std::filesystem::is_symlink(path, error))
        {
            removed += Core::Utilities::RemoveUnfinishedSavesOf(path);
        }
    }
    MapleGrove::Core::Debug::LogIf(removed > 0, "Removed %zu temporary file(s) left by interrupted saves.\n", removed);
}
} // namespace ZingoDash

int real_main(int, char const**)
{
    // A settings file in the folder the game is started from is looked for there, before the working folder moves
    // (the settings themselves read nothing below "data/").
    GameSettings::LoadSettings();
    // Everything the game reads lies below "data/"; a player may start the program from anywhere.
    std::vector<std::string> searched;
    if (!mgImplementation::FixWorkingDirectoryAsNeeded(&searched, ZingoDash::kStartUpFiles))
    {
        ZingoDash::TellThatTheGameCannotStart(searched);
        return 1;
    }
    TrackManager::LoadTrackInformation();
    // A new best's ghost that a kill kept from its place goes there before the tidy would take it for debris.
    TrackManager::FinishInterruptedGhostSaves();
    ZingoDash::RemoveUnfinishedSaves();
    const GameSettings::SettingsInformation& settings = GameSettings::GetSettings();

    MapleGrove::Game::GameApplication application(
        settings.fullscreen ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed,
        settings.window_width, settings.window_height, settings.vertical_sync, false);
    ZingoDash::TestHooks testHooks;
    testHooks.Install(application);
    ZingoDash::GameWindowHandler windowHandler(testHooks);
    application.SetApplicationHandler(&windowHandler);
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
    // Still behind the splash's first picture: the renderer compiles the race's programs now rather than when the
    // player's first race opens.
    SceneManager::GetSceneAs<GameplayScene>(kGameplayScene).PrepareFirstRace();

    application.RunGame(SceneManager::GetScene(kSplashScene));
    application.SetApplicationHandler(nullptr);
    testHooks.Remove(application);

    SceneManager::DestroySceneManager();
    Shaders::UnloadShaders();
    // The particle sheets hold meshes of their own; giving them back keeps the shut-down free of leaks.
    OrchidForge::theParticleManager.UnloadAllSheets();
    TrackManager::SaveTrackInformation();
    ZingoDash::theGameApplication = nullptr;
    return 0;
}
