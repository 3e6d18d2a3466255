// group_fuzz.cpp -- the fuzz entry point for opening and reading groups. Each input is tried twice:
// as a group file just as it lies on disk, and as the decompressed image inside a valid compressed
// stream, so that mutations reach the header, table and entry parsing without first having to get
// through deflate and the CRC. Every entry is listed and loaded, child groups are entered three
// levels deep, and bitmaps are decoded whole and as a scaled section.
//
// Built into the libFuzzer program group_fuzz with clang, and with any compiler into the replay
// test that runs the seed corpus (replay_main.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/group/compressed_stream.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "common/os/file.h"
#include "tests/support/temp_folder.h"

namespace {

// Entries claiming more are not loaded: a few KB of deflate can claim and deliver megabytes.
constexpr std::uint32_t LoadLimit = 16u << 20;
constexpr int DepthLimit = 3;

bool IsBitmapName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == ".bmp";
}

void ReadBitmaps(Q7Group& group, const std::string& name) {
  GroupBitmap bitmap;
  std::string error;
  if (group.AccessEntry(name)) ReadGroupBitmap(group, bitmap, nullptr, false, error);
  const BitmapSection section{1, 1, 6, 4, 9, 5};
  if (group.AccessEntry(name)) ReadGroupBitmap(group, bitmap, &section, true, error);
}

void Exercise(Q7Group& group, int depth) {
  GroupEntryInfo info;
  for (bool found = group.FindEntry("*.*", &info); found; found = group.FindNextEntry("*.*", &info)) {
  }
  group.EntryCount();
  group.EntrySize();
  group.GetFullName();

  // Entries() stays valid: reading and opening children change no table.
  std::vector<std::uint8_t> contents;
  for (const Q7GroupEntry& entry : group.Entries()) {
    if (entry.Status == EntryStatus::Deleted) continue;
    if (entry.Packed && depth < DepthLimit) {
      Q7Group child;
      if (child.OpenAsChild(&group, entry.FileName, false)) Exercise(child, depth + 1);
      child.Close();
    }
    if (entry.Size <= LoadLimit) group.LoadEntry(entry.FileName, contents, 1);
    if (IsBitmapName(entry.FileName)) ReadBitmaps(group, entry.FileName);
    group.EntryTime(entry.FileName);
  }
}

void OpenAndExercise(const std::string& path) {
  Q7Group group;
  if (!group.Open(path)) return;
  Exercise(group, 0);
  // A path through the group to its first packed entry opens the same child another way.
  std::string inner;
  for (const Q7GroupEntry& entry : group.Entries())
    if (entry.Packed) {
      inner = path + "/" + entry.FileName;
      break;
    }
  group.Close();
  if (!inner.empty()) {
    Q7Group child;
    if (child.Open(inner)) Exercise(child, 1);
    child.Close();
  }
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  os::File file;
  return file.Open(path, os::File::Mode::Create) && (size == 0 || file.Write(data, size)) && file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFolder folder;  // one per process, so parallel fuzzing jobs keep apart
  static const std::string onDisk = folder / "input.q7g";
  static const std::string wrapped = folder / "wrapped.q7g";

  if (WriteFile(onDisk, data, size)) {
    std::uint32_t claimed = 0;
    ClaimedUncompressedLength(onDisk, claimed);
    OpenAndExercise(onDisk);
  }

  CompressedWriter writer;
  if (writer.Create(wrapped) && writer.Write(data, size) && writer.Close()) OpenAndExercise(wrapped);
  return 0;
}
