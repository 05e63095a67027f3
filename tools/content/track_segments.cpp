// The road pieces: their shapes, their drawing (asphalt with kerbs, grey slab sides, the start and finish marks)
// and their collision slabs with shared vertices, so that the physics sees one closed solid per road part.

#include "track_segments.hpp"

#include "content_output.hpp"
#include "mesh_builder.hpp"
#include "palette.hpp"

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Content
{
namespace
{
using MapleGrove::Core::DynamicStructure;
using namespace Palette;

constexpr double kPi = 3.14159265358979323846;
// A mid grey: the lit programs square a surface's colour, and a darker asphalt reads near-black in sunlight.
constexpr uint32 kAsphalt = 0xFF8A8E95;
constexpr uint32 kSlabSide = 0xFF9A9890;
constexpr uint32 kSlabBottom = 0xFF5E5C56;
constexpr double kKerbWidth = 0.35;
// The dashed yellow centre line; the white kerbs are the edge lines. A dash is as long as the piece's cross-sections
// lie apart and at least this long (every straight piece is a whole number of such dash periods long).
constexpr uint32 kLineYellow = 0xFFE9C75E;
constexpr double kLineWidth = 0.18;
constexpr double kDashLength = 2.5;
// The jump: a kicker rising to 1.2 m over its first 12 m, a 4 m gap, then a landing from 0.8 m down to the road.
constexpr double kKickerLength = 12.0;
constexpr double kKickerHeight = 1.2;
constexpr double kGapLength = 4.0;
constexpr double kLandingHeight = 0.8;

double Ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

SegmentPiece Straight(std::string name, double length, double halfWidth = 5.0)
{
    SegmentPiece piece;
    piece.name = std::move(name);
    piece.length = length;
    piece.halfWidthIn = piece.halfWidthOut = halfWidth;
    piece.tags = {"straight"};
    return piece;
}

SegmentPiece Curve(bool right, double radius, double degrees)
{
    SegmentPiece piece;
    const double angle = degrees * kPi / 180.0;
    piece.name = std::string("curve_") + (right ? "right" : "left") + "_r" + std::to_string(static_cast<int>(radius)) +
                 "_" + std::to_string(static_cast<int>(degrees));
    piece.length = radius * angle;
    piece.turn = right ? angle : -angle;
    piece.tags = {"curve", right ? "right" : "left"};
    return piece;
}

SegmentPiece Banked(bool right)
{
    SegmentPiece piece = Curve(right, 30.0, 90.0);
    piece.name = std::string("banked_") + (right ? "right" : "left") + "_r30_90";
    piece.bank = 12.0 * kPi / 180.0;
    piece.tags.push_back("banked");
    return piece;
}

SegmentPiece Climb(bool right, double rise)
{
    SegmentPiece piece = Curve(right, 30.0, 90.0);
    piece.name = std::string(rise > 0 ? "climb_" : "descend_") + (right ? "right" : "left") + "_r30_90";
    piece.height = SegmentPiece::Height::kRamp;
    piece.rise = rise;
    piece.tags.push_back(rise > 0 ? "up" : "down");
    return piece;
}

SegmentPiece Ramp(std::string name, double length, double rise, SegmentPiece::Height height)
{
    SegmentPiece piece = Straight(std::move(name), length);
    piece.height = height;
    piece.rise = rise;
    piece.tags = {height == SegmentPiece::Height::kCrest  ? "crest"
                  : height == SegmentPiece::Height::kJump ? "jump"
                  : rise > 0                              ? "up"
                                                          : "down"};
    return piece;
}

SegmentPiece Taper(std::string name, double from, double to)
{
    SegmentPiece piece = Straight(std::move(name), 10.0, from);
    piece.halfWidthOut = to;
    piece.tags = {"taper"};
    return piece;
}

std::vector<SegmentPiece> BuildKit()
{
    std::vector<SegmentPiece> kit;
    kit.push_back(Straight("start", 20.0));
    kit.back().tags = {"start"};
    kit.push_back(Straight("final", 20.0));
    kit.back().tags = {"final"};
    for (const double length : {5.0, 10.0, 20.0, 40.0})
    {
        kit.push_back(Straight("straight_" + std::to_string(static_cast<int>(length)), length));
    }
    for (const double radius : {20.0, 30.0, 50.0})
    {
        for (const double degrees : {45.0, 90.0})
        {
            kit.push_back(Curve(false, radius, degrees));
            kit.push_back(Curve(true, radius, degrees));
        }
    }
    kit.push_back(Banked(false));
    kit.push_back(Banked(true));
    kit.push_back(Ramp("ramp_up_2", 20.0, 2.0, SegmentPiece::Height::kRamp));
    kit.push_back(Ramp("ramp_down_2", 20.0, -2.0, SegmentPiece::Height::kRamp));
    kit.push_back(Ramp("ramp_up_4", 28.0, 4.0, SegmentPiece::Height::kRamp));
    kit.push_back(Ramp("ramp_down_4", 28.0, -4.0, SegmentPiece::Height::kRamp));
    kit.push_back(Ramp("crest", 24.0, 1.5, SegmentPiece::Height::kCrest));
    kit.push_back(Ramp("jump", 30.0, 0.0, SegmentPiece::Height::kJump));
    kit.push_back(Taper("taper_narrow", 5.0, 3.0));
    kit.push_back(Taper("taper_wide", 3.0, 5.0));
    kit.push_back(Straight("narrow_10", 10.0, 3.0));
    kit.push_back(Straight("narrow_20", 20.0, 3.0));
    kit.push_back(Climb(false, 3.0));
    kit.push_back(Climb(true, 3.0));
    kit.push_back(Climb(false, -3.0));
    kit.push_back(Climb(true, -3.0));
    kit.push_back(Taper("open_up", 5.0, 9.0));
    kit.push_back(Straight("open_20", 20.0, 9.0));
    kit.push_back(Taper("close_down", 9.0, 5.0));
    return kit;
}

// Where there is road along a piece: one part, or two around a jump's gap.
std::vector<std::pair<double, double>> RoadParts(SegmentPiece const& piece)
{
    if (piece.height == SegmentPiece::Height::kJump)
    {
        return {{0.0, kKickerLength}, {kKickerLength + kGapLength, piece.length}};
    }
    return {{0.0, piece.length}};
}

// Distances of the cross-sections of one road part: dense where the road bends, climbs or banks.
std::vector<double> Stations(SegmentPiece const& piece, double from, double to)
{
    double step = 5.0;
    if (piece.turn != 0.0)
    {
        step = std::min(step, piece.Radius() * kPi / 64.0);
    }
    if (piece.height != SegmentPiece::Height::kLevel || piece.bank != 0.0 || piece.halfWidthIn != piece.halfWidthOut)
    {
        step = std::min(step, 1.0);
    }
    const int count = std::max(1, static_cast<int>(std::ceil((to - from) / step - 1e-9)));
    std::vector<double> stations;
    for (int i = 0; i <= count; ++i)
    {
        stations.push_back(from + (to - from) * i / count);
    }
    return stations;
}

struct CrossSection
{
    Vector3 left;
    Vector3 right;
};

Vector3 ToVector(double x, double y, double z)
{
    return Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The road's top edges at s in the piece's frame, banked towards the inside of the turn.
CrossSection SectionAt(SegmentPiece const& piece, double s)
{
    const TrackFrame centre = piece.CentreAt(s);
    const double w = piece.HalfWidthAt(s);
    const double rx = std::cos(centre.heading);
    const double rz = std::sin(centre.heading);
    const double bank = piece.bank * std::sin(kPi * s / piece.length);
    CrossSection section;
    if (bank == 0.0)
    {
        section.left = ToVector(centre.x - rx * w, centre.y, centre.z - rz * w);
        section.right = ToVector(centre.x + rx * w, centre.y, centre.z + rz * w);
        return section;
    }
    // The inside edge stays on the centre line's height; the outside edge is lifted.
    const double across = 2.0 * w * std::cos(bank);
    const double lift = 2.0 * w * std::sin(bank);
    if (piece.turn > 0)
    {
        section.right = ToVector(centre.x + rx * w, centre.y, centre.z + rz * w);
        section.left = ToVector(centre.x + rx * (w - across), centre.y + lift, centre.z + rz * (w - across));
    }
    else
    {
        section.left = ToVector(centre.x - rx * w, centre.y, centre.z - rz * w);
        section.right = ToVector(centre.x - rx * (w - across), centre.y + lift, centre.z - rz * (w - across));
    }
    return section;
}

Vector3 Down(Vector3 const& point)
{
    return point - Vector3(0.0f, static_cast<float>(kSlabDepth), 0.0f);
}

Vector3 Lerp(Vector3 const& a, Vector3 const& b, float t)
{
    return a + (b - a) * t;
}

// A quad that faces `outward`, whichever way its corners were given.
void FacingQuad(MeshBuilder& mesh, Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& d,
                Vector3 const& outward, uint32 argb)
{
    const Vector3 normal = (b - a) ^ (c - a);
    if (normal * outward >= 0.0f)
    {
        mesh.Quad(a, b, c, d, argb);
    }
    else
    {
        mesh.Quad(d, c, b, a, argb);
    }
}

const Vector3 kUp(0.0f, 1.0f, 0.0f);

// The road's top between two cross-sections, in strips across it from the left edge: kerb, asphalt, the centre
// line (asphalt between its dashes), asphalt and kerb. A strip's edge lies at a fraction of the road's width plus
// metres, so a tapering piece keeps its kerbs and line as wide as every other piece. The cross-sections are the
// piece's own: the lit programs' work is per vertex as much as per pixel.
void RoadTop(MeshBuilder& mesh, SegmentPiece const& piece, double s0, double s1, uint32 kerb, bool dash)
{
    struct Edge
    {
        double fraction;
        double metres;
    };
    const double centre = 0.5 * kLineWidth;
    const Edge edges[] = {{0.0, 0.0}, {0.0, kKerbWidth}, {0.5, -centre}, {0.5, centre}, {1.0, -kKerbWidth}, {1.0, 0.0}};
    const uint32 colors[] = {kerb, kAsphalt, dash ? kLineYellow : kAsphalt, kAsphalt, kerb};
    const CrossSection a = SectionAt(piece, s0);
    const CrossSection b = SectionAt(piece, s1);
    const double widthA = 2.0 * piece.HalfWidthAt(s0);
    const double widthB = 2.0 * piece.HalfWidthAt(s1);
    const auto at = [](CrossSection const& section, double width, Edge const& edge)
    { return Lerp(section.left, section.right, static_cast<float>(edge.fraction + edge.metres / width)); };
    for (size_t i = 0; i < std::size(colors); ++i)
    {
        FacingQuad(mesh, at(a, widthA, edges[i]), at(a, widthA, edges[i + 1]), at(b, widthB, edges[i + 1]),
                   at(b, widthB, edges[i]), kUp, colors[i]);
    }
}

MeshBuilder RenderMesh(SegmentPiece const& piece)
{
    MeshBuilder mesh;
    const bool curved = piece.turn != 0.0;
    for (const auto& [from, to] : RoadParts(piece))
    {
        const std::vector<double> stations = Stations(piece, from, to);
        const double dashLength = std::max(kDashLength, stations.size() > 1 ? stations[1] - stations[0] : 0.0);
        for (size_t i = 0; i + 1 < stations.size(); ++i)
        {
            // Kerbs alternate red and white on a bend; the centre line is painted every other dash.
            const double middle = 0.5 * (stations[i] + stations[i + 1]);
            const bool odd = static_cast<int>(std::floor(middle / dashLength)) % 2 == 1;
            RoadTop(mesh, piece, stations[i], stations[i + 1], curved && odd ? kExplosiveRed : kWhite, !odd);
            const CrossSection a = SectionAt(piece, stations[i]);
            const CrossSection b = SectionAt(piece, stations[i + 1]);
            // The slab's sides and bottom.
            const Vector3 outwardLeft = a.left - a.right;
            FacingQuad(mesh, a.left, b.left, Down(b.left), Down(a.left), outwardLeft, kSlabSide);
            FacingQuad(mesh, a.right, b.right, Down(b.right), Down(a.right), outwardLeft * -1.0f, kSlabSide);
            FacingQuad(mesh, Down(a.left), Down(a.right), Down(b.right), Down(b.left), kUp * -1.0f, kSlabBottom);
        }
        // Closing ends.
        for (const double s : {from, to})
        {
            const CrossSection end = SectionAt(piece, s);
            const TrackFrame centre = piece.CentreAt(s);
            const float sign = s == from ? 1.0f : -1.0f;
            const Vector3 back = ToVector(-std::sin(centre.heading), 0.0, std::cos(centre.heading)) * sign;
            FacingQuad(mesh, end.left, end.right, Down(end.right), Down(end.left), back, kSlabSide);
        }
    }
    return mesh;
}

// A band across the road between two distances, raised a little over the asphalt, in squares of alternating
// colours (one colour for a plain bar).
void Band(MeshBuilder& mesh, SegmentPiece const& piece, double from, double to, int squaresAcross, uint32 first,
          uint32 second)
{
    const Vector3 raise(0.0f, 0.02f, 0.0f);
    const int rows = squaresAcross > 1 ? 2 : 1;
    for (int row = 0; row < rows; ++row)
    {
        const CrossSection a = SectionAt(piece, from + (to - from) * row / rows);
        const CrossSection b = SectionAt(piece, from + (to - from) * (row + 1) / rows);
        for (int square = 0; square < squaresAcross; ++square)
        {
            const float t0 = static_cast<float>(square) / squaresAcross;
            const float t1 = static_cast<float>(square + 1) / squaresAcross;
            FacingQuad(mesh, Lerp(a.left, a.right, t0) + raise, Lerp(a.left, a.right, t1) + raise,
                       Lerp(b.left, b.right, t1) + raise, Lerp(b.left, b.right, t0) + raise, kUp,
                       (square + row) % 2 == 0 ? first : second);
        }
    }
}

// The collision slab with shared vertices: four per cross-section, closed at both ends of every road part.
bool WriteCollisionMesh(SegmentPiece const& piece, std::string const& path)
{
    std::vector<OrchidForge::MeshVertex> vertices;
    std::vector<uint32> indices;
    const auto vertex = [&](Vector3 const& position)
    {
        OrchidForge::MeshVertex made;
        made.position = position;
        vertices.push_back(made);
        return static_cast<uint32>(vertices.size() - 1);
    };
    // Counter-clockwise seen from outside; a quad of four corners.
    const auto quad = [&](uint32 a, uint32 b, uint32 c, uint32 d, Vector3 const& outward)
    {
        const Vector3 normal =
            (vertices[b].position - vertices[a].position) ^ (vertices[c].position - vertices[a].position);
        if (normal * outward < 0.0f)
        {
            std::swap(a, d);
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c, a, c, d});
    };
    for (const auto& [from, to] : RoadParts(piece))
    {
        struct Corners
        {
            uint32 topLeft, topRight, bottomRight, bottomLeft;
            Vector3 outwardLeft;
        };
        std::vector<Corners> rings;
        for (const double s : Stations(piece, from, to))
        {
            const CrossSection section = SectionAt(piece, s);
            rings.push_back({vertex(section.left), vertex(section.right), vertex(Down(section.right)),
                             vertex(Down(section.left)), section.left - section.right});
        }
        for (size_t i = 0; i + 1 < rings.size(); ++i)
        {
            const Corners& a = rings[i];
            const Corners& b = rings[i + 1];
            quad(a.topLeft, a.topRight, b.topRight, b.topLeft, kUp);
            quad(a.bottomLeft, b.bottomLeft, b.bottomRight, a.bottomRight, kUp * -1.0f);
            quad(a.topLeft, b.topLeft, b.bottomLeft, a.bottomLeft, a.outwardLeft);
            quad(a.topRight, a.bottomRight, b.bottomRight, b.topRight, a.outwardLeft * -1.0f);
        }
        const TrackFrame entry = piece.CentreAt(from);
        const TrackFrame exit = piece.CentreAt(to);
        quad(rings.front().topLeft, rings.front().topRight, rings.front().bottomRight, rings.front().bottomLeft,
             ToVector(-std::sin(entry.heading), 0.0, std::cos(entry.heading)));
        quad(rings.back().topLeft, rings.back().topRight, rings.back().bottomRight, rings.back().bottomLeft,
             ToVector(std::sin(exit.heading), 0.0, -std::cos(exit.heading)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return ofeImplementation::WriteBinaryMeshData(file, ofeImplementation::kMeshHasPositions, vertices, indices) &&
           static_cast<bool>(file.flush());
}
} // namespace

void TrackFrame::Place(double localX, double localY, double localZ, double& worldX, double& worldY,
                       double& worldZ) const
{
    const double c = std::cos(heading);
    const double s = std::sin(heading);
    // Right is (cos, 0, sin) and backwards (-sin, 0, cos).
    worldX = x + localX * c - localZ * s;
    worldY = y + localY;
    worldZ = z + localX * s + localZ * c;
}

std::vector<float> TrackFrame::Transform() const
{
    const float c = static_cast<float>(std::cos(heading));
    const float s = static_cast<float>(std::sin(heading));
    return {c,
            0.0f,
            s,
            0.0f,
            0.0f,
            1.0f,
            0.0f,
            0.0f,
            -s,
            0.0f,
            c,
            0.0f,
            static_cast<float>(x),
            static_cast<float>(y),
            static_cast<float>(z),
            1.0f};
}

TrackFrame SegmentPiece::CentreAt(double s) const
{
    TrackFrame frame;
    const double t = std::clamp(s / length, 0.0, 1.0);
    if (turn == 0.0)
    {
        frame.z = -s;
    }
    else
    {
        const double radius = Radius();
        const double angle = std::fabs(turn) * t;
        frame.x = (turn > 0 ? 1.0 : -1.0) * radius * (1.0 - std::cos(angle));
        frame.z = -radius * std::sin(angle);
        frame.heading = turn * t;
    }
    switch (height)
    {
    case Height::kLevel:
        break;
    case Height::kRamp:
        frame.y = rise * Ease(t);
        break;
    case Height::kCrest:
        frame.y = rise * std::pow(std::sin(kPi * t), 2.0);
        break;
    case Height::kJump:
        if (s <= kKickerLength)
        {
            frame.y = kKickerHeight * std::pow(s / kKickerLength, 2.0);
        }
        else if (s >= kKickerLength + kGapLength)
        {
            const double landing = length - kKickerLength - kGapLength;
            frame.y = kLandingHeight * std::pow(1.0 - (s - kKickerLength - kGapLength) / landing, 2.0);
        }
        else
        {
            // Over the gap the centre line runs straight from the kicker's lip to the landing's edge.
            const double u = (s - kKickerLength) / kGapLength;
            frame.y = kKickerHeight + (kLandingHeight - kKickerHeight) * u;
        }
        break;
    }
    return frame;
}

double SegmentPiece::HalfWidthAt(double s) const
{
    return halfWidthIn + (halfWidthOut - halfWidthIn) * Ease(s / length);
}

bool SegmentPiece::HasRoadAt(double s) const
{
    return height != Height::kJump || s <= kKickerLength || s >= kKickerLength + kGapLength;
}

double SegmentPiece::Radius() const
{
    return turn == 0.0 ? 0.0 : length / std::fabs(turn);
}

std::vector<SegmentPiece> const& SegmentKit()
{
    static const std::vector<SegmentPiece> kit = BuildKit();
    return kit;
}

int SegmentIndex(std::string const& name)
{
    std::vector<SegmentPiece> const& kit = SegmentKit();
    for (size_t i = 0; i < kit.size(); ++i)
    {
        if (kit[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WriteTrackSegments(Output& output)
{
    const std::string folder = "data/track_segments/";
    DynamicStructure list;
    for (const SegmentPiece& piece : SegmentKit())
    {
        MeshBuilder mesh = RenderMesh(piece);
        if (piece.name == "start")
        {
            Band(mesh, piece, kStartDistance - 0.6, kStartDistance - 0.3, 1, kWhite, kWhite);
        }
        else if (piece.name == "final")
        {
            Band(mesh, piece, kFinishDistance - 0.5, kFinishDistance + 0.5, 10, kWhite, kBlack);
        }
        output.WriteMesh(folder + piece.name + ".msh", mesh);
        const std::string collision = piece.name + "_collision.msh";
        if (!WriteCollisionMesh(piece, output.Prepare(folder + collision)))
        {
            output.Fail("cannot write " + folder + collision);
        }

        // The joints: the road's edges where the piece begins and where it ends.
        DynamicStructure points;
        const CrossSection entry = SectionAt(piece, 0.0);
        const CrossSection last = SectionAt(piece, piece.length);
        points.PushValue(DynamicStructure{{"left", JsonVector(entry.left)}, {"right", JsonVector(entry.right)}});
        points.PushValue(DynamicStructure{{"left", JsonVector(last.left)}, {"right", JsonVector(last.right)}});
        DynamicStructure tags;
        for (const std::string& tag : piece.tags)
        {
            tags.PushValue(tag);
        }
        DynamicStructure entryRecord{{"file", piece.name + ".msh"},
                                     {"collision_mesh", collision},
                                     {"material", "track_surface.json"},
                                     {"attachment_points", points},
                                     {"tags", tags},
                                     // A mirrored copy of a turning piece is the other piece of the pair.
                                     {"can_flip", piece.turn == 0.0}};
        list.PushValue(entryRecord);
    }
    output.WriteJson(folder + "track_segments_list.json", DynamicStructure{{"track_segments", list}});
}
} // namespace Content
