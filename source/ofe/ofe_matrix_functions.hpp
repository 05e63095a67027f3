#pragma once
// The engine's way to the framework renderer's matrices. Every change of the object-to-world matrix through
// these functions also sends "uObjectToView", "uViewToProjection", "uWorldToView" and "uObjectToWorld" to the
// bound engine program and applies its changed uniforms, so a draw that follows always sees current matrices.
// Changing the world-to-view or view-to-projection alone sends nothing: it reaches the program with the next
// object-to-world change.

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace OrchidForge
{
// Clears colour and depth of the current framebuffer.
void ClearBuffers(float red, float green, float blue, float alpha);
// The same from a packed 0xAARRGGBB colour.
void ClearBuffers(unsigned int const& argb);

MapleGrove::Math::Matrix4 const& GetViewToProjection();
void SetViewToProjection(MapleGrove::Math::Matrix4 const& viewToProjection);
MapleGrove::Math::Matrix4 const& GetWorldToView();
void SetWorldToView(MapleGrove::Math::Matrix4 const& worldToView);
MapleGrove::Math::Matrix4 const& GetObjectToWorld();
void SetObjectToWorld(MapleGrove::Math::Matrix4 const& objectToWorld);

// Saves the object-to-world matrix; sends nothing.
void PushMatrix();
// The renderer's operations of the same names, each followed by SetObjectToWorld with the result.
void PopMatrix();
void MultiplyMatrix(MapleGrove::Math::Matrix4 const& matrix);
void Translate(MapleGrove::Math::Vector3 const& offset);
void Translate(float x, float y, float z);
void Rotate(float degrees, float axisX, float axisY, float axisZ);
void Scale(float x, float y, float z);
} // namespace OrchidForge
