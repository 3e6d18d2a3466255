// random_test.cpp -- the round's generator: its sequence, the draw count, the pre-drawn
// tables and their indices, and the local generator that must not touch it.
#include "common/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// The sequence written out from its definition, apart from the code under test.
struct Reference {
  std::uint64_t State;
  int Next() {
    State = (State * 214013 + 2531011) % 4294967296;
    return static_cast<int>(State / 65536 % 32768);
  }
};

TEST(Random, SeedZeroStartsWithTheKnownValues) {
  Q7Random random;
  random.State = 0;
  EXPECT_EQ(random.Random(32768), 38);
  EXPECT_EQ(random.Random(32768), 7719);
  EXPECT_EQ(random.Random(32768), 21238);

  random.InitRandom(0);
  EXPECT_EQ(random.Table100[0], 38 % 100);
  EXPECT_EQ(random.Table100[1], 7719 % 100);
  EXPECT_EQ(random.Table100[2], 21238 % 100);
}

TEST(Random, ThousandDrawsFollowTheFormula) {
  Q7Random random;
  for (const std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    random.State = seed;
    Reference reference{seed};
    for (int i = 0; i < 1000; ++i) {
      const int range = 1 + (i * 7919) % 32768;  // ranges small and large
      ASSERT_EQ(random.Random(range), reference.Next() % range) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(Random, InitRandomFillsBothTablesWithThousandDraws) {
  Q7Random random;
  random.InitRandom(4711);
  EXPECT_EQ(random.RandomCount(), 1000);
  Reference reference{4711};
  for (int i = 0; i < RandomTableSize; ++i) ASSERT_EQ(random.Table100[i], reference.Next() % 100) << i;
  for (int i = 0; i < RandomTableSize; ++i) ASSERT_EQ(random.Table3[i], reference.Next() % 3 - 1) << i;
  // The next draw continues the sequence.
  EXPECT_EQ(random.Random(32768), reference.Next());
}

TEST(Random, CountingDraws) {
  Q7Random random;
  random.InitRandom(3);
  random.Random(10);
  EXPECT_EQ(random.RandomCount(), 1001);
  EXPECT_EQ(random.Random(0), 0);  // no range: 0, but still a draw
  EXPECT_EQ(random.RandomCount(), 1002);
  const std::uint32_t state = random.State;
  random.FastRandom(100);
  random.FastRandom(0);
  random.Random3();
  EXPECT_EQ(random.RandomCount(), 1002);  // table reads are no draws
  EXPECT_EQ(random.State, state);
  random.InitRandom(3);
  EXPECT_EQ(random.RandomCount(), 1000);
}

TEST(Random, NegativeRangeDrawsLikeTheFormula) {
  Q7Random random;
  // r mod range with C's remainder: for a negative range the result is r mod |range|, and the
  // draw advances the generator like any other.
  random.State = 77;
  Reference reference{77};
  const int drawn = random.Random(-5);
  const int expected = reference.Next() % -5;
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(random.State, static_cast<std::uint32_t>(reference.State));
}

TEST(Random, TableReadsStepThroughTheTablesAndWrap) {
  Q7Random random;
  random.InitRandom(99);
  const Q7Random& tables = random;
  // The index moves before the read: the first read is entry 1, the 500th wraps to entry 0.
  for (int i = 1; i <= RandomTableSize; ++i) {
    const int entry = i % RandomTableSize;
    ASSERT_EQ(random.FastRandom(100), tables.Table100[entry]) << i;
    ASSERT_EQ(random.Random3(), tables.Table3[entry]) << i;
  }
  EXPECT_EQ(random.FastRandom(7), tables.Table100[1] % 7);
  EXPECT_EQ(random.FastRandom(0), 0);
}

TEST(Random, InitRandomStartsBothIndicesOver) {
  Q7Random random;
  const auto sequence = [&random](int before) {
    for (int i = 0; i < before; ++i) random.FastRandom(100), random.Random3();
    random.InitRandom(17);
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(random.FastRandom(100)), values.push_back(random.Random3());
    return values;
  };
  EXPECT_EQ(sequence(123), sequence(77));
  EXPECT_EQ(random.Table100Index, 20);
  random.InitRandom(17);
  EXPECT_EQ(random.Table100Index, 0);
  EXPECT_EQ(random.Table3Index, 0);
}

TEST(Random, ThreeWayValues) {
  Q7Random random;
  random.InitRandom(5);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Random3());
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST(Random, LocalGeneratorLeavesTheRoundAlone) {
  Q7Random random;
  random.InitRandom(8);
  const Q7Random before = random;
  LocalRandom local(8);
  Reference reference{8};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(local.Next(1000), reference.Next() % 1000);
  EXPECT_EQ(local.Next(0), 0);
  EXPECT_EQ(random.State, before.State);
  EXPECT_EQ(random.RandomCount(), before.Count);
}

}  // namespace
