// group_edit_test.cpp -- changing groups: adding, replacing, deleting, renaming, merging, sorting
// and extracting entries, the rewrite at Close (also of a child inside its mother), and that a
// failed rewrite leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_library.h"
#include "common/os/file.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;
using Strings = std::vector<std::string>;

// Loads by pattern and returns the first match. A failure is only an EXPECT, so the test goes on
// with an empty string and reports the group's error.
std::string Load(Q7Group& group, const std::string& name) {
  std::vector<std::uint8_t> contents;
  EXPECT_TRUE(group.LoadEntry(name, contents)) << name << ": " << group.GetError();
  return AsString(contents);
}

// The entry of exactly this name (Load takes the first one the name matches as a pattern).
std::string LoadNamed(Q7Group& group, const std::string& name) {
  // Needed wherever names share a pattern, as the data.description1 and data.description2 pairs
  // below do.
  std::vector<std::uint8_t> contents;
  EXPECT_TRUE(group.LoadEntryNamed(name, contents)) << name << ": " << group.GetError();
  return AsString(contents);
}

// Runs `operation` in a child process whose files cannot grow past `limit` bytes; its result.
bool RunWithFileSizeLimit(rlim_t limit, const std::function<bool()>& operation) {
  // The operation runs in a forked child, so its changes on disk are seen here but its groups in
  // memory are not. A failed fork gives -1, and the result is then false.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    // Soft and hard limits alike, so the child cannot raise the limit again.
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    // _exit ends the child without running the exit-time handlers and stdio flushing it inherited
    // from the test process.
    _exit(operation() ? 0 : 1);
  }
  int status = 0;
  // True only if the child exited normally with 0, that is, its operation returned true. A child
  // ended by a signal counts as failure.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Looks up the standard sort list for a group pattern such as "*.q7d", and fails the test when the
// table has none.
std::string SortListFor(const std::string& groupPattern) {
  for (const GroupSortRule& rule : StandardSortTable())
    if (rule.GroupPattern == groupPattern) return rule.SortList;
  ADD_FAILURE() << "no sort list for " << groupPattern;
  return {};
}

class GroupEdit : public GroupTest {
 protected:
  // A group file with the given entries (name, bytes).
  std::string MakeGroup(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<ImageEntry> image;
    for (const auto& [entryName, bytes] : entries) image.emplace_back(entryName, bytes);
    SaveCompressed(Work() / name, GroupImage(image));
    return At(name);
  }

  // Three levels: Objects.q7d holds Crew.q7d, which holds Graphics.q7g. The third field true marks
  // an entry as a packed child group. Readme.txt and Crew.bmp are large noise entries whose bytes
  // are checked after rewrites.
  void MakeNestedGroups() {
    const std::string graphics = GroupImage({{"Crew.bmp", NoiseBytes(70000, 1)}, {"Flag.bmp", "flag"}});
    const std::string crew = GroupImage({{"DefCore.txt", "[DefCore]"}, {"Graphics.q7g", graphics, true}, {"Names.txt", "Ann"}});
    SaveCompressed(Work() / "Objects.q7d",
                   GroupImage({{"Readme.txt", NoiseBytes(5000, 2)}, {"Crew.q7d", crew, true}, {"Other.txt", "other"}}));
  }

  // Names from the top level of the work folder only, sorted, for comparing which files a test
  // left behind.
  Strings WorkFiles() const {
    Strings names;
    for (const auto& item : fs::directory_iterator(Work())) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A group created by Open with true is written at Close as a compressed stream starting with the
// bytes 1E 8C. Inflated, it is the 204-byte header alone, since there are no entries.
TEST_F(GroupEdit, NewEmptyGroupIsAHeaderInsideACompressedStream) {
  Q7Group group;
  ASSERT_TRUE(group.Open(At("New.q7g"), true)) << group.GetError();
  EXPECT_TRUE(fs::exists(Work() / "New.q7g"));
  EXPECT_EQ(group.EntryCount(), 0);
  ASSERT_TRUE(group.Close()) << group.GetError();

  const std::string file = ReadBytes(Work() / "New.q7g");
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file.substr(0, 2), "\x1E\x8C");
  const auto image = Inflate(Work() / "New.q7g");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), 204u);
  GroupHeaderBytes header;
  std::memcpy(header.data(), image->data(), header.size());
  // The header is stored scrambled. Running ScrambleGroupHeader over the stored bytes gives the
  // plain fields checked below, including the library's fixed time at offset 104.
  ScrambleGroupHeader(header);
  const std::string plain(header.begin(), header.end());
  EXPECT_EQ(plain.substr(0, 25), std::string("Hobblequarters GrpFolder") + '\0');
  EXPECT_EQ(ReadLittle32(plain, 28), 1u);
  EXPECT_EQ(ReadLittle32(plain, 32), 2u);
  EXPECT_EQ(ReadLittle32(plain, 36), 0u);
  EXPECT_EQ(plain.substr(40, 12), std::string("New Q7Group") + '\0');
  EXPECT_EQ(ReadLittle32(plain, 104), static_cast<std::uint32_t>(FixedTime));

  // Read again and closed: not rewritten, even with no entries.
  const std::string written = ReadBytes(Work() / "New.q7g");
  // The library time moves on by 100 before reopening. A rewrite would store the new time at
  // offset 104, so equal bytes after Close prove nothing was rewritten.
  GroupLibrary().FixedTime = FixedTime + 100;
  ASSERT_TRUE(group.Open(At("New.q7g")));
  EXPECT_EQ(group.EntryCount(), 0);
  EXPECT_TRUE(group.Close());
  EXPECT_EQ(ReadBytes(Work() / "New.q7g"), written);
}

