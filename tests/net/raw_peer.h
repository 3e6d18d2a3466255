// raw_peer.h -- the other end of a packet stream made of plain sockets on loopback, and packets
// written byte by byte: what a peer sends and receives is checked without the code under test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace nettest {

// A packet as on the wire: "Q7PK", a zero byte, then type, size and sequence little-endian and the
// data. `claimedSize` puts another size in the header than the data has.
inline std::string Wire(std::int32_t type, const std::string& data, std::int32_t sequence,
                        std::optional<std::int32_t> claimedSize = std::nullopt) {
  std::string bytes("Q7PK", 4);
  bytes += '\0';
  for (const std::int32_t field : {type, claimedSize.value_or(static_cast<std::int32_t>(data.size())), sequence}) {
    const auto value = static_cast<std::uint32_t>(field);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  }
  return bytes + data;
}

// A port nobody listens on now: the system picks it for a socket bound to port 0.
inline int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

class RawPeer {
 public:
  RawPeer() = default;
  ~RawPeer() { Close(); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // Listens on a port the system chooses (loopback only); Port() tells which.
  bool Listen() {
    Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    return ::bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(Listener, 1) == 0 &&
           ::getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           (ListenPort = ntohs(address.sin_port)) > 0;
  }
  int Port() const { return ListenPort; }
  bool Accept() {
    Connection = ::accept(Listener, nullptr, nullptr);
    return Connection >= 0;
  }

  // Connects to a port on loopback, trying again while nobody listens there yet.
  bool Connect(int port, std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
      Connection = ::socket(AF_INET, SOCK_STREAM, 0);
      const sockaddr_in address = Loopback(port);
      if (::connect(Connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
      ::close(Connection);
      Connection = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  int LocalPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(Connection, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }

  bool Send(const std::string& bytes) const {
    return ::send(Connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Exactly `count` bytes, or what came before the connection ended or a second passed in silence.
  std::string Read(std::size_t count) const {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < count) {
      pollfd item{Connection, POLLIN, 0};
      if (::poll(&item, 1, 1000) <= 0) break;
      const ssize_t got = ::recv(Connection, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }
  // One packet as it arrived: its 17 header bytes and its data.
  std::string ReadPacket() const {
    std::string packet = Read(17);
    if (packet.size() < 17) return packet;
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(packet[9 + i]);
    return packet + Read(size);
  }
  void Close() {
    for (int* fd : {&Connection, &Listener}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  int Listener = -1;
  int Connection = -1;
  int ListenPort = 0;
};

}  // namespace nettest
