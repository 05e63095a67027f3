// The render queue's order drawn for real in a window: surfaces whose material is translucent come after every
// opaque one and after the sky, farthest first, blended over what lies behind them and hidden by what lies in
// front, through their nearest surface only. Their meshes are made first, so that a queue drawing them in cluster
// order would draw them before everything else. A depth pass draws them as it draws the rest.

#include "scene_window.hpp"

#include "maple_grove/graphics/mg_render_target.hpp"
#include "ofe/express/ofe_sky.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "support/mesh_fixtures.hpp"

#include <string>

using EngineTestSupport::Pixel;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;
using namespace SceneTestSupport;

namespace
{
std::string ToString(Pixel const& pixel)
{
    return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ")";
}

// A material of the tint's colour and alpha on the blank texture.
MapleGrove::uint32 Glass(std::string const& name, MapleGrove::uint32 argb)
{
    return MaterialManager::AddOrReplaceMaterial(
        name, Material(MapleGrove::Graphics::Color(argb), MapleGrove::Graphics::InvalidTexture()));
}

class RenderQueueWindowTest : public SceneWindowTest
{
};
} // namespace

TEST_F(RenderQueueWindowTest, TranslucentSurfacesBlendFarthestFirstOverTheOpaqueSceneAndTheSky)
{
    const MeshHandle glass = CreateCubeMesh(Rgba(255, 255, 255));
    const MeshHandle dark = CreateCubeMesh(Rgba(30, 30, 30));
    ASSERT_LT(glass.GetSlotIndex(), dark.GetSlotIndex());
    // Seen from z = 8: a dark wall at z = -4 fills the middle of the picture; a blue glass cube stands before it
    // at the origin, a red one nearer still, half over the blue; a third glass cube hides behind the wall, and
    // a fourth hangs high against the sky.
    scene->Add(dark, Vector3(0.0f, 0.0f, -4.0f), Vector3(3.0f, 3.0f, 0.5f));
    scene->Add(glass, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)).SetMaterial(Glass("test_blue", 0x800000FF));
    scene->Add(glass, Vector3(-0.5f, 0.0f, 3.0f), Vector3(0.6f, 0.6f, 0.6f)).SetMaterial(Glass("test_red", 0x80FF0000));
    scene->Add(glass, Vector3(2.5f, 0.0f, -8.0f), Vector3(1.0f, 1.0f, 1.0f)).SetMaterial(Glass("test_red", 0x80FF0000));
    Graphic& high = scene->Add(glass, Vector3(0.0f, 3.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f));
    high.SetMaterial(Glass("test_white", 0x80FFFFFF));
    theMeshManager.DestroyMesh(glass);
    theMeshManager.DestroyMesh(dark);
    scene->Look(Vector3(0.0f, 0.0f, 8.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    const Image image = SceneImage();

    const Pixel wall = AtWorld(image, Vector3(2.5f, 0.0f, -3.5f));
    const Pixel blue = AtWorld(image, Vector3(0.6f, 0.0f, 1.0f));
    const Pixel red = AtWorld(image, Vector3(-1.0f, 0.0f, 3.6f));
    const Pixel both = AtWorld(image, Vector3(-0.3f, 0.0f, 3.6f));
    const Pixel sky = AtWorld(image, Vector3(1.5f, 3.0f, 0.0f));
    const Pixel glassOverSky = AtWorld(image, Vector3(0.0f, 3.0f, 0.5f));
    SCOPED_TRACE("wall " + ToString(wall) + ", blue " + ToString(blue) + ", red " + ToString(red) + ", both " +
                 ToString(both) + ", sky " + ToString(sky) + ", glass over the sky " + ToString(glassOverSky));

    // The glass behind the wall leaves it its own grey, with no red in it.
    EXPECT_LE(wall[0], wall[1] + 8);
    // Each glass tints the wall behind it and lets it show: its colour rises, the others fall below the wall's,
    // where a pale sheet would lift all three.
    EXPECT_GT(blue[2], wall[2] + 20);
    EXPECT_LT(blue[0], wall[0]);
    EXPECT_LT(blue[1], wall[1]);
    EXPECT_GT(red[0], wall[0] + 20);
    EXPECT_LT(red[1], wall[1]);
    EXPECT_LT(red[2], wall[2]);
    // Where they overlap the nearer red lies over the blue, and the blue still shows through it.
    EXPECT_GT(both[0], both[2]);
    EXPECT_GT(both[2], red[2] + 10);
    // Over the sky the glass lightens the sky rather than the scene target's clear colour.
    EXPECT_GT(glassOverSky[2], glassOverSky[0]);
    EXPECT_GE(Brightness(glassOverSky), Brightness(sky) - 30);
    EXPECT_EQ(glassOverSky[3], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A translucent graphic blends through its nearest surface only: a glass cube holding a smaller one inside it
// reads the same as a plain glass cube, not as two layers of glass.
TEST_F(RenderQueueWindowTest, ATranslucentGraphicBlendsItsNearestSurfaceOnly)
{
    ofeImplementation::MeshFileData nested = MeshFixtures::MakeCube(1.0f, Rgba(255, 255, 255));
    const ofeImplementation::MeshFileData inner = MeshFixtures::MakeCube(0.6f, Rgba(255, 255, 255));
    const auto offset = static_cast<MapleGrove::uint32>(nested.vertices.size());
    nested.vertices.insert(nested.vertices.end(), inner.vertices.begin(), inner.vertices.end());
    for (const auto index : inner.indices)
    {
        nested.indices.push_back(index + offset);
    }
    const MeshHandle twoLayers = theMeshManager.CreateMeshFromData(nested.vertices, nested.indices, nested.flags);
    const MeshHandle oneLayer = CreateCubeMesh(Rgba(255, 255, 255));
    const MeshHandle dark = CreateCubeMesh(Rgba(30, 30, 30));
    scene->Add(dark, Vector3(0.0f, 0.0f, -6.0f), Vector3(5.0f, 3.0f, 0.5f));
    scene->Add(twoLayers, Vector3(-1.6f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))
        .SetMaterial(Glass("test_ghost", 0x40FFFFFF));
    scene->Add(oneLayer, Vector3(1.6f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))
        .SetMaterial(Glass("test_ghost", 0x40FFFFFF));
    for (MeshHandle const& mesh : {twoLayers, oneLayer, dark})
    {
        theMeshManager.DestroyMesh(mesh);
    }
    scene->Look(Vector3(0.0f, 0.0f, 9.0f), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    const Image image = SceneImage();
    const Pixel wall = AtWorld(image, Vector3(0.0f, 2.0f, -5.5f));
    const Pixel nestedGlass = AtWorld(image, Vector3(-1.6f, 0.0f, 1.0f));
    const Pixel plainGlass = AtWorld(image, Vector3(1.6f, 0.0f, 1.0f));
    SCOPED_TRACE("wall " + ToString(wall) + ", nested " + ToString(nestedGlass) + ", plain " + ToString(plainGlass));
    EXPECT_GT(Brightness(plainGlass), Brightness(wall) + 30) << "the glass lightens the wall";
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_LE(std::abs(nestedGlass[channel] - plainGlass[channel]), 6) << channel;
    }
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE) << "the pass leaves depth writes on for what follows";
}

// A depth pass applies no material and draws every graphic into the depth, a translucent one as much as an opaque
// one: each once, in its cluster, where the main pass would draw the glass twice to blend it.
TEST_F(RenderQueueWindowTest, ADepthPassDrawsTranslucentGraphicsIntoTheDepthToo)
{
    scene->GetSky().SetVisible(false);
    const MeshHandle cube = CreateCubeMesh(Rgba(255, 255, 255));
    scene->Add(cube, Vector3(-2.0f, 0.0f, -5.0f), Vector3(1.0f, 1.0f, 1.0f));
    scene->Add(cube, Vector3(2.0f, 0.0f, -5.0f), Vector3(1.0f, 1.0f, 1.0f))
        .SetMaterial(Glass("test_depth_glass", 0x40FFFFFF));
    theMeshManager.DestroyMesh(cube);

    // Seen from the origin down -z through a box 8 m wide and high and 10 m deep: the cubes' near faces, at
    // z = -4, lie at depth 0.7, the left cube's middle at pixel (16, 32), the glass's at (48, 32).
    constexpr int kSize = 64;
    MapleGrove::Math::Matrix4 projection;
    projection[0] = 0.25f;
    projection[5] = 0.25f;
    projection[10] = -0.1f;
    const MapleGrove::Math::Matrix4 savedProjection = GetViewToProjection();
    MapleGrove::Graphics::RenderTarget target(kSize, kSize, MapleGrove::Graphics::kDepthTarget);
    RenderQueue& queue = TheRenderQueue();
    InstancedDrawRecorder recorder;
    // The pass's user sets the depth test it draws with: before the scene's first frame nothing has.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunction = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    target.BindRenderTarget();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    theShaderManager.BindShader(ofeShaders::theNoDetailShader);
    SetViewToProjection(projection);
    queue.SetAsDepthPass(true);
    queue.Render(MapleGrove::Math::Matrix4(), 1);
    queue.SetAsDepthPass(false);
    SetViewToProjection(savedProjection);
    target.UnbindRenderTarget();
    glDepthFunc(static_cast<GLenum>(depthFunction));
    if (depthTest == GL_FALSE)
    {
        glDisable(GL_DEPTH_TEST);
    }

    std::vector<MapleGrove::uint16> depths(kSize * kSize);
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(target.GetDepthTextureHandle()));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
    const auto depthAt = [&](int x, int y) { return depths[static_cast<size_t>(y) * kSize + x] / 65535.0f; };
    EXPECT_NEAR(depthAt(16, 32), 0.7f, 0.01f) << "the opaque cube";
    EXPECT_NEAR(depthAt(48, 32), 0.7f, 0.01f) << "the glass cube";
    EXPECT_EQ(depthAt(32, 32), 1.0f) << "nothing between them";
    EXPECT_EQ(recorder.instanceCounts, (std::vector<int>{1, 1}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
