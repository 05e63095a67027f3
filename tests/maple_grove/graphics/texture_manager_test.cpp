// The texture manager without a graphics context: files, decoding, premultiplication, sharing and slot reuse.
// What reaches GL is tested under Xvfb in tests/maple_grove/gl.

#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <string>
#include <vector>

using MapleGrove::uint8;
using MapleGrove::Graphics::InvalidTexture;
using MapleGrove::Graphics::kColorTexture;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
// ASSERT inside a void helper returns only from the helper, not from the test. Rows are width * 4
// bytes of RGBA.
void WritePng(std::string const& path, int width, int height, std::vector<uint8> const& rgba)
{
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0);
}

// Most significant byte first: 300 (0x0000012C) becomes 00 00 01 2C.
void AppendBigEndian32(std::string& bytes, MapleGrove::uint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts only the body, and the CRC covers type and body but not the length, so each
// chunk takes 12 bytes plus its body.
void AppendPngChunk(std::string& file, const char* type, const std::string& body)
{
    AppendBigEndian32(file, static_cast<MapleGrove::uint32>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    file += typed;
    AppendBigEndian32(file, static_cast<MapleGrove::uint32>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                                  static_cast<uInt>(typed.size()))));
}

// A PNG whose header claims an RGBA image of the given size but whose data is one row of it at most.
std::string MakeClaimingPng(MapleGrove::uint32 width, MapleGrove::uint32 height)
{
    // Width, height and five more bytes make a 13-byte body, so the IHDR chunk is 12 + 13 = 25
    // bytes.
    std::string header;
    AppendBigEndian32(header, width);
    AppendBigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // One row of 65 zero bytes is compressed, whatever the header claims, so huge sizes are backed
    // by only a few bytes.
    const std::string row(1 + 4 * 16, '\0');
    // compressBound sizes the buffer for any input; compress writes the real output size into
    // deflatedSize, and the string is cut to it.
    std::string deflated(compressBound(row.size()), '\0');
    uLongf deflatedSize = deflated.size();
    compress(reinterpret_cast<Bytef*>(deflated.data()), &deflatedSize, reinterpret_cast<const Bytef*>(row.data()),
             row.size());
    deflated.resize(deflatedSize);

    std::string file("\x89PNG\r\n\x1a\n", 8);
    AppendPngChunk(file, "IHDR", header);
    AppendPngChunk(file, "IDAT", deflated);
    AppendPngChunk(file, "IEND", "");
    return file;
}

// A 2 x 2 PNG whose pixel chunk claims 0x46AD090B bytes (about 1.2 GB) where a few follow.
std::string MakeOverrunningPng()
{
    std::string file = MakeClaimingPng(2, 2);
    // The signature (8 bytes) and the IHDR chunk (25 bytes), then the IDAT chunk's length.
    file.replace(33, 4, std::string("\x46\xad\x09\x0b", 4));
    return file;
}

// A 2 x 2 PNG cut off inside the header of a chunk that claims about 1.3 GB, where IEND should have been.
std::string MakeCutOffPng()
{
    // The last 12 bytes are the empty IEND chunk: 4 for the length, 4 for the type and 4 for the
    // CRC. The 10 appended bytes stop the file partway through a chunk.
    std::string file = MakeClaimingPng(2, 2);
    file.resize(file.size() - 12);
    return file + std::string("\x4e\x44\xae\x42IDAT\x60\x82", 10);
}

// A 34-byte TGA: an 18-byte header for an uncompressed 32-bit image of 8208 x 65328 pixels, then 16 bytes.
std::string MakeClaimingTga()
{
    // Eighteen zero bytes with a few fields set. Width and height are stored low byte first: 8208
    // is 0x2010, so byte 12 is 0x10 and byte 13 is 0x20. Sixteen filler bytes bring the file to
    // 34.
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = static_cast<char>(8208 & 0xFF);
    file[13] = static_cast<char>(8208 >> 8);
    file[14] = static_cast<char>(65328 & 0xFF);
    file[15] = static_cast<char>(65328 >> 8);
    file[16] = 32;
    return file + std::string(16, '\x7f');
}

