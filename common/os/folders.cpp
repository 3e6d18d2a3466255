// folders.cpp -- the programs' standard folders.
#include "common/os/folders.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/os/charset.h"
#include "common/os/paths.h"

namespace os {
namespace {

// Unset and empty variables both give "", so callers treat them alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Creates a private folder or checks an existing one: a real folder, owned by this user, and no
// access for anybody else. Another user's folder under a shared /tmp is never used.
bool EnsurePrivateFolder(const std::string& native, std::string& error) {
  // EEXIST is accepted here because the checks below decide whether an existing folder may be
  // used.
  if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
    error = native + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // lstat, not stat, so a link at this path is seen as a link and refused by the S_ISDIR check
  // instead of being followed.
  if (::lstat(native.c_str(), &info) != 0) {
    error = native + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = native + ": not a folder";
    return false;
  }
  if (info.st_uid != ::getuid()) {
    error = native + ": owned by another user";
    return false;
  }
  // Only a folder with some group or other bits set is changed, and a chmod that fails on it
  // counts as a refusal.
  if ((info.st_mode & 077) != 0 && ::chmod(native.c_str(), 0700) != 0) {
    error = native + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string ExecutableFile() {
  char buffer[PATH_MAX + 1];
  // readlink adds no terminating zero and reads at most PATH_MAX bytes; only the returned length
  // is used.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0) return {};
  return Cp1252FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

std::string UserTempFolder(std::string& error) {
  std::string base = Environment("TMPDIR");
  if (base.empty()) base = "/tmp";
  // The uid in the name gives each user a folder of its own under a shared base such as /tmp.
  const std::string native = JoinPath(base, "vexil4-" + std::to_string(::getuid()));
  if (!EnsurePrivateFolder(native, error)) return {};
  return Cp1252FromUtf8(native);
}

std::string UserRuntimeFolder(std::string& error) {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  struct stat info {};
  // The runtime folder is taken only when it exists, is a folder and belongs to this user;
  // otherwise the private temporary folder serves, and its error is the one reported.
  if (!runtime.empty() && ::stat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::getuid())
    return Cp1252FromUtf8(runtime);
  return UserTempFolder(error);
}

std::string UserConfigFolder() {
  std::string folder = Environment("XDG_CONFIG_HOME");
  if (folder.empty()) {
    std::string home = Environment("HOME");
    if (home.empty()) {
      // The password database is the last resort when HOME is unset or empty.
      if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    }
    folder = JoinPath(home, ".config");
  }
  return Cp1252FromUtf8(folder);
}

}  // namespace os
