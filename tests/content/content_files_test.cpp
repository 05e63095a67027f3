// The generated data folder read back without a window: every mesh through the engine's mesh reader, the audio
// event table through the audio manager (OpenAL's null output) and the runtime configuration; and a second run
// of the generator, which must write the same bytes.
//
// The names below are those the game asks for; they are written out here, not taken from the generator, so a
// name the generator forgets fails the test.

#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_event_table.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "sprite_sheet_builder.hpp"
#include "track_object_meshes.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector3;
using ofeImplementation::MeshFileData;
using ofeImplementation::MeshFileResult;

std::string Data(std::string const& relative)
{
    return std::string(ZINGO_CONTENT_ROOT) + "/" + relative;
}

// The game runs with the content root as its working directory: the tables name their files from there.
class ContentFolder
{
public:
    ContentFolder() : mPrevious(std::filesystem::current_path()) { std::filesystem::current_path(ZINGO_CONTENT_ROOT); }
    ~ContentFolder() { std::filesystem::current_path(mPrevious); }

private:
    std::filesystem::path mPrevious;
};

struct MeshFacts
{
    Vector3 minimum{1e9f, 1e9f, 1e9f};
    Vector3 maximum{-1e9f, -1e9f, -1e9f};
    // Positive when faces wind clockwise seen from outside, the engine's front faces.
    double signedVolume = 0.0;
    // Faces whose stored normal disagrees with their winding.
    int disagreeingNormals = 0;
    size_t triangles = 0;
};

MeshFacts ReadMesh(std::string const& relative)
{
    MeshFileData data;
    MeshFacts facts;
    EXPECT_EQ(ofeImplementation::ReadMeshFile(Data(relative), data), MeshFileResult::kLoaded) << relative;
    EXPECT_TRUE(ofeImplementation::CheckMeshData(data, relative)) << relative;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3)
    {
        // Taken the other way round, so that a clockwise front gives the usual outward cross product.
        const Vector3 a = data.vertices[data.indices[i]].position;
        const Vector3 b = data.vertices[data.indices[i + 2]].position;
        const Vector3 c = data.vertices[data.indices[i + 1]].position;
        const Vector3 winding = (b - a) ^ (c - a);
        const Vector3 stored = data.vertices[data.indices[i]].normal;
        if (winding.x * stored.x + winding.y * stored.y + winding.z * stored.z <= 0.0f)
        {
            ++facts.disagreeingNormals;
        }
        facts.signedVolume +=
            (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6.0;
        ++facts.triangles;
    }
    for (const auto& vertex : data.vertices)
    {
        facts.minimum =
            Vector3(std::min(facts.minimum.x, vertex.position.x), std::min(facts.minimum.y, vertex.position.y),
                    std::min(facts.minimum.z, vertex.position.z));
        facts.maximum =
            Vector3(std::max(facts.maximum.x, vertex.position.x), std::max(facts.maximum.y, vertex.position.y),
                    std::max(facts.maximum.z, vertex.position.z));
    }
    return facts;
}

std::vector<std::string> const& DebrisParts()
{
    static const std::vector<std::string> parts = {"debris_hood",
                                                   "debris_front_window",
                                                   "debris_roof",
                                                   "debris_rear_window",
                                                   "debris_trunk",
                                                   "debris_front_bumper",
                                                   "debris_rear_bumper",
                                                   "debris_skirt_left",
                                                   "debris_door_left",
                                                   "debris_rear_quarter_left",
                                                   "debris_skirt_right",
                                                   "debris_door_right",
                                                   "debris_rear_quarter_right",
                                                   "debris_diffuser",
                                                   "debris_grill",
                                                   "debris_wing",
                                                   "debris_headlights"};
    return parts;
}

// Every mesh the game loads by a fixed name.
std::vector<std::string> FixedMeshes()
{
    std::vector<std::string> meshes = {"data/meshes/racecar/racecar.msh",
                                       "data/meshes/racecar/racecar_frame.msh",
                                       "data/meshes/racecar/wheel.msh",
                                       "data/meshes/racecar/ghost_racecar.msh",
                                       "data/meshes/cube.msh",
                                       "data/meshes/debris/plank_wide.msh",
                                       "data/meshes/debris/plank.msh",
                                       "data/meshes/debris/plank_footing.msh",
                                       "data/track_objects/cannon_ball.msh",
                                       "data/track_objects/rocket.msh",
                                       "data/track_objects/spike_bar_spikes.msh",
                                       "data/track_objects/tire_stack_single.msh"};
    for (const std::string& part : DebrisParts())
    {
        meshes.push_back("data/meshes/racecar/" + part + ".msh");
    }
    return meshes;
}

