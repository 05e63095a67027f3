// The 3D scene drawn for real in a window: the sky, 300 instanced cubes, depth, cascaded shadows in both the
// single-pass and the four-pass mode, an explosion from a particle sheet, debug lines and the 2D overlay, each
// checked on the pixels of the frame the framework's loop drew.

#include "scene_window.hpp"

#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "ofe/express/ofe_sky.hpp"
#include "ofe/ofe_cascaded_shadow_maps.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_particle_emitter.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

using EngineTestSupport::Pixel;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;
using namespace SceneTestSupport;

namespace
{
// Red clearly above green and blue.
bool IsRed(Pixel const& pixel)
{
    return pixel[0] > 60 && pixel[0] > pixel[1] + 40 && pixel[0] > pixel[2] + 40;
}

bool IsGreen(Pixel const& pixel)
{
    return pixel[1] > 60 && pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 40;
}

// A particle sheet of the test's own, loaded while alive: an emitter "explosion" of twelve chunks of the colour
// (0xAARRGGBB) flying slowly apart, on a plain white particle texture, as the game's smoke texture is where it is
// opaque.
class ExplosionSheet
{
public:
    explicit ExplosionSheet(std::string const& color)
    {
        const std::string meshFile = mFolder.File("chunk.msh");
        TestSupport::WriteFile(meshFile, MeshFixtures::ReadableText(MeshFixtures::MakeCube(0.5f, 0xFFFFFFFFu)));
        const std::string sheetFile = mFolder.File("particles.json");
        TestSupport::WriteFile(sheetFile, R"({"particle_meshes": [{"name": "chunk", "source": ")" + meshFile + R"("}],
            "particles": [{"name": "fire", "mesh": "chunk", "life_time": 400, "speed": 1.5, "launch_spread": 1,
                           "scale": 0.4, "fade_out": 100, "color": ")" +
                                              color + R"("}],
            "emitters": [{"name": "explosion", "particles": ["fire"], "life_time": 100, "spawn_rate": 0,
                          "spawn_count": 12}]})");
        loaded = theParticleManager.LoadParticleSheetFromFile("scene_test", sheetFile);
        const std::vector<MapleGrove::uint8> white(4 * 4 * 4, 0xFF);
        ofeImplementation::theSmokeTextureHandle =
            MapleGrove::Graphics::theTextureManager.CreateTextureFromPixelData(white.data(), 4, 4);
    }
    ~ExplosionSheet()
    {
        theParticleManager.ClearAllParticles();
        theParticleManager.UnloadAllSheets();
        MapleGrove::Graphics::theTextureManager.DestroyTexture(ofeImplementation::theSmokeTextureHandle);
        ofeImplementation::theSmokeTextureHandle = MapleGrove::Graphics::InvalidTexture();
    }
    ExplosionSheet(ExplosionSheet const&) = delete;
    ExplosionSheet& operator=(ExplosionSheet const&) = delete;

    bool loaded = false;

private:
    TestSupport::TemporaryDirectory mFolder;
};

class GameSceneWindowTest : public SceneWindowTest
{
protected:
    // The shadow atlas's depth as the last frame left it.
    std::vector<MapleGrove::uint16> AtlasDepths() const
    {
        MapleGrove::Graphics::RenderTarget const& atlas = scene->GetShadowMaps()->GetAtlas();
        std::vector<MapleGrove::uint16> depths(static_cast<size_t>(atlas.GetWidth()) * atlas.GetHeight());
        glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(atlas.GetDepthTextureHandle()));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
        return depths;
    }
};
} // namespace

TEST_F(GameSceneWindowTest, TheSkyLightsEverythingAboveTheHorizon)
{
    scene->Look(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, -10.0f));
    Frame();
    const Image image = SceneImage();
    for (int x = 0; x < image.width; x += image.width / 8)
    {
        for (int y = 0; y < image.height / 2 - 10; y += image.height / 8)
        {
            const Pixel sky = image.At(x, y);
            EXPECT_GT(Brightness(sky), 60) << x << ", " << y;
            EXPECT_EQ(sky[3], 255);
        }
    }
}

