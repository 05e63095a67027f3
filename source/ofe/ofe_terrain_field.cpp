/*
 * Stands in for height-map terrain: creating, destroying and rendering each raise the same
 * unimplemented error and do nothing else, so creating always yields null.
 */
#include "ofe/ofe_terrain_field.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace OrchidForge
{
namespace
{
// Reports with this file and line, so every call points to the same place.
void ReportUnimplemented()
{
    MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                          "ofeError: Unimplemented at this time due to Mesh changes");
}
} // namespace

TerrainField* TerrainField::CreateTerrainFromHeightMap(unsigned char const*, unsigned short, unsigned short, float,
                                                       float, float)
{
    ReportUnimplemented();
    return nullptr;
}

void TerrainField::DestroyTerrain(TerrainField*)
{
    ReportUnimplemented();
}

void TerrainField::Render() const
{
    ReportUnimplemented();
}
} // namespace OrchidForge
