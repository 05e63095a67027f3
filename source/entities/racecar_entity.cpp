/*
 * Builds the race car entity on a physics car body and keeps its graphics in step with that body.
 * The constructor links the body back to this entity, loads the shell, frame and wheel meshes,
 * gives each wheel its marks and emitters, and registers the wheel materials. Each update runs the
 * base entity first, then copies the body's transform onto the entity and every graphic, and
 * advances the drift smoke. Rendering draws the base entity, then every wheel's marks. The
 * graphics are scaled by mShellScale; the physics transforms and the smoke are not.
 */
#include "entities/racecar_entity.hpp"

#include "ofe/ofe_material.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "physics/physical_world.hpp"

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Width each wheel's skid and oil marks start with; ResetShell later applies the shell scale to
// the mark widths.
constexpr float kMarkWidth = 0.1f;
const char* const kParticleSheet = "particles";

// The parts thrown off when a life is lost, in the car's frame at shell scale 1; the headlights mirror each other.
const RacecarEntity::CarPart kCarParts[] = {
    {"debris_hood", Vector3(0, 0.424245f, -0.532537f)},
    {"debris_front_window", Vector3(0, 0.537443f, -0.280298f)},
    {"debris_roof", Vector3(0, 0.68088f, -0.023185f)},
    {"debris_rear_window", Vector3(0, 0.581517f, 0.315509f)},
    {"debris_trunk", Vector3(0, 0.446519f, 0.630635f)},
    {"debris_front_bumper", Vector3(0, 0.138876f, -0.765735f)},
    {"debris_rear_bumper", Vector3(0, 0.264582f, 0.721801f)},
    {"debris_skirt_left", Vector3(-0.401879f, 0.20301f, -0.011536f)},
    {"debris_door_left", Vector3(-0.337493f, 0.443646f, -0.134623f)},
    {"debris_rear_quarter_left", Vector3(-0.33805f, 0.474314f, 0.182959f)},
    {"debris_skirt_right", Vector3(0.401879f, 0.20301f, -0.011536f)},
    {"debris_door_right", Vector3(0.337493f, 0.443646f, -0.134623f)},
    {"debris_rear_quarter_right", Vector3(0.33805f, 0.474314f, 0.182959f)},
    {"debris_diffuser", Vector3(0.36011f, 0.12731f, 0.672806f)},
    {"debris_grill", Vector3(0.36011f, 0.278262f, -0.727548f)},
    {"debris_wing", Vector3(0.36011f, 0.63112f, 0.625871f)},
    {"debris_headlights", Vector3(-0.113617f, 0.289248f, -0.78409f)},
    {"debris_headlights", Vector3(0.113617f, 0.289248f, -0.78409f)},
};

// The materials of a wheel sliding and gripping; registered once per process, as names cannot be added twice.
void RegisterWheelMaterials()
{
    // One flag for the whole process, so a second car's constructor skips the registration.
    static bool sRegistered = false;
    if (sRegistered)
    {
        return;
    }
    const MapleGrove::Graphics::TextureHandle noTexture = MapleGrove::Graphics::InvalidTexture();
    OrchidForge::MaterialManager::AddMaterial(
        "WheelDrift", OrchidForge::Material(MapleGrove::Graphics::Color(0xFFFF0000), noTexture));
    OrchidForge::MaterialManager::AddMaterial(
        "WheelGrip", OrchidForge::Material(MapleGrove::Graphics::Color(0xFF808080), noTexture));
    // Set only after both materials are added.
    sRegistered = true;
}
} // namespace

// A single record that every car shares.
Physics::PhysicalRacecarParameters RacecarEntity::theRacecarParameters;

RacecarEntity::WheelInformation::WheelInformation()
    : skidMarks(kMarkWidth), oilMarks(kMarkWidth), tireDust(kParticleSheet, "tire_dust"),
      tireDrift(kParticleSheet, "tire_drift")
{
    // Every wheel loads its own copy of the wheel mesh; both emitters draw from the same particle
    // sheet.
    graphic.SetMesh(CarMeshFile("wheel"));
}

std::string CarMeshFile(std::string const& name)
{
    return "data/meshes/racecar/" + name + ".msh";
}

RacecarEntity::RacecarEntity(Physics::PhysicalWorldInterface& world, Physics::PhysicalRacecarInterface& racecar)
    : PhysicalEntity("RacecarEntity"), mPhysicalWorld(world), mPhysicalRacecar(racecar),
      mCarParts(std::begin(kCarParts), std::end(kCarParts))
{
    // Links the body back to this entity before anything else, so contacts on the body can reach
    // it.
    mPhysicalRacecar.SetPhysicalEntity(this);
    SetCollidable(true);

    mRacecarGraphic.SetMesh(CarMeshFile("racecar"));
    mFrameGraphic.SetMesh(CarMeshFile("racecar_frame"));
    mFrameGraphic.SetVisible(false);

    for (int wheel = 0; wheel < kWheelCount; ++wheel)
    {
        // Each wheel is allocated separately and owned by its unique_ptr.
        mWheels[wheel] = std::make_unique<WheelInformation>();
    }
    // Only the rear wheels draw tyre marks; all four draw oil.
    mWheels[2]->leavesSkidMarks = true;
    // Wheels 2 and 3 are the rear pair in the body's numbering.
    mWheels[3]->leavesSkidMarks = true;

    // Runs on every construction; the static flag inside means only the first one adds the
    // materials.
    RegisterWheelMaterials();
}

RacecarEntity::~RacecarEntity() = default;

void RacecarEntity::MakeTransformMatchPhysics()
{
    using MapleGrove::Math::CreateScale;
    using MapleGrove::Math::CreateTranslation;
    // For example, after one lost life s is 0.8, so the shell is drawn at 0.8 scale and dropped by
    // 0.16 rather than 0.2.
    const float s = mShellScale;
    const Matrix4& carToWorld = mPhysicalRacecar.GetTransform();
    SetObjectToWorldTransform(carToWorld);
    // The shell mesh sits a little low on the body.
    mRacecarGraphic.SetObjectToWorldTransform(CreateScale(s, s, s) * CreateTranslation(0, -0.2f * s, 0) * carToWorld);
    mFrameGraphic.SetObjectToWorldTransform(CreateScale(s, s, s) * carToWorld);
    for (int index = 0; index < kWheelCount; ++index)
    {
        const Matrix4 tireToWorld = mPhysicalRacecar.GetTireToWorldTransform(index);
        // The wheel mesh is scaled with the shell, but the tyre transform itself is taken unscaled
        // from the body.
        mWheels[index]->graphic.SetObjectToWorldTransform(CreateScale(s, s, s) * tireToWorld);
        // Smoke starts at the tyre, whatever the shell's size.
        mWheels[index]->tireDrift.mObjectToWorld = tireToWorld;
    }
}

void RacecarEntity::OnUpdate(float deltaTime)
{
    // The base update runs first, so the transform copied below is the one the body has after it.
    PhysicalEntity::OnUpdate(deltaTime);
    // Runs every frame, so the graphics never lag the body by more than one update.
    MakeTransformMatchPhysics();
    for (const std::unique_ptr<WheelInformation>& wheel : mWheels)
    {
        wheel->tireDrift.Update(deltaTime);
    }
}

void RacecarEntity::OnRender() const
{
    // The marks are drawn after the base render.
    PhysicalEntity::OnRender();
    for (const std::unique_ptr<WheelInformation>& wheel : mWheels)
    {
        // All four wheels are drawn here, including the front pair, which never set
        // leavesSkidMarks.
        wheel->skidMarks.Render();
        wheel->oilMarks.Render();
    }
}
