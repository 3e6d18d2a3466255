// result_codes.h -- the results of packet stream operations. The numbers and their names are what
// both ends log, so they never change.
#pragma once

enum class PacketResult {
  NoError = 0,
  NoGood = 1,        // the connection failed before a packet header was read
  NoPacket = 2,      // no packet header among the stray bytes
  NoData = 3,        // a packet claims data that is not there, or no folder was given
  NoMemory = 4,      // a packet claims more data than its type may carry
  DataError = 5,     // the packet's data was cut short, or its size is negative
  SendError = 6,     // sending during the handshake failed
  ReceiveError = 7,  // receiving during the handshake failed
  OutOfOrder = 8,    // a packet arrived with another sequence number than expected
  NotOpen = 9,       // the connection could not be opened
  Break = 10,
  WrongType = 11,  // a packet of another type than expected arrived
  FileError = 12,  // a file could not be read or written, or its name is unusable
  DataMismatch = 13,
};

constexpr int HighestResultCode = 13;

// The fixed name of a result code; "Undefined result" for any number without one.
const char* ResultName(int code);
inline const char* ResultName(PacketResult result) { return ResultName(static_cast<int>(result)); }
