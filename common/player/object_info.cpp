// object_info.cpp -- crew infos read from a player group, and the list a round takes crews from.
#include "common/player/object_info.h"

#include <algorithm>

#include "common/core/shown_text.h"
#include "common/group/group.h"
#include "common/group/wildcard.h"
#include "common/log/log.h"
#include "common/os/paths.h"
#include "common/player/crew_group_name.h"
#include "common/player/crew_names.h"
#include "common/player/text_field.h"

bool Q7ObjectInfo::Load(Q7Group& infoGroup) {
  std::vector<std::uint8_t> text;
  if (!infoGroup.LoadEntryNamed("ObjectInfo.txt", text)) return false;
  Core.Default(0, nullptr);
  Core.Compile(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  Filename = os::FileNameOf(infoGroup.GetName());
  if (!infoGroup.LoadEntryNamed("Portrait.bmp", PortraitBytes)) PortraitBytes.clear();
  return true;
}

namespace {

// Opens one entry as an info group. Names that are paths or patterns are not opened at all: the
// group would take them as a way down through other groups.
bool LoadInfoEntry(Q7Group& playerGroup, const std::string& name, Q7ObjectInfo& info) {
  if (!IsCrewGroupName(name)) return false;
  Q7Group infoGroup;
  if (!infoGroup.OpenAsChild(&playerGroup, name, false)) return false;
  const bool loaded = info.Load(infoGroup);
  infoGroup.Close();
  return loaded;
}

// The name, numbered when a member of the list has it already.
std::string FreeCrewName(const Q7ObjectInfoList& list, std::string_view name) {
  return UniqueName(name, [&list](std::string_view candidate) { return list.Find(candidate) != nullptr; });
}

}  // namespace

int Q7ObjectInfoList::Load(Q7Group& playerGroup) {
  Clear();
  std::vector<std::string> names;
  GroupEntryInfo entry;
  for (bool found = playerGroup.FindEntry("*.q7i", &entry); found; found = playerGroup.FindNextEntry("*.q7i", &entry))
    names.push_back(entry.Name);
  for (const std::string& name : names) {
    auto info = std::make_unique<Q7ObjectInfo>();
    if (!LoadInfoEntry(playerGroup, name, *info)) {
      Log("Crew info " + ShownText(name) + " in " + ShownText(playerGroup.GetName()) + " cannot be read");
      UnreadFilenames.push_back(name);
      continue;
    }
    // The round finds a member's info by its name: two members of one name are told apart.
    if (Find(info->Core.Name)) SetTextField(info->Core.Name, FreeCrewName(*this, info->Core.Name));
    Infos.push_back(std::move(info));
  }
  return Count();
}

Q7ObjectInfo* Q7ObjectInfoList::TakeForCrew(Q7ID id) {
  for (const auto& info : Infos)
    if (!info->InAction && info->Core.id == id && info->Core.Participation != 0) {
      info->InAction = true;
      return info.get();
    }
  return nullptr;
}

Q7ObjectInfo& Q7ObjectInfoList::New(Q7ID id, const Q7DefList* definitions, std::string_view name) {
  auto info = std::make_unique<Q7ObjectInfo>();
  info->Core.Default(id, definitions);
  // Without a name the member keeps the default one, numbered like any other.
  const std::string wanted = name.empty() ? std::string(info->Core.Name) : std::string(name);
  SetTextField(info->Core.Name, FreeCrewName(*this, wanted));
  info->Filename = NewCrewGroupName(info->Core.Name, [this](std::string_view file) { return FilenameTaken(file); });
  info->InAction = true;
  Infos.push_back(std::move(info));
  return *Infos.back();
}

Q7ObjectInfo* Q7ObjectInfoList::Find(std::string_view name) const {
  for (const auto& info : Infos)
    if (name == info->Core.Name) return info.get();
  return nullptr;
}

bool Q7ObjectInfoList::FilenameTaken(std::string_view filename) const {
  const auto same = [filename](std::string_view other) { return SameEntryName(filename, other); };
  return std::any_of(Infos.begin(), Infos.end(), [&](const auto& info) { return same(info->Filename); }) ||
         std::any_of(UnreadFilenames.begin(), UnreadFilenames.end(), same);
}
