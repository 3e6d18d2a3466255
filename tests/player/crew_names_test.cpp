// crew_names_test.cpp -- names for new crew members from a names file (skipping the round's
// pre-drawn count of lines) or from a names list (one draw of the round's generator), and names
// kept apart by numbers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "common/core/random.h"
#include "common/player/crew_names.h"
#include "tests/group/group_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using grouptest::WriteBytes;

// A generator whose next pre-drawn value is `skip`.
Q7Random WithNextTableValue(int skip) {
  // Seeds the generator, then writes `skip` into Table100 one slot past Table100Index, where the
  // name functions read their pre-drawn value.
  Q7Random random;
  random.InitRandom(1);
  random.Table100[random.Table100Index + 1] = skip;
  return random;
}

TEST(CrewNames, RandomNameSkipsLinesThenTakesTheNextName) {
  TempFolder temp;
  const std::string list = "# Crew names\r\nBolko\r\n\r\n Indented\r\nFenna  \r\n#Comment\r\nGrimm\r\n";
  const std::string longLine = "Abcdefghijklmnopqrstuvwxyz0123456789\nB\n";
  const struct {
    const char* What;
    std::string Text;
    int Skip;
    const char* Expected;
  } cases[] = {
      {"none skipped: past the comment", list, 0, "Bolko"},
      {"onto a name", list, 1, "Bolko"},
      {"past the blank and indented lines", list, 2, "Fenna"},
      {"trailing blanks dropped", list, 4, "Fenna"},
      {"past the comment", list, 5, "Grimm"},
      {"the last line", list, 6, "Grimm"},
      {"from the end round to the start", "Bolko\n#end\n", 1, "Bolko"},
      {"skipping beyond the end starts over", list, 7 + 4, "Fenna"},
      {"nothing but comments", "#a\n\n #b\n", 1, "Vexil"},
      {"empty", "", 3, "Vexil"},
      {"without line feeds", "Solo", 9, "Solo"},
      {"a long line is cut", longLine, 0, "Abcdefghijklmnopqrstuvwxyz0123"},
  };
  for (const auto& c : cases) {
    WriteBytes(temp.Path() / "Names.txt", c.Text);
    Q7Random random = WithNextTableValue(c.Skip);
    EXPECT_EQ(RandomName(temp / "Names.txt", random), c.Expected) << c.What;
    // A RandomCount of 1000 afterwards means the skip came from the table and cost no further
    // draw.
    EXPECT_EQ(random.RandomCount(), 1000) << c.What << ": no draw beyond the tables";
  }
  // Nothing to read from: no file, a folder, a pipe (which would never end), a file too large.
  std::filesystem::create_directory(temp.Path() / "Folder");
  // A named pipe would block a reader forever, so only regular files may be read.
  ASSERT_EQ(mkfifo((temp / "Pipe").c_str(), 0600), 0);
  // 2 << 20 is 2097152 bytes of '#', so the file is refused despite a valid first name.
  WriteBytes(temp.Path() / "Huge.txt", "Bolko\n" + std::string(2 << 20, '#'));
  for (const char* name : {"Missing.txt", "Folder", "Pipe", "Huge.txt"}) {
    Q7Random random = WithNextTableValue(0);
    EXPECT_EQ(RandomName(temp / name, random), "Vexil") << name;
  }
}

