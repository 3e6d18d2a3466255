// crew_course.h -- a scenario of the test's own in which a shipped crew member ("VXIL") runs a
// course its scenario script steers every ten frames: it walks right into a wall, scales it and
// climbs over, walks on and drops down, digs 40 pixels down and 60 sideways until its tunnel opens
// in a cliff, walks out, falls into a pond, swims across and climbs the far bank. The script logs
// "STAGE X Y ACTION COMDIR" each time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/round_fixture.h"
#include "tests/support/bitmap_bytes.h"

namespace roundtest {

namespace course {
inline constexpr int Width = 480, Height = 240;
// Material pixels by the scenario's "MatMap.txt": Vehicle, Tunnel, Earth, Granite, Water.
constexpr std::uint8_t Pixel(int material) { return static_cast<std::uint8_t>(0x80 + 3 * material + 1); }
inline constexpr std::uint8_t Sky = 0, Earth = Pixel(2), Water = Pixel(4);
inline constexpr int Ground = 160;                   // the ground's surface, up to the cliff
inline constexpr int WallLeft = 110, WallTop = 130;  // a wall 20 wide on the ground
inline constexpr int Cliff = 262;                    // the ground ends here
inline constexpr int PondTop = 205, PondBottom = 232, FarBank = 400, FarBankTop = 195;
}  // namespace course

inline std::string CrewCourseLandscape() {
  using namespace course;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width * Height), Sky);
  const auto fill = [&](int x0, int x1, int y0, int y1, std::uint8_t value) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels[static_cast<std::size_t>(y * Width + x)] = value;
  };
  fill(0, Cliff, Ground, Height, Earth);
  fill(WallLeft, WallLeft + 20, WallTop, Ground, Earth);
  fill(Cliff, Width, PondBottom, Height, Earth);
  fill(Cliff, FarBank, PondTop, PondBottom, Water);
  fill(FarBank, Width, FarBankTop, PondBottom, Earth);
  return HandBitmap8(Width, Height, pixels, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); });
}

inline constexpr char CrewCourseScript[] = R"(/* The course, one stage after the other. */
Initialize:
  SetGlobal(0, CreateObject(VXIL, 30, 159, -1));
  MakeCrewMember(Global(0), 0);
  SetComDir(COMD_Right(), Global(0));
  ScriptGo(1);
  return(1);

Script1:
  Steer();
  Log("STAGE %d %d %d %s %d", Global(1), GetX(Global(0)), GetY(Global(0)), GetAction(Global(0)), GetComDir(Global(0)));
  goto(1);

Steer:
  if (Equal(Global(1), 0)) if (GreaterThan(GetX(Global(0)), 199)) if (SEqual(GetAction(Global(0)), "Walk")) return(DigDown());
  if (Equal(Global(1), 1)) if (GreaterThan(GetY(Global(0)), Sum(Global(2), 39))) return(DigSideways());
  if (Equal(Global(1), 2)) if (Not(SEqual(GetAction(Global(0)), "Dig"))) return(LeaveTunnel());
  if (Equal(Global(1), 3)) if (SEqual(GetAction(Global(0)), "Swim")) return(SwimOut());
  if (Equal(Global(1), 4)) if (GreaterThan(GetX(Global(0)), 420)) return(Arrive());
  return(0);

/* Down 40 pixels, then sideways until the tunnel opens in the cliff and there is no floor. */
DigDown:
  ObjectSetAction(Global(0), "Dig");
  SetComDir(COMD_Down(), Global(0));
  SetGlobal(2, GetY(Global(0)));
  return(SetGlobal(1, 1));

DigSideways:
  SetComDir(COMD_Right(), Global(0));
  SetGlobal(3, GetX(Global(0)));
  return(SetGlobal(1, 2));

/* Walking off the tunnel's mouth drops it into the pond; clinging to the cliff on the way down
   costs its heading, so it is told again once it swims. */
LeaveTunnel:
  ObjectSetAction(Global(0), "Walk");
  SetComDir(COMD_Right(), Global(0));
  return(SetGlobal(1, 3));

SwimOut:
  SetComDir(COMD_Right(), Global(0));
  return(SetGlobal(1, 4));

Arrive:
  SetComDir(COMD_Stop(), Global(0));
  return(SetGlobal(1, 5));
)";

// Writes "CrewCourse.q7s" into `folder` and returns its path.
inline std::string WriteCrewCourse(const fs::path& folder) {
  return WriteExactScenario(folder / "CrewCourse.q7s", "Crew course",
                            {"Vehicle", "Tunnel", "Earth", "Granite", "Water"}, CrewCourseLandscape(), CrewCourseScript,
                            // High summer all year: the pond never freezes over.
                            "[Weather]\r\nClimate=60,0\r\nStartSeason=50,0\r\nYearSpeed=0,0\r\n");
}

}  // namespace roundtest
