/*
 * Converts between JSON text and DynamicStructure. Text is parsed with nlohmann::json, then copied
 * into a DynamicStructure one level at a time under a nesting limit. The writer is a hand-written
 * stream operator that escapes strings and indents by a global depth counter. The pretty or
 * compact layout is a global flag that ToJsonString sets before streaming, so a plain operator<<
 * uses whatever the last call chose. Loading and saving report each failure through TriggerError;
 * saving writes a temporary file beside the target and renames it over the target.
 */
#include "maple_grove/core/mg_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

using MapleGrove::Core::DynamicStructure;

namespace mgImplementation
{
// operator<< reads this on every call, including nested ones, so one setting governs a whole
// document.
bool mgiPrettyJsonOutput = true;
} // namespace mgImplementation

namespace
{
// Deeper text is refused: converting and writing recurse once per level, and a hostile file must not be able to
// exhaust the stack. Real data files nest a handful of levels.
constexpr int kMaximumJsonNesting = 512;

// How many arrays and structures the writer is inside; one tab each in the pretty layout.
int theJsonWriterDepth = 0;

// Counts one nesting level for its lifetime, so the depth drops again even if writing an element
// throws. Copying is deleted so that one level is never counted twice.
class WriterLevel
{
public:
    WriterLevel() { ++theJsonWriterDepth; }
    ~WriterLevel() { --theJsonWriterDepth; }
    WriterLevel(const WriterLevel&) = delete;
    WriterLevel& operator=(const WriterLevel&) = delete;
};

void WriteIndentation(std::ostream& output)
{
    for (int level = 0; level < theJsonWriterDepth; ++level)
    {
        output << '\t';
    }
}

void WriteSeparator(std::ostream& output, bool pretty, bool moreFollow)
{
    if (pretty)
    {
        output << (moreFollow ? ",\n" : "\n");
    }
    else
    {
        output << (moreFollow ? ", " : " ");
    }
}

// Fills result from one parsed value, recursively; false when the value nests deeper than allowed (result is
// then incomplete and must not be used).
bool JsonValueToDynamicStructure(const nlohmann::json& value, DynamicStructure& result, int depth)
{
    // The top value is at depth 0, so a value at depth 512 is still accepted and one at depth 513
    // fails the whole conversion.
    if (depth > kMaximumJsonNesting)
    {
        return false;
    }
    switch (value.type())
    {
    case nlohmann::json::value_t::object:
        // Members are added in the order items() yields them; for nlohmann::json that is sorted by
        // key, so the text's own member order is not kept.
        for (const auto& member : value.items())
        {
            DynamicStructure converted;
            if (!JsonValueToDynamicStructure(member.value(), converted, depth + 1))
            {
                return false;
            }
            result.AddMember(member.key(), converted);
        }
        break;
    case nlohmann::json::value_t::array:
        for (const auto& element : value)
        {
            DynamicStructure converted;
            if (!JsonValueToDynamicStructure(element, converted, depth + 1))
            {
                return false;
            }
            result.PushValue(converted);
        }
        break;
    case nlohmann::json::value_t::boolean:
        result.SetValue(value.get<bool>(), DynamicStructure::kImplicitTypeChange);
        break;
    case nlohmann::json::value_t::number_float:
        // Stored as float, so a number from the text keeps only float precision.
        result.SetValue(value.get<float>(), DynamicStructure::kImplicitTypeChange);
        break;
    case nlohmann::json::value_t::number_integer:
        result.SetValue(value.get<long long>(), DynamicStructure::kImplicitTypeChange);
        break;
    case nlohmann::json::value_t::number_unsigned:
    {
        // Integers keep all their 64 bits; only those beyond the signed range fall back to the nearest float.
        const unsigned long long number = value.get<unsigned long long>();
        // For example, 9223372036854775807 stays an integer, while 9223372036854775808 and above
        // become floats.
        if (number <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        {
            result.SetValue(static_cast<long long>(number), DynamicStructure::kImplicitTypeChange);
        }
        else
        {
            result.SetValue(static_cast<float>(number), DynamicStructure::kImplicitTypeChange);
        }
        break;
    }
    case nlohmann::json::value_t::string:
        result.SetValue(value.get_ref<const std::string&>(), DynamicStructure::kImplicitTypeChange);
        break;
    // Null and discarded values leave result exactly as it was constructed.
    default:
        break;
    }
    return true;
}

size_t extra_space(const std::string& input)
{
    size_t extra = 0;
    for (const char character : input)
    {
        switch (character)
        {
        case '"':
        case '\\':
        case '\b':
        case '\t':
        case '\n':
        case '\f':
        case '\r':
            extra += 1;
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20)
            {
                extra += 5;
            }
            break;
        }
    }
    return extra;
}

std::string escape_string(const std::string& input)
{
    const size_t extra = extra_space(input);
    // With nothing to escape, the input is returned unchanged and no second pass is made.
    if (extra == 0)
    {
        return input;
    }

    std::string result;
    result.reserve(input.size() + extra);
    for (const char character : input)
    {
        switch (character)
        {
        case '"':
            result += "\\\"";
            break;
        case '\\':
            result += "\\\\";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\r':
            result += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20)
            {
                char escape[8] = {};
                snprintf(escape, sizeof(escape), "\\u%04x",
                         static_cast<unsigned int>(static_cast<unsigned char>(character)));
                result += escape;
            }
            else
            {
                result += character;
            }
            break;
        }
    }
    return result;
}