class TextureManagerTest : public ::testing::Test
{
protected:
    // The usage is recorded before each test so that TearDown can demand the same figure back; any
    // texture a test leaves alive fails as a leak.
    void SetUp() override { usageBefore = theTextureManager.ComputeMemoryUsage(); }
    void TearDown() override { EXPECT_EQ(theTextureManager.ComputeMemoryUsage(), usageBefore) << "a texture leaked"; }

    TestSupport::TemporaryDirectory folder;
    MapleGrove::uint64 usageBefore = 0;
};

TEST_F(TextureManagerTest, ImagesDecodePremultiplied)
{
    // The flip setting is global in stb_image_write and is cleared so that the file keeps the
    // vector's row order.
    stbi_flip_vertically_on_write(0);
    WritePng(folder.File("two.png"), 2, 1, {255, 0, 0, 128, 10, 20, 30, 0});
    MapleGrove::Graphics::PixelSpace width = 0, height = 0;
    uint8 bytesPerPixel = 0;
    mgImplementation::ImageData image =
        mgImplementation::LoadImageDataFromFile(folder.File("two.png"), width, height, bytesPerPixel);
    ASSERT_TRUE(image);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(bytesPerPixel, 4);
    // Premultiplied: red 255 at alpha 128 becomes 255 * 128 / 255 = 128, and the fully transparent
    // pixel becomes all zero.
    EXPECT_EQ(std::vector<uint8>(image.get(), image.get() + 8), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));

    const std::string file = TestSupport::ReadFile(folder.File("two.png"));
    // The same bytes decoded from memory must give the same premultiplied pixels.
    image = mgImplementation::LoadImageDataFromFileInMemory(reinterpret_cast<uint8 const*>(file.data()),
                                                            static_cast<MapleGrove::uint32>(file.size()), width, height,
                                                            bytesPerPixel);
    ASSERT_TRUE(image);
    EXPECT_EQ(std::vector<uint8>(image.get(), image.get() + 8), (std::vector<uint8>{128, 0, 0, 128, 0, 0, 0, 0}));
}

TEST_F(TextureManagerTest, PremultiplicationTruncates)
{
    std::vector<uint8> pixels = {255, 255, 255, 255, 200, 100, 51, 51, 255, 128, 1, 1, 9, 9, 9, 0};
    // Each channel becomes channel * alpha / 255, rounded down: 51 * 51 / 255 = 10.2 gives 10, 128
    // * 1 / 255 = 0.5 gives 0 and 255 * 1 / 255 gives 1. Alpha itself stays as it was.
    MapleGrove::Graphics::TextureManager::PreMultiplyAlpha(pixels.data(), 4, 1);
    EXPECT_EQ(pixels, (std::vector<uint8>{255, 255, 255, 255, 40, 20, 10, 51, 1, 0, 0, 1, 0, 0, 0, 0}));

    std::vector<uint8> argb = {0x00, 0x00, 0xFF, 0x80, 1, 2, 3, 4};
    // Bytes 0 and 2 of each pixel trade places while 1 and 3 stay: {1, 2, 3, 4} becomes {3, 2, 1,
    // 4}.
    RecolorARGBtoABGR(argb.data(), 2, 1);
    EXPECT_EQ(argb, (std::vector<uint8>{0xFF, 0x00, 0x00, 0x80, 3, 2, 1, 4}));
}

