// game_frame_test.cpp -- the frames of a running round: when control is executed and a
// synchronisation check queued, the tick counters, drawing, pausing, and the end of the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/os/files.h"
#include "engine/game/digest.h"
#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

const char* const PlainScenario = "[Head]\r\nTitle=Plain\r\n";

// Two rounds in one process, each with its generator and parts of its own: one played ahead of
// the other goes through the same states, so neither moves the other (nor the global round).
TEST_F(RoundTest, TwoRoundsSideBySideGoThroughTheSameStates) {
  const std::string line =
      Line({Scenario("Twin", "[Head]\r\nTitle=Twin\r\n\r\n[Landscape]\r\nMapWidth=120\r\n"), Player("Anna", "Anna")});
  NullProgramHooks hooks(4711);
  const auto play = [&](Q7Game& round, int frames) {
    std::vector<std::uint64_t> digests;
    for (int frame = 0; frame < frames; ++frame) {
      round.TimerTick = 1;
      round.Execute();
      digests.push_back(SimulationDigest(round));
    }
    return digests;
  };
  const auto first = std::make_unique<Q7Game>(), second = std::make_unique<Q7Game>();
  first->Hooks = second->Hooks = &hooks;
  ASSERT_TRUE(first->Init(line)) << LogBufferText();
  ASSERT_TRUE(second->Init(line)) << LogBufferText();
  const std::uint64_t globalRound = SimulationDigest(Game);
  const auto ahead = play(*first, 300);
  const auto behind = play(*second, 300);
  EXPECT_EQ(ahead, behind);
  EXPECT_GT(first->Generator.RandomCount(), 1000);  // the rounds did draw
  EXPECT_EQ(SimulationDigest(Game), globalRound);
  first->Clear();
  second->Clear();
}

TEST_F(RoundTest, ControlRateThreeExecutesControlOnEveryThirdFrameAndChecksSyncEvery75) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  Game.ControlRate = 3;
  // An item queued before every frame stays until the control queue is executed, so what is left
  // after a frame tells whether it was a control frame; a control frame that leaves an item behind
  // has queued a synchronisation check.
  constexpr int Marker = 1000;
  std::vector<int> tickZero, controlFrames, syncFrames;
  for (int frame = 0; frame < 300; ++frame) {
    if (Game.ControlTick == 0) tickZero.push_back(frame);
    Game.Control.Queue.push_back({Marker, {}});
    Game.TimerTick = 1;
    Game.Execute();
    const auto& queue = Game.Control.Queue;
    const bool executed = std::none_of(queue.begin(), queue.end(), [](const auto& item) { return item.Type == Marker; });
    if (executed) controlFrames.push_back(frame);
    if (executed && !queue.empty()) syncFrames.push_back(frame);
  }
  std::vector<int> everyThird;
  for (int frame = 0; frame < 300; frame += 3) everyThird.push_back(frame);
  EXPECT_EQ(tickZero, everyThird);
  EXPECT_EQ(controlFrames, everyThird);
  // The 25th control frame is frame 72; then every 25 control frames.
  EXPECT_EQ(syncFrames, (std::vector<int>{72, 147, 222, 297}));
}

TEST_F(RoundTest, ControlRateOneChecksSyncEvery25Frames) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  std::vector<int> syncFrames;
  for (int frame = 0; frame < 100; ++frame) {
    Game.TimerTick = 1;
    Game.Execute();
    if (!Game.Control.Queue.empty()) syncFrames.push_back(frame);
    Game.Control.Queue.clear();
  }
  EXPECT_EQ(syncFrames, (std::vector<int>{24, 49, 74, 99}));
}

TEST_F(RoundTest, TickCountersWrapAtTheirPeriods) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  const struct {
    int Q7Game::*Counter;
    int Period;
    const char* Name;
  } counters[] = {
      {&Q7Game::Tick2, 2, "Tick2"},       {&Q7Game::Tick3, 3, "Tick3"},       {&Q7Game::Tick5, 5, "Tick5"},
      {&Q7Game::Tick10, 10, "Tick10"},    {&Q7Game::Tick35, 35, "Tick35"},    {&Q7Game::Tick255, 255, "Tick255"},
      {&Q7Game::Tick500, 500, "Tick500"}, {&Q7Game::Tick1000, 1000, "Tick1000"},
  };
  int mismatches = 0;
  for (int frame = 1; frame <= 2100; ++frame) {
    // One second of play every 40 frames.
    if (frame % 40 == 0) Game.SecondTick = 1;
    Game.TimerTick = 1;
    Game.Execute();
    ASSERT_EQ(Game.FrameCounter, frame);
    for (const auto& c : counters)
      if (Game.*c.Counter != frame % c.Period && ++mismatches < 10)
        ADD_FAILURE() << c.Name << " is " << Game.*c.Counter << " after frame " << frame;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(Game.Time, 2100 / 40);
  EXPECT_EQ(Game.FPS, 40);
  EXPECT_EQ(Game.FrameThisSecond, 2100 % 40);
}

