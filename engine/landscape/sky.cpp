// sky.cpp -- the sky: read, drawn, saved.
#include "engine/landscape/sky.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/config/config.h"
#include "common/core/digest_writer.h"
#include "common/core/random.h"
#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "common/log/log.h"
#include "common/scenario/scenario_core.h"
#include "engine/landscape/landscape_limits.h"

namespace {

constexpr int DefaultSkyWidth = 64;

// One of the ';' (or ',') separated names of the scenario's sky, trimmed; drawn with the
// synchronised generator so every machine picks the same.
std::string ChooseSkyName(std::string_view list, Q7Random& random) {
  std::vector<std::string> items(1);
  for (const char c : list) {
    if (c == ';' || c == ',') items.emplace_back();
    else items.back() += c;
  }
  std::string item = items[static_cast<std::size_t>(random.Random(static_cast<int>(items.size())))];
  const std::size_t first = item.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return item.substr(first, item.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool Q7Sky::ReadBitmap(Q7Group& group, const char* entryName) {
  GroupBitmap bitmap;
  std::string error;
  if (group.AccessEntry(entryName) && ReadGroupBitmap(group, bitmap, nullptr, false, error, LandscapeBitmapLimits()) &&
      !WithinLandscapeLimits(bitmap.Width, bitmap.Height))
    error = "larger than any landscape";
  if (!error.empty() || bitmap.Pixels.empty()) {
    Log(std::string(entryName) + ": " + (error.empty() ? std::string("cannot read") : error));
    return false;
  }
  Surface.Width = bitmap.Width;
  Surface.Height = bitmap.Height;
  Surface.Pixels = std::move(bitmap.Pixels);
  Surface.Palette = bitmap.Palette;
  // Twenty colours: every value folds into them and moves to the sky's place in the palette.
  for (std::uint8_t& pixel : Surface.Pixels) pixel = static_cast<std::uint8_t>(pixel % SkyColourCount + SkyColourFirst);
  return true;
}

void Q7Sky::MakeDefault(const Q7ScenarioCore& scenario, int landscapeHeight, const Q7Palette& gamePalette,
                        Q7Random& random) {
  Surface.Width = DefaultSkyWidth;
  Surface.Height = std::max(landscapeHeight, 1);
  Surface.Pixels.resize(static_cast<std::size_t>(Surface.Width) * Surface.Height);
  // Bands of 1/18 of the height, each dithered into the next; a sky lower than 18 rows is one band
  // per row.
  const int band = std::max(Surface.Height / 18, 1);
  for (int y = 0; y < Surface.Height; ++y) {
    const int base = std::min(y / band + SkyColourFirst, SkyColourFirst + SkyColourCount - 2);
    for (int x = 0; x < Surface.Width; ++x)
      Surface.Pixels[static_cast<std::size_t>(y) * Surface.Width + x] =
          static_cast<std::uint8_t>(random.FastRandom(band) < y % band ? base + 1 : base);
  }
  const std::int32_t* fade = scenario.Landscape.SkyFade;
  if (std::all_of(fade, fade + 6, [](std::int32_t value) { return value == 0; })) {
    // No colours of its own: the game palette's sky colours stay.
    std::copy_n(gamePalette.begin() + SkyColourFirst, SkyColourCount, Surface.Palette.begin());
    return;
  }
  const auto colour = [](std::int32_t r, std::int32_t g, std::int32_t b) {
    return static_cast<std::uint32_t>(std::clamp(r, 0, 255)) << 16 | static_cast<std::uint32_t>(std::clamp(g, 0, 255)) << 8 |
           static_cast<std::uint32_t>(std::clamp(b, 0, 255));
  };
  Surface.Palette[0] = colour(fade[0], fade[1], fade[2]);
  Surface.Palette[SkyColourCount - 1] = colour(fade[3], fade[4], fade[5]);
  for (int k = 1; k < SkyColourCount - 1; ++k) {
    std::int32_t mixed[3];
    // In 64 bits: the fade values come from the scenario and may be anything.
    for (int c = 0; c < 3; ++c)
      mixed[c] = static_cast<std::int32_t>(std::clamp<long long>(
          fade[c] + (static_cast<long long>(fade[3 + c]) - fade[c]) * k / 20, INT32_MIN, INT32_MAX));
    Surface.Palette[static_cast<std::size_t>(k)] = colour(mixed[0], mixed[1], mixed[2]);
  }
}

bool Q7Sky::Init(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int landscapeHeight,
                 const Q7Palette& gamePalette, Q7Random& random) {
  if (!Surface.Pixels.empty()) return true;
  if (scenarioGroup.FindEntry("Sky.bmp")) return ReadBitmap(scenarioGroup, "Sky.bmp");
  const std::string name = ChooseSkyName(scenario.Landscape.Sky, random);
  if (!name.empty() && name != "Default") {
    const std::string entry = name + ".bmp";
    if (scenarioGroup.FindEntry(entry)) return ReadBitmap(scenarioGroup, entry.c_str());
    Q7Group graphics;
    if (graphics.Open(Config.AtExePath("Graphics.q7g")) && graphics.FindEntry(entry))
      return ReadBitmap(graphics, entry.c_str());
  }
  MakeDefault(scenario, landscapeHeight, gamePalette, random);
  return true;
}

std::uint8_t Q7Sky::PixelAt(int x, int y) const {
  if (Surface.Pixels.empty()) return SkyColourFirst;
  // Non-negative remainders, so positions left of or above the map tile like the rest.
  const int sx = (x % Surface.Width + Surface.Width) % Surface.Width;
  const int sy = (y % Surface.Height + Surface.Height) % Surface.Height;
  return static_cast<std::uint8_t>(
      std::clamp<int>(Surface.At(sx, sy), SkyColourFirst, SkyColourFirst + SkyColourCount - 1));
}

void Q7Sky::ApplyColours(Q7Palette& palette) const {
  std::copy_n(Surface.Palette.begin(), SkyColourCount, palette.begin() + SkyColourFirst);
}

bool Q7Sky::Save(Q7Group& group) const {
  // Stored as the colour numbers 0 … 19 of its own palette, as it is read.
  Q7Surface8 stored = Surface;
  for (std::uint8_t& pixel : stored.Pixels)
    if (pixel >= SkyColourFirst && pixel < SkyColourFirst + SkyColourCount) pixel = static_cast<std::uint8_t>(pixel - SkyColourFirst);
  return group.AddMemory("Sky.bmp", EncodeBitmap8(stored), false);
}

void Q7Sky::AddToDigest(DigestWriter& digest) const {
  digest.Add(Surface.Width);
  digest.Add(Surface.Height);
  digest.AddAll(Surface.Pixels);
}
