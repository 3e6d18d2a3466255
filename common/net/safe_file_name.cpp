// safe_file_name.cpp -- reducing a received name to one harmless file name.
#include "common/net/safe_file_name.h"

#include <algorithm>

#include "common/core/shown_text.h"
#include "common/os/paths.h"

namespace {

// The longest name most file systems take.
constexpr std::size_t NameLimit = 255;

}  // namespace

std::optional<std::string> SafeFileName(std::string_view received) {
  // Either separator: the sender may be a machine that writes paths with backslashes.
  const std::string_view name = os::FileNameOf(received);
  // A leading dot covers "." and "..", hidden files, and the temporary names files are written
  // under before they replace their target.
  if (name.empty() || name.front() == '.' || name.size() > NameLimit) return std::nullopt;
  if (std::any_of(name.begin(), name.end(), IsControlCharacter)) return std::nullopt;
  return std::string(name);
}
