// group_edit.cpp -- adding, deleting, renaming, extracting and sorting entries. A group file
// collects the changes until its rewrite; a folder changes on disk at once.
#include <algorithm>
#include <optional>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/paths.h"

namespace {

// Adds, deletes, renames, extracts and sorts the entries of a Q7Group. In a file group, entries
// live in EntryList with NameIndex mapping names to positions, and each change only edits that
// list and sets Modified. In a folder group, each change acts directly on the files under
// FolderPath. Added entries carry the source of their bytes: a disk path for OnDisk or a buffer
// for InMemory. Only Stored entries can be read back from the group stream. A deleted entry stays
// in the list, marked Deleted and dropped from the index, and Header.Entries counts only live
// entries. File-group changes first pass PrepareChange.
constexpr std::size_t CopyChunk = 1 << 16;

}  // namespace

// The pointer points into EntryList, so a push_back that reallocates the list invalidates it.
Q7GroupEntry* Q7Group::FindEntryNamed(std::string_view name) {
  const std::optional<std::size_t> position = NameIndex.Find(name);
  return position ? &EntryList[*position] : nullptr;
}

// Items are separated by ';'. The folder part of each item is listed and its file-name part is
// used as a wildcard. A failing item or entry does not stop the rest, and only the overall result
// reports the failure.
bool Q7Group::AddListed(std::string_view patternList, MoveMode mode) {
  const std::string operation = mode == MoveMode::Move ? "Move" : "Add";
  bool allAdded = true;
  for (const std::string_view item : SplitPatternList(patternList, ';')) {
    // Each item lists its own folder.
    const std::string folder(os::FolderOf(item));
    const std::string pattern(os::FileNameOf(item));
    std::vector<os::FolderEntry> listing;
    if (!os::ListFolder(folder.empty() ? "." : folder, listing)) {
      // The result of SetError becomes the overall flag, while the loop moves on to the next item.
      allAdded = SetError(operation + ": Cannot list " + std::string(item));
      continue;
    }
    for (const os::FolderEntry& found : listing) {
      if (!WildcardMatch(pattern, found.Name)) continue;
      const std::string path = os::JoinPath(folder, found.Name);
      if (found.IsSpecial) {
        GroupNotify("Skipping " + path + ": not a file or folder", 0);
        continue;
      }
      // Each match enters under its own file name, because the entry name is left empty.
      if (!AddEntryOnDisk(path, {}, mode)) allAdded = false;
    }
  }
  return allAdded;
}

bool Q7Group::Add(std::string_view patternList) { return AddListed(patternList, MoveMode::Copy); }

bool Q7Group::Move(std::string_view patternList) { return AddListed(patternList, MoveMode::Move); }

bool Q7Group::Move(std::string_view diskPath, std::string_view entryName) {
  return AddEntryOnDisk(diskPath, entryName, MoveMode::Move);
}

bool Q7Group::AddEntryOnDisk(std::string_view diskPath, std::string_view entryName, MoveMode mode) {
  if (Status == GroupStatus::Closed) return SetError("AddEntryOnDisk: Group not open");
  // "Tree.q7d/" is the folder "Tree.q7d", entering under that name.
  diskPath = WithoutTrailingSeparators(diskPath);
  // Adding a top-level group file into itself is skipped and counted as success.
  if (Status == GroupStatus::File && !Mother && SameItemPath(diskPath, Name)) return true;
  const std::string_view ownName = os::FileNameOf(diskPath);
  // The folder's self and parent links are skipped quietly instead of failing a wildcard such as
  // "*".
  if (ownName == "." || ownName == "..") return true;
  // A folder's own item added under its own name is there already: copying it over itself and
  // then removing the source would lose it.
  if (Status == GroupStatus::Folder &&
      SameItemPath(diskPath, os::JoinPath(FolderPath, entryName.empty() ? ownName : entryName)))
    return true;
  const os::FileInfo info = os::GetFileInfo(diskPath);
  if (!info.Exists) return SetError("AddEntryOnDisk: File not found");
  if (info.IsSpecial) return SetError("AddEntryOnDisk: Not a file or folder");

  Q7GroupEntry entry;
  entry.FileName = entryName.empty() ? std::string(ownName) : std::string(entryName);
  entry.DiskPath = diskPath;
  // In a file group, a moved file is removed from disk only after its entry has been written. In a
  // folder group, it is removed right after copying.
  entry.DeleteOnDisk = mode == MoveMode::Move;
  if (info.IsFolder) {
    // A folder enters as the group it packs into; a moved folder goes only once that is written.
    std::string packed;
    // The folder is first packed into a temporary group file, and that file becomes the source on
    // disk. Because DeleteOnDisk is set for it, the temporary file is removed for both copies and
    // moves.
    if (!PackFolderCopy(diskPath, packed, Error)) return false;
    if (mode == MoveMode::Move) entry.MovedOriginals.emplace_back(diskPath);
    entry.DiskPath = packed;
    entry.TemporaryCopy = true;
    entry.DeleteOnDisk = true;
  }
  return AddFileEntry(std::move(entry));
}

