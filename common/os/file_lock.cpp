// file_lock.cpp -- file locks with flock, which belong to the open file (not to the process), so
// two openings in one program exclude each other as two programs do.
#include "common/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/os/files.h"

namespace os {
namespace {

constexpr auto FirstPause = std::chrono::milliseconds(2);
constexpr auto LongestPause = std::chrono::milliseconds(100);

ItemIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

bool FileLock::Acquire(std::string_view path, std::chrono::milliseconds patience, std::string& error) {
  Release();
  const std::string native = NativePath(path);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(FirstPause);
  for (;;) {
    // Opened without waiting: a pipe put in the file's place must not hold the program up.
    const int descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
      error = std::string("Cannot open for locking (") + std::strerror(errno) + ")";
      return false;
    }
    // A file system that cannot lock files (some network and user-space ones) gives no exclusion,
    // but changes still work there as they did before programs took turns.
    const bool taken = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK || errno == EOPNOTSUPP ||
                       errno == ENOSYS;
    if (taken) {
      struct stat held {}, named {};
      if (::fstat(descriptor, &held) == 0 && ::stat(native.c_str(), &named) == 0 &&
          IdentityOf(held) == IdentityOf(named)) {
        Descriptor = descriptor;
        Locked = IdentityOf(held);
        return true;
      }
      // The holder before us put a new file in its place while we waited: lock that one.
      ::close(descriptor);
    } else {
      const int reason = errno;
      ::close(descriptor);
      if (reason != EWOULDBLOCK && reason != EINTR) {
        error = std::string("Cannot lock (") + std::strerror(reason) + ")";
        return false;
      }
    }
    if (std::chrono::steady_clock::now() + pause > deadline) {
      error = "Being changed by another program";
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::milliseconds>(pause * 2, LongestPause);
  }
}

void FileLock::Release() {
  if (Descriptor < 0) return;
  ::close(Descriptor);
  Descriptor = -1;
  Locked = ItemIdentity();
}

}  // namespace os
