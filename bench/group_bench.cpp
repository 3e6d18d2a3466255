// group_bench.cpp -- times the group library against tar and gzip -1 on the same synthetic content
// tree, side by side in one run: packing a folder, unpacking it again, the compressed size, and
// reading every entry in stored order. Prints each figure with the ratio ours / reference and the
// target it must meet.
//
//   group_bench [--size MB] [--runs N] [--only pack|unpack|read]
//
// The tree (about --size MB, 50 by default) is made from a fixed seed, so every run and every
// machine packs the same bytes. Each figure is the best of --runs runs (3 by default); ours and
// the reference alternate within each run. Everything lives in one temporary folder, removed at
// the end. --only times a single operation (for profiling on a smaller tree).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// Deterministic content.

// splitmix64: the same numbers from the same seed with every compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : State(seed) {}
  std::uint64_t Next() {
    // Each call adds a fixed odd step to State and returns a mixed value. Equal seeds therefore
    // give equal sequences, which is what keeps the tree identical between runs.
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Inclusive on both ends: Between(-2, 2) gives one of five values. high must not be below low.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // True for Below(100) results 0..percent−1, so Chance(30) succeeds on 30 of the 100 outcomes,
  // and Chance(0) never does.
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint64_t State;
};

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first. Only the low 16 bits of value are stored.
void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Two little-endian halves: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

