// tcp_socket.h -- one TCP connection over IPv4, opened by connecting to a peer or by accepting the
// one peer that connects to a port. Every call that waits can be given a deadline and can be
// cancelled from another thread, so no caller waits for ever on a silent or vanished peer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

using SocketClock = std::chrono::steady_clock;
// The moment a waiting call gives up; NoDeadline waits as long as it takes (or until cancelled).
using SocketDeadline = SocketClock::time_point;
constexpr SocketDeadline NoDeadline = SocketDeadline::max();

// Why opening failed; the numbers are those the packet stream reports.
enum class SocketStatus {
  None = 0,
  CreateFailed = 1,
  BindFailed = 2,
  AddressUnresolvable = 3,
  ConnectFailed = 4,
  ListenFailed = 5,
  AcceptFailed = 6,
  ListenerCloseFailed = 7,
};

class TcpSocket {
 public:
  TcpSocket();
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Connects to `address` (a dotted numeric address or a host name) at `port`.
  SocketStatus Connect(std::string_view address, int port, SocketDeadline deadline);
  // Listens on `port` of every local address until one peer connects, then keeps only that
  // connection.
  SocketStatus Accept(int port, SocketDeadline deadline);
  bool IsOpen() const { return Descriptor >= 0; }
  void Close();

  // Waits for bytes and reads up to `size` of them; 0 when the peer closed the connection, on an
  // error, at the deadline and once cancelled.
  std::size_t Receive(std::uint8_t* buffer, std::size_t size, SocketDeadline deadline);
  // Sends every byte or fails (an error, the deadline, cancelled). A peer that has gone away
  // makes it fail; it never raises a signal.
  bool SendAll(const std::uint8_t* data, std::size_t size, SocketDeadline deadline);

  // Safe from any thread: the call waiting now ends at once, and so does every later one. A
  // cancelled socket stays cancelled; a new connection needs a new socket.
  void Cancel();
  bool Cancelled() const { return CancelRequested.load(); }

  // The peer's numeric address and port, "" and 0 when not connected.
  std::string PeerAddress() const;
  int PeerPort() const;

 private:
  enum class Wait { Ready, Stopped };
  // Waits until `descriptor` is ready for `events`, the deadline passes or the socket is cancelled.
  Wait WaitFor(int descriptor, short events, SocketDeadline deadline) const;
  SocketStatus Fail(SocketStatus status);

  int Descriptor = -1;
  // Written by Cancel; every wait watches it beside the socket. It lives as long as the object, so
  // a cancel racing with Close never touches a descriptor number that was given out again.
  int WakeEvent = -1;
  std::atomic<bool> CancelRequested{false};
};

}  // namespace os