// A path counts as existing only if it can be opened for reading; a file that exists but cannot be
// opened counts as absent.
bool DoesFileExist(const std::string& filepath)
{
    FILE* file = fopen(filepath.c_str(), "r");
    if (file == nullptr)
    {
        return false;
    }
    fclose(file);
    return true;
}

// The text of the whole file, or false when it cannot be read to its end.
bool ReadWholeFile(FILE* file, std::string& contents)
{
    char buffer[16384];
    size_t count = 0;
    // Reads until fread returns 0; ferror then tells a read error apart from the ordinary end of
    // file.
    while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        contents.append(buffer, count);
    }
    return ferror(file) == 0;
}

// A symbolic link is saved through, so the link stays a link.
std::string ResolveSaveTarget(const std::string& filepath)
{
    // Only a path that is itself a link is resolved; on any filesystem error the path is used as
    // given.
    std::error_code error;
    if (!std::filesystem::is_symlink(filepath, error))
    {
        return filepath;
    }
    // weakly_canonical follows the link even when its final target does not exist yet.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(filepath, error);
    return error ? filepath : resolved.string();
}
} // namespace

namespace MapleGrove::Core
{
DynamicStructure ParseJson(const std::string& jsonText)
{
    // A parse error leaves as an nlohmann::json exception, whereas LoadJsonFile catches it and
    // reports it.
    const nlohmann::json parsed = nlohmann::json::parse(jsonText);
    DynamicStructure result;
    if (!JsonValueToDynamicStructure(parsed, result, 0))
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: JSON text nests deeper than %d levels.", kMaximumJsonNesting);
        return DynamicStructure();
    }
    return result;
}

DynamicStructure LoadJsonFile(const std::string& filepath)
{
    // Binary mode reads the file's bytes exactly, with no newline translation.
    FILE* file = fopen(filepath.c_str(), "rb");
    if (file == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "Was unable to load json file: %s\n", filepath.c_str());
        return DynamicStructure();
    }
    std::string contents;
    const bool readWhole = ReadWholeFile(file, contents);
    fclose(file);
    if (!readWhole)
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Was unable to read json file \"%s\".", filepath.c_str());
        return DynamicStructure();
    }
    // Everything from the first zero byte onward is dropped before parsing.
    const size_t firstZero = contents.find('\0');
    if (firstZero != std::string::npos)
    {
        contents.erase(firstZero);
    }

    nlohmann::json parsed;
    try
    {
        parsed = nlohmann::json::parse(contents);
    }
    catch (const nlohmann::json::exception& error)
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Was unable to parse json file \"%s\": %s", filepath.c_str(),
                     error.what());
        return DynamicStructure();
    }

    DynamicStructure result;
    if (!JsonValueToDynamicStructure(parsed, result, 0))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Was unable to parse json file \"%s\": it nests deeper than %d levels.",
                     filepath.c_str(), kMaximumJsonNesting);
        return DynamicStructure();
    }
    return result;
}

bool SaveJsonFile(const std::string& filepath, const DynamicStructure& data, bool prettyOutput)
{
    // The text is built before any file is opened, and the file always ends in one newline.
    const std::string contents = ToJsonString(data, prettyOutput) + "\n";
    const std::string target = ResolveSaveTarget(filepath);
    // Writing to a neighbouring file first means a failed write leaves the target untouched. For
    // example, saves/a.json is written via saves/a.json.tmp.
    const std::string temporary = target + ".tmp";

    FILE* file = fopen(temporary.c_str(), "wb");
    if (file == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Was unable to open file \"%s\" for writing.", filepath.c_str());
        return false;
    }
    const bool written = fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Flush and close are checked too, because buffered data can fail only when it reaches the
    // file.
    const bool flushed = fflush(file) == 0;
    const bool closed = fclose(file) == 0;
    if (!written || !flushed || !closed)
    {
        std::remove(temporary.c_str());
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Was unable to write file \"%s\" completely; it was left unchanged.",
                     filepath.c_str());
        return false;
    }

    // The new file takes the old one's permissions, as rewriting it in place would have kept them.
    std::error_code error;
    // Only an existing regular target passes its permissions on. A new file keeps the temporary
    // file's permissions, and a failure to copy permissions is ignored.
    const std::filesystem::file_status old = std::filesystem::status(target, error);
    if (!error && std::filesystem::is_regular_file(old))
    {
        std::filesystem::permissions(temporary, old.permissions(), error);
    }

    // rename replaces the existing target. Messages name the path as the caller gave it, not the
    // resolved link target.
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Was unable to replace file \"%s\" with its new contents; it was left unchanged.",
                     filepath.c_str());
        return false;
    }
    return true;
}

