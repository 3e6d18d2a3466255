// graphics.cpp -- the graphics group "Graphics.q7g": the interface pictures at the facet positions
// the engine cuts them from, the crew and player pictures, rank badges, portraits, loader screens,
// sky pictures and the game palette "Q7.pal". Everything is drawn by code (graphics_*.cpp).
#include <array>
#include <vector>

#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/graphics_art.h"
#include "tools/content/palette.h"

void BuildGraphics(const ContentBuild& build) {
  const std::string folder = os::JoinPath(build.StagingFolder, "Graphics.q7g");
  MakeFolder(folder);
  DrawInterfacePictures(folder);
  DrawCrewPictures(folder);
  DrawScenes(build, folder);
  const std::array<std::uint8_t, 768> palette = PaletteFileBytes();
  WriteBinaryFile(os::JoinPath(folder, "Q7.pal"), std::vector<std::uint8_t>(palette.begin(), palette.end()));
}
