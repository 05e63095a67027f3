/*
 * Tests a TCP SocketConnection in server mode against plain client sockets. It covers slot
 * assignment and reuse, packet reassembly per client, sends to one client or to all, disconnects,
 * and behavior at the limits of slots, send buffers and descriptor numbers. PacketServerTest
 * starts a packet-mode server on a free port, and Arrive connects a client and waits for its slot,
 * so tests can name clients by the ids the server hands out. A few tests call UpdateNetworking
 * directly to check what a single poll does.
 */
#include "network/unstable/loopback_peers.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace LoopbackPeers;
using MapleGrove::Network::Unstable::kSocketConnectionServerTCPPacket;
using MapleGrove::Network::Unstable::kSocketConnectionServerTCPStream;
using MapleGrove::Network::Unstable::UpdateNetworking;

// Lets the soft limit of open descriptors reach the wanted number; false when the hard limit is lower.
bool AllowDescriptors(rlim_t wanted)
{
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= wanted)
    {
        return true;
    }
    // Without privilege the hard limit cannot be raised, so a hard limit below the wanted count
    // ends the attempt.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
    {
        return false;
    }
    // Only the soft limit changes; the hard limit is passed back unchanged.
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A packet-mode server on a free port with plain clients that connect to it.
class PacketServerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so handler exists before server takes it, and port
    // is read from a server that is already constructed.
    PacketServerTest() : server(kSocketConnectionServerTCPPacket, handler), port(ListenOnFreePort(server, true)) {}

    // A plain client, once the server has given it a slot.
    PlainSocket Arrive(unsigned char expectedId)
    {
        // Counting joins from this point makes the wait independent of earlier clients.
        const size_t before = handler.connectedClients.size();
        PlainSocket client = TcpClientOf(port);
        EXPECT_TRUE(PumpUntil([&] { return handler.connectedClients.size() > before; }));
        EXPECT_EQ(handler.connectedClients.back(), expectedId);
        return client;
    }

    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    SocketConnection server;
    unsigned short port;
};

TEST_F(PacketServerTest, APacketWrittenInThreePiecesArrivesOnceWhole)
{
    PlainSocket client = Arrive(0);
    const Bytes packet = MakePacket(200);
    // The pieces are 1, 119 and 80 bytes long; the first is only the length byte 200.
    const size_t cuts[] = {0, 1, 120, 200};
    for (int piece = 0; piece < 3; ++piece)
    {
        EXPECT_TRUE(handler.packets.empty()) << "before piece " << piece;
        client.Send(Slice(packet, cuts[piece], cuts[piece + 1]));
        client.WaitUntilDelivered();
        // One poll runs per piece, after its bytes are delivered, so GetRecentBytesReceived holds
        // exactly that piece.
        UpdateNetworking(0.01f);
        EXPECT_EQ(server.GetRecentBytesReceived(), cuts[piece + 1] - cuts[piece]);
    }

    ASSERT_EQ(handler.packets.size(), 1u);
    EXPECT_EQ(handler.packets[0].clientId, 0);
    EXPECT_EQ(handler.packets[0].bytes, packet);
    EXPECT_EQ(server.GetTotalBytesReceived(), 200u);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PacketServerTest, PacketsOfTwoClientsInOneRoundArriveInSlotOrder)
{
    PlainSocket first = Arrive(0);
    PlainSocket second = Arrive(1);
    // The later slot sends first; the server still hands over in slot order.
    second.Send(MakePacket(5, 20));
    // Slot 0 gets a 3-byte packet and a 1-byte packet in a single write.
    first.Send(Join({MakePacket(3, 10), {1}}));
    second.WaitUntilDelivered();
    first.WaitUntilDelivered();
    UpdateNetworking(0.01f);

    std::vector<std::string> packets(handler.journal.end() - 3, handler.journal.end());
    // Slot 0's second packet comes after slot 1's first, even though both of slot 0's packets
    // arrived together.
    EXPECT_EQ(packets, (std::vector<std::string>{"packet 0 [3]", "packet 1 [5]", "packet 0 [1]"}));
    EXPECT_EQ(handler.packets[1].bytes, MakePacket(5, 20));
}