bool Q7Group::AddFileEntry(Q7GroupEntry entry) {
  // The path and flag are kept before the entry is moved into AddEntry, so cleanup can still find
  // the file afterwards.
  const std::string path = entry.DiskPath;
  const bool temporary = entry.TemporaryCopy;
  bool added = false;
  entry.Packed = IsPackedGroup(path);
  const os::FileInfo onDisk = os::GetFileInfo(path);
  std::uint64_t size = onDisk.Size;
  // A packed file is recorded with its uncompressed size, not its size on disk.
  if (entry.Packed && !BufferedFile::UncompressedSize(path, size)) {
    SetError("AddEntryOnDisk: Cannot read packed file");
  } else if (size > UINT32_MAX) {
    SetError("AddEntryOnDisk: File too large");
  } else {
    entry.Size = static_cast<std::uint32_t>(size);
    entry.Time = static_cast<std::int32_t>(onDisk.ModifiedTime);
    entry.Status = EntryStatus::OnDisk;
    added = AddEntry(std::move(entry));
  }
  // A file made for the entry is not left behind when the entry could not take it.
  if (!added && temporary) os::RemoveTree(path);
  return added;
}

// The bytes are held in the entry until the group is written, or in a folder group they are
// written immediately.
bool Q7Group::AddMemory(std::string_view entryName, std::vector<std::uint8_t> contents, bool packed) {
  if (Status == GroupStatus::Closed) return SetError("AddMemory: Group not open");
  if (contents.size() > UINT32_MAX) return SetError("AddMemory: Entry too large");
  Q7GroupEntry entry;
  entry.FileName = entryName;
  entry.Size = static_cast<std::uint32_t>(contents.size());
  entry.Packed = packed;
  entry.Time = GroupTimeNow();
  entry.Status = EntryStatus::InMemory;
  entry.Buffer = std::move(contents);
  return AddEntry(std::move(entry));
}

// The entry is copied under the same name, and its packed flag is kept.
bool Q7Group::Merge(Q7Group& other, std::string_view entryName) {
  std::vector<std::uint8_t> contents;
  GroupEntryInfo source;
  if (!other.LoadEntryNamed(entryName, contents, 0, &source)) return SetError("Merge: " + other.GetError());
  return AddMemory(entryName, std::move(contents), source.Packed);
}

