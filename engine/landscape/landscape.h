// landscape.h -- Q7Landscape, the round's pixel map of materials and sky: its size, pixels, open
// sides, gravity and the conversion scan position.
#pragma once

#include <cstdint>
#include <vector>

class DigestWriter;
class Q7Group;
class Q7ScenarioCore;

class Q7Landscape {
 public:
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width × Height
  int ScanX = 0;
  int ScanSpeed = 0;
  int LeftOpen = 0, RightOpen = 0, TopOpen = 0, BottomOpen = 0;
  std::int32_t Gravity = 0;  // 16.16 pixels per frame per frame
  bool ScanComplete = false;  // a whole pass of the conversion scan has counted the materials
  std::vector<std::int32_t> MaterialCount;

  // A loaded or generated landscape of the scenario's size.
  bool Init(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int players);
  // Gravity, scan speed and open sides from the scenario.
  void ScenarioInit(const Q7ScenarioCore& scenario);
  void Lock() {}
  void Unlock() {}
  // The conversion scan over ScanSpeed columns (materials arrive with their behaviour).
  void Execute();
  void ResetScan();
  bool Save(Q7Group& group) const;
  // Pixels of a material counted by the last complete scan.
  std::int32_t PixelCount(int material) const;
  void Clear();
  void AddToDigest(DigestWriter& digest) const;
};
