// texture_map_test.cpp -- "TexMap.txt" at scale: reading costs the same per line for long files as
// for short ones, and of lines that repeat an index or a name the later one wins, checked against a
// plain newest-first walk over the lines.
#include "engine/landscape/texture_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/support/per_item_cost.h"

namespace {

struct Line {
  int Index;  // as written, before clamping
  std::string Name;
};

std::string TextOf(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) text += std::to_string(line.Index) + "=" + line.Name + "\n";
  return text;
}

// Lines whose indices and names repeat many times, names in changing case.
std::vector<Line> RepeatingLines(int count) {
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    std::string name = "Mat" + std::to_string(i % 397) + "-Tex";
    if (i % 3 == 0) std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    lines.push_back({(i * 37) % 140 - 5, name});
  }
  return lines;
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The reference: walk the lines from the last one back.
int ReferenceIndex(const std::vector<Line>& lines, const std::string& name) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (SameNoCase(line->Name, name)) return std::clamp(line->Index, 0, TextureMapSize - 1);
  return 0;
}

std::string ReferenceName(const std::vector<Line>& lines, int index) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (std::clamp(line->Index, 0, TextureMapSize - 1) == index) return line->Name;
  return {};
}

TEST(TextureMapScale, LaterLinesWinAsANewestFirstWalkSays) {
  const std::vector<Line> lines = RepeatingLines(5000);
  Q7TextureMap map;
  ASSERT_EQ(map.ReadEntries(TextOf(lines)), static_cast<int>(lines.size()));
  for (int index = 0; index < TextureMapSize; ++index)
    EXPECT_EQ(map.GetEntryName(index), ReferenceName(lines, index)) << index;
  for (int name = 0; name < 400; ++name) {
    const std::string asked = "mat" + std::to_string(name) + "-tex";
    EXPECT_EQ(map.GetIndex(asked), ReferenceIndex(lines, asked)) << asked;
  }

  // A name added later is found under its new index, and the index's entry is the new name.
  Q7TextureMap sparse;
  ASSERT_EQ(sparse.ReadEntries("1=Earth-Smooth\n3=Rock\n"), 2);
  EXPECT_EQ(sparse.GetIndex("Gold", true), 2);
  EXPECT_EQ(sparse.GetIndex("GOLD"), 2);
  EXPECT_EQ(sparse.GetEntryName(2), "Gold");
  EXPECT_EQ(sparse.GetIndex("Sand", true), 4);
}

TEST(TextureMapScale, ReadingCostsTheSamePerLineAtAnySize) {
  const auto secondsPerLine = [](int count) {
    const std::string text = TextOf(RepeatingLines(count));
    return SecondsPerItem(static_cast<std::size_t>(count), [&] {
      Q7TextureMap map;
      map.ReadEntries(text);
      EXPECT_NE(map.GetIndex("Mat1-Tex"), 0);
    });
  };
  const double small = secondsPerLine(1000);
  const double large = secondsPerLine(80000);
  EXPECT_LT(large / small, LinearCostRatioLimit) << "per line: " << small * 1e9 << " ns for 1000 lines, "
                                                 << large * 1e9 << " ns for 80000 lines";
}

}  // namespace
