#pragma once
// OGG Vorbis files made by the tests themselves with the system's Vorbis encoder library: a quiet tone, and on
// request header packets edited before they are framed, so a hostile header arrives in pages with valid
// checksums and reaches the decoder's header parsing.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace AudioFixtures
{
struct OggLayout
{
    int channels = 1;
    long sampleRate = 44100;
    uint32_t frames = 4410;
    // Changes the identification and comment packets (each as its bytes) before they are written.
    std::function<void(std::string& identification, std::string& comment)> editHeaders;
};

inline void AppendPage(std::string& file, const ogg_page& page)
{
    file.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    file.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

inline ogg_packet PacketOver(std::string& bytes, const ogg_packet& original)
{
    ogg_packet packet = original;
    packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
    packet.bytes = static_cast<long>(bytes.size());
    return packet;
}

// A complete OGG Vorbis file of a 440 Hz tone; empty when the encoder refuses the layout.
inline std::string MakeOgg(const OggLayout& layout)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, layout.channels, layout.sampleRate, 0.1f) != 0)
    {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string file;
    ogg_page page;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
    std::string identification(reinterpret_cast<const char*>(headers[0].packet), headers[0].bytes);
    std::string commentPacket(reinterpret_cast<const char*>(headers[1].packet), headers[1].bytes);
    if (layout.editHeaders)
    {
        layout.editHeaders(identification, commentPacket);
    }
    ogg_packet edited = PacketOver(identification, headers[0]);
    ogg_stream_packetin(&stream, &edited);
    // The identification header has a page of its own.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(file, page);
    }
    edited = PacketOver(commentPacket, headers[1]);
    ogg_stream_packetin(&stream, &edited);
    ogg_stream_packetin(&stream, &headers[2]);
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(file, page);
    }

    const uint32_t chunk = 1024;
    uint32_t written = 0;
    bool ended = false;
    while (!ended)
    {
        const uint32_t count = std::min(chunk, layout.frames - written);
        ended = count == 0;
        if (ended)
        {
            // Tells the encoder the sound is over.
            vorbis_analysis_wrote(&state, 0);
        }
        else
        {
            float** channels = vorbis_analysis_buffer(&state, static_cast<int>(count));
            for (uint32_t frame = 0; frame < count; ++frame)
            {
                const double time = static_cast<double>(written + frame) / static_cast<double>(layout.sampleRate);
                for (int channel = 0; channel < layout.channels; ++channel)
                {
                    channels[channel][frame] = static_cast<float>(0.25 * std::sin(2.0 * M_PI * 440.0 * time));
                }
            }
            vorbis_analysis_wrote(&state, static_cast<int>(count));
            written += count;
        }
        while (vorbis_analysis_blockout(&state, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&state, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendPage(file, page);
                }
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(file, page);
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// Writes 32 bits little-endian over four bytes of a packet.
inline void Put32(std::string& packet, size_t offset, uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
    {
        packet[offset + static_cast<size_t>(byte)] = static_cast<char>((value >> (8 * byte)) & 0xFF);
    }
}

// A comment packet: type 3, "vorbis", the vendor length and text, the comment count, no comments, framing bit.
inline std::string CommentPacket(uint32_t vendorLength, const std::string& vendor, uint32_t count)
{
    std::string packet("\x03vorbis", 7);
    packet.append(4, '\0');
    Put32(packet, 7, vendorLength);
    packet += vendor;
    packet.append(4, '\0');
    Put32(packet, packet.size() - 4, count);
    packet.push_back('\x01');
    return packet;
}
} // namespace AudioFixtures
