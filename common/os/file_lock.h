// file_lock.h -- the exclusive lock that serialises the programs changing one file. It is held on
// the file itself: a lock file beside it would show up as an item of its folder. Such a file is
// changed by renaming a new one over it, so a lock won on a file that its path no longer names
// protects nothing; it is dropped and taken again on the file the path names now.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/os/item_identity.h"

namespace os {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on the file the path names, waiting up to `patience` while another holds it.
  // On success the lock is held on the file the path names now (its identity in Identity()). False
  // with the reason in `error` when the file cannot be opened or stays locked.
  bool Acquire(std::string_view path, std::chrono::milliseconds patience, std::string& error);
  // Gives the lock up (closing the file releases it in any case).
  void Release();
  bool Held() const { return Descriptor >= 0; }
  const ItemIdentity& Identity() const { return Locked; }

 private:
  int Descriptor = -1;
  ItemIdentity Locked;
};

}  // namespace os
