/*
 * Keeps a process-wide material table: a vector indexed by id and a map from name to id. Materials
 * come from JSON files or from callers. Every new entry goes through AppendMaterial, while
 * replacing an entry keeps its id. Each loaded file is watched, and CheckAndReloadMaterials runs
 * CreateMaterialFromFile again on the files that changed. That call replaces the entry under the
 * same file name, so ids already handed out now see the new values. ApplyMaterial sends a
 * material's values and textures to the bound program.
 */
#include "ofe/ofe_material.hpp"

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <algorithm>

namespace ofeImplementation
{
// Each value is an index into theMaterials; the two tables must change together.
std::unordered_map<std::string, MapleGrove::uint32> theMaterialsByName;
std::vector<OrchidForge::Material> theMaterials;
// Returned by reference for any id or name that is not in the table.
OrchidForge::Material const kInvalidMaterial(MapleGrove::Graphics::Color(0xFFFFFFFFu),
                                             MapleGrove::Graphics::InvalidTexture());

namespace
{
mgImplementation::DirectoryWatcher theMaterialWatcher;
// Lets each file be added to the watcher only once, however often it is loaded.
std::vector<std::string> theLoadedMaterialFiles;
} // namespace
} // namespace ofeImplementation

namespace OrchidForge
{
using namespace ofeImplementation;
using MapleGrove::uint32;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::TriggerError;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
// Fails the bounds check in GetMaterial, so this id gives kInvalidMaterial.
constexpr uint32 kInvalidMaterialId = 0xFFFFFFFF;

uint32 AppendMaterial(std::string const& name, Material const& material)
{
    // The id is the size before the push, so the first material gets 0 and the next gets 1.
    // Callers check the name first, because this assignment overwrites any existing mapping.
    const uint32 id = static_cast<uint32>(theMaterials.size());
    theMaterials.push_back(material);
    theMaterialsByName[name] = id;
    return id;
}

TextureHandle LoadMap(DynamicStructure const& data, char const* key)
{
    // A missing key gives the default empty string, and an empty string gives an invalid texture
    // without touching the texture manager.
    const std::string file = data[key].AsStringWithDefault("", DynamicStructure::kImplicitConversions);
    return file.empty() ? MapleGrove::Graphics::InvalidTexture() : theTextureManager.CreateTextureFromFile(file);
}

TextureHandle OrBlank(TextureHandle const& texture)
{
    // Missing textures sample the blank texture rather than whatever a unit held before.
    return texture.IsValid() ? texture : MapleGrove::Graphics::kBlankTexture;
}
} // namespace

Material::Material(Color const& tint, TextureHandle const& albedo) : mAlbedoTexture(albedo), mTintColor(tint) {}

void Material::ApplyMaterial(MapleGrove::uint8 firstTextureUnit) const
{
    // Both the older and the newer uniform names are set, so a program that declares either one
    // receives the tint and the albedo unit.
    const ShaderHandle shader = theShaderManager.GetCurrentShader();
    theShaderManager.SetShaderUniform(shader, "uMetalness", mMetalness);
    theShaderManager.SetShaderUniform(shader, "uRoughness", mRoughness);
    const MapleGrove::Math::Vector4 tint(mTintColor.GetRed(), mTintColor.GetGreen(), mTintColor.GetBlue(),
                                         mTintColor.GetAlpha());
    theShaderManager.SetShaderUniform(shader, "materialColor", tint);
    theShaderManager.SetShaderUniform(shader, "uMaterialColor", tint);

    // A program is told to use textures if any one of the three is valid; the missing ones still
    // bind the blank texture.
    const bool textured = mAlbedoTexture.IsValid() || mMetalnessTexture.IsValid() || mRoughnessTexture.IsValid();
    theShaderManager.SetShaderUniform(shader, "uMaterialTextures", textured ? 1 : 0);
    theTextureManager.BindTexture(OrBlank(mAlbedoTexture), firstTextureUnit);
    theTextureManager.BindTexture(OrBlank(mMetalnessTexture), static_cast<MapleGrove::uint8>(firstTextureUnit + 1));
    theTextureManager.BindTexture(OrBlank(mRoughnessTexture), static_cast<MapleGrove::uint8>(firstTextureUnit + 2));

    theShaderManager.SetShaderUniform(shader, "diffuseTexture", static_cast<int>(firstTextureUnit));
    theShaderManager.SetShaderUniform(shader, "sAlbedoTexture", static_cast<int>(firstTextureUnit));
    // firstTextureUnit + 1 is promoted to int, so these go out as int uniforms like the two above.
    // With firstTextureUnit 1, roughness goes to unit 3, which the internal programs use for
    // shadows.
    theShaderManager.SetShaderUniform(shader, "sMetalnessTexture", firstTextureUnit + 1);
    theShaderManager.SetShaderUniform(shader, "sRoughnessTexture", firstTextureUnit + 2);
}

