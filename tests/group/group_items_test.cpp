// group_items_test.cpp -- whole items: temporary names, packing a folder into a group and back,
// copying, moving and erasing items that lie on disk or inside groups.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/os/file.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;
using Strings = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

// Loads an entry through LoadEntry and returns whatever `contents` then holds as a string. A
// failed load is recorded as a non-fatal failure carrying the group's error text, so the test goes
// on to its later comparisons.
std::string Load(Q7Group& group, const std::string& name) {
  std::vector<std::uint8_t> contents;
  EXPECT_TRUE(group.LoadEntry(name, contents)) << name << ": " << group.GetError();
  return AsString(contents);
}

// The item tests share the fixture's private work and scratch folders. They also share its
// restored library settings, which matters here because the packing test changes the sort table.
class GroupItems : public GroupTest {
 protected:
  // A definition folder with text, binary, a nested definition and an empty subfolder.
  void MakeDefinitionFolder(const fs::path& folder) {
    WriteBytes(folder / "DefCore.txt", "[DefCore]\r\nid=UNIT\r\n");
    WriteBytes(folder / "Graphics.bmp", NoiseBytes(40000, 12));
    WriteBytes(folder / "Sub.q7d" / "Inner.txt", "inner");
    WriteBytes(folder / "Sub.q7d" / "Title.txt", "sub title");
    WriteBytes(folder / "Sub.q7d" / "Deeper.q7d" / "d.bin", NoiseBytes(100, 13));
    fs::create_directories(folder / "Empty.q7d");
    // Each regular file gets its own time, 1000 seconds after the one before (1500001000,
    // 1500002000, …), in whatever order the iterator visits them. Because the times differ, the
    // unpack check can tell whether each file got back its own time rather than a shared one.
    std::int64_t time = 1500000000;
    for (const auto& item : fs::recursive_directory_iterator(folder))
      if (item.is_regular_file()) os::SetFileTime(item.path().string(), time += 1000);  // distinct times
  }

  // A group with a text entry and a child group with a child of its own.
  std::string MakeGroupWithChildren(const std::string& name) {
    // The innermost group is a plain image. It becomes a child group only because the entry that
    // holds it in `sub` is marked packed (the third constructor argument).
    const std::string deeper = GroupImage({{"d.txt", "deepest"}});
    const std::string sub = GroupImage({{"Inner.txt", "inner"}, {"Deeper.q7d", deeper, true}});
    ImageEntry text("Text.txt", "text entry");
    // A time other than FixedTime, so the unpack test can see that the entry's time reaches the
    // written file's modification time.
    text.Time = 1400000000;
    SaveCompressed(Work() / name, GroupImage({text, {"Sub.q7d", sub, true}}));
    return At(name);
  }

  // Relative path -> contents for every item below `folder`, with folders shown as "<folder>".
  // Comparing two such maps catches added, lost and changed items at once.
  Tree Files(const fs::path& folder) const { return Snapshot(folder); }
};

TEST_F(GroupItems, MakeTempFilenameNumbersTheExtension) {
  const std::string work = Work().string();
  const struct {
    std::string Path;
    std::string Expected;
  } cases[] = {
      {work + "/Group.q7d", work + "/Group.000"},
      {work + "/Scenario", work + "/Scenario.000"},
      {work + "/dir.d/name", work + "/dir.d/name.000"},
      {work + "/archive.tar.gz", work + "/archive.tar.000"},
  };
  // Only "dir.d" is created, so the dotted folder name is really there. "missing" is never made,
  // which is what the failing call below depends on.
  fs::create_directories(Work() / "dir.d");
  for (const auto& c : cases) {
    std::string result;
    // The cases show the naming rule: only the last extension is replaced by ".000", or ".000" is
    // added when there is none. A dot in a folder name ("dir.d") is not an extension.
    EXPECT_TRUE(MakeTempFilename(c.Path, result)) << c.Path;
    EXPECT_EQ(result, c.Expected) << c.Path;
    // The name is made, not just found free: the next caller gets the next one.
    EXPECT_TRUE(fs::is_regular_file(result) && fs::file_size(result) == 0) << result;
    std::string next;
    EXPECT_TRUE(MakeTempFilename(c.Path, next));
    // The first call created the file, so the next call skips ".000" and gets ".001". The expected
    // name is the first result with its last three characters replaced.
    EXPECT_EQ(next, c.Expected.substr(0, c.Expected.size() - 3) + "001");
  }
  std::string folder;
  // Folders are numbered the same way as files, and the test expects a real folder to be created.
  ASSERT_TRUE(MakeTempFolder(work + "/Unpacked.q7d", folder));
  EXPECT_EQ(folder, work + "/Unpacked.000");
  EXPECT_TRUE(fs::is_directory(folder));
  std::string none;
  EXPECT_FALSE(MakeTempFilename(work + "/missing/name.txt", none)) << "no folder to make it in";

  WriteBytes(Work() / "Taken.000", "");
  fs::create_directories(Work() / "Taken.001");  // a folder takes a name too
  std::string result;
  // ".000" is taken by a file and ".001" by a folder, so numbering goes on to ".002".
  ASSERT_TRUE(MakeTempFilename(At("Taken.txt"), result));
  EXPECT_EQ(result, At("Taken.002"));

  // Creates Full.000 through Full.998, so ".999" is the only number still free.
  for (int i = 0; i < 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Full.%03d", i);
    WriteBytes(Work() / name, "");
  }
  ASSERT_TRUE(MakeTempFilename(At("Full.q7d"), result));
  EXPECT_EQ(result, At("Full.999"));
  WriteBytes(Work() / "Full.999", "");
  // With ".999" taken too, every three-digit number is used. The call fails and the test expects
  // `result` to be emptied rather than left at its old value.
  EXPECT_FALSE(MakeTempFilename(At("Full.q7d"), result));
  EXPECT_TRUE(result.empty());
}

