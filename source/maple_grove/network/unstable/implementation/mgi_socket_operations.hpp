#pragma once
// The socket operations every connection shares, over the system's BSD socket calls.
//
// A socket is an int and kNoSocket means none. Every socket is non-blocking and close-on-exec, every send
// passes MSG_NOSIGNAL so that a peer that has gone cannot end the process with SIGPIPE, and readiness is asked
// of poll, which has no limit on descriptor numbers.

#include "maple_grove/network/unstable/implementation/mgi_partial_packet.hpp"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstddef>
#include <string>
#include <vector>

namespace mgImplementation
{
constexpr int kNoSocket = -1;

// The socket facility needs no start or end on this platform.
void InitializeSocketNetworking();
void CleanupSocketNetworking();

// Resolves the host with the system's resolver; the first IPv4 address in dotted form.
bool GetServerIP(const std::string& host, std::string& address);
// A dotted IPv4 address and a port as a socket address; false for any other text (no name lookup).
bool MakeIPv4Address(const std::string& host, unsigned short port, sockaddr_in& address);
// Every local address at the port.
sockaddr_in AnyIPv4Address(unsigned short port);

bool OpenSocketTCP(int& socket);
bool OpenSocketUDP(int& socket);
// A non-blocking UDP socket for either kind of UDP connection; a failure is reported and leaves no socket.
bool OpenNonblockingSocketUDP(int& socket);
// Closes the socket and sets it to kNoSocket; nothing for kNoSocket.
bool CloseSocket(int& socket);
bool ConnectSocket(int& socket, sockaddr* address, size_t length);
bool BindSocket(int& socket, sockaddr* address, size_t length);
bool ListenSocket(int& socket, int backlog);
// Accepts one waiting client into a new non-blocking socket. A client that gave up before it was accepted, or
// none waiting, is a logged failure and not an error: the peer decides it.
bool AcceptSocket(int& listenSocket, int& clientSocket, sockaddr* address, socklen_t* length);
bool SetNonblocking(int& socket);
// SO_REUSEADDR, so that a server restarts on its port while connections of its last run are still closing.
// (SO_REUSEPORT would let a second process bind the same port and take a share of the clients.)
bool SetReuseAddress(int& socket);
// Sockets here never raise SIGPIPE: sends pass MSG_NOSIGNAL, so no socket option is needed.
bool SetNoSignalPipe(int& socket);

// Asks poll whether any of the descriptors can be read, without waiting; their revents tell which. A failure
// other than an interruption logs a warning and sets error.
bool SelectIsReady(std::vector<pollfd>& descriptors, bool& error);
// True when a poll result means the descriptor has something to read: data, a close or an error.
bool IsReadable(const pollfd& descriptor);

// Sends the bytes and returns how many went out. Stops short instead of waiting when the peer does not read
// fast enough to take them (the connection then has a broken stream and must close), or on a failure.
size_t SendStreamOrPacketTCP(int& socket, const unsigned char* data, const size_t& size);
// Continues the packet from the socket (ContinuePacket with the kind "TCP").
size_t ReceivePacketTCP(int& socket, PartialPacket& packet, bool& closed);
// A single recv of at most size bytes. The count it got is returned and also written back into size; that is 0
// if nothing was waiting, and 0 with closed set when the peer hung up or the read failed.
size_t ReceiveStreamTCP(int& socket, unsigned char* buffer, size_t& size, bool& closed);

// One datagram to the address; the bytes sent, 0 on a failure (logged).
size_t SendPacketUDP(int& socket, const unsigned char* data, const size_t& size, const sockaddr* address,
                     socklen_t length);
// One datagram, cut to the buffer's size, with its sender; 0 when none is waiting. A zero-length datagram or a
// failure logs a line and sets closed.
size_t ReceivePacketUDP(int& socket, unsigned char* buffer, const size_t& size, sockaddr* fromAddress,
                        socklen_t* fromLength, bool& closed);

enum class ReceiveResult
{
    kReceived = 0,
    kWouldBlock = 1,
    kClosed = 2,
};
// Sorts the result of a receive call (errno holds its failure); a close or a failure is logged with the kind
// of connection ("TCP", "TCP-Stream", "UDP").
ReceiveResult CheckReceiveErrors(const char* kind, ssize_t result);

// The address part of an IPv4 or IPv6 socket address.
void* get_in_addr(sockaddr* address);
} // namespace mgImplementation
