/*
 * Reads a web reply through cheap checks before the parser: status, then byte count, then a
 * bracket scan, and only then parsing. The first check that fails names the problem, and parser
 * exceptions become a refusal rather than escaping.
 */
#include "game/json_reply.hpp"

#include "maple_grove/core/mg_json.hpp"

#include <exception>

namespace JsonReply
{
// One pass counts opening brackets outside quoted text. A backslash inside a string skips the next
// character, so an escaped quote does not end the string. Example: {"a":["[["]} reaches depth 2,
// because the brackets inside the string are not counted.
bool NestsDeeperThan(std::string const& text, int bound)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text)
    {
        if (inString)
        {
            if (escaped)
            {
                escaped = false;
            }
            else if (character == '\\')
            {
                escaped = true;
            }
            else if (character == '"')
            {
                inString = false;
            }
        }
        else if (character == '"')
        {
            inString = true;
        }
        else if (character == '[' || character == '{')
        {
            if (++depth > bound)
            {
                return true;
            }
        }
        else if (character == ']' || character == '}')
        {
            --depth;
        }
    }
    return false;
}

bool ReadObject(MapleGrove::Network::Unstable::HTTP::Response const& response,
                MapleGrove::Core::DynamicStructure& object, std::string& problem)
{
    if (response.GetResponseCode() != 200)
    {
        problem = "status " + std::to_string(response.GetResponseCode());
        return false;
    }
    const std::string& text = response.GetResponseBody();
    if (text.size() > kMaximumBytes)
    {
        problem = "a body of " + std::to_string(text.size()) + " bytes";
        return false;
    }
    // Checked before parsing, so that a hostile reply costs no more than one pass over its bytes.
    if (NestsDeeperThan(text, kMaximumNesting))
    {
        problem = "nested deeper than " + std::to_string(kMaximumNesting) + " levels";
        return false;
    }
    try
    {
        // Any exception from the parser counts as not JSON, so no exception leaves this function.
        object = MapleGrove::Core::ParseJson(text);
    }
    catch (std::exception const&)
    {
        problem = "not JSON";
        return false;
    }
    // Valid JSON that is a list, number or text is still refused here.
    if (!object.IsStructure())
    {
        problem = "not a JSON object";
        return false;
    }
    return true;
}
} // namespace JsonReply
