#pragma once
// Loopback fixtures for the socket tests: a handler that writes down what it hears, plain peers on 127.0.0.1
// built straight on the system calls, and a pump that runs network updates until something has happened.
//
// Every wait here ends as soon as what it waits for has happened; its limit, a minute on the steady clock, only
// keeps a broken build from hanging, as a busy machine may hold either end of a connection back for long.

#include "maple_grove/network/unstable/mg_network_update.hpp"
#include "maple_grove/network/unstable/mg_socket_connection.hpp"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace LoopbackPeers
{
using MapleGrove::Network::Unstable::PacketHandlerInterface;
using MapleGrove::Network::Unstable::SocketConnection;
using MapleGrove::Network::Unstable::SocketConnectionType;
using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

constexpr int kPatienceMilliseconds = 60000;

// Every call as one line ("connect", "disconnect", "client+3", "client-3", "packet 3 [12]"), and the packets.
class RecordingHandler : public PacketHandlerInterface
{
public:
    struct Packet
    {
        unsigned char clientId;
        Bytes bytes;
    };

    void OnConnect() override { journal.push_back("connect"); }
    void OnDisconnect() override { journal.push_back("disconnect"); }
    void OnConnectClient(unsigned char clientId) override
    {
        journal.push_back("client+" + std::to_string(clientId));
        connectedClients.push_back(clientId);
    }
    void OnDisconnectClient(unsigned char clientId) override
    {
        journal.push_back("client-" + std::to_string(clientId));
    }
    void OnHandlePacket(const unsigned char* packet, size_t size, unsigned char clientId) override
    {
        journal.push_back("packet " + std::to_string(clientId) + " [" + std::to_string(size) + "]");
        packets.push_back({clientId, Bytes(packet, packet + size)});
        if (onPacket)
        {
            onPacket(clientId);
        }
    }

    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const auto& entry : journal)
        {
            count += entry == line ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> journal;
    std::vector<unsigned char> connectedClients;
    std::vector<Packet> packets;
    std::function<void(unsigned char)> onPacket;
};

// A packet of the given total size: the length byte, then payload bytes counting up from seed.
inline Bytes MakePacket(unsigned char size, unsigned char seed = 1)
{
    Bytes packet(size);
    packet[0] = size;
    for (size_t i = 1; i < size; ++i)
    {
        packet[i] = static_cast<unsigned char>(seed + i);
    }
    return packet;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const auto& part : parts)
    {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

inline Bytes Slice(const Bytes& bytes, size_t from, size_t to)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

inline sockaddr_in Loopback(unsigned short port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

inline unsigned short PortOf(int socket)
{
    sockaddr_in address = {};
    socklen_t length = sizeof(address);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A port the system just handed out and took back, most likely still free.
inline unsigned short FreePort(int socketType)
{
    const int probe = socket(AF_INET, socketType, 0);
    sockaddr_in address = Loopback(0);
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        throw std::runtime_error("cannot find a free port");
    }
    const unsigned short port = PortOf(probe);
    close(probe);
    return port;
}

// Connects a server on a free port and returns the port; another test may take a probed port first, so a
// few are tried.
inline unsigned short ListenOnFreePort(SocketConnection& server, bool isTCP)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const unsigned short port = FreePort(isTCP ? SOCK_STREAM : SOCK_DGRAM);
        if (server.Connect("", port))
        {
            return port;
        }
    }
    throw std::runtime_error("cannot start a server on a free port");
}

// Runs network updates until the condition holds, resting a millisecond between them; false when it still does
// not once the patience has passed.
inline bool PumpUntil(const std::function<bool()>& condition)
{
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
    for (;;)
    {
        MapleGrove::Network::Unstable::UpdateNetworking(0.01f);
        if (condition())
        {
            return true;
        }
        if (Clock::now() >= giveUp)
        {
            return false;
        }
        poll(nullptr, 0, 1);
    }
}

// Sends again, resting a millisecond between tries, until a send fails, as it does once the peer's reset has come
// back (which a busy machine may deliver late); false when every send went through.
inline bool SendUntilRefused(const std::function<bool()>& send)
{
    for (const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMilliseconds); Clock::now() < giveUp;)
    {
        if (!send())
        {
            return true;
        }
        poll(nullptr, 0, 1);
    }
    return false;
}

