// screenshot.cpp -- numbered screenshots.
#include "engine/presentation/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/graphics/bitmap_file.h"

namespace {

// Numbers run from 0 to 999, the range the three digits of "%03d" fill; once all are taken,
// SaveScreenshot returns an empty path.
constexpr int MaxScreenshots = 1000;

// Writes all bytes to a file that did not exist: a number taken between looking and writing (by
// another engine of the user) is never overwritten.
bool WriteNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // O_EXCL makes the open fail with EEXIST when the name already exists, and SaveScreenshot reads
  // that from errno to move on to the next number.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A failed write, or one that wrote nothing, removes the partly written file so that no broken
    // picture keeps the number.
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // A failing close also counts as a failed save.
  return ::close(fd) == 0;
}

}  // namespace

std::string SaveScreenshot(const Q7Surface8& screen, std::string_view folder) {
  std::error_code error;
  // Both calls take the error-code form, so neither throws. Only is_directory decides whether the
  // folder can be used, so an existing folder passes even if create_directories reported
  // something.
  std::filesystem::create_directories(std::filesystem::path(folder), error);
  if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) return {};
  // The bitmap is encoded once, and the same bytes serve every number tried.
  const std::vector<std::uint8_t> bytes = EncodeBitmap8(screen);
  for (int number = 0; number < MaxScreenshots; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "Screen%03d.bmp", number);
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (std::filesystem::exists(path, error)) continue;
    if (WriteNewFile(path, bytes)) return path;
    // Only a name that was taken between the exists check and the open moves on to the next
    // number; any other failure ends the search with an empty path.
    if (errno != EEXIST) return {};
  }
  return {};
}
