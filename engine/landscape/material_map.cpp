// material_map.cpp -- loading, ordering and checking the round's materials.
#include "engine/landscape/material_map.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "engine/landscape/texture_map.h"

namespace {

// LoadEnumeration cuts each listed name to this many characters, and Check refuses longer material
// names, so the cut never changes a name that can be saved.
constexpr std::size_t EnumerationNameLimit = 15;

// The first character outside this set ends a name, and one at the start of a name ends the whole
// list.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '_' || c == '~' ||
         c == '-';
}

}  // namespace

// A linear search where the first match wins, so two names that differ only in case both give the
// lower index; Check relies on this to find duplicates.
int Q7MaterialMap::Get(std::string_view name) const {
  for (std::size_t i = 0; i < Materials.size(); ++i)
    if (os::EqualNoCase(Materials[i].Core.Name, name)) return static_cast<int>(i);
  return -1;
}

// Names are gathered before any entry is loaded. Any unreadable entry empties the table and
// returns 0, so a partial table is never kept. Conversion names stay unresolved until
// ResolveNames.
int Q7MaterialMap::LoadMaterials(Q7Group& materialGroup) {
  Materials.clear();
  std::vector<std::string> names;
  GroupEntryInfo info;
  for (bool found = materialGroup.FindEntry("*.q7m", &info); found; found = materialGroup.FindNextEntry("*.q7m", &info))
    names.push_back(info.Name);
  for (const std::string& name : names) {
    // By its exact name: listed names are found through the group's index, not as patterns.
    std::vector<std::uint8_t> bytes;
    if (!materialGroup.LoadEntryNamed(name, bytes)) {
      Materials.clear();
      return 0;
    }
    Q7MaterialEntry entry;
    entry.Core.Compile(std::string(bytes.begin(), bytes.end()));
    Materials.push_back(entry);
  }
  RefreshPixelTables();
  return Count();
}

// With no "MatMap.txt" the group order stands. Otherwise the n-th listed name is searched from
// slot n onward and swapped into slot n, so placed slots never move again. Example: [Earth, Water,
// Tunnel] with "Tunnel Earth" becomes [Tunnel, Water, Earth], then [Tunnel, Earth, Water]. A name
// that is absent, or listed a second time, is not found and gives false.
bool Q7MaterialMap::LoadEnumeration(Q7Group& scenarioGroup) {
  if (!scenarioGroup.FindEntry("MatMap.txt")) return true;
  std::string text;
  if (!scenarioGroup.LoadEntryString("MatMap.txt", text)) return false;
  std::size_t pos = text.find("[Enumeration]");
  if (pos == std::string::npos) return false;
  pos += std::strlen("[Enumeration]");
  for (std::size_t index = 0;; ++index) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
    if (pos >= text.size() || !IsNameCharacter(text[pos])) return true;
    const std::size_t start = pos;
    while (pos < text.size() && IsNameCharacter(text[pos])) ++pos;
    // A longer run of name characters is compared by its first 15 only.
    const std::string name = text.substr(start, std::min(pos - start, EnumerationNameLimit));
    // Names match exactly here: a saved landscape's order is never guessed.
    std::size_t found = index;
    while (found < Materials.size() && name != Materials[found].Core.Name) ++found;
    if (found >= Materials.size()) return false;
    std::swap(Materials[index], Materials[found]);
  }
}

// One name per CRLF line in table order; the trailing space is skipped by LoadEnumeration as
// whitespace before the list ends.
std::string Q7MaterialMap::EnumerationText() const {
  std::string text = "[Enumeration]\r\n";
  for (const Q7MaterialEntry& entry : Materials) text += std::string(entry.Core.Name) + "\r\n";
  return text + " ";
}