TEST_F(TextureManagerTest, OneFileIsOneTextureSharedByReference)
{
    WritePng(folder.File("a.png"), 4, 2, std::vector<uint8>(4 * 2 * 4, 200));
    const TextureHandle first = theTextureManager.CreateTextureFromFile(folder.File("a.png"));
    const TextureHandle second = theTextureManager.CreateTextureFromFile(folder.File("a.png"));
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    EXPECT_EQ(theTextureManager.GetTextureWidth(first), 4);
    EXPECT_EQ(theTextureManager.GetTextureHeight(first), 2);
    // Usage rises by 4 * 2 * 4 = 32 only once, which shows that the second load shared the first
    // texture instead of decoding again.
    EXPECT_EQ(theTextureManager.ComputeMemoryUsage(), usageBefore + 32);

    // The first destroy leaves the shared texture in place for the second reference; the second
    // destroy frees it and forgets the path.
    theTextureManager.DestroyTexture(first);
    EXPECT_TRUE(mgImplementation::theTextureCache.IsValidHandle(second));
    EXPECT_EQ(theTextureManager.GetTextureWidth(second), 4);
    theTextureManager.DestroyTexture(second);
    EXPECT_FALSE(mgImplementation::theTextureCache.IsValidHandle(second));
    EXPECT_FALSE(mgImplementation::theTextureCache.GetResourceHandle(folder.File("a.png")).IsValid());

    // Loaded again: decoded again into the lowest free slot, under a handle the old one does not equal.
    WritePng(folder.File("a.png"), 8, 8, std::vector<uint8>(8 * 8 * 4, 200));
    const TextureHandle again = theTextureManager.CreateTextureFromFile(folder.File("a.png"));
    // The reused slot's handle still compares unequal to the old one, which is how stale handles
    // are told apart.
    EXPECT_EQ(again.GetSlotIndex(), first.GetSlotIndex());
    EXPECT_NE(again, first);
    EXPECT_EQ(theTextureManager.GetTextureWidth(again), 8);
    theTextureManager.DestroyTexture(again);
}

TEST_F(TextureManagerTest, ReleasedSlotIsReusedButOldHandlesAreRefused)
{
    const TextureHandle first = theTextureManager.CreateTextureEmpty(64, 64, kColorTexture);
    const TextureHandle second = theTextureManager.CreateTextureEmpty(64, 64, kColorTexture);
    EXPECT_NE(first.GetSlotIndex(), second.GetSlotIndex());

    // A frame made on the first texture fills the frame size cache with its size.
    EXPECT_EQ(SpriteFrame::CreateWith(first).GetPixelWidth(), 64);
    theTextureManager.DestroyTexture(first);
    const TextureHandle third = theTextureManager.CreateTextureEmpty(32, 16, kColorTexture);
    // The slot freed by the first texture is the one the next creation takes.
    EXPECT_EQ(third.GetSlotIndex(), first.GetSlotIndex());

    // The new texture's frames get its own size, not the cached size of the slot's former texture.
    const SpriteFrame frame = SpriteFrame::CreateWith(third);
    EXPECT_EQ(frame.GetPixelWidth(), 32);
    EXPECT_EQ(frame.GetPixelHeight(), 16);

    // The old handle never reaches the new texture.
    {
        TestSupport::ErrorRecorder recorder;
        // Both calls through the stale handle report one message each, and the destroy must leave
        // the new texture in the same slot alive.
        theTextureManager.GetTextureWidth(first);
        theTextureManager.DestroyTexture(first);
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_TRUE(mgImplementation::theTextureCache.IsValidHandle(third));
    }
    theTextureManager.DestroyTexture(second);
    theTextureManager.DestroyTexture(third);
}

TEST_F(TextureManagerTest, MemoryCountsLiveTexturesAndTheOutsideCount)
{
    // The image takes 256 * 128 * 4 = 131072 bytes and the blank texture 16 * 16 * 4 = 1024, plus
    // the 4096 counted from outside.
    WritePng(folder.File("big.png"), 256, 128, std::vector<uint8>(256 * 128 * 4, 255));
    const TextureHandle blank = theTextureManager.CreateTextureEmpty(16, 16, kColorTexture);
    const TextureHandle image = theTextureManager.CreateTextureFromFile(folder.File("big.png"));
    mgImplementation::IncreaseUsedTextureMemory(4096);
    EXPECT_EQ(theTextureManager.ComputeMemoryUsage(), usageBefore + 1024 + 131072 + 4096);
    {
        TestSupport::ErrorRecorder recorder;
        // The request is one byte more than the recorded outside count (the 4096 just added plus
        // whatever was counted before), so it is refused with one message.
        mgImplementation::DecreaseUsedTextureMemory(
            4097 + static_cast<MapleGrove::uint32>(mgImplementation::mgiUsedTextureMemory - 4096));
        EXPECT_EQ(recorder.messages,
                  std::vector<std::string>{"mgInteralError: Expected numberOfBytes to be <= currently used memory."});
        mgImplementation::IncreaseUsedTextureMemory(4096);
    }
    // Takes back the 4096 added above, so TearDown sees the usage it started with.
    mgImplementation::DecreaseUsedTextureMemory(4096);
    theTextureManager.DestroyTexture(blank);
    theTextureManager.DestroyTexture(image);
}

