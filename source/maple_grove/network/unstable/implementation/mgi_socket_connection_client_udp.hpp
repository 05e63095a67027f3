#pragma once
// A UDP client: datagrams to one server address, and whatever datagrams reach its port. There is no handshake,
// so Connect succeeds without contacting the server.

#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include <netinet/in.h>

namespace mgImplementation
{
class SocketConnectionClientUDP : public SocketConnectionImplementation
{
public:
    explicit SocketConnectionClientUDP(PacketHandlerInterface& handler);
    ~SocketConnectionClientUDP() override;

    bool Connect(const std::string& host, const unsigned short& port) override;
    void Disconnect() override;
    void DisconnectClient(unsigned char clientId) override;
    bool IsConnected() const override;
    size_t Poll() override;
    bool SendPacket(const unsigned char* data, size_t size, unsigned char clientId) override;

private:
    bool IsServer(const sockaddr_in& sender) const;

    static constexpr int kMaximumDatagramsPerPoll = 10;
    static constexpr size_t kDatagramBufferSize = 512;

    int mSocket = kNoSocket;
    sockaddr_in mAddress = {};
};
} // namespace mgImplementation
