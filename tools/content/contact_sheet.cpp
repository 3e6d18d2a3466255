// contact_sheet.cpp -- one picture of the whole art set for people to look at: every definition's
// graphics (owner colour 0), every material's three shades with its name, and every texture. It
// stays in the staging folder ("Preview/ContactSheet.bmp"); nothing of it is shipped.
#include <algorithm>
#include <string>
#include <vector>

#include "common/definition/def_list.h"
#include "common/graphics/bitmap_file.h"
#include "common/material/material_core.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/canvas.h"
#include "tools/content/content.h"
#include "tools/content/palette.h"

namespace {

constexpr int SheetWidth = 1024;
constexpr int Margin = 8;

struct Tile {
  const Q7Surface8* Picture;
  std::vector<std::uint8_t> Swatch;  // material shades when there is no picture
};

// Draws the picture at (x, y) scaled down to at most `limit` pixels a side; returns its size.
std::pair<int, int> PutPicture(Canvas& sheet, const Q7Surface8& picture, int x, int y, int limit) {
  const int scale = std::max({1, (picture.Width + limit - 1) / limit, (picture.Height + limit - 1) / limit});
  const int width = picture.Width / scale, height = picture.Height / scale;
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (const std::uint8_t colour = picture.At(px * scale, py * scale)) sheet.Set(x + px, y + py, colour);
  sheet.Frame(x - 1, y - 1, x + width, y + height, Colour::GreyFirst + 2);
  return {width, height};
}

}  // namespace

void BuildContactSheet(const ContentBuild& build) {
  Q7DefList definitions;
  DefinitionLoadOptions options;
  options.Flags = LoadGraphics;
  definitions.LoadPath(os::JoinPath(build.StagingFolder, "Objects.q7d"), options);

  std::vector<Q7Surface8> textures;
  std::vector<std::array<std::uint8_t, 3>> materials;
  const std::string materialFolder = os::JoinPath(build.StagingFolder, "Material.q7g");
  std::vector<os::FolderEntry> entries;
  os::ListFolder(materialFolder, entries);
  int materialIndex = 0;
  for (const os::FolderEntry& entry : entries) {
    std::string bytes;
    if (!os::ReadWholeFile(os::JoinPath(materialFolder, entry.Name), bytes)) continue;
    if (os::EqualNoCase(os::ExtensionOf(entry.Name), "bmp")) {
      Q7Surface8 texture;
      std::string error;
      if (DecodeBitmap8(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), texture, error)) {
        // Textures hold shade offsets 0 … 2: show them in greys.
        for (std::uint8_t& pixel : texture.Pixels) pixel = static_cast<std::uint8_t>(Colour::GreyFirst + 2 + 2 * (pixel % 3));
        textures.push_back(std::move(texture));
      }
    } else if (os::EqualNoCase(os::ExtensionOf(entry.Name), "q7m")) {
      const auto first = static_cast<std::uint8_t>(Colour::MaterialFirst + 3 * materialIndex++);
      materials.push_back({first, static_cast<std::uint8_t>(first + 1), static_cast<std::uint8_t>(first + 2)});
    }
  }

  // Lay out rows: definitions, then textures, then material swatches.
  std::vector<const Q7Surface8*> pictures;
  for (auto it = definitions.All().rbegin(); it != definitions.All().rend(); ++it)
    if (!(*it)->Graphics.empty()) pictures.push_back(&(*it)->Graphics.front());
  for (const Q7Surface8& texture : textures) pictures.push_back(&texture);

  constexpr int Limit = 240;
  int x = Margin, y = Margin, rowHeight = 0;
  std::vector<std::pair<int, int>> places;
  for (const Q7Surface8* picture : pictures) {
    const int scale = std::max({1, (picture->Width + Limit - 1) / Limit, (picture->Height + Limit - 1) / Limit});
    const int width = picture->Width / scale, height = picture->Height / scale;
    if (x + width + Margin > SheetWidth) x = Margin, y += rowHeight + Margin, rowHeight = 0;
    places.emplace_back(x, y);
    x += width + Margin;
    rowHeight = std::max(rowHeight, height);
  }
  const int swatchTop = y + rowHeight + 2 * Margin;
  const int height = swatchTop + 40 * static_cast<int>((materials.size() + 15) / 16) + Margin;

  Canvas sheet(SheetWidth, height, Colour::GreyFirst + 1);
  for (std::size_t i = 0; i < pictures.size(); ++i) PutPicture(sheet, *pictures[i], places[i].first, places[i].second, Limit);
  for (std::size_t m = 0; m < materials.size(); ++m) {
    const int left = Margin + static_cast<int>(m % 16) * 62;
    const int top = swatchTop + static_cast<int>(m / 16) * 40;
    for (int s = 0; s < 3; ++s) sheet.Box(left + 20 * s, top, left + 20 * s + 18, top + 30, materials[m][static_cast<std::size_t>(s)]);
  }
  sheet.Save(os::JoinPath(build.StagingFolder, "Preview/ContactSheet.bmp"));
}
