// object_draw.h -- the objects of a round drawn into a viewport: each one's fire, face, selection
// mark and need-energy symbol from the background forward, then the top faces and construction
// signs over them all, and the players' cursor markers with the names of the crew members they
// point at.
#pragma once

#include <vector>

class Q7Font;
class Q7GraphicsResource;
class Q7PlayerList;
class SurfaceDraw;
struct Q7RoundParts;
struct Q7Surface8;
struct Q7Viewport;

// What drawing objects reads. It only ever reads: each machine draws as often as it likes, so the
// round (and above all its synchronised generator) must come out of drawing exactly as it went in.
struct ObjectDrawContext {
  const Q7RoundParts& Round;  // objects, players, definitions and the frame counters
  const Q7GraphicsResource& Graphics;
  const Q7Font& Font;
  std::vector<int> LocalPlayers;  // numbers of the players who play at this machine
  bool DeveloperDisplay = false;  // vertices, entrance and collection areas, action names
};

// The numbers of the players who play at this machine.
std::vector<int> LocalPlayerNumbers(const Q7PlayerList& players);

// Every object of the round from the end of the list (the static background) to its start, then
// the top faces, onto the target at the view's DrawX/DrawY. The caller clips `draw` to the view's
// rectangle on the target.
void DrawObjects(const ObjectDrawContext& context, const Q7Viewport& view, const SurfaceDraw& draw, Q7Surface8& target);
// For every player whose cursor object is visible in the view: the marker above it and the crew
// member's name (with the rank below it when known) above the marker, in the player's colour.
void DrawCursorMarkers(const ObjectDrawContext& context, const Q7Viewport& view, const SurfaceDraw& draw,
                       Q7Surface8& target);
