// group_read_test.cpp -- opening groups (also through paths that run through groups and folders),
// searching entries and reading them in any order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_library.h"
#include "common/os/file.h"
#include "tests/group/group_fixture.h"
#include "tests/support/per_item_cost.h"

namespace {

using namespace grouptest;

// Counts the process's open descriptors by listing /proc/self/fd. The listing may hold a
// descriptor of its own while it runs, the same in each call, so only the difference between two
// counts means anything.
int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Same helper as in the items tests: loads an entry, reports a failure with the group's error
// text, and returns whatever `contents` holds.
std::string Load(Q7Group& group, const std::string& name) {
  std::vector<std::uint8_t> contents;
  EXPECT_TRUE(group.LoadEntry(name, contents)) << name << ": " << group.GetError();
  return AsString(contents);
}

class GroupRead : public GroupTest {
 protected:
  // Objects.q7d > Crew.q7d > Graphics.q7g, each level with entries around the child, so a child
  // that read from the wrong place would show it.
  void MakeNestedGroups() {
    // The large noise entry makes reading it go through a lot of decompressed data.
    const std::string graphics = GroupImage({{"Crew.bmp", NoiseBytes(70000, 1)}, {"Flag.bmp", "flag bytes"}});
    const std::string crew = GroupImage({{"DefCore.txt", "[DefCore]"}, {"Graphics.q7g", graphics, true}, {"Names.txt", "Ann"}});
    SaveCompressed(Work() / "Objects.q7d",
                   GroupImage({{"Readme.txt", NoiseBytes(5000, 2)}, {"Crew.q7d", crew, true}, {"Other.txt", "other"}}));
  }
};

TEST_F(GroupRead, GroupWithoutEntriesOpensEmpty) {
  SaveCompressed(Work() / "Empty.q7g", GroupImage({}));
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Empty.q7g"))) << group.GetError();
  EXPECT_EQ(group.GetStatus(), GroupStatus::File);
  EXPECT_EQ(group.EntryCount(), 0);
  EXPECT_EQ(group.EntrySize(), 0u);
  // On an empty group the wildcard matches nothing, and the test expects LoadEntry's error text
  // word for word.
  EXPECT_FALSE(group.FindEntry("*.*"));
  std::vector<std::uint8_t> contents;
  EXPECT_FALSE(group.LoadEntry("*.*", contents));
  EXPECT_EQ(group.GetError(), "LoadEntry: Not found");
}

TEST_F(GroupRead, EntriesReadInAnyOrderGiveTheirOwnBytes) {
  // Large entries, so going back means rewinding and skipping through decompressed data.
  const std::string one = NoiseBytes(90000, 1), two = NoiseBytes(90000, 2), three = NoiseBytes(90000, 3);
  // Each entry's stored size is its real length, so EntrySize is expected to be 3 × 90000 + 1 =
  // 270001.
  SaveCompressed(Work() / "Order.q7g", GroupImage({{"One.bin", one}, {"Two.bin", two}, {"Three.bin", three}, {"Tiny.txt", "t"}}));
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Order.q7g"))) << group.GetError();
  EXPECT_EQ(group.EntryCount("*.bin"), 3);
  EXPECT_EQ(group.EntrySize(), 3u * 90000u + 1u);
  // Three.bin is read first, so reading One.bin and Two.bin afterwards has to go back to earlier
  // positions in the compressed stream.
  EXPECT_TRUE(Load(group, "Three.bin") == three);
  EXPECT_TRUE(Load(group, "One.bin") == one);
  EXPECT_TRUE(Load(group, "Two.bin") == two);
  // Names are matched ignoring case.
  EXPECT_TRUE(Load(group, "two.BIN") == two);
  EXPECT_EQ(Load(group, "Tiny.txt"), "t");

  // Reading part of an entry, skipping, and reading on.
  GroupEntryInfo info;
  // "T*.bin" skips One.bin and first matches Two.bin in table order.
  ASSERT_TRUE(group.AccessEntry("T*.bin", &info));
  EXPECT_EQ(info.Name, "Two.bin");
  EXPECT_EQ(info.Size, 90000u);
  std::string part(4, '\0');
  ASSERT_TRUE(group.Read(part.data(), part.size()));
  EXPECT_EQ(part, two.substr(0, 4));
  // After 4 bytes have been read, skipping 80000 puts the next read at offset 80004.
  ASSERT_TRUE(group.Advance(80000));
  ASSERT_TRUE(group.Read(part.data(), part.size()));
  EXPECT_EQ(part, two.substr(80004, 4));
  // Continues the search after Two.bin; the next match in table order is Three.bin.
  ASSERT_TRUE(group.AccessNextEntry("T*.bin", &info));
  EXPECT_EQ(info.Name, "Three.bin");
  ASSERT_TRUE(group.Read(part.data(), part.size()));
  EXPECT_EQ(part, three.substr(0, 4));

  // A read stops at the end of the accessed entry; it does not run on into the next one.
  ASSERT_TRUE(group.AccessEntry("One.bin"));
  ASSERT_TRUE(group.Advance(90000 - 4));
  std::string over(5, '\0');
  // From 4 bytes before the end, a 5-byte read would cross into the next entry, so it fails.
  EXPECT_FALSE(group.Read(over.data(), over.size()));
  // The entry is accessed again so the 4-byte read that follows starts from a known position,
  // whatever state the failed read left.
  ASSERT_TRUE(group.AccessEntry("One.bin"));
  ASSERT_TRUE(group.Advance(90000 - 4));
  ASSERT_TRUE(group.Read(part.data(), part.size()));
  EXPECT_EQ(part, one.substr(90000 - 4));
}

TEST_F(GroupRead, GroupReplacedByRenameIsStillReadFromTheFileThatWasOpened) {
  // Another program replaces the group by rename with one of the same table but other bytes: going
  // back must read the file that was opened, never the new one under the old table.
  const auto image = [](std::uint32_t seed) {
    // Every seed gives entries with the same names and sizes, so the table layout is identical.
    // Only the stored bytes differ between seeds.
    return GroupImage({{"One.bin", NoiseBytes(90000, seed)}, {"Two.bin", NoiseBytes(90000, seed + 1)}});
  };
  const auto replace = [&](const fs::path& path) {
    SaveCompressed(Work() / "Replacement.q7g", image(50));
    // Rename swaps in the new file at the same path. The file that is already open keeps its old
    // contents.
    fs::rename(Work() / "Replacement.q7g", path);
  };
  const std::string one = NoiseBytes(90000, 1), two = NoiseBytes(90000, 2);

  SaveCompressed(Work() / "Top.q7g", image(1));
  Q7Group top;
  ASSERT_TRUE(top.Open(At("Top.q7g")));
  // Two.bin is read first, so that reading One.bin after the replacement has to go backwards in
  // the file that was opened.
  EXPECT_TRUE(Load(top, "Two.bin") == two);
  replace(Work() / "Top.q7g");
  EXPECT_TRUE(Load(top, "One.bin") == one) << "read the replacement under the old table";
  EXPECT_TRUE(Load(top, "Two.bin") == two);

  // A child group in a folder, read alternately with another file of the folder.
  SaveCompressed(Work() / "Folder" / "Child.q7g", image(1));
  WriteBytes(Work() / "Folder" / "Other.txt", "other");
  Q7Group folder, child;
  ASSERT_TRUE(folder.Open(At("Folder")));
  // A group file opened as the child of a folder group.
  ASSERT_TRUE(child.OpenAsChild(&folder, "Child.q7g", false)) << child.GetError();
  EXPECT_TRUE(Load(child, "Two.bin") == two);
  // Reading the folder's other file in between must not disturb where the child reads from.
  EXPECT_EQ(Load(folder, "Other.txt"), "other");
  replace(Work() / "Folder" / "Child.q7g");
  EXPECT_TRUE(Load(child, "One.bin") == one) << "read the replacement under the old table";
  EXPECT_TRUE(Load(child, "Two.bin") == two);
}

TEST_F(GroupRead, LoadEntryAddsZeroedExtraBytes) {
  SaveCompressed(Work() / "Text.q7g", GroupImage({{"Title.txt", "0123456789"}}));
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Text.q7g")));
  // Starts from 50 bytes of 0xEE. After the load the vector holds exactly the 10 bytes plus 1
  // extra byte, and that extra byte is zero, not 0xEE.
  std::vector<std::uint8_t> contents(50, 0xEE);
  ASSERT_TRUE(group.LoadEntry("Title.txt", contents, 1));
  ASSERT_EQ(contents.size(), 11u);
  EXPECT_EQ(AsString(contents), std::string("0123456789") + '\0');
  std::string text;
  // The string comes back without the extra zero byte, and the name is matched ignoring case.
  ASSERT_TRUE(group.LoadEntryString("title.txt", text));
  EXPECT_EQ(text, "0123456789");
}

TEST_F(GroupRead, EntriesNotYetWrittenCannotBeRead) {
  SaveCompressed(Work() / "Pending.q7g", GroupImage({{"Stored.txt", "stored"}, {"Gone.txt", "gone"}}));
  WriteBytes(Work() / "disk.txt", "on disk");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Pending.q7g")));
  ASSERT_TRUE(group.AddMemory("Memory.txt", AsVector("in memory"), false));
  ASSERT_TRUE(group.AddEntryOnDisk(At("disk.txt"), "Disk.txt", MoveMode::Copy));
  ASSERT_TRUE(group.DeleteEntry("Gone.txt"));
  for (const char* name : {"Memory.txt", "Disk.txt"}) {
    EXPECT_TRUE(group.FindEntry(name)) << name;
    // Entries added in memory or from disk are listed in the table but cannot be read until they
    // have been written.
    EXPECT_FALSE(group.AccessEntry(name)) << name;
    std::vector<std::uint8_t> contents;
    EXPECT_FALSE(group.LoadEntry(name, contents)) << name;
  }
  EXPECT_FALSE(group.FindEntry("Gone.txt"));
  // Three entries are counted: Stored, Memory and Disk. The deleted entry is no longer counted.
  EXPECT_EQ(group.EntryCount(), 3);
  EXPECT_EQ(Load(group, "Stored.txt"), "stored");
}

TEST_F(GroupRead, PathTwoGroupsDeepOpensThroughOwnedMothersAndClosesThem) {
  MakeNestedGroups();
  const std::string before = ReadBytes(Work() / "Objects.q7d");
  // A baseline count, so the test can show that closing the group also closed every mother file it
  // opened.
  const int descriptors = OpenDescriptors();
  const std::string work = Work().string();
  // The second spelling uses backslashes and other letter cases. Both must open the same group,
  // and the stored case appears in the names that are reported.
  for (const std::string& path : {work + "/Objects.q7d/Crew.q7d/Graphics.q7g", work + "\\objects.Q7D\\crew.q7d\\GRAPHICS.q7g"}) {
    SCOPED_TRACE(path);
    Q7Group group;
    ASSERT_TRUE(group.Open(path)) << group.GetError();
    EXPECT_EQ(group.GetName(), "Graphics.q7g");
    EXPECT_EQ(group.GetFullName(), work + "/Objects.q7d/Crew.q7d/Graphics.q7g");
    ASSERT_NE(group.GetMother(), nullptr);
    EXPECT_EQ(group.GetMother()->GetName(), "Crew.q7d");
    ASSERT_NE(group.GetMother()->GetMother(), nullptr);
    EXPECT_EQ(group.GetMother()->GetMother()->GetFullName(), work + "/Objects.q7d");
    EXPECT_EQ(Load(group, "Flag.bmp"), "flag bytes");
    EXPECT_TRUE(Load(group, "Crew.bmp") == NoiseBytes(70000, 1));
    // The mothers opened along the path stay readable while the child is open.
    EXPECT_EQ(Load(*group.GetMother(), "Names.txt"), "Ann");
    EXPECT_TRUE(group.Close());
    EXPECT_EQ(group.GetStatus(), GroupStatus::Closed);
    // The mothers are owned by the child and are closed together with it.
    EXPECT_EQ(group.GetMother(), nullptr);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a mother's file stayed open";
  }
  EXPECT_EQ(ReadBytes(Work() / "Objects.q7d"), before);

  Q7Group missing;
  EXPECT_FALSE(missing.Open(work + "/Objects.q7d/Crew.q7d/Missing.q7g"));
  Q7Group nowhere;
  // A relative path that leads nowhere, with its error text expected word for word.
  EXPECT_FALSE(nowhere.Open("nothing-here/at-all.q7d"));
  EXPECT_EQ(nowhere.GetError(), "Open: File not found");
}

TEST_F(GroupRead, ChildrenOfOneMotherReadAlternatelyAndLeaveTheMotherOpen) {
  MakeNestedGroups();
  Q7Group objects;
  ASSERT_TRUE(objects.Open(At("Objects.q7d")));
  Q7Group graphics, crew;
  // OpenAsChild also accepts a path that runs through a grandchild group.
  ASSERT_TRUE(graphics.OpenAsChild(&objects, "Crew.q7d/Graphics.q7g", false)) << graphics.GetError();
  ASSERT_TRUE(crew.OpenAsChild(&objects, "crew.q7d", false)) << crew.GetError();
  EXPECT_EQ(crew.GetFullName(), At("Objects.q7d") + "/Crew.q7d");
  // Two rounds of alternating reads, so each group must find its own place again after the others
  // have read from the shared file.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Load(graphics, "Flag.bmp"), "flag bytes");
    EXPECT_EQ(Load(crew, "DefCore.txt"), "[DefCore]");
    EXPECT_EQ(Load(objects, "Other.txt"), "other");
    EXPECT_TRUE(Load(graphics, "Crew.bmp") == NoiseBytes(70000, 1));
    EXPECT_TRUE(Load(objects, "Readme.txt") == NoiseBytes(5000, 2));
  }
  EXPECT_TRUE(graphics.Close());
  EXPECT_TRUE(crew.Close());
  // The mother stays open and readable after its children close.
  EXPECT_EQ(objects.GetStatus(), GroupStatus::File);
  EXPECT_EQ(Load(objects, "Other.txt"), "other");

