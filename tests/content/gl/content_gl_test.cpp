// The generated files that need a GL context, read through the game's own loaders in a real window: the three
// sprite sheets with every sprite the interface asks for, the pictures at the sizes the scenes cut from them,
// the game's three shader programs with the inputs the race scene sets, the particle sheet with the emitters the
// race starts, the water and track materials and every mesh.
// The shader suite also runs on a context limited to OpenGL 3.2 (see CMakeLists.txt).

#include "ofe/gl/engine_window.hpp"

#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "ofe/implementation/ofe_shader_uniform_object.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "support/test_support.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using EngineTestSupport::EngineWindowTest;
using MapleGrove::Graphics::theSpriteManager;
using MapleGrove::Graphics::theTextureManager;

class ContentWindowTest : public EngineWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        EngineWindowTest::SetUpTestSuite();
        sPrevious = std::filesystem::current_path();
        // The game's working directory: its files name each other from there ("data/...").
        std::filesystem::current_path(ZINGO_CONTENT_ROOT);
    }
    static void TearDownTestSuite()
    {
        std::filesystem::current_path(sPrevious);
        EngineWindowTest::TearDownTestSuite();
    }

    static inline std::filesystem::path sPrevious;
};

struct Sheet
{
    const char* name;
    const char* file;
    std::vector<std::string> sprites;
};

std::vector<Sheet> const& Sheets()
{
    static const std::vector<Sheet> sheets = {
        {"interface_sheet",
         "data/interface/interface_sheet.json",
         {"nine0",
          "nine1",
          "nine2",
          "nine3",
          "nine4",
          "nine5",
          "nine6",
          "nine7",
          "nine8",
          "button_normal",
          "button_active",
          "button_disabled",
          "main_button_normal",
          "main_button_active",
          "main_button_disabled",
          "icon_button_normal",
          "icon_button_active",
          "icon_back",
          "spinner",
          "tab_normal_closed",
          "tab_focused",
          "tab_normal_opened",
          "tab_disabled",
          "textbox_normal",
          "textbox_focused",
          "textbox_active",
          "textbox_disabled",
          "dropdown_normal",
          "dropdown_focused",
          "dropdown_active",
          "dropdown_disabled",
          "dropdown_item",
          "dropdown_final_item",
          "dropdown_selected_item",
          "checkbox_normal",
          "checkbox_active",
          "checkbox_disabled",
          "checkmark_normal",
          "checkmark_active",
          "checkmark_disabled",
          "slider_normal",
          "slider_active",
          "slider_disabled",
          "slider_handle_normal",
          "slider_handle_active",
          "slider_handle_disabled"}},
        {"game_icons_sheet",
         "data/interface/game_icons_sheet.json",
         {"icon_timer", "play", "restart", "settings", "next", "level_select", "score_golden", "score_silver",
          "score_bronze", "score_unlocked", "score_finished", "score_locked"}},
        {"alpha_notice_sheet",
         "data/alpha_notice_sheet.json",
         {"alpha_notice", "developer_live", "developer_live_dot"}},
    };
    return sheets;
}

void LoadSheetsOnce()
{
    static const bool loaded = []
    {
        bool all = true;
        for (const Sheet& sheet : Sheets())
        {
            all = theSpriteManager.LoadSpriteSheetFromFile(sheet.name, sheet.file) && all;
        }
        return all;
    }();
    ASSERT_TRUE(loaded);
}

using SpriteSheetsTest = ContentWindowTest;

