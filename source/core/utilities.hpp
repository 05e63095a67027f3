#pragma once
// Small services of the game core: random identifiers, whole-file reading and saving, and readers for values
// of the JSON definition files.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

// One byte, uniform over 0..255, from a generator seeded freshly from the system's random device.
MapleGrove::uint8 RandomChar();
// count random bytes as 2 x count lowercase hexadecimal digits, without separators.
std::string GenerateHex(unsigned int count);

namespace Core::Utilities
{
// 32 lowercase hexadecimal digits (16 random bytes), without dashes: the machine identifier.
std::string GenerateUUID();
// A seed read from the random device at the path. When the device cannot be read the seed comes from the
// clock and an address instead, and the log says so once per process.
MapleGrove::uint32 ReadRandomSeed(std::string const& devicePath = "/dev/urandom");

// True when the file can be opened for reading and writing; a directory, a missing file and one that cannot
// be written all give false.
bool DoesFileExist(std::string const& path);
// The whole file as text; the empty text when it cannot be read.
std::string LoadFileContentsToString(std::string const& path, bool trimTrailingWhitespace);
// Replaces the file with the content as one step: the content goes to a temporary file beside it, which is
// written, flushed to the disk and closed, then renamed over the file. Any failure logs why, leaves the old
// file as it was and gives false. A process killed in the middle leaves the temporary file behind, named
// "<file>.saving-" and six letters or digits.
bool SaveStringContentToFile(std::string const& path, std::string const& content);
// Removes the temporary files that saves cut short left in the folder (not below it) and gives how many.
// Only plain files named as the save names them go, and not while a save is still writing one; links,
// folders and every other name stay. A file that cannot be removed is logged.
size_t RemoveUnfinishedSaves(std::string const& folder);

// Removes trailing spaces, tabs, line ends, vertical tabs and form feeds; stops at a byte of 0x80 or above.
std::string& TrimTrailingWhitespaceInPlace(std::string& text);
std::string TrimTrailingWhitespace(std::string const& text);

// An array of three numbers (numeric text allowed) as a vector. Anything else is reported and gives zero.
MapleGrove::Math::Vector3 LoadFromVector3(MapleGrove::Core::DynamicStructure const& value);
// Appends each element of an array as text; a value that is not an array adds nothing.
void LoadTagArray(std::vector<std::string>& tags, MapleGrove::Core::DynamicStructure const& value);
} // namespace Core::Utilities
