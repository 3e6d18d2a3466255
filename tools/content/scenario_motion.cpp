// scenario_motion.cpp -- the island's moving material, written as a saved round keeps it: mass
// movers as three little-endian 32-bit numbers (material, x, y), loose pixels in chunks of 500
// records of 40 bytes (material, 4 bytes 0, x, y, horizontal and vertical speed as doubles).
#include <cstring>

#include "common/core/little_endian.h"
#include "common/core/random.h"
#include "common/os/charset.h"
#include "tools/content/content.h"
#include "tools/content/scenario_art.h"

namespace {

constexpr int LooseChunk = 500;
constexpr std::size_t LooseRecord = 40;

class MotionWriter {
 public:
  void Mover(int material, int x, int y) {
    const std::size_t at = Result.Movers.size();
    Result.Movers.resize(at + 12);
    WriteLE32(&Result.Movers[at], static_cast<std::uint32_t>(material));
    WriteLE32(&Result.Movers[at + 4], static_cast<std::uint32_t>(x));
    WriteLE32(&Result.Movers[at + 8], static_cast<std::uint32_t>(y));
  }
  void Loose(int material, double x, double y) {
    if (LooseCount % LooseChunk == 0) {
      // A new chunk: every record free (material −1), the rest zero.
      const std::size_t at = Result.LoosePixels.size();
      Result.LoosePixels.resize(at + LooseChunk * LooseRecord, 0);
      for (int i = 0; i < LooseChunk; ++i) WriteLE32(&Result.LoosePixels[at + i * LooseRecord], 0xFFFFFFFFu);
    }
    std::uint8_t* record = &Result.LoosePixels[static_cast<std::size_t>(LooseCount++) * LooseRecord];
    WriteLE32(record, static_cast<std::uint32_t>(material));
    const double values[] = {x, y, 0.0, 0.0};
    for (int i = 0; i < 4; ++i) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &values[i], sizeof bits);
      WriteLE32(record + 8 + 8 * i, static_cast<std::uint32_t>(bits));
      WriteLE32(record + 12 + 8 * i, static_cast<std::uint32_t>(bits >> 32));
    }
  }
  IslandMotion Result;

 private:
  int LooseCount = 0;
};

int GroundRow(const Canvas& map, int x) {
  int y = 0;
  while (y < map.Height() && map.Get(x, y) < 0x80) ++y;
  return y;
}

}  // namespace

int MaterialPixels::Index(const char* name) const {
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (os::EqualNoCase(Names[i], name)) return static_cast<int>(i);
  ContentFail(std::string("the landscape needs the material ") + name);
}

IslandMotion SetIslandInMotion(Canvas& map, const std::vector<std::string>& materials) {
  const MaterialPixels pixels(materials);
  LocalRandom random(20261213);
  MotionWriter write;
  const int water = pixels.Index("Water"), sand = pixels.Index("Sand"), lava = pixels.Index("Lava"),
            snow = pixels.Index("Snow");

  // A pond in the hill above the cave; its floor broke through into the cave's roof.
  const int pondTop = GroundRow(map, 582) + 4;
  for (int y = pondTop; y < pondTop + 14; ++y)
    for (int x = 564; x < 600; ++x) map.Set(x, y, pixels.Pixel("Water", random.Next(3)));
  for (int y = pondTop + 14; y < 218; ++y)
    for (int x = 580; x < 584; ++x) map.Set(x, y, static_cast<std::uint8_t>(pixels.Pixel("Tunnel", random.Next(3)) | 0x40));
  for (int x = 564; x < 600; ++x) write.Mover(water, x, pondTop + 13);

  // A dune on the western slope with a face steeper than sand can stand.
  for (int x = 290; x < 330; ++x) {
    const int ground = GroundRow(map, x);
    const int top = ground - (x - 290);
    for (int y = top; y < ground; ++y) map.Set(x, y, pixels.Pixel("Sand", random.Next(3)));
    write.Mover(sand, x, top);
  }
  for (int y = GroundRow(map, 329); y < GroundRow(map, 330); ++y) write.Mover(sand, 329, y);

  // A pocket of water beside the lava chamber deep under the island.
  for (int y = 369; y < 388; ++y)
    for (int x = 539; x < 572; ++x) {
      const long long dx = x - 555, dy = y - 378;
      if (dx * dx * 81 + dy * dy * 256 <= 81ll * 256) map.Set(x, y, pixels.Pixel("Water", random.Next(3)));
    }
  for (int y = 369; y < 392; ++y)
    for (int x = 520; x < 545; ++x)
      if ((map.Get(x, y) & 0xBF) >= 0x80 + 3 * lava && (map.Get(x, y) & 0xBF) < 0x80 + 3 * lava + 3) write.Mover(lava, x, y);

  // Snow over the whole island, falling and drifting in the wind.
  for (int flake = 0; flake < 1500; ++flake) {
    const double y = 4 + random.Next(1000) / 10.0;
    const double x = random.Next(IslandWidth * 10) / 10.0;
    write.Loose(snow, x, y);
  }
  return write.Result;
}
