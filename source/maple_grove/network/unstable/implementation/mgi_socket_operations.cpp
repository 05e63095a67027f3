/*
 * Wraps POSIX socket calls for the connection classes: opening, configuring, binding and accepting
 * IPv4 sockets, a non-waiting readiness test, and sending and receiving over TCP and UDP.
 * kNoSocket marks a descriptor as absent, and CloseSocket always sets it back, which the
 * connection classes use as their connected test. Each receive passes its raw result through
 * CheckReceiveErrors, which sorts it into received, would-block or closed, so callers see only a
 * byte count and a closed flag. Sends never wait for the peer: a full TCP send buffer ends a send
 * early, and the returned count shows how much went out.
 */
#include "maple_grove/network/unstable/implementation/mgi_socket_operations.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mgImplementation
{
using MapleGrove::Core::Debug::LogIf;

namespace
{
bool IsWouldBlock(int error)
{
    // EINTR is grouped with would-block, so an interrupted call means "nothing now" rather than a
    // lost connection.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

bool SetOption(int socket, int option)
{
    // Turns on a boolean socket-level option; true only when setsockopt succeeds.
    const int on = 1;
    return setsockopt(socket, SOL_SOCKET, option, &on, sizeof(on)) == 0;
}
} // namespace

// POSIX sockets need no process-wide setup or teardown, so both functions are empty.
void InitializeSocketNetworking() {}
void CleanupSocketNetworking() {}

bool GetServerIP(const std::string& host, std::string& address)
{
    address.clear();
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // Asks for IPv4 results only and uses the first one. On failure no list was allocated, so
    // returning before freeaddrinfo is correct.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    {
        return false;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)) != nullptr)
    {
        address = text;
    }
    freeaddrinfo(found);
    return !address.empty();
}

bool MakeIPv4Address(const std::string& host, unsigned short port, sockaddr_in& address)
{
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // inet_pton accepts only a dotted-quad literal, so a hostname fails here and must go through
    // GetServerIP first.
    return inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1;
}

sockaddr_in AnyIPv4Address(unsigned short port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    return address;
}

bool OpenSocketTCP(int& socket)
{
    // SOCK_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return socket >= 0;
}

bool OpenSocketUDP(int& socket)
{
    socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return socket >= 0;
}

bool OpenNonblockingSocketUDP(int& socket)
{
    // Chooses the failure message first so there is a single report and close path for both
    // failing steps.
    const char* failure = nullptr;
    if (!OpenSocketUDP(socket))
    {
        failure = "mgError: SocketConnectionServerUDP Failed to create a valid UDP socket.";
    }
    else if (!SetNonblocking(socket))
    {
        failure = "mgError: SocketConnectionServerUDP Failed to set socket as non-blocking.";
    }
    if (failure == nullptr)
    {
        return true;
    }
    MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "%s", failure);
    // A half-made connection would count as connected and refuse the next Connect.
    CloseSocket(socket);
    return false;
}

bool CloseSocket(int& socket)
{
    // Negative descriptors are skipped and the variable always ends as kNoSocket, so a second call
    // closes nothing.
    if (socket >= 0)
    {
        close(socket);
    }
    socket = kNoSocket;
    return true;
}

bool ConnectSocket(int& socket, sockaddr* address, size_t length)
{
    return connect(socket, address, static_cast<socklen_t>(length)) == 0;
}

bool BindSocket(int& socket, sockaddr* address, size_t length)
{
    return bind(socket, address, static_cast<socklen_t>(length)) == 0;
}

bool ListenSocket(int& socket, int backlog)
{
    return listen(socket, backlog) == 0;
}

bool AcceptSocket(int& listenSocket, int& clientSocket, sockaddr* address, socklen_t* length)
{
    // Accepted sockets do not inherit O_NONBLOCK here, so they are made non-blocking as they are created.
    clientSocket = accept4(listenSocket, address, length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (clientSocket >= 0)
    {
        return true;
    }
    // errno is saved before LogIf, which could change it.
    const int error = errno;
    clientSocket = kNoSocket;
    LogIf(true, "mgNetwork Error: New TCP incoming client connection failed with error: %d\n", error);
    return false;
}

bool SetNonblocking(int& socket)
{
    // Reads the current flags and adds O_NONBLOCK, keeping any other flags.
    const int flags = fcntl(socket, F_GETFL, 0);
    return flags != -1 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) != -1;
}

bool SetReuseAddress(int& socket)
{
    return SetOption(socket, SO_REUSEADDR);
}

bool SetNoSignalPipe(int&)
{
    // Sends pass MSG_NOSIGNAL on each call, so there is nothing to set on the socket.
    return true;
}

bool SelectIsReady(std::vector<pollfd>& descriptors, bool& error)
{
    error = false;
    // Zero timeout: poll returns at once. A positive count means at least one descriptor has
    // events.
    const int ready = poll(descriptors.data(), descriptors.size(), 0);
    if (ready >= 0)
    {
        return ready > 0;
    }
    // An interrupted poll is not reported as an error, just as "not ready".
    if (!IsWouldBlock(errno))
    {
        LogIf(true, "mgNetwork Warning: Select error: %d (\"%s\")\n", errno, strerror(errno));
        error = true;
    }
    return false;
}