// A name that differs only in case replaces the old entry. The count stays 2, the header's entry
// count agrees, and the entry takes the new spelling.
TEST_F(GroupEdit, AddingTheSameNameInOtherCaseReplacesTheEntry) {
  const std::string path = MakeGroup("Defs.q7g", {{"title.txt", "old"}, {"Other.txt", "other"}});
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.AddMemory("Title.txt", AsVector("new title"), false));
  EXPECT_EQ(group.EntryCount(), 2);
  EXPECT_EQ(group.GetHeader().Entries, 2u);
  ASSERT_TRUE(group.Close()) << group.GetError();

  ASSERT_TRUE(group.Open(path));
  // The replaced entry now comes after Other.txt, though title.txt came first before.
  EXPECT_EQ(Names(group), (Strings{"Other.txt", "Title.txt"}));
  EXPECT_EQ(Load(group, "TITLE.TXT"), "new title");
  EXPECT_EQ(Load(group, "Other.txt"), "other");
}

// As patterns, extensions count only to their tenth character: these names match each other, yet
// every operation that is given an entry's name must take that entry and no other.
TEST_F(GroupEdit, AddingMovingAndMergingReplaceOnlyTheSameName) {
  // "description1" and "description2" differ only at the twelfth character of the extension, past
  // the tenth where pattern matching stops.
  const std::string first = "data.description1", second = "data.description2";
  WriteBytes(Work() / "moved.bin", "second, moved in");
  const std::string path = MakeGroup("Names.q7g", {{first, "first"}, {"Other.txt", "other"}});
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.AddMemory(second, AsVector("second"), false));
  EXPECT_EQ(Names(group), (Strings{first, "Other.txt", second}));
  // The name equals second apart from case, so second is replaced and takes this spelling. First,
  // which also matches as a pattern, is untouched.
  ASSERT_TRUE(group.Move(At("moved.bin"), "DATA.Description2"));  // the same name in other case
  EXPECT_EQ(Names(group), (Strings{first, "Other.txt", "DATA.Description2"}));
  ASSERT_TRUE(group.Close()) << group.GetError();

  // Merging from a group file and from a folder takes the entry of that name.
  WriteBytes(Work() / "Folder" / first, "first in folder");
  WriteBytes(Work() / "Folder" / second, "second in folder");
  const std::string into = MakeGroup("Into.q7g", {{first, "kept"}});
  Q7Group from, folder, target;
  ASSERT_TRUE(from.Open(path));
  ASSERT_TRUE(folder.Open(At("Folder")));
  ASSERT_TRUE(target.Open(into));
  // Merging second from the closed group takes the moved-in bytes, not first's, and the target's
  // own first stays "kept".
  ASSERT_TRUE(target.Merge(from, second)) << target.GetError();
  // The folder holds description1 and description2, both matching description3 as a pattern, yet
  // Merge must take neither.
  EXPECT_FALSE(target.Merge(folder, "data.description3")) << "merged a file of another name";
  ASSERT_TRUE(target.Close()) << target.GetError();
  ASSERT_TRUE(target.Open(into));
  EXPECT_EQ(Load(target, first), "kept");
  EXPECT_EQ(LoadNamed(target, second), "second, moved in");
  // The merged entry gets the name passed to Merge, not the spelling it had in the source group.
  EXPECT_EQ(Names(target), (Strings{first, second}));
  target.Close();
  ASSERT_TRUE(target.Open(path));
  // Merging leaves the group it reads from unchanged.
  EXPECT_EQ(Load(target, first), "first");
}

TEST_F(GroupEdit, RenamingDeletingExtractingAndOpeningTakeTheEntryOfThatName) {
  const std::string first = "data.description1", second = "data.description2";
  const std::string child = GroupImage({{"Inner.txt", "second child"}});
  SaveCompressed(Work() / "Names.q7g", GroupImage({{first, "first"},
                                                   {second, "second"},
                                                   {"pack.description1", GroupImage({}), true},
                                                   {"pack.description2", child, true}}));
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Names.q7g")));
  EXPECT_EQ(group.EntryTime(second), FixedTime);
  Q7Group opened;
  // pack.description1 is an empty child group, so the open must take pack.description2, the one
  // holding Inner.txt.
  ASSERT_TRUE(opened.OpenAsChild(&group, "pack.description2", false)) << opened.GetError();
  EXPECT_EQ(Load(opened, "Inner.txt"), "second child");
  opened.Close();

  fs::create_directories(Work() / "out");
  // A pattern extracts every entry it matches: data.* gives both data files and neither pack
  // entry.
  ASSERT_TRUE(group.Extract("data.*", At("out"))) << group.GetError();
  EXPECT_EQ(Snapshot(Work() / "out"), (std::map<std::string, std::string>{{first, "first"}, {second, "second"}}));

  ASSERT_TRUE(group.Rename(second, "data.descriptionX")) << group.GetError();
  ASSERT_TRUE(group.Rename(first, "DATA.Description1"));  // only its case
  // Deleting by an entry's name removes only that entry, so pack.description1 survives.
  ASSERT_TRUE(group.DeleteEntry("pack.description2"));
  ASSERT_TRUE(group.Close()) << group.GetError();
  ASSERT_TRUE(group.Open(At("Names.q7g")));
  EXPECT_EQ(Names(group), (Strings{"DATA.Description1", "data.descriptionX", "pack.description1"}));
  // Loading by exact name shows that second, not first, was renamed.
  EXPECT_EQ(LoadNamed(group, "data.descriptionX"), "second");
}

