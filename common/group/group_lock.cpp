// group_lock.cpp -- programs changing one group file take turns. The first change locks the file
// the change will be written into (the group's own, or that of the group it lies in) until the
// group is closed; the rewrite renames its new file over the old one while still holding the lock.
// The next writer, woken on the old file, finds a new one in its place and reads that first, so
// no change is built on a table another program has replaced.
#include "common/group/group.h"
#include "common/group/group_library.h"

Q7Group& Q7Group::FileOwner() {
  Q7Group* owner = this;
  // A child in a group file lives in its mother's file; a child in a folder has a file of its own.
  while (owner->Mother && owner->ChildDiskPath.empty()) owner = owner->Mother;
  return *owner;
}

bool Q7Group::PrepareChange(std::string_view operation) {
  if (Status != GroupStatus::File) return true;
  Q7Group& owner = FileOwner();
  if (owner.ChangeLock.Held()) return true;
  const std::string path = owner.Mother ? owner.ChildDiskPath : owner.Name;
  std::string error;
  if (!owner.ChangeLock.Acquire(path, GroupLibrary().LockPatience, error))
    return SetError(std::string(operation) + ": " + error);
  if (owner.ChangeLock.Identity() == owner.ReadIdentity) return true;
  // Another program replaced the file since it was read here. A change to what was read would
  // undo that program's change. A group opened on its own, which nothing has changed yet (the lock
  // is taken before the first change), reads the new file; a child's table came from the old one.
  if (&owner == this && !Mother && Reload() && ReadIdentity == ChangeLock.Identity()) return true;
  owner.ChangeLock.Release();
  return SetError(std::string(operation) + ": The group was changed by another program meanwhile");
}
