// texture_map.h -- Q7TextureMap: the map creator's entries ("Earth-Smooth" at index 1 ...) from
// "TexMap.txt", and the textures: 8-bit patterns of shade offsets 0 … 2 drawn over materials.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/graphics/surface8.h"

class Q7Group;

inline constexpr int TextureMapSize = 128;
inline constexpr std::size_t TextureEntryNameLimit = 31;
inline constexpr std::size_t TextureNameLimit = 15;
// Pixels of all the textures of one material group together, at the most.
inline constexpr std::uint64_t TexturePixelBudget = std::uint64_t{16} << 20;

class Q7TextureMap {
 public:
  struct Entry {
    int Index;
    std::string Name;  // material, '-', texture
  };
  struct Texture {
    std::string Name;
    Q7Surface8 Surface;
  };

  // Entries from "TexMap.txt"; the number of entries read.
  int LoadEntries(Q7Group& group, std::string_view entryName = "TexMap.txt");
  int ReadEntries(std::string_view text);
  // Every "*.bmp" of the group as a texture; the number loaded.
  int LoadTextures(Q7Group& group);
  // The index of an entry (1 … 127), adding one at the lowest free index when asked; 0 for none.
  int GetIndex(std::string_view name, bool add = false);
  // The entry name of an index, "" when it has none.
  std::string GetEntryName(int index) const;
  const Q7Surface8* GetTexture(std::string_view name) const;
  void Clear();

  // In the order they were read or added.
  const std::vector<Entry>& Entries() const { return EntryList; }

 private:
  void AddEntry(int index, std::string_view name);

  // Of two entries with the same name or index the later one wins. The two lookups remember the
  // newest entry for each name and each index, so a long file is read in linear time; the
  // newest entry of a name need not be the newest of its index.
  std::vector<Entry> EntryList;
  std::unordered_map<std::string, int> IndexOfName;  // case-folded name -> index
  std::array<std::optional<std::size_t>, TextureMapSize> EntryOfIndex{};  // position in EntryList
  // Later textures win over earlier ones of the same name.
  std::vector<Texture> Textures;
};
