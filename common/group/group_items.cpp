// group_items.cpp -- packing and unpacking folders, copying, moving and erasing items, and
// temporary names. Every operation writes its result completely before it removes anything.
#include "common/group/group_items.h"

#include <cstdio>

#include "common/group/group.h"
#include "common/group/group_image.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "common/os/replace_file.h"

namespace {

constexpr std::size_t CopyChunk = 1 << 16;

// Where the item at the path really is: a link (or a chain of them) followed to what it finally
// names, so that the item there is replaced and the link stays a link. The path as given for a
// loop of links, and for a target without a Windows-1252 name.
std::string WhereItIs(std::string_view path) {
  const std::string real = os::ResolveLinks(os::NativePath(path));
  bool lossless = true;
  const std::string named = os::Cp1252FromUtf8(real, &lossless);
  return real.empty() || !lossless ? std::string(path) : named;
}

// A temporary name beside `path`, made as what is going to be put there: a rename replaces an
// empty item of its own kind only.
bool MakeTempItemLike(std::string_view path, bool folder, std::string& result) {
  return folder ? MakeTempFolder(path, result) : MakeTempFilename(path, result);
}

// Puts `replacement` where `target` is, keeping the target until the replacement stands. The
// target is where it really is (links resolved).
bool ReplaceItem(const std::string& replacement, std::string_view target) {
  const os::FileInfo old = os::GetFileInfo(target);
  if (!old.Exists || (!old.IsFolder && !os::GetFileInfo(replacement).IsFolder)) {
    if (old.Exists) os::MakeWritable(target);
    return os::RenameFile(replacement, target);
  }
  std::string aside;
  if (!MakeTempItemLike(target, old.IsFolder, aside)) return false;
  if (!os::RenameFile(target, aside)) {
    os::RemoveTree(aside);
    return false;
  }
  if (!os::RenameFile(replacement, target)) {
    os::RenameFile(aside, target);
    return false;
  }
  os::RemoveTree(aside);
  return true;
}

// Writes a group's entries into a folder, child groups as folders too; reads in stored order, so
// nothing is decompressed twice.
bool UnpackInto(Q7Group& group, const std::string& folder, std::string& error) {
  const std::vector<Q7GroupEntry> entries = group.Entries();
  for (const Q7GroupEntry& entry : entries) {
    if (entry.Status == EntryStatus::Deleted) continue;
    if (!IsSafeEntryName(entry.FileName)) {
      error = "Unsafe entry name " + entry.FileName + " in " + group.GetFullName();
      return false;
    }
    const std::string path = os::JoinPath(folder, entry.FileName);
    if (entry.Packed) {
      Q7Group child;
      if (!child.OpenAsChild(&group, entry.FileName, false)) {
        error = child.GetError() + " (" + entry.FileName + ")";
        return false;
      }
      if (!os::CreateFolder(path) || !UnpackInto(child, path, error)) {
        if (error.empty()) error = "Cannot create folder " + path;
        return false;
      }
      child.Close();
      continue;
    }
    GroupEntryInfo info;
    if (!group.AccessEntryNamed(entry.FileName, &info)) {
      error = group.GetError();
      return false;
    }
    os::File out;
    if (!out.Open(path, os::File::Mode::Create)) {
      error = "Cannot create " + path;
      return false;
    }
    std::vector<std::uint8_t> chunk(CopyChunk);
    for (std::uint32_t done = 0; done < info.Size;) {
      const std::size_t part = std::min<std::size_t>(chunk.size(), info.Size - done);
      if (!group.Read(chunk.data(), part) || !out.Write(chunk.data(), part)) {
        error = "Cannot extract " + entry.FileName + ": " + group.GetError();
        return false;
      }
      done += static_cast<std::uint32_t>(part);
    }
    if (!out.Close()) {
      error = "Cannot write " + path;
      return false;
    }
    os::SetFileTime(path, entry.Time);
  }
  return true;
}

}  // namespace

namespace {

bool MakeTempItem(std::string_view path, os::NewItem kind, std::string& result) {
  std::string base(path);
  if (os::ExtensionOf(base).empty()) base += ".tmp";
  base.resize(base.size() - os::ExtensionOf(base).size());
  for (int number = 0; number <= 999; ++number) {
    char extension[8];
    std::snprintf(extension, sizeof extension, "%03d", number);
    result = base + extension;
    // Made, not just looked for: between a look and a later creation another program could
    // choose the same name, and the two would write into one file.
    const os::Creation creation = os::CreateNewItem(result, kind);
    if (creation == os::Creation::Made) return true;
    if (creation == os::Creation::Failed) break;
  }
  result.clear();
  return false;
}

}  // namespace

bool MakeTempFilename(std::string_view path, std::string& result) {
  return MakeTempItem(path, os::NewItem::File, result);
}

bool MakeTempFolder(std::string_view path, std::string& result) {
  return MakeTempItem(path, os::NewItem::Folder, result);
}

bool ReserveReplacement(std::string_view target, std::string& place, std::string& temporary) {
  place = WhereItIs(target);
  return MakeTempFilename(place, temporary);
}

namespace {

// The absolute path without "." and ".." components or doubled separators, in the case on disk.
std::string ComparablePath(std::string_view path) {
  std::string absolute = os::NormalizeSeparators(path);
  if (absolute.empty() || !os::IsPathSeparator(absolute.front()))
    absolute = os::JoinPath(os::CurrentFolder(), absolute);
  std::vector<std::string_view> components;
  for (const std::string_view component : SplitPatternList(absolute, os::PathSeparator)) {
    if (component == ".") continue;
    if (component != "..") components.push_back(component);
    else if (!components.empty()) components.pop_back();
  }
  std::string plain;
  for (const std::string_view component : components) (plain += os::PathSeparator) += component;
  return os::NativePath(plain.empty() ? std::string(1, os::PathSeparator) : plain);
}

}  // namespace

