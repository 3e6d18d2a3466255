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
#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

// A flag ("FLAG") beside the fixture's crate and crew member.
const std::map<std::string, std::string> CrewEntries = {
    {"Flag.q7d/DefCore.txt", "[DefCore]\r\nid=FLAG\r\nVersion=4,5,0\r\nWidth=4\r\nHeight=8\r\nValue=5\r\n"},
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

}  // namespace
}  // namespace roundtest
