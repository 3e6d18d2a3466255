// graphics_scenes.cpp -- the loader screens and the sky pictures of "Graphics.q7g".
//
// Loader screens ("Loader1.bmp" …, 320 × 240, stretched over the screen while a round loads)
// carry their own palette, so they paint the landscape in the shipped material colours with the
// shipped textures; two of them bring their own sky colours in 104 … 123. Sky pictures (named by a
// scenario's Sky value) use pixel values 0 … 19 only, with their twenty sky colours in palette
// entries 0 … 19; they tile across the landscape, so they wrap from the right edge to the left.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/content/graphics_art.h"
#include "tools/content/value_noise.h"
#include "tools/content/materials_textures.h"
#include "tools/content/palette.h"

namespace {

using namespace Art;

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Rows y1 … y2 step through `count` palette entries from `first`, ordered-dithered between steps.
void DitherGradient(Canvas& c, int y1, int y2, int first, int count) {
  for (int y = y1; y <= y2; ++y) {
    const int position = (y - y1) * (count - 1) * 16 / std::max(1, y2 - y1);  // sixteenths of a step
    for (int x = 0; x < c.Width(); ++x) {
      const int index = std::min(count - 1, position / 16 + (position % 16 > Bayer[y % 4][x % 4] ? 1 : 0));
      c.Set(x, y, static_cast<std::uint8_t>(first + index));
    }
  }
}

// ---- Painting with materials ------------------------------------------------------------------

class Scene {
 public:
  Scene(const ContentBuild& build, int width, int height) : Build(build), Picture(width, height) {
    for (MaterialTexture& texture : DrawMaterialTextures()) Textures[texture.Name] = std::move(texture);
  }

  Canvas& C() { return Picture; }
  // Shade 0 of a material: regions are drawn in it and shaded by Texture afterwards.
  std::uint8_t Base(const std::string& material) { return MaterialColour(Build, material, 0); }
  std::uint8_t Shade(const std::string& material, int shade) { return MaterialColour(Build, material, shade); }
  // Every pixel still in shade 0 of the material gets the texture's shade at its position.
  void Texture(const std::string& material, const std::string& texture) {
    const std::uint8_t base = Base(material);
    const MaterialTexture& t = Textures.at(texture);
    for (int y = 0; y < Picture.Height(); ++y)
      for (int x = 0; x < Picture.Width(); ++x)
        if (Picture.Get(x, y) == base)
          Picture.Set(x, y, static_cast<std::uint8_t>(base + t.Shades[static_cast<std::size_t>((y % t.Size) * t.Size + x % t.Size)]));
  }
  void Figure(Pose pose, int feetX, int feetY, bool left = false, int ramp = 0, int step = 0) {
    const Canvas figure = CrewFigure(pose, ramp, step);
    Picture.Paste(left ? Mirrored(figure) : figure, feetX - (left ? CrewWidth - 1 - CrewFeetX : CrewFeetX),
                  feetY - CrewHeight + 1);
  }

 private:
  const ContentBuild& Build;
  Canvas Picture;
  std::map<std::string, MaterialTexture> Textures;
};

void Tree(Canvas& c, int x, int ground, int height) {
  c.Box(x - 1, ground - height / 2, x + 1, ground, Colour::Bark);
  c.Ellipse(x, ground - height / 2 - height / 4, height / 3 + 1, height / 3 + 1, Colour::Black);
  c.Ellipse(x, ground - height / 2 - height / 4, height / 3, height / 3, Colour::DarkGreen);
  c.Ellipse(x - 2, ground - height / 2 - height / 4 - 2, height / 4, height / 4, Colour::Leaf);
  c.Ellipse(x - 3, ground - height / 2 - height / 4 - 4, height / 8, height / 8, Colour::LightGreen);
}

void Pine(Canvas& c, int x, int ground, int height, std::uint8_t snow) {
  c.Box(x - 1, ground - 3, x + 1, ground, Colour::Bark);
  for (int tier = 0; tier < 3; ++tier) {
    const int top = ground - height + tier * height / 4, bottom = top + height / 2;
    const int half = height / 5 + tier * 2;
    c.Polygon({{x, top - 1}, {x + half + 1, bottom + 1}, {x - half - 1, bottom + 1}}, Colour::Black);
    c.Polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}, Colour::DarkGreen);
    c.Line(x, top + 1, x - half + 1, bottom, snow);
    c.Line(x - half, bottom, x + half, bottom, snow);
  }
}

