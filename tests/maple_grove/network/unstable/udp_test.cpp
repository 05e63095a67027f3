/*
 * Tests UDP SocketConnections: a server that turns each sending address and port into a client id,
 * and a client bound to a single server. UdpServerTest binds a server on a free port, Sender makes
 * plain datagram sockets on their own ports, and SendAndPump sends one datagram and waits for any
 * new journal entry. The tests cover id assignment and reuse, truncation, the per-poll read limit,
 * purging of silent clients, empty datagrams and the id cap.
 */
#include "network/unstable/loopback_peers.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace LoopbackPeers;
using MapleGrove::Network::Unstable::kSocketConnectionClientUDP;
using MapleGrove::Network::Unstable::kSocketConnectionServerUDP;
using MapleGrove::Network::Unstable::UpdateNetworking;

class UdpServerTest : public ::testing::Test
{
protected:
    UdpServerTest() : server(kSocketConnectionServerUDP, handler), port(ListenOnFreePort(server, false)) {}

    // A plain sender on its own port of 127.0.0.1.
    static PlainSocket Sender()
    {
        PlainSocket sender(SOCK_DGRAM);
        // Binding gives each sender its own port, and the port is what tells clients apart.
        sender.Bind();
        return sender;
    }

    // Sends and waits until the server has handed something more over.
    void SendAndPump(const PlainSocket& sender, const Bytes& datagram)
    {
        const size_t before = handler.journal.size();
        sender.SendTo(port, datagram);
        // Waits on the journal rather than on packets, so events that carry no packet, such as a
        // client leaving, also end the wait.
        ASSERT_TRUE(PumpUntil([&] { return handler.journal.size() > before; }));
    }

    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    SocketConnection server;
    unsigned short port;
};

TEST_F(UdpServerTest, SendersBecomeClientsByAddressAndPort)
{
    PlainSocket first = Sender();
    PlainSocket second = Sender();
    SendAndPump(first, {1, 2, 3});
    SendAndPump(first, {4});
    SendAndPump(second, {5, 6});

    // The second datagram from the same sender adds no new client+ entry.
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"connect", "client+0", "packet 0 [3]", "packet 0 [1]",
                                                         "client+1", "packet 1 [2]"}));
    EXPECT_EQ(handler.packets[0].bytes, (Bytes{1, 2, 3}));
    // That is 3 + 1 + 2 bytes across both senders.
    EXPECT_EQ(server.GetTotalBytesReceived(), 6u);

    const Bytes answer = {42, 43};
    EXPECT_TRUE(server.SendPacketTo(answer.data(), answer.size(), 1));
    EXPECT_EQ(second.Receive(), answer);
    EXPECT_TRUE(server.SendPacket(answer.data(), answer.size()));
    EXPECT_EQ(first.Receive(), answer);
    EXPECT_EQ(second.Receive(), answer);
    // Id 2 was never given out, so this send fails.
    EXPECT_FALSE(server.SendPacketTo(answer.data(), answer.size(), 2));
    // Only delivered sends count: 2 bytes to client 1, plus 2 to each of the two clients in the
    // broadcast.
    EXPECT_EQ(server.GetTotalBytesSent(), 6u);
}

TEST_F(UdpServerTest, ALongDatagramIsCutTo512Bytes)
{
    PlainSocket sender = Sender();
    Bytes datagram(600);
    for (size_t i = 0; i < datagram.size(); ++i)
    {
        datagram[i] = static_cast<unsigned char>(i);
    }
    SendAndPump(sender, datagram);
    ASSERT_EQ(handler.packets.size(), 1u);
    // Only the first 512 bytes arrive; the rest of the datagram is lost, not delivered as a second
    // packet.
    EXPECT_EQ(handler.packets[0].bytes, Slice(datagram, 0, 512));
}