TEST(CrewNames, NameFromListIsOneDrawOverTheLineFeeds) {
  const struct {
    const char* What;
    std::string Text;
    const char* Expected[3];  // by the draw 0, 1, 2
  } cases[] = {
      {"lines", "Bolko\r\n  Fenna \r\nGrimm\r\n", {"Bolko", "Fenna", "Grimm"}},
      {"a last line without feed is never drawn", "Bolko\nFenna\nGrimm", {"Bolko", "Fenna", "Bolko"}},
      {"blank lines", "\n \r\n", {"Vexil", "Vexil", "Vexil"}},
      {"cut at CR", "Ho\rrst\n", {"Ho", "Ho", "Ho"}},
      {"one line without feed", "Solo", {"Solo", "Solo", "Solo"}},
      {"empty", "", {"Vexil", "Vexil", "Vexil"}},
      {"long", std::string(40, 'x') + "\n", {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "", ""}},
  };
  for (const auto& c : cases) {
    const int feeds = static_cast<int>(std::count(c.Text.begin(), c.Text.end(), '\n'));
    // The same seed drawn with a copy of the generator tells which line must come.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      // Both generators get the same seed, so the reference's single Random(feeds) draw picks the
      // index into Expected, and matching RandomCount and State afterwards shows that NameFromList
      // made exactly that one draw.
      Q7Random random, reference;
      random.InitRandom(seed);
      reference.InitRandom(seed);
      const int line = reference.Random(feeds);
      EXPECT_EQ(NameFromList(c.Text, random), c.Expected[line]) << c.What << " seed " << seed;
      EXPECT_EQ(random.RandomCount(), reference.RandomCount()) << c.What;
      EXPECT_EQ(random.State, reference.State) << c.What;
    }
  }
}

// Taken names get " N", from 2 up to the lowest free number, with the base cut so the whole fits
// 30 characters: 28 letters plus " 2", or 27 plus " 10". A blank left at the cut is dropped, so
// the 28-character base "...z1 " gives "...z1 2".
TEST(CrewNames, TakenNamesAreNumbered) {
  const std::string thirty(30, 'W');
  const struct {
    const char* What;
    std::string Name;
    std::set<std::string> Taken;
    std::string Expected;
  } cases[] = {
      {"free", "Bolko", {"Fenna"}, "Bolko"},
      {"taken", "Bolko", {"Bolko"}, "Bolko 2"},
      {"taken twice", "Bolko", {"Bolko", "Bolko 2"}, "Bolko 3"},
      {"a gap is used", "Bolko", {"Bolko", "Bolko 3"}, "Bolko 2"},
      {"long, free", thirty + "XYZ", {}, thirty},
      {"long, taken", thirty, {thirty}, std::string(28, 'W') + " 2"},
      {"a blank at the cut goes", "Abcdefghijklmnopqrstuvwxyz1 xy", {"Abcdefghijklmnopqrstuvwxyz1 xy"},
       "Abcdefghijklmnopqrstuvwxyz1 2"},
      {"cut further for longer numbers", thirty,
       [&] {
         std::set<std::string> taken{thirty};
         for (int n = 2; n <= 9; ++n) taken.insert(std::string(28, 'W') + " " + std::to_string(n));
         return taken;
       }(),
       std::string(27, 'W') + " 10"},
  };
  for (const auto& c : cases) {
    const auto taken = [&](std::string_view name) { return c.Taken.count(std::string(name)) > 0; };
    EXPECT_EQ(UniqueName(c.Name, taken), c.Expected) << c.What;
  }
  // Bounded: when everything is taken a numbered name comes all the same.
  int asked = 0;
  // The predicate always reports taken, so it is asked 1001 times, for the plain name and numbers
  // 2 to 1001, and that last candidate is returned anyway.
  const std::string last = UniqueName("Bolko", [&](std::string_view) { return ++asked, true; });
  EXPECT_EQ(last, "Bolko 1001");
  EXPECT_EQ(asked, 1001);
}

// The number goes in " (N)" and the base is cut to fit 30 characters: " (12)" is 5, leaving 25
// letters. In the third case the cut leaves a trailing blank, which is dropped.
TEST(CrewNames, NumberedNamesFitThirtyCharacters) {
  EXPECT_EQ(NumberedName("Anna", 2), "Anna (2)");
  EXPECT_EQ(NumberedName(std::string(30, 'A'), 12), std::string(25, 'A') + " (12)");
  EXPECT_EQ(NumberedName("Abcdefghijklmnopqrstuvwxy z", 7), "Abcdefghijklmnopqrstuvwxy (7)");
}

}  // namespace
