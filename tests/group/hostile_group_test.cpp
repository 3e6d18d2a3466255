// hostile_group_test.cpp -- groups made to break the reader: entry names that are paths, sizes and
// counts that do not fit the file, truncated streams, children that claim more than their entry.
// Each must give an error and leave the disk alone; none may crash or read past what it owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;

class GroupHostile : public GroupTest {
 protected:
  // Where hostile groups lie: two levels down, so "../x" still points inside the private folder.
  fs::path Place() const { return Work() / "deep" / "in"; }

  std::string MakeGroup(const std::string& name, const std::vector<ImageEntry>& entries,
                        std::optional<std::uint32_t> claimedCount = std::nullopt) {
    SaveCompressed(Place() / name, GroupImage(entries, Q7GroupHeader(), claimedCount));
    return (Place() / name).string();
  }
};

TEST_F(GroupHostile, UnsafeEntryNamesAreListedButNeverUsedAsPaths) {
  // An absolute name that would land inside the private folder if it were followed.
  const std::string absolute = (Work() / "outside" / "abs.txt").string();
  const std::string names[] = {"../x.txt", "../../y.txt", absolute, "a/b.txt", "a\\b.txt", "C:x.txt",
                               "..",       ".",           "",       "tab\tname", "del\x7f"};
  for (const std::string& name : names) {
    SCOPED_TRACE("entry name \"" + name + "\"");
    fs::remove_all(Work());
    fs::create_directories(Work() / "outside");
    fs::create_directories(Place() / "a");  // so "a/b.txt" would have somewhere to go
    fs::create_directories(Place() / "out" / "a");
    const std::string path = MakeGroup("Bad.q7d", {{"Good.txt", "good"}, {name, "evil"}});
    const std::string groupBytes = ReadBytes(path);
    const auto before = Snapshot(Temp.Path());

    Q7Group group;
    ASSERT_TRUE(group.Open(path)) << group.GetError();
    EXPECT_EQ(Names(group), (std::vector<std::string>{"Good.txt", name}));
    EXPECT_FALSE(group.ExtractEntry(name, (Place() / "out").string()));
    EXPECT_NE(group.GetError(), "No Error");
    EXPECT_FALSE(group.Extract("*.*", (Place() / "out").string()));
    EXPECT_FALSE(group.GetError().empty());
    EXPECT_TRUE(group.Close());
    fs::remove(Place() / "out" / "Good.txt");  // the one entry that may come out
    EXPECT_FALSE(UnpackDirectory(path, false));
    EXPECT_FALSE(UnpackDirectory(path, true));

    EXPECT_EQ(ReadBytes(path), groupBytes);
    EXPECT_EQ(Snapshot(Temp.Path()), before) << "something was written outside the target folder";
  }
}

TEST_F(GroupHostile, FolderRefusesUnsafeNamesForAddingDeletingAndRenaming) {
  const fs::path folder = Place() / "Folder.q7d";
  WriteBytes(folder / "own.txt", "own");
  WriteBytes(Place() / "victim.txt", "victim");
  WriteBytes(Work() / "source.txt", "source");
  const auto before = Snapshot(Temp.Path());
  Q7Group group;
  ASSERT_TRUE(group.Open(folder.string()));
  const std::vector<std::string> names = {"../victim.txt", "../new.txt", (Work() / "abs.txt").string(), "sub/x.txt",
                                          "..", ""};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_FALSE(group.AddMemory(name, AsVector("evil"), false));
    if (!name.empty()) {  // no name means the file's own
      EXPECT_FALSE(group.AddEntryOnDisk((Work() / "source.txt").string(), name, MoveMode::Copy));
    }
    EXPECT_FALSE(group.DeleteEntry(name));
    EXPECT_FALSE(group.Rename("own.txt", name));
    EXPECT_FALSE(group.Rename(name, "own2.txt"));
  }
  EXPECT_EQ(Snapshot(Temp.Path()), before);
}

