/*
 * Checks SocketConnection bookkeeping that needs no traffic: an unknown connection type, the cap
 * of 255 live connections, sockets released on destruction, and GetServerIP name resolution.
 * Errors are caught through TestSupport::ErrorRecorder and compared as exact messages.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "network/unstable/loopback_peers.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace LoopbackPeers;
using MapleGrove::Network::Unstable::GetServerIP;
using MapleGrove::Network::Unstable::kSocketConnectionClientUDP;
using MapleGrove::Network::Unstable::kSocketConnectionServerTCPStream;
using MapleGrove::Network::Unstable::kSocketConnectionServerUDP;

TEST(SocketConnectionTest, AnUnknownTypeIsReportedAndLeavesAnInertConnection)
{
    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    // 9 is outside the known connection types, so construction reports it and leaves no
    // implementation behind.
    SocketConnection connection(static_cast<SocketConnectionType>(9), handler);
    EXPECT_FALSE(connection.Connect("127.0.0.1", 1));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"mgInternalError: Unhandled case for connectionType 9.",
                                                         "mgError: Was unable to create a newConnection.",
                                                         "mgInternalError: Expected SocketConnection implementation "
                                                         "to be valid."}));
    // The failed construction is not counted as a connection, even while the object still exists.
    EXPECT_EQ(mgImplementation::theNumberOfConnections, 0);
}

TEST(SocketConnectionTest, AtMost255ConnectionsExistAtOnce)
{
    TestSupport::ErrorRecorder errors;
    RecordingHandler handler;
    std::vector<std::unique_ptr<SocketConnection>> connections;
    for (int connection = 0; connection < 255; ++connection)
    {
        connections.push_back(std::make_unique<SocketConnection>(kSocketConnectionClientUDP, handler));
    }
    EXPECT_TRUE(errors.messages.empty());
    {
        // The 256th live connection is refused and Connect on it fails, with the cap error first
        // among the messages.
        SocketConnection extra(kSocketConnectionClientUDP, handler);
        EXPECT_FALSE(extra.Connect("127.0.0.1", 1));
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_EQ(errors.messages[0], "mgExternalError: Already created maximum number of connections!");
    }
    connections.pop_back();
    errors.messages.clear();
    // With one slot freed by pop_back the cap is not hit, so the limit counts live connections
    // rather than every connection ever created.
    SocketConnection replacement(kSocketConnectionClientUDP, handler);
    EXPECT_TRUE(errors.messages.empty());
    connections.clear();
}

TEST(SocketConnectionTest, DestroyingAConnectionClosesItsSocketsWithoutTellingTheHandler)
{
    RecordingHandler handler;
    unsigned short udpPort = 0;
    unsigned short tcpPort = 0;
    {
        SocketConnection udp(kSocketConnectionServerUDP, handler);
        SocketConnection tcp(kSocketConnectionServerTCPStream, handler);
        udpPort = ListenOnFreePort(udp, false);
        tcpPort = ListenOnFreePort(tcp, true);
    }
    // Both connections reported their listen as connect, and destroying them added nothing to the
    // journal.
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"connect", "connect"}));
    // A socket left open would hold its port.
    PlainSocket udp(SOCK_DGRAM);
    EXPECT_NO_THROW(udp.Bind(udpPort));
    PlainSocket tcp(SOCK_STREAM);
    EXPECT_NO_THROW(tcp.Bind(tcpPort));
}

TEST(SocketConnectionTest, GetServerIPGivesTheFirstIPv4AddressInDottedForm)
{
    EXPECT_EQ(GetServerIP("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(GetServerIP("localhost"), "127.0.0.1");
    // An empty name resolves to an empty string.
    EXPECT_EQ(GetServerIP(""), "");
}
} // namespace