// ---- Loader 1: the mine -----------------------------------------------------------------------
// A cross-section: a hut with its flag on a green hill, a shaft into the earth, a tunnel where the
// crew carries, walks and digs toward a vein of gold; rock, coal and an underground pool around.

void LoaderMine(const ContentBuild& build, const std::string& path) {
  Scene s(build, 320, 240);
  Canvas& c = s.C();
  DitherGradient(c, 0, 130, Colour::SkyFirst, 20);
  for (const auto& [cx, cy, w] : std::vector<std::array<int, 3>>{{60, 30, 26}, {210, 20, 34}, {290, 45, 18}}) {
    c.Ellipse(cx, cy, w, w / 4, Colour::Steel);
    c.Ellipse(cx - w / 4, cy - 3, w / 2, w / 4, Colour::Text);
    c.Ellipse(cx + w / 3, cy - 2, w / 3, w / 5, Colour::Text);
  }
  // Far hills.
  for (int x = 0; x < 320; ++x) c.Line(x, 92 + Round(9 * std::sin(x / 37.0) + 5 * std::sin(x / 13.0 + 2)), x, 130, Colour::DarkGreen);
  // The ground.
  std::vector<int> surface(320);
  for (int x = 0; x < 320; ++x) surface[static_cast<std::size_t>(x)] = 112 + Round(6 * std::sin(x / 40.0) + 3 * std::sin(x / 17.0 + 1));
  for (int x = 0; x < 320; ++x) c.Line(x, surface[static_cast<std::size_t>(x)], x, 239, s.Base("Earth"));
  c.Ellipse(40, 200, 34, 14, s.Base("Rock"));
  c.Ellipse(290, 140, 30, 10, s.Base("Rock"));
  c.Ellipse(150, 215, 40, 10, s.Base("Coal"));
  c.Box(0, 226, 319, 239, s.Base("Granite"));
  for (int x = 0; x < 320; ++x) c.Line(x, 222 + Round(3 * std::sin(x / 9.0)), x, 226, s.Base("Granite"));
  c.Ellipse(268, 168, 16, 7, s.Base("Gold"));
  c.Ellipse(282, 178, 10, 5, s.Base("Gold"));
  // The pool: a cave half filled with water.
  c.Ellipse(40, 150, 26, 12, s.Base("Tunnel"));
  for (int y = 150; y <= 162; ++y)
    for (int x = 14; x <= 66; ++x)
      if (c.Get(x, y) == s.Base("Tunnel")) c.Set(x, y, s.Base("Water"));
  // Shaft and tunnel.
  c.Box(74, 100, 89, 181, s.Base("Tunnel"));
  c.Box(74, 153, 244, 181, s.Base("Tunnel"));
  c.Ellipse(244, 167, 10, 14, s.Base("Tunnel"));
  s.Texture("Earth", "Rough");
  s.Texture("Rock", "Cracks");
  s.Texture("Coal", "Lumps");
  s.Texture("Granite", "Cracks");
  s.Texture("Gold", "Lumps");
  s.Texture("Tunnel", "Smooth");
  s.Texture("Water", "Waves");
  // Grass along the surface, except where the shaft opens.
  for (int x = 0; x < 320; ++x) {
    if (x >= 74 && x <= 89) continue;
    const int y = surface[static_cast<std::size_t>(x)];
    c.Line(x, y - 1, x, y + 1, Colour::Leaf);
    c.Set(x, y + 2, Colour::DarkGreen);
    if (x % 3 == 0) c.Set(x, y - 2, Colour::LightGreen);
  }
  // A ladder down the shaft, beams along the tunnel.
  c.Line(77, 104, 77, 181, Colour::Bark);
  c.Line(86, 104, 86, 181, Colour::Bark);
  for (int y = 108; y <= 180; y += 5) c.Line(77, y, 86, y, Colour::LightBrown);
  for (int x = 110; x <= 220; x += 36) {
    c.Box(x, 153, x + 1, 181, Colour::Bark);
    c.Box(x - 4, 153, x + 5, 154, Colour::LightBrown);
  }
  // The hut with its flag, trees.
  const int hutGround = surface[205];
  c.Box(186, hutGround - 24, 226, hutGround, Colour::Black);
  c.Box(187, hutGround - 23, 225, hutGround, Colour::LightBrown);
  for (int y = hutGround - 20; y < hutGround; y += 4) c.Line(187, y, 225, y, Colour::Brown);
  c.Box(201, hutGround - 13, 210, hutGround, Colour::DarkBrown);
  c.Box(191, hutGround - 16, 197, hutGround - 10, Colour::Black);
  c.Box(192, hutGround - 15, 196, hutGround - 11, Colour::Yellow);
  c.Polygon({{181, hutGround - 23}, {206, hutGround - 40}, {231, hutGround - 23}}, Colour::Black);
  c.Polygon({{183, hutGround - 24}, {206, hutGround - 39}, {229, hutGround - 24}}, Colour::Red);
  c.Line(183, hutGround - 24, 229, hutGround - 24, Colour::DarkRed);
  {
    Canvas flag(32, 30);
    DrawFlag(flag, 2, 1, 26, 27, 3, 0);
    c.Paste(Outlined(flag), 204, hutGround - 66);
  }
  Tree(c, 24, surface[24], 34);
  Tree(c, 140, surface[140], 28);
  Tree(c, 300, surface[300], 38);
  // The crew.
  s.Figure(Pose::Walk, 120, surface[120], true);
  s.Figure(Pose::Carry, 112, 181);
  s.Figure(Pose::Walk, 170, 181, false, 0, 1);
  s.Figure(Pose::Dig, 240, 181);
  c.Save(path);
}