TEST_F(SpriteSheetsTest, EverySpriteTheInterfaceAsksForExists)
{
    TestSupport::ErrorRecorder errors;
    LoadSheetsOnce();
    for (const Sheet& sheet : Sheets())
    {
        for (const std::string& sprite : sheet.sprites)
        {
            const auto frame = theSpriteManager.GetSpriteFrame(sheet.name, sprite);
            EXPECT_GT(frame.GetPixelWidth(), 0) << sheet.name << " " << sprite;
        }
    }
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(SpriteSheetsTest, SpritesHaveTheRoomTheScenesUse)
{
    LoadSheetsOnce();
    // The notice's dismiss box lies at (133, 499) with size 242 x 76 inside the sprite.
    const auto notice = theSpriteManager.GetSpriteFrame("alpha_notice_sheet", "alpha_notice");
    EXPECT_GE(notice.GetPixelWidth(), 133 + 242);
    EXPECT_GE(notice.GetPixelHeight(), 499 + 76);
    // The back button is placed 88 pixels from the right edge of the interface column.
    EXPECT_EQ(theSpriteManager.GetSpriteFrame("interface_sheet", "icon_button_normal").GetPixelWidth(), 88);

    // The panel slices make a nine-slice at the pause menu's and the settings screen's sizes without a report.
    TestSupport::ErrorRecorder errors;
    const auto slice = [](int i)
    { return MapleGrove::Graphics::Sprite("interface_sheet", "nine" + std::to_string(i)); };
    const std::array<MapleGrove::Graphics::Sprite, 9> slices = {slice(0), slice(1), slice(2), slice(3), slice(4),
                                                                slice(5), slice(6), slice(7), slice(8)};
    MapleGroveExpress::Graphics::NineSlice pause(slices, 500, 500);
    MapleGroveExpress::Graphics::NineSlice settings(slices, 1260, 750);
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

struct Picture
{
    const char* file;
    int minimumWidth;
    int minimumHeight;
};

using PicturesTest = ContentWindowTest;

TEST_F(PicturesTest, EveryPictureLoadsLargeEnoughForWhatIsCutFromIt)
{
    const Picture pictures[] = {
        // The backdrop (0, 0, 1920, 1080) and the logo (0, 1084, 800, 500).
        {"data/textures/title/title_splash.png", 1920, 1584},
        // The rectangle (1, 1, 511, 629).
        {"data/player_name_prompt.png", 512, 630},
        {"data/copperleaf_logo_512.png", 512, 512},
        {"data/interface/life_full_icon.png", 32, 32},
        {"data/interface/life_empty_icon.png", 32, 32},
        {"data/textures/color_table_original.png", 256, 16},
        {"data/textures/color_table_modified.png", 256, 16},
        // The rectangle (0, 0, 1024, 228).
        {"data/tracks/images/track_01.png", 1024, 228},
        {"data/textures/smoke_particle.png", 16, 16},
    };
    TestSupport::ErrorRecorder errors;
    for (const Picture& picture : pictures)
    {
        const auto texture = theTextureManager.CreateTextureFromFile(picture.file);
        EXPECT_GE(theTextureManager.GetTextureWidth(texture), picture.minimumWidth) << picture.file;
        EXPECT_GE(theTextureManager.GetTextureHeight(texture), picture.minimumHeight) << picture.file;
        theTextureManager.DestroyTexture(texture);
    }
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(PicturesTest, TheOriginalColorTableIsTheIdentity)
{
    // Read back as the shaders sample it: red across a slice, green down the rows, blue from slice to slice.
    const auto texture = theTextureManager.CreateTextureFromFile("data/textures/color_table_original.png");
    const std::vector<MapleGrove::uint8> pixels = ReadTexture(texture);
    ASSERT_EQ(pixels.size(), 256u * 16u * 4u);
    for (const auto& [r, g, b] : {std::array<int, 3>{0, 0, 0}, {15, 0, 0}, {0, 15, 0}, {0, 0, 15}, {7, 9, 12}})
    {
        const size_t index = (static_cast<size_t>(g) * 256 + static_cast<size_t>(b * 16 + r)) * 4;
        EXPECT_EQ(pixels[index], r * 17);
        EXPECT_EQ(pixels[index + 1], g * 17);
        EXPECT_EQ(pixels[index + 2], b * 17);
    }
    theTextureManager.DestroyTexture(texture);
}

struct Program
{
    const char* name;
    std::vector<const char*> inputs;
};

using GameShadersTest = ContentWindowTest;

TEST_F(GameShadersTest, TheThreeProgramsBuildWithTheInputsTheRaceSets)
{
    // The car's position is set too, but nothing is drawn round the car: the lit programs need not use it.
    const char* lit[] = {"sColorTableTexture", "uFrameCounterBeat", "uNearPlane",
                         "uFarPlane",          "uObjectToWorld",    "uMaterialColor"};
    const Program programs[] = {
        {"high_detail", {std::begin(lit), std::end(lit)}},
        {"low_detail", {std::begin(lit), std::end(lit)}},
        {"water_effect", {"uWaterSettings", "uNoiseSettings", "uMaterialColor", "uObjectToWorld"}},
    };
    for (const Program& program : programs)
    {
        SCOPED_TRACE(program.name);
        TestSupport::ErrorRecorder errors;
        const std::string base = std::string("data/shaders/") + program.name + "_gl3_2";
        const OrchidForge::ShaderHandle shader =
            OrchidForge::theShaderManager.CreateShaderFromFile(base + ".vert", base + ".frag", "");
        ASSERT_NE(shader, OrchidForge::InvalidShader());
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
        const GLuint id = ofeImplementation::ShaderHandleToProgramID(shader);
        for (const char* input : program.inputs)
        {
            // An input the program does not use would be optimised away and the race's values lost.
            EXPECT_NE(glGetUniformLocation(id, input), -1) << input;
        }
        OrchidForge::theShaderManager.DestroyShader(shader);
    }
}

using ParticleSheetTest = ContentWindowTest;

TEST_F(ParticleSheetTest, EveryEmitterTheRaceStartsEmits)
{
    TestSupport::ErrorRecorder errors;
    ASSERT_TRUE(OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json"));
    for (const char* emitter : {"tire_dust", "tire_drift", "explosion", "dark_smoke"})
    {
        SCOPED_TRACE(emitter);
        OrchidForge::EmitterDefinition const& definition =
            OrchidForge::theParticleManager.GetEmitterDefinition("particles", emitter);
        ASSERT_FALSE(definition.mParticles.empty());
        EXPECT_NE(definition.mMesh, OrchidForge::InvalidMesh());
        // A life time of 0 never emits.
        EXPECT_GT(definition.mLifeTime, 0u);
    }
    // The drift smoke runs until the car stops drifting: only 60000 ms never runs out by itself.
    EXPECT_EQ(OrchidForge::theParticleManager.GetEmitterDefinition("particles", "tire_drift").mLifeTime, 60000u);
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    OrchidForge::theParticleManager.UnloadAllSheets();
}

using MaterialsAndMeshesTest = ContentWindowTest;

TEST_F(MaterialsAndMeshesTest, TheWaterAndTrackMaterialsAndEveryMeshLoad)
{
    TestSupport::ErrorRecorder errors;
    const MapleGrove::uint32 water =
        OrchidForge::MaterialManager::CreateMaterialFromFile("data/materials/water_plane.json");
    ASSERT_NE(water, OrchidForge::InvalidMaterial());
    EXPECT_EQ(OrchidForge::MaterialManager::GetMaterial(water).GetTintColor().GetColorARGB(), 0xFF9FD8EEu);
    // The material every track piece names: a race opening without it would end the game.
    EXPECT_NE(OrchidForge::MaterialManager::CreateMaterialFromFile("data/materials/track_surface.json"),
              OrchidForge::InvalidMaterial());

    for (auto const& entry : std::filesystem::recursive_directory_iterator("data"))
    {
        if (entry.path().extension() != ".msh")
        {
            continue;
        }
        const OrchidForge::MeshHandle mesh = OrchidForge::theMeshManager.CreateMeshFromFile(entry.path().string());
        EXPECT_NE(mesh, OrchidForge::InvalidMesh()) << entry.path();
        OrchidForge::theMeshManager.DestroyMesh(mesh);
    }
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}
} // namespace
