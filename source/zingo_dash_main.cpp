// The program entry: takes the user directory for this game alone, opens the debug log there and runs the game
// under the crash guard.

#include "game_main.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "zingo_dash.hpp"

int main(int argumentCount, char const** argumentValues)
{
    using namespace MapleGrove::Core::Debug;
    // Held until the program ends. A second start on the same user folder ends here, before it could open, and
    // cut short, the running game's log.
    Core::Utilities::FileLock userDirectory;
    std::string unlocked;
    if (ZingoDash::LockTheUserDirectory(userDirectory, unlocked) == Core::Utilities::FileLock::Taken::kHeldElsewhere)
    {
        return 0;
    }
    OpenLog(ZingoDash::GetUserDirectory() + "debug_log.txt", false);
    Log("Started: ZingoDash\n");
    LogIf(!unlocked.empty(), "%s", unlocked.c_str());
    const int result = ProjectEntryPoint(&real_main, argumentCount, argumentValues);
    Log("Clean shutdown.\n");
    CloseLog();
    return result;
}
