// materials_textures.cpp -- drawing the landscape textures. Every pattern wraps at its edges (the
// landscape repeats it edge to edge), and all arithmetic is integer so every build draws the same
// pixels.
#include "tools/content/materials_textures.h"

#include "tools/content/value_noise.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/core/random.h"
#include "tools/content/canvas.h"
#include "tools/content/palette.h"

namespace {

constexpr int TextureSize = 64;

using Field = std::vector<int>;

std::size_t Wrap(int x, int y) {
  const int wx = ((x % TextureSize) + TextureSize) % TextureSize;
  const int wy = ((y % TextureSize) + TextureSize) % TextureSize;
  return static_cast<std::size_t>(wy * TextureSize + wx);
}
int& At(Field& field, int x, int y) { return field[Wrap(x, y)]; }
int At(const Field& field, int x, int y) { return field[Wrap(x, y)]; }

// Layered noise: octaves of halving cell size with halving weight (weights in percent).
Field Noise(std::uint32_t seed, std::vector<std::pair<int, int>> cellsAndWeights) {
  Field field(TextureSize * TextureSize, 0);
  std::uint32_t octaveSeed = seed;
  for (const auto& [cell, weight] : cellsAndWeights) {
    const ValueNoise noise(TextureSize, TextureSize, cell, octaveSeed++, ValueNoise::Rows::Wrap);
    for (int y = 0; y < TextureSize; ++y)
      for (int x = 0; x < TextureSize; ++x) At(field, x, y) += noise.At(x, y) * weight / 100;
  }
  return field;
}

// Shades a field by rank: the brightest `bright` percent become shade 0, the darkest `dark`
// percent shade 2, the rest shade 1. Ranking keeps the proportions exact whatever the noise.
Field Quantise(const Field& values, int bright, int dark) {
  std::vector<std::pair<int, int>> order;
  for (std::size_t i = 0; i < values.size(); ++i) order.emplace_back(values[i], static_cast<int>(i));
  std::sort(order.begin(), order.end());
  const int total = static_cast<int>(values.size());
  Field shades(values.size(), 1);
  for (int rank = 0; rank < total; ++rank) {
    int shade = 1;
    if (rank < total * dark / 100) shade = 2;
    if (rank >= total - total * bright / 100) shade = 0;
    shades[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)].second)] = shade;
  }
  return shades;
}

void AddWhiteNoise(Field& field, int amount, std::uint32_t seed) {
  LocalRandom random(seed);
  for (int& value : field) value += random.Next(amount + 1) - amount / 2;
}

// Sprinkles single grains of the outer shades over a field.
void Sprinkle(Field& shades, int perThousand, std::uint32_t seed) {
  LocalRandom random(seed);
  for (int& shade : shades)
    if (random.Next(1000) < perThousand) shade = random.Next(2) * 2;
}

// Gentle patches with a few grains: most of the surface in the middle shade.
Field Smooth() {
  Field shades = Quantise(Noise(11, {{16, 55}, {8, 30}, {4, 15}}), 13, 13);
  Sprinkle(shades, 30, 12);
  return shades;
}

// Grainy clods: a third of each shade, in small lumps with single grains between.
Field Rough() {
  Field field = Noise(21, {{16, 40}, {8, 35}, {4, 25}});
  AddWhiteNoise(field, 70, 22);
  return Quantise(field, 33, 33);
}

// Strata: horizontal bands of varying thickness that rise and fall gently across the tile.
Field Stripes() {
  LocalRandom random(31);
  std::vector<int> band(TextureSize);
  for (int y = 0; y < TextureSize;) {
    const int shade = random.Next(3), thickness = 2 + random.Next(6);
    for (int k = 0; k < thickness && y < TextureSize; ++k) band[static_cast<std::size_t>(y++)] = shade;
  }
  const ValueNoise wave(TextureSize, TextureSize, 32, 32, ValueNoise::Rows::Wrap);
  const Field grain = Quantise(Noise(33, {{4, 100}}), 8, 8);
  Field shades(TextureSize * TextureSize, 1);
  for (int y = 0; y < TextureSize; ++y)
    for (int x = 0; x < TextureSize; ++x) {
      const int shift = wave.At(x, 0) * 12 / 256;
      int shade = band[static_cast<std::size_t>((y + shift) % TextureSize)];
      if (At(grain, x, y) != 1) shade = At(grain, x, y);
      At(shades, x, y) = shade;
    }
  return shades;
}

// Fissures: a light, fairly even stone with dark cracks that wander and fork.
Field Cracks() {
  Field shades = Quantise(Noise(41, {{8, 60}, {4, 40}}), 30, 4);
  Sprinkle(shades, 20, 43);
  LocalRandom random(42);
  const int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int crack = 0; crack < 7; ++crack) {
    int x = random.Next(TextureSize), y = random.Next(TextureSize), direction = random.Next(8);
    const int length = 14 + random.Next(22);
    for (int step = 0; step < length; ++step) {
      At(shades, x, y) = 2;
      const int turn = random.Next(10);
      if (turn == 0) direction = (direction + 1) % 8;
      if (turn == 1) direction = (direction + 7) % 8;
      if (turn == 2 && step > 4) {  // a short branch
        int bx = x, by = y, bd = (direction + 2) % 8;
        for (int k = 0; k < 5 + random.Next(6); ++k) {
          bx += steps[bd][0], by += steps[bd][1];
          At(shades, bx, by) = 2;
        }
      }
      x += steps[direction][0], y += steps[direction][1];
    }
  }
  return shades;
}

