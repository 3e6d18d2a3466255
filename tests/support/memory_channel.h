// memory_channel.h -- a byte channel over memory, for packet streams in tests and fuzzing: reads
// serve the given bytes in pieces of at most `piece` bytes (so reads meet every buffer boundary),
// then end like a closed connection; writes are kept.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/net/byte_channel.h"

class MemoryChannel final : public ByteChannel {
 public:
  explicit MemoryChannel(std::string_view input, std::size_t piece = std::string::npos)
      : Input(input), Piece(std::max<std::size_t>(piece, 1)) {}

  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    const std::size_t part = std::min({size, Piece, Input.size() - Position});
    std::memcpy(buffer, Input.data() + Position, part);
    Position += part;
    return part;
  }
  bool WriteAll(const std::uint8_t* data, std::size_t size) override {
    Written.append(reinterpret_cast<const char*>(data), size);
    return true;
  }

  std::string Written;

 private:
  std::string Input;
  std::size_t Piece;
  std::size_t Position = 0;
};
