/*
 * Drives a nonblocking TCP client through its life: Connect opens and configures the socket and
 * starts the connect, Poll either finishes a pending connect or reads what has arrived, and
 * Disconnect tears it down. mIsEstablished separates a connect under way from a usable connection,
 * while a valid mSocket alone makes IsConnected true. In packet mode incoming bytes are
 * reassembled in mPacket and delivered one whole packet at a time; in stream mode each read is
 * delivered as it comes. A short send sets mSendFailed, which makes the next poll disconnect.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_client_tcp.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <cerrno>
#include <cstring>
#include <poll.h>

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;
using namespace MapleGrove::Network::Unstable;

namespace
{
// Errno values after a nonblocking connect that mean it has not failed yet and should be checked
// again by a later poll.
bool IsConnectUnderWay(int error)
{
    return error == EINPROGRESS || error == EAGAIN || error == EWOULDBLOCK || error == EALREADY || error == EINTR;
}
} // namespace

SocketConnectionClientTCP::SocketConnectionClientTCP(const SocketConnectionType& type, PacketHandlerInterface& handler)
    : SocketConnectionImplementation(handler), mIsPacketMode(type == kSocketConnectionClientTCPPacket)
{
    mg_error_if(type != kSocketConnectionClientTCPStream && type != kSocketConnectionClientTCPPacket,
                "mgInternalError: Expected a TCP client connection type.");
}

SocketConnectionClientTCP::~SocketConnectionClientTCP()
{
    CloseSocket(mSocket);
}

bool SocketConnectionClientTCP::Connect(const std::string& host, const unsigned short& port)
{
    mg_error_if(IsConnected(), "mgExternalError: SocketConnectionClient TCP already established.");
    if (IsConnected())
    {
        return false;
    }
    mIsEstablished = false;
    mSendFailed = false;
    if (!OpenSocketTCP(mSocket))
    {
        LogIf(true, "mgError: SocketConnectionClientTCP Failed to create a valid TCP socket.\n");
        mSocket = kNoSocket;
        return false;
    }
    if (!SetNonblocking(mSocket) || !SetNoSignalPipe(mSocket))
    {
        LogIf(true, "mgError: SocketConnectionClientTCP Failed to setup socket options.\n");
        CloseSocket(mSocket);
        return false;
    }
    if (!SetReuseAddress(mSocket))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to set option: reuseport.\n");
        CloseSocket(mSocket);
        return false;
    }

    const bool isAddress = MakeIPv4Address(host, port, mAddress);
    const bool connected =
        isAddress && ConnectSocket(mSocket, reinterpret_cast<sockaddr*>(&mAddress), sizeof(mAddress));
    // Captured right after the connect attempt so that later calls cannot change it.
    const int error = errno;
    mPacket.Clear();
    if (connected)
    {
        mIsEstablished = true;
        LogIf(true, "mgNetwork Info: TCP Client connected with Server.\n");
        OnConnect();
        return true;
    }
    // A bad host fails here whatever errno holds, since isAddress is checked first.
    if (!isAddress || !IsConnectUnderWay(error))
    {
        LogIf(true, "Failed to connect to server with given data.\n");
        CloseSocket(mSocket);
        return false;
    }
    LogIf(true, "mgNetwork Info: TCP Client connect blocking, call Poll to continue connection.\n");
    // Returns true with mIsEstablished still false; OnConnect comes later from PollPendingConnect.
    return true;
}

void SocketConnectionClientTCP::Disconnect()
{
    if (!IsConnected())
    {
        return;
    }
    // Unconnected before the handler hears of it, so that a handler calling Disconnect again does nothing.
    int socket = mSocket;
    mSocket = kNoSocket;
    const bool wasEstablished = mIsEstablished;
    mIsEstablished = false;
    mSendFailed = false;
    mPacket.Clear();
    // OnDisconnect runs only for an established connection; a connect that never completed is
    // closed silently.
    if (wasEstablished)
    {
        OnDisconnect();
    }
    CloseSocket(socket);
}

void SocketConnectionClientTCP::DisconnectClient(unsigned char)
{
    MapleGrove::Core::Error::TriggerError(
        __FILE__, __LINE__, "mgError: Invalid Call: TCP Client connections do not contain clients to disconnect.");
}

bool SocketConnectionClientTCP::IsConnected() const
{
    return mSocket != kNoSocket;
}

size_t SocketConnectionClientTCP::Poll()
{
    if (!IsConnected())
    {
        return 0;
    }
    if (!mIsEstablished)
    {
        return PollPendingConnect();
    }
    if (mSendFailed)
    {
        LogIf(true, "mgNetwork Warning: TCP Client missed part of a send, disconnecting.\n");
        Disconnect();
        return 0;
    }
    return PollEstablished();
}

size_t SocketConnectionClientTCP::PollPendingConnect()
{
    // The connect is complete once the socket can be written; its outcome is the socket's pending error.
    pollfd descriptor = {mSocket, POLLOUT, 0};
    // A timeout of 0 only checks; no readiness means the connect is still pending and the next
    // poll tries again. A poll error (-1) falls through to the error check below.
    if (poll(&descriptor, 1, 0) == 0)
    {
        return 0;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
    {
        error = errno;
    }
    // Success needs both no pending error and a writable socket; an error of 0 without POLLOUT is
    // treated as a failure by the next branch.
    if (error == 0 && (descriptor.revents & POLLOUT) != 0)
    {
        mIsEstablished = true;
        LogIf(true, "mgNetwork Info: TCP Client connected with Server from Poll().\n");
        OnConnect();
    }
    else if (error == 0 || !IsConnectUnderWay(error))
    {
        LogIf(true, "mgNetworkError: TCP Client connection failed within Poll().");
        Disconnect();
    }
    return 0;
}

size_t SocketConnectionClientTCP::PollEstablished()
{
    size_t received = 0;
    // At most 100 reads per poll so a busy peer cannot hold the update; IsConnected turns false
    // when a handler disconnects.
    for (int iteration = 0; iteration < kMaximumPollIterations && IsConnected(); ++iteration)
    {
        pollfd descriptor = {mSocket, POLLIN, 0};
        const int ready = poll(&descriptor, 1, 0);
        // An interrupted poll is not an error; it ends this poll like no data.
        if (ready < 0 && errno != EINTR)
        {
            LogIf(true, "mgNetworkError: Error on select: %d (\"%s\")\n", errno, strerror(errno));
            Disconnect();
            return received;
        }
        if (ready <= 0)
        {
            return received;
        }

        bool closed = false;
        if (mIsPacketMode)
        {
            received += ReceivePacketTCP(mSocket, mPacket, closed);
            if (mPacket.IsComplete())
            {
                // Handed over from a copy: the handler may disconnect, which clears the packet under it.
                const PartialPacket complete = mPacket;
                mPacket.Clear();
                OnHandlePacket(complete.data, complete.Size(), kEveryClient);
            }
        }
        else
        {
            unsigned char buffer[kStreamBufferSize];
            size_t size = sizeof(buffer);
            // size is passed as the buffer's capacity and is then used as the count to hand over.
            received += ReceiveStreamTCP(mSocket, buffer, size, closed);
            if (size > 0)
            {
                OnHandlePacket(buffer, size, kEveryClient);
            }
        }
        // Checked after the handler, so data read before a close is still delivered.
        if (closed)
        {
            LogIf(true, "mgNetworkError: Error on receiving data, disconnecting TCP client.\n");
            Disconnect();
            return received;
        }
    }
    return received;
}

bool SocketConnectionClientTCP::SendPacket(const unsigned char* data, size_t size, unsigned char)
{
    if (!mIsEstablished || mSendFailed)
    {
        return false;
    }
    const size_t sent = SendStreamOrPacketTCP(mSocket, data, size);
    CountBytesSent(sent);
    // Once set, further sends are refused until the next Poll disconnects.
    mSendFailed = sent != size;
    return !mSendFailed;
}
} // namespace mgImplementation
