// byte_stream.h -- a buffered byte stream over a channel: writes collect in a 16 KB buffer that
// goes out when full or flushed, reads are served from a 16 KB buffer filled by one channel read
// at a time. The first failure is final: every later read or write fails too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/net/byte_channel.h"

class ByteStream {
 public:
  static constexpr std::size_t BufferSize = 16 << 10;

  explicit ByteStream(ByteChannel& channel) : Channel(&channel) {}
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  // Reads exactly `count` bytes.
  bool Read(std::uint8_t* out, std::size_t count);
  bool Write(const std::uint8_t* data, std::size_t count);
  // Sends what the send buffer holds, every byte of it.
  bool Flush();
  bool Failed() const { return HasFailed; }
  // Forgets buffered bytes and the failure, for a new connection on the same channel.
  void Reset();

 private:
  bool Fail();

  ByteChannel* Channel;
  std::array<std::uint8_t, BufferSize> SendBuffer{};
  std::size_t SendCount = 0;
  std::array<std::uint8_t, BufferSize> ReceiveBuffer{};
  std::size_t ReceiveStart = 0;
  std::size_t ReceiveEnd = 0;
  bool HasFailed = false;
};
