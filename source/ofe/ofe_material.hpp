#pragma once
// Surfaces for the engine's lit programs: a tint, an albedo texture, a metalness and a roughness value with a
// texture for each. Materials live in one process-wide table and are addressed by plain ids (positions in the
// table); names map to ids. The table only grows, so an id once handed out keeps working until the process ends
// (its entry may be replaced in place), and an id or name that is not in the table gives the invalid material
// (white, no textures, metalness 0, roughness 0.5).
//
// Material file: a JSON object with the optional members "tint_color" (a colour as the framework reads it),
// "albedo_map", "metalness_map", "roughness_map" (texture files) and the numbers "metalness" and "roughness".

#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace OrchidForge
{
class Material
{
public:
    Material(MapleGrove::Graphics::Color const& tint, MapleGrove::Graphics::TextureHandle const& albedo);

    MapleGrove::Graphics::TextureHandle const& GetAlbedoTexture() const { return mAlbedoTexture; }
    void SetAlbedoTexture(MapleGrove::Graphics::TextureHandle const& texture) { mAlbedoTexture = texture; }
    MapleGrove::Graphics::TextureHandle const& GetMetalnessTexture() const { return mMetalnessTexture; }
    void SetMetalnessTexture(MapleGrove::Graphics::TextureHandle const& texture) { mMetalnessTexture = texture; }
    MapleGrove::Graphics::TextureHandle const& GetRoughnessTexture() const { return mRoughnessTexture; }
    void SetRoughnessTexture(MapleGrove::Graphics::TextureHandle const& texture) { mRoughnessTexture = texture; }
    float GetMetalness() const { return mMetalness; }
    void SetMetalness(float metalness) { mMetalness = metalness; }
    float GetRoughness() const { return mRoughness; }
    void SetRoughness(float roughness) { mRoughness = roughness; }
    MapleGrove::Graphics::Color const& GetTintColor() const { return mTintColor; }
    void SetTintColor(MapleGrove::Graphics::Color const& tint) { mTintColor = tint; }
    // A tint below full alpha lets what lies behind show through: the render queue blends such surfaces over
    // the rest of the picture.
    bool IsTranslucent() const { return mTintColor.GetAlpha() < 1.0f; }

    // Sets the material's uniforms on the bound program and binds albedo, metalness and roughness on the unit
    // given and the two after it; a missing texture binds the blank white one.
    void ApplyMaterial(MapleGrove::uint8 firstTextureUnit) const;

private:
    MapleGrove::Graphics::TextureHandle mAlbedoTexture;
    MapleGrove::Graphics::TextureHandle mMetalnessTexture;
    MapleGrove::Graphics::TextureHandle mRoughnessTexture;
    MapleGrove::Graphics::Color mTintColor;
    float mMetalness = 0.0f;
    float mRoughness = 0.5f;
};

MapleGrove::uint32 InvalidMaterial();

class MaterialManager
{
public:
    static Material const& GetMaterial(MapleGrove::uint32 const& id);
    static Material const& GetMaterial(std::string const& name);
    // Loads (or loads again, in place) the file's material, named by the file name as given; the invalid id
    // (reported) when the file does not hold a JSON object.
    static MapleGrove::uint32 CreateMaterialFromFile(std::string const& file);
    static MapleGrove::uint32 AddOrReplaceMaterial(std::string const& name, Material const& material);
    // The invalid id (reported) when the name is taken.
    static MapleGrove::uint32 AddMaterial(std::string const& name, Material const& material);
    // The existing name's id unchanged, else a new entry's.
    static MapleGrove::uint32 FindOrAddMaterial(std::string const& name, Material const& material);
    static void CheckAndReloadMaterials();
};
} // namespace OrchidForge

namespace ofeImplementation
{
extern std::unordered_map<std::string, MapleGrove::uint32> theMaterialsByName;
extern std::vector<OrchidForge::Material> theMaterials;
extern OrchidForge::Material const kInvalidMaterial;
} // namespace ofeImplementation
