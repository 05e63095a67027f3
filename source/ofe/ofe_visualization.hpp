#pragma once
// Debug drawing in world space: coloured lines and triangles drawn with the built-in visualization program.
// Shapes go into per-frame lists, which the owner empties with ClearVisuals(false) when it starts the next
// frame's shapes, or into permanent lists that stay until cleared. Each non-empty list is one draw call. Colours
// are packed 0xAARRGGBB values.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <vector>

namespace OrchidForge
{
class Visualization : public MapleGrove::Core::Noncopyable
{
public:
    using Vertex = mgImplementation::Renderer::Vertex3D;
    using Vector2 = MapleGrove::Math::Vector2;
    using Vector3 = MapleGrove::Math::Vector3;

    Visualization() = default;
    virtual ~Visualization() = default;

    void VisualizeLine(Vector3 const& from, Vector3 const& to, unsigned int const& color);
    // A polyline; closed joins the last point to the first. Fewer than two points are reported.
    void VisualizeLines(std::vector<Vector3> const& points, unsigned int const& color, bool closed);
    // 25 segments; upright in the XY plane, or lying in the XZ plane when horizontal.
    void VisualizeCircle(Vector3 const& center, float radius, unsigned int const& color, bool horizontal);
    void VisualizeCircles(std::vector<Vector3> const& centers, float radius, unsigned int const& color,
                          bool horizontal);
    void VisualizeArrow(Vector3 const& from, Vector3 const& to, unsigned int const& color, float headSize,
                        Vector3 const& up);
    void VisualizeTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, unsigned int const& color);
    // The rectangle in the z = 0 plane, in both windings.
    void VisualizeBox(Vector2 const& corner, float width, float height, unsigned int const& color);
    // A ribbon of the width along the points, two triangles a segment (joints are not mitred).
    void VisualizeStrip(std::vector<Vector3> const& points, unsigned int const& color, float width, bool closed,
                        Vector3 const& up);

    void PermanentLine(Vector3 const& from, Vector3 const& to, unsigned int const& color);
    void PermanentLines(std::vector<Vector3> const& points, unsigned int const& color, bool closed);
    void PermanentCircle(Vector3 const& center, float radius, unsigned int const& color, bool horizontal);
    void PermanentCircles(std::vector<Vector3> const& centers, float radius, unsigned int const& color,
                          bool horizontal);
    void PermanentArrow(Vector3 const& from, Vector3 const& to, unsigned int const& color, float headSize,
                        Vector3 const& up);
    void PermanentTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, unsigned int const& color);
    void PermanentBox(Vector2 const& corner, float width, float height, unsigned int const& color);
    void PermanentStrip(std::vector<Vector3> const& points, unsigned int const& color, float width, bool closed,
                        Vector3 const& up);

    // The per-frame lists, and the permanent ones too when asked; the lists keep their storage.
    void ClearVisuals(bool alsoPermanent);
    void ClearPermanentVisuals();

    // Per-frame lines, per-frame triangles, permanent lines, permanent triangles, under the visualization program.
    virtual void Render() const;

    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }

    std::vector<Vertex> const& GetLines() const { return mLines; }
    std::vector<Vertex> const& GetTriangles() const { return mTriangles; }
    std::vector<Vertex> const& GetPermanentLines() const { return mPermanentLines; }
    std::vector<Vertex> const& GetPermanentTriangles() const { return mPermanentTriangles; }

    static Vertex CreateVertex(Vector3 const& position, MapleGrove::Graphics::Color const& color);
    static ShaderHandle GetShaderHandle();
    // The world axes from the origin in red, green and blue (and the negative ones darker), drawn at once.
    static void DrawOrigin(float size, bool withNegativeAxes);

private:
    std::vector<Vertex> mLines;
    std::vector<Vertex> mTriangles;
    std::vector<Vertex> mPermanentLines;
    std::vector<Vertex> mPermanentTriangles;
    bool mVisible = true;
};
} // namespace OrchidForge
