// A packet-mode TCP stream as a hostile peer could send it, cut into pieces as the network might deliver
// them: reassembly must hand over exactly the packets the framing describes, in order, whole, and stop at a
// length byte of 0 or the end, without reporting an error or reading past its buffer.
//
// Input: records of a control byte and a piece. Control 0xFF means nothing has arrived yet at that read;
// any other control c is followed by a piece of c % 64 + 1 bytes (fewer at the end). The end of the input is
// the peer closing.
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/network/unstable/implementation/mgi_partial_packet.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

class AbortOnError : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    void OnErrorFired(const std::string&) override { std::abort(); }
};

AbortOnError theAbortOnError;

// Hands the pieces out as recv would, never more than asked for.
class PieceSource
{
public:
    PieceSource(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    ssize_t Read(unsigned char* buffer, size_t wanted)
    {
        if (mPieceLeft == 0)
        {
            if (mPosition >= mSize)
            {
                return 0;
            }
            const uint8_t control = mData[mPosition++];
            if (control == 0xFF)
            {
                errno = EAGAIN;
                return -1;
            }
            mPieceLeft = std::min<size_t>(control % 64 + 1, mSize - mPosition);
            if (mPieceLeft == 0)
            {
                return 0;
            }
        }
        const size_t count = std::min(wanted, mPieceLeft);
        for (size_t i = 0; i < count; ++i)
        {
            buffer[i] = mData[mPosition + i];
            sent.push_back(mData[mPosition + i]);
        }
        mPosition += count;
        mPieceLeft -= count;
        return static_cast<ssize_t>(count);
    }

    // Every byte handed out, in order.
    Bytes sent;

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
    size_t mPieceLeft = 0;
};

// The packets the framing of these bytes describes, read in the plainest way.
std::vector<Bytes> ExpectedPackets(const Bytes& stream)
{
    std::vector<Bytes> packets;
    size_t position = 0;
    while (position < stream.size() && stream[position] != 0 && position + stream[position] <= stream.size())
    {
        packets.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(position),
                             stream.begin() + static_cast<std::ptrdiff_t>(position + stream[position]));
        position += stream[position];
    }
    return packets;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MapleGrove::Core::Error::AddErrorHandler(&theAbortOnError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PieceSource source(data, size);
    const mgImplementation::ReadBytes read = [&source](unsigned char* buffer, size_t wanted)
    { return source.Read(buffer, wanted); };

    mgImplementation::PartialPacket packet;
    std::vector<mgImplementation::CompletePacket> queue;
    std::vector<Bytes> delivered;
    bool closed = false;
    // Every poll takes at least one input byte or ends with the close, so this bound is never the one that stops.
    for (size_t poll = 0; poll <= size + 1 && !closed; ++poll)
    {
        mgImplementation::ContinuePacket(packet, read, "TCP", closed);
        Check(packet.missing <= 254);
        Check(!packet.HasStarted() || packet.received + packet.missing == packet.Size());
        mgImplementation::HandlePartialMessage(packet, queue, 3);
        for (const auto& complete : queue)
        {
            Check(complete.clientId == 3 && complete.packet.Size() >= 1);
            delivered.emplace_back(complete.packet.data, complete.packet.data + complete.packet.Size());
        }
        queue.clear();
    }
    Check(closed);
    Check(delivered == ExpectedPackets(source.sent));
    return 0;
}
