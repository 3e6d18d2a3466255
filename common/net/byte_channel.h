// byte_channel.h -- where a packet stream's bytes come from and go to: a TCP connection in play, a
// block of memory in tests and fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  // Waits for bytes and reads up to `size` of them; 0 when the channel has ended or failed (also
  // when it timed out or was cancelled).
  virtual std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) = 0;
  // Writes every byte or fails.
  virtual bool WriteAll(const std::uint8_t* data, std::size_t size) = 0;
};
