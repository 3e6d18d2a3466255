// rank_test.cpp -- rank tables (names kept in the settings, defaults filled in, the experience each
// rank needs, exact in integers), the abilities ranks bring to crew members, and the promotion of
// crew members and players.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/config/settings_file.h"
#include "common/player/object_info_core.h"
#include "common/player/player_core.h"
#include "common/player/rank_table.h"
#include "tests/support/temp_folder.h"

namespace {

// The settings keys under which Init keeps the crew's and the players' rank names, one value per
// rank.
const std::string CrewKey = "Software\\Hobblequarters\\Vexil 4\\VexilRanks";
const std::string PlayerKey = "Software\\Hobblequarters\\Vexil 4\\PlayerRanks";
constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();

// Every test reads and writes its own settings file.
class RankTest : public ::testing::Test {
 protected:
  // This is set before any table is built, since Init reads and writes names in whatever settings
  // file is current.
  RankTest() { SetSettingsFilePath(Temp / "Vexil 4.reg"); }

  // The eight default names give ranks 0 to 7, and the factor 1000 scales every threshold:
  // Experience(1) is the factor itself.
  Q7RankTable CrewTable(const std::string& names = "Recruit|Digger|Builder|Scout|Climber|Veteran|Hangler|Elder") {
    Q7RankTable table;
    table.Init(CrewKey, names, 1000);
    return table;
  }

