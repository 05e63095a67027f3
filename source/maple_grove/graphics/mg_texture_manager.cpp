/*
 * Turns image files, in-memory file data, raw pixels, or nothing into textures. PNG data is
 * header-checked, decoded to RGBA with stb_image, alpha-premultiplied, and uploaded when a
 * renderer exists. Each texture is recorded in theTextureCache, which is keyed by file name and
 * reference-counted, so loading one file twice shares a handle. theBoundTextures mirrors each
 * texture unit so that BindTexture can skip redundant binds; every GL call that changes bindings
 * behind its back must restore or clear that record. Losing the context destroys every GL texture
 * but keeps the cache records; file textures are reloaded later, and other textures are read back
 * into keptPixels and restored when a context returns.
 */
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_image_header.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_texture.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mgImplementation
{
// Owns the records behind every TextureHandle; entries outlive the GL context.
TextureCache theTextureCache;
// The handle each texture unit is believed to hold, consulted before every bind.
TextureHandle theBoundTextures[kTextureUnitCount];
// The 16 by 16 white texture given to the renderer, created on the first context and refilled in
// place on later ones.
TextureHandle mgiBlankTextureHandle;
// Bytes of texture memory added outside the cache, such as text textures; ComputeMemoryUsage adds
// the cache's own records to this.
MapleGrove::uint64 mgiUsedTextureMemory = 0;

namespace
{
MapleGrove::Graphics::TextureManager mgiTextureManager;

using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

bool IsRendererAvailable()
{
    return Renderer::mgiIsRendererAvailable;
}

// Creating a GL texture binds it on the active unit (0); put back what the bound-unit record says is there,
// or the next bind of the recorded texture would be skipped and draw with the new one.
void RestoreUnitZeroBinding()
{
    const TextureHandle bound = theBoundTextures[0];
    // A recorded handle that is no longer in the cache binds 0 rather than reading a missing
    // record.
    const bool live = bound.IsValid() && theTextureCache.IsValidHandle(bound);
    BindTextureOnUnit(live ? theTextureCache.GetResource(bound).textureID : 0, 0);
}

void ForgetBoundTextures()
{
    for (TextureHandle& bound : theBoundTextures)
    {
        bound = MapleGrove::Graphics::InvalidTexture();
    }
}

// Checks the decoder's sizes; an image too large for PixelSpace is refused after the report.
bool CheckImageSize(int width, int height, std::string const& file, bool fromMemory)
{
    MapleGrove::Core::SignedToUnsignedCast<unsigned int>(width);
    MapleGrove::Core::SignedToUnsignedCast<unsigned int>(height);
    // Both sizes are checked, so an image wrong in both gets two reports before it is refused.
    bool fits = true;
    if (width > 65535 || width <= 0)
    {
        fits = false;
        if (fromMemory)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgError: Expected imageWidth to be in range: (0 < imageWidth <= 65536), in-precise cast to "
                         "PixelSpace.");
        }
        else
        {
            TriggerError(__FILE__, __LINE__,
                         "mgError: Expected imageWidth of texture \"%s\" to be in range: (0 < imageWidth <= 65536), "
                         "in-precise cast to PixelSpace.",
                         file.c_str());
        }
    }
    if (height > 65535 || height <= 0)
    {
        fits = false;
        if (fromMemory)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgError: Expected imageHeight to be in range: (0 < imageHeight <= 65536), in-precise cast "
                         "to PixelSpace.");
        }
        else
        {
            TriggerError(__FILE__, __LINE__,
                         "mgError: Expected imageHeight of texture \"%s\" to be in range: (0 < imageHeight <= "
                         "65536), in-precise cast to PixelSpace.",
                         file.c_str());
        }
    }
    return fits;
}

void ReportUnreadableImage(std::string const& file, bool fromMemory)
{
    if (fromMemory)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Texture \"%s\" could not be loaded from file data provided, corrupt?", "");
    }
    else
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Texture \"%s\" could not be loaded from file.",
                     file.c_str());
    }
}

