#pragma once
// A TCP server in stream or packet mode: it listens on a port and gives each client the first free slot of its
// table, whose number is the client's identifier while it stays.

#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include <netinet/in.h>
#include <poll.h>

#include <vector>

namespace mgImplementation
{
class SocketConnectionServerTCP : public SocketConnectionImplementation
{
public:
    struct ClientInformation
    {
        int socket = kNoSocket;
        sockaddr_in address = {};
        PartialPacket packet;
        // A send fell short, so the peer's stream is broken: the next poll disconnects the client.
        bool sendFailed = false;
    };

    // The type is a server type: 0 for stream mode, 2 for packet mode.
    SocketConnectionServerTCP(const SocketConnectionType& type, PacketHandlerInterface& handler);
    ~SocketConnectionServerTCP() override;

    bool Connect(const std::string& host, const unsigned short& port) override;
    void Disconnect() override;
    void DisconnectClient(unsigned char clientId) override;
    bool IsConnected() const override;
    bool IsClientConnected(unsigned char clientId) const override;
    size_t Poll() override;
    bool SendPacket(const unsigned char* data, size_t size, unsigned char clientId) override;

private:
    static constexpr int kListenBacklog = 255;
    static constexpr int kMaximumPollIterations = 100;
    static constexpr size_t kStreamBufferSize = 4096;

    bool FailConnect();
    // The listening socket (unless accepting failed in this poll) and every client, for one readiness test.
    void FillPollList(bool withListenSocket);
    void AcceptClient(bool& acceptFailed);
    size_t ReceiveFromClient(size_t slot);
    void DeliverCompletePackets();
    void DisconnectClientSlot(size_t slot);
    bool SendToSlot(size_t slot, const unsigned char* data, size_t size);
    void ClearCompletePackets();

    int mListenSocket = kNoSocket;
    sockaddr_in mAddress = {};
    std::vector<ClientInformation> mClients;
    // The descriptors of one readiness test, and the slot each one belongs to (the listening socket: none).
    std::vector<pollfd> mPollList;
    std::vector<size_t> mPollSlots;
    std::vector<CompletePacket> mCompletePackets;
    std::vector<CompletePacket> mDelivering;
    bool mIsPacketMode;
};
} // namespace mgImplementation
