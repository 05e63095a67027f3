#pragma once
// Reads a level that a 3D editor exported as JSON. It holds three kinds of named things: objects (type, position,
// transform and any properties), paths (Bezier or line lists; Bezier paths can be sampled into line segments),
// and trigger areas, each a sphere, an axis-aligned box or an oriented box, which can be turned into a bounding
// volume.
//
// File layout (members not named here are ignored):
//   "objects":       [{ "name", "type", "position": [3], "transform": [16], "properties" }]
//   "paths":         [{ "name", "type": "BEZIER" | "LINES", "properties",
//                       "points": [{ "handle_left": [3], "handle_right": [3], "position": [3] }] (Bezier only) }]
//   "trigger_areas": [{ "name", "type": "SPHERE" | "AABB" | "OOBB", "position": [3], "properties",
//                       "radius" (sphere) or "width", "height", "depth",
//                       "transform_without_scale": [16] (oriented box only) }]
//   "matrices_as_column_major": false when missing; row-major matrices are transposed on reading.
// Names may be missing (empty); everything else listed is required. The file is outside input: a missing or
// mistyped member is reported and gives an empty level, never a partial one.

#include "arena_form/bounding_volume.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

namespace ArenaForm::GameImporter
{
struct Object
{
    std::string name;
    std::string type;
    MapleGrove::Math::Vector3 position;
    MapleGrove::Math::Matrix4 transform;
    MapleGrove::Core::DynamicStructure properties;
};

struct BezierPoint
{
    MapleGrove::Math::Vector3 handleLeft;
    MapleGrove::Math::Vector3 handleRight;
    MapleGrove::Math::Vector3 position;
};

struct Path
{
    static constexpr int kLines = 0;
    static constexpr int kBezier = 1;

    // The path taken as closed, each of its N curves (the last point back to the first, then the first to the
    // second, and so on) sampled at n + 1 evenly spaced parameters, both ends included: N x (n + 1) points, every
    // joint twice. Empty unless n > 0 and there are at least two Bezier points.
    std::vector<MapleGrove::Math::Vector3> CurveToLineSegments(int segmentsPerCurve) const;

    std::string name;
    int type = kLines;
    MapleGrove::Core::DynamicStructure properties;
    std::vector<BezierPoint> bezierPoints;
    // Never filled by the loader.
    std::vector<MapleGrove::Math::Vector3> linePoints;
};

struct TriggerArea
{
    static constexpr int kSphere = 0;
    static constexpr int kAxisAlignedBox = 1;
    static constexpr int kOrientedBox = 2;

    // A sphere of the radius or a box of the sizes, centred at the position; an oriented box loses its rotation.
    BoundingVolume ToBoundingVolume() const;

    int type = kSphere;
    std::string name;
    MapleGrove::Math::Vector3 position;
    // The oriented box's own transform; for the others the identity with the position as translation.
    MapleGrove::Math::Matrix4 transform;
    MapleGrove::Core::DynamicStructure properties;
    // Width, height, depth; a sphere's radius in all three.
    float sizes[3] = {0.0f, 0.0f, 0.0f};
};

class Level
{
public:
    // A file that cannot be opened gives an empty level; so does bad content, after its report.
    static Level LoadFromFile(std::string const& filepath);

    std::vector<Object> const& GetObjects() const { return mObjects; }
    std::vector<Path> const& GetPaths() const { return mPaths; }
    std::vector<TriggerArea> const& GetTriggers() const { return mTriggerAreas; }

    // The first entry of that exact name, or null.
    Object const* ObjectByName(std::string const& name) const;
    Path const* PathByName(std::string const& name) const;
    TriggerArea const* TriggerByName(std::string const& name) const;

private:
    friend class LevelReader;

    std::vector<Object> mObjects;
    std::vector<Path> mPaths;
    std::vector<TriggerArea> mTriggerAreas;
};

// With asStructure the members "x", "y" and "z" of a structure, otherwise the first three numbers of an array.
// Bad data is reported and gives the zero vector.
MapleGrove::Math::Vector3 LoadVector3(MapleGrove::Core::DynamicStructure const& data, bool asStructure);
// The first 16 numbers of an array in element order. Bad data is reported and gives the identity.
MapleGrove::Math::Matrix4 LoadMatrix4(MapleGrove::Core::DynamicStructure const& data);
} // namespace ArenaForm::GameImporter
