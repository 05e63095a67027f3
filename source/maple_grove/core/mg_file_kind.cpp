/*
 * Maps a stat mode to a log phrase by testing for a folder, pipe, character or block device, then
 * socket; any other mode gets the generic phrase.
 */
#include "maple_grove/core/mg_file_kind.hpp"

#include <sys/stat.h>

namespace MapleGrove::Core
{
std::string DescribeFileKind(unsigned int mode)
{
    if (S_ISDIR(mode))
    {
        return "it is a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "it is a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "it is a device";
    }
    if (S_ISSOCK(mode))
    {
        return "it is a socket";
    }
    return "it is not a plain file";
}
} // namespace MapleGrove::Core
