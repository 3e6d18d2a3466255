// texture_map.cpp -- "TexMap.txt" and the texture patterns.
#include "engine/landscape/texture_map.h"

#include <algorithm>

#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/textcore/text_values.h"

namespace {
// Each line is cut to this many characters before it is read, so an '=' or index beyond the 100th
// character is never seen.
constexpr std::size_t LineLimit = 100;
}

// Lines end at '\n', and anything from a '\r' on is dropped. Empty lines, lines starting with '#'
// and lines without exactly one '=' are skipped. The index is clamped into 0 … 127, so
// "200=Earth-Rough" lands at 127. The count includes entries that replace earlier ones.
int Q7TextureMap::ReadEntries(std::string_view text) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, std::min(end - start, LineLimit));
    start = end + 1;
    if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos) line = line.substr(0, cr);
    if (line.empty() || line.front() == '#') continue;
    if (std::count(line.begin(), line.end(), '=') != 1) continue;
    const std::size_t equals = line.find('=');
    const int index = std::clamp(ParseDecimal(line.substr(0, equals)), 0, TextureMapSize - 1);
    AddEntry(index, line.substr(equals + 1));
    ++count;
  }
  return count;
}

int Q7TextureMap::LoadEntries(Q7Group& group, std::string_view entryName) {
  std::string text;
  // Returns 0 when the entry is missing or cannot be loaded.
  if (!group.FindEntry(entryName) || !group.LoadEntryString(entryName, text)) return 0;
  return ReadEntries(text);
}

int Q7TextureMap::LoadTextures(Q7Group& group) {
  std::vector<std::string> names;
  GroupEntryInfo info;
  // The order of the names is the order of Textures, which decides which of two same-named
  // textures GetTexture returns.
  for (bool found = group.FindEntry("*.bmp", &info); found; found = group.FindNextEntry("*.bmp", &info))
    names.push_back(info.Name);
  int count = 0;
  // All textures of a group together hold at most this many pixels: four textures of the largest
  // size a bitmap may claim would take gigabytes.
  std::uint64_t budget = TexturePixelBudget;
  for (const std::string& name : names) {
    GroupBitmap bitmap;
    std::string error;
    // Each read gets only what the textures before it left of the budget. A failure without a
    // reason is skipped silently.
    if (!group.AccessEntryNamed(name) || !ReadGroupBitmap(group, bitmap, nullptr, false, error, BitmapLimits{4096, budget})) {
      if (!error.empty()) Log(name + ": " + error);
      continue;
    }
    budget -= static_cast<std::uint64_t>(bitmap.Width) * static_cast<std::uint64_t>(bitmap.Height);
    Texture texture;
    // The name runs up to the first '.' and is capped at 15 characters: "Rough.bmp" becomes
    // "Rough".
    texture.Name = name.substr(0, std::min(name.find('.'), TextureNameLimit));
    texture.Surface.Width = bitmap.Width;
    texture.Surface.Height = bitmap.Height;
    texture.Surface.Palette = bitmap.Palette;
    texture.Surface.Pixels = std::move(bitmap.Pixels);
    // Patterns add shade offsets: every value but 0 becomes 0 … 2.
    for (std::uint8_t& pixel : texture.Surface.Pixels)
      if (pixel > 2) pixel = static_cast<std::uint8_t>(pixel % 3);
    Textures.push_back(std::move(texture));
    ++count;
  }
  return count;
}

void Q7TextureMap::AddEntry(int index, std::string_view name) {
  // The name is cut to 31 characters. Both callers pass an index already within 0 … 127.
  Entry entry{index, std::string(name.substr(0, TextureEntryNameLimit))};
  // This replaces any earlier mapping of the name, but the older entry stays in EntryList.
  IndexOfName[os::FoldCaseCp1252(entry.Name)] = index;
  EntryOfIndex[static_cast<std::size_t>(index)] = EntryList.size();
  EntryList.push_back(std::move(entry));
}

int Q7TextureMap::GetIndex(std::string_view name, bool add) {
  // The lookup is case-folded, so "earth-smooth" finds "Earth-Smooth".
  if (const auto found = IndexOfName.find(os::FoldCaseCp1252(name)); found != IndexOfName.end())
    return found->second;
  if (!add) return 0;
  // The search starts at 1, so this never hands out index 0. It returns 0 when all 127 indices are
  // taken.
  for (int index = 1; index < TextureMapSize; ++index) {
    if (!EntryOfIndex[static_cast<std::size_t>(index)]) {
      AddEntry(index, name);
      return index;
    }
  }
  return 0;
}

std::string Q7TextureMap::GetEntryName(int index) const {
  if (index < 0 || index >= TextureMapSize) return {};
  const std::optional<std::size_t> entry = EntryOfIndex[static_cast<std::size_t>(index)];
  return entry ? EntryList[*entry].Name : std::string();
}

const Q7Surface8* Q7TextureMap::GetTexture(std::string_view name) const {
  // Searching from the back returns the texture loaded last of that name.
  const auto newest = std::find_if(Textures.rbegin(), Textures.rend(),
                                   [&](const Texture& texture) { return os::EqualNoCase(texture.Name, name); });
  return newest == Textures.rend() ? nullptr : &newest->Surface;
}

void Q7TextureMap::Clear() {
  EntryList.clear();
  IndexOfName.clear();
  EntryOfIndex.fill(std::nullopt);
  Textures.clear();
}
