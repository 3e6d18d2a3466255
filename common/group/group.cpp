// group.cpp -- opening groups and folders, searching and reading entries.
#include "common/group/group.h"

#include <algorithm>

#include "common/group/wildcard.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/paths.h"

namespace {

constexpr std::size_t ErrorLimit = 100;
constexpr std::size_t LoadChunk = 1 << 20;  // an entry's bytes are taken as they arrive

// The path with its last component in the case it has on disk.
std::string WithNameOnDisk(std::string_view path) {
  const std::string onDisk = os::Cp1252FromUtf8(os::NativePath(path));
  std::string result(os::FolderOf(path));
  if (!result.empty() || (!path.empty() && os::IsPathSeparator(path.front()))) result += os::PathSeparator;
  result += os::FileNameOf(onDisk);
  return result;
}

// Opens the file when it is empty (and so no group yet).
bool OpenEmptyFile(std::string_view path, os::File& file) {
  char byte = 0;
  return file.Open(path, os::File::Mode::Read) && file.Read(&byte, 1) == 0;
}

}  // namespace

Q7Group::Q7Group() = default;
Q7Group::~Q7Group() { Reset(); }

void Q7Group::Reset() {
  // Files made for entries are not left lying around, whether the entries were written or not.
  for (const Q7GroupEntry& entry : EntryList)
    if (entry.TemporaryCopy) os::RemoveTree(entry.DiskPath);
  ForgetTable();
  Status = GroupStatus::Closed;
  Name.clear();
  FolderPath.clear();
  Mother = nullptr;
  OwnedMother.reset();
  Error = "No Error";
  ChildBase = ChildLength = 0;
  ChildDiskPath.clear();
  Listing.clear();
  AccessedPath.clear();
  AccessedCompressed = false;
  OpenFilePath.clear();
  // Last: whatever this group wrote is in place by now.
  ChangeLock.Release();
}

void Q7Group::ForgetTable() {
  File.Abandon();
  Header = Q7GroupHeader();
  EntryList.clear();
  NameIndex.Clear();
  SearchCursor = 0;
  Modified = false;
  MadeEmptyFile = false;
  StreamPosition = ContentsStart = ReadPosition = ReadLimit = 0;
  ReadIdentity = os::ItemIdentity();
}

bool Q7Group::SetError(std::string_view text) {
  Error = std::string(text.substr(0, ErrorLimit));
  return false;
}

std::unique_ptr<Q7Group> Q7Group::ReleaseOwnedMother() { return std::move(OwnedMother); }

bool Q7Group::Open(std::string_view path, bool create) {
  Reset();
  if (path.empty()) return SetError("Open: Empty filename");
  const os::FileInfo info = os::GetFileInfo(path);
  if (info.Exists) {
    Name = WithNameOnDisk(path);
    if (info.IsFolder) return OpenFolder(Name);
    // An empty file: another program may just have made it for a group it is about to write.
    os::File empty;
    if (create && info.Size == 0 && OpenEmptyFile(Name, empty)) return StartNewGroup(empty);
    return OpenFileGroup(Name);
  }
  if (create) {
    os::File empty;
    if (!empty.CreateNew(path)) {
      // Made by another program in the meantime: take it as that program left it.
      if (os::FileExists(path)) return Open(path, create);
      return SetError("Open: Cannot create file");
    }
    Name = path;
    MadeEmptyFile = true;
    return StartNewGroup(empty);
  }
  // A path through groups: find the part that exists on disk and open the rest inside it.
  std::string existing(path);
  do {
    const std::size_t cut = existing.find_last_of("\\/");
    if (cut == std::string::npos || cut == 0) return SetError("Open: File not found");
    existing.resize(cut);
  } while (!os::FileExists(existing));
  auto mother = std::make_unique<Q7Group>();
  if (!mother->Open(existing)) return SetError("Open: Cannot open mother");
  const std::string rest(path.substr(existing.size() + 1));
  if (!OpenAsChild(mother.release(), rest, true)) return SetError("Open:: Cannot open as child");
  return true;
}

void Q7Group::BecomeNewGroup(const os::File& empty) {
  Status = GroupStatus::File;
  Modified = true;  // a new group is written at Close
  ContentsStart = GroupHeaderSize;
  empty.Identify(ReadIdentity);
}

bool Q7Group::StartNewGroup(const os::File& empty) {
  BecomeNewGroup(empty);
  // Locked at once, while `empty` keeps the file it names from being replaced unnoticed.
  if (!PrepareChange("Open")) {
    const std::string error = Error;
    Abandon();
    return SetError(error);
  }
  return true;
}