TEST(ContentMeshes, EveryFixedMeshIsClosedAndFacesOutwards)
{
    for (const std::string& mesh : FixedMeshes())
    {
        SCOPED_TRACE(mesh);
        const MeshFacts facts = ReadMesh(mesh);
        EXPECT_GT(facts.triangles, 4u);
        EXPECT_EQ(facts.disagreeingNormals, 0);
        // An inside-out part subtracts its volume: the whole must stay clearly positive.
        EXPECT_GT(facts.signedVolume, 0.0);
    }
}

TEST(ContentMeshes, TheWaterIsOneFlatUpwardGrid)
{
    const MeshFacts facts = ReadMesh("data/meshes/water_plane.msh");
    EXPECT_EQ(facts.disagreeingNormals, 0);
    EXPECT_FLOAT_EQ(facts.minimum.y, 0.0f);
    EXPECT_FLOAT_EQ(facts.maximum.y, 0.0f);
    // Centred on the point the water entity keeps under the camera's line of sight, and at its scale of 125 wider
    // than anything the race can see: the far plane lies 500 m deep, and a 90-degree view of 16:9 sees 500 x 16/9
    // m aside there, so no edge of the sea ever shows.
    EXPECT_NEAR(facts.minimum.x, -facts.maximum.x, 1e-5f);
    EXPECT_NEAR(facts.minimum.z, -facts.maximum.z, 1e-5f);
    const float reach = 500.0f * std::sqrt(1.0f + (16.0f / 9.0f) * (16.0f / 9.0f));
    EXPECT_GE(facts.maximum.x * 125.0f, reach);
    EXPECT_GE(facts.maximum.z * 125.0f, reach);
    EXPECT_GE(facts.triangles, 2048u);
}

TEST(ContentMeshes, CarAndProjectilesMatchTheirBodies)
{
    // The wheel turns about x with the physics wheel's radius.
    const MeshFacts wheel = ReadMesh("data/meshes/racecar/wheel.msh");
    EXPECT_NEAR(wheel.maximum.y, 0.15805f, 0.002f);
    EXPECT_NEAR(wheel.minimum.z, -0.15805f, 0.01f);
    EXPECT_LT(wheel.maximum.x - wheel.minimum.x, 0.16f);

    // The shell is drawn 0.2 below the body, its nose towards -z; the ghost is drawn at the body with wheels.
    const MeshFacts shell = ReadMesh("data/meshes/racecar/racecar.msh");
    EXPECT_LT(shell.minimum.z, -0.75f);
    EXPECT_GT(shell.maximum.y, 0.6f);
    EXPECT_NEAR(shell.maximum.x, -shell.minimum.x, 0.02f);
    const MeshFacts ghost = ReadMesh("data/meshes/racecar/ghost_racecar.msh");
    EXPECT_NEAR(ghost.minimum.y, -0.2f - 0.15805f, 0.005f);

    const MeshFacts ball = ReadMesh("data/track_objects/cannon_ball.msh");
    EXPECT_NEAR(ball.maximum.y, 0.155f, 1e-4f);
    EXPECT_NEAR(ball.minimum.y, -0.155f, 1e-4f);

    // The rocket flies along its own +y, centred on its cylinder of length 0.8.
    const MeshFacts rocket = ReadMesh("data/track_objects/rocket.msh");
    EXPECT_NEAR(rocket.minimum.y, -0.4f, 1e-4f);
    EXPECT_NEAR(rocket.maximum.y, 0.4f, 1e-4f);
}