TEST_F(GameSceneWindowTest, ThreeHundredCubesOfOneMeshAreAllDrawnInThreeInstancedDraws)
{
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    std::vector<Vector3> positions;
    for (int row = 0; row < 15; ++row)
    {
        for (int column = 0; column < 20; ++column)
        {
            positions.emplace_back(1.5f * static_cast<float>(column) - 14.25f, static_cast<float>(row) - 7.0f, 0.0f);
            scene->Add(cube, positions.back(), Vector3(0.3f, 0.3f, 0.3f));
        }
    }
    theMeshManager.DestroyMesh(cube);
    scene->DisableShadows();
    scene->Look(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, 0.0f));
    // The environment map draws its six faces at the first frame only.
    Frame();
    InstancedDrawRecorder recorder;
    Frame();
    const Image image = SceneImage();
    for (Vector3 const& position : positions)
    {
        EXPECT_TRUE(IsRed(AtWorld(image, position))) << position.x << ", " << position.y;
    }
    // The sky once, the cubes in batches of 128.
    std::vector<int> counts = recorder.instanceCounts;
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 44, 128, 128}));
}

TEST_F(GameSceneWindowTest, ANearCubeHidesAFarOneDrawnAfterIt)
{
    // The nearer mesh is made first, so its cluster is drawn first and only depth keeps it in front.
    const MeshHandle near = CreateCubeMesh(Rgba(255, 0, 0));
    const MeshHandle far = CreateCubeMesh(Rgba(0, 255, 0));
    ASSERT_LT(near.GetSlotIndex(), far.GetSlotIndex());
    scene->Add(near, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f));
    scene->Add(far, Vector3(0.0f, 0.0f, -6.0f), Vector3(3.0f, 3.0f, 3.0f));
    theMeshManager.DestroyMesh(near);
    theMeshManager.DestroyMesh(far);
    scene->Look(Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    const Image image = SceneImage();
    EXPECT_TRUE(IsRed(AtWorld(image, Vector3(0.0f, 0.0f, 0.5f))));
    EXPECT_TRUE(IsGreen(AtWorld(image, Vector3(1.5f, 1.5f, -3.0f))));
}