bool Q7Group::Reload() {
  ForgetTable();
  os::File empty;
  if (OpenEmptyFile(Name, empty)) {
    BecomeNewGroup(empty);
    return true;
  }
  return OpenFileGroup(Name);
}

bool Q7Group::OpenFolder(std::string_view path) {
  const std::string_view last = os::FileNameOf(path);
  if (last == "." || last == "..") return SetError("Open: Invalid folder");
  Status = GroupStatus::Folder;
  FolderPath = path;
  Header.Maker = "Open directory";
  return true;
}

bool Q7Group::OpenFileGroup(std::string_view path) {
  if (!File.Open(path, true)) return SetError("OpenRealGrpFile: Cannot open standard file");
  File.Identify(ReadIdentity);
  Status = GroupStatus::File;
  GroupHeaderBytes bytes;
  if (!StreamRead(0, bytes.data(), bytes.size())) {
    Status = GroupStatus::Closed;
    return SetError("OpenRealGrpFile: Error reading header");
  }
  ScrambleGroupHeader(bytes);
  if (!DecodeGroupHeader(bytes, Header)) {
    Status = GroupStatus::Closed;
    return SetError("OpenRealGrpFile: Invalid header");
  }
  if (!ReadTable("OpenRealGrpFile: Error reading entries")) {
    Status = GroupStatus::Closed;
    return false;
  }
  return true;
}

bool Q7Group::ReadTable(std::string_view errorText) {
  if (Header.Entries > GroupEntryLimit) return SetError(std::string(errorText) + " (too many entries)");
  EntryList.clear();
  std::uint64_t offset = 0;
  for (std::uint32_t i = 0; i < Header.Entries; ++i) {
    GroupRecordBytes bytes;
    if (!StreamRead(GroupHeaderSize + std::uint64_t{i} * GroupRecordSize, bytes.data(), bytes.size()))
      return SetError(errorText);
    const Q7GroupRecord record = DecodeGroupRecord(bytes);
    Q7GroupEntry entry;
    entry.FileName = record.FileName;
    entry.Packed = record.Packed;
    entry.Size = record.Size;
    entry.Time = record.Time;
    entry.Offset = offset;
    offset += record.Size;
    EntryList.push_back(std::move(entry));
  }
  ContentsStart = GroupHeaderSize + std::uint64_t{Header.Entries} * GroupRecordSize;
  ReadPosition = 0;
  IndexEntries();
  return true;
}

void Q7Group::IndexEntries() {
  NameIndex.Clear();
  for (std::size_t i = 0; i < EntryList.size(); ++i)
    if (EntryList[i].Status != EntryStatus::Deleted) NameIndex.Add(EntryList[i].FileName, i);
}

bool Q7Group::OpenAsChild(Q7Group* mother, std::string_view name, bool ownMother) {
  Reset();
  if (!mother) return SetError("OpenAsChild: No mother specified");
  if (ownMother) OwnedMother.reset(mother);
  if (name.find('*') != std::string_view::npos) return SetError("OpenAsChild: No wildcards allowed");
  const std::size_t separator = name.find_first_of("\\/");
  if (separator != std::string_view::npos) {
    // Several levels: the first one becomes this group's (owned) mother.
    auto level = std::make_unique<Q7Group>();
    if (!level->OpenAsChild(OwnedMother ? OwnedMother.release() : mother, name.substr(0, separator), ownMother))
      return SetError("OpenAsChild: Cannot open mother");
    const std::string rest(name.substr(separator + 1));
    return OpenAsChild(level.release(), rest, true);
  }
  return OpenNextLevel(mother, name);
}

