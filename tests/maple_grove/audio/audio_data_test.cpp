/*
 * Checks how AudioData turns WAV and OGG sources, read from a file or from bytes in memory, into
 * an OpenAL buffer or a stream description, and how it refuses sources it cannot use. The tests
 * run on the AudioDeviceTest fixture, whose mDirectory holds the files that the AudioFixtures
 * helpers write or build from a WaveLayout or OggLayout. A loaded source is checked twice: by the
 * format, rate and sizes AudioData reports, and by the size OpenAL itself holds for the buffer.
 * Refusals are checked through an ErrorRecorder, by the first message reported and by a load state
 * of false with no buffer. The built-in jingle bytes and the OpenAL error names are checked last.
 */
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_jingle.hpp"
#include "maple_grove/audio/implementation/mgi_openal.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using AudioFixtures::WaveLayout;
using mgImplementation::AudioData;

// Empty subclass so these tests get their own suite name while using the fixture's device and
// temporary directory.
class AudioDataTest : public AudioFixtures::AudioDeviceTest
{
};

// The size OpenAL holds for the buffer: proof the samples reached the device.
ALint BufferSize(const AudioData& audio)
{
    // Starts at -1, a size no buffer has, so a query that writes nothing cannot pass for an empty
    // buffer.
    ALint size = -1;
    alGetBufferi(audio.GetAudioBuffer(), AL_SIZE, &size);
    return size;
}

TEST_F(AudioDataTest, WaveFormatsReachOpenAL)
{
    struct Case
    {
        uint16_t channels;
        uint16_t bits;
        int format;
    };
    const Case cases[] = {
        {2, 16, AL_FORMAT_STEREO16}, {1, 8, AL_FORMAT_MONO8}, {1, 16, AL_FORMAT_MONO16}, {2, 8, AL_FORMAT_STEREO8}};
    for (const Case& item : cases)
    {
        WaveLayout layout;
        layout.channels = item.channels;
        layout.bitsPerSample = item.bits;
        layout.frames = 1000;
        const std::string path = AudioFixtures::WriteWave(mDirectory, "tone.wav", layout);

        const AudioData audio(path, false);
        // Expected bytes are frames times channels times bytes per sample: 1000 × 2 × 16 / 8 =
        // 4000 for stereo 16-bit, and 1000 × 1 × 8 / 8 = 1000 for mono 8-bit.
        const uint32_t bytes = 1000u * item.channels * item.bits / 8;
        EXPECT_TRUE(audio.IsLoaded());
        EXPECT_FALSE(audio.IsStreaming());
        EXPECT_EQ(item.format, audio.GetFormat());
        EXPECT_EQ(44100u, audio.GetSampleRate());
        EXPECT_EQ(item.channels, audio.GetNumberOfChannels());
        EXPECT_EQ(bytes, audio.GetAudioDataSize());
        EXPECT_NE(0u, audio.GetAudioBuffer());
        // Matching the device's own size shows all the samples were uploaded, not only that
        // AudioData recorded a size.
        EXPECT_EQ(static_cast<ALint>(bytes), BufferSize(audio));
    }
}

// A file can skip unknown chunks; bytes in memory cannot seek, so there "fmt " must come first.
TEST_F(AudioDataTest, UnknownChunksAreSkippedInFilesOnly)
{
    WaveLayout layout;
    layout.chunkBeforeFormat = true;
    layout.chunkBetweenFormatAndData = true;
    const std::string path = AudioFixtures::WriteWave(mDirectory, "chunks.wav", layout);

    TestSupport::ErrorRecorder errors;
    // From a file both extra chunks are stepped over without a report; the default layout is mono
    // 16-bit, so its data holds frames × 2 bytes.
    const AudioData fromFile(path, false);
    EXPECT_TRUE(fromFile.IsLoaded());
    EXPECT_EQ(layout.frames * 2, fromFile.GetAudioDataSize());
    EXPECT_TRUE(errors.messages.empty());

    const std::string bytes = AudioFixtures::MakeWave(layout);
    // The same bytes from memory fail, because the first chunk there is the unknown one, not "fmt
    // ".
    const AudioData fromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_FALSE(fromMemory.IsLoaded());
    ASSERT_FALSE(errors.messages.empty());
    // Only the first message is fixed; more may follow it.
    EXPECT_EQ("mgExternalError: Was unable to find 'fmt ' chunk in wave file.", errors.messages.front());
}