bool Q7Group::AddEntry(Q7GroupEntry entry) {
  // Long names are cut to the record's name field and are not refused.
  if (entry.FileName.size() > GroupNameLimit) entry.FileName.resize(GroupNameLimit);
  // A folder group writes to disk at once and runs its own name check there.
  if (Status == GroupStatus::Folder) return AddToFolder(entry);
  // A name that extraction would refuse never enters.
  if (!IsSafeEntryName(entry.FileName)) return SetError("AddEntry: Invalid entry name " + entry.FileName);
  if (!PrepareChange("AddEntry")) return false;
  // A replaced entry is marked Deleted and dropped from the index. The new entry goes to the end
  // of the list, so a replaced name also moves to the end of the table order.
  if (Q7GroupEntry* existing = FindEntryNamed(entry.FileName)) {
    existing->Status = EntryStatus::Deleted;
    NameIndex.Remove(existing->FileName, static_cast<std::size_t>(existing - EntryList.data()));
    --Header.Entries;
  }
  // The offset follows the last listed entry, even a deleted one. For example, a last entry at
  // offset 100 with size 20 puts the new entry at 120.
  entry.Offset = EntryList.empty() ? 0 : EntryList.back().Offset + EntryList.back().Size;
  NameIndex.Add(entry.FileName, EntryList.size());
  EntryList.push_back(std::move(entry));
  ++Header.Entries;
  Modified = true;
  return true;
}

bool Q7Group::AddToFolder(Q7GroupEntry& entry) {
  if (!IsSafeEntryName(entry.FileName)) return SetError("Add to folder: Invalid entry name " + entry.FileName);
  const std::string target = os::JoinPath(FolderPath, entry.FileName);
  switch (entry.Status) {
    case EntryStatus::OnDisk: {
      // Only OnDisk and InMemory entries can enter a folder. A Stored or Deleted entry falls to
      // the invalid-request branch.
      if (!ReplaceWithCopy(entry.DiskPath, target)) return SetError("Add to folder: Cannot copy " + entry.DiskPath);
      if (entry.DeleteOnDisk && !os::RemoveTree(entry.DiskPath))
        return SetError("Add to folder: Cannot remove " + entry.DiskPath);
      // A folder is written at once and is as far out as a change goes: what was moved in may go.
      for (const std::string& original : entry.MovedOriginals) os::RemoveTree(original);
      return true;
    }
    case EntryStatus::InMemory: {
      std::string place, temporary;
      // The buffer is written beside the target and renamed over it, so the target is replaced
      // only by complete data.
      if (!ReserveReplacement(target, place, temporary)) return SetError("Add to folder: No temporary name");
      if (!BufferedFile::Save(temporary, entry.Buffer.data(), entry.Buffer.size(), entry.Packed)) {
        os::RemoveFile(temporary);
        return SetError("Add to folder: Cannot write " + target);
      }
      if (!os::RenameFile(temporary, place)) {
        os::RemoveFile(temporary);
        return SetError("Add to folder: Cannot write " + target);
      }
      return true;
    }
    default:
      return SetError("Add to folder: Invalid request");
  }
}

bool Q7Group::Delete(std::string_view patternList) {
  if (!PrepareChange("Delete")) return false;
  const std::vector<std::string_view> patterns = SplitPatternList(patternList, ';');
  bool allDeleted = true;
  for (const std::string_view pattern : patterns) {
    // Collect first: deleting changes what a folder lists.
    std::vector<std::string> names;
    ResetSearch();
    while (const Q7GroupEntry* entry = SearchNextEntry(pattern)) names.push_back(entry->FileName);
    for (const std::string& name : names)
      if (!DeleteEntry(name)) allDeleted = SetError("Delete: Could not delete entry " + name);
  }
  return allDeleted;
}

bool Q7Group::DeleteEntry(std::string_view name) {
  if (Status == GroupStatus::Folder) {
    if (!IsSafeEntryName(name)) return SetError("DeleteEntry: Invalid entry name");
    // In a folder group, an item is removed from disk immediately, including a whole subtree.
    if (!os::RemoveTree(os::JoinPath(FolderPath, name))) return SetError("DeleteEntry: Cannot erase");
    return true;
  }
  if (!PrepareChange("DeleteEntry")) return false;
  Q7GroupEntry* entry = FindEntryNamed(name);
  if (!entry) return SetError("DeleteEntry: Entry not found");
  // A moved or temporary source file can be removed now, because the entry will never be written.
  // Originals recorded for a moved folder are not touched and stay where they were.
  if (entry->Status == EntryStatus::OnDisk && entry->DeleteOnDisk) os::RemoveTree(entry->DiskPath);
  NameIndex.Remove(entry->FileName, static_cast<std::size_t>(entry - EntryList.data()));
  // The record keeps its place in the list, and its buffer is released so memory is freed at once.
  entry->Status = EntryStatus::Deleted;
  entry->Buffer.clear();
  --Header.Entries;
  Modified = true;
  return true;
}

