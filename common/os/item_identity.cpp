// item_identity.cpp -- identities of files and folders on POSIX.
#include "common/os/item_identity.h"

#include <sys/stat.h>

#include <string>

#include "common/os/files.h"

namespace os {

bool IdentifyItem(std::string_view path, ItemIdentity& identity) {
  struct stat info {};
  if (::stat(NativePath(path).c_str(), &info) != 0) return false;
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

}  // namespace os