// A group file takes the same care: a name that extraction would refuse never enters, by adding
// or renaming; a bad name a group brought along can be renamed to a good one.
TEST_F(GroupHostile, GroupFileRefusesUnsafeNamesForAddingAndRenaming) {
  const std::string path = MakeGroup("Group.q7d", {{"own.txt", "own"}, {"../brought.txt", "brought"}});
  WriteBytes(Work() / "source.txt", "source");
  const std::string before = ReadBytes(path);
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  const std::vector<std::string> names = {"../victim.txt", (Work() / "abs.txt").string(), "sub/x.txt", "sub\\x.txt",
                                          "C:x.txt", "..", ".", "", "esc\x1b[2J.txt", "del\x7f"};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_FALSE(group.AddMemory(name, AsVector("evil"), false));
    if (!name.empty()) {  // no name means the file's own
      EXPECT_FALSE(group.AddEntryOnDisk((Work() / "source.txt").string(), name, MoveMode::Copy));
    }
    EXPECT_FALSE(group.Rename("own.txt", name));
  }
  EXPECT_TRUE(group.Close());
  EXPECT_EQ(ReadBytes(path), before) << "a refused name changed the group";

  ASSERT_TRUE(group.Open(path));
  EXPECT_TRUE(group.Rename("../brought.txt", "brought.txt")) << group.GetError();
  ASSERT_TRUE(group.Close());
  ASSERT_TRUE(group.Open(path));
  EXPECT_EQ(Names(group), (std::vector<std::string>{"own.txt", "brought.txt"}));
}

TEST_F(GroupHostile, SizesLargerThanTheFileFailCleanly) {
  const std::string path = MakeGroup(
      "Sizes.q7g", {{"Small.txt", "small"}, ImageEntry("Huge.bin", "only ten b").Claiming(0xFFFFFFFFu), {"After.txt", "after"}});
  Q7Group group;
  ASSERT_TRUE(group.Open(path)) << group.GetError();
  std::vector<std::uint8_t> contents;
  EXPECT_FALSE(group.LoadEntry("Huge.bin", contents));
  EXPECT_TRUE(contents.empty());
  EXPECT_FALSE(group.LoadEntry("After.txt", contents));
  ASSERT_TRUE(group.LoadEntry("Small.txt", contents)) << "a failed read must not spoil the next one";
  EXPECT_EQ(AsString(contents), "small");
  EXPECT_FALSE(group.ExtractEntry("Huge.bin", (Place() / "out.bin").string()));
  EXPECT_FALSE(fs::exists(Place() / "out.bin"));
  EXPECT_FALSE(UnpackDirectory(path, true));
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(GroupHostile, EntryCountsBeyondTheLimitOrTheDataAreRefused) {
  const struct {
    const char* What;
    std::uint32_t Count;
    const char* Error;
  } cases[] = {
      {"2^31", 0x80000000u, "OpenRealGrpFile: Error reading entries (too many entries)"},
      {"2^32 - 1", 0xFFFFFFFFu, "OpenRealGrpFile: Error reading entries (too many entries)"},
      {"one over the limit", GroupEntryLimit + 1, "OpenRealGrpFile: Error reading entries (too many entries)"},
      {"the limit, one record there", GroupEntryLimit, "OpenRealGrpFile: Error reading entries"},
      {"three, one record there", 3, "OpenRealGrpFile: Error reading entries"},
  };
  for (const auto& c : cases) {
    const std::string path = MakeGroup("Count.q7g", {{"Only.txt", "only"}}, c.Count);
    Q7Group group;
    EXPECT_FALSE(group.Open(path)) << c.What;
    EXPECT_EQ(group.GetError(), c.Error) << c.What;
    EXPECT_FALSE(IsPackedGroup(path)) << c.What;
    EXPECT_FALSE(UnpackDirectory(path)) << c.What;
    EXPECT_TRUE(fs::is_regular_file(path)) << c.What;
  }
}

TEST_F(GroupHostile, TruncatedGroupsFailWithoutLeavingAnything) {
  const std::string path = MakeGroup("Cut.q7g", {{"First.txt", "first"}, {"Big.bin", NoiseBytes(150000, 31)}, {"Last.txt", "last"}});
  const std::string whole = ReadBytes(path);
  for (const std::size_t cut : {std::size_t{5}, std::size_t{11}, std::size_t{100}, whole.size() / 4, whole.size() / 2,
                                whole.size() * 9 / 10}) {
    SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
    WriteBytes(path, whole.substr(0, cut));
    Q7Group group;
    if (group.Open(path)) {
      std::vector<std::uint8_t> contents;
      bool all = true;
      for (const char* name : {"First.txt", "Big.bin", "Last.txt"}) all = group.LoadEntry(name, contents) && all;
      EXPECT_FALSE(all);
      group.Close();
    }
    EXPECT_FALSE(UnpackDirectory(path, true));
    EXPECT_FALSE(UnpackDirectory(path, false));
    EXPECT_EQ(ReadBytes(path), whole.substr(0, cut));
    EXPECT_EQ(std::distance(fs::directory_iterator(Place()), fs::directory_iterator()), 1);
  }
}

TEST_F(GroupHostile, GroupFileInAFolderWhoseTrailerLiesIsNotMerged) {
  // A folder's group file is read as far as its trailer says; the stream must end right there. (The
  // image is larger than what opening it reads, so the damage shows only at its end.)
  const std::string image = GroupImage({{"Data.bin", NoiseBytes(300000, 71)}});
  SaveCompressed(Place() / "Good.q7g", image);
  const std::string good = ReadBytes(Place() / "Good.q7g");
  const auto withTrailer = [&](std::uint32_t crc, std::uint32_t length) {
    return good.substr(0, good.size() - 8) + Little32(crc) + Little32(length);
  };
  const std::uint32_t crc = ReadLittle32(good, good.size() - 8);
  const auto length = static_cast<std::uint32_t>(image.size());
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"claims less", withTrailer(crc, length - 100)},
      {"claims more", withTrailer(crc, length + 100)},
      {"wrong CRC", withTrailer(crc ^ 1u, length)},
  };
  SaveCompressed(Place() / "Into.q7g", GroupImage({}));
  const std::string into = ReadBytes(Place() / "Into.q7g");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    WriteBytes(Place() / "Folder" / "Bad.q7g", c.Bytes);
    Q7Group folder, target;
    ASSERT_TRUE(folder.Open((Place() / "Folder").string()));
    std::vector<std::uint8_t> contents;
    EXPECT_FALSE(folder.LoadEntry("Bad.q7g", contents));
    EXPECT_TRUE(contents.empty());
    ASSERT_TRUE(target.Open((Place() / "Into.q7g").string()));
    EXPECT_FALSE(target.Merge(folder, "Bad.q7g"));
    EXPECT_TRUE(target.Close());
    EXPECT_TRUE(ReadBytes(Place() / "Into.q7g") == into);
  }
}

