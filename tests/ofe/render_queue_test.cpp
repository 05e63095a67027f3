// The render queue's registration, which later layers rely on without a window: a graphic is in the queue
// exactly while it is visible, and clusters order own-program graphics before the instanced ones.

#include "ofe/ofe_graphic.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "support/test_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace OrchidForge;

namespace
{
// Counts how often this pointer appears in the queue, so a graphic queued twice would show 2 and
// not 1.
size_t CountOf(Graphic const* graphic)
{
    auto const& graphics = TheRenderQueue().GetGraphics();
    return static_cast<size_t>(std::count(graphics.begin(), graphics.end(), graphic));
}
} // namespace

TEST(RenderQueueTest, AGraphicIsQueuedExactlyWhileVisible)
{
    // A graphic is visible when constructed, so constructing it is enough to join the queue.
    Graphic first;
    Graphic second;
    Graphic third;
    EXPECT_EQ(CountOf(&first), 1u);

    first.SetVisible(false);
    // Hiding twice removes the graphic once and the second call does nothing.
    first.SetVisible(false);
    EXPECT_EQ(CountOf(&first), 0u);
    // Removal swaps the last entry in; showing again appends.
    first.SetVisible(true);
    EXPECT_EQ(CountOf(&first), 1u);
    EXPECT_EQ(TheRenderQueue().GetGraphics().back(), &first);
    {
        // A graphic destroyed while hidden is gone before before is measured, so the size checks
        // below see only shortLived.
        Graphic hiddenWhenDestroyed;
        hiddenWhenDestroyed.SetVisible(false);
    }
    const size_t before = TheRenderQueue().GetGraphics().size();
    {
        // A visible graphic adds one entry and its destruction removes it.
        Graphic shortLived;
        EXPECT_EQ(TheRenderQueue().GetGraphics().size(), before + 1);
    }
    EXPECT_EQ(TheRenderQueue().GetGraphics().size(), before);
}

TEST(RenderQueueTest, AGraphicHoldsOneMeshReferenceAndNoneWithoutAMesh)
{
    // The test holds the mesh's first reference.
    const MeshHandle mesh = SceneTestSupport::CreateCubeMesh(0xFFFFFFFFu);
    {
        Graphic graphic;
        EXPECT_FALSE(graphic.GetMesh().IsValid());
        graphic.SetMesh(mesh);
        // Setting the same mesh again does not add a second reference, so the count is 2, not 3,
        // and destroying the graphic returns it to 1.
        graphic.SetMesh(mesh);
        EXPECT_EQ(graphic.GetMesh(), mesh);
        EXPECT_EQ(ofeImplementation::theMeshCache.GetReferenceCount(mesh), 2);
    }
    EXPECT_EQ(ofeImplementation::theMeshCache.GetReferenceCount(mesh), 1);
    theMeshManager.DestroyMesh(mesh);
}

TEST(RenderQueueTest, ClustersSortByMeshThenMaterialWithOwnProgramsFirst)
{
    const MeshHandle mesh(3, 1);
    const ShaderHandle own(0, 1);
    using ofeImplementation::GraphicClusterKey;
    // Keys order by mesh, then material, then shader, with an own program before InvalidShader().
    const GraphicClusterKey instanced{mesh, 2, InvalidShader()};
    const GraphicClusterKey withProgram{mesh, 2, own};
    const GraphicClusterKey otherMaterial{mesh, 1, InvalidShader()};
    // The lower mesh handle sorts first even with material 9, so the mesh outranks the material.
    const GraphicClusterKey otherMesh{MeshHandle(2, 1), 9, InvalidShader()};
    EXPECT_TRUE(withProgram < instanced);
    EXPECT_TRUE(otherMaterial < withProgram);
    EXPECT_TRUE(otherMesh < otherMaterial);
    // The comparison is strict: a key is never less than itself.
    EXPECT_FALSE(instanced < instanced);
}

TEST(RenderQueueTest, FiltersNeedEveryBit)
{
    Graphic graphic;
    // A filter is enabled only when every requested bit is set, so an empty mask always passes.
    EXPECT_TRUE(graphic.IsFilterEnabled(0));
    graphic.EnableFilter(0b101);
    EXPECT_TRUE(graphic.IsFilterEnabled(0b001));
    EXPECT_TRUE(graphic.IsFilterEnabled(0b101));
    EXPECT_FALSE(graphic.IsFilterEnabled(0b111));
    // Clearing one bit is enough to fail a mask that includes it.
    graphic.DisableFilter(0b100);
    EXPECT_FALSE(graphic.IsFilterEnabled(0b101));
}