  Q7Group refused;
  // Wildcards, a null mother and a missing entry are each refused.
  EXPECT_FALSE(refused.OpenAsChild(&objects, "*.q7d", false));
  EXPECT_EQ(refused.GetError(), "OpenAsChild: No wildcards allowed");
  EXPECT_FALSE(refused.OpenAsChild(nullptr, "Crew.q7d", false));
  EXPECT_FALSE(refused.OpenAsChild(&objects, "Missing.q7d", false));
  EXPECT_EQ(refused.GetError(), "OpenAsChild: Entry not in mother group");
}

TEST_F(GroupRead, FolderOpensAsAGroupWithPackedAndFolderChildren) {
  const fs::path folder = Work() / "Defs.q7f";
  WriteBytes(folder / "b.txt", "bee");
  WriteBytes(folder / "A.txt", "ay");
  WriteBytes(folder / "Sub.q7d" / "x.txt", "inside the subfolder");
  const std::string deeper = GroupImage({{"Deep.txt", "deep"}});
  SaveCompressed(folder / "c.q7d", GroupImage({{"Inner.txt", "inner"}, {"Deeper.q7g", deeper, true}}));
  // Sets b.txt's time so EntryTime can be checked against a known value.
  ASSERT_TRUE(os::SetFileTime((folder / "b.txt").string(), 1600000000));

  Q7Group group;
  ASSERT_TRUE(group.Open(folder.string())) << group.GetError();
  EXPECT_EQ(group.GetStatus(), GroupStatus::Folder);
  EXPECT_EQ(group.GetMaker(), "Open directory");
  std::vector<std::string> listed;
  GroupEntryInfo info;
  for (bool found = group.FindEntry("*.*", &info); found; found = group.FindNextEntry("*.*", &info))
    listed.push_back(info.Name);
  // The expected listing is alphabetical ignoring case: A.txt, b.txt, c.q7d, Sub.q7d.
  EXPECT_EQ(listed, (std::vector<std::string>{"A.txt", "b.txt", "c.q7d", "Sub.q7d"}));
  EXPECT_EQ(group.EntryCount("*.txt"), 2);
  EXPECT_EQ(Load(group, "B.TXT"), "bee");
  EXPECT_EQ(group.EntryTime("b.txt"), 1600000000);
  // A subfolder is listed as an entry but has no bytes to read.
  EXPECT_FALSE(group.AccessEntry("Sub.q7d")) << "a subfolder has no bytes to read";

  Q7Group packed;
  // A group file inside the folder opens as a File group, and its name comes back in the case
  // stored on disk.
  ASSERT_TRUE(packed.OpenAsChild(&group, "C.Q7D", false)) << packed.GetError();
  EXPECT_EQ(packed.GetStatus(), GroupStatus::File);
  EXPECT_EQ(packed.GetName(), "c.q7d");
  EXPECT_EQ(packed.GetFullName(), (folder / "c.q7d").string());
  EXPECT_EQ(Load(packed, "Inner.txt"), "inner");
  Q7Group deepest;
  ASSERT_TRUE(deepest.OpenAsChild(&packed, "Deeper.q7g", false)) << deepest.GetError();
  EXPECT_EQ(Load(deepest, "Deep.txt"), "deep");
  EXPECT_EQ(Load(packed, "Inner.txt"), "inner");
  EXPECT_EQ(Load(group, "A.txt"), "ay");  // the folder reads its own files in between
  EXPECT_EQ(Load(deepest, "Deep.txt"), "deep");

  Q7Group sub;
  ASSERT_TRUE(sub.OpenAsChild(&group, "sub.q7d", false)) << sub.GetError();
  // A subfolder opens as a child with Folder status.
  EXPECT_EQ(sub.GetStatus(), GroupStatus::Folder);
  EXPECT_EQ(sub.GetName(), "Sub.q7d");
  EXPECT_EQ(sub.GetFullName(), (folder / "Sub.q7d").string());
  EXPECT_EQ(Load(sub, "X.txt"), "inside the subfolder");

  // A path through a folder and a group file.
  Q7Group through;
  ASSERT_TRUE(through.Open((folder / "c.q7d" / "Deeper.q7g").string())) << through.GetError();
  EXPECT_EQ(Load(through, "Deep.txt"), "deep");
}

