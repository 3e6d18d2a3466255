// Players in rounds of the test's own: joining and renaming, their crews and start, wealth and
// score within limits, production, elimination and removal, hostility, selling, the sections of a
// saved round and the evaluation written into the player files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/player/player_file.h"
#include "engine/game/game.h"
#include "engine/objects/action.h"
#include "engine/objects/object_operations.h"
#include "engine/players/control_codes.h"
#include "engine/players/control_hints.h"
#include "engine/players/player_menu.h"
#include "engine/script/script_values.h"
#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

// A flag ("FLAG", in its owner's colour) beside the fixture's crate and crew member.
const std::map<std::string, std::string> CrewEntries = {
    {"Flag.q7d/DefCore.txt",
     "[DefCore]\r\nid=FLAG\r\nVersion=4,5,0\r\nWidth=4\r\nHeight=8\r\nValue=5\r\nColorByOwner=1\r\n"},
    {"Flag.q7d/Graphics.bmp", Bitmap8(4, 8)},
};

std::string WithCrew(const std::string& game, int members = 2) {
  std::string text = "[Head]\r\nTitle=Crew\r\nMaxPlayer=8\r\n\r\n[Game]\r\n" + game + "\r\n";
  for (int slot = 1; slot <= 4; ++slot)
    text += "\r\n[Player" + std::to_string(slot) + "]\r\nCrew=CREW=" + std::to_string(members) +
            ";\r\nWealth=100,0\r\nHomeBaseProduction=CRAT=10;FLAG=9;\r\nHomeBaseMaterial=CRAT=1;\r\n";
  return text;
}

class PlayerRound : public RoundTest {
 protected:
  bool Start(const std::string& game, const std::vector<std::string>& players, int members = 2) {
    return StartRound("Crew", WithCrew(game, members), players, CrewEntries);
  }
  Q7Player& Plr(int index) { return Game.Players.Players[static_cast<std::size_t>(index)]; }
  static std::int32_t Eval(const std::string& expression) { return Game.EvalScript("return(" + expression + ");"); }
  Q7Object& Member(int player, int index) {
    return *Game.Objects.FindLive(Plr(player).Crew[static_cast<std::size_t>(index)]);
  }
};

TEST_F(PlayerRound, PlayersJoinWithTheirCrewsRenamedWhenANameIsTaken) {
  // Two files of one player name.
  MakePlayer(Temp.Path() / "Other.q7p", "Anna");
  const std::string scenario = Scenario("Crew", WithCrew(""), CrewEntries);
  ASSERT_TRUE(Game.Init(Line({scenario, RoundTest::Player("Anna", "Anna"), (Temp.Path() / "Other.q7p").string(),
                              RoundTest::Player("Ben", "Ben")})))
      << LogBufferText();
  ASSERT_EQ(Game.Players.Count(), 3);
  EXPECT_STREQ(Plr(0).Name(), "Anna");
  EXPECT_STREQ(Plr(1).Name(), "Anna (2)");
  EXPECT_STREQ(Plr(2).Name(), "Ben");
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Plr(p).Number, p);
    EXPECT_EQ(Plr(p).AtClient, -1);
    EXPECT_STREQ(Plr(p).AtClientName, "Local");
    EXPECT_TRUE(Plr(p).Local);
    EXPECT_EQ(Plr(p).Wealth, 100);
    ASSERT_EQ(Plr(p).Crew.size(), 2u);
    // New crew infos with names of their own; the members play with the infos' abilities.
    EXPECT_NE(Member(p, 0).InfoName, Member(p, 1).InfoName);
    EXPECT_NE(Member(p, 0).InfoPhysical, nullptr);
    EXPECT_EQ(Member(p, 0).Owner, p);
    EXPECT_EQ(Plr(p).Cursor, Plr(p).Crew[0]);
  }
  // Colours differ while there are enough of them.
  EXPECT_NE(Plr(0).Color, Plr(1).Color);
  EXPECT_NE(Plr(1).Color, Plr(2).Color);
}

