// objects_animals.cpp -- the animals: the monster (a horned, spiny beast on four stubby legs),
// the fish and the bird. Each is one drawing function with a few pose numbers; tumbling and dead
// frames turn the finished drawing.
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

constexpr double Pi = 3.14159265358979323846;

// --- monster ----------------------------------------------------------------------------------

struct BeastPose {
  double Rear = 0;               // body tilt, + lifts the head
  double Bob = 0;                // body raised by pixels
  double Legs[4] = {0, 0, 0, 0}; // far back, far front, near back, near front: from down, + forward
  double Jaw = 0;                // 0 shut … 1 wide open
  double Swipe = -1;             // the near front leg raised to this angle (≥ 0)
  bool Shut = false;             // eyes
};

// Parts are drawn back to front so later ones cover earlier ones: far legs and tail, spines, body
// and belly, head, then near legs, and last a black outline. Every body point goes through at(),
// which turns it about the centre by -Rear and lifts it by Bob.
void DrawBeast(Canvas& c, const BeastPose& p) {
  // Raising the centre by Bob also lengthens every leg by Bob, so the feet stay level. With Rear 0
  // and a leg at 0°, the foot lands at y = 11.5 - Bob + 2.5 + 5.2 + Bob = 19.2.
  const Point centre{10, 11.5 - p.Bob};
  const auto at = [&](double x, double y) { return centre + Turn(Point{x, y}, -p.Rear); };
  const std::uint8_t body = Colour::Purple, dark = Colour::DarkBlue, horn = Colour::Sand, spike = Colour::DarkRed;
  // The angle is measured from straight down through FromDown, and a hoof dot sits just ahead of
  // each foot.
  const auto leg = [&](Point hip, double angle, std::uint8_t colour, double length) {
    const Point foot = hip + FromDown(angle) * length;
    Stroke(c, hip, foot, 2, colour);
    Dot(c, foot + Point{1.5, 0.5}, horn);
  };
  // Far legs and the tail.
  leg(at(-5, 2.5) + Point{1, 0}, p.Legs[0], dark, 5.2 + p.Bob);
  // The far legs take their hips one pixel right of the near legs' hips and use the darker colour,
  // so they read as behind.
  leg(at(5, 2.5) + Point{1, 0}, p.Legs[1], dark, 5.2 + p.Bob);
  Stroke(c, at(-6.5, 0), at(-9, -2.5), 2, body);
  Stroke(c, at(-9, -2.5), at(-9.5, -5), 1, body);
  Dot(c, at(-9.5, -5.5), spike);
  // Spines along the back.
  for (int i = 0; i < 3; ++i) {
    // The three spines are centred at x -4.5, -0.7 and 3.1 along the back.
    const double x = -4.5 + 3.8 * i;
    Poly(c, {at(x - 1.5, -3.5), at(x + 1.5, -3.5), at(x - 0.5, -7.2)}, spike);
  }
  // Body with a pale belly.
  std::vector<Point> outline, belly;
  // The body is a 20-point ellipse with half-axes 7.2 and 4.6. Points with sin(a) > 0.35 lie low,
  // since y grows downward, and also form the smaller belly polygon.
  for (int i = 0; i < 20; ++i) {
    const double a = 2 * Pi * i / 20;
    outline.push_back(at(7.2 * std::cos(a), 4.6 * std::sin(a)));
    if (std::sin(a) > 0.35) belly.push_back(at(6.0 * std::cos(a), 4.3 * std::sin(a)));
  }
  Poly(c, outline, body);
  Poly(c, belly, horn);
  Stroke(c, at(-5, -3.2), at(4, -3.6), 1, Colour::Pink);
  // Head with a horn, a yellow eye and a toothy jaw.
  Blob(c, at(7.2, -2.0), 3.6, body);
  Blob(c, at(10.2, -0.4), 2.2, body);
  Stroke(c, at(6.0, -5.0), at(4.5, -8.0), 2, horn);
  Dot(c, at(3.8, -8.8), Colour::LightBrown);
  Dot(c, at(8.2, -3.0), p.Shut ? Colour::Black : Colour::Yellow);
  if (!p.Shut) Dot(c, at(9.0, -3.0), Colour::Black);
  // The jaw drops up to 2.5 pixels. The mouth's red inside is drawn only when it opens, while the
  // lower jaw line is always drawn, lowered by the opening.
  const double open = 2.5 * p.Jaw;
  if (p.Jaw > 0) Poly(c, {at(7.0, 0.6), at(12.2, 0.2), at(11.6, 0.8 + open)}, Colour::DarkRed);
  Stroke(c, at(7.5, 1.2 + open * 0.6), at(11.8, 1.0 + open), 2, body);
  // Teeth go at x 8.5, 10 and 11.5.
  for (double x = 8.5; x < 12; x += 1.5) Dot(c, at(x, 0.5), Colour::Text);
  // Near legs.
  leg(at(-5, 2.5), p.Legs[2], body, 5.2 + p.Bob);
  // A negative Swipe, the default -1, gives the ordinary near front leg. Otherwise that leg
  // becomes a raised arm with three claws spread 25° apart.
  if (p.Swipe >= 0) {
    const Point shoulder = at(5, 1.5), paw = shoulder + FromDown(p.Swipe) * 5;
    Stroke(c, shoulder, paw, 2, body);
    for (int k = -1; k <= 1; ++k) Dot(c, paw + FromDown(p.Swipe + 25 * k) * 1.6, horn);
  } else {
    leg(at(5, 2.5), p.Legs[3], body, 5.2 + p.Bob);
  }
  OutlineFrame(c, c.Width(), c.Height());
}

