// temp_folder.h -- a fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

// Owns one newly created folder under the system temp folder and removes it, with everything in
// it, when destroyed.
class TempFolder {
 public:
  // Draws random numbers until create_directory returns true; it returns false when the name
  // already exists, so a clash only picks another name.
  TempFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    do {
      Folder = base / ("vexil-test-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(Folder));
  }
  ~TempFolder() {
    // Errors from removal are swallowed so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  // Copying is forbidden so that only one object ever removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return Folder; }
  std::string operator/(const std::string& name) const { return (Folder / name).string(); }

 private:
  std::filesystem::path Folder;
};
