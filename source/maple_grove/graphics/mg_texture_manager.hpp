#pragma once
// The single owner of the framework's 2D textures.
//
// Images are decoded once per file, premultiplied, and shared through reference-counted handles kept in a named
// cache. The manager remembers what is bound on each of 48 texture units so repeated binds cost nothing, counts
// texture memory, owns a 16 x 16 opaque white texture for untextured drawing, and rebuilds the GL side of every
// texture around a loss of the graphics context while every handle stays the same.
//
// A handle carries the serial of the texture it was made for: once released and its slot reused, an old handle
// is refused instead of reaching the new texture's size or pixels.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_resource_cache.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
struct TextureHandleSaver
{
};
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
using TextureHandle = MapleGrove::Core::ResourceHandle<mgImplementation::TextureHandleSaver>;

enum TextureFormat : int32
{
    // RGBA, 8 bits a channel, mipmapped, premultiplied.
    kColorTexture = 0,
    // 16-bit depth component with comparison mode, for shadow maps and depth targets.
    kDepthTexture = 1,
};

TextureHandle InvalidTexture();

class TextureManager
{
public:
    TextureManager() = default;
    ~TextureManager() = default;

    // The cached texture of that file with one more reference, or the file loaded into a new named texture.
    TextureHandle CreateTextureFromFile(std::string const& file);
    // An image file held in memory, decoded into a new unnamed texture every time.
    TextureHandle CreateTextureFromFileData(uint8 const* data, size_t const& size);
    // width x height packed 0xAARRGGBB values, first row at the top; the caller's data is not changed.
    TextureHandle CreateTextureFromPixelData(uint8 const* pixelDataARGB, PixelSpace const& width,
                                             PixelSpace const& height);
    // An unnamed texture of opaque white (depth 1.0 for a depth texture).
    TextureHandle CreateTextureEmpty(PixelSpace const& width, PixelSpace const& height, TextureFormat const& format);
    // One more reference on the same texture.
    TextureHandle CreateTextureReference(TextureHandle const& texture);
    // Gives back one reference; the last one unbinds the texture, deletes its GL object and frees the slot.
    void DestroyTexture(TextureHandle const& texture);
    // Frees the GL storage of a texture made from a file while its handle, name and size stay: the next bind
    // loads the file again. For a large picture only some scenes show, dropped while none of them is open.
    // Textures not made from a file are left as they are.
    void SetTextureAside(TextureHandle const& texture);

    // Binds on a unit 0..47 unless already bound there; unit 0 is left active. The invalid handle unbinds.
    void BindTexture(TextureHandle const& texture, uint8 textureUnit);
    void BindTexture(TextureHandle const& texture);

    PixelSpace GetTextureWidth(TextureHandle const& texture) const;
    PixelSpace GetTextureHeight(TextureHandle const& texture) const;
    // Bytes held by live textures plus what text and cube targets counted.
    uint64 ComputeMemoryUsage() const;

    // Right after the GL context exists: the blank texture, then every texture rebuilt under its old handle.
    static void CreateGraphicsContext();
    // Before the GL context goes: every GL object deleted; handles, counts and names survive.
    static void DestroyGraphicsContext();

    // Premultiplies an RGBA byte image in place.
    static void PreMultiplyAlpha(uint8* pixels, PixelSpace const& width, PixelSpace const& height);
};

extern TextureManager& theTextureManager;
// The 16 x 16 opaque white texture; invalid until the first CreateGraphicsContext.
extern TextureHandle const& kBlankTexture;
} // namespace MapleGrove::Graphics

// Swaps the first and third byte of every 4-byte pixel in place.
void RecolorARGBtoABGR(MapleGrove::uint8* pixels, MapleGrove::Graphics::PixelSpace const& width,
                       MapleGrove::Graphics::PixelSpace const& height);

namespace mgImplementation
{
using MapleGrove::uint8;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::TextureHandle;

// The record kept per texture.
struct TextureData
{
    TextureData() = default;
    TextureData(PixelSpace width, PixelSpace height, uint8 bytesPerPixel, std::string const& file,
                MapleGrove::Graphics::TextureFormat format);

    // Empty for every texture not made from a file.
    std::string fileName;
    // 0 while there is no GL object.
    MapleGrove::uint32 textureID = 0;
    PixelSpace width = 0;
    PixelSpace height = 0;
    uint8 bytesPerPixel = 4;
    MapleGrove::Graphics::TextureFormat format = MapleGrove::Graphics::kColorTexture;
    // Pixels read back while the context went away, for a texture that has no file to reload from.
    std::vector<uint8> keptPixels;
};

using TextureCache = MapleGrove::Core::ResourceCache<TextureData, TextureHandleSaver>;
constexpr int kTextureUnitCount = 48;

extern TextureCache theTextureCache;
extern TextureHandle theBoundTextures[kTextureUnitCount];
extern TextureHandle mgiBlankTextureHandle;
extern MapleGrove::uint64 mgiUsedTextureMemory;

// An image buffer that frees itself the way it was allocated.
using ImageData = std::unique_ptr<uint8[], void (*)(void*)>;

MapleGrove::uint32 TextureHandleToID(TextureHandle const& texture);
void IncreaseUsedTextureMemory(MapleGrove::uint32 const& numberOfBytes);
void DecreaseUsedTextureMemory(MapleGrove::uint32 const& numberOfBytes);

// Decoded into premultiplied RGBA; null (reported) when there is no image.
ImageData LoadImageDataFromFile(std::string const& file, PixelSpace& width, PixelSpace& height, uint8& bytesPerPixel);
ImageData LoadImageDataFromFileInMemory(uint8 const* data, MapleGrove::uint32 size, PixelSpace& width,
                                        PixelSpace& height, uint8& bytesPerPixel);
// width x height x bytesPerPixel bytes, all 255.
ImageData CreateEmptyImageData(PixelSpace width, PixelSpace height, uint8 bytesPerPixel);

TextureHandle OnCreateTexture(uint8 const* pixels, TextureData& data);
// An unnamed texture of the size and format for one who draws all of it before anything reads it (a render
// target): its GL storage is made without contents and without smaller levels, so nothing is filled in memory
// first, and a colour texture samples level 0 alone (GL_LINEAR). Null size is reported as for CreateTextureEmpty.
TextureHandle CreateTextureStorage(PixelSpace const& width, PixelSpace const& height,
                                   MapleGrove::Graphics::TextureFormat const& format);
void OnReloadTexture(TextureData& data);
void OnReloadTexture(uint8 const* pixels, TextureData& data);
} // namespace mgImplementation
