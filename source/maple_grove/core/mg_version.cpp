/*
 * Reports the framework version and answers feature queries from tables filled during static
 * initialisation. Each AddSupportedFeatureObject built as a static object does three things. It
 * records its feature's flag for the build platform in the support table. It adds the name to its
 * kit's complete list, and also to the minimum list when its level is minimum. The kit queries
 * then require every listed name to be flagged supported, and the tables live in function-local
 * statics so they exist before the first registration, whichever unit's static objects are built
 * first.
 */
#include "maple_grove/core/mg_version.hpp"

#include "maple_grove/core/mg_string.hpp"

namespace mgImplementation
{
std::map<std::string, bool>& GetFeatureSupportTable()
{
    static std::map<std::string, bool> table;
    return table;
}

std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>>& GetMinimumKitFeatureTable()
{
    static std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>> table;
    return table;
}

std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>>& GetCompleteKitFeatureTable()
{
    static std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>> table;
    return table;
}

AddSupportedFeatureObject::AddSupportedFeatureObject(
    const std::string& featureName, const MapleGrove::Core::Version::FeatureKit& kit, const KitLevel& level,
    const FeaturePlatformSupport<0>&, const FeaturePlatformSupport<1>& macosx, const FeaturePlatformSupport<3>&,
    const FeaturePlatformSupport<2>& linuxSupport, const FeaturePlatformSupport<4>&)
{
    // With kThisPlatform set to Linux, the Linux flag is the one stored.
    const bool supported = (kThisPlatform == kPlatformLinux) ? linuxSupport.supported : macosx.supported;
    // A second registration of the same name overwrites its flag, while the kit lists below
    // receive another copy of the name.
    GetFeatureSupportTable()[featureName] = supported;
    if (level != kKitNone)
    {
        GetCompleteKitFeatureTable()[kit].push_back(featureName);
    }
    if (level == kKitMinimum)
    {
        GetMinimumKitFeatureTable()[kit].push_back(featureName);
    }
}

namespace
{
std::string& VersionText()
{
    static std::string text;
    return text;
}

bool IsKitSupported(const std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>>& table,
                    const MapleGrove::Core::Version::FeatureKit& kit)
{
    // A kit with no registered features counts as unsupported.
    const auto found = table.find(kit);
    if (found == table.end())
    {
        return false;
    }
    const auto& support = GetFeatureSupportTable();
    for (const auto& name : found->second)
    {
        const auto entry = support.find(name);
        // A listed name that was never registered fails as well; for a kit listing a and b with a
        // true and b false, the loop returns false at b.
        if (entry == support.end() || !entry->second)
        {
            return false;
        }
    }
    return true;
}

// Registers the table itself as a minimum core-kit feature on every platform; the plain true
// arguments convert through FeaturePlatformSupport's constructor.
const AddSupportedFeatureObject theVersionTableFeature("version_table", MapleGrove::Core::Version::kCoreKit,
                                                       kKitMinimum, true, true, true, true, true);
} // namespace
} // namespace mgImplementation

namespace MapleGrove::Core::Version
{
int GetMajor()
{
    return 0;
}

int GetMinor()
{
    return 3;
}

int GetRevision()
{
    return 3;
}

const std::string& GetVersionString()
{
    std::string& text = mgImplementation::VersionText();
    // The text is assembled on the first call only, because the built text is never empty; later
    // calls return the same stored string.
    if (text.empty())
    {
        text = ToString("MapleGrove v") + ToString(GetMajor()) + "." + ToString(GetMinor()) + "." +
               ToString(GetRevision());
    }
    return text;
}

bool IsExactly(int major, int minor, int revision)
{
    return major == GetMajor() && minor == GetMinor() && revision == GetRevision();
}

bool IsAtLeast(int major, int minor, int revision)
{
    // Parts are compared from most significant down: against 0.3.3, (0,2,9) is true at the minor
    // step and (0,3,4) is false at the revision step.
    if (major != GetMajor())
    {
        return major < GetMajor();
    }
    if (minor != GetMinor())
    {
        return minor < GetMinor();
    }
    return revision <= GetRevision();
}

bool IsFeatureSupported(const std::string& feature)
{
    const auto& support = mgImplementation::GetFeatureSupportTable();
    const auto entry = support.find(feature);
    // A name that was never registered reads as unsupported.
    return entry != support.end() && entry->second;
}

bool IsKitMinimallySupported(const FeatureKit& kit)
{
    return mgImplementation::IsKitSupported(mgImplementation::GetMinimumKitFeatureTable(), kit);
}

bool IsKitCompletelySupported(const FeatureKit& kit)
{
    return mgImplementation::IsKitSupported(mgImplementation::GetCompleteKitFeatureTable(), kit);
}
} // namespace MapleGrove::Core::Version
