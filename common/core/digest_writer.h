// digest_writer.h -- a running hash over the values a round's machines must agree on. Only
// values whose bytes say exactly what they hold are hashed as raw memory (no padding, no two
// spellings of one value), so two machines in the same state always give the same digest.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class DigestWriter {
 public:
  DigestWriter();
  ~DigestWriter();
  DigestWriter(const DigestWriter&) = delete;
  DigestWriter& operator=(const DigestWriter&) = delete;

  void Add(std::int64_t value);
  // A floating-point value by its bit pattern.
  void AddDouble(double value) { Add(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value))); }
  template <typename T>
  void AddSpan(std::span<const T> values) {
    static_assert(std::has_unique_object_representations_v<T>, "only padding-free plain values are hashed as bytes");
    AddBytes(values.data(), values.size_bytes());
  }
  // The count, then the values.
  template <typename T>
  void AddAll(const std::vector<T>& values) {
    Add(static_cast<std::int64_t>(values.size()));
    AddSpan(std::span<const T>(values));
  }
  std::uint64_t Value() const;

 private:
  void AddBytes(const void* bytes, std::size_t size);
  struct State;
  State* Hash;
};

// Sixteen hexadecimal digits.
std::string DigestText(std::uint64_t digest);