TEST_F(TextureManagerTest, BadInputIsReportedWithAnInvalidHandle)
{
    TestSupport::ErrorRecorder recorder;
    // A correct PNG signature followed by text, so the file looks like a PNG but cannot be
    // decoded.
    TestSupport::WriteFile(folder.File("broken.png"), "\x89PNG\r\n\x1a\n but not really");
    const std::string broken = TestSupport::ReadFile(folder.File("broken.png"));

    EXPECT_FALSE(theTextureManager.CreateTextureFromFile(folder.File("missing.png")).IsValid());
    // A folder opens like a file but cannot be read.
    EXPECT_FALSE(theTextureManager.CreateTextureFromFile(folder.Path()).IsValid());
    EXPECT_FALSE(theTextureManager.CreateTextureFromFile(folder.File("broken.png")).IsValid());
    EXPECT_FALSE(
        theTextureManager.CreateTextureFromFileData(reinterpret_cast<uint8 const*>(broken.data()), broken.size())
            .IsValid());
    // Each bad call adds exactly one message, so the expected list below follows the order of the
    // calls.
    EXPECT_FALSE(theTextureManager.CreateTextureFromFileData(nullptr, 10).IsValid());
    EXPECT_FALSE(theTextureManager.CreateTextureFromPixelData(nullptr, 1, 1).IsValid());
    const uint8 pixel[4] = {};
    EXPECT_FALSE(theTextureManager.CreateTextureFromPixelData(pixel, 0, 1).IsValid());
    EXPECT_FALSE(theTextureManager.CreateTextureEmpty(4, 0, kColorTexture).IsValid());
    EXPECT_FALSE(theTextureManager.CreateTextureReference(InvalidTexture()).IsValid());
    theTextureManager.DestroyTexture(InvalidTexture());
    // Unit 48 is rejected as out of range.
    theTextureManager.BindTexture(InvalidTexture(), 48);

    const std::vector<std::string> expected = {
        "mgExternalError: Texture \"" + folder.File("missing.png") + "\" could not be loaded from file.",
        "mgExternalError: Texture \"" + folder.Path() + "\" could not be loaded from file.",
        "mgExternalError: Texture \"" + folder.File("broken.png") + "\" could not be loaded from file.",
        "mgExternalError: Texture \"\" could not be loaded from file data provided, corrupt?",
        "mgExternalError: The fileDataInMemory parameter is expected to be a valid pointer.",
        "mgExternalError: The pixelDataARGB parameter is expected to be a valid pointer.",
        "mgExternalError: The textureWidth must be greater than 0.",
        "mgExternalError: The textureHeight must be greater than 0.",
        "mgExternalError: The textureHandle must be a valid texture handle.",
        "mgExternalError: Attempting to access a resource with an invalid handle.",
        "mgExternalError: textureUnit out of range.",
    };
    EXPECT_EQ(recorder.messages, expected);
    // A width asked for through the invalid handle comes back as 0.
    EXPECT_EQ(theTextureManager.GetTextureWidth(InvalidTexture()), 0);
}