TEST_F(PacketServerTest, AFreedSlotGoesToTheNextClient)
{
    PlainSocket first = Arrive(0);
    PlainSocket second = Arrive(1);
    first.Close();
    ASSERT_TRUE(PumpUntil([&] { return handler.Count("client-0") == 1; }));
    EXPECT_FALSE(server.IsClientConnected(0));

    // The third client takes the freed slot 0, while slot 1 stays with the second client.
    PlainSocket third = Arrive(0);
    third.Send(MakePacket(4));
    ASSERT_TRUE(PumpUntil([&] { return !handler.packets.empty(); }));
    EXPECT_EQ(handler.packets[0].clientId, 0);
    EXPECT_TRUE(server.IsClientConnected(1));
}

TEST_F(PacketServerTest, ALengthByteOfZeroClosesOnlyThatConnection)
{
    PlainSocket broken = Arrive(0);
    PlainSocket good = Arrive(1);
    // A zero length byte comes first, then bytes that would form a packet body.
    broken.Send({0, 5, 5, 5, 5});
    good.Send(MakePacket(8));
    ASSERT_TRUE(PumpUntil([&] { return handler.Count("client-0") == 1 && !handler.packets.empty(); }));

    EXPECT_TRUE(broken.SeesClose());
    EXPECT_TRUE(server.IsClientConnected(1));
    good.Send(MakePacket(2));
    ASSERT_TRUE(PumpUntil([&] { return handler.packets.size() == 2; }));
    // The first delivered packet is the good client's, so nothing from the broken stream got
    // through.
    EXPECT_EQ(handler.packets[0].clientId, 1);
    EXPECT_EQ(handler.packets[1].bytes, MakePacket(2));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PacketServerTest, SendsReachOneClientOrEveryClient)
{
    PlainSocket first = Arrive(0);
    PlainSocket second = Arrive(1);
    const Bytes packet = MakePacket(9);

    EXPECT_TRUE(server.SendPacketTo(packet.data(), packet.size(), 1));
    EXPECT_EQ(second.Receive(), packet);
    EXPECT_TRUE(server.SendPacket(packet.data(), packet.size()));
    EXPECT_EQ(first.Receive(), packet);
    EXPECT_EQ(second.Receive(), packet);
    // The 9-byte packet went once to slot 1 and twice in the broadcast: 3 × 9 = 27.
    EXPECT_EQ(server.GetTotalBytesSent(), 27u);

    ::testing::internal::CaptureStdout();
    // Slot 2 has no client, so the send fails with a warning printed to stdout rather than a
    // recorded error.
    const bool sentToFreeSlot = server.SendPacketTo(packet.data(), packet.size(), 2);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(sentToFreeSlot);
    EXPECT_NE(log.find("mgNetwork Warning: Attempting to send packet to client where connection does not exist."),
              std::string::npos);
}

TEST_F(PacketServerTest, BroadcastWithoutClientsSucceeds)
{
    const Bytes packet = MakePacket(3);
    // A broadcast with no client in any slot still reports success.
    EXPECT_TRUE(server.SendPacket(packet.data(), packet.size()));
}

TEST_F(PacketServerTest, SendingAfterThePeerClosedLeavesTheProcessAlive)
{
    PlainSocket client = Arrive(0);
    client.Close();
    const Bytes packet = MakePacket(100);
    // The first send may still be taken by the system; a later one meets the reset (EPIPE), which would raise
    // SIGPIPE and end the test program without MSG_NOSIGNAL.
    EXPECT_TRUE(SendUntilRefused([&] { return server.SendPacketTo(packet.data(), packet.size(), 0); }));
    ASSERT_TRUE(PumpUntil([&] { return handler.Count("client-0") == 1; }));
    // Only the client is dropped; the listening server stays connected.
    EXPECT_TRUE(server.IsConnected());
}

