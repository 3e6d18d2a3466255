// stress_round.cpp -- building the stress round through the simulation's own types, then saving
// it as a round would be saved.
#include "tests/support/stress_round.h"

#include <filesystem>
#include <fstream>

#include "common/core/random.h"
#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "engine/game/game.h"

namespace {

constexpr int Width = 4000, Height = 800;
constexpr int BasinLeft = 1000, BasinRight = 3000, Wall = 20;
constexpr int Ground = 80, LakeTop = 100, CavernBottom = 790;

// Where the lake ends and how it drains: the rows of sand under the water, the holes through the
// floor below it, and the cavern they pour into. The other rows and columns are the same for both
// rounds.
struct Basin {
  int SandTop, BasinFloor, CavernTop;
  int Holes, HoleWidth, FirstHole, HoleSpacing;
  // The cavern has a floor only under the heaps, and the map's bottom is open: water that falls
  // past them leaves the map instead of coming to rest (and stopping the falls above it).
  bool OpenFloor;
};
// Eight wide holes through sand and granite: eight waterfalls keep the mover set full while the
// lake drains, which takes about a thousand frames.
constexpr Basin DrainingBasin{460, 500, 520, 8, 60, BasinLeft + 130, 240, false};
// A lake 600 rows deep over a low cavern, pouring through one slit two pixels wide: the fall widens
// as it drops and fills the cavern, whose water leaves through the open floor; the movers climb the
// same deep bodies all the time, and the lake still pours after 600 frames. (A wider opening or a
// few more of them empty the lake within 300 to 400 frames.)
constexpr Basin FlowingBasin{700, 700, 720, 1, 2, BasinLeft + 875, 600, true};

int HeapCentre(int heap) { return BasinLeft + 150 + heap * 300; }

std::string ScenarioText(const Basin& basin) {
  return std::string(
             "[Head]\r\nTitle=Stress\r\n\r\n[Definitions]\r\nDefinition1=Objects.q7d\r\n\r\n"
             "[Landscape]\r\nExactLandscape=1\r\nMapZoom=1,0\r\n") +
         (basin.OpenFloor ? "BottomOpen=1\r\n" : "") +
         "\r\n"
         "[Weather]\r\nClimate=30,0\r\nStartSeason=50,0\r\nYearSpeed=0,0\r\nWind=40,0\r\n\r\n"
         // The player's crew member stands on the ground left of the basin, out of the water's way.
         "[Player1]\r\nStandardCrew=VXIL\r\nPosition=200,79\r\nEnforcePosition=1\r\n";
}

class Builder {
 public:
  explicit Builder(const Q7MaterialMap& materials) : Materials(materials) {}

  bool Material(const char* name, int& index, std::string& error) {
    index = Materials.Get(name);
    if (index < 0) error = std::string("no material ") + name;
    return index >= 0;
  }
  void Fill(int x1, int y1, int x2, int y2, int material, bool tunnel = false) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        Game.Landscape.SetPix(x, y, static_cast<std::uint8_t>(0x80 + 3 * material + Random.Next(3) + (tunnel ? 0x40 : 0)));
  }
  LocalRandom Random{20261213};

 private:
  const Q7MaterialMap& Materials;
};

