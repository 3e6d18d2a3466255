// def_list_test.cpp -- the definition list: adding with and without overloading, lookups, removing
// newer definitions, loading groups, nested groups, paths and enclosing folders, and ID lists
// measured against the loaded definitions.
#include "common/definition/def_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/textcore/id_list.h"
#include "tests/cores/definition_fixture.h"
#include "tests/support/per_item_cost.h"

namespace {

using deftest::DefinitionFiles;

// Builds a definition whose ID comes from the four-letter text, with value, category bits and a
// three-part version. Name is set to the same text, so tests can tell entries apart by name. The
// caller owns the result until Add takes it.
std::unique_ptr<Q7Def> Definition(const char* id, int value = 0, std::int32_t category = 0, int major = 0,
                                  int minor = 0, int sub = 0) {
  auto definition = std::make_unique<Q7Def>();
  definition->Core.id = IdFromText(id);
  definition->Core.Value = value;
  definition->Core.Category = category;
  definition->Core.Version[0] = major;
  definition->Core.Version[1] = minor;
  definition->Core.Version[2] = sub;
  definition->Name = id;
  return definition;
}

// A definition that only needs its core (no graphics asked for).
DefinitionFiles CoreOnly(const char* id, const char* name) {
  // Starts from the fixture's default files and changes only two of them. DefCore holds just the
  // ID and name, and Names is cleared, so the loaded name comes from the core. The default
  // graphics, description, action map and script are still written; CoreOptions' zero flags leave
  // them unread.
  DefinitionFiles files;
  files.DefCore = deftest::DefCoreText(id, name);
  files.Names.clear();
  return files;
}

// Flags 0 asks for no optional component, so loading reads only the core and names. Overloading is
// chosen per test and defaults to Allow.
DefinitionLoadOptions CoreOptions(Overload overload = Overload::Allow) {
  DefinitionLoadOptions options;
  options.Flags = 0;
  options.Overloading = overload;
  return options;
}

// Gives the list's order as All() yields it. The tests below show that the newest addition comes
// first.
std::vector<std::string> NamesInOrder(const Q7DefList& list) {
  std::vector<std::string> names;
  for (const auto& definition : list.All()) names.push_back(definition->Name);
  return names;
}

TEST(DefList, AddFindAndOrder) {
  Q7DefList list;
  // Refuse still accepts an ID the list does not hold yet.
  EXPECT_TRUE(list.Add(Definition("AAAA", 0, 1), Overload::Refuse));
  EXPECT_TRUE(list.Add(Definition("BBBB", 0, 2), Overload::Refuse));
  EXPECT_TRUE(list.Add(Definition("CCCC", 0, 3), Overload::Refuse));
  EXPECT_EQ(NamesInOrder(list), (std::vector<std::string>{"CCCC", "BBBB", "AAAA"}));  // newest first
  // A null definition is refused even when overloading is allowed.
  EXPECT_FALSE(list.Add(nullptr, Overload::Allow));

  auto again = Definition("BBBB");
  again->Name = "second";
  // A second BBBB under Refuse returns false, and the lookup below still finds the first one.
  EXPECT_FALSE(list.Add(std::move(again), Overload::Refuse));
  EXPECT_EQ(list.Find(IdFromText("BBBB"))->Name, "BBBB");
  again = Definition("BBBB");
  again->Name = "second";
  // Under Allow the newcomer replaces the old BBBB rather than joining it: the count stays 3 and
  // "second" moves to the front.
  EXPECT_TRUE(list.Add(std::move(again), Overload::Allow));
  EXPECT_EQ(NamesInOrder(list), (std::vector<std::string>{"second", "CCCC", "AAAA"}));

  // GetDef(index, category) counts only definitions sharing a category bit. CCCC (3) and AAAA (1)
  // match bit 1 and "second" (0) does not, so index 0 is CCCC, index 1 is AAAA and index 2 is
  // null.
  EXPECT_EQ(list.GetDef(0, 1)->Name, "CCCC");  // category 3 shares bit 1
  EXPECT_EQ(list.GetDef(1, 1)->Name, "AAAA");
  EXPECT_EQ(list.GetDef(2, 1), nullptr);
  // A negative index finds nothing.
  EXPECT_EQ(list.GetDef(-1), nullptr);
  // Only CCCC (3) shares bit 2; the replaced BBBB had category 2, but its successor has none.
  EXPECT_EQ(list.Count(2), 1);  // "second" has no category
  EXPECT_EQ(list.Count(), 3);

  // Removing by ID succeeds once; the second attempt finds nothing and returns false.
  EXPECT_TRUE(list.Remove(IdFromText("CCCC")));
  EXPECT_FALSE(list.Remove(IdFromText("CCCC")));
  EXPECT_EQ(list.Find(IdFromText("CCCC")), nullptr);
  // Remove also takes the pointer that Find returned.
  EXPECT_TRUE(list.Remove(list.Find(IdFromText("AAAA"))));
  EXPECT_EQ(list.Count(), 1);
}

// The version is weighted as major·100 + minor·10 + sub, as the names show. RemoveNewer(4,5,0)
// drops everything above 450: V460, V459 and V455 (4·100 + 0 + 55 = 455). That makes 3 removed,
// while 450 itself, 449 and 0 stay.
TEST(DefList, RemoveNewerComparesTheWeightedVersion) {
  Q7DefList list;
  list.Add(Definition("V460", 0, 0, 4, 6, 0), Overload::Allow);
  list.Add(Definition("V459", 0, 0, 4, 5, 9), Overload::Allow);
  list.Add(Definition("V450", 0, 0, 4, 5, 0), Overload::Allow);
  list.Add(Definition("V449", 0, 0, 4, 4, 9), Overload::Allow);
  list.Add(Definition("V455", 0, 0, 4, 0, 55), Overload::Allow);  // 455, though "4.0.55" reads older
  list.Add(Definition("V000"), Overload::Allow);
  EXPECT_EQ(list.RemoveNewer(4, 5, 0), 3);
  EXPECT_EQ(NamesInOrder(list), (std::vector<std::string>{"V000", "V449", "V450"}));
}

TEST(DefList, IdListsAgainstDefinitions) {
  Q7DefList list;
  list.Add(Definition("CHEA", 5, 0x1), Overload::Allow);
  list.Add(Definition("DEAR", 50, 0x2), Overload::Allow);
  list.Add(Definition("MIDL", 20, 0x3), Overload::Allow);
  Q7IDList ids;
  ids.Read("DEAR=2;GONE=7;MIDL=1;CHEA=3;");

  // Worked total: DEAR 2·50 + MIDL 1·20 + CHEA 3·5 = 135. GONE contributes nothing because no
  // definition carries its ID.
  EXPECT_EQ(list.TotalValue(ids), 2 * 50 + 20 + 3 * 5);  // GONE has no definition

  std::int32_t count = 0;
  // Category -1 matches every entry, even one without a definition. The entry order is DEAR, GONE,
  // MIDL, CHEA, so index 1 is GONE, and its count 7 is returned through the pointer.
  EXPECT_EQ(list.GetIdByCategory(ids, -1, 1, &count), IdFromText("GONE"));  // any slot
  EXPECT_EQ(count, 7);
  // Under category 0x1, DEAR (0x2) and GONE (no definition) are skipped. Index 0 is therefore MIDL
  // (0x3) and index 1 is CHEA (0x1).
  EXPECT_EQ(list.GetIdByCategory(ids, 0x1, 0, &count), IdFromText("MIDL"));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list.GetIdByCategory(ids, 0x1, 1), IdFromText("CHEA"));
  // An index past the last match returns ID 0 and also sets the count to 0.
  EXPECT_EQ(list.GetIdByCategory(ids, 0x1, 2, &count), 0u);
  EXPECT_EQ(count, 0);
  // DEAR (0x2) and MIDL (0x3) have bit 0x2; with -1, all four entries count.
  EXPECT_EQ(list.CountByCategory(ids, 0x2), 2);
  EXPECT_EQ(list.CountByCategory(ids, -1), 4);