TEST_F(PacketServerTest, DisconnectTellsOfEveryClientAndThePortCanBeTakenAgainAtOnce)
{
    PlainSocket first = Arrive(0);
    PlainSocket second = Arrive(1);
    server.Disconnect();
    // The server's own disconnect comes first, then each client in slot order.
    EXPECT_EQ(std::vector<std::string>(handler.journal.end() - 3, handler.journal.end()),
              (std::vector<std::string>{"disconnect", "client-0", "client-1"}));
    EXPECT_TRUE(first.SeesClose());
    EXPECT_TRUE(second.SeesClose());
    EXPECT_FALSE(server.IsConnected());

    // The server closed first, so its ends wait out TIME_WAIT on the port: only address reuse lets it listen.
    EXPECT_TRUE(server.Connect("", port));
    // Slot numbering starts again at 0 after the restart.
    PlainSocket again = Arrive(0);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(PacketServerTest, MisuseIsReported)
{
    // Slot 4 was never given out, so this call is reported as misuse.
    server.DisconnectClient(4);
    // The fixture already listens, so a second Connect is refused.
    EXPECT_FALSE(server.Connect("", port));
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{
                  "mgExternalError: SocketConnectionServerTCP expected a valid clientid(4), use IsClientConnected()",
                  "mgExternalError: SocketConnectionServerTCP already established."}));
}

TEST(TcpServerTest, APortInUseFailsConnectAndLeavesTheServerUnconnected)
{
    TestSupport::ErrorRecorder errors;
    PlainSocket other(SOCK_STREAM);
    other.Listen();
    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerTCPPacket, handler);

    // Trying to listen on a port another socket already listens on fails, with no error message
    // and no handler call.
    EXPECT_FALSE(server.Connect("", other.Port()));
    EXPECT_FALSE(server.IsConnected());
    EXPECT_TRUE(handler.journal.empty());
    // The failed attempt does not block a later successful listen on the same object.
    ListenOnFreePort(server, true);
    EXPECT_TRUE(server.IsConnected());
    EXPECT_TRUE(errors.messages.empty());
}

TEST(TcpServerTest, StreamModeHandsOverBytesAsTheyCome)
{
    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerTCPStream, handler);
    const unsigned short port = ListenOnFreePort(server, true);
    PlainSocket client = TcpClientOf(port);
    ASSERT_TRUE(PumpUntil([&] { return handler.Count("client+0") == 1; }));

    Bytes sent(9000);
    for (size_t i = 0; i < sent.size(); ++i)
    {
        // The cast wraps i * 7 into a byte, so neighboring positions differ and a misplaced read
        // shows up in the comparison.
        sent[i] = static_cast<unsigned char>(i * 7);
    }
    client.Send(sent);
    ASSERT_TRUE(PumpUntil([&] { return server.GetTotalBytesReceived() == sent.size(); }));
    Bytes received;
    for (const auto& packet : handler.packets)
    {
        EXPECT_EQ(packet.clientId, 0);
        EXPECT_LE(packet.bytes.size(), 4096u);
        received.insert(received.end(), packet.bytes.begin(), packet.bytes.end());
    }
    EXPECT_EQ(received, sent);
}

TEST(TcpServerTest, APeerThatDoesNotReadCostsItsOwnConnectionAndNeverStallsASend)
{
    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerTCPStream, handler);
    const unsigned short port = ListenOnFreePort(server, true);
    PlainSocket client(SOCK_STREAM);
    const int smallBuffer = 4096;
    // A small receive buffer on the client lets the server's sends fill the connection after a
    // moderate amount of data.
    setsockopt(client.Descriptor(), SOL_SOCKET, SO_RCVBUF, &smallBuffer, sizeof(smallBuffer));
    client.Connect(port);
    ASSERT_TRUE(PumpUntil([&] { return handler.Count("client+0") == 1; }));

    // Sends return at once, whole or short; once short, the stream is broken and the client must go.
    const Bytes block(4096, 0x5A);
    bool fellShort = false;
    // The cap of 100000 sends of 4096 bytes only bounds the loop in case sends never fall short.
    for (int send = 0; send < 100000 && !fellShort; ++send)
    {
        fellShort = !server.SendPacketTo(block.data(), block.size(), 0);
    }
    ASSERT_TRUE(fellShort);
    // Once a send has fallen short, later sends to that slot fail as well.
    EXPECT_FALSE(server.SendPacketTo(block.data(), block.size(), 0));
    // A single poll is enough to drop the client and tell the handler.
    UpdateNetworking(0.01f);
    EXPECT_EQ(handler.journal.back(), "client-0");

    // Everything the counter says went out reaches the peer, then the close.
    uint64_t drained = 0;
    Bytes buffer(65536);
    while (client.WaitReadable(kPatienceMilliseconds))
    {
        // recv returns 0 at the close and a negative value on error; either one ends the drain, as
        // does a wait that times out.
        const ssize_t count = recv(client.Descriptor(), buffer.data(), buffer.size(), 0);
        if (count <= 0)
        {
            break;
        }
        drained += static_cast<uint64_t>(count);
    }
    EXPECT_EQ(drained, server.GetTotalBytesSent());
}