  TempFolder Temp;
};

// Experience(r) is floor(sqrt(f² × r³)). For factor 1000 and rank 2, 1000000 × 8 = 8000000, whose
// root 2828.4 gives 2828. Ranks of zero and below need nothing.
TEST_F(RankTest, ExperienceNeededPerRank) {
  const Q7RankTable crew = CrewTable();
  Q7RankTable player;
  player.Init(PlayerKey, "Newcomer|Player", 200);
  const struct {
    const Q7RankTable& Table;
    int Rank;
    std::int32_t Expected;
  } cases[] = {
      {crew, -5, 0},        {crew, 0, 0},          {crew, 1, 1000},  {crew, 2, 2828},
      {crew, 3, 5196},      {crew, 4, 8000},       {crew, 9, 27000}, {crew, 100, 1000000},
      {crew, 16777, Most},  {crew, Most, Most},    {player, 1, 200}, {player, 2, 565},
      {player, 4, 1600},    {player, -1, 0},
  };
  // Rank 16777 with factor 1000 gives a root near 2.17 billion, past the 32-bit range, so it
  // saturates to Most, as rank Most itself does.
  for (const auto& c : cases) EXPECT_EQ(c.Table.Experience(c.Rank), c.Expected) << "rank " << c.Rank;
}

TEST_F(RankTest, ExperienceIsTheExactRootForEveryRankAndFactor) {
  // e = floor(sqrt(f² × r³)) exactly when e² ≤ f² × r³ < (e + 1)², checked in 128 bits: no
  // rounding may move a threshold by one.
  __extension__ typedef unsigned __int128 Wide;
  for (const int factor : {1, 200, 999, 1000, 4567}) {
    Q7RankTable table;
    table.Init(CrewKey, "One", factor);
    for (int rank = 1; rank <= 3000; ++rank) {
      const Wide square = Wide(factor) * Wide(factor) * Wide(rank) * Wide(rank) * Wide(rank);
      const Wide e = static_cast<Wide>(table.Experience(rank));
      // A saturated result is accepted only when the true root reaches Most, that is, when the
      // radicand is at least Most squared.
      if (e == static_cast<Wide>(Most)) {
        ASSERT_GE(square, Wide(Most) * Wide(Most)) << factor << " " << rank;
        continue;
      }
      // For factor 1 and rank 2 the radicand is 8, and e = 2 passes since 4 ≤ 8 < 9; an e off by
      // one either way fails one bound.
      ASSERT_TRUE(e * e <= square && square < (e + 1) * (e + 1)) << "factor " << factor << " rank " << rank;
    }
  }
}

// Ranks 1 to 5 already hold own names, which Init must keep while filling the rest from the
// defaults and writing those back. Values count from 1, so rank 0 is Rank001.
TEST_F(RankTest, MissingNamesAreFilledFromTheDefaultsAndStored) {
  for (int rank = 1; rank <= 5; ++rank)
    ASSERT_TRUE(SetRegistryString(CrewKey, "Rank00" + std::to_string(rank), "Own" + std::to_string(rank)));
  const Q7RankTable table = CrewTable("A|B|C|D|E|F|G|H");
  ASSERT_EQ(table.Count(), 8);
  const char* const expected[] = {"Own1", "Own2", "Own3", "Own4", "Own5", "F", "G", "H"};
  for (int rank = 0; rank < 8; ++rank) {
    EXPECT_EQ(table.GetName(rank), expected[rank]) << rank;
    std::string stored;
    EXPECT_TRUE(GetRegistryString(CrewKey, "Rank00" + std::to_string(rank + 1), stored)) << rank;
    EXPECT_EQ(stored, expected[rank]) << rank;
  }
  // Ranks outside the table on either side have no name, and GetName gives an empty string for
  // them.
  EXPECT_FALSE(table.HasName(8));
  EXPECT_FALSE(table.HasName(-1));
  EXPECT_EQ(table.GetName(8), "");
}

// Energy starts at 50000 and grows 5000 per rank, so rank 3 gives 65000, up to 100000 at rank 10,
// where it stays. Scaling comes at rank 4 and hangling at rank 6.
TEST_F(RankTest, RanksBringAbilities) {
  const struct {
    int Rank;
    bool CanScale, CanHangle;
    std::int32_t Energy;  // from 0
  } cases[] = {
      {-3, false, false, 50000}, {0, false, false, 50000}, {3, false, false, 65000},  {4, true, false, 70000},
      {5, true, false, 75000},   {6, true, true, 80000},   {10, true, true, 100000}, {25, true, true, 100000},
  };
  for (const auto& c : cases) {
    Q7PhysicalInfo physical{};
    Q7ObjectInfoCore::ApplyRank(physical, c.Rank);
    const bool basics = physical.CanDig && physical.CanConstruct && physical.CanChop;
    EXPECT_EQ(basics, c.Rank >= 0) << c.Rank;
    EXPECT_EQ(physical.CanScale != 0, c.CanScale) << c.Rank;
    EXPECT_EQ(physical.CanHangle != 0, c.CanHangle) << c.Rank;
    EXPECT_EQ(physical.Energy, c.Energy) << c.Rank;
  }
  // Energy is a floor: more stays.
  Q7PhysicalInfo strong{};
  strong.Energy = 250000;
  Q7ObjectInfoCore::ApplyRank(strong, 10);
  EXPECT_EQ(strong.Energy, 250000);
}

// A crew member needs Experience(rank + 1): 1000 to leave rank 0, 8000 to leave rank 3. Rank -1
// needs Experience(0), which is 0.
TEST_F(RankTest, CrewMembersArePromotedOneRankAtATime) {
  const Q7RankTable table = CrewTable();  // eight names: ranks 0 … 7
  const struct {
    int Rank;
    std::int32_t Experience;
    bool Promoted;
    std::int32_t ExperienceAfter;
  } cases[] = {
      {0, 999, false, 999},
      {0, 1000, true, 1000},
      {0, 50000, true, 50000},  // one rank, however much more
      {3, 7999, false, 7999},
      {3, 8000, true, 8000},
      {6, 1000000, true, 1000000},     // to rank 7, the last named
      {7, 1000000, false, 1000000},    // rank 8 has no name
      {0, -20, false, 0},              // kept within 0 … 100000000
      {0, 99999999, true, 99999999},
      {0, 100000000, false, 100000000},
      {0, Most, false, 100000000},
      {Most, 5000, false, 5000},       // no rank past the last number
      {-1, 0, true, 0},
  };
  for (const auto& c : cases) {
    Q7ObjectInfoCore core;
    // Default leaves the rank name "Vexil", which stays whenever no promotion happens.
    core.Default(0, nullptr);
    core.Rank = c.Rank;
    core.Experience = c.Experience;
    EXPECT_EQ(core.Promote(table), c.Promoted) << c.Rank << " " << c.Experience;
    EXPECT_EQ(core.Experience, c.ExperienceAfter) << c.Rank << " " << c.Experience;
    EXPECT_EQ(core.Rank, c.Promoted ? c.Rank + 1 : c.Rank);
    EXPECT_EQ(core.RankName, c.Promoted ? table.GetName(c.Rank + 1) : std::string("Vexil"));
  }
  // The new rank's abilities come with it.
  Q7ObjectInfoCore climber;
  climber.Default(0, nullptr);
  climber.Rank = 3;
  climber.Experience = 8000;
  // Rank 4 brings scaling and raises energy to 50000 + 4 × 5000.
  ASSERT_TRUE(climber.Promote(table));
  EXPECT_EQ(climber.Physical.CanScale, 1);
  EXPECT_EQ(climber.Physical.Energy, 70000);
}

// Players compare their score with the next rank's threshold: 200 to leave rank 0, and
// Experience(2) = 565 to leave rank 1. Unlike crew members they reach unnamed ranks, whose name
// stays "Rang".
TEST_F(RankTest, PlayersArePromotedByScore) {
  Q7RankTable table;
  table.Init(PlayerKey, "Newcomer|Player", 200);
  const struct {
    int Rank;
    std::int32_t Score;
    bool Promoted;
    const char* RankName;
  } cases[] = {
      {0, 199, false, "Rang"}, {0, 200, true, "Player"}, {1, 565, true, "Rang"},  // rank 2 is not named
      {1, 564, false, "Rang"}, {Most, Most, false, "Rang"},
  };
  for (const auto& c : cases) {
    Q7PlayerCore core;
    core.Rank = c.Rank;
    core.Score = c.Score;
    EXPECT_EQ(core.Promote(table), c.Promoted) << c.Rank << " " << c.Score;
    EXPECT_EQ(core.Rank, c.Promoted ? c.Rank + 1 : c.Rank);
    EXPECT_STREQ(core.RankName, c.RankName);
  }
  Q7PlayerCore core;
  // SetRank takes the name from the table directly, without any threshold.
  core.SetRank(0, table);
  EXPECT_STREQ(core.RankName, "Newcomer");
}

}  // namespace
