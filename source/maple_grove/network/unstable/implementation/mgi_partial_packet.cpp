/*
 * Reads one length-prefixed TCP packet from a byte source in pieces and hands finished packets to
 * a queue. ContinuePacket first reads the single length byte and sets missing to that length minus
 * one, then reads the rest in at most kMaximumReadsPerPacket attempts, so a packet split across
 * several polls resumes where it stopped. HandlePartialMessage is called after it and moves a
 * complete packet into the queue, clearing the buffer for the next one.
 */
#include "maple_grove/network/unstable/implementation/mgi_partial_packet.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include <cstring>

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;

void PartialPacket::Clear()
{
    std::memset(data, 0, sizeof(data));
    missing = 0;
    received = 0;
}

size_t ContinuePacket(PartialPacket& packet, const ReadBytes& read, const char* kind, bool& closed)
{
    mg_error_if(packet.IsComplete(), "mgInternalError: Receiving TCP partial packet, already complete packet.");
    closed = false;
    if (packet.IsComplete())
    {
        return 0;
    }

    size_t readNow = 0;
    if (!packet.HasStarted())
    {
        const ssize_t result = read(packet.data, 1);
        const ReceiveResult sorted = CheckReceiveErrors(kind, result);
        if (sorted != ReceiveResult::kReceived)
        {
            closed = sorted == ReceiveResult::kClosed;
            return 0;
        }
        readNow = 1;
        if (packet.data[0] == 0)
        {
            // Nothing can follow a length that does not even count itself: the stream is not ours to read.
            LogIf(true, "mgNetwork Error Receiving %s Packet: a length byte of 0, the stream is broken.\n", kind);
            packet.Clear();
            closed = true;
            return readNow;
        }
        // Example: a length byte of 5 leaves missing 4 and received 1; a byte of 1 leaves missing
        // 0, so the packet is already complete.
        packet.missing = static_cast<MapleGrove::uint8>(packet.data[0] - 1);
        packet.received = 1;
    }

    for (int reads = 0; packet.missing > 0 && reads < kMaximumReadsPerPacket; ++reads)
    {
        // Asks for exactly the remaining bytes, so one read never runs into the next packet on the
        // stream.
        const ssize_t result = read(packet.data + packet.received, packet.missing);
        const ReceiveResult sorted = CheckReceiveErrors(kind, result);
        // Any result other than received ends the loop; the bytes so far stay in the packet for
        // the next call.
        if (sorted != ReceiveResult::kReceived)
        {
            closed = sorted == ReceiveResult::kClosed;
            break;
        }
        const size_t count = static_cast<size_t>(result);
        // A source may not give more than it was asked for; recv never does.
        mg_error_if(count > packet.missing,
                    "mgInternalError: Received too many bytes for the partial packet, more byte than expected!");
        if (count > packet.missing)
        {
            packet.Clear();
            closed = true;
            break;
        }
        packet.missing = static_cast<MapleGrove::uint8>(packet.missing - count);
        packet.received = static_cast<MapleGrove::uint8>(packet.received + count);
        readNow += count;
    }
    return readNow;
}

bool HandlePartialMessage(PartialPacket& packet, std::vector<CompletePacket>& queue, const unsigned char& clientId)
{
    if (!packet.IsComplete())
    {
        return false;
    }
    queue.push_back({clientId, packet});
    packet.Clear();
    return true;
}
} // namespace mgImplementation
