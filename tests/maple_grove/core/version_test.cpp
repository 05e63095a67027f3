/*
 * Tests the library's version checks against 0.3.3, the cached version text, and the tables
 * recording which features and feature kits are supported.
 */
#include "maple_grove/core/mg_version.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Core::Version;

namespace
{
TEST(VersionTest, ComparesAgainst033)
{
    struct Case
    {
        int major, minor, revision;
        bool atLeast;
    };
    // IsAtLeast is true when 0.3.3 reaches the given triple, compared major first, then minor,
    // then revision, so -1.99.99 and 0.3.-5 count as below it and 0.3.4 or 1.0.0 as above.
    const Case cases[] = {
        {0, 3, 3, true},  {0, 2, 9, true},  {-1, 99, 99, true}, {0, 3, -5, true},
        {0, 3, 4, false}, {0, 4, 0, false}, {1, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsAtLeast(c.major, c.minor, c.revision), c.atLeast) << c.major << "." << c.minor << "." << c.revision;
    }
    EXPECT_TRUE(IsExactly(0, 3, 3));
    EXPECT_FALSE(IsExactly(0, 3, 2));
}

TEST(VersionTest, VersionTextIsBuiltOnce)
{
    const std::string& text = GetVersionString();
    EXPECT_EQ(text, "MapleGrove v0.3.3");
    // Getting the same address twice shows the text is built once and kept, not rebuilt on each
    // call.
    EXPECT_EQ(&GetVersionString(), &text);
}

TEST(VersionTest, FeatureTablesKnowTheVersionTable)
{
    // A feature that was never registered is simply unsupported rather than an error.
    EXPECT_TRUE(IsFeatureSupported("version_table"));
    EXPECT_FALSE(IsFeatureSupported("teleporter"));
    EXPECT_TRUE(IsKitMinimallySupported(kCoreKit));
    EXPECT_TRUE(IsKitCompletelySupported(kCoreKit));
    // A kit value with no registered features is not even minimally supported.
    EXPECT_FALSE(IsKitMinimallySupported(static_cast<FeatureKit>(7)));
}

TEST(VersionTest, RegistrationLevelsChooseTheKitSets)
{
    using namespace mgImplementation;
    const auto kit = static_cast<FeatureKit>(5);
    // The registration level decides which kit table lists the name: complete adds it to the
    // complete table only and none to neither, while the supported flag is recorded either way.
    AddSupportedFeatureObject("complete_only", kit, kKitComplete, false, false, false, true, false);
    AddSupportedFeatureObject("in_neither", kit, kKitNone, false, false, false, true, false);
    EXPECT_TRUE(IsFeatureSupported("complete_only"));
    EXPECT_TRUE(IsFeatureSupported("in_neither"));
    EXPECT_EQ(GetCompleteKitFeatureTable()[kit], std::list<std::string>{"complete_only"});
    EXPECT_EQ(GetMinimumKitFeatureTable().count(kit), 0u);

    // A second registration replaces the flag and lists the name again.
    AddSupportedFeatureObject("complete_only", kit, kKitComplete, false, false, false, false, false);
    EXPECT_FALSE(IsFeatureSupported("complete_only"));
    EXPECT_EQ(GetCompleteKitFeatureTable()[kit].size(), 2u);
    // A single unsupported feature in the kit is enough to make the kit not completely supported.
    EXPECT_FALSE(IsKitCompletelySupported(kit));
}
} // namespace