TEST(ContentMeshes, EveryTrackObjectStandsInItsIntendedCollider)
{
    std::set<std::string> types;
    for (const Content::TrackObjectMesh& object : Content::TrackObjectMeshes())
    {
        SCOPED_TRACE(object.file);
        const MeshFacts facts = ReadMesh(std::string("data/track_objects/") + object.file);
        EXPECT_EQ(facts.disagreeingNormals, 0);
        types.insert(object.type);
        const std::string shape = object.shape;
        const float height = object.size.y;
        // The collider sits on the mesh: its centre at the offset, its bottom where the mesh begins.
        const float colliderBottom = object.centerOfMass.y - 0.5f * height;
        if (std::string(object.type) != "oil_spill")
        {
            EXPECT_NEAR(facts.minimum.y, colliderBottom, 0.06f);
            // The rocket launcher's rails rise above its body, clear of the rocket leaving them.
            const float rails = std::string(object.type) == "rocket_base" ? 0.3f : 0.0f;
            EXPECT_LE(facts.maximum.y, colliderBottom + height * 1.45f + rails);
        }
        const float halfWidth = shape == "box" ? 0.5f * object.size.x : object.size.x;
        EXPECT_LE(facts.maximum.x, halfWidth * 1.25f + 0.05f);
        EXPECT_GE(facts.minimum.x, -halfWidth * 1.25f - 0.05f);
    }
    // Every obstacle type of the race has a mesh.
    for (const char* type :
         {"cannon", "exploding_barrel", "stick_of_tnt", "nuclear_bomb", "plank_barrier_single", "plank_barrier_double",
          "blocker", "oil_spill", "spike_strip", "timed_spike_strip", "proximity_mine", "rocket_base"})
    {
        EXPECT_EQ(types.count(type), 1u) << type;
    }
}

const char* const kGameEvents[] = {"menu_music",
                                   "game_music_a",
                                   "game_music_b",
                                   "game_music_c",
                                   "racecar_engine_a",
                                   "racecar_engine_b",
                                   "racecar_engine_c",
                                   "racecar_skidding",
                                   "race_start",
                                   "contact_water",
                                   "racecar_eject_shell",
                                   "contact_oil",
                                   "contact_wall_hard",
                                   "contact_wall_light",
                                   "apply_penalty",
                                   "contact_explosive_barrel",
                                   "contact_proximity_mine",
                                   "proximity_mine_beep",
                                   "proximity_mine_activate",
                                   "spike_activate",
                                   "spike_deactivate",
                                   "victory",
                                   "interface_race",
                                   "interface_select",
                                   "interface_select_back",
                                   "interface_focus"};

const std::set<std::string> kMusic = {"menu_music", "game_music_a", "game_music_b", "game_music_c"};
const std::set<std::string> kLoops = {"racecar_engine_a", "racecar_engine_b", "racecar_engine_c", "racecar_skidding"};

class ContentAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MapleGrove::Audio::OpenAudioDevice();
        ASSERT_TRUE(MapleGrove::Audio::theAudioManager.IsAudioAvailable()) << "no OpenAL output";
    }
    void TearDown() override { MapleGrove::Audio::CloseAudioDevice(); }

    ContentFolder mFolder;
};