bool Q7MaterialMap::SaveEnumeration(Q7Group& group) const {
  const std::string text = EnumerationText();
  return group.AddMemory("MatMap.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false);
}

void Q7MaterialMap::ResolveNames() {
  // An empty name gives -1 without a lookup, and so does an unknown one.
  const auto resolve = [&](const char* name) { return name[0] ? Get(name) : -1; };
  for (Q7MaterialEntry& entry : Materials) {
    entry.BlastShiftToIndex = resolve(entry.Core.BlastShiftTo);
    entry.InMatConvertIndex = resolve(entry.Core.InMatConvert);
    entry.InMatConvertToIndex = resolve(entry.Core.InMatConvertTo);
    entry.BelowTempConvertToIndex = resolve(entry.Core.BelowTempConvertTo);
    entry.AboveTempConvertToIndex = resolve(entry.Core.AboveTempConvertTo);
  }
  // The order may have changed since LoadMaterials, so the pixel tables are built again.
  RefreshPixelTables();
}

bool Q7MaterialMap::Check() {
  if (Count() > MaxMaterials) {
    LogFormatted(51462);
    return false;
  }
  // Every saved round names its materials in "MatMap.txt", which holds names of up to 15 letters,
  // digits and "+_~-", each once: a table it could not hold would load as other materials.
  for (std::size_t m = 0; m < Materials.size(); ++m) {
    const std::string_view name = Materials[m].Core.Name;
    const bool holdable = !name.empty() && name.size() <= EnumerationNameLimit &&
                          std::all_of(name.begin(), name.end(), IsNameCharacter) && Get(name) == static_cast<int>(m);
    if (!holdable) {
      Log("Material \"" + std::string(name) +
          "\": a name of 1 to 15 letters, digits and +_~- used by no other material is needed");
      return false;
    }
  }
  // These are indices into the final order; only Vehicle and Tunnel are required.
  Known = WellKnownMaterials{Get("Vehicle"), Get("Tunnel"), Get("Water"), Get("Snow"), Get("Granite"), Get("Earth")};
  if (Known.Vehicle < 0 || Known.Tunnel < 0) {
    LogFormatted(51443);
    return false;
  }
  return true;
}

// Each material has three shades. Each shade is written both without and with the tunnel bit
// (0x40), so tunnel pixels look alike. Example: material 2, shade 1 goes to 0x87 and 0xC7.
void Q7MaterialMap::ApplyColours(std::array<std::uint32_t, 256>& palette) const {
  for (std::size_t m = 0; m < Materials.size(); ++m)
    for (std::size_t s = 0; s < 3; ++s) {
      const std::int32_t* colour = &Materials[m].Core.Color[3 * s];
      const std::uint32_t rgb = (static_cast<std::uint32_t>(colour[0]) & 0xFF) << 16 |
                                (static_cast<std::uint32_t>(colour[1]) & 0xFF) << 8 |
                                (static_cast<std::uint32_t>(colour[2]) & 0xFF);
      palette[0x80 + 3 * m + s] = rgb;
      palette[0xC0 + 3 * m + s] = rgb;
    }
}

void Q7MaterialMap::RefreshPixelTables() {
  for (int pixel = 0; pixel < 256; ++pixel) {
    const int code = pixel & 0x3F;
    // The tunnel bit is masked off; a code past the last shade of the last loaded material maps to
    // none. Example: with 2 materials the highest code is 5, so 0x87 gives -1 and density 0.
    const int material = (pixel & PixMaterialBit) && code <= 3 * std::min(Count(), MaxMaterials) - 1 ? code / 3 : -1;
    MaterialOfPixel[static_cast<std::size_t>(pixel)] = static_cast<std::int8_t>(material);
    DensityOfPixel[static_cast<std::size_t>(pixel)] = material < 0 ? 0 : Materials[static_cast<std::size_t>(material)].Core.Density;
  }
}

void Q7MaterialMap::Clear() {
  Materials.clear();
  Known = WellKnownMaterials{};
  RefreshPixelTables();
}

// Materials and textures come from one group, closed once read; the order and checks then use the
// scenario group. An empty global group is not refused here but fails in Check, since Vehicle is
// then missing.
bool LoadRoundMaterials(Q7Group& scenarioGroup, Q7MaterialMap& materials, Q7TextureMap& textures) {
  Q7Group own;
  Q7Group global;
  Q7Group* group = nullptr;
  if (scenarioGroup.FindEntry("Material.q7g")) {
    // A scenario's own materials that cannot be read fail the round: the global ones would turn
    // its landscape into other materials.
    if (!own.OpenAsChild(&scenarioGroup, "Material.q7g", false)) {
      LogFormatted(51432, {"Material.q7g", own.GetError()});
      return false;
    }
    LogFormatted(51423, {scenarioGroup.GetName(), own.GetName()});
    group = &own;
  } else if (global.Open(Config.AtExePath("Material.q7g"))) {
    group = &global;
  } else {
    LogFormatted(51432, {"Material.q7g", global.GetError()});
    return false;
  }
  LogFormatted(51459, {textures.LoadEntries(*group)});
  LogFormatted(51460, {textures.LoadTextures(*group)});
  const int loaded = materials.LoadMaterials(*group);
  LogFormatted(51426, {loaded});
  group->Close();
  // Only the scenario's own group fails outright on zero materials.
  if (group == &own && loaded == 0) {
    LogFormatted(51432, {"Material.q7g", "no material can be read"});
    return false;
  }
  if (!materials.LoadEnumeration(scenarioGroup)) {
    LogFormatted(51433);
    return false;
  }
  materials.ResolveNames();
  return materials.Check();
}
