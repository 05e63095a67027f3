/*
 * Wraps the connection implementation that the factory creates for the given type, and forwards
 * each call to it. A null implementation is reported at construction and then tolerated: every
 * query returns false or 0, and every command does nothing. The destructor hands the object back
 * to DestroyConnection instead of deleting it, so creation and destruction stay paired through the
 * same factory.
 */
#include "maple_grove/network/unstable/mg_socket_connection.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_connection_implementation.hpp"
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

namespace MapleGrove::Network::Unstable
{
using mgImplementation::SocketConnectionImplementation;

SocketConnection::SocketConnection(const SocketConnectionType& type, PacketHandlerInterface& handler)
    : mImplementation(SocketConnectionImplementation::CreateConnection(type, handler))
{
    mg_error_if(mImplementation == nullptr, "mgInternalError: Expected SocketConnection implementation to be valid.");
}

SocketConnection::~SocketConnection()
{
    if (mImplementation != nullptr)
    {
        SocketConnectionImplementation::DestroyConnection(mImplementation);
    }
}

bool SocketConnection::Connect(const std::string& host, const unsigned short& port)
{
    // Short-circuits to false when the factory gave nothing, so a failed construction shows up as
    // a failed connect.
    return mImplementation != nullptr && mImplementation->Connect(host, port);
}

void SocketConnection::Disconnect()
{
    if (mImplementation != nullptr)
    {
        mImplementation->Disconnect();
    }
}

void SocketConnection::DisconnectClient(unsigned char clientId)
{
    if (mImplementation != nullptr)
    {
        mImplementation->DisconnectClient(clientId);
    }
}

bool SocketConnection::IsConnected() const
{
    return mImplementation != nullptr && mImplementation->IsConnected();
}

bool SocketConnection::IsClientConnected(unsigned char clientId) const
{
    return mImplementation != nullptr && mImplementation->IsClientConnected(clientId);
}

bool SocketConnection::SendPacket(const unsigned char* data, const size_t& size)
{
    // kEveryClient makes a server send to all of its clients; a client connection sends to its
    // server.
    return SendPacketTo(data, size, mgImplementation::kEveryClient);
}

bool SocketConnection::SendPacketTo(const unsigned char* data, const size_t& size, unsigned char clientId)
{
    return mImplementation != nullptr && mImplementation->SendPacket(data, size, clientId);
}

uint64 SocketConnection::GetTotalBytesReceived() const
{
    // Returns 0 without an implementation, the same value as a connection that has moved no bytes.
    return mImplementation != nullptr ? mImplementation->GetTotalBytesReceived() : 0;
}

uint32 SocketConnection::GetRecentBytesReceived() const
{
    return mImplementation != nullptr ? mImplementation->GetRecentBytesReceived() : 0;
}

uint64 SocketConnection::GetTotalBytesSent() const
{
    return mImplementation != nullptr ? mImplementation->GetTotalBytesSent() : 0;
}

uint32 SocketConnection::GetRecentBytesSent() const
{
    return mImplementation != nullptr ? mImplementation->GetRecentBytesSent() : 0;
}

std::string GetServerIP(const std::string& host)
{
    std::string address;
    // The success flag is not used; the result is read from address alone, and the header promises
    // "" for a host with no IPv4 address.
    mgImplementation::GetServerIP(host, address);
    return address;
}
} // namespace MapleGrove::Network::Unstable