TEST_F(AudioDataTest, PlainWaveLoadsFromMemory)
{
    WaveLayout layout;
    layout.channels = 2;
    const std::string bytes = AudioFixtures::MakeWave(layout);
    const AudioData audio(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(audio.IsLoaded());
    // A source read from memory has no file name.
    EXPECT_TRUE(audio.GetFileName().empty());
    EXPECT_EQ(AL_FORMAT_STEREO16, audio.GetFormat());
    // Stereo 16-bit frames take 4 bytes each.
    EXPECT_EQ(static_cast<ALint>(layout.frames * 4), BufferSize(audio));
}

// Every refused file is reported with its reason first, then holds no buffer: nothing unread reaches the device.
TEST_F(AudioDataTest, BrokenWaveFilesAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string firstMessage;
    };
    // Builds the default layout's bytes after one change, so each case differs from a valid wave
    // in a single field.
    const auto wave = [](auto change)
    {
        WaveLayout layout;
        change(layout);
        return AudioFixtures::MakeWave(layout);
    };
    // Every case is written to this one path in turn, so all expected messages name it.
    const std::string path = mDirectory.File("broken.wav");
    std::string notRiff = wave([](WaveLayout&) {});
    // Only the first four bytes change, leaving a valid wave behind the wrong identifier.
    notRiff.replace(0, 4, "RIFX");
    std::string noData = wave([](WaveLayout&) {});
    // Offset 36 is where the "data" identifier sits, after the 12-byte RIFF header and the 8-byte
    // header and 16-byte body of "fmt ", so renaming it leaves no data chunk.
    noData.replace(36, 4, "dat_");
    // 882 bytes is the default layout's data size, frames × 2, so 100 written bytes fall short; a
    // cut at 30 bytes ends inside the "fmt " body, which runs from byte 20 to 36; an empty file
    // fails the same check as one that is not RIFF.
    const std::vector<Case> cases = {
        {"three channels", wave([](WaveLayout& layout) { layout.channels = 3; }),
         "mgExternalError: Audio file \"" + path + "\" is not a mono or stereo WAV file."},
        {"24 bits", wave([](WaveLayout& layout) { layout.bitsPerSample = 24; }),
         "mgExternalError: Audio file \"" + path + "\" is not a 8bit or 16bit WAV file."},
        {"rate beyond any output", wave([](WaveLayout& layout) { layout.sampleRate = 0x80000000u; }),
         "mgDataError: Audio file \"" + path + "\" has a sample rate of 2147483648, expected 1 to 384000."},
        {"not RIFF", notRiff,
         "mgExternalError: Failed to process audio file, \"" + path + "\", audio file is not a supported WAV file."},
        {"no data chunk", noData, "mgExternalError: Was unable to find data chunk in wave file."},
        {"fewer samples than declared", wave([](WaveLayout& layout) { layout.writtenDataBytes = 100; }),
         "mgDataError: Audio file \"" + path + "\" declares 882 bytes of samples but only 100 follow."},
        {"cut inside the format", wave([](WaveLayout&) {}).substr(0, 30),
         "mgDataError: Audio file \"" + path + "\" ends inside its \"fmt \" chunk."},
        {"empty file", "",
         "mgExternalError: Failed to process audio file, \"" + path + "\", audio file is not a supported WAV file."},
    };
    for (const Case& item : cases)
    {
        TestSupport::WriteFile(path, item.bytes);
        TestSupport::ErrorRecorder errors;
        const AudioData audio(path, false);
        EXPECT_FALSE(audio.IsLoaded()) << item.what;
        // A refused file holds buffer 0, which shows that nothing unread reached the device.
        EXPECT_EQ(0u, audio.GetAudioBuffer()) << item.what;
        ASSERT_FALSE(errors.messages.empty()) << item.what;
        EXPECT_EQ(item.firstMessage, errors.messages.front()) << item.what;
    }
}

