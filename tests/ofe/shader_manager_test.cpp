// The parts of the shader manager that need no GL: cache names and the uniform cache's bookkeeping.

#include "ofe/implementation/ofe_shader_uniform_object.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace ofeImplementation;

TEST(ShaderManager, FileTriplesThatConcatenateAlikeHaveDifferentNames)
{
    // All five triples join to "abc" as plain text, yet each must get its own name.
    const std::string names[] = {
        ShaderFileResourceName("", "ab", "c"), ShaderFileResourceName("", "a", "bc"),
        ShaderFileResourceName("a", "b", "c"), ShaderFileResourceName("ab", "", "c"),
        ShaderFileResourceName("", "", "abc"),
    };
    // Every pair is compared once.
    for (size_t first = 0; first < std::size(names); ++first)
    {
        for (size_t second = first + 1; second < std::size(names); ++second)
        {
            EXPECT_NE(names[first], names[second]) << first << " and " << second;
        }
    }
    // Equal triples must give equal names, so the cache can find them again.
    EXPECT_EQ(ShaderFileResourceName("g", "v", "f"), ShaderFileResourceName("g", "v", "f"));
}

TEST(ShaderManager, UniformsQueueOnceUntilCleanedAndCompareNaNAsChanged)
{
    ShaderUniformTable table;
    // Location -1: a uniform the program does not have, which cleaning never sends.
    UniformObject& scale = table.Add("uScale", std::make_unique<UniformObject>(&table, -1, 1));
    const float one = 1.0f;
    // The same value set twice queues the uniform only once.
    scale.SetFloats(&one);
    scale.SetFloats(&one);
    EXPECT_EQ(table.GetDirtyCount(), 1u);
    table.CleanDirtyUniforms();
    EXPECT_FALSE(scale.IsDirty());
    EXPECT_EQ(table.GetDirtyCount(), 0u);

    // After cleaning, setting the value it already holds is no change.
    scale.SetFloats(&one);
    EXPECT_EQ(table.GetDirtyCount(), 0u);
    const float nan = std::nanf("");
    // NaN never equals any value, including itself, so setting NaN always counts as a change, even
    // onto a stored NaN after cleaning.
    scale.SetFloats(&nan);
    EXPECT_EQ(table.GetDirtyCount(), 1u);
    table.CleanDirtyUniforms();
    scale.SetFloats(&nan);
    EXPECT_EQ(table.GetDirtyCount(), 1u);

    // The last argument is the component count, 0 here, and after cleaning the integer holds 0, so
    // setting 0 is no change and 2 is.
    UniformObject& mode = table.Add("uMode", std::make_unique<UniformObject>(&table, -1, 0));
    table.CleanDirtyUniforms();
    mode.SetInteger(0);
    EXPECT_FALSE(mode.IsDirty());
    mode.SetInteger(2);
    EXPECT_TRUE(mode.IsDirty());
    EXPECT_EQ(table.Find("uMode"), &mode);
    EXPECT_EQ(table.Find("uOther"), nullptr);
}

TEST(ShaderManager, UniformObjectsRefuseMissingObserversAndOversizedValues)
{
    TestSupport::ErrorRecorder errors;
    // A null observer is reported; 17 components is over the limit, is reported, and is cut to
    // kMaximumComponents.
    UniformObject orphan(nullptr, -1, 1);
    ShaderUniformTable table;
    UniformObject oversized(&table, -1, 17);
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"Expected a valid CleanableObserver.",
                                        "ofeInternalError: Unexpected size, will cause buffer-overrun."}));
    EXPECT_EQ(oversized.GetComponentCount(), UniformObject::kMaximumComponents);
}

TEST(InternalShaders, BeforeLoadingEverySlotIsTheInvalidHandle)
{
    // Before shaders are loaded every internal slot holds the invalid handle, so that handle
    // counts as internal.
    EXPECT_FALSE(ofeShaders::theShadersCreated);
    EXPECT_TRUE(ofeShaders::IsInternalShader(OrchidForge::InvalidShader()));
}
