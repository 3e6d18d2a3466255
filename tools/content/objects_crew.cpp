// objects_crew.cpp -- the Vexil, the crew creature: a small figure in a pointed hood and tunic of
// its owner's colour. Every frame is a pose of one skeleton (hip, torso, head, two arms, two
// legs, a tool) that is drawn limb by limb, so the actions differ only in their angles.
#include <algorithm>
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

// Segment lengths in pixels. Neck runs from the shoulder to the head's centre, and HeadRadius also
// pads the head's part of the bounding box in Place. A straight leg reaches 2.6 + 2.7 = 5.3 pixels
// below the hip.
constexpr double Thigh = 2.6, Shin = 2.7, Torso = 4.0, UpperArm = 2.3, ForeArm = 2.2, Neck = 3.3, HeadRadius = 3.0;

// The tool DrawTool lays along ToolAngle from the front hand; None draws nothing.
enum class Tool { None, Shovel, Hammer, Axe, Clump };
// Picks the colour of the single eye dot.
enum class Eyes { Open, Shut, Dead };
// Which point Place anchors. Ground puts the hip at At.X and the lowest point on the bottom row;
// Hip and Head move that joint onto At.
enum class Place { Ground, Hip, Head };

// Angles are in degrees in the FromDown sense. The lower part points at Upper + Bend, so the
// standing leg {8, −4} has its thigh at 8° and its shin at 4°.
struct Limb {
  double Upper = 0;  // from straight down, + forward
  double Bend = 0;   // of the lower part, relative to the upper, + forward
};

// The defaults give a slight forward lean and bent arms; every action in VexilPose starts from
// these through Stand.
struct Pose {
  double Lean = 5;   // torso, + forward
  double Spin = 0;   // the whole figure, about its middle
  double Nod = 0;    // head, + forward and down
  Limb FrontLeg, BackLeg, FrontArm{20, 20}, BackArm{-10, 20};
  Tool Held = Tool::None;
  double ToolAngle = 0;  // from down, + forward
  Eyes Look = Eyes::Open;
  Place Placing = Place::Ground;
  // With Place::Ground only At.X is used; the height comes from the frame.
  Point At{8, 14};       // where the hip (Place::Hip) or the head (Place::Head) goes
  bool Centre = false;   // centre the figure horizontally
  bool Middle = false;   // centre the figure vertically too (spinning in the air)
};

// Points up the torso. FromDown(180) is straight up, so a positive lean tips it forward: Up(5) is
// FromDown(175).
Point Up(double lean) { return FromDown(180 - lean); }

// Before Place the points are relative to the hip at the origin; afterwards they are frame pixels.
struct Skeleton {
  Point Hip, Shoulder, Head, FrontKnee, FrontFoot, BackKnee, BackFoot, FrontElbow, FrontHand, BackElbow, BackHand;
  double Facing = 0;  // turn of the figure (lean + spin) for the head's details
  double Body = 0;    // turn of the figure (spin) for feet and tools
};

// Builds the joints outward from the hip: the torso and neck from the lean, the legs from the hip,
// and the arms from the shoulder. The spin is applied last, so limb angles stay relative to the
// unspun body.
Skeleton Build(const Pose& p) {
  Skeleton s;
  s.Hip = {0, 0};
  s.Shoulder = Up(p.Lean) * Torso;
  // Nods the head forward and nudges it 0.4 pixels forward of the neck line.
  s.Head = s.Shoulder + Up(p.Lean + p.Nod) * Neck + FromDown(90 + p.Lean) * 0.4;
  s.FrontKnee = FromDown(p.FrontLeg.Upper) * Thigh;
  s.FrontFoot = s.FrontKnee + FromDown(p.FrontLeg.Upper + p.FrontLeg.Bend) * Shin;
  s.BackKnee = FromDown(p.BackLeg.Upper) * Thigh;
  s.BackFoot = s.BackKnee + FromDown(p.BackLeg.Upper + p.BackLeg.Bend) * Shin;
  s.FrontElbow = s.Shoulder + FromDown(p.FrontArm.Upper) * UpperArm;
  s.FrontHand = s.FrontElbow + FromDown(p.FrontArm.Upper + p.FrontArm.Bend) * ForeArm;
  s.BackElbow = s.Shoulder + FromDown(p.BackArm.Upper) * UpperArm;
  s.BackHand = s.BackElbow + FromDown(p.BackArm.Upper + p.BackArm.Bend) * ForeArm;
  // The spin turns everything about the middle of the body.
  const Point middle = (s.Hip + s.Shoulder) * 0.5;
  // All eleven points turn about the torso's middle, so the hip moves too. At lean 0 the shoulder
  // is (0, −4) and the middle is (0, −2).
  for (Point* q : {&s.Hip, &s.Shoulder, &s.Head, &s.FrontKnee, &s.FrontFoot, &s.BackKnee, &s.BackFoot, &s.FrontElbow,
                   &s.FrontHand, &s.BackElbow, &s.BackHand})
    *q = Turn(*q - middle, p.Spin) + middle;
  // The head's features turn with only half the nod; feet and tools follow the spin alone.
  s.Facing = p.Lean + p.Nod * 0.5 + p.Spin;
  s.Body = p.Spin;
  return s;
}

