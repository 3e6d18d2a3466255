// socket_stream.cpp -- the packet stream's TCP connection as a byte channel.
#include "common/net/socket_stream.h"

bool SocketStream::Open(std::string_view address, int port, SocketMode mode) {
  // The stream's current deadline limits the wait; the outcome stays in LastStatus for Status().
  LastStatus = mode == SocketMode::Connect ? Socket.Connect(address, port, Deadline) : Socket.Accept(port, Deadline);
  return LastStatus == os::SocketStatus::None;
}

// Reads what Socket.Receive delivers before the deadline set by the stream above.
std::size_t SocketStream::ReadSome(std::uint8_t* buffer, std::size_t size) {
  return Socket.Receive(buffer, size, Deadline);
}

bool SocketStream::WriteAll(const std::uint8_t* data, std::size_t size) { return Socket.SendAll(data, size, Deadline); }