TEST_F(GroupItems, PackedFolderBecomesAGroupWithChildGroupsAndUnpacksBack) {
  const fs::path folder = Work() / "Unit.q7d";
  MakeDefinitionFolder(folder);
  const Tree original = Files(folder);
  std::map<std::string, std::int64_t> times;
  // Records each file's modification time before packing, so the test can check that unpacking
  // gives back the same times.
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (item.is_regular_file()) times[item.path().string()] = os::GetFileInfo(item.path().string()).ModifiedTime;
  // Packing order follows the library's sort table. Setting the standard one makes the order
  // expected below fixed; the fixture's guard restores the settings afterwards.
  GroupLibrary().SortTable = StandardSortTable();
  ASSERT_TRUE(PackDirectory(folder.string()));
  // The expected map holds a single item, a file whose contents are the packed group. A leftover
  // folder, a temporary name or extra files would each add an entry and fail the comparison.
  EXPECT_EQ(Files(Work()), (Tree{{"Unit.q7d", ReadBytes(folder)}})) << "the folder or a temporary file is left";
  EXPECT_TRUE(IsPackedGroup(folder.string()));

  Q7Group group;
  ASSERT_TRUE(group.Open(folder.string()));
  EXPECT_EQ(Names(group), (Strings{"DefCore.txt", "Graphics.bmp", "Empty.q7d", "Sub.q7d"}));  // sorted as *.q7d
  // The entry's time is taken from the packed file's modification time.
  EXPECT_EQ(group.EntryTime("DefCore.txt"), times[(folder / "DefCore.txt").string()]);
  for (const char* child : {"Sub.q7d", "Empty.q7d"}) EXPECT_TRUE(group.GetEntry(child)->Packed) << child;
  ASSERT_TRUE(group.Close());
  ASSERT_TRUE(group.Open(At("Unit.q7d/Sub.q7d")));
  // Child groups are sorted by the same table: here Title.txt, then Deeper.q7d, then Inner.txt.
  EXPECT_EQ(Names(group), (Strings{"Title.txt", "Deeper.q7d", "Inner.txt"}));  // children are sorted too
  group.Close();
  ASSERT_TRUE(group.Open(At("Unit.q7d/Sub.q7d/Deeper.q7d")));
  EXPECT_TRUE(Load(group, "d.bin") == NoiseBytes(100, 13));
  // An empty subfolder becomes a packed child group with no entries, not a missing entry.
  ASSERT_TRUE(group.Open(At("Unit.q7d/Empty.q7d")));
  EXPECT_EQ(group.EntryCount(), 0);
  group.Close();

  // Unpacks recursively, so nested child groups turn back into folders.
  ASSERT_TRUE(UnpackDirectory(folder.string(), true));
  EXPECT_EQ(Files(folder), original);
  for (const auto& [path, time] : times) EXPECT_EQ(os::GetFileInfo(path).ModifiedTime, time) << path;
  // The test expects no temporary "Unit.000" name to be left after unpacking.
  EXPECT_EQ(Files(Work()).count("Unit.000"), 0u);
}

