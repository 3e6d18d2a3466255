// group.h -- Q7Group, the group object: a group file (a compressed archive of named entries that
// may themselves be groups, to any depth) or a plain folder opened the same way. Reading follows
// one forward-only stream per top-level group, so entries are cheapest read in stored order.
// Changes to a group file collect in the object and are written in one rewrite when it closes;
// changes to a folder act on the disk at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/group/buffered_file.h"
#include "common/group/entry_index.h"
#include "common/group/group_format.h"
#include "common/os/file_lock.h"
#include "common/os/files.h"

enum class GroupStatus { Closed = 0, File = 1, Folder = 2 };

enum class EntryStatus {
  Stored = 0,    // in this group's file at Offset
  OnDisk = 1,    // a file on disk at DiskPath (added, or an entry of a folder)
  InMemory = 2,  // held in Buffer
  Deleted = 3,   // kept until the rewrite, skipped by every search
};

enum class MoveMode { Copy, Move };

struct Q7GroupEntry {
  std::string FileName;
  bool Packed = false;
  std::uint32_t Size = 0;
  std::uint64_t Offset = 0;  // from the start of the contents area
  std::int32_t Time = 0;
  EntryStatus Status = EntryStatus::Stored;
  std::string DiskPath;
  bool DeleteOnDisk = false;   // DiskPath goes once it is written
  // DiskPath was made for this group (a packed folder, a child's new image): removed also when the
  // entry is not written.
  bool TemporaryCopy = false;
  // Files and folders moved in, here or into a child group: removed only once the outermost group
  // holding them is written, so that a failing rewrite further out loses nothing.
  std::vector<std::string> MovedOriginals;
  bool IsFolder = false;  // a folder's subfolder
  std::vector<std::uint8_t> Buffer;
};

// The result of a search: what callers learn of an entry.
struct GroupEntryInfo {
  std::string Name;
  std::uint32_t Size = 0;
  bool Packed = false;
};

class Q7Group {
 public:
  Q7Group();
  ~Q7Group();
  Q7Group(const Q7Group&) = delete;
  Q7Group& operator=(const Q7Group&) = delete;

  // Opens a group file or folder, or a group inside groups given by a path through them
  // ("Objects.q7d/Crew.q7d/Graphics.q7g"). With `create` and nothing at the path (or an empty
  // file), an empty group file is made there (written at Close).
  //
  // Programs changing one group file take turns: the first change (or creating it) locks the file
  // until the group is closed. Whoever gets the lock and finds the file replaced since it read it
  // reads the new one before changing it; a change through a child group cannot, and fails.
  bool Open(std::string_view path, bool create = false);
  // Opens an entry of an open mother as a group; the name may go several levels down. With
  // `ownMother` closing this group closes and frees the mother too.
  bool OpenAsChild(Q7Group* mother, std::string_view name, bool ownMother);
  std::unique_ptr<Q7Group> ReleaseOwnedMother();
  // Writes pending changes (group files) and releases everything; always ends closed.
  bool Close();
  // Releases everything without writing: the group file stays as it was, and one that Open made
  // and nothing was ever written into is removed again.
  void Abandon();

  // Searching.
  bool FindEntry(std::string_view wildcard, GroupEntryInfo* info = nullptr);
  bool FindNextEntry(std::string_view wildcard, GroupEntryInfo* info = nullptr, bool restart = false);
  bool AccessEntry(std::string_view wildcard, GroupEntryInfo* info = nullptr);
  bool AccessNextEntry(std::string_view wildcard, GroupEntryInfo* info = nullptr);
  // The entry of exactly this name (without case), not the first one the name matches as a pattern.
  bool AccessEntryNamed(std::string_view name, GroupEntryInfo* info = nullptr);
  void ResetSearch();
  const Q7GroupEntry* SearchNextEntry(std::string_view wildcard);
  // The first entry of a group file (not deleted) that matches; none for folders.
  const Q7GroupEntry* GetEntry(std::string_view wildcard) const;

  // Reading at the read position (after AccessEntry).
  bool Read(void* buffer, std::size_t size);
  bool Advance(std::uint64_t count);
  // A whole entry plus `extra` zero bytes (1 gives a NUL-terminated text).
  bool LoadEntry(std::string_view wildcard, std::vector<std::uint8_t>& contents, std::size_t extra = 0);
  bool LoadEntryNamed(std::string_view name, std::vector<std::uint8_t>& contents, std::size_t extra = 0,
                      GroupEntryInfo* info = nullptr);
  bool LoadEntryString(std::string_view wildcard, std::string& text);
  int EntryCount(std::string_view wildcard = "*.*");
  std::uint64_t EntrySize(std::string_view wildcard = "*.*");

  GroupStatus GetStatus() const { return Status; }
  const std::string& GetName() const { return Name; }
  // The name joined with its mothers' names, from the outermost group or the nearest folder.
  std::string GetFullName() const;
  Q7Group* GetMother() const { return Mother; }
  const std::string& GetMaker() const { return Header.Maker; }
  std::int32_t GetCreation() const { return Header.Creation; }
  std::int32_t EntryTime(std::string_view name);
  const std::string& GetError() const { return Error; }
  const Q7GroupHeader& GetHeader() const { return Header; }
  // Every entry in stored order, deleted ones included (group files only).
  const std::vector<Q7GroupEntry>& Entries() const { return EntryList; }

