// folder_trail.h -- the folders a recursive walk is inside, from where it started down to where
// it is. Links can make a folder its own descendant ("A -> ."); a walk that follows them never
// ends, and a depth limit does not help: two such links in one folder make 2^depth paths.
#pragma once

#include <string_view>
#include <vector>

#include "common/os/item_identity.h"

namespace os {

class FolderTrail {
 public:
  std::size_t Depth() const { return Folders.size(); }

 private:
  friend class FolderVisit;
  std::vector<ItemIdentity> Folders;
};

// Being inside one folder of a walk: the trail holds the folder while this lives. A folder that
// is already on the trail is not entered again; the walk must not go into it.
class FolderVisit {
 public:
  FolderVisit(FolderTrail& trail, std::string_view path);
  ~FolderVisit();
  FolderVisit(const FolderVisit&) = delete;
  FolderVisit& operator=(const FolderVisit&) = delete;

  // The folder is one the walk is already inside: going on would repeat the walk for ever.
  bool IsLoop() const { return Loop; }

 private:
  FolderTrail& Trail;
  bool Entered = false;
  bool Loop = false;
};

}  // namespace os