TEST_F(GroupEdit, DeleteTakesPatternListsAndRenameRefusesTakenNames) {
  const std::string path =
      MakeGroup("Edit.q7g", {{"a.txt", "A"}, {"b.txt", "B"}, {"c.bmp", "C"}, {"d.wav", "D"}, {"e.doc", "E"}});
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  // Patterns are separated by ';' and matched regardless of case, so D.WAV removes d.wav.
  EXPECT_TRUE(group.Delete("*.txt;D.WAV"));
  EXPECT_EQ(Names(group), (Strings{"c.bmp", "e.doc"}));
  // Deleting a name that is no longer there fails.
  EXPECT_FALSE(group.DeleteEntry("a.txt"));

  // A name already taken by another entry is refused, even in other case, with this exact error
  // text.
  EXPECT_FALSE(group.Rename("c.bmp", "E.DOC"));
  EXPECT_EQ(group.GetError(), "Rename: File exists already");
  EXPECT_FALSE(group.Rename("missing.txt", "x.txt"));
  EXPECT_EQ(group.GetError(), "Rename: File not found");
  EXPECT_TRUE(group.Rename("e.doc", "E.doc"));  // a change of case only
  EXPECT_TRUE(group.Rename("c.bmp", "Picture.bmp"));
  ASSERT_TRUE(group.Close()) << group.GetError();

  ASSERT_TRUE(group.Open(path));
  // Renamed entries keep their places in the order.
  EXPECT_EQ(Names(group), (Strings{"Picture.bmp", "E.doc"}));
  EXPECT_EQ(Load(group, "Picture.bmp"), "C");
  EXPECT_EQ(Load(group, "e.doc"), "E");
}

TEST_F(GroupEdit, FolderChangesActOnDiskAtOnce) {
  // In a folder group every change is made on disk straight away, with no rewrite at Close.
  const fs::path folder = Work() / "Folder.q7d";
  WriteBytes(folder / "a.txt", "A");
  WriteBytes(folder / "b.txt", "B");
  WriteBytes(folder / "Sub" / "deep.txt", "deep");
  WriteBytes(Work() / "outside.txt", "outside");
  WriteBytes(Work() / "moved.txt", "moved");
  Q7Group group;
  ASSERT_TRUE(group.Open(folder.string()));

  ASSERT_TRUE(group.AddMemory("Memory.txt", AsVector("in memory"), false));
  EXPECT_EQ(ReadBytes(folder / "Memory.txt"), "in memory");
  ASSERT_TRUE(group.AddMemory("Packed.q7g", AsVector(GroupImage({{"x.txt", "x"}})), true));
  // With the packed flag, the item written is recognised as a packed group, although the bytes
  // given were a plain group image.
  EXPECT_TRUE(IsPackedGroup((folder / "Packed.q7g").string()));
  ASSERT_TRUE(group.AddEntryOnDisk(At("outside.txt"), "Copied.txt", MoveMode::Copy));
  EXPECT_EQ(ReadBytes(folder / "Copied.txt"), "outside");
  EXPECT_TRUE(fs::exists(Work() / "outside.txt"));
  ASSERT_TRUE(group.Move(At("moved.txt"), "Moved.txt"));
  EXPECT_EQ(ReadBytes(folder / "Moved.txt"), "moved");
  // In a folder, Move removes the source at once, whereas a packed group keeps the source until
  // Close.
  EXPECT_FALSE(fs::exists(Work() / "moved.txt"));

  EXPECT_FALSE(group.Rename("a.txt", "B.txt"));
  EXPECT_EQ(group.GetError(), "Rename: File exists already");
  EXPECT_TRUE(group.Rename("a.txt", "Renamed.txt"));
  EXPECT_EQ(ReadBytes(folder / "Renamed.txt"), "A");

  // "sub" matches the folder Sub regardless of case and deletes it with its contents.
  EXPECT_TRUE(group.Delete("b.txt;sub"));
  EXPECT_FALSE(fs::exists(folder / "b.txt"));
  EXPECT_FALSE(fs::exists(folder / "Sub"));
  // What remains: Memory.txt, Packed.q7g, Copied.txt, Moved.txt and Renamed.txt.
  EXPECT_EQ(Snapshot(folder).size(), 5u);
  EXPECT_TRUE(group.Close());
}

