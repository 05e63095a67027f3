#pragma once
// What an image file's header promises, read before a single pixel is decoded, so that a file claiming a size
// its data cannot hold is refused before the decoder allocates for it.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>

namespace mgImplementation
{
struct ImageHeader
{
    // A PNG (the one format the game's images come in) whose header the decoder reads.
    bool readable = false;
    int width = 0;
    int height = 0;
    // False when a chunk claims more bytes than the file has left, or when the compressed pixel data is too
    // small to inflate to the pixels the header claims.
    bool plausible = false;
};

ImageHeader ReadImageHeader(MapleGrove::uint8 const* data, size_t size);
} // namespace mgImplementation