TEST_F(PlayerRound, ThingsColouredByOwnerTakeTheirOwnersColour) {
  ASSERT_TRUE(Start("", {"Anna", "Ben"})) << LogBufferText();
  ASSERT_NE(Plr(1).Color, 0);
  const Q7Object* const flag = Game.Objects.Create(IdFromText("FLAG"), 1, 40, 40, 0);
  const Q7Object* const crate = Game.Objects.Create(IdFromText("CRAT"), 1, 60, 40, 0);
  const Q7Object* const unowned = Game.Objects.Create(IdFromText("FLAG"), NoOwner, 80, 40, 0);
  ASSERT_TRUE(flag && crate && unowned);
  EXPECT_EQ(flag->Color, Plr(1).Color);
  EXPECT_EQ(crate->Color, 0);
  EXPECT_EQ(unowned->Color, 0);
}

TEST_F(PlayerRound, WealthAndScoreStayWithinTheirLimits) {
  ASSERT_TRUE(Start("", {"Anna"})) << LogBufferText();
  const struct {
    const char* Script;
    std::int32_t Wealth, Points;
  } cases[] = {
      {"SetWealth(0, 20000)", 10000, 0},   {"SetWealth(0, -5)", 0, 0},      {"SetWealth(0, 250)", 250, 0},
      {"DoScore(0, 200000)", 250, 100000}, {"DoScore(0, -300000)", 250, 0}, {"SetWealth(7, 20)", 250, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Eval(c.Script);
    EXPECT_EQ(Plr(0).Wealth, c.Wealth);
    EXPECT_EQ(Plr(0).Points, c.Points);
  }
  EXPECT_EQ(Eval("GetWealth(0)"), 250);
  EXPECT_EQ(Eval("GetWealth(1)"), 0);
}

// Production counts units of 60 × 35 frames: a rate of 10 adds one each unit, 9 every second one.
TEST_F(PlayerRound, HomeBaseProductionAddsUnitsByRate) {
  ASSERT_TRUE(Start("", {"Anna"})) << LogBufferText();
  const Q7ID crate = IdFromText("CRAT"), flag = IdFromText("FLAG");
  const auto counts = [&] {
    return std::pair{Plr(0).HomeBaseMaterial.GetIdCount(crate), Plr(0).HomeBaseMaterial.GetIdCount(flag)};
  };
  EXPECT_EQ(counts(), std::pair(1, 0));
  ASSERT_EQ(Plr(0).Crew.size(), 2u) << LogBufferText();
  RunFrames(35);
  EXPECT_EQ(Plr(0).ProductionDelay, 1);
  RunFrames(2064);
  EXPECT_EQ(counts(), std::pair(1, 0));
  RunFrames(1);
  EXPECT_EQ(counts(), std::pair(2, 0));
  RunFrames(2200);
  EXPECT_EQ(Plr(0).ProductionUnit, 2);
  EXPECT_EQ(counts(), std::pair(3, 1));
  EXPECT_EQ(Game.GameOver, 0);
}

TEST_F(PlayerRound, TheCaptainsDeathEliminatesAndThePlayerLeavesSixtyFramesLater) {
  ASSERT_TRUE(Start("Elimination=0\r\nMode=1", {"Anna", "Ben"})) << LogBufferText();
  // Melee: everyone hostile from the start.
  EXPECT_TRUE(Plr(0).IsHostileTo(1));
  EXPECT_EQ(Eval("Hostile(1, 0)"), 1);
  RunFrames(35);
  ASSERT_EQ(Plr(0).Eliminated, 0);
  Game.Objects.FindLive(Plr(0).Captain)->Alive = 0;
  RunFrames(35);
  ASSERT_EQ(Game.Players.Count(), 2);
  EXPECT_EQ(Plr(0).Eliminated, 1);
  EXPECT_EQ(Plr(0).Crew.size(), 1u);  // the other member still lives
  // Gone when its delay has run out: 60 frames counting the one that eliminated it.
  RunFrames(58);
  EXPECT_EQ(Game.Players.Count(), 2);
  RunFrames(1);
  ASSERT_EQ(Game.Players.Count(), 1);
  EXPECT_EQ(Plr(0).Number, 1);
  EXPECT_FALSE(Plr(0).IsHostileTo(0));
  // Its living crew left with it; the dead captain was no crew member any more.
  int anna = 0;
  for (const auto& object : Game.Objects.All()) anna += object->Status == 1 && object->Owner == 0 && object->Alive;
  EXPECT_EQ(anna, 0);
}

TEST_F(PlayerRound, HostilitySurrenderAndSellingGoThroughTheirRules) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna", "Ben"})) << LogBufferText();
  Game.Players.SetHostility(Plr(0), 1, true);
  EXPECT_TRUE(Plr(0).IsHostileTo(1));
  EXPECT_FALSE(Plr(1).IsHostileTo(0));
  Game.Players.SetHostility(Plr(0), 7, true);  // no such player
  Game.Players.SetHostility(Plr(0), 0, true);  // not towards itself
  EXPECT_FALSE(Plr(0).IsHostileTo(7));
  EXPECT_FALSE(Plr(0).IsHostileTo(0));

  // Selling a crate at the home base: its value in wealth, the crate back into the base's stock.
  Q7Object* const crate = Game.Objects.Create(IdFromText("CRAT"), 0, 50, 20, 0);
  ASSERT_NE(crate, nullptr);
  const std::int32_t wealth = Plr(0).Wealth, stock = Plr(0).HomeBaseMaterial.GetIdCount(IdFromText("CRAT"));
  EXPECT_TRUE(Game.Players.Sell(Plr(0), *crate));
  EXPECT_EQ(crate->Status, 0);
  EXPECT_EQ(Plr(0).HomeBaseMaterial.GetIdCount(IdFromText("CRAT")), stock + crate->Def->Core.Rebuy);
  EXPECT_GE(Plr(0).Wealth, wealth);

  Game.Players.Surrender(Plr(1));
  EXPECT_EQ(Plr(1).Surrendered, 1);
  EXPECT_EQ(Plr(1).Eliminated, 1);
  Q7Object* const another = Game.Objects.Create(IdFromText("CRAT"), 1, 50, 20, 0);
  EXPECT_FALSE(Game.Players.Sell(Plr(1), *another));  // eliminated players cannot sell
}