// Decodes an image file held in memory into premultiplied RGBA. The header is read first: only PNG is taken,
// and a size the texture cannot have or the file's data cannot hold is refused before anything is allocated.
ImageData DecodeImage(uint8 const* data, size_t size, std::string const& file, bool fromMemory, PixelSpace& outWidth,
                      PixelSpace& outHeight, uint8& bytesPerPixel)
{
    const ImageHeader header = ReadImageHeader(data, size);
    if (!header.readable)
    {
        ReportUnreadableImage(file, fromMemory);
        // Each failure returns a null ImageData that still carries stbi_image_free as its deleter,
        // matching the type the successful path returns.
        return ImageData(nullptr, stbi_image_free);
    }
    if (!CheckImageSize(header.width, header.height, file, fromMemory))
    {
        return ImageData(nullptr, stbi_image_free);
    }
    if (!header.plausible)
    {
        ReportUnreadableImage(file, fromMemory);
        return ImageData(nullptr, stbi_image_free);
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    // Requesting 4 channels makes stb_image return RGBA whatever the file holds; channels only
    // receives the file's own count.
    ImageData image(stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4),
                    stbi_image_free);
    if (!image)
    {
        ReportUnreadableImage(file, fromMemory);
        return image;
    }
    // The decoder's sizes are checked again before the narrowing casts to PixelSpace below.
    if (!CheckImageSize(width, height, file, fromMemory))
    {
        return ImageData(nullptr, stbi_image_free);
    }
    outWidth = static_cast<PixelSpace>(width);
    outHeight = static_cast<PixelSpace>(height);
    bytesPerPixel = 4;
    // Premultiplied in place before upload, so every decoded texture is stored premultiplied.
    MapleGrove::Graphics::TextureManager::PreMultiplyAlpha(image.get(), outWidth, outHeight);
    return image;
}

bool CheckSize(PixelSpace const& width, PixelSpace const& height)
{
    TriggerErrorIf(width == 0, __FILE__, __LINE__, "mgExternalError: The textureWidth must be greater than 0.");
    TriggerErrorIf(height == 0, __FILE__, __LINE__, "mgExternalError: The textureHeight must be greater than 0.");
    // For example, 0 by 16 reports only the width and returns false.
    return width != 0 && height != 0;
}
} // namespace

TextureData::TextureData(PixelSpace width_, PixelSpace height_, uint8 bytesPerPixel_, std::string const& file,
                         MapleGrove::Graphics::TextureFormat format_)
    : fileName(file), textureID(0), width(width_), height(height_), bytesPerPixel(bytesPerPixel_), format(format_)
{
}

MapleGrove::uint32 TextureHandleToID(TextureHandle const& texture)
{
    return theTextureCache.GetResource(texture).textureID;
}

void IncreaseUsedTextureMemory(MapleGrove::uint32 const& numberOfBytes)
{
    mgiUsedTextureMemory += numberOfBytes;
}

void DecreaseUsedTextureMemory(MapleGrove::uint32 const& numberOfBytes)
{
    // An underflow is reported and clamps the count to 0. For example, with 100 bytes used,
    // decreasing by 150 leaves 0 instead of wrapping around.
    if (numberOfBytes > mgiUsedTextureMemory)
    {
        TriggerError(__FILE__, __LINE__, "mgInteralError: Expected numberOfBytes to be <= currently used memory.");
        mgiUsedTextureMemory = 0;
        return;
    }
    mgiUsedTextureMemory -= numberOfBytes;
}

ImageData LoadImageDataFromFile(std::string const& file, PixelSpace& width, PixelSpace& height, uint8& bytesPerPixel)
{
    // A directory opens like a file here but throws when read; only regular files are images.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        ReportUnreadableImage(file, false);
        return ImageData(nullptr, stbi_image_free);
    }
    std::ifstream stream(file, std::ios::binary);
    // The whole file is read into memory because the decoder works only on buffers.
    const std::vector<uint8> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // The open check comes after the read; a stream that failed to open yields no bytes, and an
    // empty file is refused by the same test.
    if (!stream.is_open() || bytes.empty())
    {
        ReportUnreadableImage(file, false);
        return ImageData(nullptr, stbi_image_free);
    }
    return DecodeImage(bytes.data(), bytes.size(), file, false, width, height, bytesPerPixel);
}

ImageData LoadImageDataFromFileInMemory(uint8 const* data, MapleGrove::uint32 size, PixelSpace& width,
                                        PixelSpace& height, uint8& bytesPerPixel)
{
    if (data == nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: The fileDataInMemory parameter is expected to be a valid pointer.");
        return ImageData(nullptr, stbi_image_free);
    }
    // Data from 2^31 bytes upward cannot be passed as the int size the decoder takes.
    if (size >= 0x80000000u)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgError: TextureData fileSizeInBytes too large for following cast into int, corrupt size?");
        return ImageData(nullptr, stbi_image_free);
    }
    return DecodeImage(data, size, "", true, width, height, bytesPerPixel);
}