// A file reached through a link is replaced where it really is, and the link stays: a group file,
// an extraction's destination, and a folder's item written from memory or copied in.
TEST_F(GroupEdit, FilesReachedThroughLinksAreReplacedWhereTheyAre) {
  SaveCompressed(Work() / "elsewhere" / "Real.q7g", GroupImage({{"a.txt", "a"}}));
  for (const char* name : {"b.txt", "c.txt", "d.txt"}) WriteBytes(Work() / "elsewhere" / name, "old");
  WriteBytes(Work() / "d source.txt", "new d");
  fs::create_directories(Work() / "out");
  fs::create_directories(Work() / "Folder");
  // One link to a group file, one at an extraction's destination, and two to items of a folder
  // group: one written from memory, one copied in.
  const std::pair<const char*, const char*> links[] = {{"Link.q7g", "elsewhere/Real.q7g"},
                                                       {"out/b.txt", "../elsewhere/b.txt"},
                                                       {"Folder/c.txt", "../elsewhere/c.txt"},
                                                       {"Folder/d.txt", "../elsewhere/d.txt"}};
  for (const auto& [link, target] : links) fs::create_symlink(target, Work() / link);

  Q7Group group;
  ASSERT_TRUE(group.Open(At("Link.q7g")));
  ASSERT_TRUE(group.AddMemory("b.txt", AsVector("new b"), false));
  ASSERT_TRUE(group.Close()) << group.GetError();
  ASSERT_TRUE(group.Open(At("Link.q7g")));
  ASSERT_TRUE(group.ExtractEntry("b.txt", At("out"))) << group.GetError();
  group.Close();
  ASSERT_TRUE(group.Open(At("Folder")));
  ASSERT_TRUE(group.AddMemory("c.txt", AsVector("new c"), false)) << group.GetError();
  ASSERT_TRUE(group.AddEntryOnDisk(At("d source.txt"), "d.txt", MoveMode::Copy)) << group.GetError();
  group.Close();

  // Every link is still a link afterwards; the contents checked below are those of the files the
  // links point to.
  for (const auto& [link, target] : links) EXPECT_TRUE(fs::is_symlink(Work() / link)) << link;
  ASSERT_TRUE(group.Open(At("elsewhere/Real.q7g")));
  EXPECT_EQ(Names(group), (Strings{"a.txt", "b.txt"}));
  group.Close();
  EXPECT_EQ(ReadBytes(Work() / "elsewhere" / "b.txt"), "new b");
  EXPECT_EQ(ReadBytes(Work() / "elsewhere" / "c.txt"), "new c");
  EXPECT_EQ(ReadBytes(Work() / "elsewhere" / "d.txt"), "new d");
  // Real.q7g plus b, c and d and nothing else, so each write through a link went straight to its
  // target.
  EXPECT_EQ(Snapshot(Work() / "elsewhere").size(), 4u) << "a temporary file was left";
}

TEST_F(GroupEdit, SortByListPutsEntriesInTheOrderReadersNeed) {
  std::vector<std::pair<std::string, std::string>> entries = {{"Graphics.bmp", "g"}, {"ScriptZ.c", "z"},
                                                              {"DefCore.txt", "d"},  {"Zeta.doc", "zeta"},
                                                              {"Sound.wav", "w"},    {"ScriptA.c", "a"},
                                                              {"Readme.doc", "r"}};
  // Matched entries by their first pattern, equal ones and unmatched ones in their old order.
  Strings sorted = {"DefCore.txt", "Graphics.bmp", "ScriptZ.c", "ScriptA.c", "Sound.wav", "Zeta.doc", "Readme.doc"};
  // Enough equal entries that an order that is not kept would show.
  for (int i = 0; i < 40; ++i) {
    // (i * 17) % 40 reaches each of 0 to 39 once, since 17 and 40 share no factor. The names are
    // therefore unique and not added in alphabetical order.
    const std::string name = "Note" + std::to_string((i * 17) % 40) + (i % 2 ? ".doc" : ".wav");
    entries.emplace_back(name, name);
    // Even i gives a .wav name, placed after Sound.wav in the order added: i = 0 puts Note0.wav at
    // index 5, i = 2 puts Note34.wav at 6. Odd i gives an unmatched .doc name, appended after
    // Readme.doc, such as Note17.doc for i = 1.
    sorted.insert(i % 2 ? sorted.end() : sorted.begin() + 5 + i / 2, name);
  }
  const std::string path = MakeGroup("Unit.q7g", entries);
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.SortByList(SortListFor("*.q7d")));
  EXPECT_EQ(Names(group), sorted);
  ASSERT_TRUE(group.Close()) << group.GetError();
  ASSERT_TRUE(group.Open(path));
  EXPECT_EQ(Names(group), sorted);
  EXPECT_EQ(Load(group, "Readme.doc"), "r");
  EXPECT_EQ(Load(group, "DefCore.txt"), "d");
  EXPECT_EQ(Load(group, "Zeta.doc"), "zeta");

  // An empty list or an order that is already right changes nothing, so nothing is rewritten.
  const std::string before = ReadBytes(path);
  ASSERT_TRUE(group.SortByList(""));
  // Sorting an order that is already sorted is the second no-op.
  ASSERT_TRUE(group.SortByList(SortListFor("*.q7d")));
  ASSERT_TRUE(group.Close());
  EXPECT_EQ(ReadBytes(path), before);
}