// Shifts every joint by the same offset; Place calls this once its bounds are known.
void Move(Skeleton& s, Point by) {
  for (Point* q : {&s.Hip, &s.Shoulder, &s.Head, &s.FrontKnee, &s.FrontFoot, &s.BackKnee, &s.BackFoot, &s.FrontElbow,
                   &s.FrontHand, &s.BackElbow, &s.BackHand})
    *q = *q + by;
}

// Puts the figure into the 16 × 20 frame.
void Place(Skeleton& s, const Pose& p, int width, int height) {
  // The box is taken from these joints, the head's disc and the hood tip. Elbows and the tool are
  // not counted.
  const Point* all[] = {&s.Hip, &s.Shoulder, &s.FrontKnee, &s.FrontFoot, &s.BackKnee, &s.BackFoot, &s.FrontHand, &s.BackHand};
  double low = s.Head.Y + HeadRadius, high = s.Head.Y - HeadRadius, left = s.Head.X - HeadRadius,
         right = s.Head.X + HeadRadius;
  // The same point as the hood polygon's tip in DrawVexil, so the box covers the hood.
  const Point tip = s.Head + Turn(Point{-4.9, -4.6}, s.Facing);  // the hood's tip
  for (const Point* q : all)
    low = std::max(low, q->Y), high = std::min(high, q->Y), left = std::min(left, q->X), right = std::max(right, q->X);
  high = std::min(high, tip.Y), left = std::min(left, tip.X), right = std::max(right, tip.X);
  Point by;
  switch (p.Placing) {
    // Example: straight legs at lean 0 put the lowest point at y 5.3, so in a frame 20 high the
    // figure moves down by 19 − 5.3 = 13.7.
    case Place::Ground: by = {p.At.X - s.Hip.X, (height - 1) - low}; break;
    case Place::Hip: by = p.At - s.Hip; break;
    case Place::Head: by = p.At - s.Head; break;
  }
  // Replaces the horizontal shift so the box is centred: in a frame 16 wide its middle lands on
  // 7.5.
  if (p.Centre) by.X = (width - 1) / 2.0 - (left + right) / 2.0;
  // Replaces the vertical shift the same way, whatever the anchor chose.
  if (p.Middle) by.Y = (height - 1) / 2.0 - (high + low) / 2.0;
  Move(s, by);
}

// A point of the head given in head coordinates (x forward, y down), turned with the figure.
Point OnHead(const Skeleton& s, double x, double y) { return s.Head + Turn(Point{x, y}, s.Facing); }

// The thigh is 2 pixels wide and the shin 1. The second boot pixel lies one pixel forward, turned
// by the body's spin.
void DrawLeg(Canvas& c, const Skeleton& s, Point knee, Point foot, std::uint8_t trousers, std::uint8_t boot) {
  Stroke(c, s.Hip, knee, 2, trousers);
  Stroke(c, knee, foot, 1, trousers);
  Dot(c, foot, boot);
  Dot(c, foot + Turn(Point{1, 0}, s.Body), boot);
}

// The upper arm takes the sleeve colour; the forearm and the hand dot take the skin colour.
void DrawArm(Canvas& c, const Skeleton& s, Point elbow, Point hand, std::uint8_t sleeve, std::uint8_t skin) {
  Stroke(c, s.Shoulder, elbow, 1, sleeve);
  Stroke(c, elbow, hand, 1, skin);
  Dot(c, hand, skin);
}