bool Q7Group::Rename(std::string_view oldName, std::string_view newName) {
  if (Status == GroupStatus::Folder) {
    if (!IsSafeEntryName(oldName) || !IsSafeEntryName(newName)) return SetError("Rename: Invalid entry name");
    const std::string target = os::JoinPath(FolderPath, newName);
    // A case-only rename is allowed even though the target already "exists" under the old
    // spelling.
    if (os::FileExists(target) && !os::EqualNoCase(oldName, newName)) return SetError("Rename: File exists already");
    if (!os::RenameFile(os::JoinPath(FolderPath, oldName), target)) return SetError("Rename: Failure");
    return true;
  }
  // The new name is cut to the name field before checking, just as AddEntry cuts names.
  newName = newName.substr(0, GroupNameLimit);
  // The old name may be one a hostile group brought; the new one must be one extraction accepts.
  if (!IsSafeEntryName(newName)) return SetError("Rename: Invalid entry name " + std::string(newName));
  if (!PrepareChange("Rename")) return false;
  Q7GroupEntry* entry = FindEntryNamed(oldName);
  if (!entry) return SetError("Rename: File not found");
  const Q7GroupEntry* clash = FindEntryNamed(newName);
  // Renaming an entry to its own name, found as the same entry, is not a clash.
  if (clash && clash != entry) return SetError("Rename: File exists already");
  const auto position = static_cast<std::size_t>(entry - EntryList.data());
  NameIndex.Remove(entry->FileName, position);
  entry->FileName = std::string(newName);
  // The position is unchanged, so the table order stays the same and only the index key is
  // replaced.
  NameIndex.Add(entry->FileName, position);
  Modified = true;
  return true;
}

bool Q7Group::Extract(std::string_view pattern, std::string_view target) {
  std::vector<std::string> names;
  ResetSearch();
  while (const Q7GroupEntry* entry = SearchNextEntry(pattern)) names.push_back(entry->FileName);
  bool allExtracted = true;
  const std::size_t count = names.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The progress value is i*100/count. With 4 names, the values are 0, 25, 50 and 75. The guard
    // only keeps the divisor from being zero.
    GroupNotify(names[i], static_cast<int>(100 * i / (count ? count : 1)));
    if (!ExtractEntry(names[i], target)) {
      allExtracted = false;
      // Each failure wraps the latest error and keeps the first 100 characters.
      Error = ("Extract: Could not extract entry " + names[i] + " (" + Error + ")").substr(0, 100);
    }
  }
  return allExtracted;
}

