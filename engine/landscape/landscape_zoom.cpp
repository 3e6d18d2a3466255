// landscape_zoom.cpp -- zooming a map of texture-map indices up onto the landscape. Each map
// pixel becomes a box or a rough polygon of its material, shaded by its texture. The polygons'
// corners come from the synchronised generator, drawn in a fixed order (values first, pixels row
// by row), so every machine builds the same landscape.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/core/random.h"
#include "common/graphics/surface_draw.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/map_creator.h"
#include "engine/landscape/texture_map.h"

namespace {

using Vertices = std::vector<std::pair<int, int>>;

// Eight corners around the box, pushed out at random; the draws happen in the order listed, so
// each coordinate is its own statement. A range of 0 gives 0 and still counts as a draw, as every
// draw of the round's generator does.
void RoughPolygon(Q7Random& random, SurfaceDraw& draw, Q7Surface8& surface, int x, int y, int w, int h,
                  std::uint8_t colour, int top, int side) {
  const int hw = std::max(w / 2, 1), qw = hw / 2;
  Vertices vertices(8);
  vertices[0].first = x - random.Random(qw);
  vertices[0].second = y - random.Random(qw * top);
  vertices[1].first = x - random.Random(side * hw);
  vertices[1].second = y + h / 2;
  vertices[2].first = x - random.Random(hw);
  vertices[2].second = y + h + random.Random(hw);
  vertices[3].first = x + w / 2;
  vertices[3].second = y + h + random.Random(2 * hw);
  vertices[4].first = x + w + random.Random(hw);
  vertices[4].second = y + h + random.Random(hw);
  vertices[5].first = x + w + random.Random(side * hw);
  vertices[5].second = y + h / 2;
  vertices[6].first = x + w + random.Random(qw);
  vertices[6].second = y - random.Random(qw * top);
  vertices[7].first = x + w / 2;
  vertices[7].second = y - random.Random(hw * top);
  draw.Polygon(surface, vertices, colour);
}

// Fills the step beside a material that ends one map pixel lower, rising toward the material's
// side (0: material on the left, 1: on the right).
void Corner(Q7Random& random, SurfaceDraw& draw, Q7Surface8& surface, int x, int y, int w, int h, std::uint8_t colour,
            int side) {
  const int g = std::max(w / 2, 1) / 2;
  Vertices vertices(4);
  vertices[0] = {x, y - random.Random(g)};
  vertices[1] = {x, y + h};
  vertices[2] = {x + w, y + h};
  vertices[3] = {x + w, y - random.Random(g)};
  vertices[side == 1 ? 0 : 3] = {x + w / 2, y + h / 3};
  draw.Polygon(surface, vertices, colour);
}

}  // namespace

bool Q7Landscape::ZoomMap(const Q7Map& map) {
  std::array<int, 128> occurrences{};
  for (const std::uint8_t value : map.Pixels) ++occurrences[value & 0x7F];

  const int zx = std::max(Width / map.Width, 1), zy = std::max(Height / map.Height, 1);
  const auto targetX = [&](int j) { return static_cast<int>(static_cast<long long>(j) * Width / map.Width); };
  const auto targetY = [&](int i) { return static_cast<int>(static_cast<long long>(i) * Height / map.Height); };
  const auto index = [&](int j, int i) { return map.At(j, i) & 0x7F; };
  const auto colourAt = [&](int material, int j, int i) {
    return static_cast<std::uint8_t>(PixMaterialBit + 3 * material + (map.At(j, i) & MapTunnelBit ? PixTunnelBit : 0));
  };

  for (int value = 1; value < 128; ++value) {
    if (occurrences[static_cast<std::size_t>(value)] == 0) continue;
    const std::string entry = Round->Textures.GetEntryName(value);
    if (entry.empty()) {
      LogFormatted(51444, {value});
      return false;
    }
    const std::size_t dash = entry.find('-');
    const std::string materialName = entry.substr(0, dash);
    const int material = Round->Materials.Get(materialName);
    if (material < 0) {
      LogFormatted(51434, {materialName});
      return false;
    }
    SurfaceDraw draw;
    if (dash != std::string::npos) {
      const std::string textureName = entry.substr(dash + 1);
      const Q7Surface8* texture = Round->Textures.GetTexture(textureName);
      if (!texture) {
        LogFormatted(51445, {textureName});
        return false;
      }
      if (texture->Pixels.empty()) {
        Log("Pattern error");
        return false;
      }
      draw.SetPattern(*texture);
    }
    const int shape = Round->Materials.Materials[static_cast<std::size_t>(material)].Core.Shape;
    for (int i = 0; i < map.Height; ++i)
      for (int j = 0; j < map.Width; ++j) {
        const int x = targetX(j), y = targetY(i);
        if (index(j, i) == value) {
          const std::uint8_t colour = colourAt(material, j, i);
          switch (shape) {
            case 1:
              RoughPolygon(Round->Generator, draw, Surface, x, y, zx, zy + 1, colour, 0, 1);
              break;
            case 2:
              RoughPolygon(Round->Generator, draw, Surface, x, y, zx, zy + 1, colour, 1, 1);
              break;
            case 3:
              RoughPolygon(Round->Generator, draw, Surface, x, y, zx, zy + 1, colour, 1, 2);
              break;
            default: draw.Box(Surface, x, y, x + zx, y + zy + 1, colour); break;
          }
        } else if (shape == 2 && i + 1 < map.Height && index(j, i + 1) == value) {
          if (j > 0 && index(j - 1, i) == value)
            Corner(Round->Generator, draw, Surface, x, y, zx, zy + 1, colourAt(material, j - 1, i), 0);
          if (j + 1 < map.Width && index(j + 1, i) == value)
            Corner(Round->Generator, draw, Surface, x, y, zx, zy + 1, colourAt(material, j + 1, i), 1);
        }
      }
  }
  return true;
}