ImageData CreateEmptyImageData(PixelSpace width, PixelSpace height, uint8 bytesPerPixel)
{
    if (!CheckSize(width, height))
    {
        return ImageData(nullptr, std::free);
    }
    const size_t bytes = static_cast<size_t>(width) * height * bytesPerPixel;
    // Freed with std::free to match malloc, unlike decoded images, which use stbi_image_free.
    ImageData image(static_cast<uint8*>(std::malloc(bytes)), std::free);
    // Every byte is 255, so an RGBA image is opaque white, which premultiplying leaves unchanged.
    std::memset(image.get(), 255, bytes);
    return image;
}

TextureHandle OnCreateTexture(uint8 const* pixels, TextureData& data)
{
    if (IsRendererAvailable())
    {
        // Creating the texture binds it on unit 0, so the recorded binding is put back right
        // after.
        GenerateTextureFromOpenGL(pixels, data);
        RestoreUnitZeroBinding();
    }
    // The record is created even without a renderer; the file name is the key that
    // CreateTextureFromFile looks up later.
    return theTextureCache.CreateResource(data, data.fileName);
}

TextureHandle CreateTextureStorage(PixelSpace const& width, PixelSpace const& height,
                                   MapleGrove::Graphics::TextureFormat const& format)
{
    if (!CheckSize(width, height))
    {
        return MapleGrove::Graphics::InvalidTexture();
    }
    TextureData data(width, height, 4, "", format);
    if (IsRendererAvailable())
    {
        GenerateTextureStorage(data);
        RestoreUnitZeroBinding();
    }
    return theTextureCache.CreateResource(data, data.fileName);
}

void OnReloadTexture(TextureData& data)
{
    // Only textures with a file can be reloaded; the others depend on keptPixels.
    if (data.fileName.empty())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: texture data filename is empty OnReloadTexture().");
        return;
    }
    DestroyTextureFromOpenGL(data);
    // Sizes are written straight into the record, but only on a successful decode, so a changed
    // file updates the record and a failed reload leaves the old sizes.
    ImageData image = LoadImageDataFromFile(data.fileName, data.width, data.height, data.bytesPerPixel);
    if (image && IsRendererAvailable())
    {
        GenerateTextureFromOpenGL(image.get(), data);
        RestoreUnitZeroBinding();
    }
}

void OnReloadTexture(uint8 const* pixels, TextureData& data)
{
    DestroyTextureFromOpenGL(data);
    if (IsRendererAvailable())
    {
        GenerateTextureFromOpenGL(pixels, data);
        RestoreUnitZeroBinding();
    }
}
} // namespace mgImplementation

void RecolorARGBtoABGR(MapleGrove::uint8* pixels, MapleGrove::Graphics::PixelSpace const& width,
                       MapleGrove::Graphics::PixelSpace const& height)
{
    // Swaps bytes 0 and 2 of each 4-byte pixel, so [a,b,c,d] becomes [c,b,a,d]; bytes 1 and 3 stay
    // in place.
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i)
    {
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
    }
}

namespace MapleGrove::Graphics
{
using namespace mgImplementation;

TextureManager& theTextureManager = mgiTextureManager;
TextureHandle const& kBlankTexture = mgiBlankTextureHandle;

TextureHandle InvalidTexture()
{
    return TextureHandle();
}

TextureHandle TextureManager::CreateTextureFromFile(std::string const& file)
{
    const TextureHandle cached = theTextureCache.GetResourceHandle(file);
    // A cache hit only adds a reference; each call needs its own DestroyTexture.
    if (cached.IsValid())
    {
        theTextureCache.IncrementReference(cached);
        return cached;
    }
    PixelSpace width = 0;
    PixelSpace height = 0;
    uint8 bytesPerPixel = 0;
    ImageData image = LoadImageDataFromFile(file, width, height, bytesPerPixel);
    if (!image)
    {
        return InvalidTexture();
    }
    TextureData data(width, height, bytesPerPixel, file, kColorTexture);
    return OnCreateTexture(image.get(), data);
}

TextureHandle TextureManager::CreateTextureFromFileData(uint8 const* data, size_t const& size)
{
    // Checked before the uint32 narrowing below, which would otherwise wrap; a size of 2^32 + 10
    // would become 10.
    if (size >= 0x80000000u)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__,
            "mgError: TextureData fileSizeInBytes too large for following cast into int, corrupt size?");
        return InvalidTexture();
    }
    PixelSpace width = 0;
    PixelSpace height = 0;
    uint8 bytesPerPixel = 0;
    ImageData image = LoadImageDataFromFileInMemory(data, static_cast<uint32>(size), width, height, bytesPerPixel);
    if (!image)
    {
        return InvalidTexture();
    }
    TextureData record(width, height, bytesPerPixel, "", kColorTexture);
    return OnCreateTexture(image.get(), record);
}

