// wave_file_builder.h -- WAVE files for tests, made chunk by chunk so a test can break any part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

inline void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
inline void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A chunk: its tag, its size (the body's unless given) and body, padded to an even size.
inline std::vector<std::uint8_t> Chunk(const std::string& tag, const std::vector<std::uint8_t>& body,
                                       std::int64_t size = -1) {
  std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
  Put32(bytes, static_cast<std::uint32_t>(size < 0 ? body.size() : size));
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (body.size() & 1) bytes.push_back(0);
  return bytes;
}

inline std::vector<std::uint8_t> FormatBody(int channels, int frequency, int bits, std::uint16_t tag = 1,
                                            std::size_t extra = 0) {
  std::vector<std::uint8_t> body;
  Put16(body, tag);
  Put16(body, static_cast<std::uint16_t>(channels));
  Put32(body, static_cast<std::uint32_t>(frequency));
  Put32(body, static_cast<std::uint32_t>(frequency * channels * bits / 8));
  Put16(body, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(body, static_cast<std::uint16_t>(bits));
  body.resize(body.size() + extra);
  return body;
}

// "RIFF", its size (the rest's unless given), "WAVE", then the chunks.
inline std::vector<std::uint8_t> Riff(const std::vector<std::vector<std::uint8_t>>& chunks, std::int64_t size = -1) {
  std::vector<std::uint8_t> rest = {'W', 'A', 'V', 'E'};
  for (const auto& chunk : chunks) rest.insert(rest.end(), chunk.begin(), chunk.end());
  std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F'};
  Put32(bytes, static_cast<std::uint32_t>(size < 0 ? rest.size() : size));
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// A plain effect: a square wave of `frames` sample frames.
inline std::vector<std::uint8_t> Effect(int channels, int frequency, int bits, std::size_t frames) {
  std::vector<std::uint8_t> samples;
  for (std::size_t i = 0; i < frames * channels; ++i) {
    const bool high = (i / 40) & 1;
    if (bits == 8)
      samples.push_back(high ? 200 : 56);
    else
      Put16(samples, high ? 12000 : static_cast<std::uint16_t>(-12000));
  }
  return Riff({Chunk("fmt ", FormatBody(channels, frequency, bits)), Chunk("data", samples)});
}

}  // namespace wavetest
