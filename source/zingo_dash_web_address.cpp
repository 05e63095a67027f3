/*
 * Resolves a service address from an environment variable, or from the named configuration value
 * when the variable is unset or empty. The result is kept only when it starts with an http or
 * https scheme. WebFolderSetting calls WebAddressSetting and then makes sure the result ends in a
 * slash.
 */
#include "zingo_dash_web_address.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/development/mg_config_object.hpp"

#include <cstdlib>

namespace
{
bool StartsWith(std::string const& text, char const* prefix)
{
    // compare clamps the length to what the text holds, so text shorter than the prefix compares
    // unequal instead of reading past its end.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}
} // namespace

namespace ZingoDash
{
std::string WebAddressSetting(char const* environmentVariable, char const* configurationName)
{
    char const* fromEnvironment = std::getenv(environmentVariable);
    std::string address;
    // A variable set to the empty string counts as unset, so the configuration file can still
    // supply the address.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
    {
        address = fromEnvironment;
    }
    else
    {
        // A configuration object takes the value loaded under its name, whenever the file was loaded.
        MapleGrove::Development::ConfigObject setting(configurationName);
        // A value of any other type is ignored and leaves the address empty, which turns the
        // service off.
        if (setting.GetValue().IsString())
        {
            address = setting.AsString();
        }
    }

    if (address.empty())
    {
        return address;
    }
    if (!StartsWith(address, "http://") && !StartsWith(address, "https://"))
    {
        MapleGrove::Core::Debug::Log("Ignoring the web address \"%s\" of %s / \"%s\": only http:// and https:// "
                                     "addresses are used.\n",
                                     address.c_str(), environmentVariable, configurationName);
        return std::string();
    }
    return address;
}

std::string WebFolderSetting(char const* environmentVariable, char const* configurationName)
{
    std::string address = WebAddressSetting(environmentVariable, configurationName);
    // An empty result stays empty so callers can still tell the service is off. A folder setting
    // ending in "scores" comes back ending in "scores/".
    if (!address.empty() && address.back() != '/')
    {
        address += '/';
    }
    return address;
}
} // namespace ZingoDash
