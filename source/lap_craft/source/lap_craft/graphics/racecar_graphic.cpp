/*
 * Keeps a body graphic and four wheel graphics in step with a car. The meshes are set once, then
 * each UpdateGraphic copies the car's body transform and each wheel transform across.
 */
#include "lap_craft/graphics/racecar_graphic.hpp"

namespace LapCraft::Graphics
{
RacecarGraphic::RacecarGraphic(std::string const& bodyMesh, std::string const& wheelMesh)
{
    if (!bodyMesh.empty())
    {
        SetRacecarBodyMesh(bodyMesh);
    }
    if (!wheelMesh.empty())
    {
        // One mesh name serves all four wheels.
        SetWheelMesh(wheelMesh, wheelMesh);
    }
}

RacecarGraphic::~RacecarGraphic() = default;

void RacecarGraphic::SetRacecarBodyMesh(std::string const& bodyMesh)
{
    mBodyGraphic.SetMesh(bodyMesh);
}

void RacecarGraphic::SetWheelMesh(std::string const& front, std::string const& rear)
{
    // Example: SetWheelMesh("a", "") puts mesh a on all four wheels.
    const std::string& rearMesh = rear.empty() ? front : rear;
    mWheelGraphics[kFrontLeftWheel].SetMesh(front);
    mWheelGraphics[kFrontRightWheel].SetMesh(front);
    mWheelGraphics[kRearLeftWheel].SetMesh(rearMesh);
    mWheelGraphics[kRearRightWheel].SetMesh(rearMesh);
}

void RacecarGraphic::SetVisible(bool visible)
{
    mBodyGraphic.SetVisible(visible);
    for (OrchidForge::Graphic& wheel : mWheelGraphics)
    {
        wheel.SetVisible(visible);
    }
}

bool RacecarGraphic::IsVisible() const
{
    return mBodyGraphic.IsVisible();
}

void RacecarGraphic::UpdateGraphic(RacecarInterface const& car)
{
    mBodyGraphic.SetObjectToWorldTransform(car.GetTransform());
    // Each index from 0 to kWheelCount - 1 is cast to a Wheel, so the same index picks both the
    // car's wheel transform and the graphic.
    for (int wheel = 0; wheel < kWheelCount; ++wheel)
    {
        mWheelGraphics[wheel].SetObjectToWorldTransform(car.ComputeWheelTransform(static_cast<Wheel>(wheel)));
    }
}
} // namespace LapCraft::Graphics
