// object_info_test.cpp -- crew info cores (keys, defaults from the definition, every field through
// the text) and the crew info list of a player group: which groups load, which are left alone,
// taking infos for crews, and new members' names and group names.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/core/id.h"
#include "common/definition/def_list.h"
#include "common/group/group.h"
#include "common/player/object_info.h"
#include "tests/cores/core_test_support.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace playertest;
using Strings = std::vector<std::string>;

const Q7ID Digger = IdFromText("VXIL");
const Q7ID Horse = IdFromText("HRSE");

// Walks a core table up to its End row and wraps section rows in brackets, so sections and keys
// can be told apart in one list.
Strings RowNames(const CoreRow* table) {
  Strings names;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row)
    names.push_back(row->Kind == CoreKind::Section ? "[" + std::string(row->Name) + "]" : row->Name);
  return names;
}

TEST(ObjectInfoCore, KeysStandInTheirWritingOrder) {
  const Strings expected = {"[ObjectInfo]", "id", "Name", "Rank", "RankName", "TypeName", "Participation", "Experience",
                            "Rounds", "DeathCount", "[Physical]", "Energy", "Breath", "Walk", "Jump", "Scale", "Hangle",
                            "Dig", "Swim", "Throw", "Push", "Fight", "Magic", "Float", "CanScale", "CanHangle", "CanDig",
                            "CanConstruct", "CanChop", "CanSwimDig", "CorrosionResist", "BreatheWater"};
  // The expected list fixes the table's row order, sections included, so a row that is moved,
  // added or dropped fails here.
  EXPECT_EQ(RowNames(ObjectInfoCoreTable), expected);
  coretest::ExpectDisjointFields(ObjectInfoCoreTable, sizeof(Q7ObjectInfoCore));
  // The physical rows address the physical record as its own table does.
  const CoreRow* row = ObjectInfoCoreTable;
  while (std::string(row->Name) != "Physical") ++row;
  // The while loop above stops on the Physical section row, which the expected list guarantees is
  // there. PhysicalInfoTable + 1 skips that table's first row, so each of its key rows pairs in
  // order with the next row here. Both tables must therefore list the physical keys in the same
  // order, and each offset here must equal the physical table's own offset plus where Physical
  // sits in the core.
  for (const CoreRow* own = PhysicalInfoTable + 1; own->Kind != CoreKind::End; ++own)
    EXPECT_EQ((++row)->Offset, offsetof(Q7ObjectInfoCore, Physical) + own->Offset) << own->Name;
}

TEST(ObjectInfoCore, EveryFieldComesBackThroughTheText) {
  // Id 0 and no definition list give the same start as the core that is loaded below, so any
  // difference between filled and loaded can only come through the text.
  Q7ObjectInfoCore defaults;
  defaults.Default(0, nullptr);
  Q7ObjectInfoCore filled = defaults;
  // Every row gets a value made from seed 3, then the text from Write is read back by Compile into
  // a second defaulted core.
  coretest::FillAllRows(ObjectInfoCoreTable, &filled, 3);
  Q7ObjectInfoCore loaded;
  loaded.Default(0, nullptr);
  loaded.Compile(filled.Write());
  coretest::ExpectSameFields(ObjectInfoCoreTable, filled, loaded, &defaults);
}

TEST(ObjectInfoCore, DefaultsComeFromTheDefinition) {
  Q7DefList definitions;
  // Walk, Energy and BreatheWater differ from the fallback values, so each case shows which values
  // the list supplies.
  auto digger = std::make_unique<Q7Def>();
  digger->Core.id = Digger;
  std::strcpy(digger->Core.Name, "Digger");
  digger->Core.Physical.Walk = 123;
  digger->Core.Physical.Energy = 40000;
  digger->Core.Physical.BreatheWater = 1;
  definitions.Add(std::move(digger), Overload::Allow);

  const struct {
    const char* What;
    Q7ID Id;
    const Q7DefList* Definitions;
    const char* TypeName;
    std::int32_t Walk, BreatheWater;
  } cases[] = {
      {"found", Digger, &definitions, "Digger", 123, 1},
      {"not in the list", Horse, &definitions, "Vexil", 0, 0},
      {"no list", Digger, nullptr, "Vexil", 0, 0},
  };
  for (const auto& c : cases) {
    Q7ObjectInfoCore core;
    // For "found", Default copies Walk 123 and BreatheWater 1 and takes Digger as TypeName. When
    // the id isn't in the list, or there is no list, TypeName falls back to Vexil and both values
    // stay 0.
    core.Default(c.Id, c.Definitions);
    EXPECT_EQ(core.id, c.Id) << c.What;
    // Name and RankName are Vexil in every case, even with the definition named Digger; only
    // TypeName follows the definition.
    EXPECT_STREQ(core.Name, "Vexil") << c.What;
    EXPECT_STREQ(core.RankName, "Vexil") << c.What;
    EXPECT_STREQ(core.TypeName, c.TypeName) << c.What;
    EXPECT_EQ(core.Participation, 1) << c.What;
    EXPECT_EQ(core.Rank + core.Experience + core.Rounds + core.DeathCount, 0) << c.What;
    EXPECT_EQ(core.Physical.Walk, c.Walk) << c.What;
    EXPECT_EQ(core.Physical.BreatheWater, c.BreatheWater) << c.What;
    // Rank 0's abilities on top.
    EXPECT_EQ(core.Physical.Energy, 50000) << c.What;
    // A sum of 3 means each of the three flags is 1. Like Energy, which is 50000 although the
    // definition gave 40000, the flags come from rank 0 and not from the definition.
    EXPECT_EQ(core.Physical.CanDig + core.Physical.CanConstruct + core.Physical.CanChop, 3) << c.What;
  }
}

