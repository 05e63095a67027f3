// Playing key-framed section animations on a mesh of one's own, without GL.

#include "ofe/ofe_animation.hpp"
#include "ofe/ofe_mesh.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using namespace OrchidForge;

namespace
{
// A cube in four sections of six vertices, read from a readable file.
class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cube holds 24 vertices, which are split below into four sections of six.
        ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
        for (MapleGrove::uint32 index = 0; index < 4; ++index)
        {
            ofeImplementation::MeshSection section;
            section.name = "part" + std::to_string(index);
            section.firstVertex = 6 * index;
            section.vertexCount = 6;
            cube.sections.push_back(section);
        }
        // The cube is written as text and loaded back through the Mesh file constructor, the way a
        // game would load it.
        TestSupport::WriteFile(folder.File("parts.msh"), MeshFixtures::ReadableText(cube));
        mesh = std::make_unique<Mesh>(folder.File("parts.msh"));
    }

    // Frees the data MakeData built, which the Animation objects only borrow.
    void TearDown() override { AnimationData::DestroyAnimation(data); }

    // Frame f moves section s to x = 10 f + s.
    void MakeData(std::vector<float> const& times, std::vector<std::string> const& names)
    {
        // The transforms are frame-major, as CreateAnimationFromData reads them. For example,
        // frame 2, section 1 is pushed fifth from the end of a 4-section list and moves to x = 21.
        std::vector<Matrix4> transforms;
        for (size_t frame = 0; frame < times.size(); ++frame)
        {
            for (size_t section = 0; section < names.size(); ++section)
            {
                transforms.push_back(CreateTranslation(10.0f * frame + section, 0.0f, 0.0f));
            }
        }
        data = AnimationData::CreateAnimationFromData(&times, &names, &transforms);
    }

    // The x of a section's translation, which MakeData sets to 10 * frame + section.
    float SectionX(size_t section) const { return mesh->GetSectionTransform(section).GetPosition().x; }

    TestSupport::TemporaryDirectory folder;
    std::unique_ptr<Mesh> mesh;
    AnimationData* data = nullptr;
};
} // namespace

TEST_F(AnimationTest, OneFrameIsAppliedOnEveryUpdate)
{
    MakeData({0.0f}, {"part0"});
    // Building the animation already applies frame 0, so section 0 starts at x = 0.
    Animation animation(*data, *mesh);
    EXPECT_FLOAT_EQ(SectionX(0), 0.0f);
    mesh->SetSectionTransform(CreateTranslation(5, 0, 0), 0);
    // With one frame, any update reapplies frame 0 and overwrites the manual move to x = 5.
    animation.Update(123.0f);
    EXPECT_FLOAT_EQ(SectionX(0), 0.0f);
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);
}

TEST_F(AnimationTest, TwoFramesStepWholeFramesAndWrap)
{
    MakeData({0.0f, 1.0f}, {"part0", "part1"});
    Animation animation(*data, *mesh);

    TestSupport::ErrorRecorder errors;
    // Half a frame's time logs this message once and leaves the frame unchanged.
    animation.Update(0.5f);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"ofeError: The change to Mesh handling broke this."});
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);

    animation.Update(1.0f);
    EXPECT_EQ(animation.GetCurrentFrame(), 1u);
    // The time is the keyframe's own 1.0, not the 1.5 added up over the updates.
    EXPECT_FLOAT_EQ(animation.GetCurrentTime(), 1.0f);
    EXPECT_FLOAT_EQ(SectionX(1), 11.0f);

    animation.Update(0.01f);
    // Any time past the last frame wraps to frame 0, whose transforms put section 1 back at x = 1.
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);
    EXPECT_FLOAT_EQ(animation.GetCurrentTime(), 0.0f);
    EXPECT_FLOAT_EQ(SectionX(1), 1.0f);
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(AnimationTest, SetCurrentFrameTakesItsTimeAndTransformsMatchedByPosition)
{
    // The names are in another order than the mesh's: section s still moves mesh section s.
    MakeData({0.0f, 0.25f, 0.5f, 0.75f}, {"part3", "part2", "part1", "part0"});
    Animation animation(*data, *mesh);
    // Frame 2 takes its keyframe time, 0.5, and moves every section to 20 plus its position.
    animation.SetCurrentFrame(2);
    EXPECT_FLOAT_EQ(animation.GetCurrentTime(), 0.5f);
    for (size_t section = 0; section < 4; ++section)
    {
        EXPECT_FLOAT_EQ(SectionX(section), 20.0f + section);
    }
    // Names are not used to match sections: mesh section 3 is still "part3", although the
    // animation calls its section 3 "part0".
    EXPECT_EQ(mesh->GetSectionName(3), "part3");

    TestSupport::ErrorRecorder errors;
    // Frame 4 is past the last frame. Both calls log an error, and the frame stays 2.
    animation.SetCurrentFrame(4);
    animation.TweenMeshTransforms(0.5f, 0, 1);
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(animation.GetCurrentFrame(), 2u);
}

TEST_F(AnimationTest, MeshSectionsByNameReportUnknownNames)
{
    // Sections can also be reached by name.
    mesh->SetSectionTransform(CreateTranslation(3, 0, 0), "part2");
    EXPECT_FLOAT_EQ(mesh->GetSectionTransform("part2").GetPosition().x, 3.0f);

    TestSupport::ErrorRecorder errors;
    // An unknown name logs an error on set and on get, and the get returns the identity.
    mesh->SetSectionTransform(Matrix4(), "wheel");
    EXPECT_EQ(mesh->GetSectionTransform("wheel"), Matrix4());
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"ofeError: The mesh did not have a section with name \"wheel\".",
                                        "ofeError: The mesh did not have a section with name \"wheel\"."}));

    // A missing file gives a mesh with no sections and logs the path.
    Mesh missing(folder.File("missing.msh"));
    EXPECT_EQ(missing.GetSectionCount(), 0u);
    EXPECT_EQ(errors.messages.back(),
              "ofeError: Unable to load mesh from file: \"" + folder.File("missing.msh") + "\".");
}
