// group_image.cpp -- one-pass writing of group files.
#include "common/group/group_image.h"

#include <algorithm>

#include "common/group/group.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/folder_trail.h"
#include "common/os/paths.h"

namespace {

// Plans and writes a group image in a single forward pass. A GroupImagePlan holds a header and
// entries, each drawing its bytes from the stream of an open group, a disk file, a memory buffer
// or a nested plan for a subfolder. Because the record table comes before the contents, every
// entry size must be known in advance: a nested plan's size comes from ImageSize, which counts
// exactly what WriteGroupImage emits. Planning a folder recurses through its subfolders, refusing
// folder loops, and sorts each nested plan by the library's rules.
constexpr std::size_t CopyChunk = 1 << 16;

// The library's Maker is cut to the 30-character text field. Without one, the struct's default
// maker stays in place.
Q7GroupHeader NewHeader(std::uint32_t entries) {
  Q7GroupHeader header;
  header.Entries = entries;
  header.Creation = GroupTimeNow();
  if (!GroupLibrary().Maker.empty()) header.Maker = GroupLibrary().Maker.substr(0, GroupTextLimit);
  return header;
}

bool CopyFromFile(BufferedFile& out, const GroupImageEntry& entry, std::string& error) {
  BufferedFile in;
  // The file is opened with the entry's packed flag, and exactly Record.Size bytes are copied. The
  // offsets are already written in the table, so a short source fails instead of shifting later
  // entries.
  if (!in.Open(entry.Path, entry.Record.Packed)) {
    error = "AE2S: Cannot open on-disk file " + entry.Path;
    return false;
  }
  std::vector<std::uint8_t> chunk(CopyChunk);
  for (std::uint64_t done = 0; done < entry.Record.Size;) {
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), entry.Record.Size - done));
    if (!in.Read(chunk.data(), part)) {
      error = "AE2S: Cannot read on-disk file " + entry.Path;
      return false;
    }
    if (!out.Write(chunk.data(), part)) {
      error = "AE2S: Cannot write to target file";
      return false;
    }
    done += part;
  }
  // A packed file must end where its size said, with its CRC right: the size came from its trailer.
  if (entry.Record.Packed && !in.AtEnd()) {
    error = "AE2S: Packed file is damaged or changed: " + entry.Path;
    return false;
  }
  return true;
}

// Declared here and defined after GroupRewriter, because it reads through that class.
bool CopyFromGroup(BufferedFile& out, const GroupImageEntry& entry, std::string& error);

}  // namespace

// Reads a stretch of a group's stream: the rewrite's access to entries still stored in the file.
class GroupRewriter {
 public:
  static bool Read(Q7Group& group, std::uint64_t position, void* buffer, std::size_t size) {
    return group.StreamRead(position, buffer, size);
  }
};

namespace {

bool CopyFromGroup(BufferedFile& out, const GroupImageEntry& entry, std::string& error) {
  std::vector<std::uint8_t> chunk(CopyChunk);
  for (std::uint64_t done = 0; done < entry.Record.Size;) {
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), entry.Record.Size - done));
    // Each chunk is read at the entry's stream position plus the bytes already copied.
    if (!GroupRewriter::Read(*entry.Group, entry.StreamPosition + done, chunk.data(), part)) {
      error = "AE2S: Cannot read entry from group file";
      return false;
    }
    if (!out.Write(chunk.data(), part)) {
      error = "AE2S: Cannot write to target file";
      return false;
    }
    done += part;
  }
  return true;
}

}  // namespace

std::uint64_t GroupImagePlan::ImageSize() const {
  // Adds the header, one record per entry and every entry's size. For example, entries of 10 and
  // 30 bytes give 204 + 632 + 40 = 876.
  std::uint64_t size = GroupHeaderSize + Entries.size() * GroupRecordSize;
  for (const GroupImageEntry& entry : Entries) size += entry.Record.Size;
  return size;
}

void SortImagePlan(std::string_view groupName, GroupImagePlan& plan) {
  // Only the first rule whose group pattern matches the name is applied. The priorities work as in
  // Q7Group::SortByList.
  for (const GroupSortRule& rule : GroupLibrary().SortTable) {
    if (!WildcardMatch(rule.GroupPattern, groupName)) continue;
    const std::vector<std::string_view> patterns = SplitPatternList(rule.SortList, '|');
    const auto priority = [&](const GroupImageEntry& entry) {
      for (std::size_t k = 0; k < patterns.size(); ++k)
        if (WildcardMatch(patterns[k], entry.Record.FileName)) return patterns.size() - k;
      return std::size_t{0};
    };
    std::stable_sort(plan.Entries.begin(), plan.Entries.end(),
                     [&](const GroupImageEntry& a, const GroupImageEntry& b) { return priority(a) > priority(b); });
    return;
  }
}

