// A demo round's first frame read back from the runner: every plant, fish and buried object it
// placed is where it lives, checked against the landscape the round saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "engine/landscape/material_map.h"
#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

// The saved landscape's pixels with the material table of the round.
class SavedWorld {
 public:
  bool Load(const fs::path& saved, std::string& error) {
    Q7Group materials, round;
    if (!materials.Open((fs::path(VEXIL_GAME_DIR) / "Material.q7g").string()) || !round.Open(saved.string())) {
      error = "cannot open the groups";
      return false;
    }
    if (Materials.LoadMaterials(materials) <= 0) {
      error = "no materials";
      return false;
    }
    Materials.LoadEnumeration(round);
    Materials.ResolveNames();
    std::vector<std::uint8_t> bytes;
    if (!round.LoadEntry("Landscape.bmp", bytes)) {
      error = "no Landscape.bmp";
      return false;
    }
    return DecodeBitmap8(bytes.data(), bytes.size(), Pixels, error);
  }
  int MaterialAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Pixels.Width || y >= Pixels.Height) return -1;
    return Materials.PixelMaterial(Pixels.At(x, y));
  }
  std::string NameAt(int x, int y) const {
    const int material = MaterialAt(x, y);
    return material < 0 ? "sky" : Materials.Materials[static_cast<std::size_t>(material)].Core.Name;
  }
  bool Soil(int x, int y) const {
    const int material = MaterialAt(x, y);
    return material >= 0 && Materials.Materials[static_cast<std::size_t>(material)].Core.Soil;
  }
  bool Free(int x, int y) const {
    return x >= 0 && y >= 0 && x < Pixels.Width && y < Pixels.Height && Materials.PixelDensity(Pixels.At(x, y)) < 25;
  }

  Q7MaterialMap Materials;
  Q7Surface8 Pixels;
};

struct Placed {
  int Plants = 0, Fish = 0, Buried = 0;
};

// Every plant, fish and buried object of the runner's object list, checked where it lies.
Placed CheckPlaced(const SavedWorld& world, const std::string& out) {
  Placed placed;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string tag, id, action;
    int number = 0, x = 0, y = 0, con = 0, container = 0;
    if (!(fields >> tag >> number >> id >> x >> y >> con >> action >> container) || tag != "object") continue;
    // The players' start material waits inside their home bases.
    if (container) continue;
    SCOPED_TRACE(line);
    if (id == "TREE" || id == "PINE" || id == "GRAS") {
      // Sunk 8 rows into the ground, with soil 3 rows under the surface: soil lies within 8 rows
      // of the first pixel below the plant's middle that is not free.
      int ground = y;
      while (ground < world.Pixels.Height && world.Free(x, ground)) ++ground;
      bool soil = false;
      for (int row = ground; row <= ground + 8; ++row) soil = soil || world.Soil(x, row);
      EXPECT_TRUE(soil) << "ground " << ground << " is " << world.NameAt(x, ground);
      ++placed.Plants;
    } else if (id == "FISH") {
      // A fish is 8 high around its position: its lowest row is in the water.
      EXPECT_EQ(world.NameAt(x, y + 3), "Water");
      ++placed.Fish;
    } else if (id == "GOLD" || id == "FLNT" || id == "ROCK") {
      // Buried at a pixel of earth, which its shape holds (turned at random, it reaches at most 4
      // rows above and below its position).
      bool earth = false;
      for (int row = y - 4; row <= y + 4; ++row) earth = earth || world.NameAt(x, row) == "Earth";
      EXPECT_TRUE(earth) << world.NameAt(x, y);
      ++placed.Buried;
    }
  }
  return placed;
}

class InitialPlacementRun : public HeadlessFixture {};

TEST_F(InitialPlacementRun, PlantsStandOnSoilFishSwimBuriedObjectsLieInEarth) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const struct {
    const char* Scenario;
    int Fish;
    bool Buried;
  } rounds[] = {{"GoldRush.q7s", 4, true}, {"Island.q7s", 6, false}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.Scenario);
    const fs::path saved = Folder / "First.q7s";
    fs::remove(saved);
    const RunResult run =
        Run({"--frames", "1", "--objects", "--save", saved.string(),
             (fs::path(VEXIL_GAME_DIR) / round.Scenario).string(), (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    SavedWorld world;
    std::string error;
    ASSERT_TRUE(world.Load(saved, error)) << error;
    const Placed placed = CheckPlaced(world, run.Out);
    EXPECT_GT(placed.Plants, 5);
    EXPECT_EQ(placed.Fish, round.Fish);
    EXPECT_EQ(placed.Buried > 20, round.Buried) << placed.Buried;
  }
}

}  // namespace
}  // namespace roundtest