TEST_F(AudioDataTest, ExtendedFormatChunkIsReportedAndSkipped)
{
    WaveLayout layout;
    // Two extra bytes make an 18-byte "fmt " chunk.
    layout.extraFormatBytes = 2;
    const std::string path = AudioFixtures::WriteWave(mDirectory, "extended.wav", layout);
    TestSupport::ErrorRecorder errors;
    const AudioData audio(path, false);
    ASSERT_EQ(1u, errors.messages.size());
    // The size mismatch is reported with no error-kind prefix and, as the only message, does not
    // stop the load.
    EXPECT_EQ("Expected \"fmt \" sub-chunk size to be 16 bytes.", errors.messages.front());
    EXPECT_TRUE(audio.IsLoaded());
    EXPECT_EQ(layout.frames * 2, audio.GetAudioDataSize());
}

TEST_F(AudioDataTest, MissingFilesAndWrongKindsAreReported)
{
    const std::string missing = mDirectory.File("missing.wav");
    // A valid wave under a name containing ".ogg", which sends it to the OGG decoder, where it
    // fails.
    const std::string disguised = AudioFixtures::WriteWave(mDirectory, "a.ogg.wav", WaveLayout());
    const std::string wave = AudioFixtures::WriteWave(mDirectory, "plain.wav", WaveLayout());
    struct Case
    {
        std::string path;
        bool streaming;
        std::string message;
    };
    const Case cases[] = {
        {missing, false, "mgExternalError: Failed to load audio file, \"" + missing + "\"."},
        // ".ogg" anywhere in the name makes it an OGG file, whatever its extension.
        {disguised, false, "mgError: Was unable to initialize audio data for file, \"" + disguised + "\"."},
        {wave, true,
         "mgError: Was unable to initialize audio file for streaming, is the file ogg format \"" + wave + "\"."},
    };
    for (const Case& item : cases)
    {
        TestSupport::ErrorRecorder errors;
        // Each case reports exactly one message: a missing file, a WAV taken for OGG, and a WAV
        // asked to stream, which the message ties to OGG format.
        const AudioData audio(item.path, item.streaming);
        EXPECT_FALSE(audio.IsLoaded()) << item.path;
        ASSERT_EQ(1u, errors.messages.size()) << item.path;
        EXPECT_EQ(item.message, errors.messages.front());
    }
}

TEST_F(AudioDataTest, MemoryWithoutBytesIsReported)
{
    TestSupport::ErrorRecorder errors;
    const unsigned char byte = 0;
    // A null pointer is refused even with a nonzero size, and a valid pointer with size 0 is
    // refused for its size, one message each, in construction order.
    const AudioData none(nullptr, 10);
    const AudioData empty(&byte, 0);
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Invalid file data, expected valid memory buffer containing file.", errors.messages[0]);
    EXPECT_EQ("mgExternalError: Invalid file size, 0 bytes.", errors.messages[1]);
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_FALSE(empty.IsLoaded());
}