// ---- Loader 2: the volcano --------------------------------------------------------------------
// Dusk: a volcano throws lava and ash; lava runs down its flank into a glowing lake; the crew
// watches from a dark ridge.

void LoaderVolcano(const ContentBuild& build, const std::string& path) {
  Scene s(build, 320, 240);
  Canvas& c = s.C();
  std::array<std::uint32_t, 256> palette = GamePalette();
  for (int k = 0; k < 20; ++k) {
    const int t = k * 255 / 19;
    palette[static_cast<std::size_t>(Colour::SkyFirst + k)] =
        Rgb(30 + t * 210 / 255, 16 + t * 100 / 255, 56 - t * 20 / 255);
  }
  DitherGradient(c, 0, 239, Colour::SkyFirst, 20);
  LocalRandom random(1201);
  for (int k = 0; k < 40; ++k) {
    const int y = random.Next(50);
    const int x = random.Next(320);
    c.Set(x, y, Colour::Text);
  }
  // The mountain: concave flanks up to a broad crater, darker on the lee side; a lava lake at
  // its foot.
  std::vector<std::pair<int, int>> cone, lee;
  for (int k = 0; k <= 16; ++k) {
    const double t = k / 16.0, rise = t * t;  // steep near the top
    cone.emplace_back(Round(20 + 118 * t), Round(240 - 166 * rise));
  }
  for (int k = 16; k >= 0; --k) {
    const double t = k / 16.0, rise = t * t;
    cone.emplace_back(Round(310 - 128 * t), Round(240 - 166 * rise));
    lee.emplace_back(Round(310 - 128 * t), Round(240 - 166 * rise));
  }
  lee.emplace_back(200, 240);
  lee.emplace_back(166, 74);
  c.Polygon(cone, s.Base("Rock"));
  c.Polygon(lee, s.Base("Granite"));
  for (int x = 170; x < 320; ++x) c.Line(x, 218 + Round(4 * std::sin(x / 11.0)) - (x < 200 ? (200 - x) / 3 : 0) + (x < 185 ? (185 - x) : 0), x, 239, s.Base("Lava"));
  s.Texture("Rock", "Rough");
  s.Texture("Granite", "Rough");
  s.Texture("Lava", "Smooth");
  for (int x = 172; x < 320; x += 9) c.Line(x, 226 + (x * 7) % 9, x + 4, 226 + (x * 7) % 9, s.Shade("Lava", 0));
  // Crater and lava streams.
  c.Ellipse(160, 75, 22, 5, s.Shade("Lava", 1));
  c.Ellipse(160, 74, 16, 3, s.Shade("Lava", 0));
  const auto stream = [&](int x0, int y0, int x1, int y1, double wiggle, double phase) {
    const int steps = std::abs(y1 - y0);
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = Round(x0 + (x1 - x0) * t + wiggle * std::sin(t * 9 + phase));
      const int y = y0 + (y1 - y0) * i / steps;
      const int width = 2 + Round(3 * t);
      c.Box(x - width, y, x + width, y, s.Shade("Lava", 2));
      c.Box(x - width + 1, y, x + width - 1, y, s.Shade("Lava", 1));
      c.Set(x, y, s.Shade("Lava", 0));
    }
  };
  stream(150, 78, 96, 190, 5, 0);
  stream(170, 78, 210, 214, 4, 2);
  // The eruption: glowing bombs on their arcs and a plume of ash drifting right.
  for (int k = 0; k < 14; ++k) {
    const double vx = (k - 7) * 0.55, vy = -3.2 - (k % 4) * 0.5;
    for (int step = 0; step < 9 + k % 5; ++step) {
      const int x = Round(160 + vx * step * 2), y = Round(70 + vy * step * 2 + 0.35 * step * step);
      c.Set(x, y, step % 3 == 0 ? Colour::FireYellow : Colour::FireOrange);
    }
  }
  for (int k = 0; k < 18; ++k) {
    const int cx = 160 + k * 7 + Round(4 * std::sin(k * 1.3)), cy = 56 - k * 3;
    const int r = 7 + k;
    c.Ellipse(cx, cy, r, r * 2 / 3, s.Shade("Ashes", k % 2 == 0 ? 2 : 1));
    c.Ellipse(cx - r / 3, cy - r / 4, r / 2, r / 3, s.Shade("FlyAshes", 1));
  }
  for (int k = 0; k < 160; ++k) {
    const int shade = random.Next(3);
    const int y = random.Next(120);
    const int x = 150 + random.Next(170);
    c.Set(x, y, s.Shade("FlyAshes", shade));
  }
  // The ridge in front and the crew on it.
  std::vector<int> ridge(320);
  for (int x = 0; x < 320; ++x)
    ridge[static_cast<std::size_t>(x)] = 198 + Round(5 * std::sin(x / 23.0)) + (x < 90 ? 0 : (x - 90) * (x - 90) / 40);
  for (int x = 0; x < 150; ++x) c.Line(x, std::min(239, ridge[static_cast<std::size_t>(x)]), x, 239, s.Base("Coal"));
  s.Texture("Coal", "Rough");
  for (int x = 0; x < 150; ++x)
    if (ridge[static_cast<std::size_t>(x)] < 240) c.Set(x, ridge[static_cast<std::size_t>(x)], s.Shade("Coal", 0));
  s.Figure(Pose::Cheer, 48, ridge[48]);
  s.Figure(Pose::Stand, 70, ridge[70]);
  s.Figure(Pose::Walk, 24, ridge[24], false, 0, 1);
  c.SaveWithPalette(path, palette);
}

