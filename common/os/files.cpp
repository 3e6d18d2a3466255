// files.cpp -- file system access with case-insensitive names and sorted listings.
#include "common/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/os/charset.h"
#include "common/os/paths.h"

namespace os {
namespace {

bool Exists(const std::string& nativePath) {
  struct stat info {};
  // This uses lstat, so a link that leads nowhere still counts and its exact name is kept instead
  // of searching for a case variant.
  return ::lstat(nativePath.c_str(), &info) == 0;
}

// Finds the name in a native folder that equals `name` without case; "" when none does.
std::string FindNoCase(const std::string& nativeFolder, std::string_view name) {
  // An empty folder means the current one, as for a relative path with no resolved prefix yet.
  DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
  if (!dir) return {};
  std::string best;
  // Each lookup reads the whole folder. best is compared in native UTF-8 bytes, so of "README" and
  // "Readme" the first wins ('E' is 0x45, 'e' is 0x65).
  while (const dirent* entry = ::readdir(dir)) {
    bool lossless = true;
    const std::string candidate = Cp1252FromUtf8(entry->d_name, &lossless);
    // A name with no Windows-1252 form cannot be what the caller asked for.
    if (!lossless) continue;
    // Several names may differ only in case: take the smallest, so the choice does not depend on
    // the order in which the file system lists them.
    if (EqualNoCase(candidate, name) && (best.empty() || std::string_view(entry->d_name) < best))
      best = entry->d_name;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

// For example, with the folder data/save on disk, "Data/Save/new.txt" resolves Data to data and
// Save to save. new.txt matches nothing, so resolving stops and it is kept, giving
// "data/save/new.txt".
std::string NativePath(std::string_view path) {
  const std::string normalized = Utf8FromCp1252(NormalizeSeparators(path));
  std::string resolved;
  std::size_t pos = 0;
  if (!normalized.empty() && normalized[0] == PathSeparator) {
    resolved = "/";
    pos = 1;
  }
  bool resolving = true;  // once a component is missing, nothing below it can exist
  while (pos <= normalized.size()) {
    std::size_t end = normalized.find(PathSeparator, pos);
    if (end == std::string::npos) end = normalized.size();
    const std::string component = normalized.substr(pos, end - pos);
    if (!component.empty()) {
      std::string chosen = component;
      // '.' and '..' are never looked up. After the first missing component, later ones are kept
      // as given without reading any folder.
      if (resolving && component != "." && component != "..") {
        const std::string exact = resolved + component;
        if (!Exists(exact)) {
          const std::string folder = resolved.empty() ? std::string() : resolved;
          // The component goes back to Windows-1252 so that EqualNoCase folds it the same way as
          // the folder's names.
          const std::string found = FindNoCase(folder, Cp1252FromUtf8(component));
          if (found.empty())
            resolving = false;
          else
            chosen = found;
        }
      }
      resolved += chosen;
      if (end < normalized.size()) resolved += PathSeparator;
    } else if (end < normalized.size() && !resolved.empty() && resolved.back() != PathSeparator) {
      resolved += PathSeparator;
    }
    // pos may reach size + 1 so that the text after the last separator is still handled. A
    // trailing separator gives an empty last component, so "a/" stays "a/".
    pos = end + 1;
  }
  return resolved;
}

bool ListFolder(std::string_view path, std::vector<FolderEntry>& entries) {
  // The vector is cleared first, so a folder that cannot be read leaves it empty.
  entries.clear();
  const std::string native = NativePath(path);
  DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry item;
    item.Name = Cp1252FromUtf8(name);
    struct stat info {};
    // The raw native name is joined, so names without a Windows-1252 form, listed with '?', can
    // still be stat'ed. When stat fails, as on a link that leads nowhere, the entry keeps its
    // defaults as a plain file of size 0.
    if (::stat((WithTrailingSeparator(native) + std::string(name)).c_str(), &info) == 0) {
      item.IsFolder = S_ISDIR(info.st_mode);
      item.IsSpecial = !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode);
      item.Size = static_cast<std::uint64_t>(info.st_size);
      item.ModifiedTime = static_cast<std::int64_t>(info.st_mtime);
    }
    entries.push_back(std::move(item));
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int order = CompareNoCase(a.Name, b.Name);
    // Ties between names that fold equal fall back to byte order, so "README" sorts before
    // "Readme" on every machine.
    return order != 0 ? order < 0 : a.Name < b.Name;
  });
  return true;
}

bool FileExists(std::string_view path) {
  struct stat info {};
  return ::stat(NativePath(path).c_str(), &info) == 0;
}

bool FolderExists(std::string_view path) {
  struct stat info {};
  return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveFile(std::string_view path) {
  return ::unlink(NativePath(path).c_str()) == 0 || errno == ENOENT;
}

bool CreateFolder(std::string_view path) {
  const std::string native = NativePath(path);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  // An existing file at the path fails; only an existing folder counts.
  return errno == EEXIST && FolderExists(path);
}

bool SetCurrentFolder(std::string_view path) { return ::chdir(NativePath(path).c_str()) == 0; }

Creation CreateNewItem(std::string_view path, NewItem kind) {
  const std::string native = NativePath(path);
  int result = 0;
  if (kind == NewItem::Folder) {
    result = ::mkdir(native.c_str(), 0777);
  } else {
    result = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (result >= 0) result = ::close(result);
  }
  if (result == 0) return Creation::Made;
  // Only EEXIST means something already holds the name; any other errno is a plain failure.
  return errno == EEXIST ? Creation::Taken : Creation::Failed;
}

bool ReadWholeFile(std::string_view path, std::string& contents) {
  contents.clear();
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ok;
}

bool WriteWholeFile(std::string_view path, std::string_view contents) {
  const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t written = 0;
  bool ok = true;
  while (written < contents.size()) {
    const ssize_t put = ::write(fd, contents.data() + written, contents.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(put);
  }
  // The close result counts too, since close can report a write error that write did not. A
  // failure midway leaves a truncated, partial file.
  return ::close(fd) == 0 && ok;
}

}  // namespace os
