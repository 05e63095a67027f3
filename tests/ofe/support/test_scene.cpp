/*
 * Builds the meshes and graphics the engine's window tests draw. The cube and plane meshes are
 * created through the global mesh manager. Add wraps a mesh in a graphic that the scene owns and
 * keeps until Clear. Rendering runs the base scene's perspective pass first and the debug lines
 * after it. BuildShowcase creates three meshes and adds 302 graphics. Once every graphic has been
 * added, it calls DestroyMesh on the three handles, then adds ten permanent lines and aims the
 * camera.
 */
#include "support/test_scene.hpp"

#include "maple_grove/math/mg_angle.hpp"
#include "support/mesh_fixtures.hpp"

namespace SceneTestSupport
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;

MeshHandle CreateCubeMesh(MapleGrove::uint32 rgba)
{
    // Half size 1 makes the cube span -1 to 1 on every axis, so a graphic's scale is its half
    // extent.
    const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, rgba);
    return theMeshManager.CreateMeshFromData(cube.vertices, cube.indices, cube.flags);
}

MeshHandle CreatePlaneMesh(MapleGrove::uint32 rgba)
{
    std::vector<MeshVertex> vertices(4);
    // The corners as (x, z) pairs at y = 0, so the plane spans -1 to 1 in x and z and its normal
    // is +Y.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t index = 0; index < 4; ++index)
    {
        vertices[index].position = Vector3(corners[index][0], 0.0f, corners[index][1]);
        vertices[index].normal = Vector3(0.0f, 1.0f, 0.0f);
        vertices[index].color = rgba;
    }
    // Clockwise seen from above, the engine's front.
    return theMeshManager.CreateMeshFromData(vertices, {0, 1, 2, 0, 2, 3}, 15);
}

TestScene::TestScene() : GameScene(MapleGrove::Math::AngleType<float>::FromDegrees(90.0f), 0.5f, 500.0f) {}

TestScene::~TestScene() = default;

OrchidForge::Graphic& TestScene::Add(MeshHandle const& mesh, Vector3 const& position, Vector3 const& scale)
{
    auto graphic = std::make_unique<OrchidForge::Graphic>();
    graphic->SetMesh(mesh);
    // As the header states, scale applies before translation, so the position is not itself
    // scaled. The ground at scale (30, 1, 30) spans -30 to 30 in x and z, with its centre left at
    // the given position.
    graphic->SetObjectToWorldTransform(MapleGrove::Math::CreateScale(scale) *
                                       MapleGrove::Math::CreateTranslation(position));
    mGraphics.push_back(std::move(graphic));
    // The reference stays valid while the vector grows, because the vector moves only the owning
    // pointers and not the graphics. It becomes dangling after Clear.
    return *mGraphics.back();
}

void TestScene::Clear()
{
    mGraphics.clear();
    // Passing true also drops the permanent lines, so a cleared scene draws no debug shapes at
    // all.
    mLines.ClearVisuals(true);
}

void TestScene::Look(Vector3 const& eye, Vector3 const& target)
{
    // LookAt takes the target before the eye, which is the reverse of this method's own parameter
    // order.
    GetCamera().LookAt(target, eye, Vector3(0.0f, 1.0f, 0.0f));
}

void TestScene::OnPerspectiveRender() const
{
    // The debug lines are drawn only after the base pass has finished.
    GameScene::OnPerspectiveRender();
    mLines.Render();
}

void BuildShowcase(TestScene& scene)
{
    const MeshHandle ground = CreatePlaneMesh(Rgba(150, 150, 150));
    const MeshHandle box = CreateCubeMesh(Rgba(200, 60, 60));
    const MeshHandle small = CreateCubeMesh(Rgba(60, 90, 200));
    scene.Add(ground, Vector3(0.0f, 0.0f, 0.0f), Vector3(30.0f, 1.0f, 30.0f));
    scene.Add(box, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    for (int index = 0; index < 300; ++index)
    {
        // Index modulo 30 minus 14.5 gives x from -14.5 to 14.5 in steps of 1. Index divided by 30
        // picks one of ten rows, at z -8, -9.5, and so on down to -21.5.
        const float x = static_cast<float>(index % 30) - 14.5f;
        const float z = -8.0f - 1.5f * static_cast<float>(index / 30);
        scene.Add(small, Vector3(x, 0.3f, z), Vector3(0.3f, 0.3f, 0.3f));
    }
    // The handles are destroyed only after every Add call that uses them has run.
    for (const MeshHandle& mesh : {ground, box, small})
    {
        theMeshManager.DestroyMesh(mesh);
    }
    for (int line = 0; line < 10; ++line)
    {
        // Ten lines at x -4.5 to 4.5, lifted 0.05 above the ground plane and running from z 4 to z
        // 8, all in green.
        const float x = static_cast<float>(line) - 4.5f;
        scene.Lines().PermanentLine(Vector3(x, 0.05f, 4.0f), Vector3(x, 0.05f, 8.0f), 0xFF00FF00u);
    }
    // The eye is at (0, 4, 9), in front of the box, looking down at the point (0, 0.5, 0).
    scene.Look(Vector3(0.0f, 4.0f, 9.0f), Vector3(0.0f, 0.5f, 0.0f));
}
} // namespace SceneTestSupport
