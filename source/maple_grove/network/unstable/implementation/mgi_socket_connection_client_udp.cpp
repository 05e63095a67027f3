/*
 * Runs a UDP client bound to one server address. Connect only resolves the address, opens a
 * nonblocking socket and reports the connection, without any traffic. Poll reads up to ten
 * datagrams, drops those from other senders, and hands each nonempty one from the server to the
 * handler; a zero-byte result ends the poll and a closed result disconnects. SendPacket sends each
 * buffer as one datagram to the stored address.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_client_udp.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;

SocketConnectionClientUDP::SocketConnectionClientUDP(PacketHandlerInterface& handler)
    : SocketConnectionImplementation(handler)
{
}

SocketConnectionClientUDP::~SocketConnectionClientUDP()
{
    CloseSocket(mSocket);
}

bool SocketConnectionClientUDP::Connect(const std::string& host, const unsigned short& port)
{
    mg_error_if(IsConnected(), "mgExternalError: SocketConnectionServerUDP already established.");
    if (IsConnected())
    {
        return false;
    }
    // Resolved before opening the socket, so a bad host leaves nothing to close.
    if (!MakeIPv4Address(host, port, mAddress))
    {
        LogIf(true, "Failed to connect to server with given data.\n");
        return false;
    }
    if (!OpenNonblockingSocketUDP(mSocket))
    {
        return false;
    }
    LogIf(true, "mgNetwork Info: UDP Client connection ready.\n");
    OnConnect();
    return true;
}

void SocketConnectionClientUDP::Disconnect()
{
    if (!IsConnected())
    {
        return;
    }
    // Marked unconnected before the handler runs, so a handler that calls Disconnect again returns
    // at once.
    int socket = mSocket;
    mSocket = kNoSocket;
    OnDisconnect();
    CloseSocket(socket);
}

void SocketConnectionClientUDP::DisconnectClient(unsigned char)
{
    MapleGrove::Core::Error::TriggerError(
        __FILE__, __LINE__, "mgError: Invalid Call: UDP Client connections do not contain clients to disconnect.");
}

bool SocketConnectionClientUDP::IsConnected() const
{
    return mSocket != kNoSocket;
}

size_t SocketConnectionClientUDP::Poll()
{
    if (!IsConnected())
    {
        LogIf(true, "mgWarning: UDP Server is not connected.\n");
        return 0;
    }
    size_t received = 0;
    // Each datagram is read into this 512-byte stack buffer, which the handler can read only
    // during its call.
    unsigned char buffer[kDatagramBufferSize];
    for (int datagram = 0; datagram < kMaximumDatagramsPerPoll && IsConnected(); ++datagram)
    {
        sockaddr_in from = {};
        socklen_t length = sizeof(from);
        bool closed = false;
        const size_t bytes =
            ReceivePacketUDP(mSocket, buffer, sizeof(buffer), reinterpret_cast<sockaddr*>(&from), &length, closed);
        // Only the server this client connected to is heard: a stranger's datagram (even an empty one, which from
        // the server means goodbye) is dropped, though it still counts toward this poll's share.
        if (length >= sizeof(from) && from.sin_family == AF_INET && !IsServer(from))
        {
            continue;
        }
        if (closed)
        {
            Disconnect();
            break;
        }
        if (bytes == 0)
        {
            break;
        }
        OnHandlePacket(buffer, bytes, kEveryClient);
        received += bytes;
    }
    return received;
}

bool SocketConnectionClientUDP::IsServer(const sockaddr_in& sender) const
{
    // Compares address and port as stored, in network byte order; the family is checked by the
    // caller.
    return sender.sin_addr.s_addr == mAddress.sin_addr.s_addr && sender.sin_port == mAddress.sin_port;
}

bool SocketConnectionClientUDP::SendPacket(const unsigned char* data, size_t size, unsigned char)
{
    if (!IsConnected())
    {
        return false;
    }
    const size_t sent =
        SendPacketUDP(mSocket, data, size, reinterpret_cast<const sockaddr*>(&mAddress), sizeof(mAddress));
    CountBytesSent(sent);
    // The bytes counted are what went out, even when short; only a full send reports success.
    return sent == size;
}
} // namespace mgImplementation
