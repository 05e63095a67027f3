#pragma once
// A UDP server: it learns its clients from the addresses datagrams come from, and forgets a client that has
// sent nothing for 6000 polls.

#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include <netinet/in.h>

#include <vector>

namespace mgImplementation
{
class SocketConnectionServerUDP : public SocketConnectionImplementation
{
public:
    struct ClientEntry
    {
        sockaddr_in address = {};
        MapleGrove::uint16 pollsSinceLastDatagram = 0;
        bool inUse = false;
    };

    explicit SocketConnectionServerUDP(PacketHandlerInterface& handler);
    ~SocketConnectionServerUDP() override;

    bool Connect(const std::string& host, const unsigned short& port) override;
    void Disconnect() override;
    void DisconnectClient(unsigned char clientId) override;
    bool IsConnected() const override;
    bool IsClientConnected(unsigned char clientId) const override;
    size_t Poll() override;
    bool SendPacket(const unsigned char* data, size_t size, unsigned char clientId) override;

    // The first entry with the address's IPv4 address and port, or 255.
    unsigned char FindClientIndex(const sockaddr_in* address, const size_t& length) const;
    // Counts one more silent poll for every client and disconnects those silent for more than maximum polls.
    void IncrementPollCountAndPurgeClients(MapleGrove::uint16 maximum);

    static constexpr MapleGrove::uint16 kMaximumSilentPolls = 6000;

private:
    static constexpr int kMaximumDatagramsPerPoll = 10;
    static constexpr size_t kDatagramBufferSize = 512;

    // The identifier of a new client at the address, or 255 when the table is full.
    unsigned char AddClient(const sockaddr_in& address);
    bool SendToClient(const ClientEntry& client, const unsigned char* data, size_t size);

    int mSocket = kNoSocket;
    sockaddr_in mAddress = {};
    std::vector<ClientEntry> mClients;
};
} // namespace mgImplementation
