// The program entry: takes the user directory for this game alone, opens the debug log there and runs the game
// under the crash guard.

#include "game_main.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/system/mg_system.hpp"
#include "zingo_dash.hpp"

int main(int argumentCount, char const** argumentValues)
{
    using namespace MapleGrove::Core::Debug;
    // The user folder is an absolute path whatever the environment holds, so the lock, the log and the saves stay in
    // one folder when the game moves to its data's folder. What it passed over is said once the log is open.
    std::string passedOver;
    MapleGrove::System::UserDirectoryPath(passedOver);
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
    LogIf(!passedOver.empty(), "%s\n", passedOver.c_str());
    LogIf(!unlocked.empty(), "%s", unlocked.c_str());
    const int result = ProjectEntryPoint(&real_main, argumentCount, argumentValues);
    Log("Clean shutdown.\n");
    CloseLog();
    return result;
}
