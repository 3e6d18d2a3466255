// scenarios.cpp -- the demo scenarios: their texts from content/Scenarios, a title picture each,
// and the island's exact landscape drawn pixel by pixel in the shipped materials.
#include <string>
#include <vector>

#include "common/material/material_core.h"
#include "common/os/charset.h"
#include "common/graphics/bitmap_file.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/canvas.h"
#include "tools/content/content.h"
#include "tools/content/content_text.h"
#include "tools/content/palette.h"
#include "tools/content/scenario_art.h"

namespace {

// The materials in the order a round numbers them: the "*.q7m" entries of the material group.
std::vector<std::string> MaterialOrder(const ContentBuild& build) {
  // Material names in the order ListFolder yields the entries, which is the order the motion
  // writer's indices refer to.
  std::vector<std::string> names;
  const std::string folder = os::JoinPath(build.StagingFolder, "Material.q7g");
  std::vector<os::FolderEntry> entries;
  os::ListFolder(folder, entries);
  for (const os::FolderEntry& entry : entries) {
    // Only entries ending in q7m, in any letter case, count as materials; everything else in the
    // group is skipped.
    if (!os::EqualNoCase(os::ExtensionOf(entry.Name), "q7m")) continue;
    std::string text;
    os::ReadWholeFile(os::JoinPath(folder, entry.Name), text);
    Q7MaterialCore core;
    // Each material is compiled so that its declared Name is used, not its file name.
    core.Compile(text);
    names.emplace_back(core.Name);
  }
  return names;
}

bool IsText(std::string_view name) {
  for (const char* extension : {"txt", "c", "rtf"})
    if (os::EqualNoCase(os::ExtensionOf(name), extension)) return true;
  return false;
}

// A sky tile of the graphics built before the scenarios.
Q7Surface8 ReadSky(const ContentBuild& build, const char* name) {
  // Reads from the staged Graphics.q7g, so the graphics must already be built into the staging
  // folder.
  const std::string path = os::JoinPath(os::JoinPath(build.StagingFolder, "Graphics.q7g"), name);
  std::string bytes;
  Q7Surface8 sky;
  std::string error;
  // A failure to read or to decode both stop the build, naming the path and the decoder's message.
  if (!os::ReadWholeFile(path, bytes) ||
      !DecodeBitmap8(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), sky, error))
    ContentFail("cannot read the sky " + path + " " + error);
  return sky;
}

}  // namespace

void BuildScenarios(const ContentBuild& build) {
  // Built once and shared by every scenario, so all of them use the same material numbering.
  const std::vector<std::string> materials = MaterialOrder(build);
  const std::string sources = os::JoinPath(build.SourceFolder, "Scenarios");
  std::vector<os::FolderEntry> scenarios;
  os::ListFolder(sources, scenarios);
  for (const os::FolderEntry& scenario : scenarios) {
    // Plain files directly under Scenarios are ignored, while a folder inside a scenario folder is
    // an error.
    if (!scenario.IsFolder) continue;
    const std::string source = os::JoinPath(sources, scenario.Name);
    const std::string target = os::JoinPath(build.StagingFolder, scenario.Name);
    MakeFolder(target);
    std::vector<os::FolderEntry> files;
    os::ListFolder(source, files);
    for (const os::FolderEntry& file : files) {
      if (file.IsFolder) ContentFail("unexpected folder in " + source);
      // Text files are passed through ReadSourceText and WriteTextFile; every other file is copied
      // byte for byte.
      if (IsText(file.Name))
        WriteTextFile(os::JoinPath(target, file.Name), ReadSourceText(os::JoinPath(source, file.Name)));
      else if (!os::CopyFile(os::JoinPath(source, file.Name), os::JoinPath(target, file.Name)))
        ContentFail("cannot copy " + file.Name);
    }
    const bool island = os::EqualNoCase(scenario.Name, "Island.q7s");
    if (island) {
      Canvas landscape = DrawIslandLandscape(materials, ReadSky(build, "SkySunset.bmp"));
      // SetIslandInMotion draws the pond, tunnel and dune into the landscape, so the save must
      // come after it.
      const IslandMotion motion = SetIslandInMotion(landscape, materials);
      landscape.Save(os::JoinPath(target, "Landscape.bmp"));
      WriteBinaryFile(os::JoinPath(target, "MassMover.q7b"), motion.Movers);
      WriteBinaryFile(os::JoinPath(target, "PXS.q7b"), motion.LoosePixels);
    }
    // Every scenario folder gets Title.bmp: the island picture for Island.q7s and the hills
    // picture for all others.
    DrawScenarioTitle(island ? ScenarioPicture::Island : ScenarioPicture::Hills, materials)
        .Save(os::JoinPath(target, "Title.bmp"));
  }
}
