// Preloaded into the game to stand for a folder on a file system without locks: every lock fails as it does on one,
// with ENOLCK.

#include <cerrno>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}