// A saved round's player sections come back as they were written, objects by their numbers.
TEST_F(PlayerRound, PlayerSectionsOfASavedRoundComeBackIdentical) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna", "Ben"})) << LogBufferText();
  Game.Players.SetHostility(Plr(1), 0, true);
  Eval("SetWealth(1, 777)");
  RunFrames(70);
  const std::string sections = Game.Players.WriteSections();
  EXPECT_NE(sections.find("[Player1]"), std::string::npos);
  EXPECT_NE(sections.find("[Player2]"), std::string::npos);
  const std::string saved = (Temp.Path() / "Saved.q7s").string();
  ASSERT_TRUE(Game.SaveAs(saved, true)) << LogBufferText();
  const std::set<std::string> crewNames = {Member(0, 0).InfoName, Member(0, 1).InfoName};
  Game.Clear();
  Game.Default();
  ASSERT_TRUE(Game.Init("\"" + saved + "\"")) << LogBufferText();
  ASSERT_EQ(Game.Players.Count(), 2);
  EXPECT_EQ(Game.Players.WriteSections(), sections);
  EXPECT_EQ(Plr(1).Wealth, 777);
  EXPECT_TRUE(Plr(1).IsHostileTo(0));
  // The crew: the player's objects with its crew infos (the file on disk never held these new ones).
  ASSERT_EQ(Plr(0).Crew.size(), 2u);
  EXPECT_EQ((std::set<std::string>{Member(0, 0).InfoName, Member(0, 1).InfoName}), crewNames);
  EXPECT_NE(Member(0, 0).InfoPhysical, nullptr);
}

