// file.cpp -- files and file-system operations on POSIX.
#include "common/os/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <utility>
#include <vector>

#include "common/os/charset.h"
#include "common/os/folder_trail.h"
#include "common/os/files.h"
#include "common/os/paths.h"

namespace os {

// The moved-from File is left at -1, so its destructor closes nothing and the descriptor keeps a
// single owner.
File::File(File&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}

File& File::operator=(File&& other) noexcept {
  // Without this check a self-move would close the descriptor and then take back -1.
  if (this != &other) {
    Close();
    Descriptor = std::exchange(other.Descriptor, -1);
  }
  return *this;
}

bool File::Open(std::string_view path, Mode mode) {
  // Closing first means a reopened File never keeps its old descriptor and ends closed when the
  // new open fails.
  Close();
  const std::string native = NativePath(path);
  if (mode == Mode::Read) {
    // Opened without waiting, so a pipe is refused instead of waiting for a writer; then read
    // normally.
    Descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A target that is not a regular file, or a failing fstat or fcntl, closes the descriptor
    // again so Open returns false. Otherwise O_NONBLOCK is cleared so later reads wait normally.
    if (Descriptor >= 0) {
      struct stat info {};
      if (::fstat(Descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
          ::fcntl(Descriptor, F_SETFL, ::fcntl(Descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
        Close();
    }
  } else {
    Descriptor = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  return Descriptor >= 0;
}

bool File::CreateNew(std::string_view path) {
  Close();
  // O_EXCL makes the open fail when anything is at the path, a link included, so only one caller
  // can create it.
  Descriptor = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return Descriptor >= 0;
}

bool File::Identify(ItemIdentity& identity) const {
  struct stat info {};
  if (Descriptor < 0 || ::fstat(Descriptor, &info) != 0) return false;
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

long long File::Read(void* buffer, std::size_t size) {
  if (Descriptor < 0) return -1;
  // A read interrupted by a signal is retried. A short read is returned as it is, so callers loop
  // until 0.
  for (;;) {
    const ssize_t got = ::read(Descriptor, buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

bool File::Write(const void* buffer, std::size_t size) {
  if (Descriptor < 0) return false;
  const auto* bytes = static_cast<const char*>(buffer);
  // write may take fewer bytes than asked. The loop advances past what was written until all of it
  // is out, retrying after EINTR.
  while (size > 0) {
    const ssize_t put = ::write(Descriptor, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool File::SeekToStart() { return Descriptor >= 0 && ::lseek(Descriptor, 0, SEEK_SET) == 0; }

bool File::SeekTo(std::uint64_t position) {
  return Descriptor >= 0 && ::lseek(Descriptor, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

bool File::Sync() { return Descriptor >= 0 && ::fsync(Descriptor) == 0; }

bool File::Close() {
  if (Descriptor < 0) return true;
  // The descriptor is cleared even when close fails, so it is never closed twice; the false result
  // tells a writer its data may not have been stored.
  const bool closed = ::close(Descriptor) == 0;
  Descriptor = -1;
  return closed;
}

FileInfo GetFileInfo(std::string_view path) {
  FileInfo result;
  struct stat info {};
  // stat follows links, so a link that leads nowhere reports Exists false, like a missing path.
  if (::stat(NativePath(path).c_str(), &info) != 0) return result;
  result.Exists = true;
  result.IsFolder = S_ISDIR(info.st_mode);
  result.IsSpecial = !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode);
  result.Size = static_cast<std::uint64_t>(info.st_size);
  result.ModifiedTime = static_cast<std::int64_t>(info.st_mtime);
  return result;
}

bool RenameFile(std::string_view from, std::string_view to) {
  return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to) {
  File source;
  if (!source.Open(from, File::Mode::Read)) return false;
  File target;
  // An existing target is truncated here, so after a failure it is removed rather than restored.
  // The source is opened first, so a missing source leaves the target untouched.
  if (!target.Open(to, File::Mode::Create)) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const long long got = source.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0 || !target.Write(buffer.data(), static_cast<std::size_t>(got))) {
      target.Close();
      RemoveFile(to);
      return false;
    }
  }
  if (!target.Close()) {
    RemoveFile(to);
    return false;
  }
  return true;
}

bool SetFileTime(std::string_view path, std::int64_t time) {
  const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
  return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool RemoveTree(std::string_view path) {
  const std::string native = NativePath(path);
  struct stat info {};
  // lstat keeps a link from being followed: the link itself is unlinked and its target folder is
  // left alone. A path that is already missing counts as success.
  if (::lstat(native.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISDIR(info.st_mode)) return ::unlink(native.c_str()) == 0;
  std::vector<FolderEntry> entries;
  if (!ListFolder(path, entries)) return false;
  bool removed = true;
  // The recursive call comes before &&, so later entries are still removed after one fails. rmdir
  // then fails if anything stayed.
  for (const FolderEntry& entry : entries) removed = RemoveTree(JoinPath(path, entry.Name)) && removed;
  return ::rmdir(native.c_str()) == 0 && removed;
}

namespace {

// A folder made for a copy beforehand (so that its name was taken by one writer alone).
bool IsEmptyFolder(const std::string& native) {
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return false;
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

bool CopyTreeWithin(std::string_view from, std::string_view to, FolderTrail& trail) {
  const FileInfo source = GetFileInfo(from);
  if (!source.Exists) return false;
  // GetFileInfo follows links, so a link to a folder is copied as a folder; the trail check below
  // catches one that leads back.
  if (!source.IsFolder) return CopyFile(from, to);
  const FolderVisit visit(trail, from);
  if (visit.IsLoop()) return false;
  const std::string target = NativePath(to);
  const bool made = ::mkdir(target.c_str(), 0777) == 0;
  // A target that exists but is not an empty folder fails here, before anything is made, so the
  // cleanup below never removes what was already there.
  if (!made && !(errno == EEXIST && IsEmptyFolder(target))) return false;
  std::vector<FolderEntry> entries;
  bool copied = ListFolder(from, entries);
  for (const FolderEntry& entry : entries) {
    if (!copied) break;
    if (entry.IsSpecial) continue;
    copied = CopyTreeWithin(JoinPath(from, entry.Name), JoinPath(to, entry.Name), trail);
  }
  // The cleanup also removes an empty folder that the caller made beforehand.
  if (!copied) RemoveTree(to);
  return copied;
}

}  // namespace

bool CopyTree(std::string_view from, std::string_view to) {
  FolderTrail trail;
  return CopyTreeWithin(from, to, trail);
}

bool MakeWritable(std::string_view path) {
  const std::string native = NativePath(path);
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) return false;
  return ::chmod(native.c_str(), info.st_mode | S_IWUSR) == 0;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return {};
  // getcwd fails, giving an empty text, when the path does not fit in PATH_MAX. Characters without
  // a Windows-1252 form come back as '?'.
  return Cp1252FromUtf8(buffer);
}

std::int64_t CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace os