std::uint8_t Clamp8(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

enum class Picture { Landscape, Sprites, Texture };

// An uncompressed 8-bit bitmap: a palette of 8 colour ramps of 32 shades, and pixels that look
// like game graphics to a compressor -- smooth gradients, repeated tiles and frames, some noise.
Bytes MakeBitmap(int width, int height, Picture kind, Random& rng) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 66 gives a stride of 68, while 1800
  // stays 1800.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  // Pixels begin after the 14-byte file header, the 40-byte info header and 256 four-byte palette
  // entries (1024 bytes).
  constexpr std::size_t PixelStart = 14 + 40 + 1024;
  Bytes bmp(PixelStart + stride * static_cast<std::size_t>(height), 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The file size goes at offset 2 and the pixel offset at 10. The positive height written at 22
  // means rows are stored bottom-up. Offset 28 gives 8 bits per pixel, and 46 says all 256 palette
  // entries are used.
  Put32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  Put32(bmp, 10, PixelStart);
  Put32(bmp, 14, 40);
  Put32(bmp, 18, static_cast<std::uint32_t>(width));
  Put32(bmp, 22, static_cast<std::uint32_t>(height));
  Put16(bmp, 26, 1);
  Put16(bmp, 28, 8);
  Put32(bmp, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  Put32(bmp, 38, 2835);
  Put32(bmp, 42, 2835);
  Put32(bmp, 46, 256);
  // 8 ramps × 32 shades fill all 256 entries, stored blue, green, red with the fourth byte left 0.
  // Dividing by 24 lets the top shades overshoot and clamp: b = 200 at shade 31 gives 258, stored
  // as 255.
  for (int ramp = 0; ramp < 8; ++ramp) {
    const int r = rng.Below(256), g = rng.Below(256), b = rng.Below(256);
    for (int shade = 0; shade < 32; ++shade) {
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(ramp * 32 + shade);
      bmp[at] = Clamp8(b * shade / 24);
      bmp[at + 1] = Clamp8(g * shade / 24);
      bmp[at + 2] = Clamp8(r * shade / 24);
    }
  }
  // Callers use top-down y. y = 0 maps to the last row in the file, because the BMP stores rows
  // bottom-up.
  const auto pixel = [&](int x, int y) -> std::uint8_t& {
    return bmp[PixelStart + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x)];
  };
  const int noise = rng.Between(2, 12);  // percent of pixels off by a shade or two

  if (kind == Picture::Landscape) {
    // Sky gradient above a ground line that wanders; the ground is tiled material.
    std::array<std::array<std::uint8_t, 32>, 32> tile{};
    for (auto& row : tile)
      for (auto& value : row) value = static_cast<std::uint8_t>(64 + rng.Below(24));
    // The ground line starts at mid-height and moves by −2..2 per column. The clamp keeps it
    // between a quarter of the height and 8 rows above the bottom.
    int ground = height / 2;
    for (int x = 0; x < width; ++x) {
      ground = std::clamp(ground + rng.Between(-2, 2), height / 4, height - 8);
      for (int y = 0; y < height; ++y) {
        // The sky rises from 32 at the top towards 63 just above the ground: with ground = 600, y
        // = 300 gives 32 + 300 × 31 / 600 = 47. Below the ground line the value comes from the 32
        // × 32 tile of values 64..87.
        int value = y < ground ? 32 + y * 31 / std::max(1, ground) : tile[static_cast<std::size_t>(y % 32)][static_cast<std::size_t>(x % 32)];
        if (rng.Chance(noise)) value += rng.Between(-2, 2);
        pixel(x, y) = Clamp8(value);
      }
    }
  } else if (kind == Picture::Sprites) {
    // A sheet of animation frames: shaded ellipses on transparent index 0, each frame a little
    // different from the one before.
    const int frameWidth = std::min(width, rng.Between(2, 6) * 16);
    // Frames are 32..96 pixels on each side, cut down to the sheet's size.
    const int frameHeight = std::min(height, rng.Between(2, 6) * 16);
    const int ramp = rng.Below(8) * 32;
    // Only whole frames are drawn. A leftover strip at the right or bottom keeps index 0.
    for (int top = 0; top + frameHeight <= height; top += frameHeight) {
      for (int left = 0; left + frameWidth <= width; left += frameWidth) {
        const int cx = frameWidth / 2 + rng.Between(-2, 2), cy = frameHeight / 2 + rng.Between(-2, 2);
        const int rx = frameWidth * 2 / 5, ry = frameHeight * 2 / 5;
        for (int y = 0; y < frameHeight; ++y) {
          for (int x = 0; x < frameWidth; ++x) {
            // Scales both axes so the ellipse's rim is at 64. With rx = 19, a point 19 pixels from
            // the centre gets dx = 64, so distance = 4096.
            const int dx = (x - cx) * 64 / std::max(1, rx), dy = (y - cy) * 64 / std::max(1, ry);
            const int distance = dx * dx + dy * dy;  // 4096 on the rim
            if (distance > 4096) continue;
            // Brightest at the centre (ramp + 31), about 24 lower at the rim, and tilted darker
            // towards the lower right by the (dx + dy) / 8 term.
            int value = ramp + 31 - distance * 24 / 4096 - (x - cx + y - cy) / 8;
            if (rng.Chance(noise)) value += rng.Between(-1, 1);
            pixel(left + x, top + y) = Clamp8(value);
          }
        }
      }
    }
  } else {
    // A repeating texture with noise.
    const int tileSide = 16 << rng.Below(3);
    // tileSide is 16, 32 or 64, so the tile holds 256 to 4096 bytes.
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(tileSide * tileSide));
    const int ramp = rng.Below(8) * 32;
    for (int y = 0; y < tileSide; ++y)
      for (int x = 0; x < tileSide; ++x)
        tile[static_cast<std::size_t>(y * tileSide + x)] = Clamp8(ramp + 8 + (x ^ y) % 16 + rng.Below(4));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int value = tile[static_cast<std::size_t>((y % tileSide) * tileSide + x % tileSide)];
        if (rng.Chance(noise)) value += rng.Between(-3, 3);
        pixel(x, y) = Clamp8(value);
      }
    }
  }
  return bmp;
}