// The tool's direction follows ToolAngle plus the spin only, not the lean or the arm. `across` is
// dir turned 90° against the clock and gives the hammer head and axe blade their side.
void DrawTool(Canvas& c, const Skeleton& s, const Pose& p) {
  const Point dir = FromDown(p.ToolAngle + s.Body);
  const Point across = Turn(dir, -90);
  const Point hand = s.FrontHand;
  switch (p.Held) {
    case Tool::None: break;
    case Tool::Shovel:
      // The handle runs from 2 behind the hand to 3 ahead, and the blade from 3.5 to 5.5.
      Stroke(c, hand - dir * 2, hand + dir * 3, 1, Colour::LightBrown);
      Stroke(c, hand + dir * 3.5, hand + dir * 5.5, 2, Colour::Steel);
      Dot(c, hand + dir * 5.5, Grey(7));
      break;
    case Tool::Hammer:
      Stroke(c, hand - dir * 1, hand + dir * 3, 1, Colour::LightBrown);
      Stroke(c, hand + dir * 4 - across * 1.5, hand + dir * 4 + across * 1.5, 2, Colour::Steel);
      Dot(c, hand + dir * 4 + across * 1.5, Grey(7));
      break;
    case Tool::Axe:
      Stroke(c, hand - dir * 1, hand + dir * 4.5, 1, Colour::LightBrown);
      // The blade is a quadrilateral off one side of the handle near its end; a light edge is
      // stroked along its outer side.
      Poly(c, {hand + dir * 2.5, hand + dir * 5, hand + dir * 5.5 + across * 2.5, hand + dir * 2 + across * 2.5}, Colour::Steel);
      Stroke(c, hand + dir * 5.5 + across * 2.5, hand + dir * 2 + across * 2.5, 1, Grey(7));
      break;
    // A small rust blob just ahead of the hand.
    case Tool::Clump: Blob(c, hand + dir * 1.2, 1.3, Colour::Rust); break;
  }
}

// Draws far to near so later parts cover earlier ones: back arm, back leg, tunic, head and hood,
// front leg, tool, then front arm. The outline comes last so it surrounds everything.
void DrawVexil(Canvas& c, const Pose& p, int width, int height) {
  Skeleton s = Build(p);
  Place(s, p, width, height);

  // Far side first.
  DrawArm(c, s, s.BackElbow, s.BackHand, Owner(1), Colour::DarkSkin);
  DrawLeg(c, s, s.BackKnee, s.BackFoot, Colour::DarkBrown, Colour::TextShadow);
  // Tunic: a round body, lighter at the front.
  const Point forward = Turn(Point{1, 0}, p.Lean + p.Spin);
  // Five blobs, at t = 0, 0.25 … 1, fill the torso. The 1.001 bound keeps t = 1 in the loop.
  for (double t = 0; t <= 1.001; t += 0.25) Blob(c, s.Hip + (s.Shoulder - s.Hip) * t, 1.9, Owner(3));
  Stroke(c, s.Hip + forward * 1.6, s.Shoulder + forward * 1.4, 1, Owner(4));
  Stroke(c, s.Hip - forward * 1.7, s.Shoulder - forward * 1.5, 1, Owner(1));
  // The belt dot sits 0.8 pixels up the torso from the hip.
  Dot(c, s.Hip + Turn(Point{0, 0.8}, p.Lean + p.Spin), Colour::Brown);  // belt
  // Head with a big nose, under a pointed hood that falls back.
  Blob(c, s.Head, HeadRadius, Colour::Skin);
  Dot(c, OnHead(s, -1.4, 2.0), Colour::DarkSkin);
  // The nose sticks 2.4 to 3.7 pixels forward of the head's centre.
  Stroke(c, OnHead(s, 2.4, 0.6), OnHead(s, 3.7, 0.8), 1, Colour::Skin);
  Dot(c, OnHead(s, 2.4, 1.9), Colour::DarkSkin);
  // Nine vertices in head coordinates. The backward point at (−4.9, −4.6) is the tip Place also
  // counts.
  Poly(c, {OnHead(s, -3.2, 1.2), OnHead(s, -3.3, -1.6), OnHead(s, -4.9, -4.6), OnHead(s, -1.2, -3.4), OnHead(s, 1.4, -3.2),
           OnHead(s, 3.0, -1.9), OnHead(s, 3.2, -1.3), OnHead(s, 0.2, -1.6), OnHead(s, -1.5, -0.6)},
       Owner(6));
  // The lit top edge of the hood, then the tip's dot.
  Stroke(c, OnHead(s, -1.2, -3.4), OnHead(s, 1.4, -3.2), 1, Owner(7));
  Dot(c, OnHead(s, -4.9, -4.6), Owner(4));
  // The eye is always at the same place on the head; only its colour changes.
  switch (p.Look) {
    case Eyes::Open: Dot(c, OnHead(s, 1.0, -0.4), Colour::Black); break;
    case Eyes::Shut: Dot(c, OnHead(s, 1.0, -0.4), Colour::DarkSkin); break;
    case Eyes::Dead: Dot(c, OnHead(s, 1.0, -0.4), Grey(3)); break;
  }
  // Near side.
  DrawLeg(c, s, s.FrontKnee, s.FrontFoot, Colour::Brown, Colour::DarkBrown);
  // The tool is drawn before the front arm so the hand covers the handle.
  DrawTool(c, s, p);
  DrawArm(c, s, s.FrontElbow, s.FrontHand, Owner(6), Colour::Skin);
  OutlineFrame(c, width, height);
}

