#pragma once
// The sun of a 3D scene: the direction towards it (kept as given, normalised when sent), its colour and the
// ambient colour. The shadow maps read the direction directly.

#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace OrchidForge
{
class Light
{
public:
    Light();

    // Sends "sunLightDirection" (normalised, w 0; all zero for a direction of no length), "sunLightColor",
    // "ambientLightColor" and a white "materialColor" to the bound program.
    void ApplyLighting() const;

    MapleGrove::Math::Vector3 mDirection;
    MapleGrove::Graphics::Color mSunColor;
    MapleGrove::Graphics::Color mAmbientColor;
};
} // namespace OrchidForge
