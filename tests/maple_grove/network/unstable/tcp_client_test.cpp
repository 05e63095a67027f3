/*
 * Exercises a TCP SocketConnection in client mode, against plain sockets and against a server-mode
 * SocketConnection on loopback. The ClientTest fixture listens, connects the client, accepts on
 * the plain side and pumps until the handler hears one connect, so each fixture test starts with a
 * live pair. The tests then check the pending connect, stream reads, packet reassembly, sends to a
 * closed peer and the byte counters on both ends.
 */
#include "network/unstable/loopback_peers.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace LoopbackPeers;
using MapleGrove::Network::Unstable::kSocketConnectionClientTCPPacket;
using MapleGrove::Network::Unstable::kSocketConnectionClientTCPStream;
using MapleGrove::Network::Unstable::kSocketConnectionServerTCPPacket;

// A client of the given mode connected to a plain listening socket, which has accepted it.
class ClientTest : public ::testing::Test
{
protected:
    // Listen must come before Connect so the loopback handshake can finish; a failed ASSERT here
    // only leaves this helper, so the calling test goes on running.
    void ConnectClient(SocketConnectionType type)
    {
        listener.Listen();
        client = std::make_unique<SocketConnection>(type, handler);
        ASSERT_TRUE(client->Connect("127.0.0.1", listener.Port()));
        peer = std::make_unique<PlainSocket>(listener.Accept());
        ASSERT_TRUE(PumpUntil([&] { return handler.Count("connect") == 1; }));
    }

    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    PlainSocket listener{SOCK_STREAM};
    std::unique_ptr<SocketConnection> client;
    std::unique_ptr<PlainSocket> peer;
};

TEST_F(ClientTest, APendingConnectCompletesInAPollWithExactlyOneOnConnect)
{
    listener.Listen();
    SocketConnection connection(kSocketConnectionClientTCPPacket, handler);
    const Bytes packet = MakePacket(4);
    EXPECT_TRUE(connection.Connect("127.0.0.1", listener.Port()));
    // A non-blocking connect returns before the handshake, so nothing has been told yet.
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(handler.Count("connect"), 0u);
    // Sending is refused until the handshake has been seen in a poll.
    EXPECT_FALSE(connection.SendPacket(packet.data(), packet.size()));

    ASSERT_TRUE(PumpUntil([&] { return handler.Count("connect") == 1; }));
    // The extra polls show that later rounds report no second connect.
    Pump(5);
    EXPECT_EQ(handler.journal, std::vector<std::string>{"connect"});
    EXPECT_TRUE(connection.SendPacket(packet.data(), packet.size()));
    // Accepting only now still finds the packet, which waited in the listener's queue.
    PlainSocket accepted = listener.Accept();
    EXPECT_EQ(accepted.Receive(), packet);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ClientTest, StreamModeDeliversTenThousandBytesInReadsOfAtMost4096)
{
    ConnectClient(kSocketConnectionClientTCPStream);
    Bytes sent(10000);
    for (size_t i = 0; i < sent.size(); ++i)
    {
        // The pattern repeats every 251 bytes, which does not divide 4096, so a lost, doubled or
        // reordered read changes the joined bytes.
        sent[i] = static_cast<unsigned char>(i % 251);
    }
    peer->Send(sent);
    ASSERT_TRUE(PumpUntil([&] { return client->GetTotalBytesReceived() == sent.size(); }));

    Bytes received;
    for (const auto& packet : handler.packets)
    {
        // Client mode reports 255 as the client id of everything it receives.
        EXPECT_EQ(packet.clientId, 255);
        EXPECT_GT(packet.bytes.size(), 0u);
        EXPECT_LE(packet.bytes.size(), 4096u);
        received.insert(received.end(), packet.bytes.begin(), packet.bytes.end());
    }
    EXPECT_EQ(received, sent);
    // 10000 bytes in reads of at most 4096 need at least three reads: 4096 + 4096 + 1808.
    EXPECT_GE(handler.packets.size(), 3u);
}

