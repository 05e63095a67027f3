#include "maple_grove/graphics/implementation/mgi_image_header.hpp"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <optional>

namespace mgImplementation
{
namespace
{
using MapleGrove::uint64;
using MapleGrove::uint8;

constexpr uint8 kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The signature, then the first chunk, which must be IHDR: length, type, width, height, bit depth, colour type.
constexpr size_t kFirstChunkTypeOffset = 12;
constexpr size_t kBitDepthOffset = 24;
constexpr size_t kColourTypeOffset = 25;
// Deflate never expands more than 1032 times: 258 bytes from each two-bit match at best.
constexpr uint64 kMostInflation = 1032;

uint64 BigEndian32(uint8 const* bytes)
{
    return (uint64{bytes[0]} << 24) | (uint64{bytes[1]} << 16) | (uint64{bytes[2]} << 8) | uint64{bytes[3]};
}

// Walks the chunks after the signature up to IEND. Every chunk must lie inside the file, and IEND must come: a
// decoder allocates what a chunk header claims before it finds the file too short, even a header cut off by the
// end of the file. Gives the bytes of compressed pixel data (IDAT), or nothing when the chunks overrun the file.
std::optional<uint64> CompressedPixelBytes(uint8 const* data, size_t size)
{
    // Length, type, body, checksum.
    constexpr size_t kChunkFrame = 12;
    uint64 compressed = 0;
    size_t offset = sizeof(kPngSignature);
    while (size - offset >= kChunkFrame)
    {
        const uint64 length = BigEndian32(data + offset);
        if (length > size - offset - kChunkFrame)
        {
            return std::nullopt;
        }
        uint8 const* type = data + offset + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
        {
            return compressed;
        }
        if (std::memcmp(type, "IDAT", 4) == 0)
        {
            compressed += length;
        }
        offset += kChunkFrame + static_cast<size_t>(length);
    }
    return std::nullopt;
}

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
        std::memcmp(data, kPngSignature, sizeof(kPngSignature)) != 0 ||
        std::memcmp(data + kFirstChunkTypeOffset, "IHDR", 4) != 0)
    {
        return header;
    }
    int components = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &header.width, &header.height, &components) == 0)
    {
        return header;
    }
    header.readable = true;
    const std::optional<uint64> compressed = CompressedPixelBytes(data, size);
    // The fewest bytes the pixels inflate to: rows of packed samples, leaving out each row's filter byte.
    const uint64 bitsPerPixel = static_cast<uint64>(data[kBitDepthOffset]) * SamplesPerPixel(data[kColourTypeOffset]);
    const uint64 leastInflated =
        static_cast<uint64>(header.width) * static_cast<uint64>(header.height) * bitsPerPixel / 8;
    header.plausible = compressed && leastInflated <= *compressed * kMostInflation;
    return header;
}
} // namespace mgImplementation