TEST_F(RoundTest, SceneIsDrawnOnFramesWhereDrawTickIsZero) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  for (const int skip : {1, 2, 3, 5}) {
    SCOPED_TRACE(skip);
    Game.FrameSkip = skip;
    Game.DrawTick = 0;
    Host().Draws = 0;
    RunFrames(30);
    EXPECT_EQ(Host().Draws, 30 / skip);
  }
}

TEST_F(RoundTest, FramesRunOnlyWithATimerTickAndWithoutHalt) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  const struct {
    int Halt;
    unsigned char TimerTick;
    bool Runs;
  } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Halt " + std::to_string(c.Halt) + ", TimerTick " + std::to_string(c.TimerTick));
    Game.Halt = c.Halt;
    Game.TimerTick = c.TimerTick;
    const int before = Game.FrameCounter;
    EXPECT_EQ(Game.FrameDue(), c.Runs);
    Game.Execute();
    EXPECT_EQ(Game.FrameCounter, before + (c.Runs ? 1 : 0));
    // The tick is used up by the frame it starts and kept while none runs.
    EXPECT_EQ(Game.TimerTick, c.Runs ? 0 : c.TimerTick);
  }
  // One tick, one frame.
  Game.Halt = 0;
  Game.TimerTick = 1;
  const int before = Game.FrameCounter;
  Game.Execute();
  Game.Execute();
  Game.Execute();
  EXPECT_EQ(Game.FrameCounter, before + 1);
}

TEST_F(RoundTest, RoundWithoutPlayersEndsAtTheGameOverCheckEvery35Frames) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {})) << LogBufferText();
  ASSERT_EQ(Game.Halt, 1);
  Game.Halt = 0;
  RunFrames(34);
  EXPECT_EQ(Game.GameOver, 0);
  Game.TimerTick = 1;
  EXPECT_EQ(Game.Execute(), 1);
  EXPECT_EQ(Game.FrameCounter, 35);
  // Frames keep running after the end; the end is announced once.
  RunFrames(100);
  EXPECT_EQ(Game.FrameCounter, 135);
  EXPECT_EQ(CountOf(LogBufferText(), GermanText(51412)), 1u) << LogBufferText();
  // Clearing a finished round evaluates it first, once.
  Game.Clear();
  const std::string log = LogBufferText();
  const std::size_t evaluated = log.find(GermanText(51407));
  ASSERT_NE(evaluated, std::string::npos) << log;
  EXPECT_LT(evaluated, log.find(GermanText(50107)));
  EXPECT_EQ(CountOf(log, GermanText(51407)), 1u);
}

TEST_F(RoundTest, GameOverHappensOnlyOnce) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  EXPECT_TRUE(Game.DoGameOver());
  EXPECT_EQ(Game.GameOver, 1);
  EXPECT_FALSE(Game.DoGameOver());
  Game.CheckGameOver();
  EXPECT_EQ(CountOf(LogBufferText(), GermanText(51412)), 1u) << LogBufferText();
}

TEST_F(RoundTest, CheckGameOverWithNoPlayersEndsTheRound) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {})) << LogBufferText();
  EXPECT_EQ(Game.GameOver, 0);
  Game.CheckGameOver();
  EXPECT_EQ(Game.GameOver, 1);
  EXPECT_TRUE(Logged(GermanText(51412)));
}

TEST_F(RoundTest, CooperativeGoals) {
  // Earth is a material of the round; Nothing is not. Earth is counted once the scan is complete.
  const struct {
    const char* Goals;
    bool Scanned;
    int EarthPixels;
    bool Over;
  } cases[] = {
      {"", true, 0, false},
      // A goal on a material the round does not have is no goal.
      {"ClearMaterials=Nothing=0;", true, 0, false},
      {"ClearMaterials=Nothing=0;\r\nClearObjects=CRAT=0;", true, 0, true},
      {"ClearObjects=CRAT=0;", true, 0, true},
      {"CreateObjects=CRAT=1;", true, 0, false},
      {"CreateObjects=CRAT=0;", true, 0, false},
      {"CreateObjects=CRAT=1;\r\nClearObjects=CRAT=0;", true, 0, false},
      // Before the first complete scan a material goal is not met.
      {"ClearMaterials=Earth=0;", false, 0, false},
      {"ClearMaterials=Earth=0;", true, 0, true},
      {"ClearMaterials=Earth=0;", true, 5, false},
      {"ClearMaterials=Earth=5;", true, 5, true},
      {"ClearMaterials=Earth=5;Nothing=0;", true, 5, true},
      {"ClearMaterials=Earth=5;\r\nClearObjects=CRAT=0;", true, 6, false},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Goals) + (c.Scanned ? ", scanned, " : ", not scanned, ") + std::to_string(c.EarthPixels));
    Game.Default();
    ClearLog();
    ASSERT_TRUE(StartRound("Goals" + std::to_string(number++),
                           std::string("[Head]\r\nTitle=Goals\r\n\r\n[Game]\r\nMode=0\r\nCooperativeGoal=1\r\n") + c.Goals +
                               "\r\n",
                           {"Anna"}))
        << LogBufferText();
    const int earth = Game.Materials.Get("Earth");
    ASSERT_GE(earth, 0);
    ASSERT_LT(Game.Materials.Get("Nothing"), 0);
    Game.Landscape.MaterialCount.fill(0);
    Game.Landscape.MaterialCount[static_cast<std::size_t>(earth)] = c.EarthPixels;
    Game.Landscape.ScanComplete = c.Scanned;
    Game.CheckGameOver();
    EXPECT_EQ(Game.GameOver, c.Over ? 1 : 0);
    Game.Clear();
  }
}

