#pragma once
// The framework's version (0.3.3) and its feature-support tables.

#include <list>
#include <map>
#include <string>

namespace MapleGrove::Core::Version
{
enum FeatureKit : int
{
    kCoreKit = 0
};

int GetMajor();
int GetMinor();
int GetRevision();
// "MapleGrove v0.3.3", built once and kept.
const std::string& GetVersionString();
bool IsExactly(int major, int minor, int revision);
bool IsAtLeast(int major, int minor, int revision);
bool IsFeatureSupported(const std::string& feature);
bool IsKitMinimallySupported(const FeatureKit& kit);
bool IsKitCompletelySupported(const FeatureKit& kit);
} // namespace MapleGrove::Core::Version

namespace mgImplementation
{
// How a feature belongs to its kit: minimum and complete set, complete set only, or neither.
enum KitLevel : int
{
    kKitMinimum = 0,
    kKitComplete = 1,
    kKitNone = 2
};

enum Platform : int
{
    kPlatformWindows = 0,
    kPlatformMacOSX = 1,
    kPlatformLinux = 2,
    kPlatformIOS = 3,
    kPlatformAndroid = 4
};

// This build's platform: the one whose support flag a registration reads.
constexpr Platform kThisPlatform = kPlatformLinux;

template <int platform> struct FeaturePlatformSupport
{
    bool supported = false;
    constexpr FeaturePlatformSupport(bool isSupported = false) : supported(isSupported) {}
};

// Registers a feature when constructed; placed as a static object in the unit that implements the feature.
class AddSupportedFeatureObject
{
public:
    AddSupportedFeatureObject(const std::string& featureName, const MapleGrove::Core::Version::FeatureKit& kit,
                              const KitLevel& level, const FeaturePlatformSupport<0>& windows,
                              const FeaturePlatformSupport<1>& macosx, const FeaturePlatformSupport<3>& ios,
                              const FeaturePlatformSupport<2>& linuxSupport, const FeaturePlatformSupport<4>& android);
};

std::map<std::string, bool>& GetFeatureSupportTable();
std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>>& GetMinimumKitFeatureTable();
std::map<MapleGrove::Core::Version::FeatureKit, std::list<std::string>>& GetCompleteKitFeatureTable();
} // namespace mgImplementation
