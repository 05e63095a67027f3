/*
 * Forwards Bullet's debug lines to the visualization set with SetVisualization, packing each
 * colour into 0xAARRGGBB with full alpha. Clear and Render pass straight through, and every call
 * does nothing while no visualization is set.
 */
#include "physics/bullet_visualizer.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "physics/bullet_conversions.hpp"

namespace Physics
{
BulletVisualizer theBulletVisualizer;

void BulletVisualizer::drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& color)
{
    if (mVisualization == nullptr)
    {
        return;
    }
    // Example: a component of 1.0 gives 255 and 0.5 gives int(127.5) = 127. The mask keeps only
    // the low byte, so 2.0 gives 510 & 0xFF = 254 instead of clamping.
    const auto channel = [](btScalar value) { return static_cast<MapleGrove::uint32>(int(value * 255.0f)) & 0xFF; };
    const MapleGrove::uint32 argb =
        0xFF000000u | channel(color.x()) << 16 | channel(color.y()) << 8 | channel(color.z());
    mVisualization->VisualizeLine(FromBullet(from), FromBullet(to), argb);
}

void BulletVisualizer::reportErrorWarning(char const* warningString)
{
    MapleGrove::Core::Debug::Log("Bullet: %s\n", warningString);
}

void BulletVisualizer::Clear()
{
    if (mVisualization != nullptr)
    {
        mVisualization->ClearVisuals(true);
    }
}

void BulletVisualizer::Render() const
{
    if (mVisualization != nullptr)
    {
        mVisualization->Render();
    }
}
} // namespace Physics
