/*
 * Runs a non-blocking TCP server that listens on one port and keeps a table of client slots, where
 * a slot's index is the client identifier given to the handler. Connect builds the listening
 * socket. Each Poll first drops clients whose last send fell short. It then repeatedly tests the
 * listening socket and every client with one readiness check, accepts into the lowest free slot,
 * and reads either raw stream chunks or framed packets. Framed packets are collected in
 * mCompletePackets and handed to the handler after each pass. Disconnecting a client or the server
 * frees its state before the handler is told, so a repeat call from a callback finds nothing left
 * to do.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_server_tcp.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;
using namespace MapleGrove::Network::Unstable;

namespace
{
// Stored in mPollSlots for the listening socket's entry so the poll loop can tell it apart from
// client slots.
constexpr size_t kListenSlot = static_cast<size_t>(-1);
} // namespace

SocketConnectionServerTCP::SocketConnectionServerTCP(const SocketConnectionType& type, PacketHandlerInterface& handler)
    : SocketConnectionImplementation(handler), mIsPacketMode(type == kSocketConnectionServerTCPPacket)
{
    // mIsPacketMode is true only for the packet type, so any other type reads as stream mode.
    mg_error_if(type != kSocketConnectionServerTCPStream && type != kSocketConnectionServerTCPPacket,
                "mgInternalError: Expected a TCP server connection type.");
}

SocketConnectionServerTCP::~SocketConnectionServerTCP()
{
    // Freed slots hold kNoSocket, which CloseSocket skips. No handler callbacks are made here,
    // unlike Disconnect.
    for (auto& client : mClients)
    {
        CloseSocket(client.socket);
    }
    CloseSocket(mListenSocket);
}

bool SocketConnectionServerTCP::Connect(const std::string&, const unsigned short& port)
{
    mg_error_if(IsConnected(), "mgExternalError: SocketConnectionServerTCP already established.");
    // Checked again after the report, so a second Connect returns false and leaves the existing
    // listening socket in place.
    if (IsConnected())
    {
        return false;
    }
    if (!OpenSocketTCP(mListenSocket))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to create a valid TCP socket.\n");
        // Each failing step returns through FailConnect, so IsConnected is false again after any
        // failure.
        return FailConnect();
    }
    if (!SetNonblocking(mListenSocket))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to set option: non-blocking.\n");
        return FailConnect();
    }
    // SO_REUSEADDR lets a restarted server bind a port whose earlier connections still linger in
    // TIME_WAIT.
    if (!SetReuseAddress(mListenSocket))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to set option: reuseport.\n");
        return FailConnect();
    }
    // The host argument is not used: the socket is bound to INADDR_ANY, so every local IPv4
    // interface accepts on this port.
    mAddress = AnyIPv4Address(port);
    if (!BindSocket(mListenSocket, reinterpret_cast<sockaddr*>(&mAddress), sizeof(mAddress)))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to bind socket on port: %d\n.", port);
        return FailConnect();
    }
    if (!ListenSocket(mListenSocket, kListenBacklog))
    {
        LogIf(true, "mgError: SocketConnectionServerTCP Failed to listen for clients.\n");
        return FailConnect();
    }
    LogIf(true, "mgNetwork Info: TCP Server connection ready for incoming Client connections on port %d.\n", port);
    // OnConnect runs only after listen succeeded, so the handler never hears of a server that
    // failed halfway.
    OnConnect();
    return true;
}

bool SocketConnectionServerTCP::FailConnect()
{
    // A half-made server would count as connected and refuse the next Connect: it goes back to unconnected.
    CloseSocket(mListenSocket);
    return false;
}

void SocketConnectionServerTCP::Disconnect()
{
    if (!IsConnected())
    {
        return;
    }
    // Unconnected from here on, so that a handler calling Disconnect again finds nothing left to do.
    int listenSocket = mListenSocket;
    mListenSocket = kNoSocket;
    // The server notice comes first; the handler then gets one OnDisconnectClient for each live
    // slot, before the table is emptied.
    OnDisconnect();
    for (size_t slot = 0; slot < mClients.size(); ++slot)
    {
        if (mClients[slot].socket != kNoSocket)
        {
            DisconnectClientSlot(slot);
        }
    }
    mClients.clear();
    CloseSocket(listenSocket);
    // Poll state and queued packets are dropped so a later Connect starts with no stale entries.
    mPollList.clear();
    mPollSlots.clear();
    ClearCompletePackets();
}

void SocketConnectionServerTCP::DisconnectClient(unsigned char clientId)
{
    mg_error_if(!IsClientConnected(clientId),
                "mgExternalError: SocketConnectionServerTCP expected a valid clientid(%d), use IsClientConnected()",
                clientId);
    if (IsClientConnected(clientId))
    {
        DisconnectClientSlot(clientId);
    }
}

bool SocketConnectionServerTCP::IsConnected() const
{
    return mListenSocket != kNoSocket;
}

bool SocketConnectionServerTCP::IsClientConnected(unsigned char clientId) const
{
    // A freed slot answers false. Slots are reused, so an id can later name a different client.
    return clientId < mClients.size() && mClients[clientId].socket != kNoSocket;
}

size_t SocketConnectionServerTCP::Poll()
{
    // Clients flagged by SendToSlot are dropped here, so their disconnect callback runs from Poll
    // and not from inside the caller's SendPacket.
    for (size_t slot = 0; slot < mClients.size(); ++slot)
    {
        if (mClients[slot].socket != kNoSocket && mClients[slot].sendFailed)
        {
            LogIf(true, "mgNetwork Warning: TCP client[%u] missed part of a send, disconnecting it.\n",
                  static_cast<unsigned>(slot));
            DisconnectClientSlot(slot);
        }
    }

    size_t received = 0;
    // A failed accept leaves the listening socket ready; asking it again in this poll would only fail again.
    bool acceptFailed = false;
    // At most kMaximumPollIterations passes. The loop stops early when nothing is ready or a
    // handler disconnected the server. The list is rebuilt each pass because accepts and
    // disconnects change the client set.
    for (int iteration = 0; iteration < kMaximumPollIterations && IsConnected(); ++iteration)
    {
        FillPollList(!acceptFailed);
        bool error = false;
        // Zero-timeout test: false means nothing is ready and ends the loop. Only a real failure
        // sets error.
        if (!SelectIsReady(mPollList, error))
        {
            LogIf(error, "mgNetworkError: SelectIsReady had an error woops!\n");
            break;
        }
        for (size_t index = 0; index < mPollList.size() && IsConnected(); ++index)
        {
            // Hangup and error count as readable, so a closed peer is still read and its recv
            // reports the close.
            if (!IsReadable(mPollList[index]))
            {
                continue;
            }
            const size_t slot = mPollSlots[index];
            if (slot == kListenSlot)
            {
                LogIf(true, "mgNetwork Info: TCP Server checking for incoming connections.\n");
                // A failed accept sets acceptFailed, and the next pass then leaves the listening
                // socket out of the list.
                AcceptClient(acceptFailed);
            }
            else if (slot < mClients.size() && mClients[slot].socket == mPollList[index].fd)
            {
                received += ReceiveFromClient(slot);
            }
        }
        // Packets gathered during the pass are delivered here. Stream-mode data already reached
        // the handler in ReceiveFromClient.
        DeliverCompletePackets();
    }
    return received;
}

void SocketConnectionServerTCP::FillPollList(bool withListenSocket)
{
    // Both lists are built in step: entry i of mPollList belongs to mPollSlots[i]. For example,
    // with the listening socket and live slots 0 and 2, the slots read kListenSlot, 0, 2.
    mPollList.clear();
    mPollSlots.clear();
    if (withListenSocket)
    {
        mPollList.push_back({mListenSocket, POLLIN, 0});
        mPollSlots.push_back(kListenSlot);
    }
    for (size_t slot = 0; slot < mClients.size(); ++slot)
    {
        if (mClients[slot].socket != kNoSocket)
        {
            mPollList.push_back({mClients[slot].socket, POLLIN, 0});
            mPollSlots.push_back(slot);
        }
    }
}

void SocketConnectionServerTCP::AcceptClient(bool& acceptFailed)
{
    // Finds the lowest free slot. Example: slots 0 and 2 live, 1 free gives slot 1; three live
    // slots give slot 3, which means append.
    size_t slot = 0;
    while (slot < mClients.size() && mClients[slot].socket != kNoSocket)
    {
        ++slot;
    }

    ClientInformation client;
    socklen_t length = sizeof(client.address);
    if (slot >= kMaximumClients)
    {
        // Taken off the queue and closed at once: left waiting, it would keep the listening socket ready in
        // every poll, and the peer would wait for an answer that never comes.
        if (AcceptSocket(mListenSocket, client.socket, reinterpret_cast<sockaddr*>(&client.address), &length))
        {
            CloseSocket(client.socket);
            LogIf(true, "mgError: Maximum clients connected, no open slots, no room for new connection.\n");
        }
        else
        {
            // Setting acceptFailed stops this poll from asking the listening socket again.
            acceptFailed = true;
        }
        return;
    }

    LogIf(true, "mgNetwork Info: Attempting to Accept incoming TCP client connection! %u\n",
          static_cast<unsigned>(slot));
    if (!AcceptSocket(mListenSocket, client.socket, reinterpret_cast<sockaddr*>(&client.address), &length))
    {
        LogIf(true, "mgNetworkError: New incoming TCP client connection failed! %u\n", static_cast<unsigned>(slot));
        acceptFailed = true;
        return;
    }
    LogIf(true, "mgNetwork Info: New incoming TCP client connection established! %u\n", static_cast<unsigned>(slot));
    // slot equals the size only when no freed slot exists, so the table grows by one entry.
    if (slot == mClients.size())
    {
        mClients.push_back(client);
    }
    else
    {
        mClients[slot] = client;
    }
    // The handler hears of the client only after it occupies its slot, so it can send to it at
    // once.
    OnConnectClient(static_cast<unsigned char>(slot));
}

size_t SocketConnectionServerTCP::ReceiveFromClient(size_t slot)
{
    const auto clientId = static_cast<unsigned char>(slot);
    bool closed = false;
    size_t received = 0;
    if (mIsPacketMode)
    {
        auto& client = mClients[slot];
        // Packet mode passes the client's partial packet and the queue mCompletePackets to
        // HandlePartialMessage. Whatever the queue holds is delivered after the pass by
        // DeliverCompletePackets.
        received = ReceivePacketTCP(client.socket, client.packet, closed);
        HandlePartialMessage(client.packet, mCompletePackets, clientId);
    }
    else
    {
        // Stream mode reads up to kStreamBufferSize bytes into the stack buffer and passes them to
        // the handler straight away. size comes back as the byte count.
        unsigned char buffer[kStreamBufferSize];
        size_t size = sizeof(buffer);
        received = ReceiveStreamTCP(mClients[slot].socket, buffer, size, closed);
        if (!closed)
        {
            OnHandlePacket(buffer, size, clientId);
        }
    }
    if (closed)
    {
        LogIf(true, "mgNetwork Error TCP Socket Connection Server with client[%u]\n", static_cast<unsigned>(slot));
        // Re-checked so a slot that is already free is not disconnected twice.
        if (IsClientConnected(clientId))
        {
            DisconnectClientSlot(slot);
        }
    }
    return received;
}

void SocketConnectionServerTCP::DeliverCompletePackets()
{
    // Handlers may send, disconnect or even queue nothing new; the packets of this round are set apart first.
    mDelivering.swap(mCompletePackets);
    // If a handler disconnects the server, the rest of this round's packets are dropped.
    for (const auto& complete : mDelivering)
    {
        if (!IsConnected())
        {
            break;
        }
        OnHandlePacket(complete.packet.data, complete.packet.Size(), complete.clientId);
    }
    // Cleared after the loop, so the next swap gives mCompletePackets an empty vector.
    mDelivering.clear();
}

void SocketConnectionServerTCP::DisconnectClientSlot(size_t slot)
{
    mg_error_if(mClients[slot].socket == kNoSocket, "mgError: The client is already disconnected.");
    if (mClients[slot].socket == kNoSocket)
    {
        return;
    }
    LogIf(true, "mgInfo: Network: Disconnecting clientID( %d ) from the server.\n", static_cast<int>(slot));
    // The slot is free before the handler hears of it, so that nothing the handler does reaches it twice.
    int socket = mClients[slot].socket;
    mClients[slot] = ClientInformation();
    OnDisconnectClient(static_cast<unsigned char>(slot));
    // Closed only after the callback; the handler already sees the slot as free, so it cannot send
    // on this descriptor.
    CloseSocket(socket);
}

bool SocketConnectionServerTCP::SendPacket(const unsigned char* data, size_t size, unsigned char clientId)
{
    if (!IsConnected())
    {
        return false;
    }
    if (clientId == kEveryClient)
    {
        bool sentWhole = true;
        for (size_t slot = 0; slot < mClients.size(); ++slot)
        {
            if (mClients[slot].socket != kNoSocket)
            {
                // SendToSlot is evaluated before the &&, so one client's failure never skips the
                // rest. The result is true only if each live client took the whole packet.
                sentWhole = SendToSlot(slot, data, size) && sentWhole;
            }
        }
        return sentWhole;
    }
    if (!IsClientConnected(clientId))
    {
        LogIf(true, "mgNetwork Warning: Attempting to send packet to client where connection does not exist.\n");
        return false;
    }
    return SendToSlot(clientId, data, size);
}

bool SocketConnectionServerTCP::SendToSlot(size_t slot, const unsigned char* data, size_t size)
{
    auto& client = mClients[slot];
    // After a short send, further sends to this client are refused until Poll disconnects it, so
    // no bytes follow a broken partial packet.
    if (client.sendFailed)
    {
        return false;
    }
    const size_t sent = SendStreamOrPacketTCP(client.socket, data, size);
    // Counts the bytes actually sent, including part of a packet.
    CountBytesSent(sent);
    client.sendFailed = sent != size;
    return !client.sendFailed;
}

void SocketConnectionServerTCP::ClearCompletePackets()
{
    mCompletePackets.clear();
}
} // namespace mgImplementation