// ---- Loader 3: winter -------------------------------------------------------------------------
// A brick tower with the flag in the snow, pines, a frozen lake, the crew hauling supplies through
// falling snow below white peaks.

void LoaderWinter(const ContentBuild& build, const std::string& path) {
  Scene s(build, 320, 240);
  Canvas& c = s.C();
  std::array<std::uint32_t, 256> palette = GamePalette();
  for (int k = 0; k < 20; ++k)
    palette[static_cast<std::size_t>(Colour::SkyFirst + k)] = Rgb(110 + k * 6, 140 + k * 5, 196 + k * 2);
  DitherGradient(c, 0, 160, Colour::SkyFirst, 20);
  // Peaks with snow caps.
  const std::vector<std::array<int, 3>> peaks = {{40, 50, 90}, {120, 30, 100}, {210, 60, 80}, {290, 40, 90}};
  for (const auto& [px, py, half] : peaks) c.Polygon({{px - half, 150}, {px, py}, {px + half, 150}}, s.Base("Granite"));
  s.Texture("Granite", "Rough");
  for (const auto& [px, py, half] : peaks) {
    const int cap = 26;
    c.Polygon({{px - half * cap / 100, py + cap}, {px, py}, {px + half * cap / 100, py + cap},
               {px + half * cap / 200, py + cap - 5}, {px, py + cap + 3}, {px - half * cap / 200, py + cap - 6}},
              s.Shade("Snow", 1));
    c.Line(px, py, px - half * cap / 100, py + cap, s.Shade("Snow", 0));
  }
  // Snowfield over earth, the lake.
  std::vector<int> surface(320);
  for (int x = 0; x < 320; ++x) surface[static_cast<std::size_t>(x)] = 150 + Round(8 * std::sin(x / 50.0 + 0.5) + 3 * std::sin(x / 11.0));
  for (int x = 0; x < 320; ++x) {
    const int y = surface[static_cast<std::size_t>(x)];
    c.Line(x, y, x, y + 14, s.Base("Snow"));
    c.Line(x, y + 15, x, 239, s.Base("Earth"));
  }
  c.Box(196, 176, 319, 239, s.Base("Water"));
  c.Ellipse(196, 207, 14, 31, s.Base("Water"));
  c.Box(186, 168, 319, 178, s.Base("Ice"));
  c.Ellipse(190, 173, 8, 5, s.Base("Ice"));
  s.Texture("Snow", "Flakes");
  s.Texture("Earth", "Rough");
  s.Texture("Water", "Waves");
  s.Texture("Ice", "Cracks");
  c.Line(186, 168, 319, 168, s.Shade("Snow", 0));
  // The tower.
  const int towerGround = surface[60];
  c.Box(38, 64, 84, towerGround + 2, s.Base("Brick"));
  for (int k = 0; k < 4; ++k) c.Box(38 + k * 13, 56, 46 + k * 13, 64, s.Base("Brick"));
  s.Texture("Brick", "Bricks");
  c.Frame(37, 63, 85, towerGround + 2, Colour::Black);
  c.Box(54, towerGround - 20, 67, towerGround + 2, Colour::Black);
  c.Box(55, towerGround - 19, 66, towerGround + 2, Colour::DarkBrown);
  c.Disc(60, towerGround - 19, 6, Colour::Black);
  c.Disc(60, towerGround - 19, 5, Colour::DarkBrown);
  c.Box(56, 84, 65, 96, Colour::Black);
  c.Box(57, 85, 64, 95, Colour::Yellow);
  c.Box(38, 56, 84, 57, s.Shade("Snow", 0));
  {
    Canvas flag(32, 30);
    DrawFlag(flag, 2, 1, 26, 27, 5, 0);
    c.Paste(Outlined(flag), 58, 26);
  }
  Pine(c, 110, surface[110], 34, s.Shade("Snow", 0));
  Pine(c, 128, surface[128], 26, s.Shade("Snow", 0));
  Pine(c, 14, surface[14], 30, s.Shade("Snow", 0));
  // The crew hauling supplies to the tower.
  s.Figure(Pose::Carry, 150, surface[150], true);
  s.Figure(Pose::Walk, 172, surface[172], true);
  // Falling snow.
  LocalRandom random(1301);
  for (int k = 0; k < 240; ++k) {
    const int x = random.Next(320), y = random.Next(200);
    c.Set(x, y, s.Shade("Snow", 0));
    if (k % 5 == 0) c.Box(x, y, x + 1, y + 1, s.Shade("Snow", 0));
  }
  c.SaveWithPalette(path, palette);
}