bool Q7Group::OpenNextLevel(Q7Group* mother, std::string_view name) {
  // Every level reads through all the levels above it: a hostile file nests without end.
  int depth = 1;
  for (const Q7Group* level = mother; level; level = level->Mother) ++depth;
  if (depth > GroupDepthLimit) return SetError("OpenAsChild: Too deeply nested");
  Mother = mother;
  Name = name;
  if (mother->Status == GroupStatus::Folder) {
    const std::string path = os::JoinPath(mother->FolderPath, name);
    if (os::FolderExists(path)) {
      Name = os::FileNameOf(WithNameOnDisk(path));
      return OpenFolder(WithNameOnDisk(path));
    }
  }
  GroupEntryInfo info;
  const Q7GroupEntry* entry = mother->SearchEntryNamed(name);
  if (!mother->AccessFound(entry, &info)) return SetError("OpenAsChild: Entry not in mother group");
  Name = info.Name;
  Status = GroupStatus::File;
  if (mother->Status == GroupStatus::Folder) {
    // The child keeps its file open for itself: going back then rewinds that file, and never opens
    // the name again, which another program may have given to a different file meanwhile.
    ChildDiskPath = mother->AccessedPath;
    if (!File.Open(ChildDiskPath, true)) {
      Status = GroupStatus::Closed;
      return SetError("OpenAsChild: Entry reading error");
    }
    File.Identify(ReadIdentity);
  } else {
    ChildBase = mother->ContentsStart + entry->Offset;
    ChildLength = entry->Size;
  }
  GroupHeaderBytes bytes;
  if (!StreamRead(0, bytes.data(), bytes.size())) {
    Status = GroupStatus::Closed;
    return SetError("OpenAsChild: Entry reading error");
  }
  ScrambleGroupHeader(bytes);
  if (!DecodeGroupHeader(bytes, Header)) {
    Status = GroupStatus::Closed;
    return SetError("OpenAsChild: Invalid Header");
  }
  if (!ReadTable("OpenAsChild: Entry reading error")) {
    Status = GroupStatus::Closed;
    return false;
  }
  return true;
}

bool Q7Group::StreamRead(std::uint64_t position, void* buffer, std::size_t size) {
  if (Mother && ChildDiskPath.empty()) {
    // A child's bytes are a stretch of its mother's stream; nothing reads past its end.
    if (position > ChildLength || size > ChildLength - position) return false;
    return Mother->StreamRead(ChildBase + position, buffer, size);
  }
  // A top-level group, or a child in a folder, reads its own file.
  if (!File.IsOpen()) return false;
  if (position < StreamPosition && !StreamRewind()) return false;
  if (position > StreamPosition) {
    if (!File.Advance(position - StreamPosition)) {
      StreamRewind();
      return false;
    }
    StreamPosition = position;
  }
  if (!File.Read(buffer, size)) {
    StreamRewind();
    return false;
  }
  StreamPosition += size;
  return true;
}

bool Q7Group::StreamRewind() {
  StreamPosition = 0;
  return File.Rewind();
}

bool Q7Group::FolderFileRead(std::uint64_t position, void* buffer, std::size_t size) {
  if (OpenFilePath != AccessedPath || !File.IsOpen()) {
    OpenFilePath.clear();
    StreamPosition = 0;
    if (!File.Open(AccessedPath, AccessedCompressed)) return false;
    OpenFilePath = AccessedPath;
  }
  if (position < StreamPosition && !StreamRewind()) return false;
  if (position > StreamPosition) {
    if (!File.Advance(position - StreamPosition)) return false;
    StreamPosition = position;
  }
  if (!File.Read(buffer, size)) {
    OpenFilePath.clear();
    return false;
  }
  StreamPosition += size;
  return true;
}

void Q7Group::ResetSearch() {
  SearchCursor = 0;
  if (Status == GroupStatus::Folder) os::ListFolder(FolderPath, Listing);
}

const Q7GroupEntry* Q7Group::SearchNextEntry(std::string_view wildcard) {
  if (Status == GroupStatus::Folder) {
    while (SearchCursor < Listing.size()) {
      const os::FolderEntry& listed = Listing[SearchCursor++];
      if (WildcardMatch(wildcard, listed.Name) && ListItem(listed)) return &ListedEntry;
    }
    return nullptr;
  }
  while (SearchCursor < EntryList.size()) {
    const Q7GroupEntry& entry = EntryList[SearchCursor++];
    if (entry.Status != EntryStatus::Deleted && WildcardMatch(wildcard, entry.FileName)) return &entry;
  }
  return nullptr;
}

bool Q7Group::ListItem(const os::FolderEntry& item) {
  // Pipes and devices are no entries: opening one would wait for ever or never end.
  if (item.IsSpecial) return false;
  ListedEntry = Q7GroupEntry();
  ListedEntry.FileName = item.Name;
  ListedEntry.Status = EntryStatus::OnDisk;
  ListedEntry.Size = static_cast<std::uint32_t>(std::min<std::uint64_t>(item.Size, UINT32_MAX));
  ListedEntry.Time = static_cast<std::int32_t>(item.ModifiedTime);
  ListedEntry.DiskPath = os::JoinPath(FolderPath, item.Name);
  ListedEntry.IsFolder = item.IsFolder;
  // A group file in a folder reads as its decompressed image, as a packed entry of a group
  // file does: copied or merged with its flag and that size, it is compressed again on the way out.
  std::uint32_t imageSize = 0;
  if (!item.IsFolder && PackedGroupSize(ListedEntry.DiskPath, imageSize)) {
    ListedEntry.Packed = true;
    ListedEntry.Size = imageSize;
  }
  return true;
}

