// paths_files_test.cpp -- path texts, and file access with case-insensitive names on a real
// (case-sensitive) file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/os/files.h"
#include "common/os/paths.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each row gives a path and the file name, folder and extension expected from it: both slash kinds
// split components, the extension comes only from the file name's last dot (so "x.y/Round" has
// none and "archive.tar.gz" gives "gz"), a trailing dot gives no extension, and a leading
// separator leaves an empty folder.
TEST(Paths, SplittingAndJoining) {
  const struct {
    const char* Path;
    const char* FileName;
    const char* Folder;
    const char* Extension;
  } split[] = {
      {"a/b\\c.txt", "c.txt", "a/b", "txt"},
      {"x/Round.q7s", "Round.q7s", "x", "q7s"},
      {"x.y/Round", "Round", "x.y", ""},
      {"x.y\\Round", "Round", "x.y", ""},
      {"archive.tar.gz", "archive.tar.gz", "", "gz"},
      {"folder/", "", "folder", ""},
      {"/top", "top", "", ""},
      {"name.", "name.", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : split) {
    // Streaming the path names the failing row.
    EXPECT_EQ(os::FileNameOf(c.Path), c.FileName) << c.Path;
    EXPECT_EQ(os::FolderOf(c.Path), c.Folder) << c.Path;
    EXPECT_EQ(os::ExtensionOf(c.Path), c.Extension) << c.Path;
  }

  // A slash is added only when the folder is non-empty and does not already end in a separator,
  // and an existing backslash is kept, so "a\\" and "b.txt" give "a\\b.txt".
  const struct {
    const char* Folder;
    const char* Name;
    const char* Joined;
  } join[] = {
      {"a", "b.txt", "a/b.txt"},
      {"a/", "b.txt", "a/b.txt"},
      {"a\\", "b.txt", "a\\b.txt"},
      {"", "b.txt", "b.txt"},
      {"/", "b.txt", "/b.txt"},
  };
  for (const auto& c : join) EXPECT_EQ(os::JoinPath(c.Folder, c.Name), c.Joined) << c.Folder;

  EXPECT_EQ(os::WithTrailingSeparator("a"), "a/");
  EXPECT_EQ(os::WithTrailingSeparator("a\\"), "a\\");
  // Empty text stays empty instead of becoming the root "/".
  EXPECT_EQ(os::WithTrailingSeparator(""), "");
  // Every backslash becomes one slash, so the doubled backslash turns into "//" and is not
  // collapsed.
  EXPECT_EQ(os::NormalizeSeparators("C:\\Games\\Vexil/data\\\\x"), "C:/Games/Vexil/data//x");
}

class Files : public ::testing::Test {
 protected:
  // Creates a file (and its folders) under the test folder; `name` is a native (UTF-8) path.
  void Create(const std::string& name, const std::string& contents = "x") const {
    // Folders are made first because std::ofstream does not create them, and binary mode writes
    // the contents byte for byte.
    const fs::path path = Temp.Path() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  // The exact on-disk spelling, which is what NativePath is expected to return.
  std::string Native(const std::string& name) const { return (Temp.Path() / name).string(); }

  TempFolder Temp;
};

TEST_F(Files, NativePathFindsNamesWithoutCase) {
  Create("Data/Sub/File.TXT", "contents");
  Create("Data/\xC3\x9C" "ber.txt");  // "Über" in UTF-8 on disk
  const std::string root = Temp.Path().string();

  // Each component is matched against the folder listing without case, and mixed separators are
  // accepted.
  EXPECT_EQ(os::NativePath(root + "/data\\SUB/file.txt"), Native("Data/Sub/File.TXT"));
  EXPECT_EQ(os::NativePath(root + "\\DATA\\sub\\FILE.txt"), Native("Data/Sub/File.TXT"));
  // Windows-1252 "über.TXT" finds the UTF-8 name that differs only in case.
  EXPECT_EQ(os::NativePath(root + "/data/\xFC" "ber.TXT"), Native("Data/\xC3\x9C" "ber.txt"));

  std::string contents;
  ASSERT_TRUE(os::ReadWholeFile(root + "/DATA/sub/file.txt", contents));
  EXPECT_EQ(contents, "contents");
  // FileExists is true for a folder as well, while FolderExists is false for a regular file.
  EXPECT_TRUE(os::FileExists(root + "/data/SUB"));
  EXPECT_TRUE(os::FolderExists(root + "/data/SUB"));
  EXPECT_FALSE(os::FolderExists(root + "/data/SUB/FILE.txt"));
}

// An exact spelling wins when it exists; otherwise "FILE.TXT" is expected for "File.txt", the same
// whichever order the listing gives.
TEST_F(Files, NativePathPrefersTheExactName) {
  Create("file.txt");
  Create("FILE.TXT");
  const std::string root = Temp.Path().string();
  EXPECT_EQ(os::NativePath(root + "/file.txt"), Native("file.txt"));
  EXPECT_EQ(os::NativePath(root + "/FILE.TXT"), Native("FILE.TXT"));
  // Neither matches exactly: the choice must not depend on the order of the folder listing.
  EXPECT_EQ(os::NativePath(root + "/File.txt"), Native("FILE.TXT"));
}

// Existing components take their on-disk case and missing ones are kept as written, with
// single-byte text returned as UTF-8.
TEST_F(Files, NativePathKeepsMissingComponentsAsGiven) {
  Create("Data/old.txt");
  const std::string root = Temp.Path().string();
  EXPECT_EQ(os::NativePath(root + "/data/New Folder/NEW.txt"), Native("Data/New Folder/NEW.txt"));
  EXPECT_EQ(os::NativePath(root + "/data/\xE4.txt"), Native("Data/\xC3\xA4.txt"));

  ASSERT_TRUE(os::CreateFolder(root + "/data/New Folder"));
  ASSERT_TRUE(os::WriteWholeFile(root + "/DATA/new folder/NEW.txt", "new"));
  EXPECT_TRUE(fs::is_regular_file(Temp.Path() / "Data/New Folder/NEW.txt"));
  // The write and the folder calls go through the existing "Data", so no second folder differing
  // only in case appears, and creating a folder that exists under another case still succeeds.
  EXPECT_TRUE(os::CreateFolder(root + "/DATA/NEW FOLDER"));  // already there under another case
  EXPECT_FALSE(fs::exists(Temp.Path() / "DATA"));
}

// The order is by folded name, "X" comes before "x" where folding makes them equal, and the name
// created in UTF-8 is listed in its single-byte form.
TEST_F(Files, ListFolderSortsByFoldedName) {
  // Created in an order unrelated to the expected one.
  for (const char* name : {"c", "\xC3\xA4", "x", "b", "X", "A", "Zeta/inner"})
    Create(name, "12345");
  fs::create_directory(Temp.Path() / "empty");

  std::vector<os::FolderEntry> entries;
  ASSERT_TRUE(os::ListFolder(Temp.Path().string(), entries));
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.Name);
  const std::vector<std::string> expected = {"A", "b", "c", "empty", "X", "x", "Zeta", "\xE4"};
  EXPECT_EQ(names, expected);
  for (const auto& entry : entries) {
    const bool folder = entry.Name == "Zeta" || entry.Name == "empty";
    EXPECT_EQ(entry.IsFolder, folder) << entry.Name;
    // Only files have a size to check; folders' sizes are not compared.
    if (!folder) {
      EXPECT_EQ(entry.Size, 5u) << entry.Name;
    }
  }

  EXPECT_FALSE(os::ListFolder(Native("missing"), entries));
}

TEST_F(Files, WholeFilesRoundTripAndRemove) {
  std::string big;
  // The bytes cycle through 0 to 250, so the content holds NULs and must not be cut at the first
  // one.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i % 251);  // NULs included
  const std::string path = Native("big.bin");
  ASSERT_TRUE(os::WriteWholeFile(path, big));
  std::string back;
  ASSERT_TRUE(os::ReadWholeFile(path, back));
  EXPECT_EQ(back, big);
  // A separate read with std::ifstream shows that the bytes on disk match, not only a round trip
  // through the library.
  std::ifstream independent(path, std::ios::binary);
  std::stringstream text;
  text << independent.rdbuf();
  EXPECT_EQ(text.str(), big);

  ASSERT_TRUE(os::WriteWholeFile(path, "short"));  // replaces, does not overwrite in place
  ASSERT_TRUE(os::ReadWholeFile(path, back));
  EXPECT_EQ(back, "short");

  // Removal also finds the name without case.
  EXPECT_TRUE(os::RemoveFile(Native("BIG.bin")));
  EXPECT_FALSE(fs::exists(path));
  // A file that is already gone counts as removed.
  EXPECT_TRUE(os::RemoveFile(path));  // already gone
  EXPECT_FALSE(os::ReadWholeFile(path, back));
  // A missing folder is not created, so the write fails.
  EXPECT_FALSE(os::WriteWholeFile(Native("missing/file.txt"), "x"));
}

}  // namespace
