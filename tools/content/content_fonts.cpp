/*
 * Loads the game's built-in font once, on first use, and its bold cut, whose path puts "-Bold"
 * before ".ttf"; when the bold cut fails to load, the regular font stands in.
 */
#include "content_fonts.hpp"

#include <string>

namespace Content
{
namespace
{
std::string BoldPath()
{
    std::string path = ZINGO_BUILTIN_FONT;
    const size_t dot = path.rfind(".ttf");
    if (dot != std::string::npos)
    {
        path.insert(dot, "-Bold");
    }
    return path;
}
} // namespace

Font const& RegularFont()
{
    static const Font font(ZINGO_BUILTIN_FONT);
    return font;
}

Font const& BoldFont()
{
    static const Font bold(BoldPath());
    return bold.IsLoaded() ? bold : RegularFont();
}
} // namespace Content
