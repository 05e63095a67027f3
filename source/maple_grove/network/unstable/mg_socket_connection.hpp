#pragma once
// A message-based network connection over the operating system's sockets: a TCP server or client in stream or
// packet mode, or a UDP server or client.
//
// A connection polls itself once per network update and reports what happens to the handler it borrows, so a
// game never waits on a socket. Packet mode frames each packet with its total length in its first byte (1 to
// 255, that byte included); stream mode hands over bytes as they arrive, up to 4096 at a time; UDP hands over
// each datagram, cut to 512 bytes. A peer's bytes are outside input: a broken one costs its own connection,
// never the program.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/network/unstable/mg_packet_handler_interface.hpp"

#include <cstddef>
#include <string>

namespace mgImplementation
{
class SocketConnectionImplementation;
}

namespace MapleGrove::Network::Unstable
{
enum SocketConnectionType : int32
{
    kSocketConnectionServerTCPStream = 0,
    kSocketConnectionClientTCPStream = 1,
    kSocketConnectionServerTCPPacket = 2,
    kSocketConnectionClientTCPPacket = 3,
    kSocketConnectionServerUDP = 4,
    kSocketConnectionClientUDP = 5,
};

class SocketConnection : public Core::Noncopyable
{
public:
    SocketConnection(const SocketConnectionType& type, PacketHandlerInterface& handler);
    // Closes the sockets without telling the handler, which may already be gone.
    ~SocketConnection();

    // A server listens on the port of every local address and ignores the host; a client takes the server's
    // dotted IPv4 address (names are resolved beforehand with GetServerIP). False when it failed, after a log
    // line; a TCP client may return true while its connect is still under way.
    bool Connect(const std::string& host, const unsigned short& port);
    void Disconnect();
    void DisconnectClient(unsigned char clientId);
    bool IsConnected() const;
    bool IsClientConnected(unsigned char clientId) const;

    // To the server, or from a server to every client. In packet mode the bytes are one whole packet.
    bool SendPacket(const unsigned char* data, const size_t& size);
    // From a server to one client (255: every client).
    bool SendPacketTo(const unsigned char* data, const size_t& size, unsigned char clientId);

    // Bytes over the connection's life, and since the last network update began.
    uint64 GetTotalBytesReceived() const;
    uint32 GetRecentBytesReceived() const;
    uint64 GetTotalBytesSent() const;
    uint32 GetRecentBytesSent() const;

private:
    mgImplementation::SocketConnectionImplementation* mImplementation;
};

// The first IPv4 address of the host in dotted form, or "" when it has none. Asks the system's resolver, which
// may wait on the network: call it before a game loop, not inside one.
std::string GetServerIP(const std::string& host);
} // namespace MapleGrove::Network::Unstable
