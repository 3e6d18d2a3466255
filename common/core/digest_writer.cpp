// digest_writer.cpp -- the digest as a streaming 64-bit XXH3 hash.
#include "common/core/digest_writer.h"

// The state's layout is public only with this switch; it lets the state live in our own record.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <cstdio>

struct DigestWriter::State {
  XXH3_state_t Hash;
};

DigestWriter::DigestWriter() : Hash(new State) { XXH3_64bits_reset(&Hash->Hash); }

DigestWriter::~DigestWriter() { delete Hash; }

void DigestWriter::AddBytes(const void* bytes, std::size_t size) { XXH3_64bits_update(&Hash->Hash, bytes, size); }

void DigestWriter::Add(std::int64_t value) {
  // Little-endian bytes, whatever the machine's order.
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  AddBytes(bytes, sizeof bytes);
}

std::uint64_t DigestWriter::Value() const { return XXH3_64bits_digest(&Hash->Hash); }

std::string DigestText(std::uint64_t digest) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}