uint32 InvalidMaterial()
{
    return kInvalidMaterialId;
}

Material const& MaterialManager::GetMaterial(uint32 const& id)
{
    // The reference points into the vector, so it stays valid only until the next append, because
    // push_back may reallocate.
    return id < theMaterials.size() ? theMaterials[id] : kInvalidMaterial;
}

Material const& MaterialManager::GetMaterial(std::string const& name)
{
    const auto found = theMaterialsByName.find(name);
    return found == theMaterialsByName.end() ? kInvalidMaterial : GetMaterial(found->second);
}

uint32 MaterialManager::CreateMaterialFromFile(std::string const& file)
{
    const DynamicStructure data = MapleGrove::Core::LoadJsonFile(file);
    // A file that does not hold a JSON object creates no entry; on a reload, the entry already in
    // the table is left as it was.
    if (!data.IsStructure())
    {
        TriggerError(__FILE__, __LINE__, "ofeDataError: Failed to load material file: \"%s\".", file.c_str());
        return kInvalidMaterialId;
    }

    // Starts from white with no textures, metalness 0 and roughness 0.5, then overlays only the
    // members the file has.
    Material material(Color(0xFFFFFFFFu), MapleGrove::Graphics::InvalidTexture());
    DynamicStructure const& tint = data["tint_color"];
    if (!tint.IsNil())
    {
        Color color;
        color.SetColor(tint, true);
        material.SetTintColor(color);
    }
    material.SetAlbedoTexture(LoadMap(data, "albedo_map"));
    material.SetMetalnessTexture(LoadMap(data, "metalness_map"));
    material.SetRoughnessTexture(LoadMap(data, "roughness_map"));
    material.SetMetalness(data["metalness"].AsFloatWithDefault(0.0f, DynamicStructure::kImplicitConversions));
    // These defaults match the class defaults, so leaving a member out of the file changes
    // nothing.
    material.SetRoughness(data["roughness"].AsFloatWithDefault(0.5f, DynamicStructure::kImplicitConversions));

    // A linear search by the exact path string, so two spellings of one file are watched and
    // stored as two materials.
    if (std::find(theLoadedMaterialFiles.begin(), theLoadedMaterialFiles.end(), file) == theLoadedMaterialFiles.end())
    {
        theLoadedMaterialFiles.push_back(file);
        theMaterialWatcher.AddWatchedFile(file);
    }
    // Keyed by the file path, so a reload overwrites the same id.
    return AddOrReplaceMaterial(file, material);
}

uint32 MaterialManager::AddOrReplaceMaterial(std::string const& name, Material const& material)
{
    const auto found = theMaterialsByName.find(name);
    if (found != theMaterialsByName.end())
    {
        // The entry is overwritten in place and its id stays the same.
        theMaterials[found->second] = material;
        return found->second;
    }
    return AppendMaterial(name, material);
}

uint32 MaterialManager::AddMaterial(std::string const& name, Material const& material)
{
    // When the name is taken, the existing entry is left untouched.
    if (theMaterialsByName.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected not to find a material with the same name, \"%s\", use "
                     "AddOrReplaceMaterial().",
                     name.c_str());
        return kInvalidMaterialId;
    }
    return AppendMaterial(name, material);
}

uint32 MaterialManager::FindOrAddMaterial(std::string const& name, Material const& material)
{
    const auto found = theMaterialsByName.find(name);
    // The material argument is ignored when the name already exists.
    return found != theMaterialsByName.end() ? found->second : AppendMaterial(name, material);
}

void MaterialManager::CheckAndReloadMaterials()
{
    // A file that no longer parses is reported, and its old entry stays in use.
    for (std::string const& file : theMaterialWatcher.CheckForModifiedFiles())
    {
        CreateMaterialFromFile(file);
    }
}
} // namespace OrchidForge
