/*
 * Drives the packet framing functions directly against a scripted byte source instead of a socket.
 * ScriptedSource plays a queue of Steps through the ReadBytes callback. Receive calls
 * ContinuePacket and then HandlePartialMessage once per poll, as a connection does, and the tests
 * compare the complete packets that land in the queue. A packet starts with a length byte that
 * counts itself, so {1} is a whole packet.
 */
#include "maple_grove/network/unstable/implementation/mgi_partial_packet.hpp"
#include "network/unstable/loopback_peers.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

namespace
{
using LoopbackPeers::Bytes;
using LoopbackPeers::Join;
using LoopbackPeers::MakePacket;
using LoopbackPeers::Slice;
using mgImplementation::CompletePacket;
using mgImplementation::ContinuePacket;
using mgImplementation::HandlePartialMessage;
using mgImplementation::PartialPacket;

// What a scripted source does at one read: give bytes (never more than asked; the rest waits for the next
// read), have nothing yet, or report that the peer closed.
struct Step
{
    enum Kind
    {
        kBytes,
        kNothingYet,
        kClosed,
    } kind;
    // Used only by kBytes steps; reads take bytes off its front until it is empty.
    Bytes bytes;
};

Step Give(const Bytes& bytes)
{
    return {Step::kBytes, bytes};
}
const Step kNothingYet = {Step::kNothingYet, {}};
const Step kClosed = {Step::kClosed, {}};

class ScriptedSource
{
public:
    explicit ScriptedSource(std::vector<Step> steps) : mSteps(steps.begin(), steps.end()) {}

    // Returns -1 with errno EAGAIN on a kNothingYet step or an empty script, 0 for a close, and
    // otherwise up to size bytes; every call adds one to reads.
    ssize_t Read(unsigned char* buffer, size_t size)
    {
        ++reads;
        if (mSteps.empty() || mSteps.front().kind == Step::kNothingYet)
        {
            if (!mSteps.empty())
            {
                // A wait is used up by one read, so the next read moves on to the following step.
                mSteps.pop_front();
            }
            errno = EAGAIN;
            return -1;
        }
        auto& step = mSteps.front();
        // A close step is never popped, so every later read also returns 0.
        if (step.kind == Step::kClosed)
        {
            return 0;
        }
        // A step bigger than the buffer is handed over in several reads, and the step is dropped
        // only once it is drained.
        const size_t count = std::min(size, step.bytes.size());
        std::copy_n(step.bytes.begin(), count, buffer);
        step.bytes.erase(step.bytes.begin(), step.bytes.begin() + static_cast<std::ptrdiff_t>(count));
        if (step.bytes.empty())
        {
            mSteps.pop_front();
        }
        return static_cast<ssize_t>(count);
    }

    int reads = 0;

private:
    std::deque<Step> mSteps;
};

struct Outcome
{
    std::vector<Bytes> packets;
    bool closed = false;
};

// Receives as a connection does, one ContinuePacket per poll, until the source closes or the polls run out.
Outcome Receive(std::vector<Step> steps, int polls = 50)
{
    ScriptedSource source(std::move(steps));
    const mgImplementation::ReadBytes read = [&source](unsigned char* buffer, size_t size)
    { return source.Read(buffer, size); };
    PartialPacket packet;
    std::vector<CompletePacket> queue;
    Outcome outcome;
    // Stops early once ContinuePacket reports the close, so at most 50 polls run by default.
    for (int poll = 0; poll < polls && !outcome.closed; ++poll)
    {
        ContinuePacket(packet, read, "TCP", outcome.closed);
        // The check after the loop makes sure every queued packet carries client id 7.
        HandlePartialMessage(packet, queue, 7);
    }
    for (const auto& complete : queue)
    {
        EXPECT_EQ(complete.clientId, 7);
        outcome.packets.emplace_back(complete.packet.data, complete.packet.data + complete.packet.Size());
    }
    return outcome;
}

TEST(PacketFramingTest, PacketsAreHandedOverWholeHoweverTheStreamCutsThem)
{
    const Bytes full = MakePacket(255);
    const Bytes small = MakePacket(6, 40);
    const Bytes one = {1};
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Bytes> expected;
    };
    const std::vector<Case> cases = {
        {"three pieces with waits between",
         {Give(Slice(small, 0, 2)), kNothingYet, Give(Slice(small, 2, 4)), kNothingYet, Give(Slice(small, 4, 6)),
          kNothingYet},
         {small}},
        {"a one-byte packet is only its length byte", {Give(one), kNothingYet}, {one}},
        {"packets back to back in one piece", {Give(Join({small, one, full})), kNothingYet}, {small, one, full}},
        {"the longest packet a byte at a time",
         [&full]
         {
             std::vector<Step> steps;
             // Gives 255 single-byte steps, so the packet needs many reads and also crosses the
             // per-call read cap checked in the last test.
             for (unsigned char byte : full)
             {
                 steps.push_back(Give({byte}));
             }
             steps.push_back(kNothingYet);
             return steps;
         }(),
         {full}},
        {"a close after a whole packet", {Give(small), kClosed}, {small}},
        {"a close in the middle drops the broken packet", {Give(Slice(full, 0, 100)), kClosed}, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const Outcome outcome = Receive(test.steps);
        EXPECT_EQ(outcome.packets, test.expected);
    }
}

TEST(PacketFramingTest, ALengthByteOfZeroClosesTheStreamInsteadOfWrappingTheMissingCount)
{
    // A wrapped count would read 255 bytes as one packet that claims to be 0 bytes long.
    const Outcome outcome = Receive({Give(Join({{0}, MakePacket(255), MakePacket(3)}))});
    EXPECT_TRUE(outcome.closed);
    EXPECT_TRUE(outcome.packets.empty());
}

TEST(PacketFramingTest, OneCallReadsAtMostTwentyFiveTimesAndTheNextGoesOn)
{
    std::vector<Step> steps;
    const Bytes packet = MakePacket(40);
    for (unsigned char byte : packet)
    {
        steps.push_back(Give({byte}));
    }
    ScriptedSource source(steps);
    const mgImplementation::ReadBytes read = [&source](unsigned char* buffer, size_t size)
    { return source.Read(buffer, size); };
    PartialPacket partial;
    bool closed = false;

    // Each read yields a single byte, so the first call stops after 26 reads with 26 of the 40
    // bytes and the packet still incomplete; the second call reads the remaining 14.
    EXPECT_EQ(ContinuePacket(partial, read, "TCP", closed), 26u);
    EXPECT_EQ(source.reads, 26);
    EXPECT_FALSE(partial.IsComplete());
    EXPECT_EQ(ContinuePacket(partial, read, "TCP", closed), 14u);
    EXPECT_TRUE(partial.IsComplete());
    EXPECT_FALSE(closed);
    EXPECT_EQ(Bytes(partial.data, partial.data + partial.Size()), packet);
}
} // namespace