// ---- Skies ------------------------------------------------------------------------------------

struct SkyStyle {
  std::array<std::uint32_t, 20> Colours;  // 0 … 15 top to horizon, 16 … 19 for clouds or stars
  int Clouds;                             // percent of the band covered, 0 for none
  int Stars;                              // stars per thousand pixels in the upper half
};

constexpr int SkyWidth = 256, SkyHeight = 512;

void DrawSky(const std::string& path, const SkyStyle& style, std::uint32_t seed) {
  Canvas c(SkyWidth, SkyHeight);
  // Ordered dither between neighbouring gradient colours.
  for (int y = 0; y < SkyHeight; ++y) {
    const int position = y * 15 * 16 / (SkyHeight - 1);  // 0 … 240 in sixteenths of a colour
    for (int x = 0; x < SkyWidth; ++x) {
      const int index = std::min(15, position / 16 + (position % 16 > Bayer[y % 4][x % 4] ? 1 : 0));
      c.Set(x, y, static_cast<std::uint8_t>(index));
    }
  }
  LocalRandom random(seed);
  if (style.Stars)
    for (int y = 0; y < SkyHeight / 2; ++y)
      for (int x = 0; x < SkyWidth; ++x)
        if (random.Next(1000) < style.Stars * (SkyHeight / 2 - y) / (SkyHeight / 2))
          c.Set(x, y, static_cast<std::uint8_t>(random.Next(4) == 0 ? 19 : 17 + random.Next(2)));
  if (style.Clouds) {
    // Where the clouds are: layered noise over a threshold that rises toward the edges of their
    // band; flattened (rows sample the noise twice as fast) so they lie like real clouds.
    const ValueNoise large(SkyWidth, 2 * SkyHeight, 64, seed + 1, ValueNoise::Rows::Clamp),
      small(SkyWidth, 2 * SkyHeight, 16, seed + 2, ValueNoise::Rows::Clamp);
    const int bandTop = SkyHeight / 10, bandBottom = SkyHeight * 5 / 8;
    std::vector<int> depth(static_cast<std::size_t>(SkyWidth * SkyHeight), -1);
    const auto cell = [&](int x, int y) -> int& {
      return depth[static_cast<std::size_t>(y * SkyWidth + (x + SkyWidth) % SkyWidth)];
    };
    for (int y = bandTop; y < bandBottom; ++y) {
      const int edge = std::min(y - bandTop, bandBottom - y) * 4 * 256 / (bandBottom - bandTop);
      const int threshold = 256 - style.Clouds * 256 / 100 + std::max(0, 128 - edge);
      for (int x = 0; x < SkyWidth; ++x) {
        const int density = (large.At(x, y * 2) * 3 + small.At(x, y * 2)) / 4;
        if (density >= threshold) cell(x, y) = density - threshold;
      }
    }
    // Shading: bright tops, grey undersides, a soft rim.
    for (int y = bandTop; y < bandBottom; ++y)
      for (int x = 0; x < SkyWidth; ++x) {
        const int d = cell(x, y);
        if (d < 0) continue;
        int shade = d > 24 ? 18 : 17;
        if (cell(x, y - 1) < 0 || cell(x, y - 2) < 0) shade = 19;
        if (cell(x, y + 1) < 0 || cell(x, y + 2) < 0) shade = 16;
        if (d < 3) shade = 16;
        c.Set(x, y, static_cast<std::uint8_t>(shade));
      }
  }
  std::array<std::uint32_t, 256> palette = GamePalette();
  for (int k = 0; k < 20; ++k) palette[static_cast<std::size_t>(k)] = style.Colours[static_cast<std::size_t>(k)];
  c.SaveWithPalette(path, palette);
}

