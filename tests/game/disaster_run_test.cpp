// disaster_run_test.cpp -- the shipped disasters in a round played by vexil-headless: a scenario of
// the test's own (a plain of earth over granite) whose script launches lightning, a volcano and an
// earthquake through their script functions and drops a meteorite from high above. Its timeline
// logs how many effect objects are about every ten frames; each kind must have been there, and
// after 2000 frames none is left, in the log and in the runner's object list, with no script error
// on the way. The volcano's channel must have filled with lava.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"
#include "tests/support/bitmap_bytes.h"

namespace roundtest {
namespace {

constexpr int Width = 480, Height = 240;
constexpr int Ground = 200, Bedrock = 230;  // earth from the ground down, granite below the bedrock
// Material indices fixed by the scenario's "MatMap.txt".
constexpr std::uint8_t Sky = 0, Earth = 0x80 + 3 * 2 + 1, Granite = 0x80 + 3 * 3 + 1;

// The effect objects in the order the script counts them.
const std::vector<std::string> Effects = {"FXL1", "FXV1", "FXQ1", "METO", "FXB1"};

std::string Landscape() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width * Height), Sky);
  for (int y = Ground; y < Height; ++y)
    for (int x = 0; x < Width; ++x) pixels[static_cast<std::size_t>(y * Width + x)] = y < Bedrock ? Earth : Granite;
  return HandBitmap8(Width, Height, pixels, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); });
}

// The volcano starts at the bottom row of x = 240: the channel breaks through 40 rows of ground
// within its smallest size. The meteorite falls at x = 60 from 180 pixels above the ground.
constexpr char DisasterScript[] = R"(/* Every disaster once, then their effects counted. */
Initialize:
  Log("LAUNCH %d %d %d", LaunchLightning(120, 0, -20, 41, 5, 15), LaunchVolcano(240), LaunchEarthquake(360, 199));
  Log("METEORITE %d", Not(Not(CreateObject(METO, 60, 20, -1))));
  Count();
  ScriptGo(1);
  return(1);

Script1:
  Count();
  SetGlobal(1, Sum(Global(1), 1));
  if (Equal(Global(1), 100)) Log("LAVA %d", LavaInTheGround());
  goto(1);

/* Lava pixels in three rows of the ground around the volcano's channel. */
LavaInTheGround:
  SetVar(0, 200);
  while (LessThan(Var(0), 280)) SetVar(1, Sum(Var(1), IsLava(IncVar(0), 205), IsLava(Var(0), 215), IsLava(Var(0), 225)));
  return(Var(1));

Count:
  Log("COUNT %d %d %d %d %d", ObjectCount(FXL1), ObjectCount(FXV1), ObjectCount(FXQ1), ObjectCount(METO), ObjectCount(FXB1));
  return(1);

IsLava:
  return(Equal(GetMaterial(Par(0), Par(1)), Material("Lava")));
)";

class DisasterRun : public HeadlessFixture {
 protected:
  std::string MakeWorld() {
    // No wind, and no disasters of the weather's own.
    return WriteExactScenario(Folder / "Disasters.q7s", "Disasters", {"Vehicle", "Tunnel", "Earth", "Granite"},
                              Landscape(), DisasterScript,
                              "[Weather]\r\nWind=0,0\r\n\r\n" + ParkedCrewSection(Width - 10, Ground - 20));
  }
  static std::string Player() { return (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string(); }

  // The effect counts of each "COUNT" line, in order.
  static std::vector<std::vector<int>> Counts(const RunResult& run) {
    std::vector<std::vector<int>> counts;
    for (const std::string& line : run.ErrLines()) {
      const std::size_t at = line.find("COUNT ");
      if (at == std::string::npos) continue;
      std::istringstream fields(line.substr(at + 6));
      std::vector<int> row(Effects.size());
      for (int& count : row) fields >> count;
      counts.push_back(row);
    }
    return counts;
  }
};

TEST_F(DisasterRun, EveryDisasterComesAndGoes) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content build has not run";
  const RunResult run = Run({"--frames", "2000", "--objects", MakeWorld(), Player()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const std::string& line : run.ErrLines()) EXPECT_EQ(line.find("::"), std::string::npos) << line;
  EXPECT_NE(run.Err.find("LAUNCH 1 1 1"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("METEORITE 1"), std::string::npos) << run.Err;

  // The volcano's channel of lava through the ground is still there after 1000 frames.
  const std::size_t lava = run.Err.find("LAVA ");
  ASSERT_NE(lava, std::string::npos) << run.Err;
  EXPECT_GE(std::stoi(run.Err.substr(lava + 5)), 3) << run.Err.substr(lava, 12);

  const std::vector<std::vector<int>> counts = Counts(run);
  ASSERT_GE(counts.size(), 150u) << run.Err;
  // The three launched effects and the meteorite exist from the start; flashes come with the
  // lightning's strike and the meteorite's blast.
  EXPECT_EQ(counts.front(), (std::vector<int>{1, 1, 1, 1, 0})) << run.Err;
  for (std::size_t kind = 0; kind < Effects.size(); ++kind) {
    int most = 0;
    for (const std::vector<int>& row : counts) most = std::max(most, row[kind]);
    EXPECT_GE(most, 1) << Effects[kind] << " never seen\n" << run.Err;
  }
  EXPECT_EQ(counts.back(), (std::vector<int>{0, 0, 0, 0, 0})) << run.Err;

  // And gone from the round's objects at its end.
  std::istringstream objects(run.Out);
  for (std::string line; std::getline(objects, line);) {
    if (line.rfind("object ", 0) != 0) continue;
    std::istringstream fields(line.substr(7));
    int number = 0;
    std::string id;
    fields >> number >> id;
    for (const std::string& effect : Effects) EXPECT_NE(id, effect) << line;
  }
}

}  // namespace
}  // namespace roundtest
