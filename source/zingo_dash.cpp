#include "zingo_dash.hpp"

#include "maple_grove/system/mg_system.hpp"

namespace
{
std::string EnsureDirectory(std::string path)
{
    MapleGrove::System::PathToSystemSlashes(path);
    MapleGrove::System::CreateDirectoryPath(path);
    return path;
}
} // namespace

namespace ZingoDash
{
std::string GetUserDirectory()
{
    return EnsureDirectory(MapleGrove::System::UserDirectoryPath() + "Quillfen/ZingoDash/");
}

std::string GetSaveDirectory()
{
    return EnsureDirectory(GetUserDirectory() + "saves/");
}

std::string GetGhostDirectory()
{
    return EnsureDirectory(GetSaveDirectory() + "ghosts/");
}

std::string GetOnlineGhostDirectory()
{
    return EnsureDirectory(GetGhostDirectory() + "online/");
}

bool IsNameAllowed(std::string const& name)
{
    return !name.empty();
}

bool IsDevelopmentModeActive()
{
    return false;
}

void SetDevelopmentModeActive(bool) {}
} // namespace ZingoDash
