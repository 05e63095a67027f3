#include "maple_grove/graphics/implementation/mgi_utf8.hpp"

namespace mgImplementation
{
namespace
{
bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

bool DecodeNextCodePoint(std::string const& text, size_t& index, int& codePoint)
{
    if (index >= text.size() || text[index] == '\0')
    {
        return false;
    }
    const unsigned char lead = static_cast<unsigned char>(text[index]);
    ++index;

    int following = 0;
    int smallest = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        following = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        following = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        following = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    }
    else
    {
        // A continuation byte without a lead, a lead that can only start an overlong form (0xC0, 0xC1) or one
        // beyond the code space (0xF5 and up).
        codePoint = kReplacementCodePoint;
        return true;
    }

    for (int i = 0; i < following; ++i)
    {
        // A sequence cut short gives one replacement for what was read; the byte that cut it starts the next one.
        if (index >= text.size() || !IsContinuationByte(static_cast<unsigned char>(text[index])))
        {
            codePoint = kReplacementCodePoint;
            return true;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index]) & 0x3F);
        ++index;
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        codePoint = kReplacementCodePoint;
    }
    return true;
}
} // namespace mgImplementation
