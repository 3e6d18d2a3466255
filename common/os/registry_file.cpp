// registry_file.cpp -- locked, atomic updates of the settings file.
#include "common/os/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "common/os/replace_file.h"

namespace os {
namespace {

// Creates every missing folder on the way to `native` (private to the user, as settings are).
bool CreateFolders(const std::string& native) {
  // FolderOf of a name without a separator is "", which ends the recursion.
  if (native.empty()) return true;
  struct stat info {};
  if (::stat(native.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent(FolderOf(native));
  // Parents are made first; the parent != native check stops a recursion that would make no
  // progress.
  if (parent != native && !CreateFolders(parent)) return false;
  // EEXIST accepts a folder that another process made meanwhile.
  return ::mkdir(native.c_str(), 0700) == 0 || errno == EEXIST;
}

class FileLock {
 public:
  // The lock is taken on a separate file that is never replaced: a lock on the settings file
  // itself would stay with the old file after ReplaceFile's rename, and the next updater would
  // lock the new one.
  explicit FileLock(const std::string& native) {
    Descriptor = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Descriptor < 0) return;
    // flock blocks until the other holder releases it; an interrupted wait is retried, and any
    // other error leaves the lock not held.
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

}  // namespace

RegistryFile::RegistryFile(std::string path) : FilePath(std::move(path)) {}

bool RegistryFile::Read(RegistryTree& tree, std::string& notice) const {
  notice.clear();
  // Once KeepInMemory was called, the file is not consulted.
  if (Memory) {
    tree = *Memory;
    return true;
  }
  tree = RegistryTree();
  std::string text;
  // A failed read of an existing file is the only false result; a missing file reads as empty.
  if (!ReadWholeFile(FilePath, text)) return !FileExists(FilePath);
  std::string error;
  if (tree.Parse(text, error)) return true;
  // Keep the unreadable file for the user to inspect instead of overwriting it on the next save.
  // Behind a link the file itself is set aside, beside itself: the link stays for the next save.
  const std::string native = NativePath(FilePath);
  const std::string target = ResolveLinks(native);
  const std::string aside = target + ".bad";
  // When the rename fails the file stays in place; the notice then gives no new name, and the tree
  // still reads empty.
  if (!target.empty() && ::rename(target.c_str(), aside.c_str()) == 0)
    notice = "Settings file " + FilePath + " could not be read (" + error + "); set aside as " +
             (target == native ? FilePath + ".bad" : Cp1252FromUtf8(aside));
  else
    notice = "Settings file " + FilePath + " could not be read (" + error + ")";
  tree = RegistryTree();
  return true;
}

bool RegistryFile::Update(const std::function<bool(RegistryTree&)>& change, std::string& notice) {
  notice.clear();
  // In memory there is no lock, no file and no notice; the change's own result is returned.
  if (Memory) return change(*Memory);
  const std::string native = NativePath(FilePath);
  const std::string folder(FolderOf(native));
  // The folder must exist before the lock file can be created in it.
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
  // Reading under the lock picks up what the other program wrote since; a notice about a set-aside
  // file stays in `notice` when the rest succeeds.
  if (!Read(tree, notice)) {
    notice = "Cannot read the settings file " + FilePath;
    return false;
  }
  const bool changed = change(tree);

  std::string error;
  // The tree is written even when `change` reported a failed edit, so the edits that worked are
  // kept.
  if (!ReplaceFile(FilePath, tree.Format(), FileAccess::OwnerOnly, error)) {
    notice = "Cannot write the settings file " + FilePath + ": " + error;
    return false;
  }
  return changed;
}

bool RegistryFile::ReadUntouched(RegistryTree& tree, std::string& error) const {
  // Unlike Read, a parse failure neither renames the file nor reads as empty.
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
