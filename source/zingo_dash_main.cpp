// The program entry: opens the debug log in the user directory and runs the game under the crash guard.

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/system/mg_system.hpp"

namespace
{
int GameMain(int, const char**)
{
    return 0;
}
} // namespace

int main(int argumentCount, const char** argumentValues)
{
    using namespace MapleGrove::Core::Debug;
    const std::string userDirectory = MapleGrove::System::UserDirectoryPath() + "Quillfen/ZingoDash/";
    MapleGrove::System::CreateDirectoryPath(userDirectory);
    OpenLog(userDirectory + "debug_log.txt", false);
    Log("Started: ZingoDash\n");
    const int result = ProjectEntryPoint(&GameMain, argumentCount, argumentValues);
    Log("Clean shutdown.\n");
    CloseLog();
    return result;
}
