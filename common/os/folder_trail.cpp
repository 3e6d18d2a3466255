// folder_trail.cpp -- recognising a folder a walk is already inside.
#include "common/os/folder_trail.h"

#include <algorithm>

namespace os {

FolderVisit::FolderVisit(FolderTrail& trail, std::string_view path) : Trail(trail) {
  ItemIdentity identity;
  // A folder that cannot be identified cannot be listed either: the walk ends there anyway.
  if (!IdentifyItem(path, identity)) return;
  Loop = std::find(Trail.Folders.begin(), Trail.Folders.end(), identity) != Trail.Folders.end();
  if (Loop) return;
  Trail.Folders.push_back(identity);
  Entered = true;
}

FolderVisit::~FolderVisit() {
  if (Entered) Trail.Folders.pop_back();
}

}  // namespace os
