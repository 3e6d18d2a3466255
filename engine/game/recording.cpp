// recording.cpp -- writing and reading recorded rounds.
#include "engine/game/recording.h"

#include <cstdlib>

#include "common/net/packet.h"
#include "engine/players/control.h"

namespace {

// "Key=value" of a start or end text; none when the key is missing.
std::optional<std::string> Value(std::string_view text, std::string_view key) {
  // Scans the text line by line, split at '\n' only, and returns the rest of the first line that
  // starts with the key followed directly by '='.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // Requiring '=' right after the key keeps "Seed" from matching a line such as "SeedX=1";
    // "Seed=" alone gives an empty value.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
      return std::string(line.substr(key.size() + 1));
    at = end + 1;
  }
  return std::nullopt;
}

// Accepts only a whole decimal number within int32 range: "42" gives 42, while "", "42x" and
// "3000000000" give none.
std::optional<std::int32_t> Integer(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text->c_str(), &end, 10);
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

bool Q7Recorder::Open(const std::string& path, std::int32_t seed, std::string_view commandLine) {
  // Truncates any existing file at the path.
  File.open(path, std::ios::binary | std::ios::trunc);
  if (!File) return false;
  // The start packet carries sequence 0.
  Write(RecordingStartType, 0,
        "Seed=" + std::to_string(seed) + "\nCommandLine=" + std::string(commandLine) + "\n");
  return static_cast<bool>(File);
}

void Q7Recorder::ControlFrame(std::int32_t frame, const std::vector<Q7ControlItem>& items) {
  // Frames without items are not written, so a read recording lists only frames that had items.
  if (!File.is_open() || items.empty()) return;
  const Q7Packet packet = ControlPacket(items, frame);
  Write(packet.Type, frame, std::string_view(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size)));
}

bool Q7Recorder::Finish(std::int32_t frame, std::string_view digest) {
  if (!File.is_open()) return false;
  Write(RecordingEndType, frame, "Frame=" + std::to_string(frame) + "\nDigest=" + std::string(digest) + "\n");
  File.close();
  return !File.fail();
}

void Q7Recorder::Write(std::int32_t type, std::int32_t sequence, std::string_view data) {
  Q7Packet packet;
  // The header is made from this packet, so its size field matches the data written right after
  // it.
  packet.Set(type, data.data(), static_cast<std::int32_t>(data.size()), PacketData::Borrow);
  packet.Sequence = sequence;
  const auto header = packet.Header();
  File.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  File.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Fills `recording` in place, so a failed read may leave it partly filled. Packets are read in
// file order; a second start or end packet overwrites the values of the first.
RecordingError ReadRecording(const std::string& path, Q7Recording& recording, std::int32_t& frame) {
  Q7Packet file;
  if (!file.LoadFromFile(path, 0)) return RecordingError::Unreadable;
  std::size_t offset = 0;
  Q7Packet packet;
  std::string reason;
  for (;;) {
    const ItemStep step = file.NextItem(offset, packet, reason);
    if (step == ItemStep::End) return RecordingError::None;
    if (step == ItemStep::Malformed) return RecordingError::Unreadable;
    if (packet.Type == RecordingStartType) {
      recording.Seed = Integer(Value(packet.Text(), "Seed"));
      const auto line = Value(packet.Text(), "CommandLine");
      if (!recording.Seed || !line) return RecordingError::Unreadable;
      recording.CommandLine = *line;
    } else if (packet.Type == RecordingEndType) {
      recording.EndFrame = Integer(Value(packet.Text(), "Frame"));
      const auto digest = Value(packet.Text(), "Digest");
      if (!recording.EndFrame || !digest) return RecordingError::Unreadable;
      recording.EndDigest = *digest;
    } else if (packet.Type == PacketType::Control) {
      // Frame numbers must strictly increase: frames 5 then 5 give OutOfStep, with `frame` set to
      // 5.
      if (!recording.Frames.empty() && packet.Sequence <= recording.Frames.back().Number) {
        frame = packet.Sequence;
        return RecordingError::OutOfStep;
      }
      recording.Frames.push_back({packet.Sequence, ControlItems(packet)});
    } else {
      // Any other packet type makes the whole file unreadable.
      return RecordingError::Unreadable;
    }
  }
}
