// The program entry: opens the debug log in the user directory and runs the game under the crash guard.

#include "game_main.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "zingo_dash.hpp"

int main(int argumentCount, char const** argumentValues)
{
    using namespace MapleGrove::Core::Debug;
    OpenLog(ZingoDash::GetUserDirectory() + "debug_log.txt", false);
    Log("Started: ZingoDash\n");
    const int result = ProjectEntryPoint(&real_main, argumentCount, argumentValues);
    Log("Clean shutdown.\n");
    CloseLog();
    return result;
}
