// packet_fuzz.cpp -- the fuzz entry point for receiving packets: each input is what a peer sends,
// served from memory. Its first byte chooses what the stream does with it (plain receives, receives
// of control packets, the host's or the client's handshake followed by receives, a file received
// into a folder) and its second how many bytes each read of the channel gets, so reads end on every
// boundary. Received containers are walked item by item. Breaking a promise of the stream (a
// packet beyond its size limit, received data without its closing zero byte, a file stored under
// anything but a plain name, a temporary file left behind) aborts.
//
// Built into the libFuzzer program packet_fuzz with clang, and with any compiler into the replay
// test that runs the seed corpus (replay_main.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/net/packet_stream.h"
#include "common/os/charset.h"
#include "tests/support/memory_channel.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int PacketLimit = 64;

void Require(bool promise) {
  if (!promise) std::abort();
}

void WalkItems(const Q7Packet& container) {
  Q7Packet item;
  std::string reason;
  std::size_t offset = 0;
  int items = 0;
  ItemStep step = ItemStep::Item;
  while ((step = container.NextItem(offset, item, reason)) == ItemStep::Item) {
    Require(item.Size >= 0 && offset <= static_cast<std::size_t>(container.Size));
    ++items;
  }
  Require(step == ItemStep::End || !reason.empty());
  Q7Packet last;
  Require(!container.GetPacket(items, last));
  Require(items == 0 || container.GetPacket(items - 1, last));
}

void CheckReceived(const Q7Packet& packet, PacketResult result, std::optional<std::int32_t> limit = {}) {
  if (result != PacketResult::NoError && result != PacketResult::OutOfOrder) return;
  Require(packet.Size >= 0 && packet.Size <= limit.value_or(PacketSizeLimit(packet.Type)));
  Require(packet.Size == 0 || (packet.HasOwnData() && packet.Data()[packet.Size] == 0));
  WalkItems(packet);
}

void ReceiveAll(Q7PacketStream& stream, std::optional<std::int32_t> type) {
  Q7Packet packet;
  for (int count = 0; count < PacketLimit; ++count) {
    const PacketResult result = type ? stream.Receive(packet, *type) : stream.Receive(packet);
    CheckReceived(packet, result);
    std::string garbage;
    stream.GarbageText(garbage);
    Require(garbage.size() <= 3 * GarbageLimit);
    if (result != PacketResult::NoError && result != PacketResult::OutOfOrder && result != PacketResult::WrongType)
      return;
  }
}

void ReceiveIntoFolder(Q7PacketStream& stream, const std::filesystem::path& folder) {
  std::string name;
  const PacketResult result = stream.ReceiveFile(folder.string(), 11, name);
  Require(name.size() <= PeerTextLimit);
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const std::string stored = item.path().filename().string();
    Require(result == PacketResult::NoError && item.is_regular_file() && stored == os::Utf8FromCp1252(name) &&
            stored[0] != '.');
    std::filesystem::remove(item.path());
    ++files;
  }
  Require(files == (result == PacketResult::NoError ? 1 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFolder folder;  // one per process, so parallel fuzzing jobs keep apart
  if (size < 2) return 0;
  const std::size_t piece = data[1] == 0 ? std::string::npos : data[1];
  MemoryChannel channel(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), piece);
  Q7PacketStream stream(channel);
  switch (data[0] % 5) {
    case 0:
      ReceiveAll(stream, std::nullopt);
      break;
    case 1:
      ReceiveAll(stream, PacketType::Control);
      break;
    case 2:
      if (stream.Open("Host", "", StreamMode::Accept) == PacketResult::NoError) ReceiveAll(stream, std::nullopt);
      break;
    case 3:
      if (stream.Open("Client", "10.0.0.1", StreamMode::Connect) == PacketResult::NoError)
        ReceiveAll(stream, std::nullopt);
      break;
    default:
      ReceiveIntoFolder(stream, folder.Path());
      break;
  }
  Require(stream.PeerName().size() <= PeerTextLimit && stream.LocalAddress().size() <= PeerTextLimit);
  return 0;
}
