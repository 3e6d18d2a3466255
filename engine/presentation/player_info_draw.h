// player_info_draw.h -- what a viewport shows of its player: the crew member under the cursor with
// its name, rank and bars, the crew along the bottom, the wealth and value fields at the top and
// the control hints.
#pragma once

class Q7Player;
class SurfaceDraw;
struct Q7Scene;
struct Q7Viewport;

void DrawPlayerInfo(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player);
