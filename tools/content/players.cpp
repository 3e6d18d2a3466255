// players.cpp -- the demo players: their cores, their crews (whose abilities come from the crew
// creature's definition) and portraits.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/definition/def_list.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/content_text.h"
#include "tools/content/portraits.h"

namespace {

// The physical section a new crew member of rank 0 starts with.
std::string PhysicalSection(const Q7PhysicalInfo& definition) {
  // The definition is copied, so only the copy changes. The three abilities are forced on and
  // Energy is raised to at least 50000.
  Q7PhysicalInfo physical = definition;
  physical.CanDig = physical.CanConstruct = physical.CanChop = 1;
  physical.Energy = std::max(physical.Energy, 50000);
  Q7PhysicalInfo zero{};
  std::string text;
  WriteCore(PhysicalInfoTable, &physical, &zero, text);
  return text;
}

// The crew creature's abilities; without it (a partial content set) crews start with none.
Q7PhysicalInfo CrewPhysical(const ContentBuild& build) {
  // This reads the staged Objects.q7d, so the objects must be staged before BuildPlayers runs.
  Q7DefList definitions;
  DefinitionLoadOptions options;
  options.Flags = 0;
  definitions.LoadPath(os::JoinPath(build.StagingFolder, "Objects.q7d"), options);
  // A missing crew definition gives a zeroed section. PhysicalSection still forces the three
  // abilities and 50000 energy onto it.
  if (const Q7Def* crew = definitions.Find(IdFromText("VXIL"))) return crew->Core.Physical;
  std::fprintf(stderr, "make_content: warning: no crew definition VXIL in Objects.q7d\n");
  return Q7PhysicalInfo{};
}

}  // namespace

void BuildPlayers(const ContentBuild& build) {
  // The section is built once and appended to every crew member's ObjectInfo.txt.
  const std::string physical = PhysicalSection(CrewPhysical(build));
  WriteTextFile(os::JoinPath(build.StagingFolder, "Names.txt"),
                ReadSourceText(os::JoinPath(build.SourceFolder, "Names.txt")));

  const std::string sources = os::JoinPath(build.SourceFolder, "Players");
  std::vector<os::FolderEntry> players;
  os::ListFolder(sources, players);
  for (const os::FolderEntry& player : players) {
    // Only subfolders count as players; plain files in Players are skipped.
    if (!player.IsFolder) continue;
    const std::string source = os::JoinPath(sources, player.Name);
    const std::string target = os::JoinPath(build.StagingFolder, player.Name);
    WriteTextFile(os::JoinPath(target, "Player.txt"), ReadSourceText(os::JoinPath(source, "Player.txt")));
    // The portrait seed comes from the folder name, so a name keeps its face from build to build.
    DrawPortrait(NameSeed(player.Name.c_str())).Save(os::JoinPath(target, "Portrait.bmp"));
    std::vector<os::FolderEntry> crew;
    os::ListFolder(source, crew);
    for (const os::FolderEntry& member : crew) {
      if (!member.IsFolder) continue;
      const std::string info = ReadSourceText(os::JoinPath(os::JoinPath(source, member.Name), "ObjectInfo.txt"));
      const std::string memberTarget = os::JoinPath(target, member.Name);
      // The crew file is the source text, a CRLF, the shared physical section and a trailing
      // space.
      WriteTextFile(os::JoinPath(memberTarget, "ObjectInfo.txt"), info + "\r\n" + physical + " ");
      DrawPortrait(NameSeed(member.Name.c_str())).Save(os::JoinPath(memberTarget, "Portrait.bmp"));
    }
  }
}
