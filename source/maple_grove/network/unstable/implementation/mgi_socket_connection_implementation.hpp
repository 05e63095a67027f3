#pragma once
// The common base of the four kinds of socket connection: the handler, the byte counters, the per-update poll
// and the process-wide count of connections.

#include "maple_grove/network/unstable/implementation/mgi_network_updatable.hpp"
#include "maple_grove/network/unstable/mg_socket_connection.hpp"

#include <cstddef>
#include <string>

namespace mgImplementation
{
constexpr MapleGrove::uint8 kMaximumNumberOfConnections = 255;
// Live connection objects.
extern MapleGrove::uint8 theNumberOfConnections;

// Slot numbers run from 0 to 254; 255 addresses every client, or the server in a client's handler calls.
constexpr unsigned char kEveryClient = 255;
constexpr size_t kMaximumClients = 255;

class SocketConnectionImplementation : public NetworkUpdatable
{
public:
    using PacketHandlerInterface = MapleGrove::Network::Unstable::PacketHandlerInterface;
    using SocketConnectionType = MapleGrove::Network::Unstable::SocketConnectionType;

    // Null (after a report) for an unknown type or when 255 connections exist already.
    static SocketConnectionImplementation* CreateConnection(const SocketConnectionType& type,
                                                            PacketHandlerInterface& handler);
    static void DestroyConnection(SocketConnectionImplementation* connection);

    explicit SocketConnectionImplementation(PacketHandlerInterface& handler);
    ~SocketConnectionImplementation() override = default;

    // Clears the recent counters, then polls while connected.
    void OnUpdateNetworking(float deltaTime) override;

    virtual bool Connect(const std::string& host, const unsigned short& port) = 0;
    virtual void Disconnect() = 0;
    virtual void DisconnectClient(unsigned char clientId) = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsClientConnected(unsigned char clientId) const;
    // Handles what arrived, without waiting; the bytes received.
    virtual size_t Poll() = 0;
    virtual bool SendPacket(const unsigned char* data, size_t size, unsigned char clientId) = 0;

    MapleGrove::uint64 GetTotalBytesSent() const { return mTotalBytesSent; }
    MapleGrove::uint64 GetTotalBytesReceived() const { return mTotalBytesReceived; }
    MapleGrove::uint32 GetRecentBytesSent() const { return mRecentBytesSent; }
    MapleGrove::uint32 GetRecentBytesReceived() const { return mRecentBytesReceived; }

protected:
    void OnConnect() { mHandler.OnConnect(); }
    void OnDisconnect() { mHandler.OnDisconnect(); }
    void OnConnectClient(unsigned char clientId) { mHandler.OnConnectClient(clientId); }
    void OnDisconnectClient(unsigned char clientId) { mHandler.OnDisconnectClient(clientId); }
    void OnHandlePacket(const unsigned char* packet, size_t size, unsigned char clientId)
    {
        mHandler.OnHandlePacket(packet, size, clientId);
    }

    // Every send adds what went out.
    void CountBytesSent(size_t bytes);

private:
    PacketHandlerInterface& mHandler;
    MapleGrove::uint64 mTotalBytesSent = 0;
    MapleGrove::uint64 mTotalBytesReceived = 0;
    MapleGrove::uint32 mRecentBytesSent = 0;
    MapleGrove::uint32 mRecentBytesReceived = 0;
};
} // namespace mgImplementation
