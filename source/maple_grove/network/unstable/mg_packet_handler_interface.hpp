#pragma once
// What a socket connection tells its user. Every call comes from inside the per-frame network update, on the
// thread of the frame loop.

#include <cstddef>

namespace MapleGrove::Network::Unstable
{
// Client identifiers are a server's slot numbers, 0 to 254; 255 stands for the server in the calls a client
// connection makes, and for every client when sending.
class PacketHandlerInterface
{
public:
    virtual ~PacketHandlerInterface() = default;

    // The connection is ready: a server listens, a TCP client is connected (possibly in a later update than the
    // one in which Connect returned), a UDP client may send.
    virtual void OnConnect() {}
    virtual void OnDisconnect() {}
    // A server's client arrived or left; its identifier is free for the next client once it left.
    virtual void OnConnectClient(unsigned char) {}
    virtual void OnDisconnectClient(unsigned char) {}
    // Received bytes: a whole packet, length byte included, in TCP packet mode; what one read gave in TCP stream
    // mode; one datagram over UDP. The bytes are only valid during the call.
    virtual void OnHandlePacket(const unsigned char* packet, size_t size, unsigned char clientId) = 0;
};
} // namespace MapleGrove::Network::Unstable