// A box casts its shadow in both modes, a translucent one (a ghost's tint) as well, as long as its alpha is above
// the shadow program's cut-away; below it the box casts none.
TEST_F(GameSceneWindowTest, ABoxOnAPlaneCastsAShadowInBothShadowModes)
{
    const struct
    {
        const char* name;
        MapleGrove::uint32 tint;
        bool castsShadow;
    } casters[] = {
        {"opaque", 0xFFFFFFFFu, true},
        {"a ghost's tint", 0x40FFFFFFu, true},
        {"alpha below the cut-away", 0x30FFFFFFu, false},
    };
    // The sun stands high behind the camera's right shoulder's opposite: the shadow falls towards -z.
    const Vector3 shadowed(0.0f, 0.0f, -2.3f);
    const Vector3 lit(3.0f, 0.0f, -2.3f);
    for (auto const& caster : casters)
    {
        scene->Clear();
        const MeshHandle ground = CreatePlaneMesh(Rgba(180, 180, 180));
        const MeshHandle box = CreateCubeMesh(Rgba(180, 180, 180));
        scene->Add(ground, Vector3(0.0f, 0.0f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        scene->Add(box, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))
            .SetMaterial(
                MaterialManager::AddOrReplaceMaterial("test_caster", Material(MapleGrove::Graphics::Color(caster.tint),
                                                                              MapleGrove::Graphics::InvalidTexture())));
        theMeshManager.DestroyMesh(ground);
        theMeshManager.DestroyMesh(box);
        scene->Look(Vector3(0.0f, 12.0f, 4.0f), Vector3(0.0f, 0.0f, -1.0f));
        for (const bool singlePass : {true, false})
        {
            SCOPED_TRACE(std::string(caster.name) + (singlePass ? ", single pass" : ", four passes"));
            ShadowSettings settings;
            settings.mapSize = 512;
            settings.singlePass = singlePass;
            scene->EnableShadows(settings);
            Frame();
            const Image image = SceneImage();
            const int dark = Brightness(AtWorld(image, shadowed));
            const int bright = Brightness(AtWorld(image, lit));
            if (caster.castsShadow)
            {
                EXPECT_LT(dark * 10, bright * 7) << dark << " against " << bright;
                EXPECT_GT(dark, 0);
            }
            else
            {
                EXPECT_GT(dark * 10, bright * 9) << dark << " against " << bright;
            }
        }
    }
    scene->Clear();
}

// A race opens with the settings it had: the shadow atlas and the environment map are kept (the map drawn again,
// for the world may have changed); other shadow settings make new maps at the next frame, and no shadows none.
TEST_F(GameSceneWindowTest, UnchangedSettingsKeepTheShadowAndEnvironmentMaps)
{
    Frame();
    CascadedShadowMaps const* maps = scene->GetShadowMaps();
    CubeRenderTarget const* environment = scene->GetEnvironmentMap(0);
    ASSERT_NE(maps, nullptr);
    std::vector<int> draws[2];
    for (const bool enabledAgain : {false, true})
    {
        ShadowSettings settings;
        settings.mapSize = 512;
        if (enabledAgain)
        {
            scene->EnableShadows(settings);
            scene->EnableEnvironmentMap(0, {64, false});
        }
        InstancedDrawRecorder recorder;
        Frame();
        draws[enabledAgain ? 1 : 0] = recorder.instanceCounts;
        EXPECT_EQ(scene->GetShadowMaps(), maps);
        EXPECT_EQ(scene->GetEnvironmentMap(0), environment);
    }
    // The sky for the picture, then for the six faces of the map once more.
    EXPECT_EQ(draws[0].size(), 1u);
    EXPECT_EQ(draws[1].size(), 7u);

    ShadowSettings larger;
    larger.mapSize = 1024;
    scene->EnableShadows(larger);
    EXPECT_EQ(scene->GetShadowMaps(), nullptr) << "the old atlas goes at once";
    Frame();
    ASSERT_NE(scene->GetShadowMaps(), nullptr);
    EXPECT_EQ(scene->GetShadowMaps()->GetAtlas().GetWidth(), 2048);
    scene->DisableShadows();
    Frame();
    EXPECT_EQ(scene->GetShadowMaps(), nullptr);
    EXPECT_FALSE(scene->AreShadowsEnabled());
}

// Targets made ahead of the first frame are the very ones it draws into: nothing is made again or held twice.
TEST_F(GameSceneWindowTest, PreparedTargetsAreTheOnesTheFirstFrameDrawsInto)
{
    ASSERT_EQ(scene->GetShadowMaps(), nullptr) << "made at the first render, not before";
    scene->PrepareRenderTargets();
    CascadedShadowMaps const* maps = scene->GetShadowMaps();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->GetAtlas().GetWidth(), 1024);
    MapleGrove::Graphics::RenderTarget const& target = scene->GetSceneTarget();
    EXPECT_EQ(target.GetWidth(), MapleGrove::Graphics::ScreenWidth());
    const auto color = target.GetTextureHandle();

    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    scene->Add(cube, Vector3(0.0f, 0.0f, -6.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(cube);
    scene->Look(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, -6.0f));
    Frame();
    EXPECT_EQ(scene->GetShadowMaps(), maps);
    EXPECT_EQ(&scene->GetSceneTarget(), &target);
    EXPECT_EQ(scene->GetSceneTarget().GetTextureHandle(), color);
    const Image image = SceneImage();
    EXPECT_TRUE(IsRed(image.At(image.width / 2, image.height / 2))) << "the frame drew into the prepared target";

    // Without shadows there is no atlas to make.
    scene->DisableShadows();
    scene->PrepareRenderTargets();
    EXPECT_EQ(scene->GetShadowMaps(), nullptr);
}

// A frame drawn out of sight runs every pass of a frame, the shadow pass into a small atlas of its own that goes
// with it, and leaves the scene target holding its picture; shadow maps made before stay as they were.
TEST_F(GameSceneWindowTest, AFrameDrawnOutOfSightRunsEveryPassWithAnAtlasOfItsOwn)
{
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    scene->Add(cube, Vector3(0.0f, 0.0f, -6.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(cube);
    scene->Look(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, -6.0f));
    ASSERT_EQ(scene->GetShadowMaps(), nullptr);
    std::vector<MapleGrove::uint32> programs;
    {
        InstancedDrawRecorder recorder;
        scene->DrawOutOfSight();
        programs = recorder.programs;
    }
    const auto drewWith = [&programs](ShaderHandle const& shader)
    {
        const MapleGrove::uint32 program = ofeImplementation::ShaderHandleToProgramID(shader);
        return std::find(programs.begin(), programs.end(), program) != programs.end();
    };
    EXPECT_TRUE(drewWith(ofeShaders::theSolidShadowPassShader)) << "the shadow pass";
    EXPECT_TRUE(drewWith(ofeShaders::theHighDetailShader)) << "the lit pass";
    EXPECT_EQ(scene->GetShadowMaps(), nullptr) << "the frame's atlas went with it";
    const Image image = SceneImage();
    EXPECT_TRUE(IsRed(image.At(image.width / 2, image.height / 2)));

    // The scene's own settings are untouched: its next frame makes the atlas at their size, which a later frame
    // out of sight leaves in place.
    Frame();
    CascadedShadowMaps const* maps = scene->GetShadowMaps();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->GetAtlas().GetWidth(), 1024);
    scene->DrawOutOfSight();
    EXPECT_EQ(scene->GetShadowMaps(), maps);
}

TEST_F(GameSceneWindowTest, TheShadowPassLeavesOutGraphicsWithAProgramOfTheirOwn)
{
    // The sky is one: drawn by an ordinary pass, never into the shadow atlas (nor would the water be). A
    // translucent graphic (a ghost) is drawn into it like any other caster.
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 255, 255));
    scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    const Material ghost(MapleGrove::Graphics::Color(0x40FFFFFFu), MapleGrove::Graphics::InvalidTexture());
    scene->Add(cube, Vector3(3.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))
        .SetMaterial(MaterialManager::AddOrReplaceMaterial("test_ghost_caster", ghost));
    theMeshManager.DestroyMesh(cube);
    theShaderManager.BindShader(ofeShaders::theShadowPassShader);
    RenderQueue& queue = TheRenderQueue();
    std::vector<int> counts[2];
    for (const bool shadowPass : {false, true})
    {
        InstancedDrawRecorder recorder;
        queue.SetAsShadowPass(shadowPass);
        queue.Render(MapleGrove::Math::Matrix4(), 1);
        counts[shadowPass ? 1 : 0] = recorder.instanceCounts;
    }
    queue.SetAsShadowPass(false);
    // The sky, the opaque cube and the translucent one twice (its depth, then its colour); in the shadow pass the
    // two cubes, each with its own material.
    EXPECT_EQ(counts[0].size(), 4u);
    EXPECT_EQ(counts[1], (std::vector<int>{1, 1}));
}

