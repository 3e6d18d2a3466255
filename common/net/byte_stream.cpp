// byte_stream.cpp -- buffered reading and writing over a byte channel.
#include "common/net/byte_stream.h"

#include <algorithm>
#include <cstring>

bool ByteStream::Fail() {
  HasFailed = true;
  return false;
}

void ByteStream::Reset() {
  SendCount = 0;
  ReceiveStart = ReceiveEnd = 0;
  HasFailed = false;
}

bool ByteStream::Read(std::uint8_t* out, std::size_t count) {
  while (count > 0) {
    if (HasFailed) return false;
    if (ReceiveStart == ReceiveEnd) {
      const std::size_t got = Channel->ReadSome(ReceiveBuffer.data(), ReceiveBuffer.size());
      if (got == 0 || got > ReceiveBuffer.size()) return Fail();
      ReceiveStart = 0;
      ReceiveEnd = got;
    }
    const std::size_t part = std::min(count, ReceiveEnd - ReceiveStart);
    std::memcpy(out, ReceiveBuffer.data() + ReceiveStart, part);
    ReceiveStart += part;
    out += part;
    count -= part;
  }
  return !HasFailed;
}

bool ByteStream::Write(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    if (HasFailed) return false;
    if (SendCount == SendBuffer.size() && !Flush()) return false;
    const std::size_t part = std::min(count, SendBuffer.size() - SendCount);
    std::memcpy(SendBuffer.data() + SendCount, data, part);
    SendCount += part;
    data += part;
    count -= part;
  }
  return !HasFailed;
}

bool ByteStream::Flush() {
  if (HasFailed) return false;
  if (SendCount == 0) return true;
  // Every byte goes or the stream fails: bytes kept back for a later send would leave both ends
  // waiting for each other.
  const bool sent = Channel->WriteAll(SendBuffer.data(), SendCount);
  SendCount = 0;
  return sent || Fail();
}
