// map_creator.h -- Q7MapCreator: draws the small map of texture-map indices that a generated
// landscape is zoomed up from: a wandering sine-shaped surface, earth below it, liquid up to a
// level, and blobs of layer materials in the earth. Every random number comes from the
// synchronised generator, in a fixed order, so every machine draws the same map.
#pragma once

#include <cstdint>
#include <vector>

class Q7Random;
class Q7ScenarioCore;
class Q7TextureMap;

inline constexpr std::uint8_t MapTunnelBit = 128;

struct Q7Map {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width × Height; 0 sky, else a texture-map index (+128 tunnel bit)
  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + x]; }
};

class Q7MapCreator {
 public:
  explicit Q7MapCreator(Q7Random& random) : Random(random) {}

  // A map of the scenario's size for the number of players (limited to 1 … 4).
  Q7Map Create(const Q7ScenarioCore& scenario, Q7TextureMap& textures, int players);
  // Draws into a map of a given size.
  void Draw(Q7Map& map, const Q7ScenarioCore& scenario, Q7TextureMap& textures, bool layers, int players);

 private:
  void SetPixel(Q7Map& map, int x, int y, std::uint8_t value) const;
  void Blob(Q7Map& map, int x, int y, int steps, std::uint8_t colour) const;

  Q7Random& Random;
  int ProtectedColour = -1;
};
