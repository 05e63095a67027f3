#pragma once
// JSON text and files as dynamic structures, and the small path helpers the file loaders use.
//
// Reading maps null, an empty array and an empty object to nil. Writing puts members in ascending name order,
// floats with five decimals and nil as "{ }", in a pretty layout (one tab per level) or a compact one-line layout.
// JSON has no infinity or NaN, so those floats are written as the largest finite float and 0.

#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace MapleGrove::Core
{
// Malformed text throws the parser's exception (a std::exception) to the caller.
DynamicStructure ParseJson(const std::string& jsonText);

// A missing file or malformed content is reported through the error facility and gives nil; nothing throws
// (unless reports themselves throw). Only the text before a first zero byte is read.
DynamicStructure LoadJsonFile(const std::string& filepath);

// Writes the JSON text and a newline into a temporary file beside the target, then renames it over the target:
// the old file stays whole until the new one is complete. Every failure is reported and gives false.
bool SaveJsonFile(const std::string& filepath, const DynamicStructure& data, bool prettyOutput);

// The JSON text without a trailing newline. Like SaveJsonFile it leaves the layout it was given as the current
// one for later stream writes.
std::string ToJsonString(const DynamicStructure& data, bool prettyOutput);

// Writes in the current layout. Once a float or a boolean has been written, the stream stays in fixed notation
// with five decimals, or with alphabetic booleans.
std::ostream& operator<<(std::ostream& output, const DynamicStructure& data);

// Escapes quotation marks, backslashes and control bytes; every other byte (UTF-8 included) stays as it is.
std::string EscapeJsonString(const std::string& input);

// Everything up to and including the last slash or backslash; "" without one.
std::string GetPathFromFilepath(const std::string& filepath);

// The child as named when that file exists, else the child beside the parent file when that exists, else "".
std::string GetChildFilepath(const std::string& parentFilepath, const std::string& childFilepath);

// JSON in program text: R"({ "name" : "Ned" })"_mgjson is ParseJson of the literal.
DynamicStructure operator""_mgjson(const char* jsonText, std::size_t length);
} // namespace MapleGrove::Core

namespace mgImplementation
{
// The current layout of stream writes: true (pretty) until ToJsonString or SaveJsonFile sets it.
extern bool mgiPrettyJsonOutput;
} // namespace mgImplementation
