// The obstacles, coloured by what they do: explosives red and yellow, oil black, spikes grey, moving and firing
// machines in dark steel with hazard yellow; the props in their everyday colours.

#include "track_object_meshes.hpp"

#include "content_meshes.hpp"
#include "content_output.hpp"
#include "palette.hpp"

#include <cmath>
#include <functional>
#include <string>

namespace Content
{
namespace
{
using namespace Palette;
constexpr float kPi = 3.14159265358979f;

// Lays a builder's faces into `mesh` with a placement.
void Put(MeshBuilder& mesh, MeshBuilder const& part, Placement const& placement)
{
    mesh.SetPlacement(placement);
    mesh.Append(part);
    mesh.ResetPlacement();
}

// A cylinder along local z (for barrels, tubes and logs), centred on `centre`.
void CylinderAlongZ(MeshBuilder& mesh, Vector3 centre, float radius, float length, int segments, uint32 side,
                    uint32 caps)
{
    MeshBuilder part;
    part.Cylinder(radius, -length * 0.5f, length * 0.5f, segments, side, caps);
    Placement placement = Placement::At(centre);
    placement.RotateX(90.0f);
    Put(mesh, part, placement);
}

void Cone(MeshBuilder& mesh)
{
    mesh.Box({-0.26f, 0.0f, -0.26f}, {0.26f, 0.04f, 0.26f}, kOrange, kOrange, kOrange);
    mesh.Lathe(
        {{0.0f, 0.04f}, {0.21f, 0.04f}, {0.17f, 0.20f}, {0.14f, 0.30f}, {0.105f, 0.44f}, {0.04f, 0.60f}, {0.0f, 0.60f}},
        10, {kOrange, kOrange, kWhite, kOrange, kOrange, kOrange});
}

void Crate(MeshBuilder& mesh)
{
    mesh.Box({-0.4f, 0.0f, -0.4f}, {0.4f, 0.8f, 0.4f}, kWood);
    // Dark frame boards on every face.
    const float e = 0.41f;
    for (const float y : {0.05f, 0.75f})
    {
        mesh.Box({-e, y - 0.05f, -e}, {e, y + 0.05f, e}, kDarkWood);
    }
    for (const float x : {-0.35f, 0.35f})
    {
        for (const float z : {-0.35f, 0.35f})
        {
            mesh.Box({x - 0.06f, 0.0f, z - 0.06f}, {x + 0.06f, 0.8f, z + 0.06f}, kDarkWood);
        }
    }
}

void HayBale(MeshBuilder& mesh)
{
    mesh.Box({-0.6f, 0.0f, -0.3f}, {0.6f, 0.6f, 0.3f}, kHay, kHay, kDarkHay);
    for (const float x : {-0.3f, 0.3f})
    {
        mesh.Box({x - 0.02f, -0.005f, -0.305f}, {x + 0.02f, 0.605f, 0.305f}, kDarkWood);
    }
}

void TireStack(MeshBuilder& mesh)
{
    for (int i = 0; i < 4; ++i)
    {
        const float y = 0.2f * static_cast<float>(i);
        mesh.SetPlacement(Placement::At({0.0f, y, 0.0f}));
        mesh.Lathe(
            {{0.16f, 0.0f}, {0.30f, 0.0f}, {0.36f, 0.05f}, {0.36f, 0.15f}, {0.30f, 0.2f}, {0.16f, 0.2f}, {0.16f, 0.0f}},
            12, {kRubber, kRubber, i % 2 == 0 ? kWhite : kRubber, kRubber, kRubber, kCharcoal}, 0.5f * i);
    }
    mesh.ResetPlacement();
}

void ExplodingBarrel(MeshBuilder& mesh)
{
    mesh.Lathe({{0.0f, 0.0f},
                {0.27f, 0.0f},
                {0.3f, 0.05f},
                {0.3f, 0.25f},
                {0.31f, 0.29f},
                {0.31f, 0.35f},
                {0.3f, 0.39f},
                {0.3f, 0.51f},
                {0.31f, 0.55f},
                {0.31f, 0.61f},
                {0.3f, 0.65f},
                {0.3f, 0.85f},
                {0.27f, 0.9f},
                {0.0f, 0.9f}},
               12,
               {kExplosiveRed, kExplosiveRed, kExplosiveRed, kHazardYellow, kHazardYellow, kHazardYellow, kExplosiveRed,
                kHazardYellow, kHazardYellow, kHazardYellow, kExplosiveRed, kExplosiveRed, kDarkRed});
    mesh.Cylinder(0.05f, 0.9f, 0.93f, 6, kCharcoal, kCharcoal);
}

void StickOfTnt(MeshBuilder& mesh)
{
    const Vector3 sticks[] = {{-0.075f, 0.0f, 0.045f}, {0.075f, 0.0f, 0.045f}, {0.0f, 0.0f, -0.08f}};
    for (const Vector3& stick : sticks)
    {
        mesh.SetPlacement(Placement::At(stick));
        mesh.Cylinder(0.07f, 0.0f, 0.56f, 8, kExplosiveRed, kDarkRed);
    }
    mesh.ResetPlacement();
    // Tape and the fuse.
    mesh.Box({-0.16f, 0.36f, -0.16f}, {0.16f, 0.42f, 0.13f}, kHazardYellow);
    mesh.Box({-0.16f, 0.12f, -0.16f}, {0.16f, 0.18f, 0.13f}, kHazardYellow);
    mesh.Box({-0.01f, 0.56f, -0.09f}, {0.01f, 0.62f, -0.07f}, kLightGrey);
    mesh.Box({-0.02f, 0.62f, -0.10f}, {0.02f, 0.64f, -0.06f}, kOrange);
}

void NuclearBomb(MeshBuilder& mesh)
{
    // A fat bomb lying along z on a dark cradle, nose to -z, tail fins at +z.
    MeshBuilder body;
    body.Lathe({{0.0f, -0.85f},
                {0.18f, -0.8f},
                {0.3f, -0.65f},
                {0.36f, -0.45f},
                {0.36f, 0.25f},
                {0.3f, 0.5f},
                {0.16f, 0.7f},
                {0.0f, 0.72f}},
               12, {kHazardYellow, kHazardYellow, kBlack, kHazardYellow, kBlack, kHazardYellow, kHazardYellow});
    Placement lying = Placement::At({0.0f, 0.45f, 0.0f});
    lying.RotateX(-90.0f);
    Put(mesh, body, lying);
    for (int fin = 0; fin < 4; ++fin)
    {
        MeshBuilder plate;
        plate.Box({-0.015f, 0.0f, 0.45f}, {0.015f, 0.42f, 0.9f}, kBlack);
        Placement placement = Placement::At({0.0f, 0.45f, 0.0f});
        placement.RotateZ(45.0f + 90.0f * static_cast<float>(fin));
        Put(mesh, plate, placement);
    }
    mesh.Box({-0.3f, 0.0f, -0.5f}, {0.3f, 0.12f, -0.36f}, kCharcoal);
    mesh.Box({-0.3f, 0.0f, 0.2f}, {0.3f, 0.12f, 0.34f}, kCharcoal);
    // The trefoil sign on top: three black blades round a black dot on the yellow band.
    for (int blade = 0; blade < 3; ++blade)
    {
        const float a = 2.0f * kPi * static_cast<float>(blade) / 3.0f;
        const float b = a + kPi / 3.0f;
        const float y = 0.815f;
        mesh.Triangle({0.06f * std::cos(a), y, -0.1f + 0.06f * std::sin(a)},
                      {0.06f * std::cos(b), y, -0.1f + 0.06f * std::sin(b)},
                      {0.2f * std::cos(0.5f * (a + b)), y, -0.1f + 0.2f * std::sin(0.5f * (a + b))}, kBlack);
    }
}

void Cannon(MeshBuilder& mesh)
{
    // Barrel along +z (the direction of fire) with its axis 0.4 above the ground it stands on.
    const float axis = 0.4f;
    MeshBuilder barrel;
    barrel.Lathe({{0.0f, -0.55f},
                  {0.2f, -0.55f},
                  {0.22f, -0.45f},
                  {0.2f, -0.35f},
                  {0.16f, 0.4f},
                  {0.19f, 0.45f},
                  {0.19f, 0.6f},
                  {0.12f, 0.6f},
                  {0.12f, 0.45f},
                  {0.0f, 0.45f}},
                 12, {kCharcoal, kSteel, kCharcoal, kCharcoal, kSteel, kSteel, kBlack, kBlack, kBlack});
    Placement placement = Placement::At({0.0f, axis, 0.0f});
    placement.RotateX(90.0f);
    Put(mesh, barrel, placement);
    // Carriage and wheels.
    mesh.Box({-0.26f, 0.12f, -0.55f}, {0.26f, 0.32f, 0.25f}, kDarkWood);
    for (const float x : {-0.32f, 0.32f})
    {
        MeshBuilder wheel;
        wheel.Lathe({{0.0f, -0.04f}, {0.26f, -0.04f}, {0.3f, 0.0f}, {0.26f, 0.04f}, {0.0f, 0.04f}}, 12,
                    {kDarkWood, kCharcoal, kCharcoal, kDarkWood});
        Placement side = Placement::At({x, 0.3f, -0.1f});
        side.RotateZ(90.0f);
        Put(mesh, wheel, side);
    }
    // A hazard band round the muzzle.
    CylinderAlongZ(mesh, {0.0f, axis, 0.48f}, 0.2f, 0.05f, 12, kHazardYellow, kHazardYellow);
}

void CannonBall(MeshBuilder& mesh)
{
    std::vector<Vector2> profile;
    for (int i = 0; i <= 6; ++i)
    {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 6.0f;
        profile.emplace_back(0.155f * std::cos(a), 0.155f * std::sin(a));
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    mesh.Lathe(profile, 10, {kBlack, kCharcoal, kCharcoal, kCharcoal, kCharcoal, kBlack});
}

void Rocket(MeshBuilder& mesh)
{
    // Along +y, nose first, centred on its body: radius 0.085, length 0.8.
    mesh.Lathe({{0.0f, -0.4f},
                {0.06f, -0.4f},
                {0.085f, -0.34f},
                {0.085f, 0.12f},
                {0.085f, 0.18f},
                {0.05f, 0.32f},
                {0.0f, 0.4f}},
               10, {kCharcoal, kCharcoal, kWhite, kExplosiveRed, kExplosiveRed, kExplosiveRed});
    for (int fin = 0; fin < 4; ++fin)
    {
        MeshBuilder plate;
        plate.Box({-0.01f, -0.4f, 0.06f}, {0.01f, -0.18f, 0.16f}, kExplosiveRed);
        Placement placement;
        placement.RotateY(90.0f * static_cast<float>(fin));
        Put(mesh, plate, placement);
    }
}

void RocketBase(MeshBuilder& mesh)
{
    // A post with a launch tube whose axis lies 0.5 up and runs along +z (the direction of fire).
    mesh.Box({-0.25f, 0.0f, -0.3f}, {0.25f, 0.08f, 0.3f}, kCharcoal);
    mesh.Box({-0.06f, 0.08f, -0.06f}, {0.06f, 0.38f, 0.06f}, kSteel);
    mesh.Box({-0.14f, 0.36f, -0.45f}, {0.14f, 0.4f, 0.45f}, kHazardYellow);
    for (const float x : {-0.13f, 0.13f})
    {
        mesh.Box({x - 0.015f, 0.4f, -0.45f}, {x + 0.015f, 0.6f, 0.45f}, kSteel);
    }
    mesh.Box({-0.22f, 0.08f, -0.3f}, {-0.16f, 0.2f, 0.3f}, kHazardYellow);
    mesh.Box({0.16f, 0.08f, -0.3f}, {0.22f, 0.2f, 0.3f}, kHazardYellow);
}

// A low disc whose top is hazard yellow round a dark cap, so that a chase camera tens of metres away sees it.
void ProximityMine(MeshBuilder& mesh)
{
    mesh.Lathe({{0.0f, 0.0f}, {0.34f, 0.0f}, {0.36f, 0.03f}, {0.32f, 0.08f}, {0.14f, 0.11f}, {0.0f, 0.11f}}, 10,
               {kCharcoal, kHazardYellow, kCharcoal, kHazardYellow, kCharcoal});
    mesh.SetPlacement(Placement::At({0.0f, 0.11f, 0.0f}));
    mesh.Cylinder(0.05f, 0.0f, 0.04f, 6, kExplosiveRed, kExplosiveRed);
    mesh.ResetPlacement();
}

void OilSpill(MeshBuilder& mesh)
{
    // An irregular flat puddle with a faint sheen on its middle, about 3 m across.
    std::vector<Vector3> outer;
    std::vector<Vector3> inner;
    const int points = 14;
    for (int i = 0; i < points; ++i)
    {
        const float a = -2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        const float wobble = 1.0f + 0.16f * std::sin(3.0f * a + 0.7f) + 0.08f * std::cos(5.0f * a);
        outer.emplace_back(1.4f * wobble * std::cos(a), 0.02f, 1.4f * wobble * std::sin(a));
        inner.emplace_back(0.6f * wobble * std::cos(a + 0.4f), 0.025f, 0.5f * wobble * std::sin(a + 0.4f));
    }
    mesh.Polygon(outer, kOil);
    mesh.Polygon(inner, kOilSheen);
}

void SpikeBase(MeshBuilder& mesh)
{
    mesh.Box({-2.0f, 0.0f, -0.3f}, {2.0f, 0.06f, 0.3f}, kSteel, kCharcoal, kCharcoal);
    for (float x = -1.8f; x < 1.9f; x += 0.6f)
    {
        mesh.Box({x - 0.05f, 0.059f, -0.31f}, {x + 0.05f, 0.065f, 0.31f}, kHazardYellow);
    }
}

void Spikes(MeshBuilder& mesh)
{
    for (float x = -1.9f; x < 1.95f; x += 0.2f)
    {
        for (const float z : {-0.15f, 0.15f})
        {
            mesh.SetPlacement(Placement::At({x, 0.06f, z}));
            mesh.Lathe({{0.0f, 0.0f}, {0.05f, 0.0f}, {0.0f, 0.16f}}, 4, {kGrey, kLightGrey}, 0.5f);
        }
    }
    mesh.ResetPlacement();
}

void Blocker(MeshBuilder& mesh)
{
    // A 2 m cube centred on its origin: steel faces with hazard stripes all round.
    mesh.Box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, kSteel, kCharcoal, kCharcoal);
    for (const float y : {-0.75f, 0.75f})
    {
        for (float t = -0.8f; t < 0.9f; t += 0.4f)
        {
            mesh.Box({t - 0.1f, y - 0.12f, -1.01f}, {t + 0.1f, y + 0.12f, 1.01f}, kHazardYellow);
            mesh.Box({-1.01f, y - 0.12f, t - 0.1f}, {1.01f, y + 0.12f, t + 0.1f}, kHazardYellow);
        }
    }
}
} // namespace

// Planks and footings, each centred on its body's box (used by the barriers and written as debris).
void PlankPiece(MeshBuilder& mesh, Vector3 size)
{
    const Vector3 h = size * 0.5f;
    mesh.Box(-h, h, kWood, kWood, kDarkWood);
    // A red band across the middle so a barrier reads as a barrier.
    mesh.Box({-0.25f, -h.y - 0.005f, -h.z - 0.005f}, {0.25f, h.y + 0.005f, h.z + 0.005f}, kExplosiveRed);
}

void FootingPiece(MeshBuilder& mesh, float thickness)
{
    // A foot board, two slanted legs inside the box and a post rising to the planks above it.
    const float t = thickness * 0.5f;
    mesh.Box({-t, -0.5f, -0.4f}, {t, -0.42f, 0.4f}, kDarkWood);
    for (const float lean : {-22.0f, 22.0f})
    {
        MeshBuilder leg;
        leg.Box({-t, -0.5f, -0.05f}, {t, 0.45f, 0.05f}, kDarkWood);
        Placement placement = Placement::At({0.0f, -0.05f, 0.0f});
        placement.RotateX(lean);
        Put(mesh, leg, placement);
    }
    mesh.Box({-t * 1.2f, -0.42f, -0.2f}, {t * 1.2f, 0.92f, -0.05f}, kWood);
}

namespace
{
// A barrier drawn from its debris pieces, at their places in the barrier's frame lifted by its 0.5 centre of mass.
void PlankBarrier(MeshBuilder& mesh, bool isDouble)
{
    const float lift = 0.5f;
    const float footing = isDouble ? 0.15f : 0.09f;
    for (const float x : {0.710622f, -0.710622f})
    {
        MeshBuilder piece;
        FootingPiece(piece, footing);
        Put(mesh, piece, Placement::At({x, lift, 0.0f}));
    }
    const std::vector<float> heights =
        isDouble ? std::vector<float>{0.780742f, 0.422556f} : std::vector<float>{0.780742f};
    for (const float y : heights)
    {
        MeshBuilder piece;
        PlankPiece(piece, {2.0f, 0.23f, isDouble ? 0.15f : 0.11f});
        Put(mesh, piece, Placement::At({0.0f, lift + y, -0.125f}));
    }
}

struct Entry
{
    TrackObjectMesh description;
    std::function<void(MeshBuilder&)> build;
};

std::vector<Entry> const& Entries()
{
    static const std::vector<Entry> entries = {
        {{"cone.msh", "", "cone", {0.21f, 0.6f, 0.0f}, {0.0f, 0.3f, 0.0f}, "contact_cone"}, Cone},
        {{"crate.msh", "", "box", {0.8f, 0.8f, 0.8f}, {0.0f, 0.4f, 0.0f}, "contact_wood"}, Crate},
        {{"hay_bale.msh", "", "box", {1.2f, 0.6f, 0.6f}, {0.0f, 0.3f, 0.0f}, "contact_hay"}, HayBale},
        {{"tire_stack_single.msh", "", "cylinder", {0.36f, 0.8f, 0.0f}, {0.0f, 0.4f, 0.0f}, "contact_tire"}, TireStack},
        {{"exploding_barrel.msh", "exploding_barrel", "cylinder", {0.3f, 0.9f, 0.0f}, {0.0f, 0.45f, 0.0f}, ""},
         ExplodingBarrel},
        {{"stick_of_tnt.msh", "stick_of_tnt", "box", {0.32f, 0.62f, 0.3f}, {0.0f, 0.31f, 0.0f}, ""}, StickOfTnt},
        {{"nuclear_bomb.msh", "nuclear_bomb", "box", {0.9f, 0.9f, 1.8f}, {0.0f, 0.45f, 0.0f}, ""}, NuclearBomb},
        // Drawn round its barrel's axis, where the ball leaves it: place it 0.4 m above the road.
        {{"cannon.msh", "cannon", "box", {0.8f, 0.8f, 1.2f}, {0.0f, 0.0f, 0.0f}, "contact_metal"},
         [](MeshBuilder& m)
         {
             MeshBuilder standing;
             Cannon(standing);
             Put(m, standing, Placement::At({0.0f, -0.4f, 0.0f}));
         }},
        // Its body stops below the launch rails, so that a rocket leaves them without touching its own launcher.
        {{"rocket_base.msh", "rocket_base", "box", {0.5f, 0.3f, 0.9f}, {0.0f, 0.15f, 0.0f}, "contact_metal"},
         RocketBase},
        {{"proximity_mine.msh", "proximity_mine", "cylinder", {0.45f, 1.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, ""},
         ProximityMine},
        // The oil spill's trigger is always centred on the placement.
        {{"oil_spill.msh", "oil_spill", "box", {3.0f, 1.2f, 3.0f}, {0.0f, 0.0f, 0.0f}, ""}, OilSpill},
        {{"spike_strip.msh", "spike_strip", "box", {4.0f, 1.0f, 0.6f}, {0.0f, 0.5f, 0.0f}, ""},
         [](MeshBuilder& m)
         {
             SpikeBase(m);
             Spikes(m);
         }},
        {{"spike_bar.msh", "timed_spike_strip", "box", {4.0f, 1.0f, 0.6f}, {0.0f, 0.5f, 0.0f}, ""}, SpikeBase},
        // Centred on its origin: place it 1 m above the road.
        {{"blocker.msh", "blocker", "box", {2.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, "contact_metal"}, Blocker},
        {{"plank_barrier_single.msh",
          "plank_barrier_single",
          "box",
          {2.0f, 1.0f, 0.8f},
          {0.0f, 0.5f, 0.0f},
          "contact_wood"},
         [](MeshBuilder& m) { PlankBarrier(m, false); }},
        {{"plank_barrier_double.msh",
          "plank_barrier_double",
          "box",
          {2.0f, 1.0f, 0.8f},
          {0.0f, 0.5f, 0.0f},
          "contact_wood"},
         [](MeshBuilder& m) { PlankBarrier(m, true); }},
    };
    return entries;
}
} // namespace

std::vector<TrackObjectMesh> const& TrackObjectMeshes()
{
    static const std::vector<TrackObjectMesh> meshes = []
    {
        std::vector<TrackObjectMesh> list;
        for (const Entry& entry : Entries())
        {
            list.push_back(entry.description);
        }
        return list;
    }();
    return meshes;
}

std::vector<const char*> const& TrackObjectPartMeshes()
{
    static const std::vector<const char*> parts = {"cannon_ball.msh", "rocket.msh", "spike_bar_spikes.msh"};
    return parts;
}

void WriteTrackObjectMeshes(Output& output)
{
    const std::string folder = "data/track_objects/";
    for (const Entry& entry : Entries())
    {
        MeshBuilder mesh;
        entry.build(mesh);
        output.WriteMesh(folder + entry.description.file, mesh);
    }
    MeshBuilder ball;
    CannonBall(ball);
    output.WriteMesh(folder + "cannon_ball.msh", ball);
    MeshBuilder rocket;
    Rocket(rocket);
    output.WriteMesh(folder + "rocket.msh", rocket);
    MeshBuilder spikes;
    Spikes(spikes);
    output.WriteMesh(folder + "spike_bar_spikes.msh", spikes);
    // The triple tire stack is built from three single stacks; this mesh only draws it in pictures.
    MeshBuilder tower;
    for (int level = 0; level < 3; ++level)
    {
        MeshBuilder stack;
        TireStack(stack);
        Put(tower, stack, Placement::At({0.0f, 0.8f * static_cast<float>(level), 0.0f}));
    }
    output.WriteMesh(folder + "tire_stack_triple.msh", tower);
}
} // namespace Content
