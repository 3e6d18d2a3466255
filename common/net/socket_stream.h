// socket_stream.h -- the TCP connection beneath a packet stream: opened by connecting or by
// accepting one peer, read and written as a byte channel. Each operation of the stream above may
// set a deadline for the waits it causes, and any thread may cancel the connection.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/net/byte_channel.h"
#include "common/os/tcp_socket.h"

enum class SocketMode {
  Accept = 0,   // wait for one peer to connect to the port
  Connect = 1,  // connect to a peer's port
};

class SocketStream final : public ByteChannel {
 public:
  // Opens anew, closing what was open; false with the reason in Status().
  bool Open(std::string_view address, int port, SocketMode mode);
  bool IsOpen() const { return Socket.IsOpen(); }
  void Close() { Socket.Close(); }
  os::SocketStatus Status() const { return LastStatus; }

  // Waits caused from now on end at `deadline` (os::NoDeadline: no end).
  void SetDeadline(os::SocketDeadline deadline) { Deadline = deadline; }
  // Safe from any thread; see os::TcpSocket::Cancel.
  void Cancel() { Socket.Cancel(); }

  std::string PeerAddress() const { return Socket.PeerAddress(); }
  int PeerPort() const { return Socket.PeerPort(); }

  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override;
  bool WriteAll(const std::uint8_t* data, std::size_t size) override;

 private:
  os::TcpSocket Socket;
  os::SocketStatus LastStatus = os::SocketStatus::None;
  os::SocketDeadline Deadline = os::NoDeadline;
};