// With a sort table set in the library, the rewrite at Close sorts the group by the rule whose
// pattern fits its name, "*.q7d" for Unit.q7d. It first notifies with that text and percent 0.
TEST_F(GroupEdit, RewriteSortsByTheLibraryTableAndSaysSo) {
  const std::string path = MakeGroup("Unit.q7d", {{"Graphics.bmp", "g"}, {"Readme.doc", "r"}, {"DefCore.txt", "d"}});
  GroupLibrary().SortTable = StandardSortTable();
  std::vector<std::pair<std::string, int>> notes;
  GroupLibrary().Notify = [&](std::string_view text, int percent) { notes.emplace_back(text, percent); };
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.AddMemory("Sound.wav", AsVector("w"), false));
  ASSERT_TRUE(group.Close()) << group.GetError();
  ASSERT_TRUE(group.Open(path));
  // Sound.wav, added last, is placed before the unmatched Readme.doc.
  EXPECT_EQ(Names(group), (Strings{"DefCore.txt", "Graphics.bmp", "Sound.wav", "Readme.doc"}));
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].first, "Sorting " + path + " as *.q7d");
  EXPECT_EQ(notes[0].second, 0);
}

TEST_F(GroupEdit, ExtractWritesEntriesAsTheyWereOnDisk) {
  const std::string child = GroupImage({{"Inner.txt", "inner"}, {"Big.bin", NoiseBytes(80000, 4)}});
  // The text has both CR LF and LF so a byte-for-byte copy can be checked. Its time differs from
  // the fixed one so the file's modified time can be checked too.
  ImageEntry title("Title.txt", "A title\r\nwith two lines\n");
  title.Time = 1234567890;
  SaveCompressed(Work() / "Source.q7s", GroupImage({title, {"Crew.q7d", child, true}, {"Other.txt", "other"}}));
  WriteBytes(Work() / "out" / "Title.txt", "an older file that is replaced");
  WriteBytes(Work() / "out" / "Title.000", "not ours: must stay");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Source.q7s")));

  // The entry is found by its name in any case, and its file replaces the older Title.txt.
  ASSERT_TRUE(group.ExtractEntry("title.TXT", At("out"))) << group.GetError();
  EXPECT_EQ(ReadBytes(Work() / "out" / "Title.txt"), "A title\r\nwith two lines\n");
  EXPECT_EQ(os::GetFileInfo(At("out/Title.txt")).ModifiedTime, 1234567890);
  EXPECT_EQ(ReadBytes(Work() / "out" / "Title.000"), "not ours: must stay");

  // A packed child is extracted as a compressed file starting with the same two bytes as a group
  // file. It inflates to exactly the child's image and opens as a group.
  ASSERT_TRUE(group.ExtractEntry("Crew.q7d", At("out"))) << group.GetError();
  const std::string extracted = ReadBytes(Work() / "out" / "Crew.q7d");
  EXPECT_EQ(extracted.substr(0, 2), "\x1E\x8C");
  const auto inflated = Inflate(Work() / "out" / "Crew.q7d");
  ASSERT_TRUE(inflated);
  EXPECT_TRUE(*inflated == child);
  Q7Group again;
  ASSERT_TRUE(again.Open(At("out/Crew.q7d"))) << again.GetError();
  EXPECT_TRUE(Load(again, "Big.bin") == NoiseBytes(80000, 4));

  // A destination that is not a folder names the file to write.
  ASSERT_TRUE(group.ExtractEntry("Other.txt", At("renamed.txt")));
  EXPECT_EQ(ReadBytes(Work() / "renamed.txt"), "other");
  fs::create_directories(Work() / "all");
  ASSERT_TRUE(group.Extract("*.*", At("all"))) << group.GetError();
  EXPECT_EQ(Snapshot(Work() / "all").size(), 3u);
  EXPECT_FALSE(group.ExtractEntry("Missing.txt", At("all")));
  // out holds Title.txt, Title.000 and Crew.q7d only, so the extractions into it left nothing else
  // behind.
  EXPECT_EQ(Snapshot(Work() / "out").size(), 3u) << "a temporary file was left";

  // An entry added in memory is not in the group file yet, so it cannot be extracted until the
  // group is written.
  ASSERT_TRUE(group.AddMemory("Pending.txt", AsVector("p"), false));
  EXPECT_FALSE(group.ExtractEntry("Pending.txt", At("out")));
  EXPECT_FALSE(fs::exists(Work() / "out" / "Pending.txt"));
}

TEST_F(GroupEdit, FailedExtractKeepsTheExistingDestination) {
  // The last entry claims more bytes than the file holds: reading it fails part way.
  SaveCompressed(Work() / "Short.q7g",
                 GroupImage({{"Good.txt", "good"}, ImageEntry("Big.bin", NoiseBytes(100000, 8)).Claiming(300000)}));
  WriteBytes(Work() / "out" / "Keep.bin", "precious");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Short.q7g")));
  // An extraction onto an existing file that fails part way leaves the old file's bytes in place.
  EXPECT_FALSE(group.ExtractEntry("Big.bin", At("out/Keep.bin")));
  EXPECT_EQ(ReadBytes(Work() / "out" / "Keep.bin"), "precious");
  EXPECT_FALSE(group.ExtractEntry("Big.bin", At("out")));
  // Extracting into the folder leaves neither a partial Big.bin nor any other file.
  EXPECT_EQ(Snapshot(Work() / "out"), (std::map<std::string, std::string>{{"Keep.bin", "precious"}}));
  // The group still works after a failed extraction.
  EXPECT_TRUE(group.ExtractEntry("Good.txt", At("out")));
}

