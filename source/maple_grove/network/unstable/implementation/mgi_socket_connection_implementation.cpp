/*
 * Creates and destroys socket connections by type, keeps the process-wide count at most 255, and
 * gives every connection the shared per-update behaviour. CreateConnection picks the subclass from
 * the type and counts it; DestroyConnection deletes and uncounts it, so connections must be
 * released through it for the count to stay right. Each network update resets the recent counters
 * and polls, adding what Poll received to the totals.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_client_tcp.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_client_udp.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_server_tcp.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_server_udp.hpp"

#include <algorithm>
#include <limits>

namespace mgImplementation
{
using namespace MapleGrove::Network::Unstable;

MapleGrove::uint8 theNumberOfConnections = 0;

namespace
{
MapleGrove::uint32 ClampedAdd(MapleGrove::uint32 counter, size_t bytes)
{
    // Adds without wrapping: with counter 4294967290 and 10 bytes, room is 5 and the result stops
    // at 4294967295.
    const size_t room = std::numeric_limits<MapleGrove::uint32>::max() - counter;
    return counter + static_cast<MapleGrove::uint32>(std::min(bytes, room));
}
} // namespace

SocketConnectionImplementation* SocketConnectionImplementation::CreateConnection(const SocketConnectionType& type,
                                                                                 PacketHandlerInterface& handler)
{
    mg_error_if(theNumberOfConnections == kMaximumNumberOfConnections,
                "mgExternalError: Already created maximum number of connections!");
    if (theNumberOfConnections == kMaximumNumberOfConnections)
    {
        return nullptr;
    }

    SocketConnectionImplementation* connection = nullptr;
    switch (type)
    {
    case kSocketConnectionServerTCPStream:
    case kSocketConnectionServerTCPPacket:
        connection = new SocketConnectionServerTCP(type, handler);
        break;
    case kSocketConnectionClientTCPStream:
    case kSocketConnectionClientTCPPacket:
        connection = new SocketConnectionClientTCP(type, handler);
        break;
    case kSocketConnectionServerUDP:
        connection = new SocketConnectionServerUDP(handler);
        break;
    case kSocketConnectionClientUDP:
        connection = new SocketConnectionClientUDP(handler);
        break;
    default:
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "mgInternalError: Unhandled case for connectionType %d.", static_cast<int>(type));
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "mgError: Was unable to create a newConnection.");
        return nullptr;
    }
    ++theNumberOfConnections;
    return connection;
}

void SocketConnectionImplementation::DestroyConnection(SocketConnectionImplementation* connection)
{
    mg_error_if(connection == nullptr,
                "mgExternalError: Expected a valid connection to be used in DestroyConnection().");
    if (connection == nullptr)
    {
        return;
    }
    mg_error_if(theNumberOfConnections == 0, "mgError: Somehow more connections were destroyed than created!");
    // Deleting also takes the connection out of the update registry through the NetworkUpdatable
    // destructor.
    delete connection;
    // Guarded so a mismatched destroy cannot wrap the uint8 count around to 255.
    if (theNumberOfConnections > 0)
    {
        --theNumberOfConnections;
    }
}

SocketConnectionImplementation::SocketConnectionImplementation(PacketHandlerInterface& handler) : mHandler(handler) {}

void SocketConnectionImplementation::OnUpdateNetworking(float)
{
    // Reset at the start of each update, so recent sent counts whatever was sent since this update
    // began, and recent received is just this poll's share.
    mRecentBytesSent = 0;
    mRecentBytesReceived = 0;
    if (IsConnected())
    {
        // Poll returns size_t; clamping keeps a large count from wrapping the 32-bit recent
        // figure.
        mRecentBytesReceived = ClampedAdd(0, Poll());
    }
    mTotalBytesReceived += mRecentBytesReceived;
}

bool SocketConnectionImplementation::IsClientConnected(unsigned char) const
{
    return false;
}

void SocketConnectionImplementation::CountBytesSent(size_t bytes)
{
    // The 64-bit total is added unclamped; only the 32-bit recent figure saturates.
    mTotalBytesSent += bytes;
    mRecentBytesSent = ClampedAdd(mRecentBytesSent, bytes);
}
} // namespace mgImplementation