  Q7IDList sorted = ids;
  // Values GONE 0, CHEA 5, MIDL 20 and DEAR 50 give the ascending order checked below.
  list.SortByValue(sorted);  // ascending; no definition counts as value 0
  EXPECT_EQ(sorted.Write(), "GONE=7;CHEA=3;MIDL=1;DEAR=2;");

  // Entries without a definition are dropped, and the others keep their order.
  list.ConsolidateValids(ids);
  EXPECT_EQ(ids.Write(), "DEAR=2;MIDL=1;CHEA=3;");

  Q7IDList byCategory;
  // OLD1 is put in first so the check below shows that LoadByCategory replaces the list's contents
  // instead of adding to them.
  byCategory.SetIdCount(IdFromText("OLD1"), 4, true);
  // The result takes every definition whose category has bit 0x2, each with count 0. MIDL precedes
  // DEAR because it was added later.
  list.LoadByCategory(byCategory, 0x2);
  EXPECT_EQ(byCategory.Write(), "MIDL=0;DEAR=0;");  // list order, newest first
}

// The same ID comes from two groups, the second one packed. Under Allow the second load replaces
// the first; under Refuse it loads 0 and the first stays.
TEST(DefList, OverloadingBetweenGroups) {
  for (const Overload overload : {Overload::Allow, Overload::Refuse}) {
    TempFolder temp;
    deftest::MakeDefinition(temp.Path() / "A" / "Tree.q7d", CoreOnly("TREE", "First"), false);
    deftest::MakeDefinition(temp.Path() / "B" / "Tree.q7d", CoreOnly("TREE", "Second"), true);
    Q7DefList list;
    EXPECT_EQ(list.LoadPath(temp / "A/Tree.q7d", CoreOptions(overload)), 1);
    EXPECT_EQ(list.LoadPath(temp / "B/Tree.q7d", CoreOptions(overload)), overload == Overload::Allow ? 1 : 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Find(IdFromText("TREE"))->Name, overload == Overload::Allow ? "Second" : "First");
  }
}

