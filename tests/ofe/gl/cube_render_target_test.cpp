// Cube targets drawn for real: a new target becomes valid after one bind-unbind cycle, and the scene's
// environment map, read back face by face, shows coloured markers where a lookup in their direction expects
// them (the -Y face included) and the nearest of two surfaces in one direction.

#include "scene_window.hpp"

#include "support/test_support.hpp"

using EngineTestSupport::Pixel;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;
using namespace SceneTestSupport;

namespace
{
constexpr int kMapSize = 64;

Image ReadFace(CubeRenderTarget const& target, int face)
{
    Image image{kMapSize, kMapSize, std::vector<MapleGrove::uint8>(kMapSize * kMapSize * 4)};
    glBindTexture(GL_TEXTURE_CUBE_MAP, target.GetColorTextureName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return image;
}

// Texel (s, t) of a face as a lookup addresses it: s across, t along the rows as stored.
Pixel Texel(Image const& face, float s, float t)
{
    return face.At(static_cast<int>(s * kMapSize), kMapSize - 1 - static_cast<int>(t * kMapSize));
}

bool Dominates(Pixel const& pixel, int channel)
{
    for (int other = 0; other < 3; ++other)
    {
        if (other != channel && pixel[channel] < pixel[other] + 40)
        {
            return false;
        }
    }
    return pixel[channel] > 60;
}

class CubeRenderTargetTest : public SceneWindowTest
{
};
} // namespace

TEST_F(CubeRenderTargetTest, ATargetIsValidAfterOneCycleAndRefusesSecondBinds)
{
    CubeRenderTarget target(32, MapleGrove::Graphics::kColorTarget);
    EXPECT_FALSE(target.IsTextureValid());
    TestSupport::ErrorRecorder errors;
    target.BindRenderTarget();
    target.BindRenderTarget();
    target.BindCubeFaceRenderTarget(2);
    target.UnbindRenderTarget();
    EXPECT_TRUE(target.IsTextureValid());
    target.BindCubeMapDepthTexture(true, 5);
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_NE(errors.messages[0].find("already bound"), std::string::npos);
    EXPECT_NE(errors.messages[1].find("Cannot bind depth texture"), std::string::npos);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], MapleGrove::Graphics::ScreenWidth());
    EXPECT_EQ(viewport[3], MapleGrove::Graphics::ScreenHeight());

    CubeRenderTarget::DestroyGraphicsContext();
    EXPECT_FALSE(target.IsTextureValid());
    CubeRenderTarget::CreateGraphicsContext();
    EXPECT_NE(target.GetColorTextureName(), 0u);
}

TEST_F(CubeRenderTargetTest, TexturesAreCountedWhileTheyExist)
{
    const MapleGrove::uint64 before = mgImplementation::mgiUsedTextureMemory;
    {
        CubeRenderTarget colour(256, MapleGrove::Graphics::kColorTarget);
        EXPECT_EQ(mgImplementation::mgiUsedTextureMemory - before, 1572864u);
        CubeRenderTarget both(64, MapleGrove::Graphics::kColorAndDepthTarget);
        EXPECT_EQ(mgImplementation::mgiUsedTextureMemory - before, 1572864u + 64u * 64u * 36u);
        EXPECT_NE(both.GetDepthTextureName(), 0u);
        EXPECT_EQ(colour.GetDepthTextureName(), 0u);
    }
    EXPECT_EQ(mgImplementation::mgiUsedTextureMemory, before);
}

TEST_F(CubeRenderTargetTest, TheEnvironmentMapShowsWhatLiesInEachDirection)
{
    // Seen from the map's centre (0, 3, 0): a red cube along +X with a larger green one behind it, drawn after
    // it; a red cube straight up; a green one below and towards +Z.
    const MeshHandle red = CreateCubeMesh(Rgba(255, 0, 0));
    const MeshHandle green = CreateCubeMesh(Rgba(0, 255, 0));
    ASSERT_LT(red.GetSlotIndex(), green.GetSlotIndex());
    scene->Add(red, Vector3(2.0f, 3.0f, 0.0f), Vector3(0.4f, 0.4f, 0.4f));
    scene->Add(green, Vector3(6.0f, 3.0f, 0.0f), Vector3(2.5f, 2.5f, 2.5f));
    scene->Add(red, Vector3(0.0f, 5.0f, 0.0f), Vector3(0.4f, 0.4f, 0.4f));
    scene->Add(green, Vector3(0.0f, 1.0f, 1.2f), Vector3(0.4f, 0.4f, 0.4f));
    theMeshManager.DestroyMesh(red);
    theMeshManager.DestroyMesh(green);
    scene->EnableEnvironmentMap(0, {kMapSize, false});
    Frame();
    CubeRenderTarget const& map = *scene->GetEnvironmentMap(0);
    ASSERT_TRUE(map.IsTextureValid());

    // +X: the near red cube in front of the green one.
    EXPECT_TRUE(Dominates(Texel(ReadFace(map, 0), 0.5f, 0.5f), 0));
    // +Y: the red cube overhead.
    EXPECT_TRUE(Dominates(Texel(ReadFace(map, 2), 0.5f, 0.5f), 0));
    // -Y: the marker's side that faces the centre spans the directions (0, -2.4 .. -1.6, 0.8), which a lookup
    // reads at t = (-z / |y| + 1) / 2, from 0.25 to 0.33; the mirrored rows stay empty.
    const Image below = ReadFace(map, 3);
    EXPECT_TRUE(Dominates(Texel(below, 0.5f, 0.29f), 1));
    EXPECT_FALSE(Dominates(Texel(below, 0.5f, 0.71f), 1));
}
