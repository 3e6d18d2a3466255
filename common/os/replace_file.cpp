// replace_file.cpp -- whole-file replacement through a temporary file and one rename.
#include "common/os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "common/os/files.h"

namespace os {
namespace {

// As many links as the kernel itself follows before it calls the chain a loop.
constexpr int LinkLimit = 40;
// Temporary names are unique to a process and a call; a name taken anyway (a process of the same
// id in another namespace sharing the folder) only makes the writer try the next.
constexpr int NameAttempts = 100;

// The folder part of a native path with its trailing '/', "" for a bare name. Native names may hold
// a '\', so only '/' separates here.
std::string FolderWithSeparator(const std::string& nativePath) {
  const std::size_t slash = nativePath.rfind('/');
  return slash == std::string::npos ? std::string() : nativePath.substr(0, slash + 1);
}

std::string TemporaryNameBeside(const std::string& target) {
  static std::atomic<unsigned> calls{0};
  const std::string folder = FolderWithSeparator(target);
  return folder + "." + target.substr(folder.size()) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(calls++) + ".tmp";
}

bool WriteAll(int fd, std::string_view text) {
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

std::string ResolveLinks(std::string nativePath) {
  for (int hop = 0; hop < LinkLimit; ++hop) {
    struct stat info {};
    if (::lstat(nativePath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return nativePath;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(nativePath.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
    const std::string link(target, static_cast<std::size_t>(length));
    nativePath = link.front() == '/' ? link : FolderWithSeparator(nativePath) + link;
  }
  errno = ELOOP;
  return {};
}

bool ReplaceFile(std::string_view path, std::string_view contents, FileAccess access, std::string& error,
                 AtLink atLink) {
  const auto fail = [&](int number) {
    error = std::strerror(number);
    return false;
  };
  // Renaming over a link would put a plain file in its place and leave the file it points to as it
  // was, so a followed link leads to the real file; the temporary file goes beside the file that is
  // replaced so that the rename stays on its file system.
  const std::string target = atLink == AtLink::Follow ? ResolveLinks(NativePath(path)) : NativePath(path);
  if (target.empty()) return fail(errno);
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < NameAttempts; ++attempt) {
    temporary = TemporaryNameBeside(target);
    // O_EXCL: the file is this writer's alone, even when another process writes the same target.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(errno);
  // Owner-only files get exactly that mode, whatever the mode mask would have taken away.
  bool written = WriteAll(fd, contents) && (access != FileAccess::OwnerOnly || ::fchmod(fd, mode) == 0) &&
                 ::fsync(fd) == 0;
  int reason = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  if (written) reason = errno;
  ::unlink(temporary.c_str());
  return fail(reason);
}

}  // namespace os