TEST_F(GroupItems, UnpackKeepsChildGroupsPackedUnlessRecursive) {
  // Each round rebuilds the group from scratch, because the end of the round removes the unpacked
  // folder.
  for (const bool recursive : {false, true}) {
    SCOPED_TRACE(recursive ? "recursive" : "shallow");
    const std::string path = MakeGroupWithChildren("Round.q7s");
    ASSERT_TRUE(UnpackDirectory(path, recursive));
    ASSERT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(Work() / "Round.q7s" / "Text.txt"), "text entry");
    // The entry time 1400000000 becomes the modification time of the unpacked file.
    EXPECT_EQ(os::GetFileInfo(path + "/Text.txt").ModifiedTime, 1400000000);
    const fs::path sub = Work() / "Round.q7s" / "Sub.q7d";
    if (recursive) {
      EXPECT_EQ(Files(sub), (Tree{{"Deeper.q7d", "<folder>"}, {"Deeper.q7d/d.txt", "deepest"}, {"Inner.txt", "inner"}}));
    } else {
      // In a shallow unpack, Sub.q7d stays a packed group file. The test still opens its child
      // through a path that runs into it.
      EXPECT_TRUE(IsPackedGroup(sub.string()));
      Q7Group child;
      ASSERT_TRUE(child.Open(sub.string() + "/Deeper.q7d"));
      EXPECT_EQ(Load(child, "d.txt"), "deepest");
    }
    // The snapshot is recursive, so the Work tree should be exactly Round.q7s plus everything
    // under it. Any extra item left in Work breaks this count.
    EXPECT_EQ(Files(Work()).size(), Files(Work() / "Round.q7s").size() + 1) << "a temporary folder is left";
    fs::remove_all(path);
  }
  WriteBytes(Work() / "plain.txt", "plain");
  // A plain file is not a group. Unpacking it fails and the test expects its bytes to be left
  // unchanged.
  EXPECT_FALSE(UnpackDirectory(At("plain.txt")));
  EXPECT_EQ(ReadBytes(Work() / "plain.txt"), "plain");
}

TEST_F(GroupItems, PackingLeavesTheCurrentFolderWhenItIsTheOnePacked) {
  const fs::path folder = Work() / "Current.q7d";
  MakeDefinitionFolder(folder);
  // The guard puts the process back in its starting folder when the test ends, because this test
  // moves the current folder.
  CurrentFolderGuard guard;
  fs::current_path(folder);
  ASSERT_TRUE(PackDirectory(folder.string()));
  // The test expects the current folder to have moved up to the parent, since the folder it was in
  // is replaced by a file.
  EXPECT_EQ(fs::current_path(), Work());
  EXPECT_TRUE(IsPackedGroup(folder.string()));
}

TEST_F(GroupItems, FailedPackLeavesTheFolderAsItWas) {
  const fs::path folder = Work() / "Broken.q7d";
  MakeDefinitionFolder(folder);
  // A link to a file that does not exist cannot be read, which makes packing fail partway through.
  // The test then checks that the folder is unchanged and the scratch folder is empty.
  fs::create_symlink(Work() / "nowhere.bin", folder / "Sub.q7d" / "dangling.bin");  // cannot be read
  const Tree before = Files(Work());
  EXPECT_FALSE(PackDirectory(folder.string()));
  EXPECT_EQ(Files(Work()), before);
  EXPECT_TRUE(fs::is_empty(Scratch()));

  WriteBytes(Work() / "file.txt", "a file");
  // Only existing folders can be packed: a plain file or a missing path is refused.
  EXPECT_FALSE(PackDirectory(At("file.txt")));
  EXPECT_FALSE(PackDirectory(At("missing")));
}

