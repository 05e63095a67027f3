#pragma once
// A car drawn by the engine: a body mesh and four wheel meshes, placed each frame from a racing-kit car. Each
// graphic sits in the engine's render queue while it is visible.

#include "lap_craft/racecar_interface.hpp"

#include "ofe/ofe_graphic.hpp"

#include <string>

namespace LapCraft::Graphics
{
class RacecarGraphic
{
public:
    // An empty name leaves that part without a mesh.
    RacecarGraphic(std::string const& bodyMesh, std::string const& wheelMesh);
    virtual ~RacecarGraphic();

    void SetRacecarBodyMesh(std::string const& bodyMesh);
    // The front wheels take front; the rear wheels take rear, or front when rear is empty.
    void SetWheelMesh(std::string const& front, std::string const& rear);

    // All five graphics; the body's visibility stands for the whole car.
    void SetVisible(bool visible);
    bool IsVisible() const;

    // The body takes the car's transform, each wheel the car's transform of that wheel.
    void UpdateGraphic(RacecarInterface const& car);

    OrchidForge::Graphic const& GetBodyGraphic() const { return mBodyGraphic; }
    OrchidForge::Graphic const& GetWheelGraphic(Wheel wheel) const { return mWheelGraphics[wheel]; }

private:
    OrchidForge::Graphic mBodyGraphic;
    OrchidForge::Graphic mWheelGraphics[kWheelCount];
};
} // namespace LapCraft::Graphics