const Q7GroupEntry* Q7Group::FolderItemNamed(std::string_view name) {
  // Only a name of one component names an item of this folder.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string_view::npos)
    return nullptr;
  const std::string path = os::JoinPath(FolderPath, name);
  const os::FileInfo info = os::GetFileInfo(path);
  if (!info.Exists) return nullptr;
  os::FolderEntry item;
  item.Name = os::FileNameOf(WithNameOnDisk(path));
  item.IsFolder = info.IsFolder;
  item.IsSpecial = info.IsSpecial;
  item.Size = info.Size;
  item.ModifiedTime = info.ModifiedTime;
  return ListItem(item) ? &ListedEntry : nullptr;
}

const Q7GroupEntry* Q7Group::GetEntry(std::string_view wildcard) const {
  if (Status != GroupStatus::File) return nullptr;
  for (const Q7GroupEntry& entry : EntryList)
    if (entry.Status != EntryStatus::Deleted && WildcardMatch(wildcard, entry.FileName)) return &entry;
  return nullptr;
}

bool Q7Group::FindEntry(std::string_view wildcard, GroupEntryInfo* info) {
  return FindNextEntry(wildcard, info, true);
}

bool Q7Group::FindNextEntry(std::string_view wildcard, GroupEntryInfo* info, bool restart) {
  if (restart) ResetSearch();
  const Q7GroupEntry* entry = SearchNextEntry(wildcard);
  if (!entry) return false;
  if (info) *info = GroupEntryInfo{entry->FileName, entry->Size, entry->Packed};
  return true;
}

bool Q7Group::AccessEntry(std::string_view wildcard, GroupEntryInfo* info) {
  ResetSearch();
  return AccessNextEntry(wildcard, info);
}

bool Q7Group::AccessNextEntry(std::string_view wildcard, GroupEntryInfo* info) {
  return AccessFound(SearchNextEntry(wildcard), info);
}

const Q7GroupEntry* Q7Group::SearchEntryNamed(std::string_view name) {
  // By the index or the file system, never by going through every entry: a caller looking up
  // each entry of a large group by name would take quadratic time.
  if (Status == GroupStatus::Folder) {
    SearchCursor = Listing.size();
    return FolderItemNamed(name);
  }
  const Q7GroupEntry* entry = FindEntryNamed(name);
  // A search for more goes on after the entry found.
  SearchCursor = entry ? static_cast<std::size_t>(entry - EntryList.data()) + 1 : EntryList.size();
  return entry;
}

bool Q7Group::AccessEntryNamed(std::string_view name, GroupEntryInfo* info) {
  return AccessFound(SearchEntryNamed(name), info);
}

bool Q7Group::AccessFound(const Q7GroupEntry* entry, GroupEntryInfo* info) {
  if (!entry) return SetError("AccessEntry: Entry not found");
  if (Status == GroupStatus::Folder) {
    if (entry->IsFolder) return SetError("AccessEntry: Entry is a folder");
    AccessedPath = entry->DiskPath;
    AccessedCompressed = entry->Packed;
    OpenFilePath.clear();  // read the entry's file from its start
    ReadPosition = 0;
  } else {
    if (entry->Status != EntryStatus::Stored) return SetError("AccessEntry: Entry not yet written");
    ReadPosition = entry->Offset;
    ReadLimit = entry->Offset + entry->Size;
  }
  if (info) *info = GroupEntryInfo{entry->FileName, entry->Size, entry->Packed};
  return true;
}

bool Q7Group::Read(void* buffer, std::size_t size) {
  if (size == 0) return true;
  if (Status == GroupStatus::Folder) {
    if (AccessedPath.empty() || !FolderFileRead(ReadPosition, buffer, size))
      return SetError("Read: Error reading from folder contents");
  } else if (Status != GroupStatus::File || ReadPosition + size > ReadLimit ||
             !StreamRead(ContentsStart + ReadPosition, buffer, size)) {
    // Nothing reads past the end of the accessed entry into the next one.
    ReadPosition = 0;
    return SetError("Read:");
  }
  ReadPosition += size;
  return true;
}

