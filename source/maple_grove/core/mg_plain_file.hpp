#pragma once
// Opening a file at a path that anyone could have put something else at (the player's folder, say): only a plain
// file, or a link to one, is opened, and nothing is waited on. Shared by every layer that reads or writes such
// files, the log among them.

#include <string>

namespace MapleGrove::Core
{
// Why something with the file mode `mode` is no plain file, for a log: "it is a folder", "it is a named pipe"...
std::string DescribeFileKind(unsigned int mode);

// Opens the plain file at the path with the open flags (O_CREAT makes a missing one), never blocking: what stands
// there is looked at before it is opened, so that no device, pipe or socket is ever opened, and again on the handle,
// in case the name changed meanwhile. The handle, in blocking mode; or -1 with the reason, and with `error` the
// system's error number, or 0 when something other than a plain file stands there.
int OpenPlainFileHandle(std::string const& path, int flags, std::string& reason, int& error);
} // namespace MapleGrove::Core