namespace {

bool PlanFolderWithin(std::string_view folder, GroupImagePlan& plan, std::string& error, os::FolderTrail& trail) {
  const os::FolderVisit visit(trail, folder);
  // A folder that leads back to one already being planned is refused, since recursing into it
  // would never end.
  if (visit.IsLoop()) {
    error = "Folder loop: " + std::string(folder) + " leads back to a folder it lies in";
    return false;
  }
  std::vector<os::FolderEntry> listing;
  if (!os::ListFolder(folder, listing)) {
    error = "Cannot list folder " + std::string(folder);
    return false;
  }
  plan.Entries.clear();
  for (const os::FolderEntry& item : listing) {
    if (item.IsSpecial) {
      GroupNotify("Skipping " + os::JoinPath(folder, item.Name) + ": not a file or folder", 0);
      continue;
    }
    // Unlike AddEntry, an over-long name here fails the whole plan instead of being cut.
    if (item.Name.size() > GroupNameLimit) {
      error = "Name too long for a group entry: " + item.Name;
      return false;
    }
    GroupImageEntry entry;
    entry.Record.FileName = item.Name;
    const std::string path = os::JoinPath(folder, item.Name);
    if (item.IsFolder) {
      entry.From = GroupImageEntry::Source::Folder;
      entry.Child = std::make_unique<GroupImagePlan>();
      if (!PlanFolderWithin(path, *entry.Child, error, trail)) return false;
      // A nested plan is sorted by its own folder name. The top-level plan that PlanFolderImage
      // returns is not sorted here.
      SortImagePlan(item.Name, *entry.Child);
      const std::uint64_t size = entry.Child->ImageSize();
      if (size > UINT32_MAX) {
        error = "Folder too large for a group entry: " + path;
        return false;
      }
      // The child's size is fixed before writing, and the nested WriteGroupImage later emits
      // exactly that many bytes.
      entry.Record.Packed = true;
      entry.Record.Size = static_cast<std::uint32_t>(size);
      entry.Record.Time = GroupTimeNow();
    } else {
      entry.From = GroupImageEntry::Source::File;
      entry.Path = path;
      std::uint32_t claimed = 0;
      // A packed group file enters packed, with the size PackedGroupSize reports. A plain file
      // enters with its size on disk, which must fit in 32 bits.
      entry.Record.Packed = PackedGroupSize(path, claimed);
      if (entry.Record.Packed) {
        entry.Record.Size = claimed;
      } else if (item.Size > UINT32_MAX) {
        error = "File too large for a group entry: " + path;
        return false;
      } else {
        entry.Record.Size = static_cast<std::uint32_t>(item.Size);
      }
      entry.Record.Time = static_cast<std::int32_t>(item.ModifiedTime);
    }
    plan.Entries.push_back(std::move(entry));
  }
  // The count is checked only once the whole listing is planned.
  if (plan.Entries.size() > GroupEntryLimit) {
    error = "Too many entries in " + std::string(folder);
    return false;
  }
  plan.Header = NewHeader(static_cast<std::uint32_t>(plan.Entries.size()));
  return true;
}

}  // namespace

bool PlanFolderImage(std::string_view folder, GroupImagePlan& plan, std::string& error) {
  os::FolderTrail trail;
  return PlanFolderWithin(folder, plan, error, trail);
}

bool WriteGroupImage(BufferedFile& out, GroupImagePlan& plan, std::string& error) {
  // The header count is taken from the plan itself, so it matches the table written below.
  plan.Header.Entries = static_cast<std::uint32_t>(plan.Entries.size());
  GroupHeaderBytes header = EncodeGroupHeader(plan.Header);
  ScrambleGroupHeader(header);
  if (!out.Write(header.data(), header.size())) {
    error = "Close: Cannot write header";
    return false;
  }
  std::uint64_t offset = 0;
  for (GroupImageEntry& entry : plan.Entries) {
    // Offsets are relative to the start of the contents and follow the table order. Sizes of 10
    // and 30 give offsets 0 and 10.
    entry.Record.Offset = static_cast<std::uint32_t>(offset);
    offset += entry.Record.Size;
    const GroupRecordBytes record = EncodeGroupRecord(entry.Record);
    if (!out.Write(record.data(), record.size())) {
      error = "Close: Cannot write entry table";
      return false;
    }
  }
  for (GroupImageEntry& entry : plan.Entries) {
    switch (entry.From) {
      case GroupImageEntry::Source::GroupStream:
        if (!CopyFromGroup(out, entry, error)) return false;
        break;
      case GroupImageEntry::Source::File:
        if (!CopyFromFile(out, entry, error)) return false;
        break;
      case GroupImageEntry::Source::Memory:
        // An empty memory entry writes nothing. A non-empty one needs its buffer.
        if (entry.Record.Size > 0 && (!entry.Bytes || !out.Write(entry.Bytes->data(), entry.Record.Size))) {
          error = entry.Bytes ? "AE2S: writing error" : "AE2S: no buffer";
          return false;
        }
        break;
      case GroupImageEntry::Source::Folder:
        // The nested image is written inline in the same output, right where its offset points.
        if (!WriteGroupImage(out, *entry.Child, error)) return false;
        break;
    }
  }
  return true;
}

bool WriteGroupFile(std::string_view path, GroupImagePlan& plan, std::string& error) {
  BufferedFile out;
  // The output is created with packing on. On any failure, the partial file is abandoned and
  // removed.
  if (!out.Create(path, true)) {
    error = "Close: Cannot create " + std::string(path);
    return false;
  }
  if (!WriteGroupImage(out, plan, error)) {
    out.Abandon();
    os::RemoveFile(path);
    return false;
  }
  if (!out.Close()) {
    os::RemoveFile(path);
    error = "Close: Cannot write " + std::string(path);
    return false;
  }
  return true;
}