TEST_F(AudioDataTest, OggDecodesWholeOrDescribesAStream)
{
    // 22050 frames in 2 channels, at the 44100 rate the streamed description reports below.
    const std::string path = AudioFixtures::WriteOgg(mDirectory, "tone.ogg", 22050, 2);
    ASSERT_FALSE(path.empty());

    const AudioData buffered(path, false);
    EXPECT_TRUE(buffered.IsLoaded());
    EXPECT_EQ(AL_FORMAT_STEREO16, buffered.GetFormat());
    // Decoded whole as 16-bit stereo: 22050 frames × 2 channels × 2 bytes = 88200 bytes, and
    // OpenAL holds the same.
    EXPECT_EQ(22050u * 2 * 2, buffered.GetAudioDataSize());
    EXPECT_EQ(static_cast<ALint>(22050 * 2 * 2), BufferSize(buffered));

    const AudioData streamed(path, true);
    EXPECT_TRUE(streamed.IsStreaming());
    // A stream gets no buffer and no data size when built, only the format read from its header.
    EXPECT_EQ(0u, streamed.GetAudioBuffer());
    EXPECT_EQ(0u, streamed.GetAudioDataSize());
    EXPECT_EQ(16u, streamed.GetBitsPerSample());
    EXPECT_EQ(2u, streamed.GetNumberOfChannels());
    EXPECT_EQ(44100u, streamed.GetSampleRate());
}

TEST_F(AudioDataTest, BrokenOggIsRefused)
{
    const std::string good = AudioFixtures::WriteOgg(mDirectory, "good.ogg", 44100);
    ASSERT_FALSE(good.empty());
    const std::string bytes = TestSupport::ReadFile(good);
    const std::string path = mDirectory.File("broken.ogg");
    // One copy cut to its first third, so the file ends early, and one of 4000 'x' bytes with no
    // OGG structure at all.
    const std::string variants[] = {bytes.substr(0, bytes.size() / 3), std::string(4000, 'x')};
    for (const std::string& content : variants)
    {
        TestSupport::WriteFile(path, content);
        // Each broken file is tried decoded whole and as a stream; only that some message is
        // reported is fixed, not its wording.
        for (const bool streaming : {false, true})
        {
            TestSupport::ErrorRecorder errors;
            const AudioData audio(path, streaming);
            EXPECT_FALSE(audio.IsLoaded());
            EXPECT_EQ(0u, audio.GetAudioBuffer());
            EXPECT_FALSE(errors.messages.empty());
        }
    }
}

// A stream's block is sized from the header's rate: a rate near 2^31 would overflow it and decode past its end.
TEST_F(AudioDataTest, OggWithAnImpossibleSampleRateIsRefused)
{
    AudioFixtures::OggLayout layout;
    layout.channels = 2;
    layout.frames = 22050;
    // The identification packet: type 1, "vorbis", a 32-bit version, the channel count, then the rate.
    layout.editHeaders = [](std::string& identification, std::string&)
    { AudioFixtures::Put32(identification, 12, 0x80000000u); };
    const std::string path = mDirectory.File("fast.ogg");
    TestSupport::WriteFile(path, AudioFixtures::MakeOgg(layout));

    // Both modes must check the rate against 1 to 384000 before using it and report it as their
    // first message.
    for (const bool streaming : {true, false})
    {
        TestSupport::ErrorRecorder errors;
        const AudioData audio(path, streaming);
        EXPECT_FALSE(audio.IsLoaded()) << streaming;
        ASSERT_FALSE(errors.messages.empty()) << streaming;
        EXPECT_EQ("mgDataError: Audio file \"" + path + "\" has a sample rate of 2147483648, expected 1 to 384000.",
                  errors.messages.front());
    }
}

