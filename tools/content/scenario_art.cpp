// scenario_art.cpp -- the island landscape and the scenario title pictures.
#include "tools/content/scenario_art.h"

#include <algorithm>
#include <cmath>

#include "common/os/charset.h"
#include "tools/content/content.h"
#include "tools/content/palette.h"

namespace {

constexpr std::uint8_t TunnelBit = 0x40;

// Integer "hills": a sum of a few waves, so every build draws the same shore.
int Wave(int x, int period, int amplitude, int phase) {
  const double angle = 2.0 * 3.14159265358979 * (x + phase) / period;
  return static_cast<int>(std::lround(amplitude * std::sin(angle)));
}

}  // namespace

Canvas DrawIslandLandscape(const std::vector<std::string>& materials, const Q7Surface8& sky) {
  const MaterialPixels pixels(materials);
  LocalRandom random(20260101);
  Canvas map(IslandWidth, IslandHeight, 0);
  const int sea = 230;  // water surface
  for (int x = 0; x < IslandWidth; ++x) {
    // The island rises from the sea bed in the middle; the sea bed slopes down at both sides.
    const int centre = std::abs(x - IslandWidth / 2);
    const int seaBed = sea + 20 + std::max(0, (centre - 200) / 3);
    const int hill = 150 + centre * centre / 900 + Wave(x, 140, 12, 30) + Wave(x, 47, 4, 5);
    int ground = std::min(seaBed, hill);
    ground = std::clamp(ground, 60, IslandHeight - 40);
    for (int y = 0; y < IslandHeight; ++y) {
      std::uint8_t pixel = 0;
      const int shade = random.Next(3);
      if (y >= ground) {
        const int depth = y - ground;
        const char* material = "Earth";
        if (ground >= sea - 6 && depth < 12) material = "Sand";
        else if (depth > 110 + Wave(x, 90, 10, 0)) material = "Granite";
        else if (depth > 45 + Wave(x, 60, 8, 17)) material = "Rock";
        pixel = pixels.Pixel(material, shade);
      } else if (y >= sea) {
        pixel = pixels.Pixel("Water", shade);
      } else {
        pixel = static_cast<std::uint8_t>(104 + sky.At(x % sky.Width, y % sky.Height) % 20);
      }
      map.Set(x, y, pixel);
    }
  }
  // Veins and pockets: gold under the granite, coal and ore in the rock, a lava chamber below.
  const auto blob = [&](int cx, int cy, int rx, int ry, const char* material) {
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        const long long dx = x - cx, dy = y - cy;
        if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long long>(rx) * rx * ry * ry && map.Get(x, y) != 0)
          map.Set(x, y, pixels.Pixel(material, random.Next(3)));
      }
  };
  blob(440, 330, 30, 10, "Gold");
  blob(530, 345, 24, 8, "Gold");
  blob(380, 250, 22, 9, "Coal");
  blob(600, 260, 18, 8, "Ore");
  blob(480, 380, 60, 12, "Lava");
  blob(330, 300, 12, 6, "Crystal");
  // A cave with tunnel background below the hill on the right.
  for (int y = 215; y < 245; ++y)
    for (int x = 545; x < 620; ++x) {
      const long long dx = x - 582, dy = y - 230;
      if (dx * dx * 225 + dy * dy * 1369 <= 1369ll * 225) map.Set(x, y, pixels.Pixel("Tunnel", random.Next(3)) | TunnelBit);
    }
  return map;
}

Canvas DrawScenarioTitle(ScenarioPicture picture, const std::vector<std::string>& materials) {
  const MaterialPixels pixels(materials);
  LocalRandom random(picture == ScenarioPicture::Island ? 7 : 11);
  Canvas title(128, 96, Colour::SkyFirst);
  title.VerticalGradient(0, 0, 127, 95, {Colour::SkyFirst, Colour::SkyFirst + 5, Colour::SkyFirst + 10, Colour::SkyFirst + 15});
  for (int x = 0; x < 128; ++x) {
    const int ground = picture == ScenarioPicture::Island ? 52 + std::abs(x - 64) * std::abs(x - 64) / 60
                                                          : 44 + Wave(x, 70, 10, 9) + Wave(x, 23, 3, 2);
    for (int y = std::max(ground, 0); y < 96; ++y) {
      const char* material = y - ground < 3 ? "Earth" : (y - ground < 25 ? "Rock" : "Granite");
      title.Set(x, y, pixels.Pixel(material, random.Next(3)));
    }
    if (picture == ScenarioPicture::Island)
      for (int y = 70; y < 96; ++y)
        if (title.Get(x, y) < Colour::MaterialFirst) title.Set(x, y, pixels.Pixel("Water", random.Next(3)));
  }
  // A nugget glinting in the ground.
  title.Ellipse(picture == ScenarioPicture::Island ? 60 : 80, 80, 7, 4, pixels.Pixel("Gold", 0));
  title.Ellipse(picture == ScenarioPicture::Island ? 59 : 79, 79, 3, 1, Colour::Yellow);
  title.Frame(0, 0, 127, 95, Colour::Black);
  return title;
}
