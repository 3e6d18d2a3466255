// portraits.cpp -- portrait faces.
#include "tools/content/portraits.h"

#include "tools/content/palette.h"

// Each byte is XORed into the seed, which is then multiplied. Unsigned arithmetic wraps modulo
// 2^32, so the seed depends only on the name's bytes.
std::uint32_t NameSeed(const char* name) {
  std::uint32_t seed = 2166136261u;
  for (; *name; ++name) seed = (seed ^ static_cast<unsigned char>(*name)) * 16777619u;
  return seed;
}

// Every random choice comes from one generator in a fixed order of Next calls. Adding or moving a
// call changes every feature drawn after it.
Canvas DrawPortrait(std::uint32_t seed) {
  LocalRandom random(seed);
  Canvas face(PortraitSize, PortraitSize, Colour::Transparent);
  // Background: a sky-coloured disc with the ground below.
  face.VerticalGradient(0, 0, PortraitSize - 1, PortraitSize - 1,
                        {Colour::SkyFirst, Colour::SkyFirst + 4, Colour::SkyFirst + 8, Colour::SkyFirst + 12});
  // The ground covers rows 52 to 63, over the lower part of the sky gradient.
  face.Box(0, 52, PortraitSize - 1, PortraitSize - 1, Colour::DarkBrown);
  // Body in the owner's colour, head, ears.
  const int headWidth = 15 + random.Next(4);
  const int headHeight = 16 + random.Next(4);
  // The body is drawn in owner-ramp shades 36 and 38, so the engine recolours it for each player.
  face.Ellipse(32, 60, 22, 14, Colour::OwnerFirst + 4);
  face.Ellipse(32, 58, 18, 10, Colour::OwnerFirst + 6);
  face.Ellipse(32, 30, headWidth, headHeight, Colour::Skin);
  // The ears sit on the head ellipse's left and right edges, headWidth from its centre.
  face.Ellipse(32 - headWidth, 30, 3, 5, Colour::DarkSkin);
  face.Ellipse(32 + headWidth, 30, 3, 5, Colour::DarkSkin);
  // Eyes, nose, mouth.
  const int eyeGap = 6 + random.Next(3);
  for (const int side : {-1, 1}) {
    face.Ellipse(32 + side * eyeGap, 27, 3, 3, Colour::Text);
    face.Disc(32 + side * eyeGap + random.Next(2), 27, 1, Colour::Black);
  }
  face.Ellipse(32, 33, 2 + random.Next(2), 2, Colour::DarkSkin);
  const int mouth = 4 + random.Next(4);
  face.Line(32 - mouth, 39, 32 + mouth, 39, Colour::DarkRed);
  face.Set(32 - mouth - 1, 38, Colour::DarkRed);
  face.Set(32 + mouth + 1, 38, Colour::DarkRed);
  // Hair or a helmet with a lamp.
  if (random.Next(2) == 0) {
    face.Ellipse(32, 16, headWidth + 1, 6, Colour::Steel);
    face.Box(32 - headWidth - 2, 16, 32 + headWidth + 2, 18, Colour::Steel);
    face.Disc(32, 13, 3, Colour::Yellow);
  } else {
    const std::uint8_t hair[] = {Colour::Brown, Colour::DarkBrown, Colour::Gold, Colour::Rust, Colour::Black};
    face.Ellipse(32, 15, headWidth, 6, hair[random.Next(5)]);
  }
  // The border is drawn last, so it covers the edges of every shape.
  face.Frame(0, 0, PortraitSize - 1, PortraitSize - 1, Colour::Black);
  return face;
}
