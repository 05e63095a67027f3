#pragma once
// Reassembly of packet-mode TCP packets from whatever pieces the stream delivers.
//
// A packet's first byte is its total length, that byte included (1 to 255), so one packet never needs more
// than 256 bytes of buffer whatever the peer sends. The reading is kept apart from the socket so that the
// framing can be driven by any source of bytes (a test's script, a fuzzer).

#include "maple_grove/core/mg_defines.hpp"

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace mgImplementation
{
// The packet being received on one connection. All zero means no packet has started.
struct PartialPacket
{
    unsigned char data[256] = {};
    MapleGrove::uint8 missing = 0;
    MapleGrove::uint8 received = 0;

    bool HasStarted() const { return received > 0; }
    bool IsComplete() const { return received > 0 && missing == 0; }
    // The length byte, which is the size of the whole packet.
    size_t Size() const { return data[0]; }
    void Clear();
};

// A whole packet waiting to be handed over, with the client it came from.
struct CompletePacket
{
    unsigned char clientId = 0;
    PartialPacket packet;
};

// Reads up to size bytes into buffer, as recv does: the count read, 0 when the peer closed, or -1 with errno
// set (EAGAIN or EWOULDBLOCK when nothing is waiting).
using ReadBytes = std::function<ssize_t(unsigned char* buffer, size_t size)>;

constexpr int kMaximumReadsPerPacket = 25;

// Continues the packet with at most 25 reads and returns the bytes read in this call. A close or a failure of
// the source, or a length byte of 0 (no packet can be shorter than its own length byte), logs a line naming
// the kind of connection and sets closed.
size_t ContinuePacket(PartialPacket& packet, const ReadBytes& read, const char* kind, bool& closed);

// When the packet is complete: queues a copy for the client, clears the packet and returns true.
bool HandlePartialMessage(PartialPacket& packet, std::vector<CompletePacket>& queue, const unsigned char& clientId);
} // namespace mgImplementation
