// random.h -- the synchronised random numbers of a round. Every machine of a network round draws
// the same numbers in the same order, so only the simulation may draw from them: presentation code
// (drawing, sound and music choices) has its own generator. The sequence is the classic linear
// congruential one (state × 214013 + 2531011, result bits 16 … 30), reproduced here so that no
// library call can disturb it. Each round owns one generator and hands it to its subsystems.
#pragma once

#include <cstdint>

inline constexpr int RandomTableSize = 500;

class Q7Random {
 public:
  std::uint32_t State = 0;
  std::int32_t Count = 0;  // draws of Random() since InitRandom
  std::int32_t Table100Index = 0;
  std::int32_t Table3Index = 0;
  std::int32_t Table100[RandomTableSize] = {};
  std::int32_t Table3[RandomTableSize] = {};

  // 0 … |range|−1 (0 for a range of 0); counts as one draw either way.
  int Random(int range);
  // 0 … range−1 from the pre-drawn table; not a draw.
  int FastRandom(int range);
  // −1, 0 or +1 from the pre-drawn three-way table; not a draw.
  int Random3();
  // Moves the three-way table on as `reads` reads of Random3 would.
  void SkipRandom3(std::uint64_t reads);
  // Seeds the generator, refills both tables (1000 draws) and starts both table indices over.
  void InitRandom(std::uint32_t seed);
  std::int32_t RandomCount() const { return Count; }
};

// A generator of the same kind for code outside the simulation; its draws never touch the round's.
class LocalRandom {
 public:
  explicit LocalRandom(std::uint32_t seed = 1) : State(seed) {}
  int Next(int range);

 private:
  std::uint32_t State;
};
