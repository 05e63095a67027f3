#include "maple_grove/system/mg_system.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace mgImplementation
{
namespace
{
// The variable's value when it is set to an absolute path; empty otherwise, with why when it is set to a relative one.
std::string AbsolutePathIn(const char* variable, std::string& passedOver)
{
    const char* value = getenv(variable);
    if (value == nullptr || value[0] == '\0')
    {
        return std::string();
    }
    if (value[0] != '/')
    {
        passedOver += std::string(variable) + " (\"" + value + "\") is a relative path and is passed over. ";
        return std::string();
    }
    return value;
}
} // namespace

// Per-user data live in the XDG data folder: $XDG_DATA_HOME, or ~/.local/share when that is unset or empty. A relative
// path in either variable is passed over, as the desktop's convention says of its own: it would name another folder
// once the working folder changed, and a game would keep its data in two.
std::string FindUserDirectoryPath(std::string& passedOver)
{
    passedOver.clear();
    const std::string dataHome = AbsolutePathIn("XDG_DATA_HOME", passedOver);
    if (!dataHome.empty())
    {
        return dataHome + "/";
    }
    std::string home = AbsolutePathIn("HOME", passedOver);
    if (home.empty())
    {
        const passwd* user = getpwuid(getuid());
        if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/')
        {
            home = user->pw_dir;
        }
    }
    const std::string path = home + "/.local/share/";
    if (!passedOver.empty())
    {
        passedOver += "Per-user data go to \"" + path + "\".";
    }
    return path;
}
} // namespace mgImplementation