TEST_F(GroupEdit, PatternListAddsEachItemFromItsOwnFolder) {
  WriteBytes(Work() / "d1" / "a.txt", "a from d1");
  WriteBytes(Work() / "d1" / "c.bin", "c from d1");
  WriteBytes(Work() / "d2" / "b.bin", "b from d2");
  WriteBytes(Work() / "d2" / "d.txt", "d from d2");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Added.q7g"), true));
  // Each pattern in the list takes its files from its own folder; the second one uses a backslash
  // separator, which is accepted too.
  ASSERT_TRUE(group.Add(At("d1/*.txt") + ";" + At("d2") + "\\*.bin")) << group.GetError();
  EXPECT_EQ(Names(group), (Strings{"a.txt", "b.bin"}));
  ASSERT_TRUE(group.Move(At("d1/c.bin")));
  EXPECT_TRUE(fs::exists(Work() / "d1" / "c.bin")) << "a moved file stays until the group is written";
  ASSERT_TRUE(group.Close()) << group.GetError();
  // Closing writes the group and only then removes the moved source; the copied source stays.
  EXPECT_FALSE(fs::exists(Work() / "d1" / "c.bin"));
  EXPECT_TRUE(fs::exists(Work() / "d2" / "b.bin"));

  ASSERT_TRUE(group.Open(At("Added.q7g")));
  EXPECT_EQ(Load(group, "a.txt"), "a from d1");
  EXPECT_EQ(Load(group, "b.bin"), "b from d2");
  EXPECT_EQ(Load(group, "c.bin"), "c from d1");
  ASSERT_TRUE(group.Close());

  // A failing item makes Add fail, the others are still added.
  fs::create_symlink(Work() / "nowhere.txt", Work() / "d2" / "dangling.txt");
  ASSERT_TRUE(group.Open(At("Added.q7g")));
  // Add reports failure, yet d.txt from the same pattern is still added.
  EXPECT_FALSE(group.Add(At("d2/*.txt")));
  EXPECT_TRUE(group.FindEntry("d.txt"));
  // A pattern in a folder that does not exist fails.
  EXPECT_FALSE(group.Add(At("missing/*.txt")));
}

TEST_F(GroupEdit, AddedGroupFilesAndFoldersBecomeChildGroups) {
  SaveCompressed(Work() / "Packed.q7g", GroupImage({{"p.txt", "packed entry"}}));
  WriteBytes(Work() / "Tree.q7d" / "t.txt", "tree file");
  WriteBytes(Work() / "Tree.q7d" / "Inner.q7d" / "i.txt", "inner file");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Holder.q7g"), true));
  // An empty name keeps the file's own name.
  ASSERT_TRUE(group.AddEntryOnDisk(At("Packed.q7g"), {}, MoveMode::Copy));
  ASSERT_TRUE(group.AddEntryOnDisk(At("Tree.q7d"), {}, MoveMode::Copy)) << group.GetError();
  const Q7GroupEntry* packed = group.GetEntry("Packed.q7g");
  ASSERT_NE(packed, nullptr);
  EXPECT_TRUE(packed->Packed);
  // The entry's Size is that of the uncompressed group image, not of the compressed file copied
  // in.
  EXPECT_EQ(packed->Size, GroupImage({{"p.txt", "packed entry"}}).size());
  ASSERT_TRUE(group.Close()) << group.GetError();
  // The copied sources stay, and the rewrite leaves nothing else beside Holder.q7g.
  EXPECT_EQ(WorkFiles(), (Strings{"Holder.q7g", "Packed.q7g", "Tree.q7d"})) << "the packed copy was not removed";
  EXPECT_TRUE(fs::is_directory(Work() / "Tree.q7d"));
  // The scratch folder must end empty after a folder has been added and the group written.
  EXPECT_TRUE(fs::is_empty(Scratch()));

  Q7Group inner;
  // A path runs through the group file into its children. The folder added to it became a child
  // that keeps its own child, Inner.q7d.
  ASSERT_TRUE(inner.Open(At("Holder.q7g/Tree.q7d/Inner.q7d"))) << inner.GetError();
  EXPECT_EQ(Load(inner, "i.txt"), "inner file");
  inner.Close();
  ASSERT_TRUE(inner.Open(At("Holder.q7g/Packed.q7g")));
  EXPECT_EQ(Load(inner, "p.txt"), "packed entry");
}

