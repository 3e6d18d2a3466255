// scenario_art.h -- pictures of the demo scenarios: the island's exact landscape (pixels in the
// landscape encoding: 0 sky, 0x80 + 3 × material + shade, 0x40 more for tunnel background) and
// the title pictures the frontend shows.
#pragma once

#include <string>
#include <vector>

#include "tools/content/canvas.h"

enum class ScenarioPicture { Hills, Island };

inline constexpr int IslandWidth = 960;
inline constexpr int IslandHeight = 400;

Canvas DrawIslandLandscape(const std::vector<std::string>& materials);
Canvas DrawScenarioTitle(ScenarioPicture picture, const std::vector<std::string>& materials);
