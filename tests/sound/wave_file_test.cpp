// The WAVE reader takes plain PCM effects and refuses, with a reason, every file it cannot read
// safely: sizes beyond the file, missing chunks, formats the mixer would misplay.
#include "common/sound/wave_file.h"

#include <gtest/gtest.h>

#include "tests/sound/wave_file_builder.h"

using namespace wavetest;

namespace {

bool Read(const std::vector<std::uint8_t>& file, WaveSound& sound, std::string& error) {
  return ReadWaveFile(file, sound, error);
}

}  // namespace

TEST(WaveFile, PlainEffectsOfEveryKindAreRead) {
  for (const int channels : {1, 2})
    for (const int bits : {8, 16}) {
      WaveSound sound;
      std::string error;
      ASSERT_TRUE(Read(Effect(channels, 22050, bits, 101), sound, error)) << error;
      EXPECT_EQ(sound.Channels, channels);
      EXPECT_EQ(sound.Frequency, 22050);
      EXPECT_EQ(sound.BitsPerSample, bits);
      EXPECT_EQ(sound.Samples.size(), 101u * channels * bits / 8);
    }
}

// Chunks before, between and after the two that count are passed over, an odd one with its pad
// byte; "data" may come first; a longer format chunk is fine; bytes after the RIFF form are ignored.
TEST(WaveFile, OtherChunksAndOrdersAreWalked) {
  const std::vector<std::uint8_t> samples = {1, 2, 3, 4, 5, 6};
  std::vector<std::uint8_t> file = Riff({Chunk("LIST", {9, 9, 9}), Chunk("data", samples), Chunk("junk", {}),
                                         Chunk("fmt ", FormatBody(1, 8000, 16, 1, 2)), Chunk("cue ", {7})});
  file.insert(file.end(), {0xAA, 0xBB, 0xCC});
  WaveSound sound;
  std::string error;
  ASSERT_TRUE(Read(file, sound, error)) << error;
  ASSERT_EQ(sound.Samples.size(), 6u);
  EXPECT_EQ(sound.Samples[0], 1);
  EXPECT_EQ(sound.Samples[5], 6);
  EXPECT_EQ(sound.Frequency, 8000);
}

// A data chunk that ends inside a sample frame keeps the whole frames only.
TEST(WaveFile, PartFramesAreCutOff) {
  WaveSound sound;
  std::string error;
  ASSERT_TRUE(
      Read(Riff({Chunk("fmt ", FormatBody(2, 11025, 16)), Chunk("data", {1, 2, 3, 4, 5, 6, 7})}), sound, error));
  EXPECT_EQ(sound.Samples.size(), 4u);
}

TEST(WaveFile, FilesItCannotTakeAreRefusedWithAReason) {
  const auto format = Chunk("fmt ", FormatBody(1, 22050, 16));
  const auto data = Chunk("data", {0, 0, 0, 0});
  std::vector<std::uint8_t> shortFormat = FormatBody(1, 22050, 16);
  shortFormat.resize(14);
  // The format chunk comes only after the walk's limit.
  std::vector<std::vector<std::uint8_t>> manyChunks(WaveChunkLimit, Chunk("junk", {}));
  manyChunks.front() = data;
  manyChunks.push_back(format);
  const std::vector<std::uint8_t> lateFormat = Riff(manyChunks);
  const auto huge = [] {
    std::vector<std::uint8_t> file = Riff({Chunk("fmt ", FormatBody(1, 22050, 8)), Chunk("data", {})});
    file.resize(WaveFileLimit + 1);
    return file;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"RIFF of another form", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
      {"RIFF size beyond the file", Riff({format, data}, 1000), "RIFF size beyond the end of the file"},
      {"chunk beyond the file", Riff({format, Chunk("data", {0, 0}, 0x7FFFFFF0)}), "chunk beyond the end of the file"},
      {"chunk size near 4 GiB", Riff({Chunk("fmt ", {}, 0xFFFFFFFF)}), "chunk beyond the end of the file"},
      {"no format", Riff({data}), "no format chunk"},
      {"no data", Riff({format}), "no data chunk"},
      {"format of 14 bytes", Riff({Chunk("fmt ", shortFormat), data}), "format chunk shorter than 16 bytes"},
      {"compressed samples", Riff({Chunk("fmt ", FormatBody(1, 22050, 16, 2)), data}), "not PCM samples"},
      {"24-bit samples", Riff({Chunk("fmt ", FormatBody(1, 22050, 24)), data}), "samples neither 8 nor 16 bits"},
      {"six channels", Riff({Chunk("fmt ", FormatBody(6, 22050, 16)), data}), "neither mono nor stereo"},
      {"no channels", Riff({Chunk("fmt ", FormatBody(0, 22050, 16)), data}), "neither mono nor stereo"},
      {"rate of 0", Riff({Chunk("fmt ", FormatBody(1, 0, 16)), data}), "sample rate out of range"},
      {"rate of 4 GHz", Riff({Chunk("fmt ", FormatBody(1, -1, 16)), data}), "sample rate out of range"},
      {"format after too many chunks", lateFormat, "no format chunk"},
      {"larger than 16 MiB", huge(), "larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    WaveSound sound;
    std::string error;
    EXPECT_FALSE(Read(c.file, sound, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
}
