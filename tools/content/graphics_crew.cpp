// graphics_crew.cpp -- the pictures of crews and players in "Graphics.q7g": the crew creature,
// player symbols, the flag, rank badges, the captain's crown and the portraits. Owner-coloured
// parts are drawn in owner ramp 0 (32 … 39) where the engine gives a picture its owner's colour;
// the player symbols carry each of the eight colours themselves (frame 2 + colour).
#include <functional>
#include <string>

#include "tools/content/graphics_art.h"
#include "tools/content/palette.h"

namespace {

using namespace Art;

// ---- Crew -------------------------------------------------------------------------------------
// Frames 24 wide (24 × 28): standing, walking, digging, carrying.

void DrawCrew(const std::string& folder) {
  const Pose poses[] = {Pose::Stand, Pose::Walk, Pose::Dig, Pose::Carry};
  Canvas sheet(CrewWidth * 4, CrewHeight);
  for (int k = 0; k < 4; ++k) sheet.Paste(CrewFigure(poses[k], 0), k * CrewWidth, 0);
  sheet.Save(folder + "/Crew.bmp");
}

// ---- Player symbols ---------------------------------------------------------------------------
// Square frames of 32 × 32: 0 a new player joins (a bust with a green plus), 1 hostility (crossed
// swords), 2 … 9 the player of colour 0 … 7 (a helmeted bust in that colour).

void Bust(Canvas& c, int ramp, bool grey) {
  const auto cloth = [&](int shade) { return grey ? Grey(shade) : Owner(ramp, shade); };
  c.Ellipse(16, 31, 13, 7, cloth(5));
  c.Ellipse(12, 31, 7, 5, cloth(6));
  c.Line(9, 26, 14, 25, cloth(7));
  c.Polygon({{13, 24}, {19, 24}, {16, 29}}, Colour::Skin);  // neck opening
  c.Ellipse(7, 15, 2, 3, Colour::DarkSkin);
  c.Ellipse(25, 15, 2, 3, Colour::DarkSkin);
  c.Disc(16, 15, 8, Colour::Skin);
  c.Line(10, 20, 22, 20, Colour::DarkSkin);
  c.Box(12, 14, 13, 15, Colour::Black);
  c.Box(19, 14, 20, 15, Colour::Black);
  c.Ellipse(16, 18, 2, 2, Colour::DarkSkin);
  c.Set(15, 17, Colour::Skin);
  c.Line(14, 21, 18, 21, Colour::DarkRed);
  TopHalfEllipse(c, 16, 12, 10, 7, Colour::Steel);
  c.Line(6, 12, 26, 12, Grey(3));
  c.Line(10, 7, 14, 6, Colour::Text);
  c.Box(15, 6, 17, 8, Colour::Yellow);
  c.Set(16, 7, Colour::FireWhite);
}

void DrawPlayers(const std::string& folder) {
  constexpr int Size = 32;
  Canvas sheet(10 * Size, Size);
  const auto frame = [&](int k, const std::function<void(Canvas&)>& draw) {
    Canvas c(Size, Size);
    draw(c);
    sheet.Paste(Outlined(c), k * Size, 0);
  };
  frame(0, [](Canvas& c) {
    Bust(c, 0, true);
    c.Box(21, 18, 29, 22, Colour::Green);
    c.Box(23, 16, 27, 24, Colour::Green);
    c.Box(24, 16, 26, 24, Colour::LightGreen);
    c.Box(21, 19, 29, 21, Colour::LightGreen);
  });
  frame(1, [](Canvas& c) {
    for (const int side : {-1, 1}) {
      const int x0 = 16 - side * 11, x1 = 16 + side * 9;
      ThickLine(c, x0, 27, x1, 4, 2, Colour::Steel);
      c.Line(x0, 26, x1, 4, Colour::Text);
      ThickLine(c, x0 - side * 1 - 3, 21, x0 - side * 1 + 4, 24, 2, Colour::Gold);
      ThickLine(c, x0, 27, x0 - side * 2, 29, 2, Colour::Bark);
    }
  });
  for (int colour = 0; colour < 8; ++colour) frame(2 + colour, [colour](Canvas& c) { Bust(c, colour, false); });
  sheet.Save(folder + "/Player.bmp");
}

// ---- Flag -------------------------------------------------------------------------------------
// Frames 30 wide, 30 high: 0 … 7 the cloth waving (a loop), 8 a still of the flag for menu
// symbols (the engine keeps that frame apart).

void DrawFlags(const std::string& folder) {
  constexpr int Size = 30;
  Canvas sheet(9 * Size, Size);
  for (int k = 0; k < 9; ++k) {
    Canvas c(Size, Size);
    DrawFlag(c, 3, 2, 25, 26, k < 8 ? k : 6, 0);
    sheet.Paste(Outlined(c), k * Size, 0);
  }
  sheet.Save(folder + "/Flag.bmp");
}

// ---- Ranks ------------------------------------------------------------------------------------
// 26 square frames of 16 × 16, one per crew rank. A shield whose colour marks the tier (brown,
// grey, blue, red: six ranks each after the recruit) with one to three chevrons and then one to
// three stars; the highest rank wears a crown on purple.

void Sparkle(Canvas& c, int x, int y, std::uint8_t colour, std::uint8_t light) {
  c.Box(x - 1, y, x + 1, y, colour);
  c.Box(x, y - 1, x, y + 1, colour);
  c.Set(x - 2, y, colour), c.Set(x + 2, y, colour), c.Set(x, y - 2, colour), c.Set(x, y + 2, colour);
  c.Set(x, y, light);
}

void Crown(Canvas& c, int x, int y) {  // 12 × 9 from its upper left corner
  c.Polygon({{x, y + 6}, {x, y + 1}, {x + 3, y + 4}, {x + 6, y}, {x + 9, y + 4}, {x + 12, y + 1}, {x + 12, y + 6}},
            Colour::Gold);
  c.Box(x, y + 6, x + 12, y + 8, Colour::Gold);
  c.Line(x, y + 8, x + 12, y + 8, Colour::DarkGold);
  c.Set(x + 3, y + 7, Colour::Red), c.Set(x + 9, y + 7, Colour::Red), c.Set(x + 6, y + 7, Colour::LightBlue);
  c.Set(x, y + 1, Colour::Yellow), c.Set(x + 6, y, Colour::Yellow), c.Set(x + 12, y + 1, Colour::Yellow);
}

void RankBadge(Canvas& c, int rank) {
  struct Tier {
    std::uint8_t Body, Rim, Ink, Light;
  };
  const Tier tiers[] = {{Colour::Brown, Colour::LightBrown, Colour::Sand, Colour::Text},
                        {Grey(3), Colour::Steel, Colour::Gold, Colour::Yellow},
                        {Colour::DarkBlue, Colour::Blue, Colour::Gold, Colour::Yellow},
                        {Colour::DarkRed, Colour::Red, Colour::Gold, Colour::Yellow},
                        {Colour::Purple, Colour::Pink, Colour::Gold, Colour::Yellow}};
  const int tier = rank == 0 ? 0 : (rank >= 25 ? 4 : (rank - 1) / 6);
  const Tier& t = tiers[tier];
  c.Polygon({{2, 1}, {13, 1}, {13, 10}, {8, 15}, {7, 15}, {2, 10}}, t.Rim);
  c.Polygon({{3, 2}, {12, 2}, {12, 10}, {8, 14}, {7, 14}, {3, 10}}, t.Body);
  if (rank == 0) {
    c.Box(7, 6, 8, 7, t.Ink);
    return;
  }
  if (rank >= 25) {
    Crown(c, 2, 3);
    return;
  }
  const int step = (rank - 1) % 6;
  if (step < 3) {
    const int count = step + 1;
    const int top = count == 1 ? 5 : (count == 2 ? 4 : 2);
    for (int k = 0; k < count; ++k) {
      const int y = top + k * 3;
      c.Line(4, y + 1, 7, y + 3, t.Body == Colour::Brown ? Colour::Bark : Colour::DarkGold);
      c.Line(8, y + 3, 11, y + 1, t.Body == Colour::Brown ? Colour::Bark : Colour::DarkGold);
      c.Line(4, y, 7, y + 2, t.Ink), c.Line(8, y + 2, 11, y, t.Ink);
      c.Set(4, y, t.Light);
    }
  } else {
    const int count = step - 2;
    if (count == 1) Sparkle(c, 7, 7, t.Ink, t.Light);
    if (count == 2) Sparkle(c, 5, 6, t.Ink, t.Light), Sparkle(c, 10, 8, t.Ink, t.Light);
    if (count == 3) Sparkle(c, 7, 4, t.Ink, t.Light), Sparkle(c, 5, 9, t.Ink, t.Light), Sparkle(c, 10, 9, t.Ink, t.Light);
  }
}

void DrawRanks(const std::string& folder) {
  constexpr int Ranks = 26, Size = 16;
  Canvas sheet(Ranks * Size, Size);
  for (int rank = 0; rank < Ranks; ++rank) {
    Canvas c(Size, Size);
    RankBadge(c, rank);
    sheet.Paste(Outlined(c), rank * Size, 0);
  }
  sheet.Save(folder + "/Rank.bmp");
}

// ---- Captain ----------------------------------------------------------------------------------
// The crown above the captain of a crew, 16 × 12.

void DrawCaptain(const std::string& folder) {
  Canvas c(16, 12);
  Crown(c, 2, 1);
  Outlined(c).Save(folder + "/Captain.bmp");
}

// ---- Portraits --------------------------------------------------------------------------------
// Eight faces of crew creatures, 64 × 64, for crew members without a portrait of their own: the
// round head with big ears and nose, a helmet with a lamp, a cap in the owner's colour or hair,
// the tunic in owner ramp 0, against a lamp-lit rock wall.

struct Face {
  int Headgear;  // 0 helmet, 1 owner cap, 2 hair
  std::uint8_t Hair;
  bool Beard, Moustache, Freckles;
  int Ears;      // extra ear size
  int Nose;      // 0 round, 1 long
  int Mood;      // 0 smile, 1 grin, 2 stern
};

void DrawPortrait(Canvas& c, const Face& face, int seed) {
  LocalRandom random(static_cast<std::uint32_t>(900 + seed));
  // Rock wall, lit from the upper left.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int light = 64 - (x + y) / 2 + random.Next(10);
      c.Set(x, y, light > 48 ? Colour::Brown : (light > 30 ? Colour::Bark : Colour::DarkBrown));
    }
  for (int k = 0; k < 6; ++k) {
    const int x = random.Next(64), y = random.Next(40);
    const int drop = random.Next(3);
    const int length = 3 + random.Next(5);
    c.Line(x, y, x + length, y + drop, Colour::DarkBrown);
  }
  // Shoulders and tunic.
  c.Ellipse(32, 68, 29, 16, Colour::Black);
  c.Ellipse(32, 68, 28, 15, Owner(0, 5));
  c.Ellipse(24, 66, 14, 10, Owner(0, 6));
  c.Polygon({{24, 52}, {40, 52}, {32, 62}}, Colour::Black);
  c.Polygon({{25, 52}, {39, 52}, {32, 60}}, Colour::Skin);
  c.Line(20, 58, 24, 53, Owner(0, 7));
  c.Line(44, 58, 40, 53, Owner(0, 3));
  // Ears, head.
  const int ear = 5 + face.Ears;
  for (const int side : {-1, 1}) {
    c.Ellipse(32 + side * 19, 32, ear + 1, ear + 3, Colour::Black);
    c.Ellipse(32 + side * 19, 32, ear, ear + 2, Colour::Skin);
    c.Ellipse(32 + side * 19, 33, ear - 2, ear, Colour::DarkSkin);
  }
  c.Ellipse(32, 33, 18, 19, Colour::Black);
  c.Ellipse(32, 33, 17, 18, Colour::Skin);
  c.Ellipse(36, 40, 11, 9, Colour::Skin);
  c.Line(18, 40, 21, 46, Colour::DarkSkin);
  if (face.Beard) {
    c.Ellipse(32, 45, 15, 8, face.Hair);
    c.Ellipse(32, 42, 8, 3, Colour::Skin);
  }
  // Eyes and brows.
  const int eyeY = 29;
  for (const int side : {-1, 1}) {
    const int ex = 32 + side * 7;
    c.Ellipse(ex, eyeY, 4, 4, Colour::Black);
    c.Ellipse(ex, eyeY, 3, 3, Colour::Text);
    c.Box(ex, eyeY - 1, ex + 1, eyeY + 1, Colour::Black);
    c.Set(ex, eyeY - 1, Colour::Text);
    const int browTilt = face.Mood == 2 ? side : 0;
    c.Line(ex - 4, eyeY - 6 - browTilt, ex + 3, eyeY - 6 + browTilt, face.Headgear == 2 || face.Beard ? face.Hair : Colour::DarkBrown);
    c.Line(ex - 4, eyeY - 7 - browTilt, ex + 3, eyeY - 7 + browTilt, face.Headgear == 2 || face.Beard ? face.Hair : Colour::DarkBrown);
  }
  // Nose.
  if (face.Nose == 0) {
    c.Ellipse(33, 38, 5, 4, Colour::Black);
    c.Ellipse(33, 38, 4, 3, Colour::DarkSkin);
    c.Box(31, 36, 32, 37, Colour::Skin);
  } else {
    c.Ellipse(34, 37, 4, 6, Colour::Black);
    c.Ellipse(34, 37, 3, 5, Colour::DarkSkin);
    c.Line(33, 33, 33, 37, Colour::Skin);
  }
  // Mouth.
  if (face.Moustache) {
    c.Ellipse(28, 43, 5, 2, face.Hair);
    c.Ellipse(38, 43, 5, 2, face.Hair);
  }
  switch (face.Mood) {
    case 0:
      c.Line(27, 46, 37, 46, Colour::DarkRed);
      c.Set(26, 45, Colour::DarkRed), c.Set(38, 45, Colour::DarkRed);
      break;
    case 1:
      c.Ellipse(32, 47, 6, 2, Colour::DarkRed);
      c.Line(27, 46, 37, 46, Colour::Text);
      break;
    default: c.Line(28, 47, 36, 47, Colour::DarkRed); break;
  }
  if (face.Freckles)
    for (const int side : {-1, 1}) {
      c.Set(32 + side * 11, 37, Colour::DarkSkin), c.Set(32 + side * 13, 38, Colour::DarkSkin);
      c.Set(32 + side * 10, 39, Colour::DarkSkin);
    }
  // Headgear.
  if (face.Headgear == 0) {
    TopHalfEllipse(c, 32, 22, 22, 16, Colour::Black);
    c.Box(9, 22, 55, 25, Colour::Black);
    TopHalfEllipse(c, 32, 22, 21, 15, Colour::Steel);
    c.Box(10, 22, 54, 24, Grey(4));
    c.Line(10, 22, 54, 22, Grey(6));
    c.Line(17, 14, 24, 9, Colour::Text);
    c.Box(27, 9, 37, 17, Colour::Black);
    c.Box(28, 10, 36, 16, Colour::Yellow);
    c.Box(30, 11, 33, 13, Colour::FireWhite);
  } else if (face.Headgear == 1) {
    TopHalfEllipse(c, 32, 21, 19, 12, Colour::Black);
    c.Polygon({{39, 18}, {59, 19}, {57, 25}, {39, 24}}, Colour::Black);
    c.Box(13, 18, 51, 23, Colour::Black);
    TopHalfEllipse(c, 32, 21, 18, 11, Owner(0, 5));
    c.Box(14, 19, 50, 22, Owner(0, 3));
    c.Polygon({{40, 19}, {58, 20}, {56, 24}, {40, 23}}, Owner(0, 3));
    c.Line(20, 14, 28, 11, Owner(0, 7));
    c.Disc(32, 9, 3, Colour::Text);
  } else {
    TopHalfEllipse(c, 32, 22, 18, 10, face.Hair);
    for (int k = 0; k < 7; ++k) {
      const int x = 17 + k * 5;
      c.Polygon({{x, 20}, {x + 3, 10 + random.Next(4)}, {x + 6, 20}}, face.Hair);
    }
    c.Ellipse(15, 25, 3, 6, face.Hair);
    c.Ellipse(49, 25, 3, 6, face.Hair);
  }
  c.Frame(0, 0, 63, 63, Colour::Black);
}

void DrawPortraits(const std::string& folder) {
  const Face faces[] = {
      {0, Colour::Brown, false, false, false, 0, 0, 0},    {1, Colour::Rust, false, false, true, 1, 0, 1},
      {0, Colour::DarkBrown, true, true, false, 0, 1, 2},  {2, Colour::Gold, false, false, true, 2, 0, 1},
      {0, Colour::Bark, false, true, false, 1, 0, 0},      {2, Colour::Black, false, false, false, 0, 1, 2},
      {1, Colour::Steel, true, true, false, 2, 0, 0},      {0, Colour::Rust, false, false, true, 0, 0, 1},
  };
  int number = 1;
  for (const Face& face : faces) {
    Canvas c(64, 64);
    DrawPortrait(c, face, number);
    c.Save(folder + "/Portrait" + std::to_string(number++) + ".bmp");
  }
}

}  // namespace

void DrawCrewPictures(const std::string& folder) {
  DrawCrew(folder);
  DrawPlayers(folder);
  DrawFlags(folder);
  DrawRanks(folder);
  DrawCaptain(folder);
  DrawPortraits(folder);
}