std::string ToJsonString(const DynamicStructure& data, bool prettyOutput)
{
    // Set before streaming because operator<< reads the flag instead of taking it as a parameter.
    mgImplementation::mgiPrettyJsonOutput = prettyOutput;
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot and writes integers without grouping
    // separators, whatever the global locale is.
    text.imbue(std::locale::classic());
    text << data;
    return text.str();
}

std::ostream& operator<<(std::ostream& output, const DynamicStructure& data)
{
    const bool pretty = mgImplementation::mgiPrettyJsonOutput;
    switch (data.GetValueType())
    {
    // Nil is written as an empty object, so it reads back as a structure with no members.
    case DynamicStructure::NilType:
        output << "{ }";
        break;
    case DynamicStructure::IntegerType:
        output << data.AsInteger();
        break;
    case DynamicStructure::FloatType:
    {
        // JSON has no infinity or NaN: written as "inf" or "nan", the whole file could never be read again. The
        // nearest finite value stands in, and 0 for NaN.
        float value = data.AsFloat();
        if (std::isnan(value))
        {
            value = 0.0f;
        }
        else if (std::isinf(value))
        {
            value = value > 0.0f ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
        }
        // Written in fixed notation with five decimals: 1.5 becomes 1.50000 and 1e-6 becomes
        // 0.00000. Both settings stay on the stream for later floats.
        output << std::fixed << std::setprecision(5) << value;
        break;
    }
    case DynamicStructure::BooleanType:
        output << std::boolalpha << data.AsBoolean();
        break;
    case DynamicStructure::StringType:
        output << '"' << EscapeJsonString(data.AsString()) << '"';
        break;
    case DynamicStructure::ArrayType:
    {
        // The array [1, 2] is written as "[\n\t1,\n\t2\n]" when pretty and as "[ 1, 2 ]" when
        // compact; an empty array gives "[\n]" or "[ ]".
        output << (pretty ? "[\n" : "[ ");
        {
            // Elements sit one level deeper. The level ends before the closing bracket is
            // indented, so the bracket lines up with the line that opened it.
            const WriterLevel level;
            const DynamicStructure::Array& elements = data.AsArray();
            for (size_t index = 0; index < elements.size(); ++index)
            {
                if (pretty)
                {
                    WriteIndentation(output);
                }
                output << elements[index];
                WriteSeparator(output, pretty, index + 1 < elements.size());
            }
        }
        if (pretty)
        {
            WriteIndentation(output);
        }
        output << "]";
        break;
    }
    case DynamicStructure::StructureType:
    {
        output << (pretty ? "{\n" : "{ ");
        {
            const WriterLevel level;
            const DynamicStructure::Structure& members = data.AsStructure();
            // Counted down because members are walked by iterator, not index, and the writer must
            // know which member is last to omit its comma.
            size_t remaining = members.size();
            for (const auto& member : members)
            {
                if (pretty)
                {
                    WriteIndentation(output);
                }
                // Keys are escaped like values, and no space follows the colon in either layout,
                // for example "a":1.
                output << '"' << EscapeJsonString(member.first) << "\":" << member.second;
                WriteSeparator(output, pretty, --remaining > 0);
            }
        }
        if (pretty)
        {
            WriteIndentation(output);
        }
        output << "}";
        break;
    }
    }
    return output;
}

std::string EscapeJsonString(const std::string& input)
{
    return escape_string(input);
}

std::string GetPathFromFilepath(const std::string& filepath)
{
    const size_t lastSeparator = filepath.find_last_of("/\\");
    return lastSeparator == std::string::npos ? std::string() : filepath.substr(0, lastSeparator + 1);
}

std::string GetChildFilepath(const std::string& parentFilepath, const std::string& childFilepath)
{
    // The child is tried first as given, absolute or relative to the working folder, then beside
    // the parent. Parent data/a.json with child b.json gives data/b.json when that file exists; an
    // empty string means neither was found.
    if (DoesFileExist(childFilepath))
    {
        return childFilepath;
    }
    const std::string besideParent = GetPathFromFilepath(parentFilepath) + childFilepath;
    if (DoesFileExist(besideParent))
    {
        return besideParent;
    }
    return std::string();
}

DynamicStructure operator""_mgjson(const char* jsonText, std::size_t length)
{
    // length excludes the terminator, and zero bytes inside the literal are kept. Going through
    // ParseJson applies the nesting limit and lets parse errors throw.
    return ParseJson(std::string(jsonText, length));
}
} // namespace MapleGrove::Core