class ObjectInfoListTest : public GroupTest {
 protected:
  // Saves the entries as a compressed Player.q7p in the work folder, opens it and loads it. The
  // list outlives the group it came from, so these tests also require the loaded infos to keep
  // their own cores and portraits.
  Q7ObjectInfoList LoadList(const std::vector<ImageEntry>& entries) {
    SaveCompressed(Work() / "Player.q7p", GroupImage(entries));
    Q7Group group;
    EXPECT_TRUE(group.Open(At("Player.q7p"))) << group.GetError();
    Q7ObjectInfoList list;
    list.Load(group);
    return list;
  }

  static Strings Filenames(const Q7ObjectInfoList& list) {
    Strings names;
    for (const auto& info : list.Infos) names.push_back(info->Filename);
    return names;
  }
  static Strings CrewNames(const Q7ObjectInfoList& list) {
    Strings names;
    for (const auto& info : list.Infos) names.emplace_back(info->Core.Name);
    return names;
  }
};

TEST_F(ObjectInfoListTest, ReadableGroupsLoadInOrderAndOthersAreLeftAlone) {
  // Of these, the groups named *.q7i with no path part or pattern and holding a core load.
  // Player.txt and Fenna.txt are neither loaded nor listed as unread.
  const Q7ObjectInfoList list = LoadList({
      {"Player.txt", "[Player]\r\nName=Anna\r\n"},
      InfoEntry("Bolko.q7i", InfoText("Bolko", "Rank=2\r\nExperience=3000\r\n[Physical]\r\nWalk=77\r\n"), Portrait(1)),
      InfoEntry("../../x.q7i", InfoText("Escaper")),
      InfoEntry("sub/Inner.q7i", InfoText("Slasher")),
      InfoEntry("Star*.q7i", InfoText("Star")),
      ImageEntry("NoCore.q7i", GroupImage({{"Portrait.bmp", Portrait(2)}}), true),
      {"Plain.q7i", InfoText("Plain")},  // a text, not a group
      InfoEntry("Fenna.q7i", InfoText("Fenna")),
      InfoEntry("Fenna2.q7i", InfoText("Fenna")),  // the same name again
      InfoEntry("Fenna.txt", InfoText("Other")),
  });
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Filenames(list), (Strings{"Bolko.q7i", "Fenna.q7i", "Fenna2.q7i"}));
  // Fenna2.q7i holds a second crew member named Fenna, so loading renames her Fenna 2 while her
  // group keeps its own filename.
  EXPECT_EQ(CrewNames(list), (Strings{"Bolko", "Fenna", "Fenna 2"}));
  // Unread names keep their entry order; the reasons are a path, a folder, a pattern, no core and
  // a plain text.
  EXPECT_EQ(list.UnreadFilenames, (Strings{"../../x.q7i", "sub/Inner.q7i", "Star*.q7i", "NoCore.q7i", "Plain.q7i"}));
  const Q7ObjectInfo& bolko = *list.Infos[0];
  EXPECT_EQ(bolko.Core.id, Digger);
  EXPECT_EQ(bolko.Core.Rank, 2);
  EXPECT_EQ(bolko.Core.Experience, 3000);
  EXPECT_EQ(bolko.Core.Physical.Walk, 77);
  EXPECT_EQ(bolko.Core.Physical.CanDig, 1);  // the defaults below the text
  EXPECT_EQ(AsString(bolko.PortraitBytes), Portrait(1));
  // Fenna's group has no Portrait.bmp, which leaves her bytes empty instead of failing the load.
  EXPECT_TRUE(list.Infos[1]->PortraitBytes.empty());
  EXPECT_FALSE(bolko.InAction);
  // Find matches the crew name after renaming, not the group's filename.
  EXPECT_EQ(list.Find("Fenna 2"), list.Infos[2].get());
  EXPECT_EQ(list.Find("Nobody"), nullptr);
}