// A round that ends at its first check writes its results into the player files when it is cleared;
// one left before its end writes nothing.
TEST_F(PlayerRound, EvaluationIsWrittenIntoThePlayerFilesOnlyWhenTheRoundEnded) {
  const fs::path anna = Temp.Path() / "Anna.q7p";
  for (const bool ends : {false, true}) {
    SCOPED_TRACE(ends);
    Game.Default();
    // With nothing to clear the goal is met at once: the round ends at its first check.
    ASSERT_TRUE(Start(ends ? "ClearObjects=CRAT=0;" : "Elimination=1", {"Anna"})) << LogBufferText();
    const std::string before = ReadFile(anna / "Player.txt");
    ASSERT_FALSE(before.empty());
    RunFrames(35);
    EXPECT_EQ(Game.GameOver, ends ? 1 : 0);
    Game.Clear();
    if (!ends) {
      EXPECT_EQ(ReadFile(anna / "Player.txt"), before);
      continue;
    }
    Q7PlayerCore core;
    Q7ObjectInfoList infos;
    std::string error;
    ASSERT_TRUE(LoadPlayerFile(anna.string(), core, infos, error)) << error;
    EXPECT_EQ(core.Rounds, 1);
    EXPECT_EQ(core.RoundsWon, 1);
    EXPECT_EQ(core.LastRoundWon, 1);
    EXPECT_STREQ(core.LastRoundTitle, "Crew");
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_NE(std::string(infos.Infos[0]->Core.Name), infos.Infos[1]->Core.Name);
    EXPECT_EQ(infos.Infos[0]->Core.Rounds, 1);
    EXPECT_NE(Config.Explorer.Reload.find("Anna.q7p"), std::string::npos);
  }
}

// The demo players' files as shipped: a round left early leaves them byte for byte; one that ends
// adds its results and the new crew members, whose names never take an existing member's group.
TEST_F(PlayerRound, ShippedPlayerFilesKeepTheirMembersAndPortraits) {
  if (!fs::is_regular_file(fs::path(VEXIL_GAME_DIR) / "Anna.q7p")) GTEST_SKIP() << "the content has not been built";
  const std::vector<fs::path> files = {Temp.Path() / "Anna.q7p", Temp.Path() / "Ben.q7p"};
  for (const fs::path& file : files) fs::copy_file(fs::path(VEXIL_GAME_DIR) / file.filename(), file);
  Q7PlayerCore core;
  Q7ObjectInfoList shipped;
  std::string error;
  ASSERT_TRUE(LoadPlayerFile(files[0].string(), core, shipped, error)) << error;
  ASSERT_NE(shipped.Find("Bolko"), nullptr);
  const std::int32_t annaRounds = core.Rounds;
  // The names list offers only the name of one of Anna's members.
  std::map<std::string, std::string> entries = CrewEntries;
  entries["Names.txt"] = "Bolko\r\n";
  for (const bool ends : {false, true}) {
    SCOPED_TRACE(ends);
    Game.Default();
    std::vector<std::string> before;
    for (const fs::path& file : files) before.push_back(ReadFile(file));
    const std::string scenario =
        Scenario("Shipped", WithCrew(ends ? "ClearObjects=CRAT=0;" : "Elimination=1"), entries);
    ASSERT_TRUE(Game.Init(Line({scenario, files[0].string(), files[1].string()}))) << LogBufferText();
    RunFrames(35);
    EXPECT_EQ(Game.GameOver, ends ? 1 : 0);
    Game.Clear();
    if (!ends) {
      for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadFile(files[i]), before[i]) << files[i];
      continue;
    }
    Q7ObjectInfoList infos;
    ASSERT_TRUE(LoadPlayerFile(files[0].string(), core, infos, error)) << error;
    EXPECT_EQ(core.Rounds, annaRounds + 1);
    std::set<std::string> names;
    for (const auto& info : infos.Infos) names.insert(info->Core.Name);
    EXPECT_EQ(names, (std::set<std::string>{"Bolko", "Fenna", "Grimm", "Bolko 2", "Bolko 3"}));
    // The member who stayed home keeps its file, portrait and all.
    EXPECT_EQ(infos.Find("Bolko")->PortraitBytes, shipped.Find("Bolko")->PortraitBytes);
    EXPECT_EQ(infos.Find("Bolko")->Core.Rounds, 0);
    EXPECT_EQ(infos.Find("Bolko 2")->Core.Rounds, 1);
    ASSERT_TRUE(LoadPlayerFile(files[1].string(), core, infos, error)) << error;
    EXPECT_STREQ(core.Name, "Ben");
    EXPECT_EQ(infos.Count(), 5);
  }
}

