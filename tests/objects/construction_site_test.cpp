// construction_site_test.cpp -- where a building may go: the site search passing over houses, the
// test a construction kit asks with the message of each refusal, placing a site, and the ground
// prepared under a new construction (dug free, gaps filled, a granite basement).
#include "engine/objects/construction_site.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/lang/language.h"
#include "engine/game/message_list.h"
#include "engine/objects/area_search.h"
#include "engine/objects/object_constants.h"
#include "tests/objects/search_fixture.h"

const lang::LanguageTable* EngineLanguageTable();

namespace objecttest {
namespace {

// An on-screen message of the round, as a test compares it.
struct Shown {
  int Object;
  int Player;
  std::string Text;
  int Colour;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << shown.Object << " for " << shown.Player << " \"" << shown.Text << "\" colour " << shown.Colour;
}

constexpr int None = INT_MIN;  // the expected x of a search that finds nothing
constexpr int Ground = 30;     // the top row of the earth of the 80 × 40 landscape
constexpr int RefusalColour = 3, NoteColour = 0;

class ConstructionSiteTest : public SearchRound {
 protected:
  void SetUp() override {
    SearchRound::SetUp();
    lang::SetLanguageTable(EngineLanguageTable());
    lang::SetLanguageOffset(true);
  }

  // Sky over earth from row 30 down, 80 × 40, and no objects.
  void Plain() {
    Resize(80, 40);
    Fill(0, Ground, 80, 10, Earth);
    Round->Objects.Clear();
  }
  // A definition standing on its bottom centre, as buildings do.
  Q7Def& Building(const char* id, const char* name, int width, int height, int category = Q7D_Structure) {
    Q7Def& building = Define(id);
    building.Name = name;
    building.Core.Construction = 1;
    building.Core.Width = width;
    building.Core.Height = height;
    building.Core.Offset[0] = -(width / 2);
    building.Core.Offset[1] = -height;
    building.Core.Category = category;
    return building;
  }
  // A house eight rows high on the plain over the columns left … left + width - 1.
  Q7Object& House(int left, int width, int category) {
    Building("HOUS", "Hut", width, 8, category);
    Q7Object& house = Make("HOUS", left + width / 2, Ground);
    EXPECT_EQ(house.X + house.Shape.Offset[0], left);
    return house;
  }
  // Above the builder, or for everyone without one.
  std::vector<Shown> Refusal(const Q7Object* builder, const std::string& text) {
    return {{builder ? builder->Number : 0, builder ? MessageAtPlace : MessageForEveryone, text, RefusalColour}};
  }
  // The round's on-screen messages, newest first.
  std::vector<Shown> Messages() const {
    std::vector<Shown> shown;
    for (const Q7TextMessage& message : Round->Messages.All())
      shown.push_back({message.Target, message.Player, message.Text, message.Colour});
    return shown;
  }
};

TEST_F(ConstructionSiteTest, SiteSearchPassesOverHousesOfItsCategoryUntilTheMovedRectangleIsClear) {
  const struct {
    int HouseLeft, HouseWidth, HouseCategory;  // width 0: no house
    int Category;
    int X, Y;  // X None: no site
    const char* What;
  } cases[] = {
      {0, 0, 0, 2, 40, 30, "nothing in the way: the site centred on x"},
      {41, 4, 2, 2, 36, 30, "a house on the right half: the left run grows past it"},
      {35, 4, 2, 2, 44, 30, "a house on the left half: the right run grows past it"},
      {41, 4, 3, 2, 36, 30, "categories sharing one bit"},
      {41, 4, 1, 2, 40, 30, "categories sharing no bit"},
      {41, 4, 0x22, 0x20, 40, 30, "only the lowest five bits count"},
      {10, 60, 2, 2, None, 0, "the scanners leave the map before the rectangle is clear"},
  };
  for (const auto& c : cases) {
    Plain();
    if (c.HouseWidth) House(c.HouseLeft, c.HouseWidth, c.HouseCategory);
    int x = 40, y = 29;
    const bool found = FindConstructionSite(Land(), Round->Objects, x, y, 10, 8, c.Category, 20);
    EXPECT_EQ(found, c.X != None) << c.What;
    EXPECT_EQ(std::pair(x, y), found ? std::pair(c.X, c.Y) : std::pair(40, 29)) << c.What;
  }
}

// Tolerance -1 is a quarter of the width, at least 5: a step of the ground that many rows up breaks
// the run, one row less does not.
TEST_F(ConstructionSiteTest, ToleranceMinusOneIsAQuarterOfTheWidthAtLeastFive) {
  const struct {
    int Width, Step;
    int X, Y;
  } cases[] = {
      {10, 4, 40, 30},  // within 5: the site centred on x
      {10, 5, 45, 29},  // the step breaks both runs; the right one completes first
      {24, 5, 40, 30},  // within 6
      {24, 6, 52, 29},
  };
  for (const auto& c : cases) {
    Plain();
    Fill(0, Ground - c.Step, 40, c.Step, Earth);
    int x = 40, y = 29;
    EXPECT_TRUE(FindConstructionSite(Land(), Round->Objects, x, y, c.Width, 8, Q7D_Structure, -1));
    EXPECT_EQ(std::pair(x, y), std::pair(c.X, c.Y)) << "width " << c.Width << ", step " << c.Step;
  }
}

// A site 10 × 8 at (40, y) covers the columns 35 … 44: at most 4 solid pixels in the rows above y,
// at least 20 in the five rows from y.
TEST_F(ConstructionSiteTest, CheckAcceptsTheLimitsExactlyAndShowsEachRefusalAboveTheBuilder) {
  Building("SITE", "Site", 10, 8);
  Building("ROCK", "Boulder", 10, 8).Core.Construction = 0;
  Define("CREW");
  const struct {
    const char* Id;
    int Y;
    std::function<void()> Prepare;
    std::string Refusal;  // empty: allowed
  } cases[] = {
      {"SITE", 30, [] {}, ""},
      {"SITE", 30, [&] { Fill(35, 26, 1, 4, Earth); }, ""},
      {"SITE", 30, [&] { Fill(35, 26, 2, 4, Earth); }, "There is not enough room here."},
      {"SITE", 27, [] {}, ""},  // two rows of earth in the ground strip
      {"SITE", 27, [&] { Fill(44, 31, 1, 1, -1); }, "There is no solid ground here."},
      {"ZZZZ", 30, [] {}, "Unknown building type: ZZZZ"},
      {"ROCK", 30, [] {}, "Boulder cannot be built."},
      {"SITE", 30, [&] { House(43, 4, Q7D_Structure); }, "Hut is in the way."},
      {"SITE", 30, [&] { House(43, 4, Q7D_Vehicle); }, ""},
  };
  for (const auto& c : cases) {
    Plain();
    const Q7Object& builder = Make("CREW", 70, Ground);
    c.Prepare();
    Round->Messages.Clear();
    EXPECT_EQ(CheckConstructionSite(Parts(), IdFromText(c.Id), 40, c.Y, &builder), c.Refusal.empty())
        << c.Id << " at " << c.Y << ": " << c.Refusal;
    EXPECT_EQ(Messages(), c.Refusal.empty() ? std::vector<Shown>{} : Refusal(&builder, c.Refusal));
  }
  // Without a builder the message is everyone's.
  Plain();
  Round->Messages.Clear();
  EXPECT_FALSE(CheckConstructionSite(Parts(), IdFromText("ZZZZ"), 40, 30, nullptr));
  EXPECT_EQ(Messages(), Refusal(nullptr, "Unknown building type: ZZZZ"));
}

// w × h / 20 and 2 × w in 64 bits: a building 2^30 - 1 square fits an int, its area does not.
TEST_F(ConstructionSiteTest, CheckOfAHugeBuildingCountsWithoutOverflow) {
  constexpr int Huge = (1 << 30) - 1;
  Building("HUGE", "Tower", Huge, Huge);
  for (const bool sidesOpen : {false, true}) {
    Plain();
    // Closed sides are solid ground for the strip's columns beside the map.
    Land().LeftOpen = Land().RightOpen = sidesOpen ? 1000 : 0;
    Round->Messages.Clear();
    EXPECT_EQ(CheckConstructionSite(Parts(), IdFromText("HUGE"), 40, Ground, nullptr), !sidesOpen);
    EXPECT_EQ(Messages(), sidesOpen ? Refusal(nullptr, "There is no solid ground here.") : std::vector<Shown>{});
  }
}

TEST_F(ConstructionSiteTest, PlacedSiteIsNamedAboveItselfAndARefusedOneIsNotMade) {
  Building("SITE", "Site", 10, 8);
  Define("CREW");
  const Q7ID site = IdFromText("SITE");
  const auto sites = [&] {
    std::vector<const Q7Object*> found;
    for (const auto& object : Round->Objects.All())
      if (object->Id == site && object->Status) found.push_back(object.get());
    return found;
  };

  Plain();
  const Q7Object& builder = Make("CREW", 70, Ground);
  Fill(40, 25, 1, 1, Earth);
  Round->Messages.Clear();
  ASSERT_TRUE(PlaceConstructionSite(Parts(), site, 40, Ground, 0, &builder));
  ASSERT_EQ(sites().size(), 1u);
  const Q7Object& made = *sites()[0];
  EXPECT_EQ(made.Con, 1);
  EXPECT_EQ(made.X, 40);
  EXPECT_EQ(Land().GetMat(40, 25), -1) << "the site's ground is prepared";
  EXPECT_EQ(Messages(), (std::vector<Shown>{{made.Number, MessageAtPlace, "Construction site: Site", NoteColour}}));

  Plain();
  const Q7Object& refused = Make("CREW", 70, Ground);
  Fill(35, 26, 2, 4, Earth);
  const Drawing before = Drawn();
  Round->Messages.Clear();
  EXPECT_FALSE(PlaceConstructionSite(Parts(), site, 40, Ground, 0, &refused));
  EXPECT_TRUE(sites().empty());
  EXPECT_EQ(Drawn(), before);
  EXPECT_EQ(Messages(), Refusal(&refused, "There is not enough room here."));
}

// Buildings of 12000 pixels or more stand on the ground as it is; an area beyond an int is large too.
TEST_F(ConstructionSiteTest, OnlyBuildingsSmallerThan12000PixelsAreDugFree) {
  const struct {
    int Width, Height;
    bool Dug;
  } cases[] = {{100, 120, false}, {100, 119, true}, {65536, 65536, false}};
  for (const auto& c : cases) {
    Building("HALL", "Hall", c.Width, c.Height);
    Resize(140, 130);
    Fill(0, 125, 140, 5, Earth);
    Round->Objects.Clear();
    // Inside the 100 × 119 rectangle (its corners and middle), and beside it.
    const std::pair<int, int> inside[] = {{20, 124}, {119, 6}, {70, 60}}, beside[] = {{19, 60}, {120, 60}, {70, 5}};
    for (const auto& [x, y] : inside) Fill(x, y, 1, 1, Earth);
    for (const auto& [x, y] : beside) Fill(x, y, 1, 1, Earth);
    ASSERT_NE(CreateConstruction(Parts(), IdFromText("HALL"), 0, 70, 125, FullCompletion, true), nullptr);
    for (const auto& [x, y] : inside)
      EXPECT_EQ(Land().GetMat(x, y), c.Dug ? -1 : Earth) << c.Width << " × " << c.Height << " at " << x << "," << y;
    for (const auto& [x, y] : beside) EXPECT_EQ(Land().GetMat(x, y), Earth) << x << "," << y;
  }
}

// A building 6 × 3 with its bottom centre at (6, 5): columns 3 … 8, rows 2 … 4. The ground is a
// step, three rows lower from column 6 on.
TEST_F(ConstructionSiteTest, PreparedGroundIsDugFilledBelowAndGetsItsBasement) {
  const Drawing ground = {
      "............",  //
      ".....E......",  // above the building: kept
      "....E.......",  // inside: dug
      "............",  //
      "..E......E..",  // beside: kept
      "EEEEEE......",  //
      "EEEEEE......",  //
      "EEEEEE......",  //
      "EEEEEEEEEEEE",  //
      "EEEEEEEEEEEE",  //
      "EEEEEEEEEEEE",  //
      "EEEEEEEEEEEE",  //
      "EEEEEEEEEEEE",  //
      "EEEEEEEEEEEE",  //
  };
  const std::string top = "............", above = ".....E......", beside = "..E......E..";
  const std::string earth = "EEEEEEEEEEEE";
  // Rows 5 … 7 (filled below the building) and 8 … 12 (ground) for a basement of each shape.
  const auto prepared = [&](const std::string& filled, const std::string& under) {
    Drawing rows = {top, above, top, top, beside, filled, filled, filled};
    rows.insert(rows.end(), 5, under);
    rows.push_back(earth);
    return rows;
  };
  const Drawing none = prepared("EEEEEEEEE...", earth), whole = prepared("EEEGGGGGG...", "EEEGGGGGGEEE"),
                ends = prepared("EEEGGEEGG...", "EEEGGEEGGEEE");
  const struct {
    int Basement;
    const Drawing* Expected;
  } cases[] = {{0, &none}, {1, &whole}, {-3, &whole}, {2, &ends}, {10, &whole}};
  Q7Def& building = Building("BASE", "Basement", 6, 3);
  for (const auto& c : cases) {
    building.Core.Basement = c.Basement;
    Draw(ground);
    Round->Objects.Clear();
    const Q7Object* const made = CreateConstruction(Parts(), IdFromText("BASE"), 0, 6, 5, FullCompletion, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Drawn(), *c.Expected) << "basement " << c.Basement;
    EXPECT_EQ(std::pair(made->X, made->Y + made->Shape.Offset[1] + made->Shape.Height), std::pair(6, 5));
  }
}

TEST_F(ConstructionSiteTest, UnknownDefinitionMakesNothingAndLeavesTheGround) {
  Plain();
  Fill(40, 25, 1, 1, Earth);
  Fill(40, 31, 1, 3, -1);
  const std::vector<std::uint8_t> before = Land().Surface.Pixels;
  EXPECT_EQ(CreateConstruction(Parts(), IdFromText("ZZZZ"), 0, 40, Ground, FullCompletion, true), nullptr);
  EXPECT_EQ(Land().Surface.Pixels, before);
  EXPECT_TRUE(Round->Objects.All().empty());
}

}  // namespace
}  // namespace objecttest