TEST_F(ClientTest, PacketModeReassemblesAndALengthByteOfZeroEndsTheConnection)
{
    ConnectClient(kSocketConnectionClientTCPPacket);
    const Bytes packet = MakePacket(60);
    peer->Send(Slice(packet, 0, 30));
    peer->WaitUntilDelivered();
    Pump(2);
    // Half of a 60-byte packet is held back, not delivered.
    EXPECT_TRUE(handler.packets.empty());
    peer->Send(Join({Slice(packet, 30, 60), {1}}));
    ASSERT_TRUE(PumpUntil([&] { return handler.packets.size() == 2; }));
    EXPECT_EQ(handler.packets[0].bytes, packet);
    EXPECT_EQ(handler.packets[1].bytes, Bytes{1});

    // The zero length byte ends the connection, and the 9 after it is never delivered.
    peer->Send({0, 9});
    ASSERT_TRUE(PumpUntil([&] { return !client->IsConnected(); }));
    EXPECT_EQ(handler.journal.back(), "disconnect");
    EXPECT_TRUE(peer->SeesClose());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ClientTest, SendingAfterTheServerClosedLeavesTheProcessAlive)
{
    ConnectClient(kSocketConnectionClientTCPPacket);
    peer->Close();
    const Bytes packet = MakePacket(80);
    // SendUntilRefused keeps sending until a send fails, because the first send after the close
    // can still be taken.
    EXPECT_TRUE(SendUntilRefused([&] { return client->SendPacket(packet.data(), packet.size()); }));
    ASSERT_TRUE(PumpUntil([&] { return !client->IsConnected(); }));
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"connect", "disconnect"}));
}

TEST(TcpClientTest, AConnectNobodyAnswersEndsUnconnectedWithoutTellingTheHandler)
{
    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    SocketConnection connection(kSocketConnectionClientTCPPacket, handler);
    const unsigned short closedPort = FreePort(SOCK_STREAM);
    // The connect may fail at once or stay pending until a poll sees the refusal; either way the
    // handler hears nothing.
    if (connection.Connect("127.0.0.1", closedPort))
    {
        EXPECT_TRUE(PumpUntil([&] { return !connection.IsConnected(); }));
    }
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_TRUE(handler.journal.empty());

    // An address that does not parse fails Connect without recording an error.
    EXPECT_FALSE(connection.Connect("not an address", 80));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_TRUE(errors.messages.empty());
}

TEST(TcpClientTest, ClientAndServerExchangePacketsAndCountTheirBytes)
{
    RecordingHandler serverHandler;
    RecordingHandler clientHandler;
    SocketConnection server(kSocketConnectionServerTCPPacket, serverHandler);
    SocketConnection client(kSocketConnectionClientTCPPacket, clientHandler);
    const unsigned short port = ListenOnFreePort(server, true);
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    ASSERT_TRUE(PumpUntil([&] { return clientHandler.Count("connect") == 1 && serverHandler.Count("client+0") == 1; }));

    // The server answers every packet with its own, one byte longer.
    serverHandler.onPacket = [&](unsigned char clientId)
    {
        // Answers with size + 1, so the replies to 1, 100 and 254 are 2, 101 and 255 bytes long.
        const Bytes answer = MakePacket(static_cast<unsigned char>(serverHandler.packets.back().bytes.size() + 1));
        server.SendPacketTo(answer.data(), answer.size(), clientId);
    };
    for (unsigned char size : {1, 100, 254})
    {
        const Bytes packet = MakePacket(size);
        ASSERT_TRUE(client.SendPacket(packet.data(), packet.size()));
    }
    ASSERT_TRUE(PumpUntil([&] { return clientHandler.packets.size() == 3; }));
    EXPECT_EQ(clientHandler.packets[0].bytes, MakePacket(2));
    EXPECT_EQ(clientHandler.packets[1].bytes, MakePacket(101));
    EXPECT_EQ(clientHandler.packets[2].bytes, MakePacket(255));
    // The counters count whole packets: the client sent 1 + 100 + 254 = 355 bytes and the server
    // answered with 2 + 101 + 255 = 358.
    EXPECT_EQ(client.GetTotalBytesSent(), 355u);
    EXPECT_EQ(server.GetTotalBytesReceived(), 355u);
    EXPECT_EQ(server.GetTotalBytesSent(), 358u);
    EXPECT_EQ(client.GetTotalBytesReceived(), 358u);

    client.Disconnect();
    // Disconnect tells the client's own handler at once, while the server learns of it only in a
    // later poll.
    EXPECT_EQ(clientHandler.journal.back(), "disconnect");
    ASSERT_TRUE(PumpUntil([&] { return serverHandler.Count("client-0") == 1; }));
}
} // namespace