// A definition folder nested inside another one is loaded too, down to two levels. The .q7x child
// is not taken as a definition.
TEST(DefList, DefinitionInsideDefinition) {
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "folder");
    TempFolder temp;
    DefinitionFiles tree = CoreOnly("TREE", "Tree");
    tree.Extra["Seed.q7d/DefCore.txt"] = deftest::DefCoreText("SEED", "Seed");
    tree.Extra["Seed.q7d/Sprout.q7d/DefCore.txt"] = deftest::DefCoreText("SPRT", "Sprout");
    tree.Extra["Other.q7x/DefCore.txt"] = deftest::DefCoreText("NOPE", "Not a definition group");
    deftest::MakeDefinition(temp.Path() / "Tree.q7d", tree, packed);
    Q7Group group;
    ASSERT_TRUE(group.Open(temp / "Tree.q7d"));
    Q7DefList list;
    // 3 counts Tree, Seed and Sprout.
    EXPECT_EQ(list.LoadGroup(group, CoreOptions(), false), 3);
    ASSERT_NE(list.Find(IdFromText("SEED")), nullptr);
    ASSERT_NE(list.Find(IdFromText("SPRT")), nullptr);
    EXPECT_EQ(list.Find(IdFromText("NOPE")), nullptr);
    // Filename keeps the whole nested path, which is what Reload opens later.
    EXPECT_TRUE(list.Find(IdFromText("SPRT"))->Filename.ends_with("Seed.q7d/Sprout.q7d"))
        << list.Find(IdFromText("SPRT"))->Filename;
    // The outer definition is added before the ones inside it, so the innermost ends up newest and
    // first.
    EXPECT_EQ(NamesInOrder(list), (std::vector<std::string>{"Sprout", "Seed", "Tree"}));
    // The group is closed before Reload, so Reload has to open the nested path itself.
    group.Close();
    // Its stored name opens it again, two levels down.
    EXPECT_TRUE(list.Find(IdFromText("SPRT"))->Reload(0, "DE", nullptr));
    EXPECT_EQ(list.Find(IdFromText("SPRT"))->Name, "Sprout");
  }
}

