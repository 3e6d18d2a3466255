// make_content.cpp -- builds the game content:
//
//   make_content CONTENT_SOURCES STAGING_FOLDER GAME_FOLDER
//
// Every builder writes its part of the unpacked tree into the staging folder; then every folder
// there that is named like a group becomes a group file in the game folder, and every plain file
// is copied. The staging folder stays for reading.
#include <cstdio>
#include <string>
#include <vector>

#include "common/group/group_image.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/content_text.h"

namespace {

// Every file of the tree gets the content time, so entries carry no trace of the build's clock.
void StampTimes(const std::string& folder) {
  std::vector<os::FolderEntry> entries;
  os::ListFolder(folder, entries);
  for (const os::FolderEntry& entry : entries) {
    const std::string path = os::JoinPath(folder, entry.Name);
    if (entry.IsFolder) StampTimes(path);
    os::SetFileTime(path, ContentTime);
  }
}

void PackInto(const std::string& folder, const std::string& target) {
  GroupImagePlan plan;
  std::string error;
  if (!PlanFolderImage(folder, plan, error)) ContentFail(error);
  SortImagePlan(os::FileNameOf(folder), plan);
  std::string temporary;
  if (!MakeTempFilename(target, temporary)) ContentFail("no temporary name for " + target);
  if (!WriteGroupFile(temporary, plan, error)) ContentFail(error);
  if (!os::RenameFile(temporary, target)) ContentFail("cannot write " + target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_content CONTENT_SOURCES STAGING_FOLDER GAME_FOLDER\n");
    return 2;
  }
  const ContentBuild build{os::Cp1252FromUtf8(argv[1]), os::Cp1252FromUtf8(argv[2]), os::Cp1252FromUtf8(argv[3])};
  SetSharedTextFolder(os::JoinPath(build.SourceFolder, "Shared"));
  GroupLibrary().FixedTime = ContentTime;
  GroupLibrary().Maker = "Hobblequarters";
  GroupLibrary().SortTable = StandardSortTable();

  os::RemoveTree(build.StagingFolder);
  MakeFolder(build.StagingFolder);
  BuildMaterials(build);
  BuildGraphics(build);
  BuildSounds(build);
  BuildMusic(build);
  BuildObjects(build);
  BuildScenarios(build);
  BuildPlayers(build);
  BuildContactSheet(build);
  StampTimes(build.StagingFolder);

  MakeFolder(build.GameFolder);
  std::vector<os::FolderEntry> items;
  os::ListFolder(build.StagingFolder, items);
  for (const os::FolderEntry& item : items) {
    const std::string source = os::JoinPath(build.StagingFolder, item.Name);
    const std::string target = os::JoinPath(build.GameFolder, item.Name);
    if (item.IsFolder && !os::ExtensionOf(item.Name).empty())
      PackInto(source, target);
    else if (!item.IsFolder && !os::CopyFile(source, target))
      ContentFail("cannot copy " + item.Name);
    if (!item.IsFolder) os::SetFileTime(target, ContentTime);
  }
  return 0;
}