TEST_F(UdpServerTest, ElevenWaitingDatagramsAreHandledAsTenThenOne)
{
    PlainSocket sender = Sender();
    PlainSocket probe = Sender();
    for (unsigned char datagram = 0; datagram < 11; ++datagram)
    {
        sender.SendTo(port, {datagram});
    }
    // Loopback datagrams from one socket arrive in order: once the probe has its own, the eleven are waiting.
    sender.SendTo(probe.Port(), {99});
    ASSERT_EQ(probe.Receive(), Bytes{99});

    // One poll reads at most ten datagrams, and the eleventh waits for the next poll.
    UpdateNetworking(0.01f);
    EXPECT_EQ(handler.packets.size(), 10u);
    // Each datagram is one byte long, so ten datagrams make 10 bytes.
    EXPECT_EQ(server.GetRecentBytesReceived(), 10u);
    UpdateNetworking(0.01f);
    ASSERT_EQ(handler.packets.size(), 11u);
    EXPECT_EQ(handler.packets[10].bytes, Bytes{10});
}

TEST_F(UdpServerTest, ASilentClientIsPurgedInThe6001stPollAfterItsLastDatagram)
{
    PlainSocket sender = Sender();
    SendAndPump(sender, {1});
    // Every poll passes the same 0.01, so the purge point depends only on the number of polls.
    for (int poll = 0; poll < 6000; ++poll)
    {
        UpdateNetworking(0.01f);
    }
    // The client is still kept after 6000 polls following its datagram.
    EXPECT_TRUE(server.IsClientConnected(0));
    ::testing::internal::CaptureStdout();
    UpdateNetworking(0.01f);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(server.IsClientConnected(0));
    EXPECT_EQ(handler.journal.back(), "client-0");
    EXPECT_NE(log.find("mgInfo: Network: UDP Server purging client connection."), std::string::npos);
}

TEST_F(UdpServerTest, AnEmptyDatagramEndsOnlyItsSendersClient)
{
    PlainSocket first = Sender();
    PlainSocket second = Sender();
    SendAndPump(first, {1});
    SendAndPump(second, {2});
    SendAndPump(first, {});
    EXPECT_EQ(handler.journal.back(), "client-0");
    EXPECT_TRUE(server.IsClientConnected(1));
    EXPECT_TRUE(server.IsConnected());

    // The freed identifier goes to the next new sender.
    PlainSocket third = Sender();
    SendAndPump(third, {3});
    EXPECT_EQ(handler.connectedClients.back(), 0);
}

TEST_F(UdpServerTest, DisconnectThenConnectStartsIdentifiersAgainAtZero)
{
    PlainSocket first = Sender();
    PlainSocket second = Sender();
    SendAndPump(first, {1});
    SendAndPump(second, {2});
    // Disconnect forgets every client, so the second sender's address is new again after Connect.
    server.Disconnect();
    EXPECT_EQ(handler.journal.back(), "disconnect");
    EXPECT_FALSE(server.IsClientConnected(0));

    ASSERT_TRUE(server.Connect("", port));
    SendAndPump(second, {3});
    // The second sender now joins as client 0 with its 1-byte datagram.
    EXPECT_EQ(std::vector<std::string>(handler.journal.end() - 3, handler.journal.end()),
              (std::vector<std::string>{"connect", "client+0", "packet 0 [1]"}));
}

TEST_F(UdpServerTest, SendersBeyondTheLastIdentifierAreDroppedAndLogged)
{
    std::vector<PlainSocket> senders;
    for (int sender = 0; sender < 256; ++sender)
    {
        senders.push_back(Sender());
    }
    ::testing::internal::CaptureStdout();
    // Stdout is captured before any datagram is sent, so the log line for the dropped sender is
    // kept.
    for (const auto& sender : senders)
    {
        sender.SendTo(port, {7});
    }
    const bool allHeard = PumpUntil([&] { return handler.connectedClients.size() == 255; });
    // The extra polls give the 256th datagram time to be read and dropped.
    Pump(5);
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(allHeard);

    // 255 packets mean the dropped sender's datagram was not delivered under any id.
    EXPECT_EQ(handler.packets.size(), 255u);
    EXPECT_NE(log.find("mgError: UDP Server too many clients added to server!"), std::string::npos);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_TRUE(server.IsConnected());
}

