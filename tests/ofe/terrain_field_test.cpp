// The terrain placeholder reports every operation as unavailable and does nothing more.

#include "ofe/ofe_terrain_field.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

TEST(TerrainField, EveryOperationReportsItIsUnimplemented)
{
    // Building the terrain must report nothing. The other calls together must give exactly three
    // identical messages, and creating from a null height map must return null.
    TestSupport::ErrorRecorder errors;
    {
        OrchidForge::TerrainField terrain;
        EXPECT_TRUE(errors.messages.empty());
        terrain.Render();
    }
    // The static create and destroy calls report without needing an instance.
    EXPECT_EQ(OrchidForge::TerrainField::CreateTerrainFromHeightMap(nullptr, 16, 16, 1.0f, 1.0f, 1.0f), nullptr);
    OrchidForge::TerrainField::DestroyTerrain(nullptr);
    EXPECT_EQ(errors.messages, std::vector<std::string>(3, "ofeError: Unimplemented at this time due to Mesh changes"));
}