// Paths are separated by ';'. Wildcards match the extension regardless of case. A parenthesised
// number after a path still loads that definition once. A missing path is skipped while the rest
// loads. A .q7x named explicitly loads. The empty path loads nothing.
TEST(DefList, LoadPathForms) {
  TempFolder temp;
  deftest::MakeDefinition(temp.Path() / "Defs" / "Ant.q7d", CoreOnly("ANT_", "Ant"), false);
  deftest::MakeDefinition(temp.Path() / "Defs" / "Bee.q7d", CoreOnly("BEE_", "Bee"), true);
  deftest::MakeDefinition(temp.Path() / "Defs" / "Cat.q7x", CoreOnly("CAT_", "Cat"), false);
  coretest::WriteFile(temp.Path() / "Defs" / "Notes.txt", "not a group");
  const std::string defs = temp / "Defs";
  const struct {
    std::string Path;
    int Count;
    std::vector<std::string> Names;
  } cases[] = {
      {defs + "/Ant.q7d;" + defs + "/Bee.q7d", 2, {"Bee", "Ant"}},
      {defs + "/*.q7d", 2, {}},
      {defs + "/*.Q7D", 2, {}},
      {defs + "/Ant.q7d (3)", 1, {"Ant"}},
      {defs + "/Bee.q7d(12) ", 1, {"Bee"}},
      {defs + "/Missing.q7d;" + defs + "/Cat.q7x", 1, {"Cat"}},
      {defs + "/Missing.q7d", 0, {}},
      {"", 0, {}},
  };
  for (const auto& c : cases) {
    Q7DefList list;
    EXPECT_EQ(list.LoadPath(c.Path, CoreOptions()), c.Count) << c.Path;
    EXPECT_EQ(list.Count(), c.Count) << c.Path;
    // Order is checked only where a case lists names, because the order of wildcard matches is not
    // asserted.
    if (!c.Names.empty()) {
      EXPECT_EQ(NamesInOrder(list), c.Names) << c.Path;
    }
  }
}

// Given a scenario path, LoadFolders loads each enclosing .q7f folder from the outermost inward.
// Every folder that loaded something is appended to `loaded`, separated by ';'.
TEST(DefList, LoadFoldersOutermostFirst) {
  TempFolder temp;
  const std::string outer = temp / "Outer.q7f";
  const std::string inner = outer + "/Inner.q7f";
  deftest::MakeDefinition(outer + "/Rock.q7d", CoreOnly("ROCK", "Outer rock"), false);
  deftest::MakeDefinition(inner + "/Rock.q7d", CoreOnly("ROCK", "Inner rock"), true);
  deftest::MakeDefinition(inner + "/Lava.q7d", CoreOnly("LAVA", "Lava"), false);

  Q7DefList list;
  std::string loaded;
  // 3 counts outer Rock, inner Rock and Lava, although the list ends with two definitions: the
  // inner Rock replaced the outer one under Allow.
  EXPECT_EQ(list.LoadFolders(inner + "/Round.q7s", CoreOptions(), loaded), 3);
  EXPECT_EQ(loaded, outer + ";" + inner);
  EXPECT_EQ(list.Find(IdFromText("ROCK"))->Name, "Inner rock");  // the inner folder came later

  // An enclosing folder with nothing in it is not listed; one path without folders loads nothing.
  TempFolder second;
  const std::string empty = second / "Empty.q7f";
  // Empty.q7f holds only the upper-case Full.Q7F folder, which still counts as a definition
  // folder.
  deftest::MakeDefinition(empty + "/Full.Q7F/Lava.q7d", CoreOnly("LAVA", "Lava"), false);
  Q7DefList other;
  std::string listed = "Earlier";
  // Only Full.Q7F loads anything. It is appended after the existing text "Earlier" with ';', and
  // Empty.q7f is not listed.
  EXPECT_EQ(other.LoadFolders(empty + "/Full.Q7F/Round.q7s", CoreOptions(), listed), 1);
  EXPECT_EQ(listed, "Earlier;" + empty + "/Full.Q7F");
  std::string none;
  // A scenario with no enclosing definition folder loads 0 and leaves the text empty.
  EXPECT_EQ(other.LoadFolders(second / "Round.q7s", CoreOptions(), none), 0);
  EXPECT_EQ(none, "");
}

