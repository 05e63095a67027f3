// The material table and material files, without GL: defaults, in-place reloads, names and ids.

#include "ofe/ofe_material.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::uint32;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::InvalidTexture;
using namespace OrchidForge;

namespace
{
void ExpectInvalidMaterial(Material const& material)
{
    // Failed lookups return a reference to the single kInvalidMaterial, so identity is checked by
    // address, not by values.
    EXPECT_EQ(&material, &ofeImplementation::kInvalidMaterial);
}
} // namespace

TEST(Material, FileMembersAndTheirDefaults)
{
    TestSupport::TemporaryDirectory folder;
    struct Case
    {
        const char* json;
        uint32 tint;
        float metalness;
        float roughness;
    };
    // Missing members take white tint 0xFFFFFFFF, metalness 0 and roughness 0.5. Tint may be a hex
    // string or a colour name, and unknown members are ignored. A null tint or empty texture names
    // also give the defaults, with no textures.
    const Case cases[] = {
        {R"({"roughness": 0.8})", 0xFFFFFFFFu, 0.0f, 0.8f},
        {R"({"name": "defaults only"})", 0xFFFFFFFFu, 0.0f, 0.5f},
        {R"({"tint_color": "0x80FF0000", "metalness": 1, "roughness": 0})", 0x80FF0000u, 1.0f, 0.0f},
        {R"({"tint_color": "Blue", "metalness": 0.25, "unknown": [1, 2]})",
         Color(MapleGrove::Graphics::kBlue).GetColorARGB(), 0.25f, 0.5f},
        {R"({"tint_color": null, "albedo_map": "", "metalness_map": ""})", 0xFFFFFFFFu, 0.0f, 0.5f},
    };
    // A new file per case, so each load makes a fresh entry instead of reloading an earlier one.
    int fileNumber = 0;
    for (const Case& file : cases)
    {
        const std::string path = folder.File("material" + std::to_string(fileNumber++) + ".json");
        TestSupport::WriteFile(path, file.json);
        const uint32 id = MaterialManager::CreateMaterialFromFile(path);
        ASSERT_NE(id, InvalidMaterial()) << file.json;
        Material const& material = MaterialManager::GetMaterial(id);
        EXPECT_EQ(material.GetTintColor().GetColorARGB(), file.tint) << file.json;
        EXPECT_FLOAT_EQ(material.GetMetalness(), file.metalness) << file.json;
        EXPECT_FLOAT_EQ(material.GetRoughness(), file.roughness) << file.json;
        EXPECT_FALSE(material.GetAlbedoTexture().IsValid());
        EXPECT_FALSE(material.GetMetalnessTexture().IsValid());
        EXPECT_FALSE(material.GetRoughnessTexture().IsValid());
        // The file path serves as the material's name, so a lookup by path finds the same object.
        EXPECT_EQ(&MaterialManager::GetMaterial(path), &material);
    }
}

TEST(Material, LoadingAgainReplacesTheEntryInPlace)
{
    TestSupport::TemporaryDirectory folder;
    const std::string path = folder.File("water.json");
    TestSupport::WriteFile(path, R"({"roughness": 0.1})");
    const uint32 first = MaterialManager::CreateMaterialFromFile(path);
    const size_t entries = ofeImplementation::theMaterials.size();
    TestSupport::WriteFile(path, R"({"roughness": 0.9})");
    // Loading the same path again returns the old id, adds no entry and overwrites the values:
    // roughness goes from 0.1 to 0.9.
    EXPECT_EQ(MaterialManager::CreateMaterialFromFile(path), first);
    EXPECT_EQ(ofeImplementation::theMaterials.size(), entries);
    EXPECT_FLOAT_EQ(MaterialManager::GetMaterial(first).GetRoughness(), 0.9f);

    // Files and added materials share one namespace.
    TestSupport::ErrorRecorder errors;
    const Material plain(Color(), InvalidTexture());
    // AddMaterial refuses a name that a file already took, with one message.
    EXPECT_EQ(MaterialManager::AddMaterial(path, plain), InvalidMaterial());
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Expected not to find a material with the same name, \"" + path +
                                      "\", use AddOrReplaceMaterial().");
}

TEST(Material, FilesWithoutAJsonObjectAreRefused)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteFile(folder.File("array.json"), "[1, 2, 3]");
    TestSupport::ErrorRecorder errors;
    const size_t entries = ofeImplementation::theMaterials.size();
    // A JSON array and a missing file give the same data error naming the path, and add nothing to
    // the table.
    EXPECT_EQ(MaterialManager::CreateMaterialFromFile(folder.File("array.json")), InvalidMaterial());
    EXPECT_EQ(MaterialManager::CreateMaterialFromFile(folder.File("missing.json")), InvalidMaterial());
    EXPECT_EQ(errors.messages.front(),
              "ofeDataError: Failed to load material file: \"" + folder.File("array.json") + "\".");
    EXPECT_EQ(errors.messages.back(),
              "ofeDataError: Failed to load material file: \"" + folder.File("missing.json") + "\".");
    EXPECT_EQ(ofeImplementation::theMaterials.size(), entries);
}

TEST(Material, IdsAndNamesOutsideTheTableGiveTheInvalidMaterial)
{
    ExpectInvalidMaterial(MaterialManager::GetMaterial(InvalidMaterial()));
    // An id equal to the table size is one past the last entry.
    ExpectInvalidMaterial(MaterialManager::GetMaterial(static_cast<uint32>(ofeImplementation::theMaterials.size())));
    ExpectInvalidMaterial(MaterialManager::GetMaterial(std::string("no such material")));
    Material const& invalid = ofeImplementation::kInvalidMaterial;
    // The invalid material carries the same values as an empty file: white tint, roughness 0.5 and
    // metalness 0.
    EXPECT_EQ(invalid.GetTintColor().GetColorARGB(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(invalid.GetRoughness(), 0.5f);
    EXPECT_FLOAT_EQ(invalid.GetMetalness(), 0.0f);
}

TEST(Material, AddReplaceAndFindByName)
{
    Material ghost(Color(0x40FFFFFFu), InvalidTexture());
    // A new name is appended, so its id is the last index. These names must be new to the
    // process-wide table for the ids below to hold.
    const uint32 id = MaterialManager::AddOrReplaceMaterial("test_ghost_material", ghost);
    EXPECT_EQ(id, ofeImplementation::theMaterials.size() - 1);
    ghost.SetRoughness(0.2f);
    // Adding the same name again replaces the entry in place and keeps the id.
    EXPECT_EQ(MaterialManager::AddOrReplaceMaterial("test_ghost_material", ghost), id);
    EXPECT_FLOAT_EQ(MaterialManager::GetMaterial(id).GetRoughness(), 0.2f);

    Material other(Color(), InvalidTexture());
    other.SetRoughness(0.7f);
    // FindOrAdd on an existing name returns its id and leaves the entry alone, so roughness stays
    // 0.2, not 0.7.
    EXPECT_EQ(MaterialManager::FindOrAddMaterial("test_ghost_material", other), id);
    EXPECT_FLOAT_EQ(MaterialManager::GetMaterial(id).GetRoughness(), 0.2f);
    const uint32 added = MaterialManager::FindOrAddMaterial("test_wheel_grip", other);
    // New names take the next ids in order: id + 1, then id + 2.
    EXPECT_EQ(added, id + 1);
    EXPECT_EQ(MaterialManager::AddMaterial("test_wheel_drift", other), id + 2);
}