TextureHandle TextureManager::CreateTextureFromPixelData(uint8 const* pixelDataARGB, PixelSpace const& width,
                                                         PixelSpace const& height)
{
    if (pixelDataARGB == nullptr)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "mgExternalError: The pixelDataARGB parameter is expected to be a valid pointer.");
        return InvalidTexture();
    }
    if (!CheckSize(width, height))
    {
        return InvalidTexture();
    }
    // The pixels are copied so the caller's buffer is left untouched; it must hold width * height
    // * 4 bytes.
    std::vector<uint8> pixels(pixelDataARGB, pixelDataARGB + static_cast<size_t>(width) * height * 4);
    RecolorARGBtoABGR(pixels.data(), width, height);
    PreMultiplyAlpha(pixels.data(), width, height);
    TextureData data(width, height, 4, "", kColorTexture);
    return OnCreateTexture(pixels.data(), data);
}

TextureHandle TextureManager::CreateTextureEmpty(PixelSpace const& width, PixelSpace const& height,
                                                 TextureFormat const& format)
{
    // The texture starts opaque white.
    ImageData image = CreateEmptyImageData(width, height, 4);
    if (!image)
    {
        return InvalidTexture();
    }
    TextureData data(width, height, 4, "", format);
    return OnCreateTexture(image.get(), data);
}

TextureHandle TextureManager::CreateTextureReference(TextureHandle const& texture)
{
    if (!texture.IsValid())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: The textureHandle must be a valid texture handle.");
        return InvalidTexture();
    }
    // Shares the texture by adding a reference; each reference needs its own DestroyTexture.
    theTextureCache.IncrementReference(texture);
    return texture;
}

void TextureManager::DestroyTexture(TextureHandle const& texture)
{
    if (!texture.IsValid())
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "mgExternalError: Attempting to access a resource with an invalid handle.");
        return;
    }
    // Continues only when DecrementReference returns true; otherwise other references still hold
    // the texture.
    if (!theTextureCache.DecrementReference(texture))
    {
        return;
    }
    // Units holding the texture are unbound first, so no unit's record keeps the handle after the
    // resource is gone.
    for (int unit = 0; unit < kTextureUnitCount; ++unit)
    {
        if (theBoundTextures[unit] == texture)
        {
            BindTexture(InvalidTexture(), static_cast<uint8>(unit));
        }
    }
    TextureData& data = theTextureCache.GetResource(texture);
    DestroyTextureFromOpenGL(data);
    // clear followed by shrink_to_fit also releases the vector's capacity.
    data.keptPixels.clear();
    data.keptPixels.shrink_to_fit();
    theTextureCache.DestroyResource(texture);
}

void TextureManager::BindTexture(TextureHandle const& texture, uint8 textureUnit)
{
    if (textureUnit >= kTextureUnitCount)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "mgExternalError: textureUnit out of range.");
        return;
    }
    // This early return is why every other binding change in this file updates theBoundTextures.
    if (theBoundTextures[textureUnit] == texture)
    {
        return;
    }
    if (texture.IsValid() && IsRendererAvailable())
    {
        TextureData& data = theTextureCache.GetResource(texture);
        // A file texture without a GL texture is loaded again at this point; SetTextureAside
        // leaves textures in that state.
        if (data.textureID == 0 && !data.fileName.empty())
        {
            // Set aside since it was last drawn.
            OnReloadTexture(data);
        }
    }
    const uint32 textureID = texture.IsValid() ? TextureHandleToID(texture) : 0;
    // The record is updated even without a renderer, so it matches what the next context is given
    // after ForgetBoundTextures.
    theBoundTextures[textureUnit] = texture;
    if (IsRendererAvailable())
    {
        BindTextureOnUnit(textureID, textureUnit);
    }
}

void TextureManager::BindTexture(TextureHandle const& texture)
{
    BindTexture(texture, 0);
}

