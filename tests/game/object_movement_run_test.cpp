// object_movement_run_test.cpp -- objects moving in a round played by vexil-headless: a scenario of
// the test's own with an exact landscape (a slope, a floor, a ledge) drops shipped rocks and moves
// a lift of its own with a crate on it; the objects' places after 600 frames are read from
// --objects.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"
#include "tests/support/bitmap_bytes.h"

namespace roundtest {
namespace {

constexpr int Width = 1000, Height = 200;
constexpr int Floor = 180;
// Material indices fixed by the scenario's "MatMap.txt".
constexpr std::uint8_t Sky = 0;
constexpr std::uint8_t Granite = 0x80 + 3 * 3 + 1;

struct ObjectLine {
  int Number = 0;
  std::string Id;
  int X = 0, Y = 0, Con = 0;
};

// The world: a floor, a 45° slope falling to the right from (20, 80) to the floor at x = 120, and a
// ledge x = 250 … 299 from y = 140.
std::string Landscape() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width * Height), Sky);
  const auto solid = [&](int x, int y) { pixels[static_cast<std::size_t>(y * Width + x)] = Granite; };
  for (int x = 0; x < Width; ++x)
    for (int y = Floor; y < Height; ++y) solid(x, y);
  for (int x = 0; x < 120; ++x)
    for (int y = x < 20 ? 80 : 80 + (x - 20); y < Floor; ++y) solid(x, y);
  for (int x = 250; x < 300; ++x)
    for (int y = 140; y < Floor; ++y) solid(x, y);
  return HandBitmap8(Width, Height, pixels, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); });
}

class ObjectMovementRun : public HeadlessFixture {
 protected:
  std::string MakeWorld() {
    const fs::path scenario = Folder / "Movement.q7s";
    WriteExactScenario(scenario, "Movement", {"Vehicle", "Tunnel", "Earth", "Granite"}, Landscape(),
                       "Initialize:\r\n"
                       "  CreateObject(ROCK, 40, 20, -1);\r\n"   // onto the slope
                       "  CreateObject(ROCK, 200, 60, -1);\r\n"  // onto the floor
                       "  CreateObject(ROCK, 302, 60, -1);\r\n"  // onto the ledge's corner
                       // The lift on the floor, the crate on the lift; the lift sets off once both rest.
                       "  SetGlobal(0, CreateObject(LIFT, 330, 179, -1));\r\n"
                       "  CreateObject(CRAT, 330, 174, -1);\r\n"
                       "  ScriptGo(1);\r\n"
                       "  return(1);\r\n"
                       "Script1:\r\n"
                       "  SetXDir(10, Global(0));\r\n"
                       "  return(1);\r\n",
                       ParkedCrewSection(980, 150));
    // A lift: a 20 × 4 box sliding on frictionless feet, its top two rows a solid mask.
    const fs::path lift = scenario / "Lift.q7d";
    WriteFile(lift / "DefCore.txt",
              "[DefCore]\r\nid=LIFT\r\nVersion=4,5,0\r\nName=Lift\r\nCategory=4\r\nWidth=20\r\nHeight=4\r\n"
              "Offset=-10,-2\r\nMass=100\r\nVertices=3\r\nVertexX=-9,9,0\r\nVertexY=2,2,2\r\nVertexCNAT=8,8,8\r\n"
              "VertexFriction=0,0,0\r\nSolidMask=0,0,20,2,0,0\r\n");
    WriteFile(lift / "Graphics.bmp", HandBitmap8(20, 4, std::vector<std::uint8_t>(80, 1), [](int i) {
                return static_cast<std::uint32_t>(i * 0x010101);
              }));
    // A crate that clings to what it stands on.
    const fs::path crate = scenario / "Crate.q7d";
    WriteFile(crate / "DefCore.txt",
              "[DefCore]\r\nid=CRAT\r\nVersion=4,5,0\r\nName=Crate\r\nCategory=16\r\nWidth=6\r\nHeight=6\r\n"
              "Offset=-3,-3\r\nMass=10\r\nVertices=4\r\nVertexX=0,0,-3,3\r\nVertexY=3,-3,0,0\r\n"
              "VertexCNAT=8,4,1,2\r\nVertexFriction=50,50,50,50\r\nUprightAttach=8\r\n");
    WriteFile(crate / "Graphics.bmp", Bitmap8(6, 6));
    return scenario.string();
  }

  static std::string Player() { return (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string(); }

  static std::vector<ObjectLine> Objects(const RunResult& result) {
    std::vector<ObjectLine> objects;
    std::istringstream stream(result.Out);
    for (std::string line; std::getline(stream, line);) {
      if (line.rfind("object ", 0) != 0) continue;
      std::istringstream fields(line.substr(7));
      ObjectLine object;
      fields >> object.Number >> object.Id >> object.X >> object.Y >> object.Con;
      objects.push_back(object);
    }
    return objects;
  }
};

TEST_F(ObjectMovementRun, RocksSlideLandAndTipAndALiftCarriesACrate) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content build has not run";
  const std::string world = MakeWorld();
  // A player keeps the round going (a round without players is over at once); its crew comes after
  // the scenario's objects, which keep the numbers 1 … 5.
  const RunResult start = Run({"--frames", "1", "--objects", world, Player()});
  ASSERT_EQ(start.ExitCode, 0) << start.Err;
  const RunResult result = Run({"--frames", "600", "--objects", world, Player()});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::vector<ObjectLine> before = Objects(start), after = Objects(result);
  std::map<int, ObjectLine> byNumber;
  for (const ObjectLine& object : after) byNumber[object.Number] = object;
  ASSERT_GE(before.size(), 5u) << start.Out << start.Err;
  for (int number = 1; number <= 5; ++number) ASSERT_EQ(byNumber.count(number), 1u) << number << result.Out;
  const ObjectLine slope = byNumber[1], flat = byNumber[2], corner = byNumber[3], lift = byNumber[4];
  // At the slope's foot, on the floor.
  EXPECT_GE(slope.X, 120) << result.Out;
  EXPECT_EQ(slope.Y, Floor - 4) << result.Out;
  // Where it fell, resting on the floor.
  EXPECT_EQ(flat.X, 200) << result.Out;
  EXPECT_EQ(flat.Y, Floor - 4) << result.Out;
  // Tipped off the ledge's corner: no longer where it came down.
  EXPECT_NE(corner.X, 302) << result.Out;
  // The lift slid on along the floor.
  EXPECT_GT(lift.X, 330 + 400) << result.Out;
  // The crate rode on it for a while: without an action of its own it clings (and is carried)
  // only on the frames it rests, every other one, so it falls behind and off a lift moving a
  // pixel each frame.
  const RunResult riding = Run({"--frames", "40", "--objects", world, Player()});
  std::map<int, ObjectLine> early;
  for (const ObjectLine& object : Objects(riding)) early[object.Number] = object;
  EXPECT_GT(early[4].X, 330 + 10) << riding.Out;
  EXPECT_GT(early[5].X, 330 + 5) << riding.Out;
  EXPECT_EQ(early[5].Y, 171) << riding.Out;
}

}  // namespace
}  // namespace roundtest
