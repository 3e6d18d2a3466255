// tcp_socket.cpp -- TCP connections on POSIX sockets. The socket never blocks in a system call:
// every wait is a poll() on the socket and on the cancel event, bounded by the caller's deadline.
#include "common/os/tcp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace os {
namespace {

constexpr int ListenBacklog = 5;
constexpr int HighestPort = 65535;

bool ValidPort(int port) { return port >= 0 && port <= HighestPort; }

// Milliseconds for poll(): -1 without a deadline, otherwise what remains, rounded up so a wait
// never ends just before the deadline and spins.
int RemainingMilliseconds(SocketDeadline deadline) {
  if (deadline == NoDeadline) return -1;
  const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - SocketClock::now()).count();
  return static_cast<int>(std::clamp<long long>(remaining, 0, INT_MAX));
}

int NewSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// The first IPv4 address for a numeric address or a host name.
bool Resolve(std::string_view address, int port, sockaddr_in& resolved) {
  if (address.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(std::string(address).c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  std::memcpy(&resolved, found->ai_addr, sizeof resolved);
  ::freeaddrinfo(found);
  resolved.sin_port = htons(static_cast<std::uint16_t>(port));
  return true;
}

}  // namespace

TcpSocket::TcpSocket() : WakeEvent(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TcpSocket::~TcpSocket() {
  Close();
  if (WakeEvent >= 0) ::close(WakeEvent);
}

void TcpSocket::Close() {
  if (Descriptor >= 0) ::close(Descriptor);
  Descriptor = -1;
}

void TcpSocket::Cancel() {
  CancelRequested.store(true);
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(WakeEvent, &one, sizeof one);
}

TcpSocket::Wait TcpSocket::WaitFor(int descriptor, short events, SocketDeadline deadline) const {
  for (;;) {
    if (CancelRequested.load() || WakeEvent < 0) return Wait::Stopped;
    pollfd items[2] = {{descriptor, events, 0}, {WakeEvent, POLLIN, 0}};
    const int ready = ::poll(items, 2, RemainingMilliseconds(deadline));
    if (ready < 0 && errno != EINTR) return Wait::Stopped;
    if (items[1].revents != 0) return Wait::Stopped;
    // An error or hang-up counts as ready: the call that follows reports it.
    if (ready > 0 && items[0].revents != 0) return Wait::Ready;
    if (deadline != NoDeadline && SocketClock::now() >= deadline) return Wait::Stopped;
  }
}

SocketStatus TcpSocket::Fail(SocketStatus status) {
  Close();
  return status;
}

SocketStatus TcpSocket::Connect(std::string_view address, int port, SocketDeadline deadline) {
  Close();
  Descriptor = NewSocket();
  if (Descriptor < 0 || WakeEvent < 0) return Fail(SocketStatus::CreateFailed);
  sockaddr_in peer{};
  if (!Resolve(address, port, peer)) return Fail(SocketStatus::AddressUnresolvable);
  if (port <= 0 || !ValidPort(port)) return Fail(SocketStatus::ConnectFailed);
  if (::connect(Descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return SocketStatus::None;
  if (errno != EINPROGRESS && errno != EINTR) return Fail(SocketStatus::ConnectFailed);
  if (WaitFor(Descriptor, POLLOUT, deadline) != Wait::Ready) return Fail(SocketStatus::ConnectFailed);
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(Descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
    return Fail(SocketStatus::ConnectFailed);
  return SocketStatus::None;
}

SocketStatus TcpSocket::Accept(int port, SocketDeadline deadline) {
  Close();
  Descriptor = NewSocket();  // the listener until a peer connects
  if (Descriptor < 0 || WakeEvent < 0) return Fail(SocketStatus::CreateFailed);
  // A host opens the port anew for every client; the previous connection's closing state must
  // not keep the port taken.
  const int reuse = 1;
  ::setsockopt(Descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!ValidPort(port)) return Fail(SocketStatus::BindFailed);
  local.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(Descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    return Fail(SocketStatus::BindFailed);
  if (::listen(Descriptor, ListenBacklog) != 0) return Fail(SocketStatus::ListenFailed);
  int connection = -1;
  while (connection < 0) {
    if (WaitFor(Descriptor, POLLIN, deadline) != Wait::Ready) return Fail(SocketStatus::AcceptFailed);
    connection = ::accept4(Descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // A peer that gave up between the wake-up and the accept is not a failure: wait for the next.
    if (connection < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
      return Fail(SocketStatus::AcceptFailed);
  }
  const int listener = Descriptor;
  Descriptor = connection;
  if (::close(listener) != 0) return Fail(SocketStatus::ListenerCloseFailed);
  return SocketStatus::None;
}

std::size_t TcpSocket::Receive(std::uint8_t* buffer, std::size_t size, SocketDeadline deadline) {
  while (Descriptor >= 0 && size > 0 && !CancelRequested.load()) {
    const ssize_t got = ::recv(Descriptor, buffer, size, MSG_DONTWAIT);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    if (WaitFor(Descriptor, POLLIN, deadline) != Wait::Ready) return 0;
  }
  return 0;
}

bool TcpSocket::SendAll(const std::uint8_t* data, std::size_t size, SocketDeadline deadline) {
  std::size_t sent = 0;
  while (sent < size) {
    if (Descriptor < 0 || CancelRequested.load()) return false;
    // MSG_NOSIGNAL: a peer that has closed makes the send fail instead of killing the process.
    const ssize_t put = ::send(Descriptor, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (WaitFor(Descriptor, POLLOUT, deadline) != Wait::Ready) return false;
  }
  return true;
}

std::string TcpSocket::PeerAddress() const {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  char text[INET_ADDRSTRLEN] = {};
  if (Descriptor < 0 || ::getpeername(Descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
      ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text) == nullptr)
    return {};
  return text;
}

int TcpSocket::PeerPort() const {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (Descriptor < 0 || ::getpeername(Descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohs(peer.sin_port);
}

}  // namespace os
