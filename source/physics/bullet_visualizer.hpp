#pragma once
// Bullet's debug drawer, passing its lines on to a debug visualization. A single instance, theBulletVisualizer,
// serves the whole process: each simulation the physics world builds gets it as its drawer, though the game never
// asks Bullet to draw.
//
// The physics draws nothing itself and links no GL: the visualization that collects and draws the lines is handed
// in through DebugLinesInterface (in the game, the engine's debug visualization). Without one, lines are dropped.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <LinearMath/btIDebugDraw.h>

namespace Physics
{
// What the drawer needs of a debug visualization.
class DebugLinesInterface
{
public:
    virtual ~DebugLinesInterface() = default;
    // A line in the packed colour 0xAARRGGBB, kept for the frame.
    virtual void VisualizeLine(MapleGrove::Math::Vector3 const& from, MapleGrove::Math::Vector3 const& to,
                               MapleGrove::uint32 const& argb) = 0;
    virtual void ClearVisuals(bool includePermanent) = 0;
    virtual void Render() const = 0;
};

class BulletVisualizer : public btIDebugDraw
{
public:
    BulletVisualizer() = default;

    // Borrowed; null drops the lines.
    void SetVisualization(DebugLinesInterface* visualization) { mVisualization = visualization; }

    // The colour becomes 0xFF000000 | R << 16 | G << 8 | B, each channel the integer part of component x 255.
    void drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& color) override;
    void drawContactPoint(btVector3 const&, btVector3 const&, btScalar, int, btVector3 const&) override {}
    // Writes "Bullet: <text>\n" to the log.
    void reportErrorWarning(char const* warningString) override;
    void draw3dText(btVector3 const&, char const*) override {}
    void setDebugMode(int debugMode) override { mDebugMode = debugMode; }
    int getDebugMode() const override { return mDebugMode; }

    // Clears every line, the permanent ones included.
    void Clear();
    void Render() const;

private:
    DebugLinesInterface* mVisualization = nullptr;
    int mDebugMode = 0;
};

extern BulletVisualizer theBulletVisualizer;
} // namespace Physics
