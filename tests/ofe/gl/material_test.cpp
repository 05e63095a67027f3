// Applying materials: uniforms on the bound program and textures on three consecutive units.

#include "engine_window.hpp"

#include "ofe/ofe_material.hpp"
#include "support/test_support.hpp"

#include <stb_image_write.h>

using EngineTestSupport::EngineWindowTest;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::kBlankTexture;
using MapleGrove::Graphics::theTextureManager;
using namespace OrchidForge;

namespace
{
// Adds only a helper that reads integer uniforms back from the program the engine has bound.
class MaterialGlTest : public EngineWindowTest
{
protected:
    // The value starts at -1, so a query that fails leaves -1 rather than a plausible unit number.
    static GLint UniformInteger(char const* name)
    {
        const GLuint program = ofeImplementation::GetInternalBoundProgramID();
        GLint value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    }
};
} // namespace

TEST_F(MaterialGlTest, TexturesGoOnTheFirstUnitAndTheTwoAfterIt)
{
    const MapleGrove::uint32 pixel = 0xFF00FF00u;
    const auto albedo =
        theTextureManager.CreateTextureFromPixelData(reinterpret_cast<MapleGrove::uint8 const*>(&pixel), 1, 1);
    // The expectations below read this word as alpha 0x80 and red 0xFF, that is, alpha 128 / 255
    // and red 1.
    Material material(Color(0x80FF0000u), albedo);
    material.SetMetalness(0.75f);

    theShaderManager.BindShader(ofeShaders::theLowDetailShader);
    // Starting at unit 2, albedo goes on unit 2, metalness on 3 and roughness on 4; maps the
    // material lacks get the blank texture.
    material.ApplyMaterial(2);
    // The uniform queries come after this call, the point at which the values are expected on the
    // program.
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(mgImplementation::theBoundTextures[2], albedo);
    EXPECT_EQ(mgImplementation::theBoundTextures[3], kBlankTexture);
    EXPECT_EQ(mgImplementation::theBoundTextures[4], kBlankTexture);
    EXPECT_EQ(UniformInteger("sAlbedoTexture"), 2);
    EXPECT_EQ(UniformInteger("sMetalnessTexture"), 3);
    EXPECT_EQ(UniformInteger("sRoughnessTexture"), 4);
    EXPECT_EQ(UniformInteger("uMaterialTextures"), 1) << "a material with a map has its maps read";

    const GLuint program = ofeImplementation::GetInternalBoundProgramID();
    float color[4] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "uMaterialColor"), color);
    EXPECT_FLOAT_EQ(color[0], 1.0f);
    // 0x80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(color[3], 128.0f / 255.0f, 1e-6);
    float metalness = 0.0f;
    glGetUniformfv(program, glGetUniformLocation(program, "uMetalness"), &metalness);
    EXPECT_FLOAT_EQ(metalness, 0.75f);

    // Back to the units the render queue uses; no albedo binds the blank texture there.
    MaterialManager::GetMaterial(InvalidMaterial()).ApplyMaterial(0);
    // The default material, applied at unit 0, puts the blank texture and sampler unit 0 in place
    // of the earlier units.
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(mgImplementation::theBoundTextures[0], kBlankTexture);
    EXPECT_EQ(UniformInteger("sAlbedoTexture"), 0);
    EXPECT_EQ(UniformInteger("uMaterialTextures"), 0) << "a material without maps has the blank ones skipped";
    // A roughness map alone is read, with the blank ones beside it.
    Material rough(Color(0xFFFFFFFFu), MapleGrove::Graphics::InvalidTexture());
    // Any valid texture serves as a map; the albedo texture is reused here as the roughness map.
    rough.SetRoughnessTexture(albedo);
    rough.ApplyMaterial(0);
    theShaderManager.ApplyUniformsForDraw();
    EXPECT_EQ(UniformInteger("uMaterialTextures"), 1);
    theTextureManager.DestroyTexture(albedo);
}

TEST_F(MaterialGlTest, MaterialFilesLoadTheirMaps)
{
    TestSupport::TemporaryDirectory folder;
    // A one-pixel PNG, the only image format the game decodes.
    const unsigned char pixel[4] = {10, 20, 30, 255};
    // stbi_write_png returns 0 on failure; the row stride is 4 bytes for one RGBA pixel, and the
    // assertion stops the test if no file was written.
    ASSERT_NE(stbi_write_png(folder.File("rough.png").c_str(), 1, 1, 4, pixel, 4), 0);
    // The JSON names only a roughness map, so the albedo map must stay invalid after loading.
    TestSupport::WriteFile(folder.File("rough.json"), R"({"roughness_map": ")" + folder.File("rough.png") + R"("})");
    const MapleGrove::uint32 id = MaterialManager::CreateMaterialFromFile(folder.File("rough.json"));
    Material const& material = MaterialManager::GetMaterial(id);
    EXPECT_TRUE(material.GetRoughnessTexture().IsValid());
    EXPECT_FALSE(material.GetAlbedoTexture().IsValid());
    // A width of 1 shows the PNG was actually decoded into a texture, not just its handle made.
    EXPECT_EQ(theTextureManager.GetTextureWidth(material.GetRoughnessTexture()), 1);
}