bool Build(const Basin& basin, std::string& error) {
  Builder build(Game.Materials);
  int water = 0, sand = 0, granite = 0, earth = 0, tunnel = 0;
  if (!build.Material("Water", water, error) || !build.Material("Sand", sand, error) ||
      !build.Material("Granite", granite, error) || !build.Material("Earth", earth, error) ||
      !build.Material("Tunnel", tunnel, error))
    return false;

  const auto [SandTop, BasinFloor, CavernTop, Holes, HoleWidth, FirstHole, HoleSpacing, OpenFloor] = basin;
  Q7Landscape& land = Game.Landscape;
  land.Width = land.Surface.Width = Width;
  land.Height = land.Surface.Height = Height;
  land.Surface.Pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) land.SetPix(x, y, static_cast<std::uint8_t>(104 + y * 20 / Height));
  // Ground on both sides, granite below, the basin with its lake over sand, the cavern under it.
  build.Fill(0, Ground, Width, CavernTop, earth);
  build.Fill(0, CavernTop, Width, Height, granite);
  build.Fill(BasinLeft, Ground, BasinRight, CavernTop, granite);
  build.Fill(BasinLeft + Wall, LakeTop, BasinRight - Wall, SandTop, water);
  build.Fill(BasinLeft + Wall, SandTop, BasinRight - Wall, BasinFloor, sand);
  build.Fill(Wall, CavernTop, Width - Wall, OpenFloor ? Height : CavernBottom, tunnel, true);
  for (int heap = 0; heap < 6 && OpenFloor; ++heap)
    build.Fill(HeapCentre(heap) - 60, CavernBottom, HeapCentre(heap) + 60, Height, granite);
  for (int hole = 0; hole < Holes; ++hole)
    for (int y = SandTop; y < CavernTop; ++y)
      for (int x = FirstHole + hole * HoleSpacing; x < FirstHole + hole * HoleSpacing + HoleWidth; ++x) land.ClearPix(x, y);
  // Heaps of sand on the cavern floor, steeper than sand can stand.
  for (int heap = 0; heap < 6; ++heap) {
    const int centre = HeapCentre(heap);
    for (int row = 0; row < 50; ++row) build.Fill(centre - row, CavernBottom - 1 - (49 - row), centre + row, CavernBottom - (49 - row), sand);
  }

  // The set full: the heaps' faces, the sand and water around the hole, the lake's surface.
  int movers = 0;
  const auto mover = [&](int x, int y) {
    if (movers < MassMoverCapacity && Game.MassMovers.Create(x, y)) ++movers;
  };
  for (int heap = 0; heap < 6; ++heap) {
    const int centre = HeapCentre(heap);
    for (int row = 0; row < 50; ++row) {
      mover(centre - row, CavernBottom - 50 + row);
      mover(centre + row - 1, CavernBottom - 50 + row);
    }
  }
  for (int hole = 0; hole < Holes; ++hole) {
    const int left = FirstHole + hole * HoleSpacing, right = left + HoleWidth;
    for (int y = SandTop; y < BasinFloor; ++y) {
      mover(left - 1, y);
      mover(right, y);
    }
    for (int x = left; x < right; ++x) mover(x, SandTop - 1);
  }
  for (int y = SandTop - 2; y >= LakeTop && movers < MassMoverCapacity; --y)
    for (int x = BasinLeft + Wall; x < BasinRight - Wall; ++x) mover(x, y);

  // Sand and water thrown over the whole sky.
  for (int i = 0; i < 10000; ++i) {
    const int column = build.Random.Next(Width - 2) + 1;
    const double x = column + build.Random.Next(100) / 100.0;
    const int row = 5 + build.Random.Next(Ground - 10);
    const double y = row + build.Random.Next(100) / 100.0;
    const double xdir = (build.Random.Next(21) - 10) / 10.0, ydir = (build.Random.Next(21) - 15) / 10.0;
    if (!Game.PXS.Create(i % 3 == 0 ? water : sand, x, y, xdir, ydir)) {
      error = "the loose pixels did not fit";
      return false;
    }
  }
  return true;
}

bool WriteRound(const Basin& basin, const std::string& folder, const std::string& materialGroup, std::string& error) {
  Game.Default();
  Q7Group materials;
  if (!materials.Open(materialGroup) || Game.Materials.LoadMaterials(materials) == 0) {
    error = "cannot read " + materialGroup;
    return false;
  }
  Game.Materials.ResolveNames();
  if (!Game.Materials.Check()) {
    error = "the materials are not usable";
    return false;
  }
  bool built = Build(basin, error);
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  std::ofstream(std::filesystem::path(folder) / "Scenario.txt", std::ios::binary) << ScenarioText(basin);
  Q7Group round;
  if (built && !round.Open(folder)) {
    error = "cannot open " + folder;
    built = false;
  }
  if (built) {
    Game.Materials.ApplyColours(Game.Landscape.Surface.Palette);
    built = round.AddMemory("Landscape.bmp", EncodeBitmap8(Game.Landscape.Surface), false) &&
            Game.Materials.SaveEnumeration(round) && Game.MassMovers.Save(round) && Game.PXS.Save(round) && round.Close();
    if (!built) error = "cannot write into " + folder + ": " + round.GetError();
  }
  Game.Default();
  return built;
}

}  // namespace

bool WriteStressRound(const std::string& folder, const std::string& materialGroup, std::string& error) {
  return WriteRound(DrainingBasin, folder, materialGroup, error);
}

bool WriteFlowingStressRound(const std::string& folder, const std::string& materialGroup, std::string& error) {
  return WriteRound(FlowingBasin, folder, materialGroup, error);
}
