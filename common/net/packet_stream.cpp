// packet_stream.cpp -- sending and receiving packets, the handshake and recovery from stray bytes.
#include "common/net/packet_stream.h"

#include <algorithm>
#include <cstdio>

namespace {

// Data is read in pieces of this size: a claimed size only costs memory as its bytes arrive.
constexpr std::size_t DataChunk = 64 << 10;

// Cuts a name or address from the peer to its first PeerTextLimit (256) characters; shorter text
// is kept whole, so a 300-character name keeps its first 256.
std::string PeerText(std::string_view text) { return std::string(text.substr(0, PeerTextLimit)); }

// Sequence numbers wrap around instead of overflowing after 2^31 packets.
std::int32_t Following(std::int32_t sequence) {
  // The addition is done unsigned, where wraparound is defined, so 2147483647 is followed by
  // -2147483648 instead of overflowing.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(sequence) + 1u);
}

}  // namespace

// Socket is declared before Channel and Bytes, so it is already built when Bytes is bound to it
// here.
Q7PacketStream::Q7PacketStream() : Channel(&Socket), Bytes(Socket) {}

// Channel then differs from &Socket, which Open and ClientHandshake test to skip the connection
// and take the given address.
Q7PacketStream::Q7PacketStream(ByteChannel& channel) : Channel(&channel), Bytes(channel) {}

void Q7PacketStream::StartOperation() {
  // One deadline covers every wait of the public call that sets it; SendFile's two packets share
  // it. A zero or negative Timeout sets no deadline.
  Socket.SetDeadline(Timeout > std::chrono::milliseconds::zero() ? os::SocketClock::now() + Timeout : os::NoDeadline);
}

PacketResult Q7PacketStream::Open(std::string_view localName, std::string_view address, StreamMode mode, int port) {
  Local = PeerText(localName);
  if (mode == StreamMode::NameOnly) return PacketResult::NoError;
  StartOperation();
  if (Channel == &Socket) {
    Bytes.Reset();
    if (!Socket.Open(address, port, mode == StreamMode::Connect ? SocketMode::Connect : SocketMode::Accept))
      return PacketResult::NotOpen;
  }
  // The client sends first and the host receives first; each side's order mirrors the other's, or
  // both would wait.
  return mode == StreamMode::Connect ? ClientHandshake(address) : HostHandshake();
}

void Q7PacketStream::Close() { Socket.Close(); }

PacketResult Q7PacketStream::ClientHandshake(std::string_view address) {
  Q7Packet packet;
  packet.SetText(PacketType::Name, Local);
  if (SendPacket(packet) != PacketResult::NoError) return PacketResult::SendError;
  // The host learns under which address its clients reach it.
  const std::string seen = Channel == &Socket ? Socket.PeerAddress() : std::string(address);
  packet.SetText(PacketType::Address, seen);
  if (SendPacket(packet) != PacketResult::NoError) return PacketResult::SendError;
  // Every failure here, wrong type included, becomes ReceiveError, so the detailed result is not
  // passed on.
  if (ReceiveOfType(packet, PacketType::Name, std::nullopt) != PacketResult::NoError) return PacketResult::ReceiveError;
  Peer = PeerText(packet.Text());
  return PacketResult::NoError;
}

PacketResult Q7PacketStream::HostHandshake() {
  Q7Packet packet;
  if (ReceiveOfType(packet, PacketType::Name, std::nullopt) != PacketResult::NoError) return PacketResult::ReceiveError;
  Peer = PeerText(packet.Text());
  if (ReceiveOfType(packet, PacketType::Address, std::nullopt) != PacketResult::NoError)
    return PacketResult::ReceiveError;
  LocalAddressSeen = PeerText(packet.Text());
  packet.SetText(PacketType::Name, Local);
  if (SendPacket(packet) != PacketResult::NoError) return PacketResult::SendError;
  return PacketResult::NoError;
}

PacketResult Q7PacketStream::Send(Q7Packet& packet) {
  StartOperation();
  return SendPacket(packet);
}

// Every packet sent, the handshake's included, goes through here, so both ends count sequence
// numbers from the first handshake packet.
PacketResult Q7PacketStream::SendPacket(Q7Packet& packet) {
  // A packet refused before any byte is written takes no sequence number, so the peer's count of
  // the packets that follow stays right.
  if (packet.Size < 0) return PacketResult::DataError;
  if (packet.Size > 0 && packet.Data() == nullptr) return PacketResult::NoData;
  packet.Sequence = SendSequence;
  SendSequence = Following(SendSequence);
  const auto header = packet.Header();
  // With size 0 no data is written, so a packet without data may have a null Data().
  const bool sent = Bytes.Write(header.data(), header.size()) &&
                    (packet.Size == 0 || Bytes.Write(packet.Data(), static_cast<std::size_t>(packet.Size))) &&
                    Bytes.Flush();
  return sent ? PacketResult::NoError : PacketResult::NoGood;
}

