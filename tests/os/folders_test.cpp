// folders_test.cpp -- the per-user temporary, runtime and configuration folders, each test with
// TMPDIR and the XDG variables pointing into a private folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/os/folders.h"
#include "tests/os/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh TempFolder and points TMPDIR at it, so the tests expect the per-user
// temporary folder to appear directly inside Temp.
class Folders : public ::testing::Test {
 protected:
  void SetUp() override { Environment.Set("TMPDIR", Temp.Path().string()); }

  // The folder UserTempFolder is expected to return: "vexil4-" followed by the numeric user id
  // under Temp, e.g. Temp/vexil4-1000 for uid 1000.
  std::string Expected() const { return Temp / ("vexil4-" + std::to_string(::getuid())); }

  // lstat rather than stat, so a symlink reports its own mode and not its target's; on failure the
  // zero-initialised struct gives mode 0, which fails every later check.
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
  }

  TempFolder Temp;
  ScopedEnvironment Environment;  // restored before Temp goes
};

TEST_F(Folders, TempFolderIsCreatedPrivate) {
  std::string error;
  EXPECT_EQ(os::UserTempFolder(error), Expected()) << error;
  const mode_t mode = ModeOf(Expected());
  EXPECT_TRUE(S_ISDIR(mode));
  // Masking with 07777 keeps the permission bits plus setuid, setgid and sticky, so 0700 means
  // owner-only with no special bits.
  EXPECT_EQ(mode & 07777, 0700u);
  // Asking again uses the same folder.
  EXPECT_EQ(os::UserTempFolder(error), Expected()) << error;
}

TEST_F(Folders, ExistingTempFolderIsTightened) {
  // mkdir's mode is cut down by the umask, so chmod sets the loose 0755 exactly before
  // UserTempFolder is asked to tighten it.
  ASSERT_EQ(::mkdir(Expected().c_str(), 0700), 0);
  ASSERT_EQ(::chmod(Expected().c_str(), 0755), 0);
  std::ofstream(Expected() + "/kept") << "x";
  std::string error;
  EXPECT_EQ(os::UserTempFolder(error), Expected()) << error;
  EXPECT_EQ(ModeOf(Expected()) & 07777, 0700u);
  EXPECT_TRUE(fs::exists(Expected() + "/kept"));
}

TEST_F(Folders, TempFolderThatIsNoFolderIsRefused) {
  // One pass puts a symlink at the expected path and the other a plain file; each pass removes
  // both at its end so the next starts clean.
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link to a folder" : "a plain file");
    const std::string target = Temp / "elsewhere";
    if (link) {
      ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
      ASSERT_EQ(::chmod(target.c_str(), 0755), 0);
      ASSERT_EQ(::symlink(target.c_str(), Expected().c_str()), 0);
    } else {
      std::ofstream(Expected()) << "x";
    }
    std::string error;
    EXPECT_EQ(os::UserTempFolder(error), "");
    EXPECT_NE(error, "");
    if (link) {
      EXPECT_EQ(ModeOf(target) & 07777, 0755u);  // not tightened through the link
    }
    fs::remove(Expected());
    fs::remove(target);
  }
}

TEST_F(Folders, TempFolderOfAnotherUserIsRefused) {
  // Giving a folder to another uid with chown needs root.
  if (::getuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  ASSERT_EQ(::mkdir(Expected().c_str(), 0700), 0);
  ASSERT_EQ(::chown(Expected().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(Expected().c_str(), 0777), 0);
  std::string error;
  EXPECT_EQ(os::UserTempFolder(error), "");
  EXPECT_NE(error, "");
  EXPECT_EQ(ModeOf(Expected()) & 07777, 0777u);  // another user's folder is left alone
}

TEST_F(Folders, RuntimeFolderFallsBackToTempFolder) {
  const std::string runtime = Temp / "run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  std::string error;
  Environment.Set("XDG_RUNTIME_DIR", runtime);
  EXPECT_EQ(os::UserRuntimeFolder(error), runtime);
  // An empty value and a path that does not exist are both expected to fall back to the temporary
  // folder.
  for (const char* unusable : {"", "/nonexistent-runtime-folder"}) {
    Environment.Set("XDG_RUNTIME_DIR", unusable);
    EXPECT_EQ(os::UserRuntimeFolder(error), Expected()) << unusable << ": " << error;
  }
  Environment.Unset("XDG_RUNTIME_DIR");
  EXPECT_EQ(os::UserRuntimeFolder(error), Expected()) << error;
}

TEST_F(Folders, ConfigFolderHonoursXdgConfigHome) {
  Environment.Set("HOME", Temp / "home");
  Environment.Set("XDG_CONFIG_HOME", Temp / "config");
  EXPECT_EQ(os::UserConfigFolder(), Temp / "config");
  // An empty XDG_CONFIG_HOME is expected to act like an unset one, giving HOME/.config.
  Environment.Set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(os::UserConfigFolder(), Temp / "home/.config");
  Environment.Unset("XDG_CONFIG_HOME");
  EXPECT_EQ(os::UserConfigFolder(), Temp / "home/.config");
}

}  // namespace
