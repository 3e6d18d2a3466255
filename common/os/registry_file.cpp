// registry_file.cpp -- locked, atomic updates of the settings file.
#include "common/os/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/os/files.h"
#include "common/os/paths.h"

namespace os {
namespace {

// Creates every missing folder on the way to `native` (private to the user, as settings are).
bool CreateFolders(const std::string& native) {
  if (native.empty()) return true;
  struct stat info {};
  if (::stat(native.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent(FolderOf(native));
  if (parent != native && !CreateFolders(parent)) return false;
  return ::mkdir(native.c_str(), 0700) == 0 || errno == EEXIST;
}

class FileLock {
 public:
  explicit FileLock(const std::string& native) {
    Descriptor = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Descriptor < 0) return;
    while (::flock(Descriptor, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(Descriptor);
        Descriptor = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (Descriptor >= 0) ::close(Descriptor);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return Descriptor >= 0; }

 private:
  int Descriptor = -1;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

RegistryFile::RegistryFile(std::string path) : FilePath(std::move(path)) {}

bool RegistryFile::Read(RegistryTree& tree, std::string& notice) const {
  notice.clear();
  if (Memory) {
    tree = *Memory;
    return true;
  }
  tree = RegistryTree();
  std::string text;
  if (!ReadWholeFile(FilePath, text)) return !FileExists(FilePath);
  std::string error;
  if (tree.Parse(text, error)) return true;
  // Keep the unreadable file for the user to inspect instead of overwriting it on the next save.
  const std::string native = NativePath(FilePath);
  const std::string aside = native + ".bad";
  if (::rename(native.c_str(), aside.c_str()) == 0)
    notice = "Settings file " + FilePath + " could not be read (" + error + "); set aside as " +
             FilePath + ".bad";
  else
    notice = "Settings file " + FilePath + " could not be read (" + error + ")";
  tree = RegistryTree();
  return true;
}

bool RegistryFile::Update(const std::function<bool(RegistryTree&)>& change, std::string& notice) {
  notice.clear();
  if (Memory) return change(*Memory);
  const std::string native = NativePath(FilePath);
  const std::string folder(FolderOf(native));
  if (!CreateFolders(folder)) {
    notice = "Cannot create the settings folder " + folder;
    return false;
  }
  const FileLock lock(native + ".lock");
  if (!lock.Held()) {
    notice = "Cannot lock the settings file " + FilePath;
    return false;
  }
  RegistryTree tree;
  if (!Read(tree, notice)) {
    notice = "Cannot read the settings file " + FilePath;
    return false;
  }
  const bool changed = change(tree);

  std::string temporary = JoinPath(folder, "." + std::string(FileNameOf(native)) + ".XXXXXX");
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    notice = "Cannot write the settings file " + FilePath + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, tree.Format()) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), native.c_str()) != 0) {
    notice = "Cannot write the settings file " + FilePath + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return changed;
}

bool RegistryFile::ReadUntouched(RegistryTree& tree, std::string& error) const {
  tree = RegistryTree();
  std::string text;
  if (!ReadWholeFile(FilePath, text)) {
    error = "Cannot read the settings file " + FilePath + ": " + std::strerror(errno);
    return false;
  }
  std::string reason;
  if (tree.Parse(text, reason)) return true;
  error = "Settings file " + FilePath + " could not be read (" + reason + ")";
  return false;
}

void RegistryFile::KeepInMemory(RegistryTree tree) { Memory = std::move(tree); }

}  // namespace os
