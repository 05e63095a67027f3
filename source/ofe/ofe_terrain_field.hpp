#pragma once
// The engine's place for terrain built from a height map. Not available: each operation reports so and does
// nothing more. Nothing in the game uses it.

namespace OrchidForge
{
class TerrainField
{
public:
    TerrainField() = default;
    ~TerrainField() = default;

    // Reports and returns null; no argument is read.
    static TerrainField* CreateTerrainFromHeightMap(unsigned char const* heights, unsigned short width,
                                                    unsigned short height, float horizontalScale, float verticalScale,
                                                    float depthScale);
    static void DestroyTerrain(TerrainField* terrain);
    void Render() const;

private:
    void* mTerrainData = nullptr;
};
} // namespace OrchidForge