std::array<std::uint32_t, 20> Gradient(std::initializer_list<std::uint32_t> stops, std::array<std::uint32_t, 4> extra) {
  const std::vector<std::uint32_t> s(stops);
  std::array<std::uint32_t, 20> colours{};
  for (int k = 0; k < 16; ++k) {
    const int scaled = k * (static_cast<int>(s.size()) - 1) * 256 / 15;
    const std::size_t i = static_cast<std::size_t>(std::min(scaled / 256, static_cast<int>(s.size()) - 2));
    const int t = scaled - static_cast<int>(i) * 256;
    const auto part = [&](int shift) {
      const int a = static_cast<int>((s[i] >> shift) & 0xFF), b = static_cast<int>((s[i + 1] >> shift) & 0xFF);
      return static_cast<std::uint32_t>(a + (b - a) * t / 256) << shift;
    };
    colours[static_cast<std::size_t>(k)] = part(16) | part(8) | part(0);
  }
  for (int k = 0; k < 4; ++k) colours[static_cast<std::size_t>(16 + k)] = extra[static_cast<std::size_t>(k)];
  return colours;
}

}  // namespace

void DrawScenes(const ContentBuild& build, const std::string& folder) {
  LoaderMine(build, folder + "/Loader1.bmp");
  LoaderVolcano(build, folder + "/Loader2.bmp");
  LoaderWinter(build, folder + "/Loader3.bmp");
  DrawSky(folder + "/SkyClouds.bmp",
          {Gradient({Rgb(34, 78, 190), Rgb(80, 140, 230), Rgb(170, 205, 245)},
                    {Rgb(196, 208, 226), Rgb(222, 230, 242), Rgb(240, 244, 250), Rgb(255, 255, 255)}),
           38, 0},
          1401);
  DrawSky(folder + "/SkySunset.bmp",
          {Gradient({Rgb(28, 24, 80), Rgb(110, 50, 120), Rgb(220, 100, 90), Rgb(255, 190, 90)},
                    {Rgb(80, 40, 86), Rgb(132, 62, 104), Rgb(206, 96, 104), Rgb(255, 176, 124)}),
           34, 0},
          1501);
  DrawSky(folder + "/SkyNight.bmp",
          {Gradient({Rgb(4, 6, 20), Rgb(14, 22, 56), Rgb(36, 52, 96)},
                    {Rgb(60, 70, 110), Rgb(150, 160, 190), Rgb(210, 214, 230), Rgb(255, 255, 240)}),
           0, 8},
          1601);
}
