// player_file.cpp -- a player file read and written whole: the core, then each crew info group.
// Every info group is rebuilt outside the player group and moved back in, and all of it reaches
// the disk in the player group's one rewrite at the end, or not at all.
#include "common/player/player_file.h"

#include <set>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/os/files.h"
#include "common/os/folders.h"
#include "common/player/crew_group_name.h"

namespace {

constexpr std::string_view PlayerSortList = "Player.txt|Portrait.bmp|*.q7i";
constexpr std::string_view InfoSortList = "ObjectInfo.txt|Portrait.bmp";

// The private temporary folder, with its separator.
bool TemporaryFolder(std::string& folder, std::string& error) {
  folder = GroupLibrary().TempPath;
  if (folder.empty()) {
    folder = os::UserTempFolder(error);
    if (folder.empty()) return false;
    folder += '/';
  }
  return true;
}

// Whether the group holds an entry of this name, stored, just added, or a folder's subfolder. Only
// for names without "*", which a search takes as exactly that name.
bool HasEntryNamed(Q7Group& group, std::string_view name) { return group.FindEntry(name); }

// Writing one player file: the group names given out so far, and the temporary files made.
class PlayerFileWriter {
 public:
  explicit PlayerFileWriter(Q7Group& playerGroup) : Group(playerGroup) {}
  bool SaveInfo(const Q7ObjectInfo& info, std::string& error);
  // After a failed save. (A rewrite that succeeds takes the files moved into the group away
  // itself; their names may be another program's by then.)
  void RemoveTemporaries() const {
    for (const std::string& temporary : Temporaries) os::RemoveFile(temporary);
  }

 private:
  // The info's remembered group name, unless it is no entry name or another info of this save has
  // it already; then a new one, clear of every entry of the group.
  std::string GroupNameFor(const Q7ObjectInfo& info);
  bool WriteInfoGroup(const Q7ObjectInfo& info, const std::string& path, std::string& error);

  Q7Group& Group;
  std::set<std::string> Given;  // as EntryNameKey
  std::vector<std::string> Temporaries;
};

std::string PlayerFileWriter::GroupNameFor(const Q7ObjectInfo& info) {
  std::string name = info.Filename;
  if (!IsCrewGroupName(name) || Given.count(EntryNameKey(name)))
    name = NewCrewGroupName(info.Core.Name, [this](std::string_view candidate) {
      return Given.count(EntryNameKey(candidate)) || HasEntryNamed(Group, candidate);
    });
  Given.insert(EntryNameKey(name));
  return name;
}

bool PlayerFileWriter::WriteInfoGroup(const Q7ObjectInfo& info, const std::string& path, std::string& error) {
  Q7Group infoGroup;
  if (!infoGroup.Open(path, true)) {
    error = infoGroup.GetError();
    return false;
  }
  const std::string text = info.Core.Write();
  bool written = infoGroup.AddMemory("ObjectInfo.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false);
  // A group that has its own portrait keeps it.
  if (written && !info.PortraitBytes.empty() && !HasEntryNamed(infoGroup, "Portrait.bmp"))
    written = infoGroup.AddMemory("Portrait.bmp", info.PortraitBytes, false);
  written = written && infoGroup.SortByList(InfoSortList);
  if (!written) {
    error = infoGroup.GetError();
    infoGroup.Abandon();
    return false;
  }
  if (!infoGroup.Close()) {
    error = infoGroup.GetError();
    return false;
  }
  return true;
}

bool PlayerFileWriter::SaveInfo(const Q7ObjectInfo& info, std::string& error) {
  const std::string name = GroupNameFor(info);
  std::string folder, temporary;
  if (!TemporaryFolder(folder, error)) return false;
  if (!MakeTempFilename(folder + name, temporary)) {
    error = "No temporary file for " + name;
    return false;
  }
  Temporaries.push_back(temporary);
  // The stored group is changed, not replaced: its portrait and anything else in it stay.
  if (HasEntryNamed(Group, name) && !Group.ExtractEntry(name, temporary)) {
    error = Group.GetError();
    return false;
  }
  if (!WriteInfoGroup(info, temporary, error)) return false;
  if (!Group.Move(temporary, name)) {
    error = Group.GetError();
    return false;
  }
  return true;
}

}  // namespace

bool LoadPlayerFile(const std::string& path, Q7PlayerCore& core, Q7ObjectInfoList& infos, std::string& error) {
  Q7Group group;
  if (!group.Open(path)) {
    error = "Cannot open player " + path + ": " + group.GetError();
    return false;
  }
  if (!core.Load(group)) {
    error = "No player core in " + path;
    group.Close();
    return false;
  }
  infos.Load(group);
  group.Close();
  return true;
}

bool SavePlayerFile(const std::string& path, const Q7PlayerCore& core, const Q7ObjectInfoList& infos,
                    std::string& error) {
  Q7Group group;
  if (!group.Open(path, true)) {
    error = group.GetError();
    return false;
  }
  PlayerFileWriter writer(group);
  bool saved = core.Save(group);
  for (const auto& info : infos.Infos) saved = saved && writer.SaveInfo(*info, error);
  saved = saved && group.SortByList(PlayerSortList);
  if (!saved) {
    if (error.empty()) error = group.GetError();
    group.Abandon();
  } else if (!group.Close()) {
    error = group.GetError();
    saved = false;
  }
  if (!saved) writer.RemoveTemporaries();
  return saved;
}

bool SavePlayerIntoGroup(Q7Group& group, std::string_view entryName, const std::string& sourcePath,
                         const Q7PlayerCore& core, const Q7ObjectInfoList& infos, std::string& error) {
  std::string folder, temporary;
  if (!TemporaryFolder(folder, error)) return false;
  if (!MakeTempFilename(folder + std::string(entryName), temporary)) {
    error = "No temporary file for " + std::string(entryName);
    return false;
  }
  // The file as it is (its portrait and every crew group), brought up to date.
  std::string bytes;
  if (os::ReadWholeFile(sourcePath, bytes) && !os::WriteWholeFile(temporary, bytes)) {
    error = "Cannot write " + temporary;
    os::RemoveFile(temporary);
    return false;
  }
  if (!SavePlayerFile(temporary, core, infos, error)) {
    os::RemoveFile(temporary);
    return false;
  }
  if (!group.Move(temporary, entryName)) {
    error = group.GetError();
    os::RemoveFile(temporary);
    return false;
  }
  return true;
}
