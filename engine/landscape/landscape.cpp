// landscape.cpp -- the landscape's place in the round. Until the landscape code arrives, a round
// gets an empty landscape of the scenario's size.
#include "engine/landscape/landscape.h"

#include <algorithm>

#include "common/scenario/scenario_core.h"
#include "engine/game/digest.h"

namespace {
constexpr long long PixelLimit = 64ll << 20;  // far above any real map
}

bool Q7Landscape::Init(const Q7ScenarioCore& scenario, Q7Group&, int players) {
  std::int32_t mapWidth = 0, mapHeight = 0;
  scenario.GetMapSize(players, mapWidth, mapHeight);
  const std::int32_t zoom = scenario.Landscape.MapZoom.Evaluate();
  const long long width = static_cast<long long>(mapWidth) * zoom, height = static_cast<long long>(mapHeight) * zoom;
  if (width <= 0 || height <= 0 || width * height > PixelLimit) return false;
  Width = static_cast<int>(width);
  Height = static_cast<int>(height);
  Pixels.assign(static_cast<std::size_t>(width * height), 0);
  return true;
}

void Q7Landscape::ScenarioInit(const Q7ScenarioCore& scenario) {
  Gravity = scenario.Landscape.Gravity.Evaluate() * 65536 / 500;
  LeftOpen = scenario.Landscape.LeftOpen;
  RightOpen = scenario.Landscape.RightOpen;
  TopOpen = scenario.Landscape.TopOpen;
  BottomOpen = scenario.Landscape.BottomOpen;
}

void Q7Landscape::Execute() {}

void Q7Landscape::ResetScan() { ScanX = 0; }

bool Q7Landscape::Save(Q7Group&) const { return true; }

std::int32_t Q7Landscape::PixelCount(int material) const {
  return material >= 0 && material < static_cast<int>(MaterialCount.size()) ? MaterialCount[static_cast<std::size_t>(material)] : 0;
}

void Q7Landscape::Clear() { *this = Q7Landscape(); }

void Q7Landscape::AddToDigest(DigestWriter& digest) const {
  digest.Add(Width);
  digest.Add(Height);
  digest.AddAll(Pixels);
  digest.Add(ScanX);
  digest.Add(Gravity);
}
