#include "maple_grove/system/mg_system.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace mgImplementation
{
// Per-user data live in the XDG data folder: $XDG_DATA_HOME, or ~/.local/share when that is unset or empty.
std::string FindUserDirectoryPath()
{
    const char* dataHome = getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != '\0')
    {
        return std::string(dataHome) + "/";
    }
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0')
    {
        const passwd* user = getpwuid(getuid());
        home = (user != nullptr) ? user->pw_dir : "";
    }
    return std::string(home) + "/.local/share/";
}
} // namespace mgImplementation
