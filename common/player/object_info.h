// object_info.h -- the crew infos of a player file: each crew member's core and portrait as stored
// in its info group ("NAME.q7i" inside the player group), and the list a round takes crews from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/player/object_info_core.h"

class Q7Group;

class Q7ObjectInfo {
 public:
  Q7ObjectInfoCore Core;
  std::string Filename;                     // the info group's entry name in the player group
  std::vector<std::uint8_t> PortraitBytes;  // "Portrait.bmp" as read, kept when saved
  bool InAction = false;                    // taken for a crew this round
  bool HasDied = false;                     // died in this round

  // Reads "ObjectInfo.txt" and the portrait of an info group; false without a core.
  bool Load(Q7Group& infoGroup);
};

class Q7ObjectInfoList {
 public:
  std::vector<std::unique_ptr<Q7ObjectInfo>> Infos;

  // Every "*.q7i" of the player group in group order; unreadable ones are skipped (and logged).
  int Load(Q7Group& playerGroup);
  // The first info of the definition that is not taken yet and takes part, in group order; marked
  // taken. Null when there is none.
  Q7ObjectInfo* TakeForCrew(Q7ID id);
  // A new info, taken, whose name and group name are unique within the list.
  Q7ObjectInfo& New(Q7ID id, const Q7DefList* definitions, std::string_view name);
  Q7ObjectInfo* Find(std::string_view name) const;
  int Count() const { return static_cast<int>(Infos.size()); }
  void Clear() {
    Infos.clear();
    UnreadFilenames.clear();
  }

  // The "*.q7i" entries of the player group that did not load. They stay in the file as they are,
  // and new infos keep clear of their names so that saving never writes over them.
  std::vector<std::string> UnreadFilenames;
  // Whether an info of the list or an unread entry has this group name (compared without case, as
  // the group compares entry names).
  bool FilenameTaken(std::string_view filename) const;
};
