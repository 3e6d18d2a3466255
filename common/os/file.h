// file.h -- a file opened for reading or writing, with the few operations groups and settings
// need. Paths are Windows-1252 system paths (see files.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/os/item_identity.h"

namespace os {

class File {
 public:
  enum class Mode { Read, Create };

  File() = default;
  ~File() { Close(); }
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Create replaces an existing file. Read opens regular files only: a pipe or a device would
  // block or never end.
  bool Open(std::string_view path, Mode mode);
  // Creates a new file that did not exist before (fails when it does).
  bool CreateNew(std::string_view path);
  bool IsOpen() const { return Descriptor >= 0; }
  // The identity of the open file, whatever its path names meanwhile.
  bool Identify(ItemIdentity& identity) const;
  // Reads up to `size` bytes; the number read, 0 at the end, -1 on error.
  long long Read(void* buffer, std::size_t size);
  bool Write(const void* buffer, std::size_t size);
  bool SeekToStart();
  bool SeekTo(std::uint64_t position);
  // Makes the written data durable before the file replaces another.
  bool Sync();
  bool Close();

 private:
  int Descriptor = -1;
};

struct FileInfo {
  bool Exists = false;
  bool IsFolder = false;
  bool IsSpecial = false;  // neither a regular file nor a folder: a pipe, a socket, a device
  std::uint64_t Size = 0;
  std::int64_t ModifiedTime = 0;  // seconds since 1970
};

FileInfo GetFileInfo(std::string_view path);
// Renames, replacing an existing file at `to` in one step.
bool RenameFile(std::string_view from, std::string_view to);
// Copies a file (replacing the target); false on any failure, leaving no partial target.
bool CopyFile(std::string_view from, std::string_view to);
// Sets access and modification time.
bool SetFileTime(std::string_view path, std::int64_t time);
// Removes a file, or a folder with everything in it. True when nothing is left at the path.
bool RemoveTree(std::string_view path);
// Copies a folder with everything in it; false on any failure (what was copied is removed). The
// target may be an empty folder made for it. Pipes, sockets and devices are left out; links are
// followed, and a folder that leads back to one being copied fails the copy.
bool CopyTree(std::string_view from, std::string_view to);
// Gives the owner write permission (for read-only files about to be replaced or removed).
bool MakeWritable(std::string_view path);
std::string CurrentFolder();
// Seconds since 1970 now.
std::int64_t CurrentTime();

}  // namespace os