TEST(UdpTest, APortInUseIsReportedAndLeavesTheServerUnconnected)
{
    TestSupport::ErrorRecorder errors;
    PlainSocket other(SOCK_DGRAM);
    other.Bind();
    RecordingHandler handler;
    SocketConnection server(kSocketConnectionServerUDP, handler);

    // Binding to a port that is already bound fails with an error message.
    EXPECT_FALSE(server.Connect("", other.Port()));
    EXPECT_EQ(errors.messages, std::vector<std::string>{"mgError: SocketConnectionServerUDP: Failed to bind socket."});
    EXPECT_FALSE(server.IsConnected());
    ListenOnFreePort(server, false);
    // Only the later successful listen reached the handler.
    EXPECT_EQ(handler.journal, std::vector<std::string>{"connect"});
}

TEST(UdpTest, ClientAndServerExchangeDatagrams)
{
    TestSupport::ErrorRecorder errors;
    RecordingHandler serverHandler;
    RecordingHandler clientHandler;
    SocketConnection server(kSocketConnectionServerUDP, serverHandler);
    SocketConnection client(kSocketConnectionClientUDP, clientHandler);
    const unsigned short port = ListenOnFreePort(server, false);
    serverHandler.onPacket = [&](unsigned char clientId)
    {
        // Answers with the first byte plus one, so 41 comes back as 42.
        const Bytes answer = {static_cast<unsigned char>(serverHandler.packets.back().bytes[0] + 1)};
        server.SendPacketTo(answer.data(), answer.size(), clientId);
    };

    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    // Connect on a UDP client reports connect to the handler at once, with no pump.
    EXPECT_EQ(clientHandler.journal, std::vector<std::string>{"connect"});
    const Bytes question = {41};
    ASSERT_TRUE(client.SendPacket(question.data(), question.size()));
    ASSERT_TRUE(PumpUntil([&] { return !clientHandler.packets.empty(); }));
    // The client gives 255 as the id of whatever its server sends.
    EXPECT_EQ(clientHandler.packets[0].clientId, 255);
    EXPECT_EQ(clientHandler.packets[0].bytes, Bytes{42});
    EXPECT_EQ(client.GetTotalBytesSent(), 1u);

    client.Disconnect();
    EXPECT_EQ(clientHandler.journal.back(), "disconnect");
    EXPECT_FALSE(client.SendPacket(question.data(), question.size()));
    // A new Connect on the disconnected client fails without recording an error.
    EXPECT_FALSE(client.Connect("localhost", port));
    EXPECT_TRUE(errors.messages.empty());
}

TEST(UdpTest, TheClientHearsOnlyItsServer)
{
    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    SocketConnection client(kSocketConnectionClientUDP, handler);
    PlainSocket server(SOCK_DGRAM);
    server.Bind();
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    const Bytes hello = {1};
    ASSERT_TRUE(client.SendPacket(hello.data(), hello.size()));

    // The server learns the client's port from its first datagram; a stranger aims at the same port.
    sockaddr_in clientAddress = {};
    socklen_t length = sizeof(clientAddress);
    ASSERT_TRUE(server.WaitReadable(kPatienceMilliseconds));
    unsigned char byte = 0;
    ASSERT_EQ(recvfrom(server.Descriptor(), &byte, 1, 0, reinterpret_cast<sockaddr*>(&clientAddress), &length), 1);
    const unsigned short clientPort = ntohs(clientAddress.sin_port);
    PlainSocket stranger(SOCK_DGRAM);
    stranger.Bind();
    // The stranger's data and its empty datagram reach the client's own port but are ignored,
    // unlike an empty datagram sent to a server.
    stranger.SendTo(clientPort, Bytes{9, 9});
    stranger.SendTo(clientPort, Bytes{});
    server.SendTo(clientPort, Bytes{7});

    ASSERT_TRUE(PumpUntil([&] { return !handler.packets.empty(); }));
    EXPECT_EQ(handler.packets.size(), 1u);
    EXPECT_EQ(handler.packets[0].bytes, Bytes{7});
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(handler.journal.front(), "connect");
    // The stranger's empty datagram did not end the client.
    EXPECT_EQ(std::count(handler.journal.begin(), handler.journal.end(), "disconnect"), 0);
    EXPECT_TRUE(errors.messages.empty());
}
} // namespace