TEST_F(ContentAudioTest, EveryEventTheGamePlaysLoadsWithItsFlags)
{
    using MapleGrove::Audio::theAudioManager;
    TestSupport::ErrorRecorder errors;
    ASSERT_TRUE(theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
    auto& table = *mgImplementation::theManagerData->eventTables.at("audio_events");
    std::vector<std::string> events(std::begin(kGameEvents), std::end(kGameEvents));
    // The contact sounds that the track object list names.
    for (const Content::TrackObjectMesh& object : Content::TrackObjectMeshes())
    {
        if (*object.contactEvent != '\0')
        {
            events.push_back(object.contactEvent);
        }
    }
    for (const std::string& name : events)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(table.HasAudioEvent(name));
        const mgImplementation::AudioEvent& source = table.GetEvents().at(name).front();
        EXPECT_EQ(source.music, kMusic.count(name) == 1);
        EXPECT_EQ(source.streaming, kMusic.count(name) == 1);
        EXPECT_EQ(source.looping, kMusic.count(name) == 1 || kLoops.count(name) == 1);
        EXPECT_NE(source.audioHandle, MapleGrove::Audio::AudioHandle());
    }
    theAudioManager.UnloadEventTable("audio_events");
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(ContentAudioTest, EachPieceOfMusicDecodesToAtLeastAMinute)
{
    for (const char* piece : {"menu_music", "game_music_a", "game_music_b", "game_music_c"})
    {
        SCOPED_TRACE(piece);
        TestSupport::ErrorRecorder errors;
        mgImplementation::AudioData whole(std::string("data/audio/music/") + piece + ".ogg", false);
        ASSERT_TRUE(whole.IsLoaded());
        const double seconds = static_cast<double>(whole.GetAudioDataSize()) /
                               (whole.GetSampleRate() * whole.GetNumberOfChannels() * (whole.GetBitsPerSample() / 8));
        EXPECT_GE(seconds, 60.0);
        EXPECT_LT(seconds, 90.0);
        EXPECT_TRUE(errors.messages.empty());
    }
}

// 16-bit mono samples of a WAVE file the generator wrote (its data chunk follows the 44-byte header).
std::vector<int> WaveSamples(std::string const& relative)
{
    std::ifstream file(Data(relative), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    {
        samples.push_back(static_cast<short>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return samples;
}

TEST(ContentSounds, LoopingEffectsJoinWithoutAClick)
{
    for (const char* loop : {"engine_a", "engine_b", "engine_c", "skidding"})
    {
        SCOPED_TRACE(loop);
        const std::vector<int> samples = WaveSamples(std::string("data/audio/sfx/") + loop + ".wav");
        ASSERT_GT(samples.size(), 1000u);
        int largestStep = 0;
        for (size_t i = 1; i < samples.size(); ++i)
        {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        // The jump from the last sample back to the first is no larger than the sound's own steps.
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
        EXPECT_GT(largestStep, 100);
    }
}

TEST(ContentFiles, RuntimeConfigurationHoldsOnlyScalars)
{
    const DynamicStructure configuration = MapleGrove::Core::LoadJsonFile(Data("data/runtime_configuration.json"));
    ASSERT_TRUE(configuration.IsStructure());
    for (auto const& [name, value] : configuration.AsStructure())
    {
        EXPECT_FALSE(value.IsArray() || value.IsStructure()) << name;
    }
}

std::vector<unsigned char> Bytes(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every sheet's sprites lie inside its picture and none covers another's pixels, so no sprite shows part of its
// neighbour however the images are packed.
TEST(ContentFiles, SpriteSheetsHoldTheirSpritesApart)
{
    for (const char* sheetFile : {"data/interface/interface_sheet.json", "data/interface/game_icons_sheet.json",
                                  "data/alpha_notice_sheet.json"})
    {
        SCOPED_TRACE(sheetFile);
        const DynamicStructure sheet = MapleGrove::Core::LoadJsonFile(Data(sheetFile));
        const std::vector<unsigned char> png = Bytes(Data(sheet["texture"].AsString()));
        ASSERT_GE(png.size(), 24u);
        const auto word = [&png](size_t at)
        { return (long long)png[at] << 24 | (long long)png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
        const long long width = word(16);
        const long long height = word(20);
        const auto& sprites = sheet["sprites"].AsArray();
        ASSERT_FALSE(sprites.empty());
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            DynamicStructure const& a = sprites[i];
            const long long ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
            EXPECT_TRUE(ax >= 0 && ay >= 0 && aw > 0 && ah > 0 && ax + aw <= width && ay + ah <= height)
                << a["name"].AsString();
            for (size_t j = i + 1; j < sprites.size(); ++j)
            {
                DynamicStructure const& b = sprites[j];
                const long long bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
                EXPECT_FALSE(ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah)
                    << a["name"].AsString() << " and " << b["name"].AsString();
            }
        }
    }
}

struct SheetRectangle
{
    std::string name;
    int x, y, width, height;
};

// Two cells of one grid image (a nine-slice panel) meet edge to edge along the whole of a side.
bool AreCellsOfOneImage(SheetRectangle const& a, SheetRectangle const& b)
{
    const bool besides = (a.x + a.width == b.x || b.x + b.width == a.x) && a.y == b.y && a.height == b.height;
    const bool above = (a.y + a.height == b.y || b.y + b.height == a.y) && a.x == b.x && a.width == b.width;
    return besides || above;
}

// Every image of a sheet keeps the gap from the others, and the half of the gap next to it repeats its edge pixels:
// a sprite filtered at its edge, at any size down to half, reads only its own colours.
TEST(ContentFiles, SpriteSheetsKeepTheirGapBetweenImages)
{
    constexpr int kGap = Content::SpriteSheetBuilder::kGap;
    for (const char* sheetFile : {"data/interface/interface_sheet.json", "data/interface/game_icons_sheet.json",
                                  "data/alpha_notice_sheet.json"})
    {
        SCOPED_TRACE(sheetFile);
        const DynamicStructure sheet = MapleGrove::Core::LoadJsonFile(Data(sheetFile));
        int width = 0, height = 0, channels = 0;
        unsigned char* loaded = stbi_load(Data(sheet["texture"].AsString()).c_str(), &width, &height, &channels, 4);
        ASSERT_NE(loaded, nullptr);
        const std::vector<unsigned char> pixels(loaded, loaded + size_t(width) * size_t(height) * 4);
        stbi_image_free(loaded);
        const auto pixel = [&](int x, int y)
        {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            return std::vector<unsigned char>(pixels.begin() + long(at), pixels.begin() + long(at) + 4);
        };

        std::vector<SheetRectangle> sprites;
        for (DynamicStructure const& sprite : sheet["sprites"].AsArray())
        {
            sprites.push_back({sprite["name"].AsString(), int(sprite["x"].AsInteger()), int(sprite["y"].AsInteger()),
                               int(sprite["width"].AsInteger()), int(sprite["height"].AsInteger())});
        }
        const auto insideAny = [&sprites](int x, int y)
        {
            return std::any_of(sprites.begin(), sprites.end(), [x, y](SheetRectangle const& s)
                               { return x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height; });
        };
        // The cells of one grid image, joined through the cells they meet.
        std::vector<size_t> image(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            image[i] = i;
            for (size_t j = 0; j < i; ++j)
            {
                if (AreCellsOfOneImage(sprites[i], sprites[j]))
                {
                    const size_t from = image[i];
                    const size_t to = image[j];
                    std::replace(image.begin(), image.end(), from, to);
                }
            }
        }
        int edgeFindings = 0;
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            SheetRectangle const& a = sprites[i];
            for (size_t j = i + 1; j < sprites.size(); ++j)
            {
                SheetRectangle const& b = sprites[j];
                const bool apart = b.x >= a.x + a.width + kGap || a.x >= b.x + b.width + kGap ||
                                   b.y >= a.y + a.height + kGap || a.y >= b.y + b.height + kGap;
                EXPECT_TRUE(apart || image[i] == image[j]) << a.name << " and " << b.name;
            }
            for (int y = std::max(0, a.y - kGap / 2); y < std::min(height, a.y + a.height + kGap / 2); ++y)
            {
                for (int x = std::max(0, a.x - kGap / 2); x < std::min(width, a.x + a.width + kGap / 2); ++x)
                {
                    // Beside a cell of the same grid image, the gap repeats that cell's edge.
                    const bool besideAnotherCell = std::any_of(
                        sprites.begin(), sprites.end(),
                        [&](SheetRectangle const& b)
                        {
                            return &b != &a && AreCellsOfOneImage(a, b) && x >= b.x - kGap / 2 &&
                                   x < b.x + b.width + kGap / 2 && y >= b.y - kGap / 2 &&
                                   y < b.y + b.height + kGap / 2 && ((x >= b.x && x < b.x + b.width) ||
                                                                     (y >= b.y && y < b.y + b.height));
                        });
                    if (insideAny(x, y) || besideAnotherCell)
                    {
                        continue;
                    }
                    const int edgeX = std::clamp(x, a.x, a.x + a.width - 1);
                    const int edgeY = std::clamp(y, a.y, a.y + a.height - 1);
                    if (pixel(x, y) != pixel(edgeX, edgeY) && ++edgeFindings <= 5)
                    {
                        ADD_FAILURE() << a.name << ": (" << x << ", " << y << ") does not repeat its edge pixel ("
                                      << edgeX << ", " << edgeY << ")";
                    }
                }
            }
        }
        EXPECT_EQ(edgeFindings, 0);
    }
}

// Every file below a content root's "data/", relative to the root; the build's stamp is not content.
std::set<std::string> DataFiles(std::string const& root)
{
    std::set<std::string> files;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root + "/data"))
    {
        if (entry.is_regular_file() && entry.path().filename() != ".generated")
        {
            files.insert(std::filesystem::relative(entry.path(), root).string());
        }
    }
    return files;
}

TEST(ContentGenerator, ASecondRunWritesTheSameFilesByteForByte)
{
    TestSupport::TemporaryDirectory second;
    const std::string command = std::string(ZINGO_CONTENT_PROGRAM) + " " + second.Path() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::set<std::string> files = DataFiles(second.Path());
    EXPECT_EQ(files, DataFiles(ZINGO_CONTENT_ROOT));
    for (const std::string& file : files)
    {
        const std::vector<unsigned char> built = Bytes(Data(file));
        EXPECT_FALSE(built.empty()) << file;
        EXPECT_TRUE(built == Bytes(second.File(file))) << file;
    }
}
} // namespace