// Legs move in diagonal pairs, far back with near front and far front with near back, swinging
// ±swing degrees on a sine. The body lifts by up to half a pixel twice per cycle: at cycle 0 and
// 0.5, |cos| is 1 and Bob is 0.5; at 0.25 the legs are at full swing and Bob is 0.
BeastPose Gait(double cycle, double swing) {
  BeastPose p;
  const double s = std::sin(2 * Pi * cycle);
  p.Legs[0] = swing * s, p.Legs[1] = -swing * s, p.Legs[2] = -swing * s, p.Legs[3] = swing * s;
  p.Bob = 0.5 * std::fabs(std::cos(2 * Pi * cycle));
  return p;
}

// A pose is chosen for each action and phase, and false is returned for an unknown action. The
// main face and Picture use the default pose. Tumble and Dead draw the upright pose and then
// rotate it.
bool PaintMonster(Canvas& canvas, const FrameInfo& f) {
  const int t = f.Phase;
  const double s = std::sin(2 * Pi * f.Cycle());
  BeastPose p;
  double turn = 0;
  bool turned = false, ground = true;
  if (f.IsMain() || f.Is("Picture")) {
  } else if (f.Is("Walk")) {
    p = Gait(f.Cycle(), 25);
  } else if (f.Is("Jump")) {
    // Jump cycles through four tilts by phase modulo 4, with its legs tucked the same way in every
    // phase.
    static const double rear[] = {-10, 15, 8, -5};
    p.Rear = rear[t % 4];
    p.Legs[0] = p.Legs[2] = -35, p.Legs[1] = p.Legs[3] = 40;
    p.Jaw = 0.5;
  } else if (f.Is("KneelDown")) {
    // KneelDown sinks 1.5 pixels per phase. Because negative Bob also shortens the legs, the body
    // drops while the legs spread 30° per phase.
    p.Bob = -1.5 * t;
    p.Legs[1] = p.Legs[3] = 30.0 * t, p.Legs[0] = p.Legs[2] = -30.0 * t;
  } else if (f.Is("Swim")) {
    p = Gait(f.Cycle(), 35);
    p.Rear = 12;
  } else if (f.Is("Fight")) {
    p = Gait(f.Cycle(), 8);
    p.Rear = 10 + 4 * s;
    p.Jaw = 0.6 + 0.4 * s;
  } else if (f.Is("Punch")) {
    // Punch takes its arm angle from the table by phase modulo 6 and leans back 4° less each
    // phase, from 18 at phase 0 to -2 at phase 5. The jaw is wide in phases 2 to 4.
    static const double swipe[] = {150, 170, 120, 70, 40, 90};
    p.Rear = 18 - 4.0 * t;
    p.Swipe = swipe[t % 6];
    p.Jaw = t >= 2 && t <= 4 ? 1 : 0.3;
  } else if (f.Is("GetPunched")) {
    p.Rear = t == 0 ? 18 : 10;
    p.Shut = true;
    p.Legs[1] = p.Legs[3] = 25;
  } else if (f.Is("Tumble")) {
    p.Shut = true;
    // Tumble rotates 90° per phase and is centred in the frame rather than set on the ground.
    turned = true, ground = false, turn = 90.0 * t;
  } else if (f.Is("FlatUp")) {
    // FlatUp rises one pixel per phase from Bob -3 while the splayed legs fold in 20° per phase.
    // The eyes open from phase 2.
    p.Bob = -3.0 + t;
    p.Legs[0] = p.Legs[2] = -70 + 20.0 * t, p.Legs[1] = p.Legs[3] = 70 - 20.0 * t;
    p.Shut = t < 2;
  } else if (f.Is("Dead")) {
    p.Shut = true;
    p.Legs[0] = p.Legs[2] = -20, p.Legs[1] = p.Legs[3] = 25;
    // Dead rotates 60° per phase and rests on the bottom of the frame.
    turned = true, turn = 60.0 * t;
  } else {
    return false;
  }
  if (!turned) {
    DrawBeast(canvas, p);
    return true;
  }
  // The upright drawing is turned about its own centre into a canvas twice the size, with that
  // centre placed at (Width, Height) so no corner is cut. PlaceArt then fits the pixels back into
  // the frame.
  Canvas upright(f.Width, f.Height), big(f.Width * 2, f.Height * 2);
  DrawBeast(upright, p);
  PasteTurned(big, upright, Point{f.Width / 2.0, f.Height / 2.0}, Point{static_cast<double>(f.Width), static_cast<double>(f.Height)}, turn);
  PlaceArt(canvas, big, f.Width, f.Height, ground);
  return true;
}