TEST_F(ObjectInfoListTest, CrewsTakeInfosOfTheirKindThatTakePart) {
  Q7ObjectInfoList list = LoadList({
      InfoEntry("A.q7i", InfoText("A")),
      InfoEntry("B.q7i", "[ObjectInfo]\r\nid=HRSE\r\nName=B\r\n"),
      InfoEntry("C.q7i", InfoText("C", "Participation=0\r\n")),
      InfoEntry("D.q7i", InfoText("D")),
  });
  // Each take sees the list as the earlier takes left it, so the order of this table is part of
  // the test.
  const struct {
    Q7ID Id;
    const char* Expected;  // null: none
  } takes[] = {{Digger, "A"}, {Horse, "B"}, {Digger, "D"}, {Digger, nullptr}, {Horse, nullptr}};
  // Digger takes A, Horse takes B, then Digger skips C for its Participation of 0 and takes D,
  // since A is in action. After that, neither kind has a free member.
  for (const auto& take : takes) {
    const Q7ObjectInfo* info = list.TakeForCrew(take.Id);
    if (!take.Expected) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr) << take.Expected;
    EXPECT_STREQ(info->Core.Name, take.Expected);
    EXPECT_TRUE(info->InAction);
  }
  EXPECT_FALSE(list.Find("C")->InAction);
  // Clearing InAction is enough to make A the first free Digger member again.
  list.Find("A")->InAction = false;  // back from the round
  EXPECT_STREQ(list.TakeForCrew(Digger)->Core.Name, "A");
}

TEST_F(ObjectInfoListTest, NewMembersGetNamesAndGroupNamesOfTheirOwn) {
  Q7ObjectInfoList list = LoadList({
      InfoEntry("Bolko.q7i", InfoText("Bolko")),
      // Unread, but their names stay taken.
      ImageEntry("NoCore.q7i", GroupImage({}), true),
      ImageEntry("fenna 2.Q7I", GroupImage({}), true),
  });
  // Thirty characters is kept whole; a numbered second copy is cut to 28 so that " 2" still fits.
  const std::string thirty(30, 'L');
  // The group filename is made from the last part of the name, with empty, dot and hidden names
  // becoming Crew and * and : becoming _. The crew name itself is still kept as given.
  const struct {
    const char* What;
    std::string Name;
    std::string ExpectedName, ExpectedFilename;
  } cases[] = {
      {"a free name", "Mirko", "Mirko", "Mirko.q7i"},
      {"an existing member's name", "Bolko", "Bolko 2", "Bolko 2.q7i"},
      {"that name again", "Bolko", "Bolko 3", "Bolko 3.q7i"},
      {"the name of an unread group", "NoCore", "NoCore", "NoCore 2.q7i"},
      {"group names compare without case", "Fenna", "Fenna", "Fenna.q7i"},
      {"... and numbered past them", "Fenna", "Fenna 2", "Fenna 2 2.q7i"},
      {"no name", "", "Vexil", "Vexil.q7i"},
      {"no name again", "", "Vexil 2", "Vexil 2.q7i"},
      {"a path", "../../etc/evil", "../../etc/evil", "evil.q7i"},
      {"a folder path", "sub/", "sub/", "Crew.q7i"},
      {"a dot name", "..", "..", "Crew 2.q7i"},
      {"a hidden name", ".hidden", ".hidden", "Crew 3.q7i"},
      {"a pattern", "Star*", "Star*", "Star_.q7i"},
      {"a drive", "C:x", "C:x", "C_x.q7i"},
      {"a long name", thirty, thirty, thirty + ".q7i"},
      {"a long name again", thirty, std::string(28, 'L') + " 2", std::string(28, 'L') + " 2.q7i"},
  };
  // New numbers the crew name against other members' names and the filename against every group,
  // unread ones too, compared without case. Because fenna 2.Q7I is taken, the second Fenna gets
  // the name Fenna 2 but the file Fenna 2 2.q7i.
  for (const auto& c : cases) {
    Q7ObjectInfo& info = list.New(Horse, nullptr, c.Name);
    EXPECT_EQ(std::string(info.Core.Name), c.ExpectedName) << c.What;
    EXPECT_EQ(info.Filename, c.ExpectedFilename) << c.What;
    EXPECT_EQ(info.Core.id, Horse) << c.What;
    EXPECT_TRUE(info.InAction) << c.What;
  }
  // Unread groups reserve names but are not counted, leaving the loaded Bolko plus one member per
  // case.
  EXPECT_EQ(list.Count(), static_cast<int>(1 + std::size(cases)));
}

}  // namespace
