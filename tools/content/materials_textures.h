// materials_textures.h -- the landscape textures of the material group: small tileable patterns
// whose pixels are shade offsets (0 bright, 1 middle, 2 dark) added to a material's colour when a
// map is drawn into the landscape or the editor paints with a texture.
#pragma once

#include <string>
#include <vector>

struct MaterialTexture {
  std::string Name;  // also the file name without ".bmp"
  int Size = 0;      // square, a power of two so the engine can mask instead of dividing
  std::vector<int> Shades;  // Size × Size values 0 … 2, top row first
};

// Every texture of the shipped set, in a fixed order.
std::vector<MaterialTexture> DrawMaterialTextures();
// Writes one texture as an 8-bit bitmap. The shades are stored as greys whose index modulo 3 is
// the shade (bright grey for shade 0, darker for 1 and 2), so a modder sees a readable picture and
// the engine reads the same shades.
void SaveMaterialTexture(const MaterialTexture& texture, const std::string& path);