// Nuggets: bright lumps with a middle rim in a darker, grainy matrix.
Field Lumps() {
  Field field = Noise(51, {{8, 60}, {4, 40}});
  AddWhiteNoise(field, 50, 52);
  Field shades = Quantise(field, 4, 55);
  LocalRandom random(53);
  for (int lump = 0; lump < 16; ++lump) {
    const int cx = random.Next(TextureSize), cy = random.Next(TextureSize);
    const int rx = 2 + random.Next(3), ry = 1 + random.Next(3);
    for (int y = -ry - 1; y <= ry + 1; ++y)
      for (int x = -rx - 1; x <= rx + 1; ++x) {
        const int inside = x * x * (ry + 1) * (ry + 1) + y * y * (rx + 1) * (rx + 1);
        const int limit = (rx + 1) * (rx + 1) * (ry + 1) * (ry + 1);
        if (inside > limit) continue;
        const int core = x * x * ry * ry + y * y * rx * rx;
        At(shades, cx + x, cy + y) = core <= rx * rx * ry * ry ? 0 : std::min(At(shades, cx + x, cy + y), 1);
      }
  }
  return shades;
}

// Crystal facets: cells around scattered points (wrapping), each cell flat, dark seams between.
Field Facets() {
  LocalRandom random(61);
  struct Seed {
    int X, Y, Shade;
  };
  std::vector<Seed> seeds;
  for (int k = 0; k < 18; ++k) {
    const int x = random.Next(TextureSize), y = random.Next(TextureSize), shade = random.Next(2);
    seeds.push_back({x, y, shade});
  }
  Field shades(TextureSize * TextureSize, 1);
  for (int y = 0; y < TextureSize; ++y)
    for (int x = 0; x < TextureSize; ++x) {
      int best = 1 << 30, second = 1 << 30, shade = 1;
      for (const Seed& seed : seeds) {
        int dx = std::abs(x - seed.X), dy = std::abs(y - seed.Y);
        dx = std::min(dx, TextureSize - dx), dy = std::min(dy, TextureSize - dy);
        const int distance = dx * dx + dy * dy;
        if (distance < best) {
          second = best, best = distance, shade = seed.Shade;
        } else if (distance < second) {
          second = distance;
        }
      }
      // The seam: where the two nearest points are almost equally near.
      At(shades, x, y) = second - best < 2 * (x % 3 == 0 ? 9 : 7) ? 2 : shade;
    }
  return shades;
}

// Snow: bright with soft middle drifts and a few dark specks.
Field Flakes() {
  Field shades = Quantise(Noise(71, {{16, 70}, {8, 30}}), 62, 0);
  LocalRandom random(72);
  const auto speck = [&](int shade) {
    const int y = random.Next(TextureSize);
    const int x = random.Next(TextureSize);
    At(shades, x, y) = shade;
  };
  for (int k = 0; k < 70; ++k) speck(2);
  for (int k = 0; k < 90; ++k) speck(0);
  return shades;
}

// Bricks of 16 × 8 in half-offset courses, dark mortar, a bright top edge, a little wear.
Field Bricks() {
  Field shades(TextureSize * TextureSize, 1);
  LocalRandom random(81);
  for (int y = 0; y < TextureSize; ++y)
    for (int x = 0; x < TextureSize; ++x) {
      const int course = y / 8, row = y % 8;
      const int column = (x + (course % 2) * 8) % 16;
      int shade = 1;
      if (row == 7 || column == 15) shade = 2;
      else if (row == 0 || column == 0) shade = 0;
      else if (random.Next(100) < 7) shade = random.Next(2) * 2;
      At(shades, x, y) = shade;
    }
  return shades;
}

// Liquid: low ripples in rows of 16 that bend gently; broken bright crests and dark troughs.
Field Waves() {
  const ValueNoise bend(TextureSize, TextureSize, 32, 91, ValueNoise::Rows::Wrap), glint(TextureSize, TextureSize, 8, 92, ValueNoise::Rows::Wrap);
  Field shades(TextureSize * TextureSize, 1);
  for (int y = 0; y < TextureSize; ++y)
    for (int x = 0; x < TextureSize; ++x) {
      const int phase = (y * 16 + (bend.At(x, y) - 128) / 3 + 256) % 256;
      const int sparkle = glint.At(x, y);
      int shade = 1;
      if (phase < 22 && sparkle > 96) shade = 0;
      if (phase >= 40 && phase < 60 && sparkle > 150) shade = 2;
      At(shades, x, y) = shade;
    }
  return shades;
}

}  // namespace

std::vector<MaterialTexture> DrawMaterialTextures() {
  const std::pair<const char*, Field (*)()> makers[] = {
      {"Smooth", Smooth}, {"Rough", Rough},   {"Stripes", Stripes}, {"Cracks", Cracks}, {"Lumps", Lumps},
      {"Facets", Facets}, {"Flakes", Flakes}, {"Bricks", Bricks},   {"Waves", Waves},
  };
  std::vector<MaterialTexture> textures;
  for (const auto& [name, make] : makers) textures.push_back({name, TextureSize, make()});
  return textures;
}

void SaveMaterialTexture(const MaterialTexture& texture, const std::string& path) {
  static constexpr std::uint8_t Grey[3] = {102, 100, 98};  // index mod 3 = 0, 1, 2
  Canvas canvas(texture.Size, texture.Size);
  for (int y = 0; y < texture.Size; ++y)
    for (int x = 0; x < texture.Size; ++x)
      canvas.Set(x, y, Grey[texture.Shades[static_cast<std::size_t>(y * texture.Size + x)]]);
  canvas.Save(path);
}
