// graphics_resource.h -- Q7GraphicsResource, the pictures the engine draws its interface with,
// loaded from "Graphics.q7g" beside the program: the resource and control pictures cut into fixed
// facets, the frames of fire, flag, crew, player, arrow, rank, entry and symbol pictures, and the
// palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics/surface8.h"

class Q7Group;

// A picture with its frames (facets side by side).
struct GraphicsPicture {
  Q7Surface8 Surface;
  int FrameWidth = 0;
  int FrameHeight = 0;
  int FrameCount() const { return FrameWidth > 0 ? Surface.Width / FrameWidth : 0; }
  Q7Facet Frame(int index) const;
};

class Q7GraphicsResource {
 public:
  GraphicsPicture Resource;
  std::vector<Q7Facet> ResourceFacets;  // the fixed facets of "Resource.bmp", in their order
  std::vector<Q7Facet> ResourceSet;     // the 35 × 25 set at (160, 0)
  GraphicsPicture Control;
  std::vector<Q7Facet> ControlFacets;
  GraphicsPicture Fire, Background, Flag, Crew, Player, Arrow, Rank, Entry, Captain, Symbol;
  Q7Facet FlagStill;  // the ninth flag frame, kept apart
  std::array<std::uint32_t, 256> Palette{};

  // Loads everything from the group; false with the name of what is missing in `error`.
  bool Load(Q7Group& group, std::string& error);
  // Loads "Graphics.q7g" beside the program (logs the reason on failure).
  bool LoadGlobal();
  void Clear();
};
