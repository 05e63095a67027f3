/*
 * Wraps the framework renderer's clearing and matrix state. Every operation that changes the
 * object-to-world matrix ends in SetObjectToWorld, which pushes the four matrices to the bound
 * program and applies pending uniforms.
 */
#include "ofe/ofe_matrix_functions.hpp"

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_shader_manager.hpp"

namespace OrchidForge
{
namespace Renderer = mgImplementation::Renderer;
using MapleGrove::Math::Matrix4;

void ClearBuffers(float red, float green, float blue, float alpha)
{
    Renderer::ClearScreen(red, green, blue, alpha);
}

void ClearBuffers(unsigned int const& argb)
{
    // Splits 0xAARRGGBB into 0..1 floats; for example 0x80FF0000 gives red 1, green 0, blue 0 and
    // alpha 128/255, about 0.502.
    ClearBuffers(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f, static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
                 static_cast<float>(argb & 0xFFu) / 255.0f, static_cast<float>((argb >> 24) & 0xFFu) / 255.0f);
}

Matrix4 const& GetViewToProjection()
{
    return Renderer::GetViewToProjection();
}

void SetViewToProjection(Matrix4 const& viewToProjection)
{
    Renderer::SetViewToProjection(viewToProjection);
}

Matrix4 const& GetWorldToView()
{
    return Renderer::GetWorldToView();
}

void SetWorldToView(Matrix4 const& worldToView)
{
    Renderer::SetWorldToView(worldToView);
}

Matrix4 const& GetObjectToWorld()
{
    return Renderer::GetObjectToWorld();
}

void SetObjectToWorld(Matrix4 const& objectToWorld)
{
    // A copy: the argument may be the renderer's own matrix, which the next call replaces.
    const Matrix4 matrix = objectToWorld;
    Renderer::SetObjectToWorld(matrix);
    const ShaderHandle bound = theShaderManager.GetCurrentShader();
    // With no program bound, only the renderer is updated; the matrices reach a program with the
    // next change made while one is bound.
    if (!bound.IsValid())
    {
        return;
    }
    // Object-to-view is recomputed on every call from the current world-to-view, so a camera
    // change shows up here at the next object change.
    theShaderManager.SetShaderUniform(bound, "uObjectToView", matrix * Renderer::GetWorldToView(), true);
    theShaderManager.SetShaderUniform(bound, "uViewToProjection", Renderer::GetViewToProjection(), true);
    theShaderManager.SetShaderUniform(bound, "uWorldToView", Renderer::GetWorldToView(), true);
    theShaderManager.SetShaderUniform(bound, "uObjectToWorld", matrix, true);
    // Applies pending uniforms now, so a draw issued right after sees these matrices.
    theShaderManager.ApplyUniformsForDraw();
}

void PushMatrix()
{
    Renderer::PushMatrix();
}

void PopMatrix()
{
    Renderer::PopMatrix();
    // Sends the restored matrix, so the program no longer holds the one from before the pop.
    SetObjectToWorld(Renderer::GetObjectToWorld());
}

void MultiplyMatrix(Matrix4 const& matrix)
{
    Renderer::MultiplyMatrix(matrix);
    SetObjectToWorld(Renderer::GetObjectToWorld());
}

void Translate(MapleGrove::Math::Vector3 const& offset)
{
    Translate(offset.x, offset.y, offset.z);
}

void Translate(float x, float y, float z)
{
    // Translate, Rotate and Scale compose onto the renderer's current matrix, and the result is
    // sent.
    Renderer::Translate(x, y, z);
    SetObjectToWorld(Renderer::GetObjectToWorld());
}

void Rotate(float degrees, float axisX, float axisY, float axisZ)
{
    Renderer::Rotate(degrees, axisX, axisY, axisZ);
    SetObjectToWorld(Renderer::GetObjectToWorld());
}

void Scale(float x, float y, float z)
{
    Renderer::Scale(x, y, z);
    SetObjectToWorld(Renderer::GetObjectToWorld());
}
} // namespace OrchidForge