TEST_F(GroupItems, CopyItemBetweenGroupsAndDisk) {
  const std::string source = MakeGroupWithChildren("From.q7s");
  SaveCompressed(Work() / "To.q7s", GroupImage({{"Existing.txt", "existing"}, {"Copy.txt", "replaced"}}));
  WriteBytes(Work() / "disk" / "Disk.txt", "from disk");
  WriteBytes(Work() / "disk" / "Folder" / "f.txt", "in a folder");
  fs::create_directories(Work() / "out");
  // Keeps the source's bytes so the test can show that copying out of a group leaves that group
  // file unchanged.
  const std::string sourceBytes = ReadBytes(source);

  ASSERT_TRUE(CopyItem(source + "/Text.txt", At("To.q7s/Copy.txt")));        // group to group, replacing
  ASSERT_TRUE(CopyItem(source + "/Sub.q7d", At("out/")));                   // a child group to disk
  ASSERT_TRUE(CopyItem(At("disk/Disk.txt"), At("To.q7s/Disk.txt")));         // disk to group
  ASSERT_TRUE(CopyItem(At("disk/Folder"), At("out/FolderCopy")));            // disk to disk, a folder
  ASSERT_TRUE(CopyItem(At("disk/Disk.txt"), At("out/FolderCopy/f.txt")));    // disk to disk, replacing
  ASSERT_TRUE(CopyItem(At("disk/Disk.txt"), At("disk/Disk.txt")));           // onto itself: nothing to do
  EXPECT_EQ(ReadBytes(source), sourceBytes);
  EXPECT_EQ(ReadBytes(Work() / "disk" / "Disk.txt"), "from disk");

  Q7Group to;
  ASSERT_TRUE(to.Open(At("To.q7s")));
  // The replaced entry keeps its place in the table, and the new entry is appended at the end.
  EXPECT_EQ(Names(to), (Strings{"Existing.txt", "Copy.txt", "Disk.txt"}));
  EXPECT_EQ(Load(to, "Copy.txt"), "text entry");
  EXPECT_EQ(Load(to, "Disk.txt"), "from disk");
  EXPECT_EQ(Load(to, "Existing.txt"), "existing");
  to.Close();
  Q7Group copied;
  // A child group copied to disk stays a packed file, and its own child group can still be reached
  // by a path through it.
  ASSERT_TRUE(copied.Open(At("out/Sub.q7d/Deeper.q7d"))) << copied.GetError();
  EXPECT_EQ(Load(copied, "d.txt"), "deepest");
  copied.Close();
  EXPECT_EQ(Files(Work() / "out" / "FolderCopy"), (Tree{{"f.txt", "from disk"}}));

  EXPECT_FALSE(CopyItem(source + "/Missing.txt", At("out/")));
  EXPECT_FALSE(CopyItem(At("disk/Disk.txt"), At("Missing.q7s/Disk.txt")));
  // Failed copies, like the successful ones, must leave nothing in the library's temporary folder.
  EXPECT_TRUE(fs::is_empty(Scratch()));
  Strings left;
  for (const auto& [name, bytes] : Files(Work() / "out")) left.push_back(name);
  EXPECT_EQ(left, (Strings{"FolderCopy", "FolderCopy/f.txt", "Sub.q7d"})) << "a temporary file is left";
}

// Links can make a folder endless; copying it fails and leaves nothing. Pipes are left out of a
// copy, never opened.
TEST_F(GroupItems, CopiesOfFoldersEndAtLinkLoopsAndLeavePipesOut) {
  WriteBytes(Work() / "Loop" / "a.txt", "a");
  // Both links point at their own folder, so walking Loop by following links never ends. The test
  // expects the copy to fail and leave the Work tree exactly as it was.
  fs::create_symlink(".", Work() / "Loop" / "A");
  fs::create_symlink(".", Work() / "Loop" / "B");
  const Tree before = Files(Work());
  EXPECT_FALSE(CopyItem(At("Loop"), At("Copy")));
  EXPECT_EQ(Files(Work()), before);

  WriteBytes(Work() / "Piped" / "a.txt", "a");
  // mkfifo creates a named pipe on disk. Opening it for reading would wait for a writer, so a copy
  // that tried to open it would not finish.
  ASSERT_EQ(::mkfifo((Work() / "Piped" / "pipe").c_str(), 0600), 0);
  ASSERT_TRUE(CopyItem(At("Piped"), At("PipedCopy")));
  EXPECT_EQ(Files(Work() / "PipedCopy"), (Tree{{"a.txt", "a"}}));
}