// 8-bit mono PCM: a few tones that change every fraction of a second, over some hiss.
Bytes MakeWave(std::size_t samples, Random& rng) {
  // A 44-byte header, then one unsigned byte per sample.
  Bytes wav(44 + samples);
  std::memcpy(wav.data(), "RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes.
  Put32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  // A 16-byte format chunk: PCM (1), one channel, 22050 samples per second, a byte rate of 22050
  // and a block of 1 byte (8-bit mono), and 8 bits per sample.
  Put32(wav, 16, 16);
  Put16(wav, 20, 1);
  Put16(wav, 22, 1);
  Put32(wav, 24, 22050);
  Put32(wav, 28, 22050);
  Put16(wav, 32, 1);
  Put16(wav, 34, 8);
  std::memcpy(wav.data() + 36, "data", 4);
  Put32(wav, 40, static_cast<std::uint32_t>(samples));
  // One period of a sine in 256 steps, with amplitude 40.
  std::array<int, 256> sine{};
  for (std::size_t i = 0; i < sine.size(); ++i)
    sine[i] = static_cast<int>(std::lround(40.0 * std::sin(2.0 * 3.14159265358979 * static_cast<double>(i) / 256.0)));
  unsigned phase1 = 0, phase2 = 0, step1 = 0, step2 = 0;
  for (std::size_t i = 0; i < samples; ++i) {
    // New tone steps every 4096 samples, about 0.19 s at 22050 Hz.
    if (i % 4096 == 0) {
      step1 = static_cast<unsigned>(rng.Between(200, 2400));
      step2 = static_cast<unsigned>(rng.Between(100, 900));
    }
    // The phases are fixed-point with 8 fraction bits, so the table index is phase >> 8. A step of
    // 200 gives 200 / 65536 × 22050 ≈ 67 Hz, and 2400 about 807 Hz.
    phase1 += step1;
    phase2 += step2;
    // The sum stays within 128 ± (40 + 20 + 3) = 65..191, so Clamp8 never cuts the signal.
    const int value = 128 + sine[(phase1 >> 8) & 255] + sine[(phase2 >> 8) & 255] / 2 + rng.Between(-3, 3);
    wav[44 + i] = Clamp8(value);
  }
  return wav;
}

// Binary records of a simulation snapshot: slowly changing small numbers.
Bytes MakeRecords(std::size_t size, Random& rng) {
  // Zero-filled, with 16-byte records. Bytes 13..15 of each record stay 0, and a tail shorter than
  // 16 bytes stays zero.
  Bytes data(size);
  int x = 0, y = 0, material = 3;
  for (std::size_t at = 0; at + 16 <= size; at += 16) {
    // x creeps forward and wraps at 4000. y wanders but is held within 0..2000.
    x = (x + rng.Between(0, 6)) % 4000;
    y = std::clamp(y + rng.Between(-3, 3), 0, 2000);
    if (rng.Chance(5)) material = rng.Below(40);
    Put32(data, at, static_cast<std::uint32_t>(x * 1000));
    Put32(data, at + 4, static_cast<std::uint32_t>(y * 1000));
    Put16(data, at + 8, static_cast<std::uint32_t>(rng.Between(0, 40)));
    Put16(data, at + 10, static_cast<std::uint32_t>(rng.Between(0, 40)));
    data[at + 12] = static_cast<std::uint8_t>(material);
  }
  return data;
}

constexpr std::array<std::string_view, 32> Words = {
    "the",   "crew",  "builds", "a",     "tower", "near",   "lava",  "and",   "gold",    "rock",   "flint",
    "wood",  "when",  "night",  "falls", "with",  "strong", "wind",  "over",  "water",   "mine",   "deep",
    "under", "snow",  "sand",   "earth", "metal", "plans",  "quick", "heavy", "caution", "energy"};

std::string Sentence(Random& rng) {
  std::string text;
  const int count = rng.Between(6, 16);
  for (int i = 0; i < count; ++i) {
    std::string word(Words[static_cast<std::size_t>(rng.Below(static_cast<int>(Words.size())))]);
    // Capitalises the first word. This works because every entry of Words is lowercase ASCII.
    if (i == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    text += word;
    // A space between words and ". " after the last, so sentences can be concatenated directly.
    text += i + 1 < count ? " " : ". ";
  }
  return text;
}

std::string Identifier(Random& rng) {
  std::string id;
  // Four uppercase letters A..Z.
  for (int i = 0; i < 4; ++i) id += static_cast<char>('A' + rng.Below(26));
  return id;
}

std::string Name(Random& rng) {
  static constexpr std::array<std::string_view, 16> Syllables = {"ka", "lo", "mir", "tan", "bel", "os", "ru", "dex",
                                                                 "vin", "sa", "gor", "el", "tho", "ni", "quar", "ub"};
  std::string name;
  const int count = rng.Between(2, 3);
  for (int i = 0; i < count; ++i) name += Syllables[static_cast<std::size_t>(rng.Below(16))];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string DefCore(Random& rng, const std::string& name) {
  std::string text = "[DefCore]\nid=" + Identifier(rng) + "\nName=" + name + "\nVersion=4,5\n";
  text += "Category=" + std::to_string(rng.Between(1, 1 << 20)) + "\n";
  text += "Width=" + std::to_string(rng.Between(6, 64)) + "\nHeight=" + std::to_string(rng.Between(6, 64)) + "\n";
  text += "Offset=-" + std::to_string(rng.Between(3, 32)) + ",-" + std::to_string(rng.Between(3, 32)) + "\n";
  text += "Value=" + std::to_string(rng.Between(1, 200)) + "\nMass=" + std::to_string(rng.Between(1, 2000)) + "\n";
  text += "Components=" + Identifier(rng) + "=" + std::to_string(rng.Between(1, 5)) + ";" + Identifier(rng) + "=" +
          std::to_string(rng.Between(1, 5)) + ";\n";
  text += "Picture=0,0," + std::to_string(rng.Between(16, 64)) + "," + std::to_string(rng.Between(16, 64)) + "\n";
  text += "Vertices=" + std::to_string(rng.Between(1, 8)) + "\nVertexX=0,-2,2,-4,4\nVertexY=4,-2,-2,0,0\n";
  text += "Rebuy=1\nConstruction=1\nExclusive=1\nBlitMode=0\nStretchGrowth=1\n";
  return text;
}

std::string ActMap(Random& rng) {
  std::string text;
  const int actions = rng.Between(6, 30);
  for (int i = 0; i < actions; ++i) {
    // Actions whose index is a multiple of 3 (Action0, Action3, …) get NONE and the others WALK.
    // NextAction always names an action in 0..actions−1.
    text += "[Action]\nName=Action" + std::to_string(i) + "\nProcedure=" + std::string(i % 3 ? "WALK" : "NONE") +
            "\nDirections=2\nFlipDir=1\nLength=" + std::to_string(rng.Between(1, 16)) +
            "\nDelay=" + std::to_string(rng.Between(1, 15)) + "\nFacet=0," + std::to_string(rng.Between(0, 40) * 16) +
            ",16,20\nNextAction=Action" + std::to_string(rng.Below(actions)) + "\nInLiquidAction=Swim\n\n";
  }
  return text;
}

// functions must be at least 1, because case 0 calls Below(functions) to pick a target function.
std::string Script(Random& rng, int functions) {
  std::string text = "/*-- " + Sentence(rng) + "--*/\n\n#strict 2\n\nlocal iCount, pTarget;\n\n";
  for (int f = 0; f < functions; ++f) {
    text += "protected func Function" + std::to_string(f) + "(object pObj, int iValue)\n{\n";
    const int lines = rng.Between(3, 12);
    for (int l = 0; l < lines; ++l) {
      switch (rng.Below(4)) {
        case 0:
          text += "  if (iValue > " + std::to_string(rng.Below(100)) + ") return(Function" +
                  std::to_string(rng.Below(functions)) + "(pObj, iValue - 1));\n";
          break;
        case 1:
          text += "  SetAction(\"Action" + std::to_string(rng.Below(20)) + "\");\n";
          break;
        case 2:
          text += "  iCount += " + std::to_string(rng.Below(10)) + ";\n";
          break;
        default:
          text += "  // " + Sentence(rng) + "\n";
          break;
      }
    }
    text += "  return(1);\n}\n\n";
  }
  return text;
}

std::string Names(Random& rng) {
  std::string text;
  // Between 10 and 60 names, one per line.
  for (int i = rng.Between(10, 60); i > 0; --i) text += Name(rng) + "\n";
  return text;
}

std::string Description(Random& rng) {
  std::string text;
  for (int i = rng.Between(2, 12); i > 0; --i) text += Sentence(rng);
  return text + "\n";
}

// A long list of placed objects, as a scenario's object file is.
std::string ObjectList(Random& rng, std::size_t size) {
  std::string text;
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(Identifier(rng));
  // Appends whole records until the text reaches size, so the result overshoots size by less than
  // one record.
  for (int i = 0; text.size() < size; ++i) {
    text += "[Object]\nid=" + ids[static_cast<std::size_t>(rng.Below(40))] + "\nX=" + std::to_string(rng.Below(4000)) +
            "\nY=" + std::to_string(rng.Below(2000)) + "\nCon=100000\nOwner=" + std::to_string(rng.Between(-1, 4)) +
            "\nNumber=" + std::to_string(i) + "\nEnergy=" + std::to_string(rng.Below(100000)) + "\n\n";
  }
  return text;
}

// Totals of what TreeWriter has written. main compares Bytes and Files with the unpacked tree.
struct TreeStats {
  std::uint64_t Bytes = 0;
  int Files = 0;
  int Folders = 0;
};

class TreeWriter {
 public:
  explicit TreeWriter(std::uint64_t seed) : Rng(seed) {}

  // Counts every call, even when the folder already exists, so each folder must be created only
  // once.
  void Folder(const fs::path& path) {
    fs::create_directories(path);
    ++Stats.Folders;
  }
  // A write that fails ends the whole program, so a partial tree is never timed.
  void File(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
      std::fprintf(stderr, "group_bench: cannot write %s\n", path.c_str());
      std::exit(1);
    }
    Stats.Bytes += size;
    ++Stats.Files;
  }
  void File(const fs::path& path, const Bytes& bytes) { File(path, bytes.data(), bytes.size()); }
  void Text(const fs::path& path, const std::string& text) { File(path, text.data(), text.size()); }

  // Every generator draws from this one sequence in call order. Changing the order or number of
  // any step changes all the content written after it.
  Random Rng;
  TreeStats Stats;
};

// One object definition: its core, graphics, actions, script and texts.
void WriteDefinition(TreeWriter& tree, const fs::path& folder) {
  Random& rng = tree.Rng;
  tree.Folder(folder);
  tree.Text(folder / "DefCore.txt", DefCore(rng, Name(rng)));
  tree.File(folder / "Graphics.bmp",
            MakeBitmap(rng.Between(8, 32) * 32, rng.Between(4, 16) * 32, rng.Chance(70) ? Picture::Sprites : Picture::Texture, rng));
  tree.Text(folder / "ActMap.txt", ActMap(rng));
  tree.Text(folder / "Script.c", Script(rng, rng.Between(3, 25)));
  tree.Text(folder / "Names.txt", Names(rng));
  tree.Text(folder / "DescUS.txt", Description(rng));
  tree.Text(folder / "DescDE.txt", Description(rng));
  tree.File(folder / "Title.bmp", MakeBitmap(64, 64, Picture::Sprites, rng));
  if (rng.Chance(60)) tree.File(folder / "Portrait.bmp", MakeBitmap(128, 128, Picture::Sprites, rng));
  // A sound file half of the time, 20..120 KiB of samples, named by Name so it differs per
  // definition.
  if (rng.Chance(50))
    tree.File(folder / (Name(rng) + ".wav"), MakeWave(static_cast<std::size_t>(rng.Between(20, 120)) << 10, rng));
}

// A scenario folder of about `budget` bytes: scenario texts, large landscape and sound files, a
// material group, a graphics group, and the definitions three levels deep
// (Objects.q7d/Crew.q7d/Knight.q7d) that take up the rest.
TreeStats WriteTree(const fs::path& root, std::uint64_t budget) {
  TreeWriter tree(0x5EED'0F'7EE5ull);
  Random& rng = tree.Rng;
  tree.Folder(root);
  tree.Text(root / "Scenario.txt", DefCore(rng, "Bench") + ActMap(rng));
  tree.Text(root / "Title.txt", Description(rng));
  tree.Text(root / "Script.c", Script(rng, 40));
  tree.Text(root / "Names.txt", Names(rng));
  tree.File(root / "Title.bmp", MakeBitmap(200, 150, Picture::Landscape, rng));

  // The large files, 1 to 3 MB each, until they hold 30 % of the budget.
  const fs::path music = root / "Music.q7g";
  tree.Folder(music);
  // The large files in a fixed order. Each lambda runs only when reached by the loop below.
  const std::function<void()> large[] = {
      [&] { tree.File(root / "Landscape.bmp", MakeBitmap(1800, 1200, Picture::Landscape, rng)); },
      [&] { tree.File(music / "Theme.wav", MakeWave(2500 << 10, rng)); },
      [&] { tree.Text(root / "Objects.txt", ObjectList(rng, 1100 << 10)); },
      [&] { tree.File(root / "PXS.q7b", MakeRecords(1500 << 10, rng)); },
      [&] { tree.File(root / "Sky.bmp", MakeBitmap(1280, 800, Picture::Landscape, rng)); },
      [&] { tree.File(music / "Battle.wav", MakeWave(1600 << 10, rng)); },
      [&] { tree.File(root / "Overlay.bmp", MakeBitmap(2048, 1400, Picture::Texture, rng)); },
      [&] { tree.File(root / "MassMover.q7b", MakeRecords(1100 << 10, rng)); },
      [&] { tree.File(music / "Ambience.wav", MakeWave(1200 << 10, rng)); },
      [&] { tree.File(root / "Sprites.bmp", MakeBitmap(1536, 1024, Picture::Sprites, rng)); },
  };
  // Checked before each file, so the last one can pass the limit. With a 50 MB budget the limit is
  // 15 MB, including the files already written.
  for (std::size_t i = 0; i < std::size(large) && tree.Stats.Bytes < budget * 3 / 10; ++i) large[i]();
  tree.Text(music / "Playlist.txt", Names(rng));

  // Materials: textures and their texts.
  const fs::path material = root / "Material.q7g";
  tree.Folder(material);
  std::string texMap = "[TexMap]\n";
  // Adds about 5 % of the budget in texture and text pairs on top of what exists, and at least one
  // pair when budget / 20 is above 0.
  const std::uint64_t materialEnd = tree.Stats.Bytes + budget / 20;
  for (int i = 0; tree.Stats.Bytes < materialEnd; ++i) {
    const std::string name = "Texture" + std::to_string(i);
    tree.File(material / (name + ".bmp"), MakeBitmap(256, 256, Picture::Texture, rng));
    tree.Text(material / (name + ".q7m"), DefCore(rng, name));
    texMap += std::to_string(i) + "=" + name + "-Smooth\n";
  }
  tree.Text(material / "TexMap.txt", texMap);

  // Interface graphics.
  const fs::path graphics = root / "Graphics.q7g";
  tree.Folder(graphics);
  for (const char* name : {"Control.bmp", "Resource.bmp", "Fire.bmp", "Flag.bmp", "Crew.bmp", "Arrow.bmp", "Rank.bmp"})
    tree.File(graphics / name, MakeBitmap(rng.Between(2, 16) * 32, rng.Between(1, 4) * 32, Picture::Sprites, rng));
  tree.File(graphics / "Background.bmp", MakeBitmap(640, 480, Picture::Landscape, rng));

  // Definitions, spread over the categories, until the budget is used up.
  const fs::path objects = root / "Objects.q7d";
  tree.Folder(objects);
  tree.Text(objects / "DefCore.txt", DefCore(rng, "Objects"));
  const char* const categories[] = {"Crew.q7d", "Vehicles.q7d", "Structures.q7d", "Tools.q7d", "Animals.q7d"};
  for (const char* category : categories) {
    tree.Folder(objects / category);
    tree.Text(objects / category / "Title.txt", Description(rng));
  }
  // Definitions take turns across the five categories (i % 5). The index in each name keeps names
  // unique until the byte budget is met.
  for (int i = 0; tree.Stats.Bytes < budget; ++i) {
    const fs::path category = objects / categories[static_cast<std::size_t>(i) % std::size(categories)];
    WriteDefinition(tree, category / (Name(rng) + std::to_string(i) + ".q7d"));
  }
  return tree.Stats;
}

// ---------------------------------------------------------------------------------------------
// Timing.

using Clock = std::chrono::steady_clock;

// sync runs before the clock starts, so flushing earlier copies is not counted in this step.
double Seconds(const std::function<void()>& work) {
  ::sync();  // write-back of earlier steps must not fall into this one
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "group_bench: %s\n", what.c_str());
  std::exit(1);
}

// Runs through the shell. Any nonzero status ends the program via Fail.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) Fail("command failed: " + command);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Deletes the destination and copies the source in full, so every pack run starts from an
// identical folder.
void Replace(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// Counts only regular files. files is reset first, so the caller can pass any int.
std::uint64_t FolderBytes(const fs::path& folder, int& files) {
  std::uint64_t bytes = 0;
  files = 0;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    bytes += item.file_size();
    ++files;
  }
  return bytes;
}

// Reads every entry in stored order, child groups entered where they stand; the bytes read.
std::uint64_t ReadAll(Q7Group& group, std::vector<std::uint8_t>& buffer) {
  std::uint64_t total = 0;
  // Skips deleted entries and opens packed entries as child groups of this one, adding their
  // totals recursively. One buffer is reused for every loaded entry.
  for (const Q7GroupEntry& entry : group.Entries()) {
    if (entry.Status == EntryStatus::Deleted) continue;
    if (entry.Packed) {
      Q7Group child;
      if (!child.OpenAsChild(&group, entry.FileName, false)) Fail("cannot open child " + entry.FileName);
      total += ReadAll(child, buffer);
      child.Close();
    } else {
      if (!group.LoadEntry(entry.FileName, buffer)) Fail("cannot load " + entry.FileName + ": " + group.GetError());
      total += buffer.size();
    }
  }
  return total;
}

struct Figure {
  std::string What;
  double Ours = 0, Reference = 0;
  const char* Unit = "s";
  double Target = 0;
};

void PrintFigure(const Figure& figure) {
  // The ratio is ours / reference and passes at or below Target: 1.8 s against 1.7 s gives 1.059,
  // a PASS against 1.10.
  const double ratio = figure.Ours / figure.Reference;
  std::printf("%-40s %9.3f %-2s %9.3f %-2s %7.3f   <= %.2f   %s\n", figure.What.c_str(), figure.Ours, figure.Unit,
              figure.Reference, figure.Unit, ratio, figure.Target, ratio <= figure.Target ? "PASS" : "MISS");
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t sizeMb = 50;
  int runs = 3;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      // A value that is not a number gives 0 MB.
      sizeMb = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: group_bench [--size MB] [--runs N] [--only pack|unpack|read]\n");
      return 2;
    }
  }
  if (!only.empty() && only != "pack" && only != "unpack" && only != "read") Fail("--only takes pack, unpack or read");
  const bool all = only.empty();

  // Both set on the shared library object before any pack or unpack below, so every run uses the
  // same settings.
  GroupLibrary().SortTable = StandardSortTable();  // as the tool packs
  GroupLibrary().FixedTime = 1'000'000'000;

  TempFolder temp;
  const fs::path source = temp.Path() / "tree";
  const fs::path work = temp.Path() / "work";
  const fs::path reference = temp.Path() / "reference";
  fs::create_directories(work);
  fs::create_directories(reference);
  const std::string treeName = "Bench.q7s";

  const Clock::time_point made = Clock::now();
  // sizeMb << 20 turns megabytes into bytes: 50 gives 52,428,800.
  const TreeStats stats = WriteTree(source / treeName, sizeMb << 20);
  std::printf("group_bench: content tree of %.1f MB in %d files and %d folders (made in %.1f s), best of %d runs\n",
              static_cast<double>(stats.Bytes) / (1 << 20), stats.Files, stats.Folders,
              std::chrono::duration<double>(Clock::now() - made).count(), runs);

  const fs::path ourGroup = work / treeName;     // the packed group, where PackDirectory leaves it
  const fs::path tarball = reference / "bench.tar.gz";
  std::vector<Figure> figures;

  // Packing: ours packs a fresh copy of the tree (copied outside the timing; PackDirectory also
  // removes the folder it packed); tar archives the tree itself through gzip -1.
  if (all || only == "pack" || !fs::exists(ourGroup)) {
    // Starting at 1e9 lets the first run's time win std::min.
    Figure pack{"pack: PackDirectory vs tar + gzip -1", 1e9, 1e9};
    pack.Target = 1.10;
    const int packRuns = all || only == "pack" ? runs : 1;  // otherwise only to have a group
    for (int run = 0; run < packRuns; ++run) {
      // A fresh copy per run, outside the timing, because packing removes the folder it packs.
      Replace(source / treeName, ourGroup);
      pack.Ours = std::min(pack.Ours, Seconds([&] {
                             if (!PackDirectory(ourGroup.string())) Fail("PackDirectory failed");
                           }));
      if (!fs::is_regular_file(ourGroup)) Fail("PackDirectory left no group file");
      // In single-operation mode the tar reference is skipped.
      if (!all) continue;
      fs::remove(tarball);
      pack.Reference = std::min(pack.Reference, Seconds([&] {
                                  // -C makes tar store Bench.q7s under its relative name, as the
                                  // group keeps it.
                                  Run("tar -C " + Quoted(source) + " -I 'gzip -1' -cf " + Quoted(tarball) + " " + treeName);
                                }));
    }
    if (all || only == "pack") figures.push_back(pack);
  }
  if (all) {
    Figure size{"compressed size: group vs tar.gz", 0, 0, "MB", 1.02};
    // Both sizes are in MB. The target 1.02 allows the group to be at most 2 % larger than the
    // tar.gz.
    size.Ours = static_cast<double>(fs::file_size(ourGroup)) / (1 << 20);
    size.Reference = static_cast<double>(fs::file_size(tarball)) / (1 << 20);
    figures.push_back(size);
  }

  // Unpacking: ours unpacks a copy of the group recursively, tar extracts into an empty folder.
  if (all || only == "unpack") {
    Figure unpack{"unpack: UnpackDirectory vs tar + gzip -d", 1e9, 1e9};
    unpack.Target = 1.10;
    const fs::path ourCopy = work / "unpack" / treeName;
    const fs::path extracted = reference / "extracted";
    for (int run = 0; run < runs; ++run) {
      // A clean folder holding only a new copy of the group, so each run unpacks the same input.
      fs::remove_all(ourCopy.parent_path());
      fs::create_directories(ourCopy.parent_path());
      fs::copy_file(ourGroup, ourCopy);
      unpack.Ours = std::min(unpack.Ours, Seconds([&] {
                               if (!UnpackDirectory(ourCopy.string(), true)) Fail("UnpackDirectory failed");
                             }));
      int files = 0;
      // Checks that the unpacked tree has the same total bytes and file count that WriteTree
      // recorded. Folder counts are not compared.
      if (!fs::is_directory(ourCopy) || FolderBytes(ourCopy, files) != stats.Bytes || files != stats.Files)
        Fail("UnpackDirectory did not restore the tree");
      fs::remove_all(ourCopy.parent_path());
      if (!all) continue;
      fs::remove_all(extracted);
      fs::create_directories(extracted);
      unpack.Reference = std::min(unpack.Reference, Seconds([&] {
                                    Run("tar -C " + Quoted(extracted) + " -I 'gzip -1' -xf " + Quoted(tarball));
                                  }));
      fs::remove_all(extracted);
    }
    figures.push_back(unpack);
  }

  // Reading in stored order: every entry of the group, child groups entered where they stand,
  // against gzip decompressing the same file (its magic patched to the standard one).
  if (all || only == "read") {
    Figure read{"stored-order read vs gzip -dc", 1e9, 1e9};
    read.Target = 1.20;
    const fs::path patched = reference / "group.gz";
    fs::copy_file(ourGroup, patched, fs::copy_options::overwrite_existing);
    {
      // Opened for reading and writing without truncation, so the two-byte write replaces only the
      // file's first two bytes.
      std::fstream file(patched, std::ios::in | std::ios::out | std::ios::binary);
      file.write("\x1F\x8B", 2);
    }
    std::vector<std::uint8_t> buffer;
    for (int run = 0; run < runs; ++run) {
      // Reset per run and filled inside the timed lambda, then checked against the tree's size
      // outside it.
      std::uint64_t total = 0;
      read.Ours = std::min(read.Ours, Seconds([&] {
                             Q7Group group;
                             if (!group.Open(ourGroup.string())) Fail("cannot open the group: " + group.GetError());
                             total = ReadAll(group, buffer);
                             group.Close();
                           }));
      if (total != stats.Bytes) Fail("stored-order read delivered a different number of bytes");
      if (!all) continue;
      read.Reference =
          std::min(read.Reference, Seconds([&] { Run("gzip -dc " + Quoted(patched) + " > /dev/null"); }));
    }
    figures.push_back(read);
  }

  std::printf("\n%-40s %9s    %9s    %7s   target\n", "", "ours", "reference", "ratio");
  for (const Figure& figure : figures) {
    // In single-operation mode only our time is printed, since no reference was measured.
    if (all)
      PrintFigure(figure);
    else
      std::printf("%-40s %9.3f %s\n", figure.What.c_str(), figure.Ours, figure.Unit);
  }
  return 0;
}