// Links can put a definition folder inside itself ("Back.q7d -> ."), twice over, or lead up to a
// folder the walk came from: such folders are loaded once, and loading ends. A definition folder
// linked in from elsewhere is no loop and loads.
TEST(DefList, LinkedDefinitionFoldersLoadAndLinkLoopsEnd) {
  // Rock lies outside Defs.q7f and is linked in. Tree holds three loop links: two to itself and
  // one up to Defs.q7f, which contains Tree again.
  TempFolder temp;
  deftest::MakeDefinition(temp.Path() / "Elsewhere" / "Rock.q7d", CoreOnly("ROCK", "Rock"), false);
  const std::filesystem::path tree = temp.Path() / "Defs.q7f" / "Tree.q7d";
  deftest::MakeDefinition(tree, CoreOnly("TREE", "Tree"), false);
  std::filesystem::create_symlink(".", tree / "Back.q7d");
  std::filesystem::create_symlink(".", tree / "Again.q7d");
  std::filesystem::create_symlink("..", tree / "Up.q7d");
  std::filesystem::create_symlink("../../Elsewhere/Rock.q7d", tree / "Rock.q7d");

  Q7DefList list;
  // 2 means Tree and Rock each loaded once, and the loop links added nothing more.
  EXPECT_EQ(list.LoadPath(tree.string(), CoreOptions()), 2);
  EXPECT_NE(list.Find(IdFromText("TREE")), nullptr);
  EXPECT_NE(list.Find(IdFromText("ROCK")), nullptr);
  // The same through the folder a scenario lies in, as the engine loads it.
  Q7DefList folders;
  std::string loaded;
  // The same result is reached through LoadFolders from a scenario inside Defs.q7f.
  EXPECT_EQ(folders.LoadFolders(temp / "Defs.q7f/Round.q7s", CoreOptions(), loaded), 2);
  EXPECT_EQ(folders.Count(), 2);
}

// A scenario may hold tens of thousands of definition entries: loading them costs about the same
// per entry in a large group as in a small one (each is opened by its name).
TEST(DefList, LoadingManyDefinitionEntriesCostsTheSamePerEntry) {
  // Each run builds a group of empty .q7d entries and then times LoadGroup over it.
  TempFolder temp;
  const auto costPerEntry = [&](int count) {
    const std::string path = temp / ("Many" + std::to_string(count) + ".q7s");
    Q7Group group;
    EXPECT_TRUE(group.Open(path, true));
    // The entries have no core, so none of them loads and LoadGroup returns 0. Only walking the
    // entries is timed.
    for (int i = 0; i < count; ++i) group.AddMemory("Empty" + std::to_string(i) + ".q7d", {}, false);
    // The group must close without error before it is opened again for reading.
    EXPECT_TRUE(group.Close()) << group.GetError();
    return SecondsPerItem(static_cast<std::size_t>(count), [&] {
      Q7Group scenario;
      ASSERT_TRUE(scenario.Open(path));
      Q7DefList list;
      EXPECT_EQ(list.LoadGroup(scenario, CoreOptions(), false), 0);
    });
  };
  // The large group has 32 times the entries. A per-entry cost that grew with group size would
  // push the ratio past LinearCostRatioLimit.
  const double small = costPerEntry(1024), large = costPerEntry(32768);
  EXPECT_LT(large / small, LinearCostRatioLimit)
      << small * 1e6 << " us per entry of 1024, " << large * 1e6 << " us of 32768";
}

}  // namespace