// A player stored in the older binary record plays, and its results are written as text.
TEST_F(PlayerRound, ABinaryOnlyPlayerIsSavedAsText) {
  std::string record(996, '\0');
  record[4] = 9;  // version 0.9
  const std::string name = "Binny";
  record.replace(8, name.size(), name);
  const fs::path file = Temp.Path() / "Binny.q7p";
  WriteFile(file / "Q7Player.q7b", record);
  const std::string scenario = Scenario("Binary", WithCrew("ClearObjects=CRAT=0;"), CrewEntries);
  ASSERT_TRUE(Game.Init(Line({scenario, file.string()}))) << LogBufferText();
  EXPECT_STREQ(Plr(0).Name(), "Binny");
  RunFrames(35);
  ASSERT_EQ(Game.GameOver, 1);
  Game.Clear();
  Q7Group group;
  ASSERT_TRUE(group.Open(file.string()));
  EXPECT_TRUE(group.FindEntry("Player.txt"));
  EXPECT_FALSE(group.FindEntry("Q7Player.q7b"));
  std::string text;
  ASSERT_TRUE(group.LoadEntryString("Player.txt", text));
  EXPECT_NE(text.find("Name=Binny"), std::string::npos) << text;
}

// The player menu offers what applies; its commands open menus or queue changes for every machine.
TEST_F(PlayerRound, PlayerMenuEntriesAndCommands) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna", "Ben"})) << LogBufferText();
  const auto commands = [](const std::vector<Q7PlayerMenuEntry>& entries) {
    std::vector<std::string> list;
    for (const Q7PlayerMenuEntry& entry : entries) list.push_back(entry.Command);
    return list;
  };
  Game.Scenario.Game.EnableSurrender = 1;
  EXPECT_EQ(commands(PlayerMenuEntries(Game.Players, Game.Scenario)),
            (std::vector<std::string>{"ActivateMenu:Hostility", "ActivateMenu:Surrender", "ActivateMenu:NewPlayer"}));
  Game.Scenario.Game.EnableSurrender = 0;
  Game.Scenario.Head.MaxPlayer = 2;
  EXPECT_EQ(commands(PlayerMenuEntries(Game.Players, Game.Scenario)),
            (std::vector<std::string>{"ActivateMenu:Hostility"}));
  const std::vector<Q7PlayerMenuEntry> hostility = HostilityMenuEntries(Game.Players, Plr(0));
  ASSERT_EQ(hostility.size(), 1u);
  EXPECT_EQ(hostility[0].Command, "SetHostility:1");
  EXPECT_NE(hostility[0].Caption.find("Ben"), std::string::npos);

  const struct {
    const char* Command;
    PlayerMenuAction Action;
  } cases[] = {{"ActivateMenu:Hostility", PlayerMenuAction::OpenHostility},
               {"ActivateMenu:Surrender", PlayerMenuAction::OpenSurrender},
               {"SetHostility:1", PlayerMenuAction::Queued},
               {"SetHostility:x", PlayerMenuAction::None},
               {"Unknown", PlayerMenuAction::None}};
  for (const auto& c : cases)
    EXPECT_EQ(ExecutePlayerMenuCommand(c.Command, Plr(0), Game.Control, -1, "Local"), c.Action) << c.Command;
  // The queued toggle reaches both machines' rounds at the next control frame.
  RunFrames(1);
  EXPECT_TRUE(Plr(0).IsHostileTo(1));
  EXPECT_EQ(ExecutePlayerMenuCommand(SurrenderMenuEntries(Plr(1))[0].Command, Plr(1), Game.Control, -1, "Local"),
            PlayerMenuAction::Queued);
  RunFrames(1);
  EXPECT_EQ(Plr(1).Surrendered, 1);
}

