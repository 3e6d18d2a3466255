// object_file_test.cpp -- "Objects.txt": a round's objects saved and loaded again with their numbers
// and references, the list order after loading, and hostile files brought into range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/digest_writer.h"
#include "common/definition/definition.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_file.h"
#include "engine/script/script_values.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int HutWidth = 64, HutHeight = 40;

Q7Action Action(const char* name, int directions, int length, int delay) {
  Q7Action action;
  std::strcpy(action.Name, name);
  action.Directions = directions;
  action.Length = length;
  action.Delay = delay;
  return action;
}

// Four materials; items, a creature with two actions, and a structure with the graphics its solid
// mask is taken from (large enough that the pixels under its mask take two lines of the file).
void Define(Q7Game& round) {
  round.Materials.Materials.resize(4);
  const auto add = [&](const char* id, std::int32_t category) -> Q7Def& {
    auto definition = std::make_unique<Q7Def>();
    definition->Core.id = IdFromText(id);
    definition->Core.Category = category;
    definition->Core.Mass = 10;
    Q7Def& added = *definition;
    round.Definitions.Add(std::move(definition), Overload::Allow);
    return added;
  };
  add("CRAT", Q7D_Object);
  add("ROCK", Q7D_Object);
  Q7Def& creature = add("CLNK", Q7D_Living);
  creature.ActionMap.Actions = {Action("Walk", 2, 8, 3), Action("Scale", 2, 4, 0)};
  Q7Def& hut = add("HUTS", Q7D_Structure);
  Q7Surface8 graphics;
  graphics.Width = HutWidth;
  graphics.Height = HutHeight;
  graphics.Pixels.assign(HutWidth * HutHeight, 1);
  hut.Graphics.push_back(graphics);
  const std::int32_t mask[6] = {0, 0, HutWidth, HutHeight, -32, -20};
  std::copy_n(mask, 6, hut.Core.SolidMask);
}

std::uint64_t ObjectsDigest(const Q7Game& round) {
  DigestWriter digest;
  round.Objects.AddToDigest(digest);
  return digest.Value();
}

std::vector<ObjectNumber> NumbersInListOrder(const Q7Game& round) {
  std::vector<ObjectNumber> numbers;
  for (const auto& object : round.Objects.All()) numbers.push_back(object->Number);
  return numbers;
}

class ObjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    SetLogEcho([this](std::string_view text) { Lines.emplace_back(text); });
    Define(*Round);
  }
  void TearDown() override { SetLogEcho({}); }

  Q7Object& Make(const char* id, int x, int y) {
    Q7Object* const object = Round->Objects.Create(IdFromText(id), NoOwner, x, y, 0);
    EXPECT_NE(object, nullptr) << id;
    return *object;
  }

  // "Objects.txt" of a round, as its Save writes it into a folder group.
  std::string Save(Q7Game& round, bool saveGame) {
    Q7Group group;
    EXPECT_TRUE(group.Open(Folder.Path().string()));
    EXPECT_TRUE(round.Objects.Save(group, saveGame)) << group.GetError();
    EXPECT_TRUE(group.Close());
    std::ifstream file(Folder.Path() / "Objects.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // A new round with the same definitions (prepared by `before`) loads the text; the number of
  // objects loaded.
  int Load(const std::string& text, const std::function<void(Q7Game&)>& before = {}) {
    Loaded = std::make_unique<Q7Game>();
    Define(*Loaded);
    if (before) before(*Loaded);
    std::ofstream(Folder.Path() / "Objects.txt", std::ios::binary | std::ios::trunc) << text;
    Q7Group group;
    EXPECT_TRUE(group.Open(Folder.Path().string()));
    return Loaded->Objects.Load(group);
  }

  Q7Object& LoadedObject(ObjectNumber number) {
    Q7Object* const object = Loaded->Objects.Find(number);
    if (!object) ADD_FAILURE() << "no object " << number;
    static Q7Object none;
    return object ? *object : none;
  }

  TempFolder Folder;
  std::unique_ptr<Q7Game> Round = std::make_unique<Q7Game>();
  std::unique_ptr<Q7Game> Loaded;
  std::vector<std::string> Lines;
};

TEST_F(ObjectFile, SavedLoadedAndSavedAgainIsTheSameText) {
  Round->Objects.NextNumber = 7;  // numbers given before were deleted
  Q7Object& hut = Make("HUTS", 100, 50);
  Q7Object& crate = Make("CRAT", 95, 50);
  Q7Object& rock = Make("ROCK", 20, 30);
  Q7Object& gone = Make("ROCK", 21, 30);
  Q7Object& creature = Make("CLNK", 40, 45);
  Round->Objects.Remove(gone);
  crate.Contained = hut.Number;
  hut.Contents = {crate.Number};
  rock.Contained = creature.Number;
  creature.Contents = {rock.Number};
  creature.InfoName = "Anna";
  creature.Owner = creature.Controller = 0;
  creature.Action = {"Scale", 1, 1, 3, 17, 4, 2, 0, 0, hut.Number, 0};
  const std::int32_t locals[ObjectLocalCount] = {ObjectHandle(hut.Number), ObjectHandle(gone.Number), 42,
                                                 static_cast<std::int32_t>(IdFromText("WOOD")), TextHandle(3),
                                                 ObjectHandle(999), -1};
  std::copy_n(locals, ObjectLocalCount, creature.Locals);
  creature.FixX += 0x7000;
  creature.XDir = 0x18000;
  creature.YDir = -300;
  creature.Mobile = 1;
  creature.Color = 3;
  creature.InMat = 2;
  creature.OCF = OCF_Normal | OCF_Living | OCF_NotContained;
  hut.MaskPut = 1;
  hut.MaskPutMotion = -1;
  for (int i = 0; i < HutWidth * HutHeight; ++i) hut.MaskBackground.push_back(static_cast<std::uint8_t>(i * 7));
  hut.Component.SetIdCount(IdFromText("WOOD"), 3, true);

  const std::string first = Save(*Round, true);
  // Saved numbers are given in list order (rocks, crate, creature, hut; the removed rock has none);
  // a handle of an object that is not part of the round stays as it is.
  EXPECT_NE(first.find("\r\nLocals=1000000004,1700000010,42,"), std::string::npos) << first;
  EXPECT_NE(first.find("\r\nActionTarget1=4\r\n"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with("\r\n\r\n ")) << first;

  ASSERT_EQ(Load(first), 5);
  EXPECT_EQ(Save(*Loaded, true), first);
  EXPECT_EQ(NumbersInListOrder(*Loaded), NumbersInListOrder(*Round));
  EXPECT_EQ(ObjectsDigest(*Loaded), ObjectsDigest(*Round));
  EXPECT_EQ(Loaded->Objects.NextNumber, Round->Objects.NextNumber);
  const Q7Object& back = LoadedObject(creature.Number);
  EXPECT_EQ(back.Action.Index, 1);
  EXPECT_EQ(back.Action.Target1, hut.Number);
  EXPECT_EQ(back.Contents, creature.Contents);
  EXPECT_EQ(back.InfoName, "Anna");
  EXPECT_EQ(LoadedObject(hut.Number).MaskBackground, hut.MaskBackground);
  EXPECT_EQ(LoadedObject(gone.Number).Status, 0);
  EXPECT_EQ(LoadedObject(gone.Number).RemovalDelay, 2);
  EXPECT_TRUE(Lines.empty()) << Lines.front();
}

// A scenario starts again with the players' own crews: crew members and removed objects stay out,
// and what referred to them refers to nothing.
TEST_F(ObjectFile, ScenarioLeavesTheCrewAndRemovedObjectsOut) {
  Q7Object& crate = Make("CRAT", 10, 10);
  Q7Object& creature = Make("CLNK", 20, 10);
  Q7Object& rock = Make("ROCK", 20, 10);
  Round->Objects.Remove(Make("ROCK", 30, 10));
  creature.InfoName = "Anna";
  rock.Contained = creature.Number;
  creature.Contents = {rock.Number};
  crate.Action.Target1 = creature.Number;
  EXPECT_EQ(Load(Save(*Round, true)), 4);
  ASSERT_EQ(Load(Save(*Round, false)), 2);
  EXPECT_EQ(LoadedObject(rock.Number).Contained, 0);
  EXPECT_EQ(LoadedObject(crate.Number).Action.Target1, 0);
}

TEST_F(ObjectFile, ReferencesInLocalsAndGlobalsSurvive) {
  Round->Objects.NextNumber = 20;
  for (int i = 0; i < 6; ++i) Make("CRAT", i, 0);
  // Each new crate stands before the others: saved numbers 1 … 6 are objects 25 … 20.
  ASSERT_EQ(NumbersInListOrder(*Round), (std::vector<ObjectNumber>{25, 24, 23, 22, 21, 20}));
  const std::int32_t wood = static_cast<std::int32_t>(IdFromText("WOOD"));
  const struct {
    std::int32_t Value, Loaded;
  } cases[] = {
      {ObjectHandle(23), ObjectHandle(23)},
      {1000000005, ObjectHandle(21)},  // a plain number there is the object saved as number 5
      {1000000009, 0},                 // … and none when there is no such object
      {1000000000, 1000000000},
      {wood, wood},
      {TextHandle(2), TextHandle(2)},
      {-3, -3},
  };
  Q7Object& holder = *Round->Objects.Find(20);
  int slot = 0;
  for (const auto& c : cases) {
    holder.Locals[slot] = c.Value;
    Round->Script.Globals[slot++] = c.Value;
  }
  const std::string game = Round->WriteGameText();
  ASSERT_EQ(Load(Save(*Round, true)), 6);
  Loaded->CompileGameText(game);
  slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(LoadedObject(20).Locals[slot], c.Loaded);
    EXPECT_EQ(Loaded->Script.Globals[slot++], c.Loaded);
  }
}

// Objects are put into the list as they are created: by category, items first, structures last,
// objects of one ID side by side.
TEST_F(ObjectFile, LoadingPutsEachObjectAtItsPlaceInTheList) {
  std::string text;
  for (const char* id : {"HUTS", "CRAT", "CLNK", "ROCK", "CRAT", "CLNK"}) {
    const std::int32_t category = Round->Definitions.Find(IdFromText(id))->Core.Category;
    text += "[Object]\r\nid=" + std::string(id) + "\r\nCategory=" + std::to_string(category) + "\r\n\r\n";
  }
  ASSERT_EQ(Load(text), 6);
  std::vector<std::string> order;
  for (const auto& object : Loaded->Objects.All()) order.push_back(IdToText(object->Id));
  EXPECT_EQ(order, (std::vector<std::string>{"ROCK", "CRAT", "CRAT", "CLNK", "CLNK", "HUTS"}));
  EXPECT_EQ(NumbersInListOrder(*Loaded), (std::vector<ObjectNumber>{4, 5, 2, 6, 3, 1}));
}

// A file of an older round names objects by their saved numbers only; numbers the round has given
// already go to new ones, and the round goes on above every number it holds.
TEST_F(ObjectFile, ObjectsKeepTheirNumbersUnlessTheRoundHasThemAlready) {
  const std::string text =
      "[Object]\r\nid=CRAT\r\nNumber=1\r\n\r\n"
      "[Object]\r\nid=ROCK\r\nNumber=2\r\nContained=1\r\n\r\n"
      "[Object]\r\nid=ROCK\r\nNumber=3\r\nOwnNumber=40\r\n\r\n"
      "[Object]\r\nid=ROCK\r\n\r\n ";
  ASSERT_EQ(Load(text, [](Q7Game& round) { round.Objects.Create(IdFromText("CLNK"), NoOwner, 0, 0, 0); }), 4);
  EXPECT_EQ(LoadedObject(1).Id, IdFromText("CLNK"));
  EXPECT_EQ(LoadedObject(41).Id, IdFromText("CRAT"));
  EXPECT_EQ(LoadedObject(2).Contained, 41);
  EXPECT_EQ(LoadedObject(41).Contents, std::vector<ObjectNumber>{2});
  EXPECT_EQ(LoadedObject(40).Id, IdFromText("ROCK"));
  EXPECT_EQ(LoadedObject(42).Id, IdFromText("ROCK"));
  EXPECT_EQ(Loaded->Objects.NextNumber, 43);
}

// A file from another machine: every value is brought into its range, references are taken only
// when they name an object and never make an object its own container, the first object keeps a
// number given twice, and the number of objects has a limit.
TEST_F(ObjectFile, HostileFileLoadsWithEveryValueInRange) {
  std::string text =
      "[Object]\r\nid=HUTS\r\nNumber=1\r\nVertices=1000\r\nVertexX=2147483647,-2147483648\r\nWidth=-5\r\n"
      "Height=99999999\r\nColor=99\r\nFirePhase=-1\r\nSize=5000000\r\nMass=0\r\nX=99999999\r\nFixX=5\r\nMenu=77\r\n"
      "Status=7\r\nRemovalDelay=-3\r\nSolidMask=-100,5,100000,100000,99999999,0\r\nMaskPut=1\r\n"
      "MaskBackground=0102ZZ\r\nMobile=-4\r\nInMat=50\r\n"
      "[Object]\r\nid=CLNK\r\nNumber=2\r\nAction=Walk\r\nPhase=99\r\nDir=5\r\nPhaseDelay=-4\r\nContained=3\r\n"
      "Contents=3;3;abc;9;\r\n"
      "[Object]\r\nid=CRAT\r\nNumber=3\r\nContained=2\r\nContents=2;\r\n"
      "[Object]\r\nid=CRAT\r\nNumber=4\r\nContained=4\r\nActionTarget1=77\r\n"
      "[Object]\r\nid=ROCK\r\nNumber=3\r\n"
      "[Object]\r\nid=ROCK\r\nNumber=5\r\nOwnNumber=2\r\n"
      "[Object]\r\nid=CLNK\r\nNumber=6\r\nAction=Fly\r\nPhase=3\r\nActionTime=40\r\n"
      "[Object]\r\nid=ZZZZ\r\nNumber=7\r\n";
  for (int i = 0; i < 100000; ++i) text += "[Object]\r\nid=CRAT\r\n";
  // Of the sections read, the two rocks have numbers taken before and ZZZZ has no definition.
  ASSERT_EQ(Load(text), ObjectLimit - 3);
  const Q7Object& hut = LoadedObject(1);
  EXPECT_EQ(hut.Shape.Vertices, MaxVertices);
  EXPECT_EQ(hut.Shape.VertexX[0], 32767);
  EXPECT_EQ(hut.Shape.VertexX[1], -32767);
  EXPECT_EQ(hut.Shape.Width, 0);
  EXPECT_EQ(hut.Shape.Height, 32767);
  EXPECT_EQ(hut.Color, 7);
  EXPECT_EQ(hut.FirePhase, 0);
  EXPECT_EQ(hut.Con, FullCompletion);
  EXPECT_EQ(hut.Mass, 1);
  EXPECT_EQ(hut.X, 32767);
  EXPECT_EQ(hut.FixX, 32767 * 65536);
  EXPECT_EQ(hut.Menu, 11);
  EXPECT_EQ(hut.Status, 1);
  EXPECT_EQ(hut.RemovalDelay, 0);
  EXPECT_EQ(hut.Mobile, 1);
  EXPECT_EQ(hut.InMat, 3);
  EXPECT_EQ(std::vector<std::int32_t>(hut.SolidMask, hut.SolidMask + 6),
            (std::vector<std::int32_t>{0, 5, HutWidth, HutHeight - 5, 32767, 0}));
  // The pixels under the put mask were no list of pixels: sky, one for each pixel of the mask.
  EXPECT_EQ(hut.MaskBackground, std::vector<std::uint8_t>(HutWidth * (HutHeight - 5), 0));
  const Q7Object& walker = LoadedObject(2);
  EXPECT_EQ(walker.Action.Index, 0);
  EXPECT_EQ(walker.Action.Phase, 7);
  EXPECT_EQ(walker.Action.Dir, 1);
  EXPECT_EQ(walker.Action.PhaseDelay, 0);
  // Creature and crate named each other as container: the link that closed the cycle is cut.
  EXPECT_EQ(walker.Contained, 3);
  EXPECT_TRUE(walker.Contents.empty());
  EXPECT_EQ(LoadedObject(3).Contained, 0);
  EXPECT_EQ(LoadedObject(3).Contents, std::vector<ObjectNumber>{2});
  EXPECT_EQ(LoadedObject(4).Contained, 0);
  EXPECT_EQ(LoadedObject(4).Action.Target1, 0);
  const Q7Object& flyer = LoadedObject(6);
  EXPECT_EQ(flyer.Action.Index, -1);
  EXPECT_EQ(flyer.Action.Name, "");
  EXPECT_EQ(flyer.Action.Phase, 0);
  EXPECT_EQ(flyer.Action.Time, 0);
  EXPECT_EQ(LoadedObject(7).Id, IdFromText("CRAT"));
  EXPECT_EQ(Loaded->Objects.NextNumber, 7 + ObjectLimit - 8);
  // Each fix is logged, up to a limit; then their number.
  ASSERT_GT(Lines.size(), 2u);
  EXPECT_LE(Lines.size(), 22u);
  EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [](const std::string& line) {
    return line.starts_with("Objects.txt, object 1 (HUTS): Vertices 1000 out of 0..30, now 30");
  }));
}

}  // namespace
