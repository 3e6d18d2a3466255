// group_image.h -- writing a group file in one pass: header, table, then each entry's bytes from
// wherever they are (a group being rewritten, a file on disk, memory, or a whole folder that is
// packed as a child group on the way, so nested folders are compressed once, not once per level).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/group/buffered_file.h"
#include "common/group/group_format.h"

class Q7Group;
struct GroupImageEntry;

// A group to be written: its header and its entries in stored order.
struct GroupImagePlan {
  Q7GroupHeader Header;
  std::vector<GroupImageEntry> Entries;
  // The decompressed size of the whole image.
  std::uint64_t ImageSize() const;
};

struct GroupImageEntry {
  enum class Source { GroupStream, File, Memory, Folder };
  Q7GroupRecord Record;  // name, packed, size and time; the offset is set while writing
  Source From = Source::Memory;
  Q7Group* Group = nullptr;              // GroupStream: read at StreamPosition of this group's stream
  std::uint64_t StreamPosition = 0;
  std::string Path;                      // File: read from here (decompressed when Record.Packed)
  const std::vector<std::uint8_t>* Bytes = nullptr;  // Memory
  std::unique_ptr<GroupImagePlan> Child;  // Folder: packed on the way
};

// The plan of a folder: its files and, recursively, its subfolders as child groups, ordered by the
// sort table of the library. False with a reason for names or sizes a group cannot hold, and for a
// folder that leads back to one it lies in (through a link). Pipes, sockets and devices are left
// out with a message.
bool PlanFolderImage(std::string_view folder, GroupImagePlan& plan, std::string& error);
// Orders a plan's entries by the sort table row that matches the group's name.
void SortImagePlan(std::string_view groupName, GroupImagePlan& plan);

// Writes the plan into `out` (opened for writing); false with a reason on any failure.
bool WriteGroupImage(BufferedFile& out, GroupImagePlan& plan, std::string& error);
// Writes the plan as a new compressed group file.
bool WriteGroupFile(std::string_view path, GroupImagePlan& plan, std::string& error);