// The player menu belongs to this machine: its key opens it, the player's controls steer it and
// never reach the queue while it is open, and only what an entry changes in the round is queued.
TEST_F(PlayerRound, PlayerMenuOpensOnItsKeyAndIsSteeredHere) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna", "Ben"})) << LogBufferText();
  Game.Scenario.Game.EnableSurrender = 1;
  Game.Scenario.Head.MaxPlayer = 2;
  const Q7Menu& menu = Plr(0).Menu;
  const std::size_t queued = Game.Control.Queue.size();
  Game.PlayerControl(0, ComPlayerMenu);
  ASSERT_TRUE(menu.Active);
  ASSERT_EQ(menu.Entries.size(), 2u);  // hostility and surrender; the round is full
  EXPECT_EQ(menu.Selection, 0);
  Game.PlayerControl(0, ComRight);
  EXPECT_EQ(menu.Selection, 1);
  Game.PlayerControl(0, ComDig);  // no further than the last entry
  EXPECT_EQ(menu.Selection, 1);
  Game.PlayerControl(0, ComThrow);
  EXPECT_EQ(menu.Selection, 0);
  EXPECT_EQ(Game.Control.Queue.size(), queued);
  // Hostility opens the hostility menu in its place; choosing Ben queues the toggle.
  Game.PlayerControl(0, ComUp);
  ASSERT_TRUE(menu.Active);
  ASSERT_EQ(menu.Entries.size(), 1u);
  EXPECT_EQ(menu.Entries[0].Command, "SetHostility:1");
  EXPECT_EQ(menu.Entries[0].Colour, Plr(1).Color);
  Game.PlayerControl(0, ComUp);
  EXPECT_FALSE(menu.Active);
  EXPECT_EQ(Game.Control.Queue.size(), queued + 1);
  RunFrames(1);
  EXPECT_TRUE(Plr(0).IsHostileTo(1));
  // Down closes; then the controls reach the crew again through the queue.
  Game.PlayerControl(0, ComPlayerMenu);
  Game.PlayerControl(0, ComDown);
  EXPECT_FALSE(menu.Active);
  EXPECT_TRUE(Game.Control.Queue.empty());
  Game.PlayerControl(0, ComLeft);
  EXPECT_EQ(Game.Control.Queue.size(), 1u);
  // A player of another machine has no menu here; a menu with nothing to offer stays shut.
  Plr(1).Local = false;
  Game.PlayerControl(1, ComPlayerMenu);
  EXPECT_FALSE(Plr(1).Menu.Active);
  Plr(1).Local = true;
  Game.Scenario.Game.EnableSurrender = 0;
  Game.Scenario.Head.MaxPlayer = 1;
  Game.Players.Players.pop_back();
  Game.PlayerControl(0, ComPlayerMenu);
  EXPECT_FALSE(menu.Active);
}

// Experience promotes a crew member by the crew rank table, one rank at a time.
TEST_F(PlayerRound, ExperiencePromotesCrewMembers) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna"})) << LogBufferText();
  Q7Object& member = Member(0, 0);
  Q7ObjectInfo* const info = Game.Players.InfoOf(member);
  ASSERT_NE(info, nullptr);
  ASSERT_GT(Game.CrewRanks.Count(), 2);
  Game.Players.GainExperience(member, 999);
  EXPECT_EQ(info->Core.Rank, 0);
  Game.Players.GainExperience(member, 1);
  EXPECT_EQ(info->Core.Rank, 1);
  EXPECT_EQ(std::string(info->Core.RankName), Game.CrewRanks.GetName(1));
  Game.Players.GainExperience(member, 100000);  // far beyond rank 2: still one rank at a time
  EXPECT_EQ(info->Core.Rank, 2);
}