bool IsReadable(const pollfd& descriptor)
{
    // Hangup, error and invalid descriptor count as readable, so the receive path meets the close
    // and reports it.
    return (descriptor.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

size_t SendStreamOrPacketTCP(int& socket, const unsigned char* data, const size_t& size)
{
    mg_error_if(socket == kNoSocket, "mgError: Send TCP Packet, the socket is not connected.");
    // Loops until everything is sent. Example: for 10,000 bytes, if send takes 6,000 and then
    // reports EAGAIN, the function returns 6,000, and the caller compares that with size.
    if (socket == kNoSocket || data == nullptr)
    {
        return 0;
    }
    size_t sent = 0;
    while (sent < size)
    {
        const ssize_t result = send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (result > 0)
        {
            sent += static_cast<size_t>(result);
            continue;
        }
        // A zero result gives error 0 and falls into the error branch, ending the loop.
        const int error = result < 0 ? errno : 0;
        if (error == EINTR)
        {
            continue;
        }
        // Waiting for a peer that does not read would stall the game loop for as long as it likes.
        if (error == EAGAIN || error == EWOULDBLOCK)
        {
            LogIf(true, "mgNetwork Warning: Sending TCP Packet: the peer is not reading, sent: %lu of %lu\n",
                  static_cast<unsigned long>(sent), static_cast<unsigned long>(size));
        }
        else
        {
            LogIf(true, "mgNetwork Error: Sending TCP Packet: %d sent: %lu\n", error, static_cast<unsigned long>(sent));
        }
        break;
    }
    return sent;
}

size_t ReceivePacketTCP(int& socket, PartialPacket& packet, bool& closed)
{
    const int descriptor = socket;
    // The lambda captures the descriptor by value and gives ContinuePacket a recv-based reader.
    return ContinuePacket(
        packet, [descriptor](unsigned char* buffer, size_t size) { return recv(descriptor, buffer, size, 0); }, "TCP",
        closed);
}

size_t ReceiveStreamTCP(int& socket, unsigned char* buffer, size_t& size, bool& closed)
{
    closed = false;
    // size is the buffer capacity going in and the number of bytes received coming out;
    // would-block yields 0 without setting closed.
    const ssize_t result = recv(socket, buffer, size, 0);
    const ReceiveResult sorted = CheckReceiveErrors("TCP-Stream", result);
    closed = sorted == ReceiveResult::kClosed;
    size = sorted == ReceiveResult::kReceived ? static_cast<size_t>(result) : 0;
    return size;
}

size_t SendPacketUDP(int& socket, const unsigned char* data, const size_t& size, const sockaddr* address,
                     socklen_t length)
{
    mg_error_if(socket == kNoSocket, "mgError: Send UDP Packet, the socket is not connected.");
    if (socket == kNoSocket)
    {
        return 0;
    }
    // A UDP send is one datagram. A failure returns 0, which the caller counts as nothing sent.
    const ssize_t result = sendto(socket, data, size, MSG_NOSIGNAL, address, length);
    if (result < 0)
    {
        LogIf(true, "mgNetwork Warning: UDP send error: %d (\"%s\")\n", errno, strerror(errno));
        return 0;
    }
    return static_cast<size_t>(result);
}

size_t ReceivePacketUDP(int& socket, unsigned char* buffer, const size_t& size, sockaddr* fromAddress,
                        socklen_t* fromLength, bool& closed)
{
    mg_error_if(buffer == nullptr, "mgError: Invalid value for parameter packetData, expected non nullptr.");
    mg_error_if(fromAddress == nullptr, "mgError: Invalid value for parameter fromAddress, expected non nullptr.");
    mg_error_if(fromLength == nullptr, "mgError: Invalid value for parameter fromLength, expected non nullptr.");
    closed = false;
    mg_error_if(socket == kNoSocket, "mgError: Receive UDP Packet, the socket is not connected.");
    if (buffer == nullptr || fromAddress == nullptr || fromLength == nullptr || socket == kNoSocket)
    {
        return 0;
    }
    const ssize_t result = recvfrom(socket, buffer, size, 0, fromAddress, fromLength);
    const ReceiveResult sorted = CheckReceiveErrors("UDP", result);
    closed = sorted == ReceiveResult::kClosed;
    // Would-block and closed both return 0, so callers must check closed to tell them apart.
    return sorted == ReceiveResult::kReceived ? static_cast<size_t>(result) : 0;
}

ReceiveResult CheckReceiveErrors(const char* kind, ssize_t result)
{
    // A result of 0 is a peer shutdown for TCP and an empty datagram for UDP; both are sorted as
    // closed.
    if (result > 0)
    {
        return ReceiveResult::kReceived;
    }
    if (result < 0 && IsWouldBlock(errno))
    {
        return ReceiveResult::kWouldBlock;
    }
    if (result == 0)
    {
        LogIf(true, "mgNetwork Error Receiving %s Packet: 0 bytes of data to indicate close.\n", kind);
    }
    else
    {
        LogIf(true, "mgNetwork Error Receiving %s Packet: %d (\"%s\")\n", kind, errno, strerror(errno));
    }
    return ReceiveResult::kClosed;
}

void* get_in_addr(sockaddr* address)
{
    // Returns the IPv4 address field for AF_INET and the IPv6 address field for any other family.
    if (address->sa_family == AF_INET)
    {
        return &reinterpret_cast<sockaddr_in*>(address)->sin_addr;
    }
    return &reinterpret_cast<sockaddr_in6*>(address)->sin6_addr;
}
} // namespace mgImplementation