TEST_F(GroupHostile, ChildGroupsCannotReadPastTheirEntry) {
  // The full image of a child, stored whole, but its entry claims less than its table needs.
  const std::string child = GroupImage({{"Inner.txt", "inner"}});
  const std::string tooLong = MakeGroup(
      "HeaderTooBig.q7g", {ImageEntry("Child.q7d", child, true).Claiming(300), {"Filler.bin", NoiseBytes(4000, 2)}});
  Q7Group mother;
  ASSERT_TRUE(mother.Open(tooLong));
  Q7Group opened;
  EXPECT_FALSE(opened.OpenAsChild(&mother, "Child.q7d", false));
  EXPECT_EQ(opened.GetError(), "OpenAsChild: Entry reading error");
  ASSERT_TRUE(mother.Close());
  Q7Group byPath;
  EXPECT_FALSE(byPath.Open(tooLong + "/Child.q7d"));

  // A child whose own entry claims more than the child holds: the mother's next entry follows.
  const std::string greedy = GroupImage({ImageEntry("Inner.bin", "ten bytes!").Claiming(5000)});
  const std::string reaching = MakeGroup(
      "Reaching.q7g", {{"Child.q7d", greedy, true}, {"Filler.bin", NoiseBytes(10000, 3)}, {"Other.txt", "other"}});
  ASSERT_TRUE(mother.Open(reaching));
  ASSERT_TRUE(opened.OpenAsChild(&mother, "Child.q7d", false)) << opened.GetError();
  std::vector<std::uint8_t> contents;
  EXPECT_FALSE(opened.LoadEntry("Inner.bin", contents));
  EXPECT_TRUE(contents.empty());
  EXPECT_FALSE(opened.ExtractEntry("Inner.bin", (Place() / "inner.bin").string()));
  EXPECT_FALSE(fs::exists(Place() / "inner.bin"));
  ASSERT_TRUE(opened.Close());
  ASSERT_TRUE(mother.LoadEntry("Other.txt", contents));
  EXPECT_EQ(AsString(contents), "other");
  ASSERT_TRUE(mother.Close());
  EXPECT_FALSE(UnpackDirectory(reaching, true));

  // A child that claims a huge entry count.
  const std::string countless = MakeGroup("Countless.q7g", {{"Child.q7d", GroupImage({}, Q7GroupHeader(), 0x7FFFFFFFu), true}});
  EXPECT_FALSE(byPath.Open(countless + "/Child.q7d"));
}

}  // namespace
