// group_rewrite.cpp -- closing a group, and the rewrite that writes its pending changes: a new
// file is written beside the old one and renamed over it, so a failure leaves the old file as it was.
#include "common/group/group.h"
#include "common/group/group_image.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/lang/format.h"
#include "common/os/file.h"
#include "common/os/paths.h"

namespace {

// Where a child's rewritten image waits before it moves into its mother: the temporary folder, or
// the folder of the outermost group file.
std::string ChildTemporaryFolder(const Q7Group& group) {
  if (!GroupLibrary().TempPath.empty()) return GroupLibrary().TempPath;
  const Q7Group* top = &group;
  while (top->GetMother()) top = top->GetMother();
  return std::string(os::FolderOf(top->GetFullName()));
}

}  // namespace

bool Q7Group::Close() {
  bool closed = true;
  if (Status == GroupStatus::File) {
    bool pending = Modified;
    for (const Q7GroupEntry& entry : EntryList) pending = pending || entry.Status != EntryStatus::Stored;
    if (pending) closed = Rewrite();
  }
  if (closed) {
    const std::unique_ptr<Q7Group> mother = std::move(OwnedMother);
    Reset();
    if (mother && !mother->Close()) closed = SetError("Close: " + mother->GetError());
  }
  return closed;
}

void Q7Group::Abandon() {
  const std::string madeFile = MadeEmptyFile ? Name : std::string();
  Reset();
  if (!madeFile.empty() && os::GetFileInfo(madeFile).Size == 0) os::RemoveFile(madeFile);
}

bool Q7Group::Rewrite() {
  const auto fail = [this](std::string_view text) {
    std::string kept(text);
    const std::unique_ptr<Q7Group> mother = std::move(OwnedMother);
    Reset();
    if (mother) mother->Close();
    return SetError(kept);
  };
  // Every change took the lock already; a rewrite never goes without it.
  if (!PrepareChange("Close")) return fail(Error);

  Header.Ver1 = 1;
  Header.Ver2 = 2;
  Header.Creation = GroupTimeNow();
  Header.Original = 0;
  if (!GroupLibrary().Maker.empty()) Header.Maker = GroupLibrary().Maker.substr(0, GroupTextLimit);

  for (const GroupSortRule& rule : GroupLibrary().SortTable) {
    if (!WildcardMatch(rule.GroupPattern, Name)) continue;
    GroupNotify(lang::FormatText("Sorting %s as %s", {Name, rule.GroupPattern}), 0);
    SortByList(rule.SortList);
    break;
  }

  GroupImagePlan plan;
  plan.Header = Header;
  // Files made for entries go once this image is written; files and folders moved in only once
  // the outermost group is.
  std::vector<std::string> temporaries, movedOriginals;
  for (Q7GroupEntry& entry : EntryList) {
    if (entry.Status == EntryStatus::Deleted) continue;
    GroupImageEntry image;
    image.Record.FileName = entry.FileName;
    image.Record.Packed = entry.Packed;
    image.Record.Size = entry.Size;
    image.Record.Time = entry.Time;
    switch (entry.Status) {
      case EntryStatus::Stored:
        image.From = GroupImageEntry::Source::GroupStream;
        image.Group = this;
        image.StreamPosition = ContentsStart + entry.Offset;
        break;
      case EntryStatus::OnDisk:
        if (entry.IsFolder || os::GetFileInfo(entry.DiskPath).IsFolder)
          return fail("AE2S: Cannot add directory to group file");
        image.From = GroupImageEntry::Source::File;
        image.Path = entry.DiskPath;
        if (entry.DeleteOnDisk) (entry.TemporaryCopy ? temporaries : movedOriginals).push_back(entry.DiskPath);
        movedOriginals.insert(movedOriginals.end(), entry.MovedOriginals.begin(), entry.MovedOriginals.end());
        break;
      case EntryStatus::InMemory:
        image.From = GroupImageEntry::Source::Memory;
        image.Bytes = &entry.Buffer;
        break;
      default:
        return fail("AE2S: Unknown file status");
    }
    plan.Entries.push_back(std::move(image));
  }

  // A group file is written beside the file it replaces (through a link: beside the file the
  // link leads to, which is replaced; the link stays), a child's image in the temporary folder.
  const bool child = Mother != nullptr;
  std::string place, temporary;
  const bool reserved = child ? MakeTempFilename(os::JoinPath(ChildTemporaryFolder(*this), Name), temporary)
                              : ReserveReplacement(Name, place, temporary);
  if (!reserved) return fail("Close: No temporary file name");
  std::string error;
  if (!WriteGroupFile(temporary, plan, error)) return fail(error);

  if (!child) {
    // Renamed while the lock is held: the next writer must find the new file, not the old one.
    File.Abandon();
    if (os::FileExists(place)) os::MakeWritable(place);
    if (!os::RenameFile(temporary, place)) {
      os::RemoveFile(temporary);
      return fail("Close: Cannot rename group file");
    }
  } else {
    // The new image replaces the child's entry in its mother, which takes over the items moved in:
    // they stay until the mother's own rewrite (or that of a group further out) has succeeded.
    Q7GroupEntry image;
    image.FileName = Name;
    image.DiskPath = temporary;
    image.DeleteOnDisk = true;
    image.TemporaryCopy = true;
    image.MovedOriginals = std::move(movedOriginals);
    movedOriginals.clear();
    if (!Mother->AddFileEntry(std::move(image))) return fail("Close: Cannot move rewritten child temp file to mother");
  }
  for (const std::string& path : temporaries) os::RemoveTree(path);
  for (const std::string& path : movedOriginals) os::RemoveTree(path);
  return true;
}
