// material_map.h -- Q7MaterialMap, the round's table of materials. The position of a material in
// the table is its index in landscape pixels, so the order is fixed by the scenario's "MatMap.txt"
// when it has one (a saved landscape depends on it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/material/material_core.h"

class Q7Group;

inline constexpr int MaxMaterials = 21;
inline constexpr std::uint8_t PixMaterialBit = 0x80;
inline constexpr std::uint8_t PixTunnelBit = 0x40;
inline constexpr std::uint8_t NoMaterialColour = 0xBF;

// The tunnel bit counts only on material pixels: sky values 104 … 123 have bit 0x40 set too.
constexpr bool HasTunnelBit(std::uint8_t pixel) { return pixel >= (PixMaterialBit | PixTunnelBit); }
constexpr std::uint8_t TunnelBitOf(std::uint8_t pixel) { return HasTunnelBit(pixel) ? PixTunnelBit : 0; }

struct Q7MaterialEntry {
  Q7MaterialCore Core;
  int BlastShiftToIndex = -1;
  int InMatConvertIndex = -1;
  int InMatConvertToIndex = -1;
  int BelowTempConvertToIndex = -1;
  int AboveTempConvertToIndex = -1;
};

// The well-known materials, looked up by name after loading (-1 when absent).
struct WellKnownMaterials {
  int Vehicle = -1, Tunnel = -1, Water = -1, Snow = -1, Granite = -1, Earth = -1;
};

class Q7MaterialMap {
 public:
  std::vector<Q7MaterialEntry> Materials;
  WellKnownMaterials Known;

  int Count() const { return static_cast<int>(Materials.size()); }
  // The index of a material by name (without case), -1 when there is none.
  int Get(std::string_view name) const;
  // Every "*.q7m" of the group, in group order; 0 (and an empty table) when one cannot be read.
  int LoadMaterials(Q7Group& materialGroup);
  // Applies "MatMap.txt" of the scenario group, when it has one.
  bool LoadEnumeration(Q7Group& scenarioGroup);
  bool SaveEnumeration(Q7Group& group) const;
  std::string EnumerationText() const;
  // Resolves the conversion names against the final order and refreshes the pixel tables; call it
  // whenever the table changed.
  void ResolveNames();
  // Checks the table (size, Vehicle and Tunnel) and looks up the well-known materials; false with
  // the language string of the reason logged.
  bool Check();
  // Material colours into the palette (0xRRGGBB entries 0x80 + 3m + s and 0xC0 + 3m + s).
  void ApplyColours(std::array<std::uint32_t, 256>& palette) const;
  // The material of a landscape pixel value, -1 for none, and its density (0 for none): one table
  // read each, as the material motion asks for them millions of times a second.
  int PixelMaterial(std::uint8_t pixel) const { return MaterialOfPixel[pixel]; }
  int PixelDensity(std::uint8_t pixel) const { return DensityOfPixel[pixel]; }
  void Clear();

 private:
  void RefreshPixelTables();

  std::array<std::int8_t, 256> MaterialOfPixel = Unknown<std::int8_t>(-1);
  std::array<std::int32_t, 256> DensityOfPixel = Unknown<std::int32_t>(0);

  template <typename T>
  static constexpr std::array<T, 256> Unknown(T value) {
    std::array<T, 256> table{};
    for (T& entry : table) entry = value;
    return table;
  }
};

// The round's material group: the scenario's own "Material.q7g" or the one beside the engine.
bool LoadRoundMaterials(Q7Group& scenarioGroup, Q7MaterialMap& materials, class Q7TextureMap& textures);
