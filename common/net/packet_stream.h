// packet_stream.h -- Q7PacketStream: packets over one TCP connection, with the handshake that
// trades names, sequence numbers on every packet, recovery from stray bytes before a header, and
// whole files sent as packets. Everything that arrives is checked: sizes against the packet type's
// limit, names for folders and paths. A stream is used by one thread at a time; any thread may
// cancel it.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/net/byte_stream.h"
#include "common/net/packet.h"
#include "common/net/result_codes.h"
#include "common/net/socket_stream.h"

constexpr int DefaultPacketPort = 11111;
// Names and addresses learned from the peer are cut to this many characters.
constexpr std::size_t PeerTextLimit = 256;
// Stray bytes skipped before a header: this many are recovered from, one more is "No packet".
constexpr std::size_t GarbageLimit = 20;

enum class StreamMode {
  Accept = 0,    // wait for one client on this machine, then the host's side of the handshake
  Connect = 1,   // connect to a host, then the client's side of the handshake
  NameOnly = 2,  // only take the local name
};

class Q7PacketStream {
 public:
  // A stream over its own TCP connection.
  Q7PacketStream();
  // A stream over `channel` (memory in tests and fuzzing): Open runs the handshake over it
  // without opening a connection.
  explicit Q7PacketStream(ByteChannel& channel);
  Q7PacketStream(const Q7PacketStream&) = delete;
  Q7PacketStream& operator=(const Q7PacketStream&) = delete;

  PacketResult Open(std::string_view localName, std::string_view address, StreamMode mode,
                    int port = DefaultPacketPort);
  void Close();

  // Numbers the packet with the next sequence number and sends it whole.
  PacketResult Send(Q7Packet& packet);
  // The next packet, owning its data. After a failure past its header the packet keeps the type,
  // size and sequence number that were read, without data, for the caller's log.
  PacketResult Receive(Q7Packet& packet);
  PacketResult Receive(Q7Packet& packet, std::int32_t type);

  // Sends the file's name (without its folder) as a type 4 packet, then its contents as one
  // packet of `type`.
  PacketResult SendFile(std::string_view filename, std::int32_t type);
  // Receives a file sent by SendFile into `folder`. The name received is cut to its last part and
  // must be a plain file name; the file replaces one of the same name in one step, never a folder.
  // `name` tells the name it was stored under, or the name received when it was refused.
  PacketResult ReceiveFile(std::string_view folder, std::int32_t type);
  PacketResult ReceiveFile(std::string_view folder, std::int32_t type, std::string& name);

  // Each later Open, Send, Receive and file transfer gives up (with the result of a lost
  // connection) when its waits take longer than this; zero waits as long as it takes.
  void SetTimeout(std::chrono::milliseconds timeout) { Timeout = timeout; }
  // Safe from any thread: ends a waiting call at once and makes every later one fail.
  void Cancel() { Socket.Cancel(); }

  const std::string& LocalName() const { return Local; }
  const std::string& PeerName() const { return Peer; }
  // This machine's address as the client sees it (learned by the host in the handshake).
  const std::string& LocalAddress() const { return LocalAddressSeen; }
  std::string PeerAddress() const;
  int PeerPort() const { return Socket.PeerPort(); }
  // The stray bytes skipped before the last packet received, "%02X " each; false when none.
  bool GarbageText(std::string& text) const;

 private:
  void StartOperation();
  PacketResult HostHandshake();
  PacketResult ClientHandshake(std::string_view address);
  PacketResult SendPacket(Q7Packet& packet);
  // Receives with a size limit of its own, or the limit of the type in the header when none.
  PacketResult ReceivePacket(Q7Packet& packet, std::optional<std::int32_t> sizeLimit);
  PacketResult ReceiveOfType(Q7Packet& packet, std::int32_t type, std::optional<std::int32_t> sizeLimit);
  bool Resynchronise(std::array<std::uint8_t, Q7Packet::HeaderSize>& header);
  bool ReadData(std::int32_t size, std::vector<std::uint8_t>& data);

  SocketStream Socket;
  ByteChannel* Channel;
  ByteStream Bytes;
  std::chrono::milliseconds Timeout{0};
  std::string Local = "LocalUnknown";
  std::string LocalAddressSeen = "LocalAddressUnknown";
  std::string Peer = "PeerUnknown";
  std::int32_t SendSequence = 0;
  std::int32_t ReceiveSequence = 0;
  std::string Garbage;  // the skipped bytes themselves
};
