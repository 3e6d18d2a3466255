// materials.cpp -- the material group "Material.q7g": the material texts and the texture map come
// from content/Material (texts a modder edits, stored with CR LF in the group), the textures are
// drawn here. Every text is checked the way the engine will read it, so a misspelt key or a
// conversion into a material that does not exist fails the build instead of a round. The material
// colours enter the shipped palette, in the order of the group (the order of the material table).
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/group/wildcard.h"
#include "common/material/material_core.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/content_text.h"
#include "tools/content/materials_textures.h"
#include "tools/content/palette.h"

namespace {

constexpr const char* GroupFolder = "Material.q7g";
constexpr std::size_t MaterialLimit = 21;  // six bits of a landscape pixel: 21 materials × 3 shades

// Names the engine and the shipped definitions look up; the first two are required by the engine.
constexpr const char* ExpectedMaterials[] = {"Vehicle", "Tunnel", "Earth", "Water", "Snow",     "Granite",
                                             "Lava",    "Acid",   "Oil",   "Gold",  "FlyAshes"};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Every value line must be a key of the material core in its one section.
void CheckMaterialKeys(const std::string& file, std::string_view text) {
  for (const std::string_view line : Lines(text)) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line != "[Material]") ContentFail(file + ": unknown section " + std::string(line));
      continue;
    }
    const char first = line.front();
    const bool valueLine = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                           (first >= '0' && first <= '9') || first == '_' || first == '~' || first == '+' ||
                           first == '-';
    if (!valueLine) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) ContentFail(file + ": line without '=': " + std::string(line));
    const std::string_view key = line.substr(0, equals);
    bool known = false;
    for (const CoreRow* row = MaterialCoreTable; row->Kind != CoreKind::End; ++row)
      if (row->Kind != CoreKind::Section && key == row->Name) known = true;
    if (!known) ContentFail(file + ": unknown key " + std::string(key));
  }
}

struct LoadedMaterial {
  std::string File;
  Q7MaterialCore Core;
};

int FindMaterial(const std::vector<LoadedMaterial>& materials, std::string_view name) {
  for (std::size_t i = 0; i < materials.size(); ++i)
    if (os::EqualNoCase(materials[i].Core.Name, name)) return static_cast<int>(i);
  return -1;
}

void CheckMaterials(const std::vector<LoadedMaterial>& materials) {
  if (materials.size() > MaterialLimit) ContentFail("more than 21 materials");
  for (const char* name : ExpectedMaterials)
    if (FindMaterial(materials, name) < 0) ContentFail(std::string("missing material ") + name);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const Q7MaterialCore& core = materials[i].Core;
    const std::string& file = materials[i].File;
    if (file != std::string(core.Name) + ".q7m") ContentFail(file + ": the file is not named after its material");
    if (FindMaterial(materials, core.Name) != static_cast<int>(i)) ContentFail(file + ": duplicate material name");
    for (const std::int32_t component : core.Color)
      if (component < 0 || component > 255) ContentFail(file + ": colour component outside 0 … 255");
    for (const char* reference : {core.BlastShiftTo, core.InMatConvert, core.InMatConvertTo, core.BelowTempConvertTo,
                                  core.AboveTempConvertTo})
      if (reference[0] && FindMaterial(materials, reference) < 0)
        ContentFail(file + ": names the unknown material " + reference);
    if (core.InMatConvert[0] && !core.InMatConvertTo[0]) ContentFail(file + ": InMatConvert without a target");
  }
}

// TexMap lines "index=Material-Texture": indices 1 … 127 used once, materials and textures known,
// and every material reachable as "-Smooth" (lakes) and "-Rough" (layers) for the map creator.
void CheckTextureMap(std::string_view text, const std::vector<LoadedMaterial>& materials,
                     const std::vector<MaterialTexture>& textures) {
  std::array<bool, 128> used{};
  std::vector<std::string> names;
  for (const std::string_view line : Lines(text)) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos)
      ContentFail("TexMap.txt: not an entry: " + std::string(line));
    const int index = std::atoi(std::string(line.substr(0, equals)).c_str());
    const std::string name(line.substr(equals + 1));
    if (index < 1 || index > 127 || used[static_cast<std::size_t>(index)])
      ContentFail("TexMap.txt: bad or repeated index in " + std::string(line));
    used[static_cast<std::size_t>(index)] = true;
    const std::size_t dash = name.find('-');
    if (name.size() > 31 || FindMaterial(materials, name.substr(0, dash)) < 0)
      ContentFail("TexMap.txt: unknown material in " + name);
    if (dash != std::string::npos) {
      bool found = false;
      for (const MaterialTexture& texture : textures) found = found || os::EqualNoCase(texture.Name, name.substr(dash + 1));
      if (!found) ContentFail("TexMap.txt: unknown texture in " + name);
    }
    names.push_back(name);
  }
  for (const LoadedMaterial& material : materials)
    for (const char* texture : {"-Smooth", "-Rough"}) {
      bool found = false;
      for (const std::string& name : names) found = found || os::EqualNoCase(name, std::string(material.Core.Name) + texture);
      if (!found) ContentFail("TexMap.txt: no entry " + std::string(material.Core.Name) + texture);
    }
}

}  // namespace

void BuildMaterials(const ContentBuild& build) {
  const std::string source = os::JoinPath(build.SourceFolder, "Material");
  const std::string target = os::JoinPath(build.StagingFolder, GroupFolder);
  MakeFolder(target);

  // The texts, in the order of the group (folder order, case-folded): the order of the table.
  std::vector<os::FolderEntry> entries;
  if (!os::ListFolder(source, entries)) ContentFail("cannot list " + source);
  std::vector<LoadedMaterial> materials;
  std::string textureMap;
  for (const os::FolderEntry& entry : entries) {
    if (entry.IsFolder) ContentFail("unexpected folder " + entry.Name + " in " + source);
    const std::string text = ReadSourceText(os::JoinPath(source, entry.Name));
    if (WildcardMatch("*.q7m", entry.Name)) {
      CheckMaterialKeys(entry.Name, text);
      LoadedMaterial material{entry.Name, {}};
      material.Core.Compile(text);
      materials.push_back(material);
    } else if (os::EqualNoCase(entry.Name, "TexMap.txt")) {
      textureMap = text;
    } else {
      ContentFail("unexpected file " + entry.Name + " in " + source);
    }
    WriteTextFile(os::JoinPath(target, entry.Name), text);
  }
  CheckMaterials(materials);

  const std::vector<MaterialTexture> textures = DrawMaterialTextures();
  for (const MaterialTexture& texture : textures)
    SaveMaterialTexture(texture, os::JoinPath(target, texture.Name + ".bmp"));
  if (textureMap.empty()) ContentFail("content/Material has no TexMap.txt");
  CheckTextureMap(textureMap, materials, textures);

  for (std::size_t m = 0; m < materials.size(); ++m) {
    const std::int32_t* colour = materials[m].Core.Color;
    std::array<std::uint32_t, 3> shades{};
    for (int s = 0; s < 3; ++s)
      shades[static_cast<std::size_t>(s)] = static_cast<std::uint32_t>(colour[3 * s]) << 16 |
                                            static_cast<std::uint32_t>(colour[3 * s + 1]) << 8 |
                                            static_cast<std::uint32_t>(colour[3 * s + 2]);
    SetMaterialColours(static_cast<int>(m), shades);
  }
}
