// palette.cpp -- the game palette.
#include "tools/content/palette.h"

namespace {

// Packs the channels as 0xRRGGBB. Example: Rgb(1, 2, 3) is 0x010203.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Each channel is multiplied by percent/100 in integer arithmetic and capped at 255. Example: 240
// at 50% gives 120.
std::uint32_t Scale(std::uint32_t colour, int percent) {
  const auto part = [&](int shift) { return std::min(255, static_cast<int>((colour >> shift) & 0xFF) * percent / 100); };
  return Rgb(part(16), part(8), part(0));
}

// Entries the function does not set stay 0 until SetMaterialColours fills them. Owner entry 32 +
// 8v + k is owner colour v at 30 + 10k percent, so k = 7 gives the colour itself.
std::array<std::uint32_t, 256> MakePalette() {
  std::array<std::uint32_t, 256> palette{};
  const std::uint32_t art[32] = {
      Rgb(0, 0, 0),       Rgb(16, 14, 12),    Rgb(74, 46, 24),    Rgb(120, 78, 40),   Rgb(210, 40, 32),
      Rgb(168, 120, 72),  Rgb(60, 180, 60),   Rgb(34, 96, 34),    Rgb(130, 210, 90),  Rgb(120, 120, 50),
      Rgb(250, 230, 60),  Rgb(240, 196, 40),  Rgb(170, 130, 20),  Rgb(60, 220, 230),  Rgb(230, 60, 230),
      Rgb(240, 196, 150), Rgb(20, 20, 24),    Rgb(190, 140, 100), Rgb(50, 90, 210),   Rgb(24, 40, 110),
      Rgb(130, 180, 250), Rgb(40, 110, 200),  Rgb(150, 70, 30),   Rgb(250, 140, 30),  Rgb(250, 150, 180),
      Rgb(130, 60, 170),  Rgb(120, 16, 16),   Rgb(220, 200, 130), Rgb(96, 66, 40),    Rgb(70, 150, 50),
      Rgb(150, 160, 175), Rgb(250, 250, 240)};
  for (int i = 0; i < 32; ++i) palette[static_cast<std::size_t>(i)] = art[i];
  // Owner ramps: from a dark shade of the colour up to the colour itself.
  for (int v = 0; v < 8; ++v)
    for (int k = 0; k < 8; ++k)
      palette[static_cast<std::size_t>(32 + 8 * v + k)] = Scale(OwnerColours[static_cast<std::size_t>(v)], 30 + 10 * k);
  // The greys rise in steps of 30, from (24,24,26) at 96 to (234,234,236) at 103.
  for (int k = 0; k < 8; ++k) palette[static_cast<std::size_t>(96 + k)] = Rgb(24 + 30 * k, 24 + 30 * k, 26 + 30 * k);
  // Sky: a clear day from deep blue at the top to haze at the horizon.
  for (int k = 0; k < 20; ++k) palette[static_cast<std::size_t>(104 + k)] = Rgb(40 + 7 * k, 90 + 6 * k, 200 + 2 * k);
  palette[124] = Rgb(170, 30, 10);
  palette[125] = Rgb(240, 110, 20);
  palette[126] = Rgb(255, 210, 60);
  palette[127] = Rgb(255, 250, 220);
  // Entry 191 lies between the two material blocks and matches Colour::NoMaterial.
  palette[191] = Rgb(0, 0, 255);
  return palette;
}

// The function-local static is built on first use and shared by every function here. Writes from
// SetMaterialColours show up in later GamePalette and PaletteFileBytes calls.
std::array<std::uint32_t, 256>& MutablePalette() {
  static std::array<std::uint32_t, 256> palette = MakePalette();
  return palette;
}

}  // namespace

// Rgb is constexpr, so this array is constant-initialised and ready before any MakePalette call
// reads it.
const std::array<std::uint32_t, 8> OwnerColours = {Rgb(40, 90, 250),  Rgb(240, 40, 30),  Rgb(40, 200, 60),  Rgb(250, 220, 40),
                                                   Rgb(230, 110, 20), Rgb(170, 60, 220), Rgb(40, 210, 220), Rgb(240, 240, 240)};

const std::array<std::uint32_t, 256>& GamePalette() { return MutablePalette(); }

// The same three shades go to both the landscape block and the tunnel block. Example: material 2
// fills entries 134 to 136 and 198 to 200. Materials 0 to 20 stay below 191.
void SetMaterialColours(int material, const std::array<std::uint32_t, 3>& shades) {
  for (int s = 0; s < 3; ++s) {
    MutablePalette()[static_cast<std::size_t>(0x80 + 3 * material + s)] = shades[static_cast<std::size_t>(s)];
    MutablePalette()[static_cast<std::size_t>(0xC0 + 3 * material + s)] = shades[static_cast<std::size_t>(s)];
  }
}

// Each 8-bit channel is divided by 4 into 0 … 63. Example: 255 becomes 63 and 250 becomes 62.
std::array<std::uint8_t, 768> PaletteFileBytes() {
  std::array<std::uint8_t, 768> bytes{};
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t colour = GamePalette()[i];
    bytes[3 * i] = static_cast<std::uint8_t>(((colour >> 16) & 0xFF) / 4);
    bytes[3 * i + 1] = static_cast<std::uint8_t>(((colour >> 8) & 0xFF) / 4);
    bytes[3 * i + 2] = static_cast<std::uint8_t>((colour & 0xFF) / 4);
  }
  return bytes;
}
