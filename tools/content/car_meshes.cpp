// The player's car: the shell, the bare frame shown once the shell is gone, the wheel, the ghost and the parts
// that fly off when a life is lost. Sizes follow the car body of the physics: wheels of radius 0.15805 on a
// track of 0.73246 and a wheelbase of 0.9; the shell is drawn 0.2 below the body, so its mesh sits 0.2 higher.

#include "content_meshes.hpp"
#include "content_output.hpp"
#include "mesh_builder.hpp"
#include "palette.hpp"

#include <string>

namespace Content
{
namespace
{
using namespace Palette;

constexpr float kWheelRadius = 0.15805f;
constexpr float kHalfTrack = 0.73246f * 0.5f;
constexpr float kHalfWheelbase = 0.45f;
// Wheel centres at rest, in shell-mesh space (the body's wheel centre is 0.2 below its origin).
constexpr float kWheelHeight = 0.0f;

void Wheel(MeshBuilder& mesh)
{
    // Turned about y, then laid on its side so that the axle runs along x.
    MeshBuilder wheel;
    wheel.Lathe({{0.0f, -0.062f},
                 {0.085f, -0.062f},
                 {0.11f, -0.068f},
                 {kWheelRadius * 0.94f, -0.064f},
                 {kWheelRadius, -0.048f},
                 {kWheelRadius, 0.048f},
                 {kWheelRadius * 0.94f, 0.064f},
                 {0.11f, 0.068f},
                 {0.085f, 0.062f},
                 {0.0f, 0.062f}},
                12, {kRim, kRubber, kRubber, kRubber, kRubber, kRubber, kRubber, kRubber, kRim});
    Placement placement;
    placement.RotateZ(90.0f);
    mesh.SetPlacement(placement);
    mesh.Append(wheel);
    mesh.ResetPlacement();
}

// The lower body and the cabin, extruded across the car; the side view is drawn in (z, y) and turned so that
// the extrusion runs along x.
void Shell(MeshBuilder& mesh)
{
    Placement across;
    across.RotateY(-90.0f);
    mesh.SetPlacement(across);
    // After turning, local x is the car's z and local z its -x: outlines are side views in (z, y).
    const auto side = [](std::vector<Vector2> carZY) { return carZY; };
    // Lower body: nose at -z, tail at +z. Counter-clockwise in (-z, y).
    mesh.Extrude(side({{0.76f, 0.10f},
                       {0.76f, 0.44f},
                       {0.70f, 0.49f},
                       {-0.30f, 0.47f},
                       {-0.72f, 0.41f},
                       {-0.80f, 0.34f},
                       {-0.80f, 0.10f}}),
                 -0.42f, 0.42f, {kCarBlueDark, kCarBlue, kCarBlue, kCarBlue, kCarBlue, kCharcoal, kCharcoal}, kCarBlue);
    // Cabin: windscreen, roof, rear window; the sides are glass.
    mesh.Extrude(side({{0.52f, 0.47f}, {0.38f, 0.70f}, {-0.06f, 0.71f}, {-0.30f, 0.47f}}), -0.34f, 0.34f,
                 {kGlass, kCarBlue, kGlass, kCarBlue}, kGlass);
    mesh.ResetPlacement();

    // A white stripe over hood, roof and trunk.
    mesh.Quad({-0.08f, 0.412f, -0.72f}, {-0.08f, 0.474f, -0.30f}, {0.08f, 0.474f, -0.30f}, {0.08f, 0.412f, -0.72f},
              kStripe);
    mesh.Quad({-0.08f, 0.712f, -0.06f}, {-0.08f, 0.702f, 0.38f}, {0.08f, 0.702f, 0.38f}, {0.08f, 0.712f, -0.06f},
              kStripe);
    // Bumpers, lights and the grill.
    mesh.Box({-0.43f, 0.10f, -0.84f}, {0.43f, 0.20f, -0.76f}, kCharcoal);
    mesh.Box({-0.43f, 0.10f, 0.72f}, {0.43f, 0.22f, 0.80f}, kCharcoal);
    for (const float x : {-0.26f, 0.26f})
    {
        mesh.Box({x - 0.07f, 0.25f, -0.815f}, {x + 0.07f, 0.32f, -0.79f}, kHeadlight);
        mesh.Box({x - 0.08f, 0.32f, 0.755f}, {x + 0.08f, 0.39f, 0.775f}, kTailLight);
    }
    mesh.Box({-0.14f, 0.22f, -0.812f}, {0.14f, 0.31f, -0.795f}, kChrome);
    // Rear wing on two struts.
    mesh.Box({-0.40f, 0.62f, 0.56f}, {0.40f, 0.65f, 0.74f}, kCharcoal);
    mesh.Box({-0.30f, 0.47f, 0.62f}, {-0.26f, 0.62f, 0.68f}, kCharcoal);
    mesh.Box({0.26f, 0.47f, 0.62f}, {0.30f, 0.62f, 0.68f}, kCharcoal);
    // Dark wheel arches so the wheels read against the body.
    for (const float x : {-0.425f, 0.415f})
    {
        for (const float z : {-kHalfWheelbase, kHalfWheelbase})
        {
            mesh.Box({x, 0.10f, z - 0.2f}, {x + 0.01f, 0.22f, z + 0.2f}, kBlack);
        }
    }
}

void Frame(MeshBuilder& mesh)
{
    // The frame is drawn at the body itself: wheel centres 0.2 below the origin.
    const float axle = -0.2f;
    mesh.Box({-0.30f, -0.14f, -0.62f}, {0.30f, -0.09f, 0.62f}, kSteel);
    for (const float x : {-0.27f, 0.27f})
    {
        mesh.Box({x - 0.03f, -0.09f, -0.66f}, {x + 0.03f, -0.03f, 0.66f}, kCharcoal);
    }
    for (const float z : {-kHalfWheelbase, kHalfWheelbase})
    {
        MeshBuilder shaft;
        shaft.Cylinder(0.025f, -kHalfTrack, kHalfTrack, 6, kGrey, kGrey);
        Placement placement = Placement::At({0, axle, z});
        placement.RotateZ(90.0f);
        mesh.SetPlacement(placement);
        mesh.Append(shaft);
        mesh.ResetPlacement();
        mesh.Box({-0.06f, axle - 0.03f, z - 0.05f}, {0.06f, -0.09f, z + 0.05f}, kSteel);
    }
    // Seat, engine, steering column and the roll cage.
    mesh.Box({-0.16f, -0.09f, 0.02f}, {0.16f, 0.05f, 0.30f}, kExplosiveRed);
    mesh.Box({-0.16f, 0.05f, 0.24f}, {0.16f, 0.36f, 0.32f}, kExplosiveRed);
    mesh.Box({-0.20f, -0.09f, 0.38f}, {0.20f, 0.16f, 0.64f}, kCharcoal);
    mesh.Box({-0.14f, 0.16f, 0.42f}, {0.14f, 0.20f, 0.60f}, kChrome);
    mesh.Box({-0.02f, -0.09f, -0.30f}, {0.02f, 0.22f, -0.26f}, kGrey);
    mesh.Box({-0.10f, 0.22f, -0.30f}, {0.10f, 0.26f, -0.24f}, kBlack);
    for (const float x : {-0.28f, 0.28f})
    {
        mesh.Box({x - 0.025f, -0.09f, 0.34f}, {x + 0.025f, 0.46f, 0.39f}, kHazardYellow);
        mesh.Box({x - 0.025f, -0.09f, -0.22f}, {x + 0.025f, 0.40f, -0.17f}, kHazardYellow);
        mesh.Box({x - 0.025f, 0.40f, -0.22f}, {x + 0.025f, 0.45f, 0.39f}, kHazardYellow);
    }
    mesh.Box({-0.30f, 0.41f, 0.34f}, {0.30f, 0.46f, 0.39f}, kHazardYellow);
}

struct Debris
{
    const char* name;
    void (*build)(MeshBuilder&);
};

void Plate(MeshBuilder& mesh, Vector3 size, uint32 color, float tiltDegrees)
{
    MeshBuilder plate;
    plate.Box(size * -0.5f, size * 0.5f, color);
    Placement placement;
    placement.RotateX(tiltDegrees);
    mesh.SetPlacement(placement);
    mesh.Append(plate);
    mesh.ResetPlacement();
}

const Debris kDebris[] = {
    {"debris_hood",
     [](MeshBuilder& m) {
         Plate(m, {0.82f, 0.04f, 0.44f}, kCarBlue, 8.0f);
     }},
    {"debris_front_window",
     [](MeshBuilder& m) {
         Plate(m, {0.66f, 0.03f, 0.34f}, kGlass, 45.0f);
     }},
    {"debris_roof",
     [](MeshBuilder& m) {
         Plate(m, {0.66f, 0.04f, 0.44f}, kCarBlue, 0.0f);
     }},
    {"debris_rear_window",
     [](MeshBuilder& m) {
         Plate(m, {0.66f, 0.03f, 0.28f}, kGlass, -58.0f);
     }},
    {"debris_trunk",
     [](MeshBuilder& m) {
         Plate(m, {0.82f, 0.05f, 0.26f}, kCarBlue, -4.0f);
     }},
    {"debris_front_bumper",
     [](MeshBuilder& m) {
         Plate(m, {0.86f, 0.10f, 0.08f}, kCharcoal, 0.0f);
     }},
    {"debris_rear_bumper",
     [](MeshBuilder& m) {
         Plate(m, {0.86f, 0.12f, 0.08f}, kCharcoal, 0.0f);
     }},
    {"debris_skirt_left",
     [](MeshBuilder& m) {
         Plate(m, {0.03f, 0.12f, 1.0f}, kCarBlueDark, 0.0f);
     }},
    {"debris_door_left",
     [](MeshBuilder& m)
     {
         m.Box({-0.015f, -0.14f, -0.26f}, {0.015f, 0.06f, 0.26f}, kCarBlue);
         m.Box({-0.012f, 0.06f, -0.22f}, {0.012f, 0.22f, 0.20f}, kGlass);
     }},
    {"debris_rear_quarter_left",
     [](MeshBuilder& m) {
         Plate(m, {0.03f, 0.20f, 0.32f}, kCarBlue, 0.0f);
     }},
    {"debris_skirt_right",
     [](MeshBuilder& m) {
         Plate(m, {0.03f, 0.12f, 1.0f}, kCarBlueDark, 0.0f);
     }},
    {"debris_door_right",
     [](MeshBuilder& m)
     {
         m.Box({-0.015f, -0.14f, -0.26f}, {0.015f, 0.06f, 0.26f}, kCarBlue);
         m.Box({-0.012f, 0.06f, -0.22f}, {0.012f, 0.22f, 0.20f}, kGlass);
     }},
    {"debris_rear_quarter_right",
     [](MeshBuilder& m) {
         Plate(m, {0.03f, 0.20f, 0.32f}, kCarBlue, 0.0f);
     }},
    {"debris_diffuser",
     [](MeshBuilder& m)
     {
         m.Box({-0.30f, -0.02f, -0.08f}, {0.30f, 0.02f, 0.08f}, kCharcoal);
         for (const float x : {-0.2f, 0.0f, 0.2f})
         {
             m.Box({x - 0.01f, 0.02f, -0.08f}, {x + 0.01f, 0.08f, 0.08f}, kCharcoal);
         }
     }},
    {"debris_grill",
     [](MeshBuilder& m)
     {
         m.Box({-0.15f, -0.05f, -0.01f}, {0.15f, 0.05f, 0.01f}, kCharcoal);
         for (const float y : {-0.03f, 0.0f, 0.03f})
         {
             m.Box({-0.14f, y - 0.006f, -0.02f}, {0.14f, y + 0.006f, -0.01f}, kChrome);
         }
     }},
    {"debris_wing",
     [](MeshBuilder& m)
     {
         m.Box({-0.40f, 0.06f, -0.09f}, {0.40f, 0.09f, 0.09f}, kCharcoal);
         m.Box({-0.30f, -0.09f, -0.03f}, {-0.26f, 0.06f, 0.03f}, kCharcoal);
         m.Box({0.26f, -0.09f, -0.03f}, {0.30f, 0.06f, 0.03f}, kCharcoal);
     }},
    {"debris_headlights",
     [](MeshBuilder& m)
     {
         m.Box({-0.08f, -0.04f, -0.02f}, {0.08f, 0.04f, 0.02f}, kChrome);
         m.Box({-0.07f, -0.035f, -0.03f}, {0.07f, 0.035f, -0.02f}, kHeadlight);
     }},
};
} // namespace

MeshBuilder BuildRacecarShell()
{
    MeshBuilder mesh;
    Shell(mesh);
    return mesh;
}

MeshBuilder BuildWheel()
{
    MeshBuilder mesh;
    Wheel(mesh);
    return mesh;
}

void WriteCarMeshes(Output& output)
{
    const std::string folder = "data/meshes/racecar/";
    const MeshBuilder shell = BuildRacecarShell();
    output.WriteMesh(folder + "racecar.msh", shell);

    MeshBuilder frame;
    Frame(frame);
    output.WriteMesh(folder + "racecar_frame.msh", frame);

    const MeshBuilder wheel = BuildWheel();
    output.WriteMesh(folder + "wheel.msh", wheel);

    // The ghost is drawn at the body's transform, so it carries the shell's 0.2 drop and its own wheels.
    MeshBuilder ghost;
    ghost.SetPlacement(Placement::At({0.0f, -0.2f, 0.0f}));
    ghost.Append(shell);
    for (const float x : {-kHalfTrack, kHalfTrack})
    {
        for (const float z : {-kHalfWheelbase, kHalfWheelbase})
        {
            ghost.SetPlacement(Placement::At({x, kWheelHeight - 0.2f, z}));
            ghost.Append(wheel);
        }
    }
    output.WriteMesh(folder + "ghost_racecar.msh", ghost);

    for (const Debris& debris : kDebris)
    {
        MeshBuilder mesh;
        debris.build(mesh);
        output.WriteMesh(folder + debris.name + ".msh", mesh);
    }
}
} // namespace Content