TEST_F(RoundTest, CooperativeRoundWithAMissingMaterialGoalGoesOnWhileAPlayerIsIn) {
  ASSERT_TRUE(StartRound("Gold", "[Head]\r\nTitle=Gold\r\n\r\n[Game]\r\nCooperativeGoal=1\r\nClearMaterials=Gold=40;\r\n",
                         {"Anna"}))
      << LogBufferText();
  RunFrames(350);
  EXPECT_EQ(Game.FrameCounter, 350);
  EXPECT_EQ(Game.GameOver, 0);
  // The player leaving ends it at the next check.
  Game.Players.Players[0].Eliminated = true;
  RunFrames(35);
  EXPECT_EQ(Game.GameOver, 1);
}

TEST_F(RoundTest, MeleeEndsWhenTooFewAreLeftOrAllLeftAreWinning) {
  const struct {
    int Mode;
    std::vector<bool> Eliminated;
    std::vector<bool> Winning;
    bool Over;
  } cases[] = {
      {1, {false, false}, {false, false}, false},
      {1, {false, true}, {false, false}, true},
      {1, {true, true}, {false, false}, true},
      {1, {false, false}, {true, false}, false},
      {1, {false, false}, {true, true}, true},
      {1, {false, true}, {true, false}, true},
      {2, {false, false, false}, {false, false, false}, false},
      {2, {false, false, true}, {false, false, false}, true},
      {0, {false, true}, {false, false}, false},
      {0, {false, true}, {true, false}, true},
  };
  const std::vector<std::string> names = {"Anna", "Ben", "Cara"};
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(number));
    Game.Default();
    ASSERT_TRUE(StartRound("Melee" + std::to_string(number++),
                           "[Head]\r\nTitle=Melee\r\n\r\n[Game]\r\nMode=" + std::to_string(c.Mode) +
                               "\r\nClearObjects=CRAT=0;\r\n",
                           std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(c.Eliminated.size()))))
        << LogBufferText();
    // The goal above is met at once, so a cooperative round would end by it: clear it there.
    if (c.Mode == 0) Game.Scenario.Game.ClearObjects = Q7IDList();
    for (std::size_t i = 0; i < c.Eliminated.size(); ++i) {
      Game.Players.Players[i].Eliminated = c.Eliminated[i];
      Game.Players.Players[i].Winning = c.Winning[i];
    }
    Game.CheckGameOver();
    EXPECT_EQ(Game.GameOver, c.Over ? 1 : 0);
    Game.Clear();
  }
}

}  // namespace
}  // namespace roundtest

namespace roundtest {
namespace {

// Every machine joins a player from the bytes the item carries, the one that sent it too: the
// file may be gone by then. The sender keeps its own path for the player's results; another
// machine's player gets a file of its own in the work folder, never a path of the sender's choice.
TEST_F(RoundTest, JoinItemsJoinFromTheBytesTheyCarry) {
  const fs::path shipped = fs::path(VEXIL_GAME_DIR) / "Ben.q7p";
  if (!fs::is_regular_file(shipped)) GTEST_SKIP() << "the content has not been built";
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  SetConfigString(Config.Network.WorkPath, (Temp.Path() / "work").string() + "/");
  const fs::path local = Temp.Path() / "Ben.q7p";
  fs::copy_file(shipped, local);
  ASSERT_TRUE(Game.Control.JoinPlayer(local.string(), Game.LocalClient(), "Here"));
  fs::remove(local);
  std::string bytes;
  ASSERT_TRUE(os::ReadWholeFile(shipped.string(), bytes));
  for (int i = 0; i < 2; ++i) Game.Control.Add(JoinPlayerItem("../../Ben.q7p", 5, "Far/Peer", bytes));
  RunFrames(1);
  ASSERT_EQ(Game.Players.Count(), 4) << LogBufferText();
  EXPECT_EQ(Game.Players.Players[1].Filename, local.string());
  EXPECT_EQ(fs::path(Game.Players.Players[2].Filename), Temp.Path() / "work" / "Far_Peer-Ben.q7p");
  EXPECT_EQ(fs::path(Game.Players.Players[3].Filename), Temp.Path() / "work" / "Far_Peer-Ben(2).q7p");
  EXPECT_EQ(Game.Players.Players[3].AtClient, 5);
  EXPECT_FALSE(Game.Control.JoinPlayer((Temp.Path() / "Missing.q7p").string(), 0, "Here"));
}

}  // namespace
}  // namespace roundtest