bool Q7Group::ExtractEntry(std::string_view name, std::string_view target) {
  const Q7GroupEntry* entry = Status == GroupStatus::Folder ? nullptr : FindEntryNamed(name);
  std::string entryName(name);
  if (Status == GroupStatus::File) {
    if (!entry) return SetError("ExtractEntry: Entry not found");
    // The stored spelling of the name is used for the destination, not the one the caller passed.
    entryName = entry->FileName;
  }
  // The destination is derived from a name inside the group: it must stay one file name.
  std::string destination;
  // An existing folder receives a file named after the entry. Any other target is the exact path
  // the caller gave, so its name is not checked. With no target, the entry's name is used as a
  // relative path.
  if (!target.empty() && os::FolderExists(target)) {
    if (!IsSafeEntryName(entryName)) return SetError("Extract: Unsafe entry name " + entryName);
    destination = os::JoinPath(target, entryName);
  } else if (!target.empty()) {
    destination = target;
  } else {
    if (!IsSafeEntryName(entryName)) return SetError("Extract: Unsafe entry name " + entryName);
    destination = entryName;
  }

  if (Status == GroupStatus::Folder) {
    if (!IsSafeEntryName(entryName)) return SetError("ExtractEntry: Invalid entry name");
    if (!ReplaceWithCopy(os::JoinPath(FolderPath, entryName), destination))
      return SetError("ExtractEntry: Cannot copy item");
    return true;
  }
  // Added entries have no bytes in the group stream yet. Only Stored entries can be copied out.
  if (entry->Status != EntryStatus::Stored) return SetError("Extract: Entry not yet written");

  // Written beside the destination and renamed over it only when complete.
  std::string place, temporary;
  if (!ReserveReplacement(destination, place, temporary)) return SetError("Extract: No temporary name");
  const bool packed = entry->Packed;
  const std::uint32_t size = entry->Size;
  const std::int32_t time = entry->Time;
  BufferedFile out;
  if (!out.Create(temporary, packed)) {
    os::RemoveFile(temporary);
    return SetError("Extract: Cannot create target file");
  }
  // ReadPosition advances with every chunk, so it ends just past the entry's bytes.
  ReadPosition = entry->Offset;
  std::vector<std::uint8_t> chunk(CopyChunk);
  // The entry is copied in chunks of at most 64 KiB. On any read or write failure, the partial
  // temporary file is abandoned and removed.
  for (std::uint32_t done = 0; done < size;) {
    const std::size_t part = std::min<std::size_t>(chunk.size(), size - done);
    if (!StreamRead(ContentsStart + ReadPosition, chunk.data(), part)) {
      out.Abandon();
      os::RemoveFile(temporary);
      return SetError("Extract: Cannot read entry from group file");
    }
    ReadPosition += part;
    if (!out.Write(chunk.data(), part)) {
      out.Abandon();
      os::RemoveFile(temporary);
      return SetError("Extract: Cannot write to target file");
    }
    done += static_cast<std::uint32_t>(part);
  }
  if (!out.Close()) {
    os::RemoveFile(temporary);
    return SetError("Extract: Cannot write to target file");
  }
  // The temporary file gets the entry's time before the rename, so the finished file carries the
  // stored time.
  os::SetFileTime(temporary, time);
  // A read-only file already at the destination is made writable first, so the rename can replace
  // it.
  if (os::FileExists(place)) os::MakeWritable(place);
  if (!os::RenameFile(temporary, place)) {
    os::RemoveFile(temporary);
    return SetError("Extract: Cannot rename temporary file");
  }
  return true;
}

bool Q7Group::SortByList(std::string_view sortList) {
  const std::vector<std::string_view> patterns = SplitPatternList(sortList, '|');
  if (patterns.empty()) return true;
  if (!PrepareChange("SortByList")) return false;
  // Patterns are separated by '|'. The first pattern gets the highest priority and unmatched names
  // get 0. With "*.bmp|*.txt", .bmp names get 2, .txt names get 1 and all others get 0.
  const auto priority = [&](const Q7GroupEntry& entry) {
    for (std::size_t k = 0; k < patterns.size(); ++k)
      if (WildcardMatch(patterns[k], entry.FileName)) return patterns.size() - k;
    return std::size_t{0};
  };
  // A stable order by priority: what a pass of neighbour exchanges ends in.
  std::vector<std::size_t> priorities(EntryList.size());
  std::vector<std::size_t> order(EntryList.size());
  for (std::size_t i = 0; i < EntryList.size(); ++i) {
    priorities[i] = priority(EntryList[i]);
    order[i] = i;
  }
  // A stable sort keeps equal priorities in their existing order. Deleted records are sorted along
  // with live ones.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return priorities[a] > priorities[b]; });
  bool moved = false;
  for (std::size_t i = 0; i < order.size(); ++i) moved = moved || order[i] != i;
  // If no position changed, the group is not marked as modified.
  if (!moved) return true;
  std::vector<Q7GroupEntry> sorted;
  sorted.reserve(EntryList.size());
  for (const std::size_t index : order) sorted.push_back(std::move(EntryList[index]));
  EntryList = std::move(sorted);
  // Positions have changed, so the name index is rebuilt from the new list.
  IndexEntries();
  Modified = true;
  return true;
}