TEST_F(GroupRead, PackedGroupTestAndCreationTime) {
  Q7GroupHeader header;
  header.Creation = 987654321;
  SaveCompressed(Work() / "Dated.q7g", GroupImage({}, header));
  WriteBytes(Work() / "plain.txt", "plain");
  fs::create_directories(Work() / "Folder.q7d");
  EXPECT_TRUE(IsPackedGroup(At("Dated.q7g")));
  // GroupCreation returns the Creation value written into the header.
  EXPECT_EQ(GroupCreation(At("Dated.q7g")), 987654321);
  for (const char* name : {"plain.txt", "Folder.q7d", "missing.q7g"}) {
    EXPECT_FALSE(IsPackedGroup(At(name))) << name;
    // The test expects -1 from a plain file and from a missing path. It checks no creation value
    // for a folder.
    if (std::string(name) != "Folder.q7d") {
      EXPECT_EQ(GroupCreation(At(name)), -1) << name;
    }
  }
}

// A group may hold a million entries. Looking each of them up by name (as loading a scenario's
// definitions and listing a group do) costs about the same per entry in a large group as in a
// small one, in a group file and in a folder.
TEST_F(GroupRead, LookupsByNameCostTheSamePerEntryInLargeAndSmallGroups) {
  // Builds `count` one-byte entries, either as files in a folder or as entries of a group file,
  // and returns SecondsPerItem's result over `count` for a body that opens the group and loads
  // every entry by name.
  const auto costPerEntry = [&](std::size_t count, bool folder) {
    std::vector<std::string> names;
    std::vector<ImageEntry> entries;
    const fs::path path = Work() / ((folder ? "Folder" : "Group") + std::to_string(count) + ".q7d");
    for (std::size_t i = 0; i < count; ++i) {
      names.push_back("Entry" + std::to_string(i) + ".txt");
      if (folder) WriteBytes(path / names.back(), "x");
      entries.emplace_back(names.back(), "x");
    }
    if (!folder) SaveCompressed(path, GroupImage(entries));
    return SecondsPerItem(count, [&] {
      Q7Group group;
      ASSERT_TRUE(group.Open(path.string()));
      std::vector<std::uint8_t> contents;
      for (const std::string& name : names)
        if (!group.LoadEntryNamed(name, contents) || contents.size() != 1 || group.EntryTime(name) == 0)
          FAIL() << name << ": " << group.GetError();
    });
  };
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "group file");
    // The large group has 32 times as many entries (32768 against 1024). The per-entry cost may
    // grow by no more than LinearCostRatioLimit.
    const double small = costPerEntry(1024, folder), large = costPerEntry(32768, folder);
    EXPECT_LT(large / small, LinearCostRatioLimit)
        << small * 1e6 << " us per entry of 1024, " << large * 1e6 << " us of 32768";
  }
}

}  // namespace
