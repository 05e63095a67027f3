#pragma once
// A small 3D scene for the engine's window tests and its benchmark: cubes and planes from one or a few meshes,
// debug lines, and optionally an explosion from a particle sheet written by the test itself. It draws what the
// engine's default frame draws, then its debug lines.

#include "ofe/game/ofe_game_scene.hpp"
#include "ofe/ofe_graphic.hpp"
#include "ofe/ofe_visualization.hpp"

#include <memory>
#include <string>
#include <vector>

namespace SceneTestSupport
{
// Vertex colours as the mesh stores them: the bytes red, green, blue, alpha.
constexpr MapleGrove::uint32 Rgba(MapleGrove::uint8 red, MapleGrove::uint8 green, MapleGrove::uint8 blue)
{
    return 0xFF000000u | (static_cast<MapleGrove::uint32>(blue) << 16) | (static_cast<MapleGrove::uint32>(green) << 8) |
           red;
}

// A cube of half size 1 in the colour, centred on the origin (fronts clockwise seen from outside).
OrchidForge::MeshHandle CreateCubeMesh(MapleGrove::uint32 rgba);
// A square of half size 1 in the XZ plane facing +Y.
OrchidForge::MeshHandle CreatePlaneMesh(MapleGrove::uint32 rgba);

class TestScene : public OrchidForge::Game::GameScene
{
public:
    TestScene();
    ~TestScene() override;

    // A graphic of the mesh placed by scale and then translation; the scene keeps it.
    OrchidForge::Graphic& Add(OrchidForge::MeshHandle const& mesh, MapleGrove::Math::Vector3 const& position,
                              MapleGrove::Math::Vector3 const& scale);
    void Clear();
    // Looks from the eye at the target with +Y up.
    void Look(MapleGrove::Math::Vector3 const& eye, MapleGrove::Math::Vector3 const& target);

    void OnPerspectiveRender() const override;

    OrchidForge::Visualization& Lines() { return mLines; }
    std::vector<std::unique_ptr<OrchidForge::Graphic>> const& Graphics() const { return mGraphics; }

private:
    std::vector<std::unique_ptr<OrchidForge::Graphic>> mGraphics;
    OrchidForge::Visualization mLines;
};

// The benchmark's and the shadow tests' ground: a 60 x 60 plane, a box standing on it, a row of 300 small cubes
// behind and a few debug lines, seen from a chase camera's height.
void BuildShowcase(TestScene& scene);
} // namespace SceneTestSupport
