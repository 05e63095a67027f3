/*
 * Runs a UDP server on one non-blocking socket bound to every local IPv4 interface, keeping a
 * table of client entries keyed by the sender's IPv4 address and port. Each Poll first ages every
 * entry by one poll and drops entries that have been silent too long. It then reads up to
 * kMaximumDatagramsPerPoll datagrams, registering an unknown sender in the lowest free entry
 * before delivering its datagram with that entry's index as the client id. Disconnecting a client
 * only clears its entry and sends nothing to the peer, so that peer's next datagram makes it a new
 * client.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_server_udp.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;

SocketConnectionServerUDP::SocketConnectionServerUDP(PacketHandlerInterface& handler)
    : SocketConnectionImplementation(handler)
{
}

SocketConnectionServerUDP::~SocketConnectionServerUDP()
{
    // Closes the socket without any handler callbacks.
    CloseSocket(mSocket);
}

bool SocketConnectionServerUDP::Connect(const std::string&, const unsigned short& port)
{
    mg_error_if(IsConnected(), "mgExternalError: SocketConnectionServerUDP already established.");
    // Checked again so a second Connect leaves the bound socket in place.
    if (IsConnected())
    {
        return false;
    }
    // OpenNonblockingSocketUDP reports its own failure and leaves mSocket unset.
    if (!OpenNonblockingSocketUDP(mSocket))
    {
        return false;
    }
    mAddress = AnyIPv4Address(port);
    if (!BindSocket(mSocket, reinterpret_cast<sockaddr*>(&mAddress), sizeof(mAddress)))
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgError: SocketConnectionServerUDP: Failed to bind socket.");
        // A half-made server would count as connected and refuse the next Connect: it goes back to unconnected.
        CloseSocket(mSocket);
        return false;
    }
    LogIf(true, "mgNetwork Info: UDP Server connection ready for incoming Client connections.\n");
    OnConnect();
    return true;
}

void SocketConnectionServerUDP::Disconnect()
{
    if (!IsConnected())
    {
        return;
    }
    // The socket is cleared before OnDisconnect, so a repeat Disconnect from the handler returns
    // at once. Client entries are dropped without any OnDisconnectClient.
    int socket = mSocket;
    mSocket = kNoSocket;
    OnDisconnect();
    CloseSocket(socket);
    mClients.clear();
}

void SocketConnectionServerUDP::DisconnectClient(unsigned char clientId)
{
    mg_error_if(!IsClientConnected(clientId),
                "mgExternalError: SocketConnectionServerUDP expected a valid clientid(%d), use IsClientConnected()",
                clientId);
    if (IsClientConnected(clientId))
    {
        // The entry is reset before the callback, so the handler already sees the client as gone.
        mClients[clientId] = ClientEntry();
        OnDisconnectClient(clientId);
    }
}

bool SocketConnectionServerUDP::IsConnected() const
{
    return mSocket != kNoSocket;
}

bool SocketConnectionServerUDP::IsClientConnected(unsigned char clientId) const
{
    return clientId < mClients.size() && mClients[clientId].inUse;
}

unsigned char SocketConnectionServerUDP::FindClientIndex(const sockaddr_in* address, const size_t&) const
{
    // Linear scan that compares only address and port; the length argument is not used.
    for (size_t index = 0; index < mClients.size(); ++index)
    {
        const auto& known = mClients[index].address;
        if (known.sin_addr.s_addr == address->sin_addr.s_addr && known.sin_port == address->sin_port)
        {
            return static_cast<unsigned char>(index);
        }
    }
    return kEveryClient;
}

void SocketConnectionServerUDP::IncrementPollCountAndPurgeClients(MapleGrove::uint16 maximum)
{
    for (size_t index = 0; index < mClients.size(); ++index)
    {
        auto& client = mClients[index];
        if (!client.inUse)
        {
            continue;
        }
        // The counter stops at UINT16_MAX instead of wrapping to 0, which would make a silent
        // client look fresh.
        if (client.pollsSinceLastDatagram < UINT16_MAX)
        {
            ++client.pollsSinceLastDatagram;
        }
        // With maximum 6000, a client that stays silent is dropped on its 6001st poll, when the
        // counter reaches 6001.
        if (client.pollsSinceLastDatagram > maximum)
        {
            LogIf(true, "mgInfo: Network: UDP Server purging client connection.\n");
            DisconnectClient(static_cast<unsigned char>(index));
        }
    }
}

size_t SocketConnectionServerUDP::Poll()
{
    if (!IsConnected())
    {
        LogIf(true, "mgWarning: UDP Server is not connected.\n");
        return 0;
    }
    // Aging runs before the reads, so a datagram that arrives this poll resets the counter to 0
    // afterwards.
    IncrementPollCountAndPurgeClients(kMaximumSilentPolls);

    size_t received = 0;
    unsigned char buffer[kDatagramBufferSize];
    for (int datagram = 0; datagram < kMaximumDatagramsPerPoll && IsConnected(); ++datagram)
    {
        // Cleared for every receive: a failed one fills in no sender, and must not be blamed on the last one.
        sockaddr_in from = {};
        socklen_t length = sizeof(from);
        bool closed = false;
        // A datagram longer than kDatagramBufferSize is cut to the buffer size by recvfrom, and
        // the rest is lost.
        const size_t bytes =
            ReceivePacketUDP(mSocket, buffer, sizeof(buffer), reinterpret_cast<sockaddr*>(&from), &length, closed);
        // CheckReceiveErrors treats a result of 0 as a close, so an empty datagram also lands
        // here. A sender is dropped only if it is found in the table, and the loop ends either
        // way.
        if (closed)
        {
            const unsigned char clientId = FindClientIndex(&from, length);
            if (IsClientConnected(clientId))
            {
                LogIf(true,
                      "mgInfo: Network: Disconnecting client %d from UDP server, due to fatal socket error on "
                      "recvfrom.\n",
                      clientId);
                DisconnectClient(clientId);
            }
            break;
        }
        // Here 0 bytes means would-block: nothing more is waiting this poll.
        if (bytes == 0)
        {
            break;
        }

        unsigned char clientId = FindClientIndex(&from, length);
        if (IsClientConnected(clientId))
        {
            mClients[clientId].pollsSinceLastDatagram = 0;
        }
        else
        {
            // An unknown sender takes a free entry. When the table is full the datagram is
            // skipped, and it still counts toward this poll's limit.
            clientId = AddClient(from);
            if (clientId == kEveryClient)
            {
                continue;
            }
            OnConnectClient(clientId);
            // OnConnectClient may disconnect the server, and then the datagram is not delivered.
            if (!IsConnected())
            {
                break;
            }
        }
        OnHandlePacket(buffer, bytes, clientId);
        received += bytes;
    }
    return received;
}

unsigned char SocketConnectionServerUDP::AddClient(const sockaddr_in& address)
{
    // Finds the lowest free entry, or the table size, which means append.
    size_t index = 0;
    while (index < mClients.size() && mClients[index].inUse)
    {
        ++index;
    }
    if (index >= kMaximumClients)
    {
        // Any sender can make up addresses, so a full table drops the datagram instead of stopping anything.
        LogIf(true, "mgError: UDP Server too many clients added to server!\n");
        return kEveryClient;
    }
    if (index == mClients.size())
    {
        mClients.emplace_back();
    }
    mClients[index].address = address;
    mClients[index].pollsSinceLastDatagram = 0;
    mClients[index].inUse = true;
    return static_cast<unsigned char>(index);
}

bool SocketConnectionServerUDP::SendPacket(const unsigned char* data, size_t size, unsigned char clientId)
{
    if (!IsConnected())
    {
        return false;
    }
    if (clientId == kEveryClient)
    {
        bool sentWhole = true;
        for (const auto& client : mClients)
        {
            if (client.inUse)
            {
                // The send comes before the &&, so one failure never skips the remaining clients.
                sentWhole = SendToClient(client, data, size) && sentWhole;
            }
        }
        return sentWhole;
    }
    // An unknown id returns false without sending anything.
    return IsClientConnected(clientId) && SendToClient(mClients[clientId], data, size);
}

bool SocketConnectionServerUDP::SendToClient(const ClientEntry& client, const unsigned char* data, size_t size)
{
    // True only when the whole datagram went out; errors count as 0 bytes sent.
    const size_t sent =
        SendPacketUDP(mSocket, data, size, reinterpret_cast<const sockaddr*>(&client.address), sizeof(client.address));
    CountBytesSent(sent);
    return sent == size;
}
} // namespace mgImplementation