bool Q7Group::Advance(std::uint64_t count) {
  if (Status == GroupStatus::Closed) return SetError("Advance: Group not open");
  ReadPosition += count;
  return true;
}

bool Q7Group::LoadEntry(std::string_view wildcard, std::vector<std::uint8_t>& contents, std::size_t extra) {
  contents.clear();
  GroupEntryInfo info;
  if (!AccessEntry(wildcard, &info)) return SetError("LoadEntry: Not found");
  return LoadAccessed(info, contents, extra);
}

bool Q7Group::LoadEntryNamed(std::string_view name, std::vector<std::uint8_t>& contents, std::size_t extra,
                             GroupEntryInfo* info) {
  contents.clear();
  GroupEntryInfo found;
  if (!AccessEntryNamed(name, &found)) return SetError("LoadEntry: Not found");
  if (info) *info = found;
  return LoadAccessed(found, contents, extra);
}

bool Q7Group::LoadAccessed(const GroupEntryInfo& info, std::vector<std::uint8_t>& contents, std::size_t extra) {
  // Grow with the bytes that really arrive, never by what the table claims up front.
  std::size_t loaded = 0;
  while (loaded < info.Size) {
    const std::size_t part = std::min<std::size_t>(LoadChunk, info.Size - loaded);
    contents.resize(loaded + part);
    if (!Read(contents.data() + loaded, part)) {
      contents.clear();
      contents.shrink_to_fit();
      return SetError("LoadEntry: Reading error");
    }
    loaded += part;
  }
  // A folder's group file must end where its trailer said, with its CRC right.
  if (Status == GroupStatus::Folder && AccessedCompressed) {
    const bool ended = FolderFileRead(ReadPosition, nullptr, 0) && File.AtEnd();
    if (!ended) {
      contents.clear();
      contents.shrink_to_fit();
      return SetError("LoadEntry: Packed file is damaged or changed");
    }
  }
  contents.resize(loaded + extra, 0);
  return true;
}

bool Q7Group::LoadEntryString(std::string_view wildcard, std::string& text) {
  std::vector<std::uint8_t> contents;
  if (!LoadEntry(wildcard, contents)) return false;
  text.assign(contents.begin(), contents.end());
  return true;
}

int Q7Group::EntryCount(std::string_view wildcard) {
  ResetSearch();
  int count = 0;
  while (SearchNextEntry(wildcard)) ++count;
  return count;
}

std::uint64_t Q7Group::EntrySize(std::string_view wildcard) {
  ResetSearch();
  std::uint64_t total = 0;
  while (const Q7GroupEntry* entry = SearchNextEntry(wildcard)) total += entry->Size;
  return total;
}

std::string Q7Group::GetFullName() const {
  if (Mother && Mother->Status != GroupStatus::Closed) return os::JoinPath(Mother->GetFullName(), Name);
  if (Status == GroupStatus::Folder) return FolderPath;
  return Name;
}

std::int32_t Q7Group::EntryTime(std::string_view name) {
  if (Status == GroupStatus::Folder) {
    const os::FileInfo info = os::GetFileInfo(os::JoinPath(FolderPath, name));
    return info.Exists ? static_cast<std::int32_t>(info.ModifiedTime) : 0;
  }
  const Q7GroupEntry* entry = Status == GroupStatus::File ? FindEntryNamed(name) : nullptr;
  return entry ? entry->Time : 0;
}

bool IsPackedGroup(std::string_view path) {
  const os::FileInfo info = os::GetFileInfo(path);
  if (!info.Exists || info.IsFolder) return false;
  // Most files are no group: two bytes tell, before a decompressor is started.
  os::File file;
  unsigned char magic[2] = {};
  if (!file.Open(path, os::File::Mode::Read) || file.Read(magic, 2) != 2) return false;
  file.Close();
  if ((magic[0] != 0x1F && magic[0] != GroupMagic1) || (magic[1] != 0x8B && magic[1] != GroupMagic2)) return false;
  Q7Group group;
  const bool opened = group.Open(path) && group.GetStatus() == GroupStatus::File;
  return opened;
}

bool PackedGroupSize(std::string_view path, std::uint32_t& size) {
  return IsPackedGroup(path) && ClaimedUncompressedLength(path, size);
}

std::int64_t GroupCreation(std::string_view path) {
  Q7Group group;
  if (!group.Open(path)) return -1;
  return group.GetCreation();
}

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
