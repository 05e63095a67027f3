/*
 * Returns the game's version from three compile-time numbers, each through its own accessor, and
 * joins them as decimal "major.minor.patch" text.
 */
#include "zingo_dash_version.hpp"

namespace ZingoDash::Version
{
namespace
{
constexpr int kMajor = 0;
constexpr int kMinor = 0;
constexpr int kPatch = 0;
} // namespace

int Major()
{
    return kMajor;
}

int Minor()
{
    return kMinor;
}

int Patch()
{
    return kPatch;
}

std::string VersionString()
{
    return std::to_string(kMajor) + "." + std::to_string(kMinor) + "." + std::to_string(kPatch);
}
} // namespace ZingoDash::Version
