// digest_bench.cpp -- the cost of the simulation digest over a 4000 × 800 landscape (the stress
// round's size), against the byte-wise FNV-1a loop it replaced, measured side by side in one run.
// The target: under 0.5 ms per landscape.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/core/digest_writer.h"
#include "common/core/random.h"

namespace {

std::vector<std::uint8_t> Landscape() {
  std::vector<std::uint8_t> pixels(4000 * 800);
  LocalRandom random(7);
  for (std::uint8_t& pixel : pixels) pixel = static_cast<std::uint8_t>(random.Next(256));
  return pixels;
}

void DigestOfALandscape(benchmark::State& state) {
  const std::vector<std::uint8_t> pixels = Landscape();
  for (auto _ : state) {
    DigestWriter digest;
    digest.AddAll(pixels);
    benchmark::DoNotOptimize(digest.Value());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels.size()));
}

// The loop the digest used before, as the reference.
void ByteWiseFnvOfALandscape(benchmark::State& state) {
  const std::vector<std::uint8_t> pixels = Landscape();
  for (auto _ : state) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : pixels) hash = (hash ^ byte) * 1099511628211ull;
    benchmark::DoNotOptimize(hash);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels.size()));
}

}  // namespace

BENCHMARK(DigestOfALandscape)->Unit(benchmark::kMillisecond);
BENCHMARK(ByteWiseFnvOfALandscape)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