TEST_F(GroupEdit, ChildChangedThroughAPathIsWrittenIntoItsMother) {
  MakeNestedGroups();
  Q7Group crew;
  // Opened through a path, the child is written back into Objects.q7d when it is closed.
  ASSERT_TRUE(crew.Open(At("Objects.q7d/Crew.q7d")));
  ASSERT_TRUE(crew.AddMemory("New.txt", AsVector("new in crew"), false));
  ASSERT_TRUE(crew.DeleteEntry("Names.txt"));
  ASSERT_TRUE(crew.Close()) << crew.GetError();

  Q7Group graphics;
  // Backslashes separate path parts too. Closing this grandchild rewrites Crew.q7d and, through
  // it, Objects.q7d.
  ASSERT_TRUE(graphics.Open(At("Objects.q7d\\Crew.q7d\\Graphics.q7g")));
  ASSERT_TRUE(graphics.AddMemory("Fire.bmp", AsVector("fire"), false));
  ASSERT_TRUE(graphics.Close()) << graphics.GetError();
  // No file is left beside the mother, and the scratch folder is empty.
  EXPECT_EQ(WorkFiles(), (Strings{"Objects.q7d"}));
  EXPECT_TRUE(fs::is_empty(Scratch()));

  Q7Group objects;
  ASSERT_TRUE(objects.Open(At("Objects.q7d")));
  // The mother keeps its three entries and their bytes; the changes reached it only through the
  // rewritten child.
  EXPECT_EQ(objects.EntryCount(), 3);
  EXPECT_TRUE(Load(objects, "Readme.txt") == NoiseBytes(5000, 2));
  EXPECT_EQ(Load(objects, "Other.txt"), "other");
  Q7Group child;
  ASSERT_TRUE(child.OpenAsChild(&objects, "Crew.q7d", false)) << child.GetError();
  EXPECT_EQ(child.EntryCount(), 3);
  EXPECT_EQ(Load(child, "DefCore.txt"), "[DefCore]");
  EXPECT_EQ(Load(child, "New.txt"), "new in crew");
  EXPECT_FALSE(child.FindEntry("Names.txt"));
  Q7Group grandchild;
  ASSERT_TRUE(grandchild.OpenAsChild(&child, "Graphics.q7g", false)) << grandchild.GetError();
  EXPECT_EQ(Load(grandchild, "Fire.bmp"), "fire");
  EXPECT_EQ(Load(grandchild, "Flag.bmp"), "flag");
  EXPECT_TRUE(Load(grandchild, "Crew.bmp") == NoiseBytes(70000, 1));
}

TEST_F(GroupEdit, MergeCopiesAnEntryFromAnotherGroup) {
  const std::string child = GroupImage({{"c.txt", "child entry"}});
  SaveCompressed(Work() / "From.q7g", GroupImage({{"Text.txt", "merged text"}, {"Child.q7g", child, true}}));
  const std::string path = MakeGroup("Into.q7g", {{"Own.txt", "own"}});
  Q7Group from, into;
  ASSERT_TRUE(from.Open(At("From.q7g")));
  ASSERT_TRUE(into.Open(path));
  // A packed child is merged as an entry that stays packed and opens as a group.
  ASSERT_TRUE(into.Merge(from, "Child.q7g")) << into.GetError();
  ASSERT_TRUE(into.Merge(from, "Text.txt")) << into.GetError();
  EXPECT_FALSE(into.Merge(from, "Missing.txt"));
  // A missing entry makes Merge fail, with an error starting with "Merge:".
  EXPECT_EQ(into.GetError().rfind("Merge:", 0), 0u) << into.GetError();
  ASSERT_TRUE(into.Close()) << into.GetError();

  ASSERT_TRUE(into.Open(path));
  // Merged entries follow the group's own, in the order they were merged.
  EXPECT_EQ(Names(into), (Strings{"Own.txt", "Child.q7g", "Text.txt"}));
  EXPECT_EQ(Load(into, "Text.txt"), "merged text");
  EXPECT_TRUE(into.GetEntry("Child.q7g")->Packed);
  Q7Group merged;
  ASSERT_TRUE(merged.OpenAsChild(&into, "Child.q7g", false)) << merged.GetError();
  EXPECT_EQ(Load(merged, "c.txt"), "child entry");
}