// A few more network updates, resting a millisecond between them: what ought not to happen has had its chances.
inline void Pump(int updates)
{
    for (int update = 0; update < updates; ++update)
    {
        MapleGrove::Network::Unstable::UpdateNetworking(0.01f);
        poll(nullptr, 0, 1);
    }
}

// A plain blocking socket of the test's own, closed at the end of scope.
class PlainSocket
{
public:
    explicit PlainSocket(int socketType) : mSocket(socket(AF_INET, socketType | SOCK_CLOEXEC, 0))
    {
        if (mSocket < 0)
        {
            throw std::runtime_error("cannot open a socket");
        }
    }
    // Takes over a descriptor opened elsewhere.
    static PlainSocket Adopt(int descriptor)
    {
        PlainSocket adopted;
        adopted.mSocket = descriptor;
        return adopted;
    }
    ~PlainSocket() { Close(); }
    PlainSocket(const PlainSocket&) = delete;
    PlainSocket& operator=(const PlainSocket&) = delete;
    PlainSocket(PlainSocket&& other) noexcept : mSocket(other.mSocket) { other.mSocket = -1; }

    int Descriptor() const { return mSocket; }
    unsigned short Port() const { return PortOf(mSocket); }
    void Close()
    {
        if (mSocket >= 0)
        {
            close(mSocket);
            mSocket = -1;
        }
    }

    void Bind(unsigned short port = 0)
    {
        sockaddr_in address = Loopback(port);
        if (bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            throw std::runtime_error("cannot bind a test socket");
        }
    }
    void Connect(unsigned short port)
    {
        sockaddr_in address = Loopback(port);
        if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            throw std::runtime_error("cannot connect a test socket");
        }
    }
    void Listen()
    {
        Bind();
        listen(mSocket, 16);
    }
    // Waits for a client.
    PlainSocket Accept()
    {
        if (!WaitReadable(kPatienceMilliseconds))
        {
            throw std::runtime_error("no client arrived");
        }
        return Adopt(accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC));
    }

    void Send(const Bytes& bytes) const
    {
        if (send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        {
            throw std::runtime_error("cannot send from a test socket");
        }
    }
    void SendTo(unsigned short port, const Bytes& bytes) const
    {
        sockaddr_in address = Loopback(port);
        sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    // Waits until the peer's system has taken every byte sent so far (TCP).
    void WaitUntilDelivered() const
    {
        for (const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
             Clock::now() < giveUp;)
        {
            int unacknowledged = 0;
            if (ioctl(mSocket, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0)
            {
                return;
            }
            poll(nullptr, 0, 1);
        }
    }
    bool WaitReadable(int milliseconds) const
    {
        pollfd descriptor = {mSocket, POLLIN, 0};
        return poll(&descriptor, 1, milliseconds) == 1;
    }
    // What one read gives; empty when the peer closed or nothing came.
    Bytes Receive(size_t maximum = 4096) const
    {
        Bytes bytes(maximum);
        if (!WaitReadable(kPatienceMilliseconds))
        {
            return {};
        }
        const ssize_t count = recv(mSocket, bytes.data(), bytes.size(), 0);
        bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
        return bytes;
    }
    // True when the peer closed (after any bytes still on the way).
    bool SeesClose() const
    {
        unsigned char byte = 0;
        for (int read = 0; read < 1000 && WaitReadable(kPatienceMilliseconds); ++read)
        {
            const ssize_t count = recv(mSocket, &byte, 1, 0);
            if (count <= 0)
            {
                return true;
            }
        }
        return false;
    }

private:
    PlainSocket() = default;

    int mSocket = -1;
};

inline PlainSocket TcpClientOf(unsigned short port)
{
    PlainSocket client(SOCK_STREAM);
    client.Connect(port);
    return client;
}
} // namespace LoopbackPeers