constexpr double Pi = 3.14159265358979323846;

// A stride: legs and arms swing with the phase.
void Stride(Pose& p, double cycle, double legSwing, double armSwing) {
  // s and k are the sine and cosine of the stride's phase angle.
  const double s = std::sin(2 * Pi * cycle), k = std::cos(2 * Pi * cycle);
  // Legs swing opposite each other. The front knee bends only while the cosine is positive and the
  // back knee only while it is negative. At cycle 0 (s 0, k 1) this gives front {0, −45} and back
  // {0, 0}.
  p.FrontLeg = {legSwing * s, -45 * std::max(0.0, k)};
  p.BackLeg = {-legSwing * s, -45 * std::max(0.0, -k)};
  // Each arm swings against the leg on its own side.
  p.FrontArm = {-armSwing * s, 25};
  p.BackArm = {armSwing * s, 25};
}

// The standing base: legs 8° either side with a 4° knee bend. The main face and the picture use it
// unchanged.
Pose Stand() {
  Pose p;
  p.FrontLeg = {8, -4};
  p.BackLeg = {-8, -4};
  return p;
}

// Starts from Stand and overrides only what each action moves. Table-driven actions index by Phase
// modulo the table size, so longer actions repeat. An unknown action gets the −1000 lean that
// PaintVexil tests for.
Pose VexilPose(const FrameInfo& f) {
  const int t = f.Phase;
  const double cycle = f.Cycle();
  const double s = std::sin(2 * Pi * cycle), k = std::cos(2 * Pi * cycle);
  Pose p = Stand();
  if (f.IsMain() || f.Is("Picture")) return p;
  if (f.Is("Walk")) {
    Stride(p, cycle, 28, 28);
  } else if (f.Is("Jump")) {
    // Four phases each for both legs and both arms, taken at the same index.
    static const Limb front[] = {{35, -70}, {10, -8}, {70, -110}, {25, -25}};
    static const Limb back[] = {{5, -55}, {-25, -15}, {45, -100}, {-10, -15}};
    static const Limb armF[] = {{-40, 10}, {160, 10}, {100, 30}, {130, 0}};
    static const Limb armB[] = {{-55, 10}, {140, 10}, {80, 30}, {110, 0}};
    p.FrontLeg = front[t % 4], p.BackLeg = back[t % 4], p.FrontArm = armF[t % 4], p.BackArm = armB[t % 4];
    // The extra lean is on the first phase only.
    p.Lean = t == 0 ? 15 : 5;
    // Anchored by the hip at (8, 13) rather than stood on the bottom row.
    p.Placing = Place::Hip, p.At = {8, 13};
  } else if (f.Is("Dive")) {
    // Turns forward 20° more each phase, starting at 25°.
    p.Spin = 25 + 20 * t;
    p.FrontArm = {175, 0}, p.BackArm = {165, 0};
    p.FrontLeg = {-5, -5}, p.BackLeg = {-15, -5};
    p.Placing = Place::Hip, p.Centre = p.Middle = true;
  } else if (f.Is("KneelDown")) {
    // d runs 0, 1/3, 2/3, 1, so phase 0 is the standing pose. At phase 3 the front leg is {80,
    // −80}, the back leg {0, −104} and the lean 17.
    const double d = t / 3.0;
    p.FrontLeg = {8 + 72 * d, -4 - 76 * d};
    p.BackLeg = {-8 + 8 * d, -4 - 100 * d};
    p.Lean = 5 + 12 * d;
    p.FrontArm = {20 + 20 * d, 20 + 20 * d};
  } else if (f.Is("FlatUp")) {
    // Turns back from 82° to 6° over eight phases.
    static const double spin[] = {82, 82, 72, 58, 44, 30, 16, 6};
    p.Spin = spin[t % 8];
    // Arms stay raised for the first two phases, and legs stay drawn up for the first four.
    p.FrontArm = {t < 2 ? 150.0 : 60.0, t < 2 ? 0.0 : 40.0};
    p.BackArm = {t < 2 ? 140.0 : 50.0, t < 2 ? 0.0 : 40.0};
    p.FrontLeg = {t < 4 ? 30.0 : 60.0, t < 4 ? -50.0 : -80.0};
    p.BackLeg = {t < 4 ? 20.0 : 10.0, t < 4 ? -40.0 : -90.0};
    p.Look = t < 3 ? Eyes::Shut : Eyes::Open;
    p.Centre = true;
  } else if (f.Is("Tumble")) {
    // Adds 45° each phase, so every eight phases make a full turn.
    p.Spin = 45.0 * t;
    p.FrontLeg = {75, -120}, p.BackLeg = {60, -115};
    p.FrontArm = {70, 50}, p.BackArm = {40, 50};
    p.Look = Eyes::Shut;
    p.Placing = Place::Hip, p.Centre = p.Middle = true;
  } else if (f.Is("Scale")) {
    p.Lean = 0;
    // Lean 0 with arms near 150° and legs near 55°. Both pairs swing ±22° against each other with
    // the phase.
    p.FrontArm = {150 + 22 * s, -20}, p.BackArm = {150 - 22 * s, -20};
    p.FrontLeg = {55 + 22 * s, -95}, p.BackLeg = {55 - 22 * s, -95};
    p.Nod = -15;
    p.Placing = Place::Hip, p.At = {7, 13};
  } else if (f.Is("Hangle")) {
    p.Lean = 0;
    p.Nod = 55;
    // At 188° the arms point just past straight up; the 55° nod tips the head forward.
    p.FrontArm = {188 + 22 * s, 0}, p.BackArm = {188 - 22 * s, 0};
    p.FrontLeg = {15 * s, -12}, p.BackLeg = {-15 * s, -12};
    p.Placing = Place::Hip, p.At = {7, 11.5};
  } else if (f.Is("Dig")) {
    p.Lean = 20;
    // Only the legs come from Stride (arm swing 0); the arms are then set to follow the same sine.
    Stride(p, cycle, 14, 0);
    p.FrontArm = {25 + 15 * s, 20}, p.BackArm = {5 + 15 * s, 40};
    // The shovel keeps 7° beyond the upper front arm as both swing.
    p.Held = Tool::Shovel, p.ToolAngle = 32 + 14 * s;
  } else if (f.Is("Bridge")) {
    p.Lean = 25;
    p.FrontLeg = {75, -80}, p.BackLeg = {5, -105};
    p.FrontArm = {70 + 25 * s, 15}, p.BackArm = {55 - 25 * s, 20};
    // The clump is held straight forward.
    p.Held = Tool::Clump, p.ToolAngle = 90;
  } else if (f.Is("Swim")) {
    // A 68° spin tips the body most of the way to lying. The −70 nod lifts the head back, and the
    // figure is placed by its head at (10, 6.5).
    p.Spin = 68, p.Nod = -70, p.Lean = 0;
    p.FrontArm = {95 + 60 * s, 25}, p.BackArm = {95 - 60 * s, 25};
    p.FrontLeg = {-8 + 16 * s, -12}, p.BackLeg = {-8 - 16 * s, -12};
    p.Placing = Place::Head, p.At = {10, 6.5};
  } else if (f.Is("Build")) {
    p.Lean = 10;
    p.FrontLeg = {16, -6}, p.BackLeg = {-14, -6};
    // Uses the cosine, so phase 0 starts with the arm at its highest, 155°. The hammer stays 50°
    // beyond the upper arm.
    p.FrontArm = {100 + 55 * k, 20}, p.BackArm = {40, 40};
    p.Held = Tool::Hammer, p.ToolAngle = 150 + 55 * k;
  } else if (f.Is("Push")) {
    p.Lean = 28;
    Stride(p, cycle, 30, 0);
    // Both legs are swung 12° back under the steep forward lean.
    p.FrontLeg.Upper -= 12, p.BackLeg.Upper -= 12;
    p.FrontArm = {80, 0}, p.BackArm = {72, 0};
  } else if (f.Is("Chop")) {
    p.Lean = 12;
    p.FrontLeg = {18, -8}, p.BackLeg = {-16, -6};
    p.FrontArm = {95 + 65 * k, 15}, p.BackArm = {85 + 65 * k, 25};
    // The axe keeps 40° beyond the upper front arm.
    p.Held = Tool::Axe, p.ToolAngle = 135 + 65 * k;
  } else if (f.Is("Throw")) {
    // Four phases: the arm goes back, then over the head, forward and down, with the lean growing
    // from −6 to 16.
    static const Limb arm[] = {{-110, -30}, {175, 0}, {100, 0}, {55, 10}};
    static const double lean[] = {-6, 2, 12, 16};
    p.FrontArm = arm[t % 4], p.BackArm = {35, 30}, p.Lean = lean[t % 4];
    p.FrontLeg = {22, -6}, p.BackLeg = {-18, -6};
  } else if (f.Is("Fight")) {
    p.Lean = 6;
    // The knees bend with |sin|, so they bob twice per cycle.
    p.FrontLeg = {20, -18 - 14 * std::fabs(s)}, p.BackLeg = {-20, -10 - 14 * std::fabs(s)};
    p.FrontArm = {45, 105}, p.BackArm = {30, 115};
  } else if (f.Is("Punch")) {
    // Six phases of the front arm and lean, from drawn back to the reach at phases 2–3 and back.
    static const Limb arm[] = {{-15, 120}, {25, 70}, {85, 0}, {90, 0}, {60, 60}, {45, 105}};
    static const double lean[] = {0, 8, 20, 22, 12, 6};
    p.FrontArm = arm[t % 6], p.BackArm = {30, 115}, p.Lean = lean[t % 6];
    p.FrontLeg = {22, -18}, p.BackLeg = {-20, -10};
  } else if (f.Is("GetPunched")) {
    // Leans back, by up to 30° at phase 1.
    static const double lean[] = {-18, -30, -24, -10};
    p.Lean = lean[t % 4];
    p.FrontArm = {-50, 30}, p.BackArm = {150, 20};
    p.FrontLeg = {25, -10}, p.BackLeg = {-10, -5};
    p.Look = Eyes::Shut;
  } else if (f.Is("Dead")) {
    // Negative spin turns the figure against the clock, falling backward to −90 by phase 5. The
    // nod and knee bends grow linearly with the raw phase, not modulo 6.
    static const double spin[] = {0, -22, -46, -68, -84, -90};
    p.Spin = spin[t % 6];
    p.FrontArm = {10, 10}, p.BackArm = {-10, 10};
    p.Nod = 8.0 * t;
    p.FrontLeg = {20 + 8.0 * t, -20 - 10.0 * t}, p.BackLeg = {10 + 5.0 * t, -10 - 8.0 * t};
    p.Look = t < 2 ? Eyes::Shut : Eyes::Dead;
    // Centred from phase 2 onward.
    p.Centre = t > 1;
  } else {
    // A lean no action uses, marking the action as unknown for PaintVexil.
    p.Lean = -1000;  // unknown action
  }
  return p;
}

// Returns false for unknown actions before drawing anything.
bool PaintVexil(Canvas& canvas, const FrameInfo& frame) {
  const Pose pose = VexilPose(frame);
  if (pose.Lean == -1000) return false;
  DrawVexil(canvas, pose, frame.Width, frame.Height);
  return true;
}

}  // namespace

// The whole crew creature is a single painter registered under "VXIL".
void AddCrewArt(std::vector<ObjectArt>& list) { list.push_back({"VXIL", PaintVexil}); }

}  // namespace objects
