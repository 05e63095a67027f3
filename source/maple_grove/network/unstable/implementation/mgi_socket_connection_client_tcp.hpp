#pragma once
// A TCP client in stream or packet mode. Its connect may still be under way when Connect returns; the poll
// that finds it complete tells the handler.

#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include <netinet/in.h>

namespace mgImplementation
{
class SocketConnectionClientTCP : public SocketConnectionImplementation
{
public:
    // The type is a client type: 1 for stream mode, 3 for packet mode.
    SocketConnectionClientTCP(const SocketConnectionType& type, PacketHandlerInterface& handler);
    ~SocketConnectionClientTCP() override;

    bool Connect(const std::string& host, const unsigned short& port) override;
    void Disconnect() override;
    void DisconnectClient(unsigned char clientId) override;
    // Also while the connect is under way.
    bool IsConnected() const override;
    size_t Poll() override;
    bool SendPacket(const unsigned char* data, size_t size, unsigned char clientId) override;

private:
    static constexpr int kMaximumPollIterations = 100;
    static constexpr size_t kStreamBufferSize = 4096;

    size_t PollPendingConnect();
    size_t PollEstablished();

    int mSocket = kNoSocket;
    sockaddr_in mAddress = {};
    PartialPacket mPacket;
    bool mIsPacketMode;
    bool mIsEstablished = false;
    // A send fell short, so the stream is broken: the next poll disconnects.
    bool mSendFailed = false;
};
} // namespace mgImplementation
