// q7group_tool_test.cpp -- the q7group program run as modders run it: packing a folder tree,
// listing, testing and unpacking it again, the editing commands, exit codes and messages, and
// groups made to break it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/os/file.h"
#include "tests/group/group_fixture.h"
#include "tests/support/per_item_cost.h"

namespace {

using namespace grouptest;

// Exit starts at -1 and keeps that value unless Finish stores what the process wait returned, so a
// run that was never finished is easy to tell apart from a real exit code.
struct ToolRun {
  int Exit = -1;
  std::string Out, Err;
};

// The tool started and still running; its output goes to files of its own.
struct StartedTool {
  // Owns the started shell. Once that shell has exec'd the tool, the two are the same process, so
  // waiting on it waits for q7group itself.
  std::unique_ptr<ChildProcess> Process;
  // A folder of its own for this run, holding out.txt and err.txt. These files are complete only
  // after the process has ended.
  fs::path Output;

  // Call this once per started tool. It waits first and reads the output files afterwards, because
  // reading them earlier could return only part of what the tool wrote.
  ToolRun Finish() {
    ToolRun run;
    run.Exit = Process->Wait();
    run.Out = ReadBytes(Output / "out.txt");
    run.Err = ReadBytes(Output / "err.txt");
    return run;
  }
};

// Runs the real q7group binary as a child process in the fixture's work folder. It adds helpers
// that build a content tree and predict the packed image size from the files on disk.
class GroupTool : public GroupTest {
 protected:
  // Starts the built tool in the work folder; its output is kept outside it, apart for each `tag`.
  StartedTool Start(const std::vector<std::string>& arguments, const std::string& tag = "tool") {
    // Output goes under Temp.Path() rather than Work(), so comparisons of Snapshot(Work()) never
    // see it. The tag keeps two tools running at once, such as "one" and "other" in the racing
    // test, from writing to the same files.
    const fs::path output = Temp.Path() / "output" / tag;
    fs::create_directories(output);
    // The shell sees $0 as the tool path and "$@" as the arguments that follow. The redirect
    // targets come from environment variables, so the paths need no quoting inside the script.
    // exec replaces the shell, so the exit status is the tool's own.
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >\"$Q7_OUT\" 2>\"$Q7_ERR\"",
                                      std::string(VEXIL_GAME_DIR) + "/q7group"};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    // The map is handed to the child as its environment and supplies the two variables the script
    // reads. SOURCE_DATE_EPOCH is pinned to FixedTime, and the repacking check in the first test
    // relies on that to get identical bytes.
    auto child = std::make_unique<ChildProcess>("/bin/sh", shell,
                                                std::map<std::string, std::string>{
                                                    {"Q7_OUT", (output / "out.txt").string()},
                                                    {"Q7_ERR", (output / "err.txt").string()},
                                                    {"SOURCE_DATE_EPOCH", std::to_string(FixedTime)}},
                                                Work().string());
    return StartedTool{std::move(child), output};
  }

  // Runs the built tool in the work folder and waits for it.
  ToolRun Run(const std::vector<std::string>& arguments) { return Start(arguments).Finish(); }

  // Nested definition folders with text, binary and empty files and an empty subfolder.
  void MakeContentTree(const fs::path& root) {
    // CRLF text, random binary data, a C-like script and an empty file, so packing has to keep
    // line endings, arbitrary bytes and a zero-length entry exactly.
    WriteBytes(root / "DefCore.txt", "[DefCore]\r\nid=OBJS\r\n");
    WriteBytes(root / "Graphics.bmp", NoiseBytes(50000, 41));
    WriteBytes(root / "Script.c", "#strict\nfunc Initialize() { return 1; }\n");
    WriteBytes(root / "Empty.txt", "");
    // Two levels of nested .q7d folders, Crew.q7d and Crew.q7d/Wing.q7d. A deep unpack must
    // rebuild both levels, and a shallow unpack must leave Crew.q7d packed.
    WriteBytes(root / "Crew.q7d" / "DefCore.txt", "[DefCore]\r\nid=CREW\r\n");
    WriteBytes(root / "Crew.q7d" / "Portrait.bmp", NoiseBytes(3000, 42));
    // 20000 zero bytes followed by 10 random ones, which gives a file that compresses very well
    // but is not entirely uniform.
    WriteBytes(root / "Crew.q7d" / "Wing.q7d" / "Data.bin", std::string(20000, '\0') + NoiseBytes(10, 43));
    WriteBytes(root / "Crew.q7d" / "Wing.q7d" / "Names.txt", "Ann\nBob\n");
    // An empty subfolder that has no files, so it still has to come back after a pack and unpack
    // round trip.
    fs::create_directories(root / "Empty.q7d");
    // Times are set only after every file has been written, since writing would update them again.
    // Each regular file gets a distinct time: the first one visited gets 1600000060, the next
    // 1600000120, and so on. FileTimes can therefore tell if unpacking restored them wrongly.
    std::int64_t time = 1600000000;
    for (const auto& item : fs::recursive_directory_iterator(root))
      if (item.is_regular_file()) os::SetFileTime(item.path().string(), time += 60);
  }