  // Changing. Pattern lists separate items with ';'. Entry names must be names extraction accepts
  // (IsSafeEntryName).
  bool Add(std::string_view patternList);
  bool Move(std::string_view patternList);
  bool Move(std::string_view diskPath, std::string_view entryName);
  bool AddEntryOnDisk(std::string_view diskPath, std::string_view entryName, MoveMode mode);
  bool AddMemory(std::string_view entryName, std::vector<std::uint8_t> contents, bool packed);
  bool Merge(Q7Group& other, std::string_view entryName);
  bool Delete(std::string_view patternList);
  bool DeleteEntry(std::string_view name);
  bool Rename(std::string_view oldName, std::string_view newName);
  // Extracts into `target`: an existing folder gets the entry's name, any other path is the
  // destination itself, none means the entry's name in the current folder.
  bool Extract(std::string_view pattern, std::string_view target = {});
  bool ExtractEntry(std::string_view name, std::string_view target = {});
  // Orders entries by the first pattern of the '|'-separated list they match.
  bool SortByList(std::string_view sortList);

 private:
  friend class GroupRewriter;

  void Reset();
  bool SetError(std::string_view text);
  bool OpenFileGroup(std::string_view path);
  bool OpenFolder(std::string_view path);
  // Takes an empty file (made by Open, or by a program that is making the group) as a new group,
  // locked for the change that creating it is.
  bool StartNewGroup(const os::File& empty);
  void BecomeNewGroup(const os::File& empty);
  // Releases the file and forgets what was read from it.
  void ForgetTable();
  bool ReadTable(std::string_view errorPrefix);
  bool OpenNextLevel(Q7Group* mother, std::string_view name);

  // The group's data stream: header, table and contents.
  bool StreamRead(std::uint64_t position, void* buffer, std::size_t size);
  bool StreamRewind();
  // A folder's stream: the file of the accessed entry.
  bool FolderFileRead(std::uint64_t position, void* buffer, std::size_t size);
  // Restarts the search and finds the entry of exactly this name (group files and folders).
  const Q7GroupEntry* SearchEntryNamed(std::string_view name);
  // A folder's item as an entry in ListedEntry; false for items that are no entries (pipes ...).
  bool ListItem(const os::FolderEntry& item);
  // A folder's item of exactly this name, looked up directly, not through a listing.
  const Q7GroupEntry* FolderItemNamed(std::string_view name);
  // Positions the read position on a found entry.
  bool AccessFound(const Q7GroupEntry* entry, GroupEntryInfo* info);
  bool LoadAccessed(const GroupEntryInfo& info, std::vector<std::uint8_t>& contents, std::size_t extra);
  // Completes an entry for a file on disk (packed, size, time) and adds it.
  bool AddFileEntry(Q7GroupEntry entry);
  bool AddEntry(Q7GroupEntry entry);
  // Add and Move: every item of a listing that a pattern of the list matches.
  bool AddListed(std::string_view patternList, MoveMode mode);
  bool AddToFolder(Q7GroupEntry& entry);
  // The not-deleted entry of a group file with exactly this name.
  Q7GroupEntry* FindEntryNamed(std::string_view name);
  void IndexEntries();
  bool Rewrite();

  // Serialising writers (group_lock.cpp). Called before every change of a group file: locks the
  // file the change will end up in, and makes sure the table being changed is the one in it.
  bool PrepareChange(std::string_view operation);
  // The group whose own file a change of this group ends up in: this one, or a group further out.
  Q7Group& FileOwner();
  // Reads the group again from the file its name names now (nothing changed yet).
  bool Reload();

  GroupStatus Status = GroupStatus::Closed;
  std::string Name;
  std::string FolderPath;  // for folders: the path on disk
  Q7Group* Mother = nullptr;
  std::unique_ptr<Q7Group> OwnedMother;
  Q7GroupHeader Header;
  std::vector<Q7GroupEntry> EntryList;
  EntryNameIndex NameIndex;  // the entries not deleted
  std::size_t SearchCursor = 0;
  bool Modified = false;
  bool MadeEmptyFile = false;  // Open created the file, still empty until the first rewrite
  std::string Error = "No Error";

  // Stream state. A top-level group file, or a child in a folder, reads its own file; a child in a
  // group file reads through its mother.
  BufferedFile File;
  std::uint64_t StreamPosition = 0;  // where the next byte of the stream comes from
  std::uint64_t ContentsStart = 0;
  std::uint64_t ReadPosition = 0;    // from the contents start
  std::uint64_t ReadLimit = 0;       // the end of the accessed entry: reads stop there
  std::uint64_t ChildBase = 0;       // a child in a group file: where its bytes start in the mother's stream
  std::uint64_t ChildLength = 0;     // and how many there are
  std::string ChildDiskPath;         // a child in a folder: its file, open in File
  // A group with a file of its own: the identity of the file its table was read from, and the
  // lock held from the first change until it is written.
  os::ItemIdentity ReadIdentity;
  os::FileLock ChangeLock;

  // Folder state: the listing being searched, the accessed entry's file.
  std::vector<os::FolderEntry> Listing;
  Q7GroupEntry ListedEntry;
  std::string AccessedPath;
  bool AccessedCompressed = false;
  std::string OpenFilePath;  // the file the folder's stream has open
};

// Whether the path opens as a group file (folders do not count).
bool IsPackedGroup(std::string_view path);
// Whether the path is a group file, and then the size of its decompressed image as its stream's
// trailer gives it (whoever reads the image checks the stream's end against it).
bool PackedGroupSize(std::string_view path, std::uint32_t& size);
// The Creation of the group at the path, -1 when it does not open.
std::int64_t GroupCreation(std::string_view path);
// Whether a name from a group may name a file in a folder: one component, no separators, no drive
// colon, not "." or "..", no control characters.
bool IsSafeEntryName(std::string_view name);