// --- fish -------------------------------------------------------------------------------------

void DrawFish(Canvas& c, double tail, double bend, bool dead) {
  // Same scheme as the beast: every point passes through at(), here without rotation.
  const Point centre{7.8, 4};
  // bend pushes each point down by bend·x²/16, so the ends curve while the middle stays. With bend
  // 0.4, a point at x = 4 drops 0.4 pixel.
  const auto at = [&](double x, double y) { return centre + Point{x, y + bend * (x * x) / 16.0}; };
  // The tail fin sits behind the body and shifts up or down with tail.
  Poly(c, {at(-3.5, 0), at(-6, -2.2 + tail), at(-6, 2.2 + tail)}, Colour::Red);
  std::vector<Point> body;
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * Pi * i / 16;
    body.push_back(at(4.2 * std::cos(a), 2.0 * std::sin(a)));
  }
  Poly(c, body, Colour::Orange);
  Stroke(c, at(-3, -1.5), at(3, -1.5), 1, Colour::Rust);
  Stroke(c, at(-2.5, 1.6), at(2.5, 1.6), 1, Colour::Sand);
  Poly(c, {at(-1.5, -2), at(1, -2), at(-1.5, -3.4)}, Colour::Red);
  Dot(c, at(2.6, -0.5), dead ? Grey(3) : Colour::Black);
  OutlineFrame(c, c.Width(), c.Height());
}