bool SameItemPath(std::string_view first, std::string_view second) {
  return os::EqualNoCase(ComparablePath(first), ComparablePath(second));
}

bool ReplaceWithCopy(std::string_view source, std::string_view target) {
  const std::string place = WhereItIs(target);
  std::string temporary;
  if (!MakeTempItemLike(place, os::GetFileInfo(source).IsFolder, temporary)) return false;
  if (!os::CopyTree(source, temporary) || !ReplaceItem(temporary, place)) {
    os::RemoveTree(temporary);
    return false;
  }
  return true;
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && os::IsPathSeparator(path.back())) path.remove_suffix(1);
  return path;
}

bool PackFolderCopy(std::string_view folder, std::string& packedPath, std::string& error) {
  folder = WithoutTrailingSeparators(folder);
  const std::string name(os::FileNameOf(folder));
  GroupImagePlan plan;
  if (!PlanFolderImage(folder, plan, error)) return false;
  SortImagePlan(name, plan);
  const std::string place = GroupLibrary().TempPath.empty() ? std::string(folder) : GroupLibrary().TempPath + name;
  if (!MakeTempFilename(place, packedPath)) {
    error = "AddEntryOnDisk: No temporary name";
    return false;
  }
  return WriteGroupFile(packedPath, plan, error);
}

bool PackDirectory(std::string_view path) {
  path = WithoutTrailingSeparators(path);
  const os::FileInfo info = os::GetFileInfo(path);
  if (!info.IsFolder) return false;
  const std::string_view name = os::FileNameOf(path);
  if (name == "." || name == "..") return true;
  GroupNotify("Packing " + std::string(path), 0);
  // A folder reached through a link is packed where it is; the link then leads to the group.
  const std::string real = WhereItIs(path);
  std::string packed, error;
  if (!PackFolderCopy(real, packed, error)) {
    GroupNotify(error, 100);
    return false;
  }
  // Leave the folder that is about to go, in case it is the current one.
  const std::string current = os::CurrentFolder();
  if (!current.empty() && SameItemPath(current, real))
    os::SetCurrentFolder(std::string(os::FolderOf(current)));
  if (!ReplaceItem(packed, real)) {
    os::RemoveFile(packed);
    return false;
  }
  return true;
}

bool UnpackDirectory(std::string_view path, bool recursive) {
  path = WithoutTrailingSeparators(path);
  Q7Group group;
  if (!group.Open(path) || group.GetStatus() != GroupStatus::File) return false;
  GroupNotify("Unpacking " + std::string(path), 0);
  // A group reached through a link is unpacked where it is; the link then leads to the folder.
  const std::string real = WhereItIs(path);
  std::string folder;
  if (!MakeTempFolder(real, folder)) return false;
  bool unpacked = false;
  std::string error;
  if (recursive)
    unpacked = UnpackInto(group, folder, error);
  else
    unpacked = group.Extract("*.*", folder);
  group.Close();
  if (!unpacked || !ReplaceItem(folder, real)) {
    if (!error.empty()) GroupNotify(error, 100);
    os::RemoveTree(folder);
    return false;
  }
  return true;
}

bool CopyItem(std::string_view source, std::string_view target) {
  std::string targetPath(target);
  if (!targetPath.empty() && os::IsPathSeparator(targetPath.back())) targetPath += os::FileNameOf(source);
  if (SameItemPath(source, targetPath)) return true;
  const std::string targetFolder(os::FolderOf(targetPath));
  if (os::FileExists(source) && (targetFolder.empty() || os::FolderExists(targetFolder)))
    return ReplaceWithCopy(source, targetPath);

  // At least one side lies inside a group: through a temporary file.
  std::string temporary;
  const std::string place = GroupLibrary().TempPath + std::string(os::FileNameOf(source));
  if (!MakeTempItemLike(place, os::GetFileInfo(source).IsFolder, temporary)) return false;
  const auto cleanUp = [&] {
    os::RemoveTree(temporary);
    return false;
  };
  if (os::FileExists(source)) {
    if (!os::CopyTree(source, temporary)) return cleanUp();
  } else {
    Q7Group from;
    if (!from.Open(os::FolderOf(source))) return cleanUp();
    const bool extracted = from.ExtractEntry(os::FileNameOf(source), temporary);
    from.Close();
    if (!extracted) return cleanUp();
  }
  Q7Group to;
  if (!to.Open(targetFolder)) return cleanUp();
  if (!to.Move(temporary, os::FileNameOf(targetPath))) {
    to.Close();
    return cleanUp();
  }
  return to.Close() || cleanUp();
}

bool MoveItem(std::string_view source, std::string_view target) {
  std::string targetPath(target);
  if (!targetPath.empty() && os::IsPathSeparator(targetPath.back())) targetPath += os::FileNameOf(source);
  // An item moved onto itself stays where it is.
  if (SameItemPath(source, targetPath)) return true;
  if (!CopyItem(source, targetPath)) return false;
  if (os::FileExists(source)) return EraseItem(source);
  Q7Group from;
  if (!from.Open(os::FolderOf(source))) return false;
  const bool deleted = from.DeleteEntry(os::FileNameOf(source));
  return from.Close() && deleted;
}

bool EraseItem(std::string_view path) {
  if (os::FileExists(path) && !os::GetFileInfo(path).IsFolder) os::MakeWritable(path);
  return os::RemoveTree(path);
}