PacketResult Q7PacketStream::Receive(Q7Packet& packet) {
  StartOperation();
  return ReceivePacket(packet, std::nullopt);
}

PacketResult Q7PacketStream::Receive(Q7Packet& packet, std::int32_t type) {
  StartOperation();
  return ReceiveOfType(packet, type, std::nullopt);
}

PacketResult Q7PacketStream::ReceiveOfType(Q7Packet& packet, std::int32_t type, std::optional<std::int32_t> sizeLimit) {
  const PacketResult result = ReceivePacket(packet, sizeLimit);
  if (result == PacketResult::NoError && packet.Type != type) return PacketResult::WrongType;
  return result;
}

PacketResult Q7PacketStream::ReceivePacket(Q7Packet& packet, std::optional<std::int32_t> sizeLimit) {
  // Clear keeps the sequence number, so it is zeroed separately; Garbage is emptied so GarbageText
  // tells only about this packet.
  packet.Clear();
  packet.Sequence = 0;
  Garbage.clear();
  std::array<std::uint8_t, Q7Packet::HeaderSize> header{};
  if (!Bytes.Read(header.data(), header.size())) return PacketResult::NoGood;
  // A header without the id is slid forward byte by byte; failing that the result is NoPacket.
  if (!Q7Packet::StartsWithId(header.data()) && !Resynchronise(header)) return PacketResult::NoPacket;
  const PacketHeader read = Q7Packet::ReadHeader(header.data());
  packet.Type = read.Type;
  packet.Size = read.Size;
  packet.Sequence = read.Sequence;
  if (read.Size < 0) return PacketResult::DataError;
  // Checked before a byte is allocated: the size is the peer's claim, not a fact.
  if (read.Size > sizeLimit.value_or(PacketSizeLimit(read.Type))) return PacketResult::NoMemory;
  std::vector<std::uint8_t> data;
  if (!ReadData(read.Size, data)) return PacketResult::DataError;
  packet.Set(read.Type, std::move(data));
  // The expected number advances by one per packet received, not to the number read: if 6 arrives
  // when 5 was expected, 6 is expected next.
  const bool inOrder = read.Sequence == ReceiveSequence;
  ReceiveSequence = Following(ReceiveSequence);
  return inOrder ? PacketResult::NoError : PacketResult::OutOfOrder;
}

// Memory grows only as bytes arrive: a size of 150000 is read as 65536, 65536 and 18928 bytes;
// size 0 reads nothing and succeeds.
bool Q7PacketStream::ReadData(std::int32_t size, std::vector<std::uint8_t>& data) {
  const auto total = static_cast<std::size_t>(size);
  while (data.size() < total) {
    const std::size_t before = data.size();
    const std::size_t part = std::min(DataChunk, total - before);
    data.resize(before + part);
    if (!Bytes.Read(data.data() + before, part)) return false;
  }
  return true;
}

// Each byte dropped from the front of the 17-byte window is kept in Garbage. After 20 dropped
// bytes the search ends, so 20 stray bytes are recovered from and 21 are not.
bool Q7PacketStream::Resynchronise(std::array<std::uint8_t, Q7Packet::HeaderSize>& header) {
  while (Garbage.size() < GarbageLimit) {
    std::uint8_t next = 0;
    if (!Bytes.Read(&next, 1)) return false;
    Garbage.push_back(static_cast<char>(header[0]));
    std::rotate(header.begin(), header.begin() + 1, header.end());
    header.back() = next;
    if (Q7Packet::StartsWithId(header.data())) return true;
  }
  return false;
}

std::string Q7PacketStream::PeerAddress() const {
  const std::string address = Socket.PeerAddress();
  // An empty address is reported as the fixed text "PeerAddressUnknown".
  return address.empty() ? "PeerAddressUnknown" : address;
}

bool Q7PacketStream::GarbageText(std::string& text) const {
  text.clear();
  for (const char byte : Garbage) {
    char hex[4];
    // Two uppercase hex digits and a space fill three of hex's four bytes, the terminating zero
    // the fourth; bytes 0A and FF give "0A FF ".
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
    text += hex;
  }
  return !Garbage.empty();
}