// A pass with a cull volume draws the graphics that can reach its clip box; the rest it leaves out.
TEST_F(GameSceneWindowTest, ACullVolumeLeavesOutWhatLiesWhollyOutsideIt)
{
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 255, 255));
    scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    scene->Add(cube, Vector3(2.2f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    scene->Add(cube, Vector3(12.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(cube);
    // The clip box of this volume is the world's box from -2 to 2 on every axis.
    MapleGrove::Math::Matrix4 volume;
    volume[0] = volume[5] = volume[10] = 0.5f;
    theShaderManager.BindShader(ofeShaders::theShadowPassShader);
    RenderQueue& queue = TheRenderQueue();
    queue.SetAsShadowPass(true);
    queue.SetCullVolumes({volume});
    InstancedDrawRecorder recorder;
    queue.Render(MapleGrove::Math::Matrix4(), 1);
    queue.SetCullVolumes({});
    queue.SetAsShadowPass(false);

    EXPECT_EQ(recorder.instanceCounts, (std::vector<int>{2})) << "the cube at 12 is left out";
}

// A view volume leaves out what lies wholly outside the camera's frustum and keeps what reaches into it; a graphic
// with a program of its own (the sky) is drawn whatever its transform.
TEST_F(GameSceneWindowTest, AViewVolumeLeavesOutWhatTheCameraCannotSee)
{
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 255, 255));
    // Looking down -z from the origin, 90 degrees wide and high, from 1 to 100. The cube's bounding sphere is
    // taken wide (its radius times the transform's largest possible stretch): one just past an edge is kept.
    const MapleGrove::Math::Matrix4 projection =
        OrchidForge::Game::ComputeSceneProjection(2.0f * std::atan(1.0f), 1.0f, 1.0f, 100.0f);
    const struct
    {
        Vector3 position;
        int drawn;
    } cases[] = {{Vector3(0.0f, 0.0f, -10.0f), 1},  {Vector3(10.4f, 0.0f, -10.0f), 1},
                 {Vector3(0.0f, 0.0f, 10.0f), 0},   {Vector3(30.0f, 0.0f, -10.0f), 0},
                 {Vector3(0.0f, -20.0f, -10.0f), 0}, {Vector3(0.0f, 0.0f, -150.0f), 0}};
    RenderQueue& queue = TheRenderQueue();
    theShaderManager.BindShader(ofeShaders::theLowDetailShader);
    for (auto const& c : cases)
    {
        Graphic& graphic = scene->Add(cube, c.position, Vector3(1.0f, 1.0f, 1.0f));
        for (const bool volume : {true, false})
        {
            InstancedDrawRecorder recorder;
            if (volume)
            {
                queue.SetViewVolume(projection);
            }
            queue.Render(MapleGrove::Math::Matrix4(), 1);
            queue.ClearViewVolume();
            std::sort(recorder.instanceCounts.begin(), recorder.instanceCounts.end());
            // The sky, drawn with its own program, is always the first single draw.
            const std::vector<int> expected = !volume || c.drawn == 1 ? std::vector<int>{1, 1} : std::vector<int>{1};
            EXPECT_EQ(recorder.instanceCounts, expected)
                << "cube at " << c.position.x << ", " << c.position.y << ", " << c.position.z
                << (volume ? " with" : " without") << " the volume";
        }
        graphic.SetVisible(false);
    }
    theMeshManager.DestroyMesh(cube);
}

// The atlas is cleared only where the last frame drew; what a caster left behind is gone all the same: after a
// move, the atlas is exactly the one a new atlas gets.
TEST_F(GameSceneWindowTest, AMovedCasterLeavesTheAtlasAsANewOneWouldBe)
{
    const MeshHandle box = CreateCubeMesh(Rgba(180, 180, 180));
    Graphic& caster = scene->Add(box, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(box);
    scene->Look(Vector3(0.0f, 12.0f, 4.0f), Vector3(0.0f, 0.0f, -1.0f));
    for (const bool singlePass : {true, false})
    {
        SCOPED_TRACE(singlePass ? "single pass" : "four passes");
        ShadowSettings settings;
        settings.mapSize = 512;
        settings.singlePass = singlePass;
        scene->EnableShadows(settings);
        caster.SetObjectToWorldTransform(MapleGrove::Math::CreateTranslation(Vector3(0.0f, 1.0f, 0.0f)));
        Frame();
        const std::vector<MapleGrove::uint16> before = AtlasDepths();
        caster.SetObjectToWorldTransform(MapleGrove::Math::CreateTranslation(Vector3(6.0f, 1.0f, -3.0f)));
        Frame();
        const std::vector<MapleGrove::uint16> moved = AtlasDepths();
        scene->DisableShadows();
        scene->EnableShadows(settings);
        Frame();
        const std::vector<MapleGrove::uint16> fresh = AtlasDepths();
        EXPECT_NE(before, moved);
        EXPECT_TRUE(moved == fresh);
        EXPECT_LT(*std::min_element(fresh.begin(), fresh.end()), 65535) << "the caster is in the atlas";
    }
}

TEST_F(GameSceneWindowTest, WithoutTheViewportExtensionOnlyTheFourPassModeRuns)
{
    ShadowSettings settings;
    settings.mapSize = 256;
    CascadedShadowMaps maps(settings);
    Light sun;
    Camera camera;
    camera.LookAt(Vector3(0, 0, 0), Vector3(5, 5, 5), Vector3(0, 1, 0));
    maps.InitializeCascadedShadowMaps(settings, scene->GetViewToProjection(), camera.ComputeView(), sun);
    maps.RenderShadowTargets(settings);
    const bool offered = mgImplementation::IsExtensionEnabled("GL_AMD_vertex_shader_viewport_index");
    EXPECT_EQ(maps.GetViewportCount(), offered ? 4 : 1);
    settings.singlePass = false;
    maps.RenderShadowTargets(settings);
    EXPECT_EQ(maps.GetViewportCount(), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GameSceneWindowTest, AnExplosionDrawsParticlesNearItsPositionUntilTheyDie)
{
    const ExplosionSheet sheet("0xFFFF8020");
    ASSERT_TRUE(sheet.loaded);

    const Vector3 position(0.0f, 2.0f, 0.0f);
    scene->Look(Vector3(0.0f, 2.0f, 8.0f), position);
    Frame();
    const Image before = SceneImage();

    ParticleEmitter explosion("scene_test", "explosion");
    explosion.mObjectToWorld = MapleGrove::Math::CreateTranslation(position);
    explosion.StartEmitter();
    explosion.Update(0.02f);
    EXPECT_GT(theParticleManager.GetParticleCount(), 0u);
    Frame(0.02f);
    const Image after = SceneImage();
    int changed = 0;
    const MapleGrove::Math::Vector3 centre = scene->WorldPositionToScreenPosition(
        position, static_cast<float>(after.width), static_cast<float>(after.height));
    for (int y = static_cast<int>(centre.y) - 40; y <= static_cast<int>(centre.y) + 40; y += 2)
    {
        for (int x = static_cast<int>(centre.x) - 40; x <= static_cast<int>(centre.x) + 40; x += 2)
        {
            changed += before.At(x, y) != after.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 50);
    // Far from the explosion nothing changed.
    EXPECT_EQ(before.At(20, 20), after.At(20, 20));

    for (int frame = 0; frame < 10 && theParticleManager.GetParticleCount() > 0; ++frame)
    {
        explosion.Update(0.1f);
        Frame(0.1f);
    }
    EXPECT_FALSE(explosion.IsEmitting());
    EXPECT_EQ(theParticleManager.GetParticleCount(), 0u);
}

TEST_F(GameSceneWindowTest, DebugLinesKeepTheirExactColour)
{
    for (int line = 0; line <= 40; ++line)
    {
        const float y = 0.05f * static_cast<float>(line) - 1.0f;
        scene->Lines().VisualizeLine(Vector3(-3.0f, y, 0.0f), Vector3(0.0f, y, 0.0f), 0xFF00FF00u);
        scene->Lines().PermanentLine(Vector3(0.5f, y, 0.0f), Vector3(3.0f, y, 0.0f), 0xFFFF0000u);
    }
    scene->Look(Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    const Image image = SceneImage();
    const auto countOf = [&image](Pixel const& colour, int fromX, int toX)
    {
        int count = 0;
        for (int y = image.height / 2 - 60; y < image.height / 2 + 60; ++y)
        {
            for (int x = fromX; x < toX; ++x)
            {
                count += image.At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    };
    const int middle = image.width / 2;
    EXPECT_GT(countOf(Pixel{0, 255, 0, 255}, middle - 200, middle - 20), 100);
    EXPECT_GT(countOf(Pixel{255, 0, 0, 255}, middle + 60, middle + 200), 100);
    EXPECT_EQ(countOf(Pixel{255, 0, 0, 255}, middle - 200, middle - 20), 0);
}

TEST_F(GameSceneWindowTest, TheTwoDimensionalOverlayLiesOnTopOfTheThreeDimensionalImage)
{
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    theMeshManager.DestroyMesh(cube);
    scene->Look(Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 0.0f));
    const float middleX = MapleGrove::Graphics::ScreenWidth() * 0.5f;
    const float middleY = MapleGrove::Graphics::ScreenHeight() * 0.5f;
    MapleGrove::Graphics::BoxShape box(40.0f, 40.0f, MapleGrove::Graphics::Color(0xFF0000FFu),
                                       MapleGrove::Math::Vector2(middleX - 20.0f, middleY - 20.0f));
    scene->AddGraphic(box);
    Frame();
    const Image image = WindowImage();
    // The box over the cube's middle; the cube beside it; the sky in a corner.
    EXPECT_EQ(image.At(static_cast<int>(middleX), static_cast<int>(middleY)), (Pixel{0, 0, 255, 255}));
    EXPECT_TRUE(IsRed(image.At(static_cast<int>(middleX) + 60, static_cast<int>(middleY))));
    EXPECT_GT(Brightness(image.At(10, 10)), 60);
    scene->RemoveGraphic(&box);
}

namespace
{
// A scene laid over a 2D picture of its own: a blue box over the whole window is drawn before the 3D image.
class SceneOverABackground : public TestScene
{
public:
    void OnOrthographicRender() const override
    {
        MapleGrove::Graphics::BoxShape background(static_cast<float>(MapleGrove::Graphics::ScreenWidth()),
                                                  static_cast<float>(MapleGrove::Graphics::ScreenHeight()),
                                                  MapleGrove::Graphics::Color(0xFF0000FFu),
                                                  MapleGrove::Math::Vector2(0.0f, 0.0f));
        background.Render();
        TestScene::OnOrthographicRender();
    }
};

// The first column from the left whose pixel in the row is red, or -1.
int FirstRedColumn(Image const& image, int y)
{
    for (int x = 0; x < image.width; ++x)
    {
        if (IsRed(image.At(x, y)))
        {
            return x;
        }
    }
    return -1;
}
} // namespace

// Without a sky the 3D image is transparent where nothing was drawn: what lies behind it shows there, and the
// drawn cube covers it.
TEST_F(GameSceneWindowTest, WithoutASkyTheBackgroundShowsWhereNothingWasDrawn)
{
    scene->OnClose();
    scene = std::make_unique<SceneOverABackground>();
    scene->OnOpen();
    scene->DisableShadows();
    scene->GetSky().SetVisible(false);
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    theMeshManager.DestroyMesh(cube);
    scene->Look(Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    Frame();
    const Image image = WindowImage();
    const int middleX = image.width / 2;
    const int middleY = image.height / 2;
    EXPECT_TRUE(IsRed(image.At(middleX, middleY))) << "the cube";
    for (auto const& corner : {std::pair{5, 5}, std::pair{image.width - 6, 5}, std::pair{5, image.height - 6},
                               std::pair{image.width - 6, image.height - 6}})
    {
        EXPECT_EQ(image.At(corner.first, corner.second), (Pixel{0, 0, 255, 255}))
            << corner.first << ", " << corner.second;
    }
}

// Without a sky, what is drawn over nothing keeps the alpha its program gives: half-transparent particles and a
// half-transparent glass cube reach the window laid over the blue background, each window pixel the image's
// premultiplied colour (as the 2D program reads it) over the blue it lets through.
TEST_F(GameSceneWindowTest, WithoutASkyParticlesAndGlassOverNothingBlendWithTheBackground)
{
    scene->OnClose();
    scene = std::make_unique<SceneOverABackground>();
    scene->OnOpen();
    scene->DisableShadows();
    scene->GetSky().SetVisible(false);
    const ExplosionSheet sheet("0x80FF8020");
    ASSERT_TRUE(sheet.loaded);
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 255, 255));
    const Vector3 glass(-2.0f, 0.0f, 0.0f);
    scene->Add(cube, glass, Vector3(0.8f, 0.8f, 0.8f))
        .SetMaterial(
            MaterialManager::AddOrReplaceMaterial("test_red_glass", Material(MapleGrove::Graphics::Color(0x80FF0000u),
                                                                             MapleGrove::Graphics::InvalidTexture())));
    theMeshManager.DestroyMesh(cube);
    const Vector3 explosionAt(2.0f, 0.0f, 0.0f);
    scene->Look(Vector3(0.0f, 0.0f, 8.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    const Image before = WindowImage();

    ParticleEmitter explosion("scene_test", "explosion");
    explosion.mObjectToWorld = MapleGrove::Math::CreateTranslation(explosionAt);
    explosion.StartEmitter();
    explosion.Update(0.02f);
    Frame(0.02f);
    const Image drawn = SceneImage();
    const Image window = WindowImage();
    ASSERT_EQ(drawn.width, window.width);
    ASSERT_EQ(drawn.height, window.height);

    // The window pixel the image's pixel gives over the blue background, colour clamped to alpha as the 2D
    // program's unpremultiplying does.
    const auto laidOverBlue = [](Pixel const& image)
    {
        Pixel expected;
        for (int channel = 0; channel < 3; ++channel)
        {
            const int background = channel == 2 ? 255 : 0;
            expected[channel] = static_cast<MapleGrove::uint8>(std::min(image[channel], image[3]) +
                                                               background * (255 - image[3]) / 255);
        }
        expected[3] = 255;
        return expected;
    };
    const auto isLaidOverBlue = [&laidOverBlue](Pixel const& image, Pixel const& shown)
    {
        const Pixel expected = laidOverBlue(image);
        for (int channel = 0; channel < 3; ++channel)
        {
            if (std::abs(expected[channel] - shown[channel]) > 4)
            {
                return false;
            }
        }
        return true;
    };

    const MapleGrove::Math::Vector3 glassCentre = scene->WorldPositionToScreenPosition(
        glass + Vector3(0.0f, 0.0f, 0.8f), static_cast<float>(window.width), static_cast<float>(window.height));
    const Pixel glassImage = drawn.At(static_cast<int>(glassCentre.x), static_cast<int>(glassCentre.y));
    const Pixel glassShown = window.At(static_cast<int>(glassCentre.x), static_cast<int>(glassCentre.y));
    EXPECT_NEAR(glassImage[3], 128, 3) << "the glass's own alpha, not opaque";
    EXPECT_TRUE(isLaidOverBlue(glassImage, glassShown));
    EXPECT_GT(glassShown[0], 60) << "the glass shows";
    EXPECT_GT(glassShown[2], 100) << "the background shows through it";
    EXPECT_LT(glassShown[1], 100) << "no light of the image's clear colour";

    const MapleGrove::Math::Vector3 centre = scene->WorldPositionToScreenPosition(
        explosionAt, static_cast<float>(window.width), static_cast<float>(window.height));
    int changed = 0;
    int seeThrough = 0;
    for (int y = static_cast<int>(centre.y) - 40; y <= static_cast<int>(centre.y) + 40; y += 2)
    {
        for (int x = static_cast<int>(centre.x) - 40; x <= static_cast<int>(centre.x) + 40; x += 2)
        {
            if (before.At(x, y) == window.At(x, y))
            {
                continue;
            }
            ++changed;
            EXPECT_TRUE(isLaidOverBlue(drawn.At(x, y), window.At(x, y))) << x << ", " << y;
            seeThrough += drawn.At(x, y)[3] < 250 && window.At(x, y)[2] > 100 && window.At(x, y)[0] > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 50);
    EXPECT_GT(seeThrough, 20) << "particles the background shows through";
}

// The 3D image is a sprite of the 2D scene: the active 2D camera moves it as it moves every graphic, and with the
// camera back at rest it lies on the window as drawn.
TEST_F(GameSceneWindowTest, TheActiveTwoDimensionalCameraMovesTheThreeDimensionalImage)
{
    scene->DisableShadows();
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 0, 0));
    scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(cube);
    scene->Look(Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 0.0f));
    MapleGrove::Graphics::Camera& camera = MapleGrove::Graphics::GetActiveCamera();
    struct Case
    {
        float cameraX;
        int shift;
    };
    for (Case const& c : {Case{100.0f, -100}, Case{-40.0f, 40}, Case{0.0f, 0}})
    {
        SCOPED_TRACE(c.cameraX);
        camera.SetPosition(MapleGrove::Math::Vector2(c.cameraX, 0.0f));
        Frame();
        const int row = MapleGrove::Graphics::ScreenHeight() / 2;
        const int drawn = FirstRedColumn(SceneImage(), row);
        ASSERT_GT(drawn, 100);
        EXPECT_NEAR(FirstRedColumn(WindowImage(), row), drawn + c.shift, 1);
    }
}

namespace
{
MapleGrove::uint32 ProgramName(ShaderHandle const& shader)
{
    theShaderManager.BindShader(shader);
    return mgImplementation::Renderer::GetCurrentProgram();
}
} // namespace

// A shadow pass draws a caster that cannot be cut away (no albedo texture, opaque enough material and vertex
// colours) with the depth program without the cut-away test, and any other with the one that has it.
TEST_F(GameSceneWindowTest, OnlyCastersThatCannotBeCutAwaySkipTheCutAwayTest)
{
    const MapleGrove::uint32 solid = ProgramName(ofeShaders::theSolidShadowPassShader);
    const MapleGrove::uint32 cutting = ProgramName(ofeShaders::theShadowPassShader);
    ASSERT_NE(solid, cutting);
    struct Case
    {
        char const* name;
        MapleGrove::uint32 vertexColour;
        MapleGrove::uint32 tint;
        bool textured;
        std::vector<MapleGrove::uint32> programs;
    };
    const Case cases[] = {
        {"opaque and untextured", 0xFF808080u, 0xFFFFFFFFu, false, {solid}},
        {"vertex alpha below the limit", 0x30808080u, 0xFFFFFFFFu, false, {cutting}},
        {"a translucent material above the limit", 0xFF808080u, 0x80FFFFFFu, false, {solid}},
        {"material alpha below the limit", 0xFF808080u, 0x33FFFFFFu, false, {cutting}},
        {"half alpha of each, a quarter in all", 0x80808080u, 0x80FFFFFFu, false, {cutting}},
        {"an albedo texture", 0xFF808080u, 0xFFFFFFFFu, true, {cutting}},
    };
    RenderQueue& queue = TheRenderQueue();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->Clear();
        const MeshHandle cube = CreateCubeMesh(c.vertexColour);
        const MapleGrove::uint32 material = MaterialManager::AddOrReplaceMaterial(
            "caster", Material(MapleGrove::Graphics::Color(c.tint),
                               c.textured ? MapleGrove::Graphics::kBlankTexture : MapleGrove::Graphics::InvalidTexture()));
        scene->Add(cube, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)).SetMaterial(material);
        theMeshManager.DestroyMesh(cube);

        theShaderManager.BindShader(ofeShaders::theShadowPassShader);
        queue.SetAsShadowPass(true);
        queue.SetSolidCasterProgram(ofeShaders::theSolidShadowPassShader);
        InstancedDrawRecorder recorder;
        queue.Render(MapleGrove::Math::Matrix4(), 1);
        queue.SetSolidCasterProgram(InvalidShader());
        queue.SetAsShadowPass(false);
        EXPECT_EQ(recorder.programs, c.programs);
    }
    scene->Clear();
}