TEST(TcpServerTest, TheClientAfterTheLastFreeSlotIsRefusedAndLoggedWithoutAnError)
{
    // 256 client sockets, up to 255 accepted ends and the listener already need more than 500
    // descriptors.
    if (!AllowDescriptors(1024))
    {
        GTEST_SKIP() << "fewer than 1024 descriptors allowed";
    }
    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerTCPPacket, handler);
    const unsigned short port = ListenOnFreePort(server, true);

    // All at once, before the server accepts any.
    std::vector<PlainSocket> clients;
    for (int client = 0; client < 256; ++client)
    {
        clients.emplace_back(SOCK_STREAM);
        // Non-blocking sockets let the loop start all 256 connects without waiting for the server.
        fcntl(clients.back().Descriptor(), F_SETFL, O_NONBLOCK);
        sockaddr_in address = Loopback(port);
        connect(clients.back().Descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    const auto refusedClient = [&]
    {
        // The refused client is the one the server closes, which makes it readable; accepted
        // clients get no data, so they stay unreadable.
        for (size_t client = 0; client < clients.size(); ++client)
        {
            if (clients[client].WaitReadable(0))
            {
                return static_cast<int>(client);
            }
        }
        return -1;
    };
    ::testing::internal::CaptureStdout();
    // The refusal is logged to stdout, so the capture spans the whole wait.
    const bool settled = PumpUntil([&] { return handler.connectedClients.size() == 255 && refusedClient() >= 0; });
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(settled);

    EXPECT_NE(log.find("Maximum clients connected, no open slots, no room for new connection."), std::string::npos);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_TRUE(server.IsConnected());
    const int refused = refusedClient();
    EXPECT_TRUE(clients[refused].SeesClose());
    for (size_t client = 0; client < clients.size(); ++client)
    {
        if (static_cast<int>(client) != refused)
        {
            EXPECT_FALSE(clients[client].WaitReadable(0)) << client;
        }
    }

    // Still serving: a slot that frees is taken by the next client.
    clients[refused == 0 ? 1 : 0].Close();
    // rfind at position 0 tests for the prefix, matching the client- entry caused by closing one
    // accepted client.
    ASSERT_TRUE(PumpUntil([&] { return handler.journal.back().rfind("client-", 0) == 0; }));
    // Skips the 7 characters of client-, leaving the freed slot number.
    const std::string freed = handler.journal.back().substr(7);
    PlainSocket late = TcpClientOf(port);
    // connectedClients records every join, so 256 entries mean the late client took a slot.
    ASSERT_TRUE(PumpUntil([&] { return handler.connectedClients.size() == 256; }));
    EXPECT_EQ(std::to_string(handler.connectedClients.back()), freed);
}

TEST(TcpServerTest, DescriptorNumbersAboveTheSelectLimitWork)
{
    // The fixed descriptor sets of select stop at 1024; numbers beyond would write past them.
    if (!AllowDescriptors(1200))
    {
        GTEST_SKIP() << "fewer than 1200 descriptors allowed";
    }
    std::vector<PlainSocket> filler;
    // open returns the lowest free descriptor, so once it returns 1100 every lower number is taken
    // and the server's sockets must get higher ones.
    while (filler.empty() || filler.back().Descriptor() < 1100)
    {
        filler.push_back(PlainSocket::Adopt(open("/dev/null", O_RDONLY | O_CLOEXEC)));
        ASSERT_GE(filler.back().Descriptor(), 0);
    }

    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerTCPPacket, handler);
    const unsigned short port = ListenOnFreePort(server, true);
    PlainSocket client = TcpClientOf(port);
    ASSERT_GT(client.Descriptor(), 1024);
    client.Send(MakePacket(12));
    ASSERT_TRUE(PumpUntil([&] { return handler.packets.size() == 1; }));
    EXPECT_EQ(handler.packets[0].bytes, MakePacket(12));
}
} // namespace
