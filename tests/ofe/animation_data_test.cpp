// Reading "ANMa" animation files and building animations from lists, without GL.

#include "ofe/ofe_animation_data.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using MapleGrove::Math::Matrix4;
using OrchidForge::AnimationData;

namespace
{
// Lets unique_ptr free animations through DestroyAnimation, the same call the library uses to
// release what its Create functions return.
struct AnimationDeleter
{
    void operator()(AnimationData* animation) const { AnimationData::DestroyAnimation(animation); }
};
using AnimationPointer = std::unique_ptr<AnimationData, AnimationDeleter>;

AnimationPointer Parse(std::string const& text)
{
    std::istringstream input(text);
    // Parses from memory. "test" is passed as the name of the source.
    return AnimationPointer(AnimationData::CreateAnimationFromStream(input, "test"));
}

std::string Transform(float x)
{
    // Sixteen numbers form a 4x4 matrix with x in element 3. The tests read element 3 to tell the
    // transforms apart.
    return " 1 0 0 " + std::to_string(x) + " 0 1 0 0 0 0 1 0 0 0 0 1";
}
} // namespace

TEST(AnimationData, ReadsSectionsTimesAndTransformsFrameByFrame)
{
    TestSupport::TemporaryDirectory folder;
    // The layout is the word "ANMa" and a version, then a section count and names, then a frame
    // count and times, then one transform per frame and section. All of a frame's transforms come
    // before the next frame's, so 2 sections and 3 frames need 6 transforms.
    TestSupport::WriteFile(folder.File("wave.anm"), "ANMa 1\n2 arm leg\n3 0 0.5 1\n" + Transform(1) + Transform(2) +
                                                        Transform(3) + Transform(4) + Transform(5) + Transform(6));
    AnimationPointer animation(AnimationData::CreateAnimationFromFile(folder.File("wave.anm")));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetSectionCount(), 2u);
    EXPECT_EQ(animation->GetFrameCount(), 3u);
    EXPECT_EQ(animation->GetMeshSectionName(1), "leg");
    EXPECT_FLOAT_EQ(animation->GetKeyframeTime(1), 0.5f);
    // Frame 1, section 1 is the fourth transform; values are held exactly as read.
    EXPECT_FLOAT_EQ(animation->GetTransformOf(1, 1)[3], 4.0f);
    // Frame 2, section 0 is transform 2 * 2 + 0, the fifth, so x is 5.
    EXPECT_FLOAT_EQ(animation->GetTransformOf(2, 0)[3], 5.0f);
}

TEST(AnimationData, VersionZeroOrAnotherWordGivesNothingWithoutAReport)
{
    TestSupport::ErrorRecorder errors;
    // Version 0 or another leading word gives null with no report, and so does a missing file.
    EXPECT_EQ(Parse("ANMa 0 1 a 1 0" + Transform(0)), nullptr);
    EXPECT_EQ(Parse("ANMb 1 1 a 1 0" + Transform(0)), nullptr);
    EXPECT_EQ(AnimationData::CreateAnimationFromFile("/nonexistent/animation.anm"), nullptr);
    EXPECT_TRUE(errors.messages.empty());
    // Any non-zero version is read, 7 included.
    EXPECT_NE(Parse("ANMa 7 1 a 1 0" + Transform(0)), nullptr);
}

TEST(AnimationData, CountsPastTheDataAreRefusedWithADataError)
{
    // Each text stops short of what its counts promise. It has too few names, times or transform
    // numbers, or a count of 18446744073709551615. For example, "4 0 1 2" promises four times but
    // gives three. Each must yield null and exactly one data error.
    const std::string cases[] = {
        "ANMa 1",
        "ANMa 1 3 a b",
        "ANMa 1 18446744073709551615 a",
        "ANMa 1 1 a",
        "ANMa 1 1 a 4 0 1 2",
        "ANMa 1 1 a 2 0 1" + Transform(0),
        "ANMa 1 1 a 18446744073709551615 0",
        "ANMa 1 1 a 1 0 1 0 0",
    };
    for (std::string const& text : cases)
    {
        TestSupport::ErrorRecorder errors;
        EXPECT_EQ(Parse(text), nullptr) << text;
        ASSERT_EQ(errors.messages.size(), 1u) << text;
        // rfind at position 0 checks that the message starts with the prefix.
        EXPECT_EQ(errors.messages[0].rfind("ofeDataError: ", 0), 0u) << errors.messages[0];
    }
}

TEST(AnimationData, BuiltFromListsNeedsAllThreeAndATransformPerFrameAndSection)
{
    TestSupport::ErrorRecorder errors;
    const std::vector<float> times = {0.0f, 1.0f};
    const std::vector<std::string> names = {"a"};
    // Two frames times one section need two transforms.
    const std::vector<Matrix4> transforms(2);
    AnimationPointer animation(AnimationData::CreateAnimationFromData(&times, &names, &transforms));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrameCount(), 2u);
    EXPECT_TRUE(errors.messages.empty());

    const std::vector<Matrix4> tooFew(1);
    // One transform for two frames is refused, and so is a null name list. Each refusal logs one
    // error.
    EXPECT_EQ(AnimationData::CreateAnimationFromData(&times, &names, &tooFew), nullptr);
    EXPECT_EQ(AnimationData::CreateAnimationFromData(&times, nullptr, &transforms), nullptr);
    EXPECT_EQ(errors.messages.size(), 2u);

    // Reading past the counts is reported and answered with a harmless value.
    EXPECT_EQ(animation->GetTransformOf(2, 0), Matrix4());
    EXPECT_EQ(animation->GetMeshSectionName(1), "");
    EXPECT_EQ(errors.messages.size(), 4u);
}
