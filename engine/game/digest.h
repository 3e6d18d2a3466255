// digest.h -- a hash over everything the machines of a network round must agree on. The
// headless runner prints it so runs can be compared frame by frame; every subsystem with state
// adds itself in SimulationDigest, the one place that knows them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Q7Game;

class DigestWriter {
 public:
  void Add(const void* bytes, std::size_t size);
  void Add(std::int64_t value);
  template <typename T>
  void AddAll(const std::vector<T>& values) {
    Add(static_cast<std::int64_t>(values.size()));
    if (!values.empty()) Add(values.data(), values.size() * sizeof(T));
  }
  std::uint64_t Value() const { return Hash; }

 private:
  std::uint64_t Hash = 14695981039346656037ull;  // FNV-1a, 64 bits
};

std::uint64_t SimulationDigest(const Q7Game& game);
std::string DigestText(std::uint64_t digest);
