// wave_file.cpp -- the RIFF chunk walk of a WAVE file: every size is checked against the bytes
// there are before anything is read, and the walk ends after a fixed number of chunks.
#include "common/sound/wave_file.h"

#include <algorithm>

namespace {

std::uint32_t Little32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Little16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
bool IsTag(const std::uint8_t* p, const char (&tag)[5]) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

constexpr std::uint16_t PcmFormat = 1;
constexpr std::size_t FormatSize = 16;  // format tag, channels, rate, byte rate, block align, bits

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

bool ReadFormat(const std::uint8_t* chunk, WaveSound& sound, std::string& error) {
  if (Little16(chunk) != PcmFormat) return Fail(error, "not PCM samples");
  sound.Channels = Little16(chunk + 2);
  sound.Frequency = static_cast<int>(std::min<std::uint32_t>(Little32(chunk + 4), 1u << 30));
  sound.BitsPerSample = Little16(chunk + 14);
  if (sound.Channels != 1 && sound.Channels != 2) return Fail(error, "neither mono nor stereo");
  if (sound.BitsPerSample != 8 && sound.BitsPerSample != 16) return Fail(error, "samples neither 8 nor 16 bits");
  if (sound.Frequency < 1000 || sound.Frequency > 192000) return Fail(error, "sample rate out of range");
  return true;
}

}  // namespace

bool ReadWaveFile(std::span<const std::uint8_t> file, WaveSound& sound, std::string& error) {
  sound = WaveSound{};
  if (file.size() > WaveFileLimit) return Fail(error, "larger than 16 MiB");
  if (file.size() < 12 || !IsTag(file.data(), "RIFF") || !IsTag(file.data() + 8, "WAVE"))
    return Fail(error, "not a RIFF WAVE file");
  // The RIFF size may claim less than the file holds (trailing bytes are ignored) but not more.
  const std::size_t end = 8 + static_cast<std::size_t>(Little32(file.data() + 4));
  if (end > file.size()) return Fail(error, "RIFF size beyond the end of the file");

  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  for (int chunks = 0; chunks < WaveChunkLimit && !(haveFormat && haveData) && end - at >= 8; ++chunks) {
    const std::uint8_t* const header = file.data() + at;
    const std::size_t size = Little32(header + 4);
    at += 8;
    if (size > end - at) return Fail(error, "chunk beyond the end of the file");
    if (IsTag(header, "fmt ")) {
      if (size < FormatSize) return Fail(error, "format chunk shorter than 16 bytes");
      if (!ReadFormat(file.data() + at, sound, error)) return false;
      haveFormat = true;
    } else if (IsTag(header, "data")) {
      sound.Samples = file.subspan(at, size);
      haveData = true;
    }
    // Chunks are padded to an even size; the pad byte of the last one may be missing.
    at += size + (size & 1);
    if (at > end) at = end;
  }
  if (!haveFormat) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  const std::size_t frame = static_cast<std::size_t>(sound.Channels) * (sound.BitsPerSample / 8);
  sound.Samples = sound.Samples.first(sound.Samples.size() / frame * frame);
  return true;
}