  // The decompressed size a folder packs into: header, a record per item, files, child groups.
  static std::uint64_t ImageSizeOf(const fs::path& folder) {
    // The sum is computed recursively. For example, a folder holding a 10-byte file and an empty
    // subfolder comes to Header + (Record + 10) + (Record + Header).
    std::uint64_t size = GroupHeaderSize;
    for (const auto& item : fs::directory_iterator(folder))
      size += GroupRecordSize + (item.is_directory() ? ImageSizeOf(item.path()) : item.file_size());
    return size;
  }

  // Keys are paths relative to root in generic form, so two maps taken of the same tree at
  // different moments compare equal. Only regular files are recorded.
  std::map<std::string, std::int64_t> FileTimes(const fs::path& root) {
    std::map<std::string, std::int64_t> times;
    for (const auto& item : fs::recursive_directory_iterator(root))
      if (item.is_regular_file())
        times[fs::relative(item.path(), root).generic_string()] = os::GetFileInfo(item.path().string()).ModifiedTime;
    return times;
  }
};

TEST_F(GroupTool, PackedTreeListsTestsAndUnpacksToTheSameTree) {
  const fs::path root = Work() / "Objects.q7d";
  MakeContentTree(root);
  // The expected tree, file times and image size are all taken before packing, because packing
  // turns the folder into a single file.
  const auto tree = Snapshot(root);
  const auto times = FileTimes(root);
  const std::uint64_t imageSize = ImageSizeOf(root);

  ToolRun run = Run({"pack", "Objects.q7d"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  ASSERT_TRUE(fs::is_regular_file(root));
  const std::string packed = ReadBytes(root);
  // The packed file is decompressed by a reader other than the tool. Its decompressed length must
  // match ImageSizeOf, which means one header per group and one record per item, with nothing
  // extra.
  const auto image = Inflate(root);
  ASSERT_TRUE(image) << "Python's zlib refused the packed file";
  EXPECT_EQ(image->size(), imageSize);

  run = Run({"list", "Objects.q7d"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  for (const char* name : {"DefCore.txt", "Graphics.bmp", "Script.c", "Empty.txt", "Crew.q7d", "Empty.q7d"})
    EXPECT_NE(run.Out.find(name), std::string::npos) << name << " not in\n" << run.Out;
  // Six lines for the six top-level items: four files plus Crew.q7d and Empty.q7d. The contents of
  // Crew.q7d are therefore not listed as separate lines.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 6) << run.Out;
  EXPECT_NE(run.Out.find("packed"), std::string::npos);

  run = Run({"test", "Objects.q7d"});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("1 streams checked"), std::string::npos) << run.Out;

  run = Run({"unpack", "Objects.q7d"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // Unpacking must restore both the contents and the modification times of every file.
  EXPECT_EQ(Snapshot(root), tree);
  EXPECT_EQ(FileTimes(root), times);
  // The single extra item in the work folder's snapshot is Objects.q7d itself. Anything more would
  // be a leftover from unpacking.
  EXPECT_EQ(Snapshot(Work()).size(), tree.size() + 1) << "something besides the folder was left";

  // With the same tree and SOURCE_DATE_EPOCH, packing again gives the same bytes.
  run = Run({"pack", "Objects.q7d"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // Compares the whole byte string. This only holds because the tree, its file times and
  // SOURCE_DATE_EPOCH are all unchanged since the first pack.
  EXPECT_TRUE(ReadBytes(root) == packed);
}

TEST_F(GroupTool, ShallowUnpackKeepsChildGroupsPacked) {
  MakeContentTree(Work() / "Objects.q7d");
  ASSERT_EQ(Run({"pack", "Objects.q7d"}).Exit, 0);
  const ToolRun run = Run({"unpack", "Objects.q7d", "--shallow"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // With --shallow only the top level becomes a folder. Crew.q7d stays a regular file and must
  // still be recognised as a packed group.
  EXPECT_TRUE(fs::is_regular_file(Work() / "Objects.q7d" / "Crew.q7d"));
  EXPECT_TRUE(IsPackedGroup((Work() / "Objects.q7d" / "Crew.q7d").string()));
  EXPECT_EQ(ReadBytes(Work() / "Objects.q7d" / "Script.c"), "#strict\nfunc Initialize() { return 1; }\n");
}

TEST_F(GroupTool, EditingCommandsChangeTheGroup) {
  WriteBytes(Work() / "Graphics.bmp", "bitmap");
  WriteBytes(Work() / "DefCore.txt", "defcore");
  WriteBytes(Work() / "Readme.doc", "readme");
  WriteBytes(Work() / "Sound.wav", "sound");
  // The resulting names come out in an order different from the command line, so the add command
  // files entries in an order of its own.
  ToolRun run = Run({"add", "Unit.q7d", "Readme.doc", "Graphics.bmp", "DefCore.txt", "Sound.wav"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Unit.q7d")));
  EXPECT_EQ(Names(group), (std::vector<std::string>{"DefCore.txt", "Graphics.bmp", "Sound.wav", "Readme.doc"}));
  group.Close();

  EXPECT_EQ(Run({"rename", "Unit.q7d", "Readme.doc", "Info.doc"}).Exit, 0);
  // Patterns are separated by ';' and matched without regard to case, so graphics.BMP removes
  // Graphics.bmp. That leaves DefCore.txt and Info.doc.
  EXPECT_EQ(Run({"delete", "Unit.q7d", "*.wav;graphics.BMP"}).Exit, 0);
  // The list sort moves entries matching *.doc ahead of those matching *.txt, which gives the
  // order Info.doc, DefCore.txt checked below.
  EXPECT_EQ(Run({"sort", "Unit.q7d", "*.doc|*.txt"}).Exit, 0);
  fs::create_directories(Work() / "out");
  EXPECT_EQ(Run({"extract", "Unit.q7d", "*.doc", "out"}).Exit, 0);
  EXPECT_EQ(ReadBytes(Work() / "out" / "Info.doc"), "readme");
  ASSERT_TRUE(group.Open(At("Unit.q7d")));
  EXPECT_EQ(Names(group), (std::vector<std::string>{"Info.doc", "DefCore.txt"}));
}

// Exit 2 is for an argument shape the tool cannot parse. Exit 1 is for a well-formed command that
// fails: a missing group, a file that is not a group, a pattern with no match, or renaming to
// B.TXT while b.txt is in the group.
TEST_F(GroupTool, UsageErrorsExitTwoAndFailuresExitOneWithAMessage) {
  WriteBytes(Work() / "plain.txt", "plain");
  SaveCompressed(Work() / "G.q7g", GroupImage({{"a.txt", "a"}, {"b.txt", "b"}}));
  const struct {
    std::vector<std::string> Arguments;
    int Exit;
  } cases[] = {
      {{}, 2},
      {{"bogus", "G.q7g"}, 2},
      {{"list"}, 2},
      {{"list", "G.q7g", "extra"}, 2},
      {{"rename", "G.q7g", "a.txt"}, 2},
      {{"extract", "G.q7g"}, 2},
      {{"list", "missing.q7g"}, 1},
      {{"unpack", "plain.txt"}, 1},
      {{"pack", "plain.txt"}, 1},
      {{"extract", "G.q7g", "none.*"}, 1},
      {{"delete", "G.q7g", "none.*"}, 1},
      {{"rename", "G.q7g", "a.txt", "B.TXT"}, 1},
      {{"add", "G.q7g", "missing.txt"}, 1},
      {{"test", "plain.txt"}, 1},
  };
  const std::string before = ReadBytes(Work() / "G.q7g");
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.Arguments) shown += argument + " ";
    const ToolRun run = Run(c.Arguments);
    EXPECT_EQ(run.Exit, c.Exit) << shown;
    if (c.Exit == 2) {
      // An rfind with position 0 finds the text only at the very start, so this checks that stderr
      // begins with the usage line.
      EXPECT_EQ(run.Err.rfind("usage: q7group", 0), 0u) << shown << ": " << run.Err;
    } else {
      EXPECT_NE(run.Err.find("q7group: "), std::string::npos) << shown << ": " << run.Err;
    }
  }
  // Compared once after all cases, so none of the failing delete, rename, add or extract commands
  // may have rewritten G.q7g.
  EXPECT_EQ(ReadBytes(Work() / "G.q7g"), before) << "a failed command changed the group";
}

TEST_F(GroupTool, FailedAddLeavesTheGroupAsItWas) {
  SaveCompressed(Work() / "G.q7g", GroupImage({{"a.txt", "a"}}));
  WriteBytes(Work() / "good.txt", "good");
  WriteBytes(Work() / "Tree.q7d" / "t.txt", "tree");
  const auto before = Snapshot(Work());
  // What was added before the failing item is not written; a group the command made is removed.
  const std::vector<std::string> failingAdds[] = {{"add", "G.q7g", "good.txt", "missing.txt"},
                                                  {"add", "G.q7g", "Tree.q7d", "missing.txt"},
                                                  {"add", "New.q7g", "good.txt", "missing.txt"}};
  for (const std::vector<std::string>& arguments : failingAdds) {
    SCOPED_TRACE(arguments[1] + " " + arguments[2]);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("q7group: cannot add missing.txt"), std::string::npos) << run.Err;
    EXPECT_TRUE(Snapshot(Work()) == before) << "the group changed or a file was left";
  }
  // The same items without missing.txt succeed, which shows the failures above came only from the
  // missing item.
  EXPECT_EQ(Run({"add", "G.q7g", "good.txt", "Tree.q7d"}).Exit, 0);
  EXPECT_EQ(Run({"test", "G.q7g"}).Exit, 0);
}

TEST_F(GroupTool, PackedGroupInAFolderIsMergedAndCopiedIntact) {
  // A packed group lying in a plain folder, made by the tool from real files.
  WriteBytes(Work() / "Folder" / "Inner.q7g" / "Text.txt", "inner text");
  WriteBytes(Work() / "Folder" / "Inner.q7g" / "Data.bin", NoiseBytes(150000, 61));
  ASSERT_EQ(Run({"pack", "Folder/Inner.q7g"}).Exit, 0);
  const std::string packed = ReadBytes(Work() / "Folder" / "Inner.q7g");
  const auto image = Inflate(Work() / "Folder" / "Inner.q7g");
  ASSERT_TRUE(image);

  // The folder reads the entry as a packed group: its decompressed image, whole.
  Q7Group folder;
  ASSERT_TRUE(folder.Open(At("Folder")));
  GroupEntryInfo info;
  // A packed group lying in a plain folder is reported as packed, with the size of its
  // decompressed image rather than its size on disk.
  ASSERT_TRUE(folder.FindEntry("Inner.q7g", &info));
  EXPECT_TRUE(info.Packed);
  EXPECT_EQ(info.Size, image->size());
  std::vector<std::uint8_t> contents;
  ASSERT_TRUE(folder.LoadEntry("Inner.q7g", contents)) << folder.GetError();
  EXPECT_TRUE(AsString(contents) == *image);

  // Merged into a group file and into another folder, and copied into a group file.
  SaveCompressed(Work() / "Merged.q7g", GroupImage({}));
  SaveCompressed(Work() / "Copied.q7g", GroupImage({}));
  fs::create_directories(Work() / "OtherFolder");
  for (const char* target : {"Merged.q7g", "OtherFolder"}) {
    Q7Group into;
    ASSERT_TRUE(into.Open(At(target)));
    // Merged once into a group file and once into a folder. Each result is checked below against
    // the original packed bytes.
    ASSERT_TRUE(into.Merge(folder, "Inner.q7g")) << target << ": " << into.GetError();
    ASSERT_TRUE(into.Close()) << target << ": " << into.GetError();
  }
  folder.Close();
  // CopyItem takes a path that runs into a group file, so Inner.q7g is written as an entry of
  // Copied.q7g.
  ASSERT_TRUE(CopyItem(At("Folder/Inner.q7g"), At("Copied.q7g/Inner.q7g")));

  // In a folder the merged entry becomes a file again and must equal the packed file byte for
  // byte, not its decompressed image.
  EXPECT_TRUE(ReadBytes(Work() / "OtherFolder" / "Inner.q7g") == packed);
  for (const char* group : {"Merged.q7g", "Copied.q7g"}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(Run({"test", group}).Exit, 0);
    fs::remove_all(Work() / "out");
    fs::create_directories(Work() / "out");
    ASSERT_EQ(Run({"extract", group, "Inner.q7g", "out"}).Exit, 0);
    // Extracting from either group file must give back the original packed file, which must then
    // pass the tool's own test.
    EXPECT_TRUE(ReadBytes(Work() / "out" / "Inner.q7g") == packed) << "not the file that was in the folder";
    const ToolRun run = Run({"test", "out/Inner.q7g"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
  }
}

TEST_F(GroupTool, DamagedStreamFailsTheTest) {
  for (const std::size_t size : {std::size_t{100}, std::size_t{200000}}) {
    SCOPED_TRACE(size);
    SaveCompressed(Work() / "Damaged.q7g", GroupImage({{"Data.bin", NoiseBytes(size, 51)}}));
    ASSERT_EQ(Run({"test", "Damaged.q7g"}).Exit, 0);
    std::string bytes = ReadBytes(Work() / "Damaged.q7g");
    // The stream ends with 8 trailer bytes, a CRC followed by a length. Index size-7 is the second
    // CRC byte, and one bit of it is flipped. A clean run before the flip shows that the flipped
    // bit alone is what makes the test fail.
    bytes[bytes.size() - 7] = static_cast<char>(bytes[bytes.size() - 7] ^ 0x10);  // a CRC byte
    WriteBytes(Work() / "Damaged.q7g", bytes);
    const ToolRun run = Run({"test", "Damaged.q7g"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("q7group: "), std::string::npos) << run.Err;
  }
}

TEST_F(GroupTool, UnpackRefusesEntryNamesThatArePaths) {
  const std::string absolute = (Work() / "outside.txt").string();
  for (const std::string& name : {std::string("../x.txt"), std::string("../../y.txt"), absolute, std::string("a/b.txt"),
                                  std::string("C:x.txt"), std::string("..")}) {
    SCOPED_TRACE(name);
    fs::remove_all(Work());
    fs::create_directories(Work() / "in" / "a");
    SaveCompressed(Work() / "in" / "Bad.q7d", GroupImage({{"Good.txt", "good"}, {name, "evil"}}));
    const auto before = Snapshot(Work());

    ToolRun run = Run({"list", "in/Bad.q7d"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    // The list prints each name followed by a space, so even a path-like name appears exactly as
    // stored.
    EXPECT_NE(run.Out.find(name + " "), std::string::npos) << run.Out;
    for (const char* shallow : {"--shallow", ""}) {
      // An empty string here stands for "no option", so the argument list is built without it
      // rather than passing "".
      run = Run(std::string(shallow).empty() ? std::vector<std::string>{"unpack", "in/Bad.q7d"}
                                             : std::vector<std::string>{"unpack", "in/Bad.q7d", shallow});
      EXPECT_EQ(run.Exit, 1) << shallow;
      EXPECT_NE(run.Err.find("q7group: cannot unpack"), std::string::npos) << run.Err;
      // Both deep and shallow unpack must refuse and leave the work folder exactly as the snapshot
      // recorded it.
      EXPECT_EQ(Snapshot(Work()), before) << shallow;
    }
  }
}

TEST_F(GroupTool, PackAcceptsAFolderGivenWithATrailingSeparator) {
  MakeContentTree(Work() / "Objects.q7d");
  const ToolRun run = Run({"pack", "Objects.q7d/"});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(IsPackedGroup(At("Objects.q7d")));
}

TEST_F(GroupTool, DeeplyNestedGroupGivesAnErrorNotACrash) {
  // Each level: a header and one record for a packed child holding all the levels below.
  const int depth = 10000;
  const std::size_t level = GroupHeaderSize + GroupRecordSize;
  // For example, with depth 2: total = 2·level + Header. Level 0 claims total − level = level +
  // Header, which is the next level plus the closing empty group. The last level claims total −
  // level·depth = Header, the empty group alone.
  const std::size_t total = level * depth + GroupHeaderSize;
  std::string image;
  image.reserve(total);
  for (int i = 0; i < depth; ++i) {
    // The record carries no bytes of its own but claims everything that follows, so the next block
    // is read as this child's contents.
    std::string block = GroupImage({ImageEntry("n", "", true).Claiming(static_cast<std::uint32_t>(total - level * (i + 1)))});
    image += block;
  }
  image += GroupImage({});
  SaveCompressed(Work() / "Deep.q7g", image);
  const ToolRun run = Run({"test", "Deep.q7g"});
  // Either answer is accepted. The test only requires that the tool ends on its own rather than
  // being killed.
  EXPECT_TRUE(run.Exit == 0 || run.Exit == 1) << "ended by a signal";
}

// Two programs adding to one group at once, and to two groups whose names differ only in the
// extension (their temporary files once had the same name): both groups stay intact, and every
// add that reported success is in its group.
TEST_F(GroupTool, RacingAddsKeepTheGroupsIntactAndEveryAdd) {
  // The first pair sends both tools to one group. The second pair sends them to two groups whose
  // names differ only in the extension.
  const std::pair<std::string, std::string> pairs[] = {{"G.q7g", "G.q7g"}, {"G.q7g", "G.q7s"}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " and " + second);
    fs::remove_all(Work());
    WriteBytes(Work() / "seed.txt", "seed");
    ASSERT_EQ(Run({"add", first, "seed.txt"}).Exit, 0);
    ASSERT_EQ(Run({"add", second, "seed.txt"}).Exit, 0);
    std::map<std::string, std::vector<std::string>> added;
    // Each round starts both adds before waiting on either, so the two runs overlap. The seeds
    // 2·round and 2·round+1 give every added file distinct contents.
    for (int round = 0; round < 50; ++round) {
      const std::string a = "a" + std::to_string(round) + ".bin", b = "b" + std::to_string(round) + ".bin";
      WriteBytes(Work() / a, NoiseBytes(8000, static_cast<std::uint32_t>(2 * round)));
      WriteBytes(Work() / b, NoiseBytes(8000, static_cast<std::uint32_t>(2 * round + 1)));
      StartedTool one = Start({"add", first, a}, "one");
      StartedTool other = Start({"add", second, b}, "other");
      const ToolRun runOne = one.Finish(), runOther = other.Finish();
      EXPECT_EQ(runOne.Exit, 0) << a << ": " << runOne.Err;
      EXPECT_EQ(runOther.Exit, 0) << b << ": " << runOther.Err;
      // Only adds that reported success are recorded. When both tools target the same group, both
      // names end up under the same key.
      if (runOne.Exit == 0) added[first].push_back(a);
      if (runOther.Exit == 0) added[second].push_back(b);
    }
    for (const auto& [group, names] : added) {
      const ToolRun test = Run({"test", group});
      EXPECT_EQ(test.Exit, 0) << group << ": " << test.Err;
      const ToolRun list = Run({"list", group});
      for (const std::string& name : names)
        EXPECT_NE(list.Out.find(name + " "), std::string::npos) << group << " lost " << name;
    }
    // The check is made after all rounds, once no tool is running any more. Files with these
    // extensions are what this check counts as leftover temporary files.
    for (const auto& item : fs::directory_iterator(Work()))
      EXPECT_TRUE(item.path().extension() != ".000" && item.path().extension() != ".001") << "left " << item.path();
  }
}

// A group or folder reached through a link is changed where it is; the link stays a link.
TEST_F(GroupTool, ItemsBehindLinksAreUpdatedNotReplaced) {
  WriteBytes(Work() / "y.txt", "y");
  WriteBytes(Work() / "z.txt", "z");
  fs::create_directories(Work() / "real");
  ASSERT_EQ(Run({"add", "real/G.q7g", "y.txt"}).Exit, 0);
  // The link target is relative and resolves from the link's own folder, Work().
  fs::create_symlink("real/G.q7g", Work() / "L.q7g");
  ToolRun run = Run({"add", "L.q7g", "z.txt"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(fs::is_symlink(Work() / "L.q7g"));
  run = Run({"list", "real/G.q7g"});
  EXPECT_NE(run.Out.find("y.txt "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("z.txt "), std::string::npos) << run.Out;
  EXPECT_EQ(Run({"test", "L.q7g"}).Exit, 0);

  MakeContentTree(Work() / "real" / "Tree.q7d");
  fs::create_symlink("real/Tree.q7d", Work() / "Linked.q7d");
  ASSERT_EQ(Run({"pack", "Linked.q7d"}).Exit, 0);
  EXPECT_TRUE(fs::is_symlink(Work() / "Linked.q7d"));
  EXPECT_TRUE(IsPackedGroup(At("real/Tree.q7d")));
  ASSERT_EQ(Run({"unpack", "Linked.q7d"}).Exit, 0);
  EXPECT_TRUE(fs::is_symlink(Work() / "Linked.q7d"));
  EXPECT_TRUE(fs::is_directory(Work() / "real" / "Tree.q7d"));
  EXPECT_EQ(ReadBytes(Work() / "real" / "Tree.q7d" / "Script.c"), "#strict\nfunc Initialize() { return 1; }\n");
  // real must hold only G.q7g and Tree.q7d.
  EXPECT_EQ(std::distance(fs::directory_iterator(Work() / "real"), fs::directory_iterator()), 2)
      << "a temporary file was left";
}

// Links that lead back up make a folder endless; packing says so and stops. A definition folder
// linked in from elsewhere is no loop and packs as a child group; a pipe is left out, never opened.
TEST_F(GroupTool, FolderLoopsFailPipesAreSkippedLinkedFoldersPack) {
  WriteBytes(Work() / "Loop.q7d" / "a.txt", "a");
  // Both links point at Loop.q7d itself, so following A.q7d/B.q7d/A.q7d… would never end.
  fs::create_symlink(".", Work() / "Loop.q7d" / "A.q7d");
  fs::create_symlink(".", Work() / "Loop.q7d" / "B.q7d");
  const auto before = Snapshot(Work());
  ToolRun run = Run({"pack", "Loop.q7d"});
  EXPECT_EQ(run.Exit, 1) << "-1: the pack did not end";
  EXPECT_NE(run.Err.find("Folder loop"), std::string::npos) << run.Err;
  EXPECT_TRUE(fs::is_symlink(Work() / "Loop.q7d" / "A.q7d"));
  // The failed pack leaves the links and the folder as they were, and leaves nothing in Scratch().
  EXPECT_TRUE(fs::is_directory(Work() / "Loop.q7d"));
  EXPECT_TRUE(fs::is_empty(Scratch()));

  MakeContentTree(Work() / "Other.q7d");
  WriteBytes(Work() / "Unit.q7d" / "DefCore.txt", "[DefCore]\r\nid=UNIT\r\n");
  // The link is resolved relative to Unit.q7d and reaches Work()/Other.q7d, a folder outside
  // Unit.q7d rather than an ancestor of it, so it is not a loop.
  fs::create_symlink("../Other.q7d", Work() / "Unit.q7d" / "Linked.q7d");
  ASSERT_EQ(::mkfifo((Work() / "Unit.q7d" / "Pipe.txt").c_str(), 0600), 0);
  run = Run({"list", "Unit.q7d"});
  EXPECT_EQ(run.Exit, 0) << "-1: listing opened the pipe";
  EXPECT_EQ(run.Out.find("Pipe.txt"), std::string::npos) << run.Out;
  run = Run({"pack", "Unit.q7d"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // The pipe is reported on stderr and left out, yet the pack still succeeds.
  EXPECT_NE(run.Err.find("Skipping"), std::string::npos) << run.Err;
  run = Run({"list", "Unit.q7d"});
  EXPECT_NE(run.Out.find("Linked.q7d"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("Pipe.txt"), std::string::npos) << run.Out;
  EXPECT_EQ(Run({"test", "Unit.q7d"}).Exit, 0);
  EXPECT_TRUE(fs::is_directory(Work() / "Other.q7d")) << "the linked folder stays where it is";
}

// Names come from files anybody can make: control characters reach the terminal only escaped,
// and names that extraction would refuse never enter a group.
TEST_F(GroupTool, NamesAreShownEscapedAndUnsafeNamesAreRefused) {
  const std::string clear = "\x1b[2J", bell = "\x07";
  SaveCompressed(Work() / "G.q7g",
                 GroupImage({{"a.txt", "a"}, {clear + "evil.txt", "e"}, {"ring" + bell + ".txt", "r"}}));
  const auto hasControl = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\x1b' || c == '\x07'; });
  };
  ToolRun run = Run({"list", "G.q7g"});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_FALSE(hasControl(run.Out)) << run.Out;
  // A control byte is printed as a backslash-x hex escape, so the terminal never receives it raw.
  EXPECT_NE(run.Out.find("\\x1b[2Jevil.txt "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("ring\\x07.txt "), std::string::npos) << run.Out;
  fs::create_directories(Work() / "out");
  run = Run({"extract", "G.q7g", "*.txt", "out"});  // progress lines and errors name the entries
  // The run fails because names with control bytes cannot be extracted. Its stderr names those
  // entries in escaped form only.
  EXPECT_EQ(run.Exit, 1);
  EXPECT_FALSE(hasControl(run.Err)) << run.Err;
  EXPECT_NE(run.Err.find("\\x1b"), std::string::npos) << run.Err;

  const std::string before = ReadBytes(Work() / "G.q7g");
  // Covers an empty name, the two dot names, path-like names and a name with a control byte. Each
  // must be refused without echoing raw control bytes.
  for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../x.txt"),
                                  std::string("a/b.txt"), std::string("C:x.txt"), "x" + bell + ".txt"}) {
    SCOPED_TRACE(name);
    run = Run({"rename", "G.q7g", "a.txt", name});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("q7group: "), std::string::npos) << run.Err;
    EXPECT_FALSE(hasControl(run.Err)) << run.Err;
  }
  WriteBytes(Work() / ("new" + clear + ".txt"), "n");
  for (const std::string& path : {"new" + clear + ".txt", std::string(".."), std::string(".")}) {
    SCOPED_TRACE(path);
    run = Run({"add", "G.q7g", path});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("q7group: cannot add"), std::string::npos) << run.Err;
    EXPECT_FALSE(hasControl(run.Err)) << run.Err;
  }
  EXPECT_EQ(ReadBytes(Work() / "G.q7g"), before) << "a refused name changed the group";
  // A bad name already stored in the group can still be renamed to a good one.
  run = Run({"rename", "G.q7g", clear + "evil.txt", "tamed.txt"});  // a bad name may be mended
  EXPECT_EQ(run.Exit, 0) << run.Err;
}

// Listing prints each entry with its time, looked up by name: a large group costs about the same
// per entry as a small one. (Starting the program is counted in: it makes the small group look
// dearer per entry, and a quadratic cost would still outgrow that many times over.)
TEST_F(GroupTool, ListingCostsTheSamePerEntryInLargeAndSmallGroups) {
  const auto costPerEntry = [&](std::size_t count) {
    std::vector<ImageEntry> entries;
    // Every entry holds a single byte, so the listing cost is dominated by the number of entries
    // rather than by their size.
    for (std::size_t i = 0; i < count; ++i) entries.emplace_back("Entry" + std::to_string(i) + ".txt", "x");
    const std::string name = "Group" + std::to_string(count) + ".q7g";
    SaveCompressed(Work() / name, GroupImage(entries));
    return SecondsPerItem(count, [&] {
      const ToolRun run = Run({"list", name});
      EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), static_cast<long>(count)) << run.Err;
    });
  };
  // The large group has 32 times as many entries as the small one. A cost that grew quadratically
  // would make the per-entry cost roughly 32 times higher, well beyond the allowed ratio.
  const double small = costPerEntry(1024), large = costPerEntry(32768);
  EXPECT_LT(large / small, LinearCostRatioLimit)
      << small * 1e6 << " us per entry of 1024, " << large * 1e6 << " us of 32768";
}

}  // namespace