// Swim wags the tail and bends the body on a sine of the cycle. Walk and Jump are on land: the
// fish is drawn flat and tipped, 20° for Jump or rocking 12·s degrees for Walk. It is turned about
// (7,4) into a canvas twice as wide and three times as tall, placed at (14,12), then centred
// without ground contact.
bool PaintFish(Canvas& canvas, const FrameInfo& f) {
  const double s = std::sin(2 * Pi * f.Cycle());
  if (f.IsMain() || f.Is("Picture")) {
    DrawFish(canvas, 0, 0, false);
  } else if (f.Is("Swim")) {
    DrawFish(canvas, 1.2 * s, 0.25 * s, false);
  } else if (f.Is("Walk") || f.Is("Jump")) {
    Canvas flat(f.Width, f.Height), big(f.Width * 2, f.Height * 3);
    DrawFish(flat, 1.5 * s, 0.4 * s, false);
    PasteTurned(big, flat, Point{7, 4}, Point{14, 12}, f.Is("Jump") ? 20 : 12 * s);
    PlaceArt(canvas, big, f.Width, f.Height, false);
  } else if (f.Is("Dead")) {
    Canvas flat(f.Width, f.Height);
    DrawFish(flat, 0, 0, true);
    // Dead reverses the rows, turning the fish belly up.
    for (int y = 0; y < f.Height; ++y)
      for (int x = 0; x < f.Width; ++x) canvas.Set(x, f.Height - 1 - y, flat.Get(x, y));
  } else {
    return false;
  }
  return true;
}

// --- bird -------------------------------------------------------------------------------------

void DrawBird(Canvas& c, double wing, bool dead) {
  // Every part is placed relative to this body centre.
  const Point body{5.8, 6.5};
  // Far wing, tail, body, head, near wing.
  Poly(c, {body + Point{-1, -0.5}, body + Point{2, -0.5}, body + Point{0.5, -0.5 - 4.0 * wing}, body + Point{-1.5, -0.5 - 4.0 * wing}}, Colour::DarkBlue);
  Poly(c, {body + Point{-2.5, 0}, body + Point{-5.2, -1.2}, body + Point{-5.2, 1.2}}, Colour::DarkBlue);
  Blob(c, body, 2.6, Colour::Blue);
  Stroke(c, body + Point{-1.5, 1.8}, body + Point{2, 1.8}, 1, Grey(7));
  Blob(c, body + Point{3, -1.8}, 1.9, Colour::Blue);
  Stroke(c, body + Point{5, -1.6}, body + Point{6.2, -1.2}, 1, Colour::Gold);
  Dot(c, body + Point{3.6, -2.4}, dead ? Grey(3) : Colour::Black);
  // A positive wing raises the near wing tip 4.5·wing pixels above the body and a negative one
  // lowers it; the far wing uses 4.0 for depth.
  Poly(c, {body + Point{-1.8, -0.2}, body + Point{1.8, -0.2}, body + Point{0, -0.2 - 4.5 * wing}, body + Point{-2.5, -0.2 - 4.5 * wing}}, Colour::LightBlue);
  Dot(c, body + Point{-2.5, -0.2 - 4.5 * wing}, Colour::DarkBlue);
  OutlineFrame(c, c.Width(), c.Height());
}

// Fly takes one of six wing positions by phase modulo 6. Dead draws a lowered wing and a grey eye,
// turns the bird 160° and rests it on the bottom of the frame.
bool PaintBird(Canvas& canvas, const FrameInfo& f) {
  if (f.IsMain() || f.Is("Picture")) {
    DrawBird(canvas, 0.6, false);
  } else if (f.Is("Fly")) {
    static const double wing[] = {1.0, 0.55, 0, -0.6, -0.2, 0.5};
    DrawBird(canvas, wing[f.Phase % 6], false);
  } else if (f.Is("Dead")) {
    Canvas upright(f.Width, f.Height), big(f.Width * 2, f.Height * 2);
    DrawBird(upright, -0.3, true);
    PasteTurned(big, upright, Point{7, 6}, Point{14, 12}, 160);
    PlaceArt(canvas, big, f.Width, f.Height, true);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// These ids are the keys BuildObjects matches against each definition core's id.
void AddAnimalArt(std::vector<ObjectArt>& list) {
  list.push_back({"MONS", PaintMonster});
  list.push_back({"FISH", PaintFish});
  list.push_back({"BIRD", PaintBird});
}

}  // namespace objects