// The player functions of scripts, each with an unknown player giving 0 and changing nothing.
TEST_F(PlayerRound, ScriptFunctionsReadAndChangeThePlayers) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna"})) << LogBufferText();
  const std::int32_t first = ObjectHandle(Plr(0).Crew[0]), second = ObjectHandle(Plr(0).Crew[1]);
  const struct {
    std::string Script;
    std::int32_t Result;
  } cases[] = {
      {"SetPlrKnowledge(0, CRAT)", 1},
      {"GetPlrKnowledge(0, CRAT)", 1},
      {"SetPlrKnowledge(0, CREW)", 1},
      {"GetPlrKnowledge(0, 0, 0, 8)", static_cast<std::int32_t>(IdFromText("CREW"))},
      {"GetPlrKnowledge(0, 0, 1, 8)", 0},
      {"GetPlrKnowledge(0, FLAG)", 0},
      {"SetPlrKnowledge(0, NONE)", 0},
      {"SetPlrMagic(0, FLAG)", 1},
      {"GetPlrMagic(0, FLAG)", 1},
      {"GetCrew(0, 0)", first},
      {"GetCrew(0, 1)", second},
      {"GetCrew(0, 2)", 0},
      {"GetCursor(0)", first},
      {"SetCursor(0, GetCrew(0, 1))", 1},
      {"GetCursor(0)", second},
      {"SetCursor(0, FindObject(CRAT))", 0},
      {"GetHomebaseMaterial(0, CRAT)", 1},
      {"DoHomebaseMaterial(0, CRAT, 4)", 1},
      {"GetHomebaseMaterial(0, CRAT)", 5},
      {"DoHomebaseMaterial(0, CRAT, -9)", 1},
      {"GetHomebaseMaterial(0, CRAT)", 0},
      {"SetPlrView(0, GetCrew(0, 1))", 1},
      {"GetPlrView(0)", second},
      {"GetPlrValue(0)", 100 + 2 * 30},
      {"SEqual(GetName(GetCrew(0, 0)), \"Vexil\")", 1},
      {"FindBase(0, 0)", 0},
      {"SetPlrShowControl(0, \"__X\")", 1},
      {"GetSelectCount(0)", 0},
      {"GetHiRank(0)", first},
      {"MakeCrewMember(CreateObject(CREW, 50, 10, 0), 0)", 1},
      {"Not(GetCrew(0, 2))", 0},
      {"GetCrew(7, 0)", 0},
      {"SetPlrKnowledge(7, CRAT)", 0},
      {"GetPlayerName(7)", 0},
      {"MakeCrewMember(GetCrew(0, 0), 7)", 0},
  };
  Game.Players.UpdateValue(Plr(0));
  for (const auto& c : cases) EXPECT_EQ(Eval(c.Script), c.Result) << c.Script;
  EXPECT_EQ(Plr(0).ShowControl, 4);
}

// Presses queued before the frames of their offsets; the controls executed, by the frame they ran
// in counted from the first of these frames (0).
std::vector<std::pair<int, int>> Pressed(const std::vector<std::pair<int, int>>& presses, int frames) {
  Host().Controls.clear();
  const int start = Game.FrameCounter;
  for (int frame = 0; frame < frames; ++frame) {
    for (const auto& [at, code] : presses)
      if (at == frame) Game.Control.AddPlayerControl(0, code);
    Game.TimerTick = 1;
    Game.Execute();
  }
  std::vector<std::pair<int, int>> executed;
  for (const auto& [frame, code] : Host().Controls) executed.emplace_back(frame - start, code);
  return executed;
}

// A press runs in the frame it is queued for; its single ten frames after it unless a second press within
// those ten frames (the tenth included) makes the double; only the eight controls and toggle wait.
TEST_F(PlayerRound, PressesBecomeSinglesAndDoubles) {
  using Runs = std::vector<std::pair<int, int>>;
  const struct {
    const char* Label;
    std::vector<std::pair<int, int>> Presses;
    Runs Executed;
  } cases[] = {
      {"one press", {{0, 1}}, {{0, 1}, {10, 65}}},
      {"twice within ten", {{0, 1}, {10, 1}}, {{0, 1}, {10, 129}}},
      {"twice, the second too late", {{0, 1}, {11, 1}}, {{0, 1}, {10, 65}, {11, 1}, {21, 65}}},
      {"left then right", {{0, 1}, {3, 2}}, {{0, 1}, {3, 65}, {3, 2}, {13, 66}}},
      {"next twice", {{0, 31}, {2, 31}}, {{0, 31}, {2, 31}}},
      {"toggle once", {{0, 32}}, {{0, 32}}},
      {"toggle twice", {{0, 32}, {2, 32}}, {{0, 32}, {2, 160}}},
      {"down twice", {{0, 4}, {2, 4}}, {{0, 4}, {2, 132}}},
  };
  ASSERT_TRUE(Start("Elimination=1", {"Anna"})) << LogBufferText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Host().Sounds.clear();
    EXPECT_EQ(Pressed(c.Presses, 25), c.Executed);
    const bool ding = std::find(Host().Sounds.begin(), Host().Sounds.end(), "Ding") != Host().Sounds.end();
    EXPECT_EQ(ding, std::string(c.Label) == "toggle twice");
  }
  // Toggle twice selected the whole crew.
  for (const ObjectNumber number : Plr(0).Crew) EXPECT_EQ(Game.Objects.FindLive(number)->Selected, 1);
}

