/*
 * Encodes mono float samples into two in-memory file formats: a 16-bit PCM WAVE built byte by byte
 * in little-endian order, and an Ogg Vorbis stream made through libvorbis and libogg. Put16, Put32
 * and PutTag write the WAVE fields, while AppendPages copies finished Ogg pages, header then body,
 * onto the output. EncodeOgg keeps libvorbis's order of calls: set up, header packets, audio fed
 * in chunks and ended by a zero-length write, then a last flush and the clearing of each state.
 */
#include "audio_files.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Content
{
namespace
{
// Low byte first, as WAVE fields are little-endian: 0x1234 is written as 34 then 12.
void Put16(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// Low half then high half, so all four bytes run from least to most significant.
void Put32(std::vector<unsigned char>& bytes, unsigned value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutTag(std::vector<unsigned char>& bytes, char const* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

void AppendPages(std::vector<unsigned char>& bytes, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // With flush, even a part-filled page is forced out; without it, only pages the stream counts
    // as full are taken, so packets keep gathering into larger pages.
    while (flush ? ogg_stream_flush(&stream, &page) != 0 : ogg_stream_pageout(&stream, &page) != 0)
    {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
}
} // namespace

std::vector<unsigned char> EncodeWave(Samples const& samples, int rate)
{
    std::vector<unsigned char> bytes;
    const unsigned dataSize = static_cast<unsigned>(samples.size() * 2);
    PutTag(bytes, "RIFF");
    // The RIFF size counts everything after its own field: the 4-byte WAVE tag, the 24-byte fmt
    // chunk and the 8-byte data header make 36, plus the sample bytes.
    Put32(bytes, 36 + dataSize);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    // The format chunk is 16 bytes of body: format 1 (integer PCM), one channel, the rate, bytes
    // per second (rate × 2), block align 2 and 16 bits per sample.
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 1);
    Put32(bytes, static_cast<unsigned>(rate));
    Put32(bytes, static_cast<unsigned>(rate * 2));
    Put16(bytes, 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataSize);
    for (const float sample : samples)
    {
        // Clamped to ±1 and scaled by 32767, so 0.5 gives 16384 and -1 gives -32767; the cast to
        // short keeps the two's complement bits that Put16 writes.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<unsigned>(static_cast<short>(value)) & 0xFFFF);
    }
    return bytes;
}

std::vector<unsigned char> EncodeOgg(Samples const& samples, int rate, float quality)
{
    std::vector<unsigned char> bytes;
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only the info struct has been set up, so only it is cleared before returning
    // empty.
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return bytes;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5A44);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The three header packets are flushed onto their own pages, so the audio begins on a fresh
    // page as Ogg Vorbis streams expect.
    AppendPages(bytes, stream, true);

    constexpr size_t kChunk = 4096;
    for (size_t offset = 0;; offset += kChunk)
    {
        // The last round writes nothing, which tells the encoder the stream has ended.
        const size_t count = offset < samples.size() ? std::min(kChunk, samples.size() - offset) : 0;
        if (count == 0)
        {
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            // The chunk goes into channel 0 of the encoder's buffer, the single channel asked for
            // at set-up.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::memcpy(buffer[0], samples.data() + offset, count * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        }
        // One write can free several blocks and each block several packets; pages are copied out
        // as they fill.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(bytes, stream, false);
            }
        }
        if (count == 0)
        {
            break;
        }
    }
    // Forces out the last, partly filled page after the end of the stream.
    AppendPages(bytes, stream, true);

    // Each state set up above is released before returning.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}
} // namespace Content