void TextureManager::SetTextureAside(TextureHandle const& texture)
{
    if (!texture.IsValid() || !theTextureCache.IsValidHandle(texture))
    {
        return;
    }
    TextureData& data = theTextureCache.GetResource(texture);
    // Only a file texture that currently has a GL texture is dropped, because only that kind can
    // be reloaded later by BindTexture.
    if (data.fileName.empty() || data.textureID == 0)
    {
        return;
    }
    for (int unit = 0; unit < kTextureUnitCount; ++unit)
    {
        if (theBoundTextures[unit] == texture)
        {
            BindTexture(InvalidTexture(), static_cast<uint8>(unit));
        }
    }
    DestroyTextureFromOpenGL(data);
}

PixelSpace TextureManager::GetTextureWidth(TextureHandle const& texture) const
{
    // An invalid handle reads as 0 rather than reaching the cache.
    return texture.IsValid() ? theTextureCache.GetResource(texture).width : 0;
}

PixelSpace TextureManager::GetTextureHeight(TextureHandle const& texture) const
{
    return texture.IsValid() ? theTextureCache.GetResource(texture).height : 0;
}

uint64 TextureManager::ComputeMemoryUsage() const
{
    uint64 total = mgiUsedTextureMemory;
    // Counts every record, including textures set aside or without a GL texture. For example, a
    // 256 by 256 RGBA texture adds 262144 bytes.
    theTextureCache.ForEachResource([&total](TextureData& data, TextureHandle const&)
                                    { total += static_cast<uint64>(data.width) * data.height * data.bytesPerPixel; });
    return total;
}

void TextureManager::CreateGraphicsContext()
{
    // A new context has nothing bound, whatever the record said of the old one.
    ForgetBoundTextures();

    // The blank texture is created once; later contexts refill the same record, so its handle
    // never changes.
    if (!mgiBlankTextureHandle.IsValid())
    {
        mgiBlankTextureHandle = theTextureManager.CreateTextureEmpty(16, 16, kColorTexture);
    }
    else
    {
        TextureData& blank = theTextureCache.GetResource(mgiBlankTextureHandle);
        ImageData white = CreateEmptyImageData(16, 16, 4);
        OnReloadTexture(white.get(), blank);
    }
    // Done before the loop below, so the renderer has its white texture from the start.
    mgImplementation::Renderer::SetWhiteTexture(TextureHandleToID(mgiBlankTextureHandle));

    theTextureCache.ForEachResource(
        [](TextureData& data, TextureHandle const& handle)
        {
            if (handle == mgiBlankTextureHandle)
            {
                // Already refilled above; reloading it here would need a file it does not have.
                return;
            }
            if (!data.fileName.empty())
            {
                OnReloadTexture(data);
            }
            else if (!data.keptPixels.empty())
            {
                if (IsRendererAvailable())
                {
                    RestoreTextureFromPixels(data.keptPixels, data);
                    RestoreUnitZeroBinding();
                }
                // The kept copy is dropped even without a renderer, so it serves one context
                // change only.
                data.keptPixels.clear();
                data.keptPixels.shrink_to_fit();
            }
        });
}

void TextureManager::DestroyGraphicsContext()
{
    theTextureCache.ForEachResource(
        [](TextureData& data, TextureHandle const& handle)
        {
            // A texture made from memory, pixels or by hand has no file to reload from: keep its pixels until the
            // next context, so its handle draws the same image afterwards.
            if (data.fileName.empty() && handle != mgiBlankTextureHandle && data.textureID != 0 &&
                IsRendererAvailable())
            {
                // Must run while the context still exists and before DestroyTextureFromOpenGL
                // below; the blank texture is skipped because CreateGraphicsContext refills it.
                data.keptPixels = ReadTexturePixels(data);
            }
            DestroyTextureFromOpenGL(data);
        });
    // Clears the renderer's white texture, whose GL name dies with the context.
    mgImplementation::Renderer::SetWhiteTexture(0);
    // A later bind must not be skipped because of a record left over from the old context.
    ForgetBoundTextures();
}

void TextureManager::PreMultiplyAlpha(uint8* pixels, PixelSpace const& width, PixelSpace const& height)
{
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i)
    {
        uint8* pixel = pixels + i * 4;
        // The fraction is applied with truncation. For example, (200,100,50,128) becomes
        // (100,50,25,128), since 128/255 is about 0.502; the alpha byte itself is unchanged.
        const float alpha = static_cast<float>(pixel[3]) / 255.0f;
        pixel[0] = static_cast<uint8>(static_cast<float>(pixel[0]) * alpha);
        pixel[1] = static_cast<uint8>(static_cast<float>(pixel[1]) * alpha);
        pixel[2] = static_cast<uint8>(static_cast<float>(pixel[2]) * alpha);
    }
}
} // namespace MapleGrove::Graphics