// Comment headers that claim more than the file holds: the decoder must see through them before it allocates,
// whole and streamed, and the file is refused as one the decoder does not accept.
TEST_F(AudioDataTest, OggWithAHostileCommentHeaderIsRefusedCheaply)
{
    struct Case
    {
        const char* name;
        std::string comment;
    };
    // As the case names show, CommentPacket takes the declared vendor length, the vendor text and
    // the declared comment count.
    const Case cases[] = {
        {"half a billion comments", AudioFixtures::CommentPacket(0, "", 0x20000000u)},
        {"a vendor text of 1 GiB", AudioFixtures::CommentPacket(1u << 30, "", 0)},
        {"a vendor text longer than its packet", AudioFixtures::CommentPacket(64, "short", 0)},
    };
    for (const Case& item : cases)
    {
        AudioFixtures::OggLayout layout;
        // Only the comment packet is replaced; the identification packet stays valid, so the
        // decoder gets as far as the comments.
        layout.editHeaders = [&](std::string&, std::string& comment) { comment = item.comment; };
        const std::string path = mDirectory.File("hostile.ogg");
        TestSupport::WriteFile(path, AudioFixtures::MakeOgg(layout));

        for (const bool streaming : {false, true})
        {
            TestSupport::ErrorRecorder errors;
            // The watch spans the inner block, so both the construction and the destruction of the
            // AudioData are measured.
            TestSupport::HeapGrowthWatch heap;
            {
                const AudioData audio(path, streaming);
                EXPECT_FALSE(audio.IsLoaded()) << item.name;
            }
            if (TestSupport::HeapGrowthWatch::IsAvailable())
            {
                // Peak growth must stay under 4 MiB (4 << 20 bytes), far below what the declared
                // counts or lengths would need; the check runs only where the watch can measure.
                EXPECT_LT(heap.PeakGrowth(), size_t{4} << 20) << item.name;
            }
            // The single message is the mode's general refusal, not a specific complaint about the
            // header.
            const std::string expected =
                streaming ? "mgError: Was unable to initialize audio file for streaming, is the file ogg format \"" +
                                path + "\"."
                          : "mgError: Was unable to initialize audio data for file, \"" + path + "\".";
            ASSERT_EQ(1u, errors.messages.size()) << item.name;
            EXPECT_EQ(expected, errors.messages.front()) << item.name;
        }
    }
}

TEST_F(AudioDataTest, BuiltInJingleIsAPlainMonoWave)
{
    // The built-in jingle is 167500 bytes; its first 40 bytes cover the three identifiers checked
    // below.
    ASSERT_EQ(size_t{167500}, mgImplementation::theMapleGroveJingleSourceSize);
    const std::string header(reinterpret_cast<const char*>(mgImplementation::theMapleGroveJingleSourceData), 40);
    EXPECT_EQ("RIFF", header.substr(0, 4));
    EXPECT_EQ("WAVEfmt ", header.substr(8, 8));
    EXPECT_EQ("data", header.substr(36, 4));

    const AudioData jingle(mgImplementation::theMapleGroveJingleSourceData,
                           mgImplementation::theMapleGroveJingleSourceSize);
    EXPECT_TRUE(jingle.IsLoaded());
    EXPECT_EQ(AL_FORMAT_MONO16, jingle.GetFormat());
    // The samples are the 167500 bytes less the 44-byte header: 12 for RIFF, 24 for "fmt " and 8
    // for the "data" chunk header.
    EXPECT_EQ(167456u, jingle.GetAudioDataSize());
    EXPECT_TRUE(mgImplementation::mgiMapleGroveJingleAudio.IsValid());
}

TEST(OpenALErrorNames, NamesEveryErrorAndUnknownOnes)
{
    const std::pair<int, const char*> cases[] = {{0, "AL_NO_ERROR"},
                                                 {0xA001, "AL_INVALID_NAME"},
                                                 {0xA002, "AL_INVALID_ENUM"},
                                                 {0xA003, "AL_INVALID_VALUE"},
                                                 {0xA004, "AL_INVALID_OPERATION"},
                                                 {0xA005, "AL_OUT_OF_MEMORY"},
                                                 {0xA006, "UNKNOWN_OPENAL_ERROR"}};
    for (const auto& item : cases)
    {
        // 0 maps to AL_NO_ERROR, and 0xA006, past the last named code, maps to
        // "UNKNOWN_OPENAL_ERROR".
        EXPECT_EQ(item.second, mgImplementation::OpenALErrorToString(item.first));
    }
}
} // namespace