TEST_F(PlayerRound, ControlsSteerTheCursorAndSelectionCodesMoveIt) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna"})) << LogBufferText();
  RunFrames(40);  // standing
  Pressed({{0, 2}}, 2);
  EXPECT_EQ(Member(0, 0).Action.ComDir, COMD_Right);
  Pressed({{0, 4}}, 2);
  EXPECT_EQ(Member(0, 0).Action.ComDir, COMD_Stop);
  // Next moves the cursor along the crew, wrapping; a following control ends the cursor selection
  // with only the cursor selected.
  Pressed({{0, 31}}, 2);
  EXPECT_EQ(Plr(0).Cursor, Plr(0).Crew[1]);
  EXPECT_EQ(Plr(0).CursorSelection, 1);
  Pressed({{0, 31}}, 2);
  EXPECT_EQ(Plr(0).Cursor, Plr(0).Crew[0]);
  Pressed({{0, 1}}, 2);
  EXPECT_EQ(Plr(0).CursorSelection, 0);
  EXPECT_EQ(Member(0, 0).Selected, 1);
  EXPECT_EQ(Member(0, 1).Selected, 0);
  EXPECT_EQ(Member(0, 0).Action.ComDir, COMD_Left);
  // An eliminated player still moves its cursor, but nothing reaches the crew.
  Plr(0).Eliminated = 1;
  Plr(0).EliminatedDelay = 60;
  Pressed({{0, 2}}, 2);
  EXPECT_EQ(Member(0, 0).Action.ComDir, COMD_Left);
  Pressed({{0, 31}}, 2);
  EXPECT_EQ(Plr(0).Cursor, Plr(0).Crew[1]);
}

// Inside a friendly home base Up opens the buy menu and Dig the sell menu; the menu takes the
// codes (Right moves within its items, Down closes it), and a menu the member cannot use closes.
TEST_F(PlayerRound, ContainedControlsOpenTheHomeBaseMenus) {
  ASSERT_TRUE(Start("Elimination=1", {"Anna"})) << LogBufferText();
  Q7Object* const base = Game.Objects.Create(IdFromText("CRAT"), 0, 60, 40, 0);
  ASSERT_NE(base, nullptr);
  base->Base = 0;
  Q7Object& member = Member(0, 0);
  ASSERT_TRUE(Enter(Game.Parts, member, *base));
  Pressed({{0, 3}}, 2);
  EXPECT_EQ(member.Menu, 4);
  EXPECT_EQ(Game.Players.MenuItems(member), 1);  // one kind of material at the base
  Pressed({{0, 2}}, 2);
  EXPECT_EQ(member.MenuSelect, 0);
  Pressed({{0, 4}}, 2);
  EXPECT_EQ(member.Menu, 0);
  Pressed({{20, 6}}, 22);  // after the waiting Down has ended
  EXPECT_EQ(member.Menu, 5);
  Pressed({{0, 4}}, 2);
  EXPECT_EQ(member.Menu, 0);
  // The hints inside the base: leave it, sell, buy; with a menu open only closing and choosing.
  const auto hints = [&] { return ControlHints(Game.Parts, Game.Players, Game.Script, member, 8); };
  EXPECT_EQ(hints(),
            (std::vector<Q7ControlHint>{
                {HintPicture::Exit, 0, 7, false}, {HintPicture::Sell, 0, 5, false}, {HintPicture::Buy, 0, 4, false}}));
  EXPECT_EQ(ControlHints(Game.Parts, Game.Players, Game.Script, member, 2).size(), 2u);
  member.Menu = 4;
  EXPECT_EQ(hints(), (std::vector<Q7ControlHint>{{HintPicture::MenuClose, 0, 7, false},
                                                 {HintPicture::MenuSelect, 0, 4, false}}));
  // A bridge menu outside while not walking closes at the next frame.
  member.Menu = 2;
  Game.Players.MenuStep(member);
  EXPECT_EQ(member.Menu, 0);
}

}  // namespace
}  // namespace roundtest