TEST_F(GroupItems, MoveItemRemovesTheSourceAndEraseItemRemovesItems) {
  const std::string source = MakeGroupWithChildren("From.q7s");
  SaveCompressed(Work() / "To.q7s", GroupImage({}));
  WriteBytes(Work() / "disk.txt", "on disk");

  // Moves a child group into another group under a new name. Afterwards the source keeps only
  // Text.txt, and the moved group's own child group still opens by a path.
  ASSERT_TRUE(MoveItem(source + "/Sub.q7d", At("To.q7s/Moved.q7d")));
  ASSERT_TRUE(MoveItem(At("disk.txt"), At("To.q7s/disk.txt")));
  EXPECT_FALSE(fs::exists(Work() / "disk.txt"));
  Q7Group group;
  ASSERT_TRUE(group.Open(source));
  EXPECT_EQ(Names(group), (Strings{"Text.txt"}));
  group.Close();
  ASSERT_TRUE(group.Open(At("To.q7s/Moved.q7d/Deeper.q7d")));
  EXPECT_EQ(Load(group, "d.txt"), "deepest");
  group.Close();
  ASSERT_TRUE(group.Open(At("To.q7s")));
  EXPECT_EQ(Load(group, "disk.txt"), "on disk");
  group.Close();

  WriteBytes(Work() / "Tree" / "a" / "b.txt", "b");
  WriteBytes(Work() / "ReadOnly.txt", "r");
  // A read-only file, which EraseItem is still expected to remove.
  fs::permissions(Work() / "ReadOnly.txt", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(EraseItem(At("Tree")));
  EXPECT_TRUE(EraseItem(At("ReadOnly.txt")));
  EXPECT_FALSE(fs::exists(Work() / "Tree"));
  EXPECT_FALSE(fs::exists(Work() / "ReadOnly.txt"));
  EXPECT_TRUE(fs::is_empty(Scratch()));
}

TEST_F(GroupItems, MovingAnItemOntoItselfKeepsIt) {
  const std::string group = MakeGroupWithChildren("Same.q7s");
  WriteBytes(Work() / "disk" / "Keep.txt", "keep me");
  // "keep.TXT" differs from "Keep.txt" only in case and is treated as the same item. The move
  // succeeds and the file stays where it is with its bytes.
  EXPECT_TRUE(MoveItem(At("disk/Keep.txt"), At("disk/keep.TXT")));
  // A folder as the target means the file's own folder, so this move is also onto itself.
  EXPECT_TRUE(MoveItem(At("disk/Keep.txt"), At("disk/")));
  EXPECT_EQ(ReadBytes(Work() / "disk" / "Keep.txt"), "keep me");
  EXPECT_TRUE(MoveItem(group + "/Text.txt", group + "/Text.txt"));
  Q7Group same;
  ASSERT_TRUE(same.Open(group));
  EXPECT_TRUE(same.FindEntry("Text.txt"));
}

TEST_F(GroupItems, MovingAFolderGroupsOwnItemOntoItselfKeepsIt) {
  const fs::path folder = Work() / "Folder";
  WriteBytes(folder / "Keep.txt", "keep me");
  WriteBytes(folder / "Sub" / "x.txt", "in the subfolder");
  const Tree original = Files(folder);
  CurrentFolderGuard current;
  // Relative spellings such as "Folder//Keep.txt" are resolved against Work, so the test changes
  // the current folder to Work; the guard restores it.
  fs::current_path(Work());

  // The same item spelled in other ways: other case, "." and doubled separators, relative.
  Q7Group group;
  ASSERT_TRUE(group.Open(folder.string()));
  const struct {
    std::string Path, Name;
  } moves[] = {
      {At("Folder/Keep.txt"), "Keep.txt"}, {At("Folder/Keep.txt"), "KEEP.txt"}, {At("Folder/./Keep.txt"), ""},
      {"Folder//Keep.txt", ""},            {At("Folder/Sub"), "sub"},          {"./Folder/Sub", ""},
  };
  for (const auto& move : moves) {
    // An empty Name selects the one-argument Move, which keeps the item's own name.
    EXPECT_TRUE(move.Name.empty() ? group.Move(move.Path) : group.Move(move.Path, move.Name)) << move.Path;
    EXPECT_EQ(Files(folder), original) << move.Path << " as " << move.Name;
  }
  // "Sub/.." leads back to Folder, so this copies Keep.txt onto itself. The file must survive, and
  // the next snapshot check depends on it.
  EXPECT_TRUE(group.AddEntryOnDisk(At("Folder/Sub/../Keep.txt"), "Keep.txt", MoveMode::Copy));
  group.Close();

  const std::string targets[] = {At("Folder/./Keep.txt"), At("Folder") + "//Keep.txt", "Folder/Keep.txt"};
  for (const std::string& target : targets) {
    EXPECT_TRUE(MoveItem(At("Folder/Keep.txt"), target)) << target;
    // A trailing "./" still names Folder itself, which is Sub's own folder.
    EXPECT_TRUE(MoveItem("Folder/Sub", At("Folder/./")));
    EXPECT_EQ(Files(folder), original) << target;
  }
  EXPECT_TRUE(fs::is_empty(Scratch()));
}

}  // namespace
