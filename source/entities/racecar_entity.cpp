#include "entities/racecar_entity.hpp"

#include "ofe/ofe_material.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "physics/physical_world.hpp"

using MapleGrove::Math::Vector3;

namespace
{
constexpr float kMarkWidth = 0.1f;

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
    sRegistered = true;
}
} // namespace

Physics::PhysicalRacecarParameters RacecarEntity::theRacecarParameters;

RacecarEntity::WheelInformation::WheelInformation() : skidMarks(kMarkWidth), oilMarks(kMarkWidth) {}

RacecarEntity::RacecarEntity(Physics::PhysicalWorldInterface& world, Physics::PhysicalRacecarInterface& racecar)
    : PhysicalEntity("RacecarEntity"), mPhysicalWorld(world), mPhysicalRacecar(racecar),
      mCarParts(std::begin(kCarParts), std::end(kCarParts))
{
    mPhysicalRacecar.SetPhysicalEntity(this);
    SetCollidable(true);

    for (int wheel = 0; wheel < kWheelCount; ++wheel)
    {
        mWheels[wheel] = std::make_unique<WheelInformation>();
    }
    // Only the rear wheels draw tyre marks; all four draw oil.
    mWheels[2]->leavesSkidMarks = true;
    mWheels[3]->leavesSkidMarks = true;

    RegisterWheelMaterials();
}

RacecarEntity::~RacecarEntity() = default;

void RacecarEntity::MakeTransformMatchPhysics()
{
    SetObjectToWorldTransform(mPhysicalRacecar.GetTransform());
}

void RacecarEntity::OnUpdate(float deltaTime)
{
    PhysicalEntity::OnUpdate(deltaTime);
    MakeTransformMatchPhysics();
}

void RacecarEntity::OnRender() const
{
    PhysicalEntity::OnRender();
    for (const std::unique_ptr<WheelInformation>& wheel : mWheels)
    {
        wheel->skidMarks.Render();
        wheel->oilMarks.Render();
    }
}
