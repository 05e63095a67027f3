#pragma once
// Words for what stands at a path when it is no plain file, shared by every layer that refuses such a thing.

#include <string>

namespace MapleGrove::Core
{
// Why something with the file mode `mode` is no plain file, for a log: "it is a folder", "it is a named pipe"...
std::string DescribeFileKind(unsigned int mode);
} // namespace MapleGrove::Core