// Headers are read before decoding: only PNG is taken, and a size the texture cannot have or the file cannot hold
// is refused with the loader's report before the decoder allocates anything for it.
TEST_F(TextureManagerTest, HostileImageHeadersAreRefusedBeforeDecoding)
{
    // The kind of refusal decides which message a case expects.
    enum Refusal
    {
        kUnreadable,
        kTooWide,
        kTooHigh,
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        Refusal refusal;
    };
    // The claims would need far more memory than the watch allows; 16384 x 16384 RGBA alone is 1
    // GiB.
    const Case cases[] = {
        {"a 34-byte TGA claiming 8208 x 65328", MakeClaimingTga(), kUnreadable},
        {"a PNG claiming 16384 x 16384", MakeClaimingPng(16384, 16384), kUnreadable},
        {"a PNG claiming 65535 x 4096", MakeClaimingPng(65535, 4096), kUnreadable},
        {"a PNG claiming 100000 x 100000", MakeClaimingPng(100000, 100000), kUnreadable},
        {"a PNG whose pixel chunk overruns the file", MakeOverrunningPng(), kUnreadable},
        {"a PNG cut off in a chunk header claiming 1.3 GB", MakeCutOffPng(), kUnreadable},
        {"a PNG wider than a texture", MakeClaimingPng(70000, 16), kTooWide},
        {"a PNG higher than a texture", MakeClaimingPng(16, 70000), kTooHigh},
    };
    const std::string path = folder.File("hostile.png");
    for (const Case& item : cases)
    {
        // Checks each time that the TGA really is the 34 bytes its description says.
        ASSERT_EQ(34u, cases[0].bytes.size());
        TestSupport::WriteFile(path, item.bytes);
        // Each case goes through both the file loader and the in-memory loader.
        for (const bool fromMemory : {false, true})
        {
            TestSupport::ErrorRecorder recorder;
            TestSupport::HeapGrowthWatch heap;
            const TextureHandle texture =
                fromMemory ? theTextureManager.CreateTextureFromFileData(
                                 reinterpret_cast<uint8 const*>(item.bytes.data()), item.bytes.size())
                           : theTextureManager.CreateTextureFromFile(path);
            EXPECT_FALSE(texture.IsValid()) << item.what;
            // Peak heap growth must stay under 1 MiB (1 << 20), checked only where the watch can
            // measure it.
            if (TestSupport::HeapGrowthWatch::IsAvailable())
            {
                EXPECT_LT(heap.PeakGrowth(), size_t{1} << 20) << item.what;
            }

            // Messages from a file name its path, while messages from memory data carry no name.
            const std::string named = fromMemory ? "" : " of texture \"" + path + "\"";
            std::string expected;
            switch (item.refusal)
            {
            case kUnreadable:
                expected = fromMemory
                               ? "mgExternalError: Texture \"\" could not be loaded from file data provided, corrupt?"
                               : "mgExternalError: Texture \"" + path + "\" could not be loaded from file.";
                break;
            // 70000 is above the 65536 limit quoted in the message, so the refusal comes from the
            // size check, not from decoding.
            case kTooWide:
                expected = "mgError: Expected imageWidth" + named +
                           " to be in range: (0 < imageWidth <= 65536), in-precise cast to PixelSpace.";
                break;
            case kTooHigh:
                expected = "mgError: Expected imageHeight" + named +
                           " to be in range: (0 < imageHeight <= 65536), in-precise cast to PixelSpace.";
                break;
            }
            EXPECT_EQ(recorder.messages, std::vector<std::string>{expected})
                << item.what << ", from memory " << fromMemory;
        }
    }
}

TEST_F(TextureManagerTest, DestroyedTextureLeavesNoUnitRecordedForIt)
{
    const TextureHandle texture = theTextureManager.CreateTextureEmpty(2, 2, kColorTexture);
    // Binding the texture to units 0 and 7 records its handle in both entries of theBoundTextures.
    theTextureManager.BindTexture(texture, 0);
    theTextureManager.BindTexture(texture, 7);
    EXPECT_EQ(mgImplementation::theBoundTextures[7], texture);
    // Destroying the texture must clear every unit that recorded it, not just the last one bound.
    theTextureManager.DestroyTexture(texture);
    EXPECT_FALSE(mgImplementation::theBoundTextures[0].IsValid());
    EXPECT_FALSE(mgImplementation::theBoundTextures[7].IsValid());
}
} // namespace