TEST_F(GroupEdit, FailedRewriteLeavesTheOriginalFileAndNoTemporaryFile) {
  const std::string path = MakeGroup("Group.q7g", {{"a.txt", "A"}, {"b.bin", NoiseBytes(30000, 6)}});
  // Group.000 belongs to no group; neither the failed rewrite nor the later successful one may
  // touch it.
  WriteBytes(Work() / "Group.000", "someone else's file");
  MakeNestedGroups();
  // A snapshot of every file under the work folder, compared again after both failures.
  const auto before = Snapshot(Work());

  // An added file that is gone by the time the group is written.
  WriteBytes(Work() / "extra" / "Extra.txt", "extra");
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.AddEntryOnDisk(At("extra/Extra.txt"), {}, MoveMode::Copy));
  ASSERT_TRUE(group.DeleteEntry("a.txt"));
  fs::remove(Work() / "extra" / "Extra.txt");
  // Close fails because Extra.txt can no longer be read. The error must contain "AE2S", and the
  // group ends up closed all the same.
  EXPECT_FALSE(group.Close());
  EXPECT_NE(group.GetError().find("AE2S"), std::string::npos) << group.GetError();
  EXPECT_EQ(group.GetStatus(), GroupStatus::Closed);

  // The same inside a child: neither the mother nor the child may change.
  WriteBytes(Work() / "extra" / "Extra.txt", "extra");
  Q7Group crew;
  ASSERT_TRUE(crew.Open(At("Objects.q7d/Crew.q7d")));
  // The same failure in Move mode inside a child: neither Crew.q7d nor Objects.q7d may change.
  ASSERT_TRUE(crew.AddEntryOnDisk(At("extra/Extra.txt"), {}, MoveMode::Move));
  fs::remove(Work() / "extra" / "Extra.txt");
  EXPECT_FALSE(crew.Close());

  // The snapshot can match the earlier one only once the extra folder is gone.
  fs::remove(Work() / "extra");
  EXPECT_EQ(Snapshot(Work()), before);
  EXPECT_TRUE(fs::is_empty(Scratch()));

  // A rewrite that succeeds picks a temporary name that is free.
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(group.DeleteEntry("a.txt"));
  // Group.000 is taken, so the rewrite must use another temporary name and leave none behind.
  ASSERT_TRUE(group.Close()) << group.GetError();
  EXPECT_EQ(ReadBytes(Work() / "Group.000"), "someone else's file");
  EXPECT_EQ(WorkFiles(), (Strings{"Group.000", "Group.q7g", "Objects.q7d"}));
  ASSERT_TRUE(group.Open(path));
  EXPECT_EQ(Names(group), (Strings{"b.bin"}));
}

TEST_F(GroupEdit, FilesMovedIntoAChildGoOnlyOnceTheOutermostGroupIsWritten) {
  // The outer group is large: under the file-size limit the child's new image can be written, the
  // outer group's cannot.
  const std::string innerImage = GroupImage({{"old.txt", "old"}});
  SaveCompressed(Work() / "Outer.q7g", GroupImage({{"Big.bin", NoiseBytes(600000, 7)}, {"Inner.q7g", innerImage, true}}));
  WriteBytes(Work() / "moved.txt", "moved file");
  WriteBytes(Work() / "Tree.q7d" / "t.txt", "moved folder");
  // Opens the child through a path, moves a file and a folder into it, and closes. The close
  // rewrites Inner.q7g and then Outer.q7g.
  const auto moveIntoChild = [&] {
    Q7Group inner;
    return inner.Open(At("Outer.q7g/Inner.q7g")) && inner.Move(At("moved.txt"), "moved.txt") &&
           inner.Move(At("Tree.q7d"), "Tree.q7d") && inner.Close();
  };
  const auto before = Snapshot(Work());
  // Under the limit the outer rewrite fails in the child process. Because sources go only once the
  // outermost group is written, moved.txt and Tree.q7d must still be there and the groups
  // unchanged.
  EXPECT_FALSE(RunWithFileSizeLimit(300000, moveIntoChild));
  EXPECT_EQ(ReadBytes(Work() / "moved.txt"), "moved file");
  EXPECT_EQ(ReadBytes(Work() / "Tree.q7d" / "t.txt"), "moved folder");
  EXPECT_TRUE(Snapshot(Work()) == before) << "the group changed, or a file was left";
  EXPECT_TRUE(fs::is_empty(Scratch())) << "a temporary file was left";

  // Without the limit, in this process, the same steps succeed and remove both sources.
  ASSERT_TRUE(moveIntoChild());
  EXPECT_FALSE(fs::exists(Work() / "moved.txt"));
  EXPECT_FALSE(fs::exists(Work() / "Tree.q7d"));
  EXPECT_TRUE(fs::is_empty(Scratch()));
  Q7Group inner;
  ASSERT_TRUE(inner.Open(At("Outer.q7g/Inner.q7g"))) << inner.GetError();
  EXPECT_EQ(Load(inner, "moved.txt"), "moved file");
  EXPECT_EQ(Load(inner, "old.txt"), "old");
  inner.Close();
  // The moved folder became a child group of Inner.q7g.
  ASSERT_TRUE(inner.Open(At("Outer.q7g/Inner.q7g/Tree.q7d"))) << inner.GetError();
  EXPECT_EQ(Load(inner, "t.txt"), "moved folder");
}

// A folder moved in, followed by a rewrite that fails because Lost.txt is gone. The folder must
// stay where it was, and nothing made for it may remain in the scratch folder.
TEST_F(GroupEdit, FolderMovedIntoAGroupSurvivesAFailedRewrite) {
  WriteBytes(Work() / "Tree.q7d" / "t.txt", "tree file");
  WriteBytes(Work() / "Lost.txt", "lost");
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Holder.q7g"), true));
  ASSERT_TRUE(group.AddEntryOnDisk(At("Tree.q7d"), {}, MoveMode::Move)) << group.GetError();
  ASSERT_TRUE(group.AddEntryOnDisk(At("Lost.txt"), {}, MoveMode::Copy));
  fs::remove(Work() / "Lost.txt");
  EXPECT_FALSE(group.Close());
  EXPECT_EQ(ReadBytes(Work() / "Tree.q7d" / "t.txt"), "tree file");
  EXPECT_TRUE(fs::is_empty(Scratch())) << "the packed copy of the folder was left behind";
}

}  // namespace
