#include "maple_grove/graphics/implementation/mgi_image_header.hpp"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace mgImplementation
{
namespace
{
using MapleGrove::uint64;
using MapleGrove::uint8;

constexpr uint8 kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The signature, then the first chunk, which must be IHDR: length, type, width, height, bit depth, colour type.
constexpr size_t kBitDepthOffset = 24;
constexpr size_t kColourTypeOffset = 25;
// Deflate never expands more than 1032 times: 258 bytes from each two-bit match at best.
constexpr uint64 kMostInflation = 1032;

// Samples per pixel of each PNG colour type (grey, -, RGB, palette, grey + alpha, -, RGBA); 0 for none.
int SamplesPerPixel(uint8 colourType)
{
    constexpr int kSamples[7] = {1, 0, 3, 1, 2, 0, 4};
    return colourType < 7 ? kSamples[colourType] : 0;
}
} // namespace

ImageHeader ReadImageHeader(uint8 const* data, size_t size)
{
    ImageHeader header;
    if (data == nullptr || size <= kColourTypeOffset || size > static_cast<size_t>(INT_MAX) ||
        std::memcmp(data, kPngSignature, sizeof(kPngSignature)) != 0)
    {
        return header;
    }
    int components = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &header.width, &header.height, &components) == 0)
    {
        return header;
    }
    header.readable = true;
    // The fewest bytes the pixels inflate to: rows of packed samples, leaving out each row's filter byte.
    const uint64 bitsPerPixel = static_cast<uint64>(data[kBitDepthOffset]) * SamplesPerPixel(data[kColourTypeOffset]);
    const uint64 leastInflated =
        static_cast<uint64>(header.width) * static_cast<uint64>(header.height) * bitsPerPixel / 8;
    header.plausible = leastInflated <= static_cast<uint64>(size) * kMostInflation;
    return header;
}
} // namespace mgImplementation
